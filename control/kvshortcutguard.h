#pragma once
// Keeps the shortcuts of a window from running behind an item (QML type KvShortcutGuard): while active
// and while its window has the keyboard, a shortcut that belongs neither to `item` nor to a popup over
// the window does nothing, and the keys stay with the focused control. A modal dialog guards its popup this
// way, so that the commands of the window behind it do not run while it is open.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace KorvantaControl {

class KvShortcutGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged FINAL)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged FINAL)

public:
    explicit KvShortcutGuard(QObject* parent = nullptr);
    ~KvShortcutGuard() override;

    QQuickItem* item() const { return m_item; }
    void setItem(QQuickItem* item);
    bool isActive() const { return m_active; }
    void setActive(bool active);

signals:
    void itemChanged();
    void activeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches the application's events while active with an item.
    void updateWatching();
    // True when the item's window is the one that has the keyboard.
    bool windowHasKeyboard() const;

    QPointer<QQuickItem> m_item;
    bool m_active = false;
    bool m_watching = false;
};

} // namespace KorvantaControl
