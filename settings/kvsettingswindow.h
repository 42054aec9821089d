#pragma once
// The settings window: an application-modal Quick view with a QML engine of its own that hosts the
// settings document (OrvaCommon's KvConfig) with the context objects appConfig and configManager.

#include "kvquickview.h"

namespace TavikScheduler {

class SettingsWindow : public KorvantaControl::KvQuickView {
    Q_OBJECT
public:
    // Sets the window up and shows it.
    explicit SettingsWindow(QWindow* parent = nullptr);

    void setDeleteOnClose(bool deleteOnClose) { m_deleteOnClose = deleteOnClose; }
    bool deleteOnClose() const { return m_deleteOnClose; }

    // Makes KvConfig::openSettingsWindow open windows of this kind. Start-up and tests call it once.
    static void install();

protected:
    // Escape and the Close key (Ctrl+W) that no item took close the window as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onClosed();

    bool m_deleteOnClose = false;
};

} // namespace TavikScheduler
