#include "kvshortcutguard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQuickRenderControl>
#include <QQuickWindow>

namespace KorvantaControl {

KvShortcutGuard::KvShortcutGuard(QObject* parent)
    : QObject(parent)
{
}

KvShortcutGuard::~KvShortcutGuard()
{
    if (m_watching && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void KvShortcutGuard::setItem(QQuickItem* item)
{
    if (m_item == item)
        return;
    m_item = item;
    updateWatching();
    emit itemChanged();
}

void KvShortcutGuard::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    updateWatching();
    emit activeChanged();
}

void KvShortcutGuard::updateWatching()
{
    QCoreApplication* application = QCoreApplication::instance();
    const bool watch = m_active && m_item && application;
    if (watch == m_watching)
        return;
    m_watching = watch;
    if (watch)
        application->installEventFilter(this);
    else if (application)
        application->removeEventFilter(this);
}

bool KvShortcutGuard::windowHasKeyboard() const
{
    QQuickWindow* window = m_item ? m_item->window() : nullptr;
    if (!window)
        return false;
    // A scene drawn inside a widget has the keyboard when the widget's window has it.
    QWindow* shown = QQuickRenderControl::renderWindowFor(window);
    return QGuiApplication::focusWindow() == (shown ? shown : window);
}

bool KvShortcutGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Shortcut || !m_active || !m_item || !windowHasKeyboard())
        return QObject::eventFilter(watched, event);
    // The shortcuts of the guarded item and of the popups over the window (a dialog opened over this one)
    // still run, those of items inside them and those declared in them: the popups sort out among
    // themselves which one has the keys.
    for (QObject* owner = watched; owner; owner = owner->parent()) {
        if (auto* item = qobject_cast<QQuickItem*>(owner)) {
            for (QQuickItem* up = item; up; up = up->parentItem()) {
                if (up == m_item || up->inherits("QQuickOverlay"))
                    return QObject::eventFilter(watched, event);
            }
            break;
        }
    }
    event->accept();
    return true;
}

} // namespace KorvantaControl
