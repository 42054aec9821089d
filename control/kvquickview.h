#pragma once
// A QQuickView that reports what its items cannot see: a press on its native title bar, every move of
// the window, its loss of focus and its closing. The combo boxes of the control library close or move
// their list windows on these reports (through CbManager).

#include "ikvwindowhandler.h"

#include <QQuickView>

namespace KorvantaControl {

class KvQuickView : public QQuickView, public IKvWindowHandler {
    Q_OBJECT
public:
    explicit KvQuickView(QWindow* parent = nullptr);
    ~KvQuickView() override;

signals:
    void titleBarPressed() override;
    void moved(QPoint oldPos, QPoint pos) override;
    void focusOut() override;
    void closed();

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
};

} // namespace KorvantaControl
