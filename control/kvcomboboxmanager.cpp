#include "kvcomboboxmanager.h"

#include "kvquickview.h"

#include <QEvent>
#include <QTimer>

namespace KorvantaControl {

KvComboBoxManager::KvComboBoxManager(QObject* parent)
    : QObject(parent)
{
}

void KvComboBoxManager::setPopupWindow(QQuickWindow* window)
{
    if (m_popupWindow == window)
        return;
    if (m_popupWindow)
        m_popupWindow->removeEventFilter(this);
    m_popupWindow = window;
    m_popupWindowObject = window;
    if (m_popupWindow)
        m_popupWindow->installEventFilter(this);
    emit popupWindowChanged();
}

void KvComboBoxManager::registerWindowForItem(const QQuickItem* item)
{
    if (!item)
        return;
    if (item->window()) {
        registerWindow(item->window());
        return;
    }
    for (const auto& pending : std::as_const(m_pendingItems)) {
        if (pending == item)
            return;
    }
    connect(item, &QQuickItem::windowChanged, this, &KvComboBoxManager::registerWindow);
    m_pendingItems.append(item);
}

void KvComboBoxManager::registerWindow(QQuickWindow* window)
{
    for (auto it = m_pendingItems.begin(); it != m_pendingItems.end();) {
        if (it->isNull()) {
            it = m_pendingItems.erase(it);
        } else if ((*it)->window() == window) {
            disconnect(it->data(), nullptr, this, nullptr);
            it = m_pendingItems.erase(it);
        } else {
            ++it;
        }
    }

    auto* view = qobject_cast<KvQuickView*>(window);
    if (!view || m_hostWindows.contains(window))
        return; // other windows have no reports to relay
    connect(view, &KvQuickView::titleBarPressed, this, &KvComboBoxManager::windowTitleBarPressed);
    connect(view, &KvQuickView::moved, this, &KvComboBoxManager::windowMoved);
    connect(view, &KvQuickView::focusOut, this, &KvComboBoxManager::windowFocusOut);
    connect(view, &QObject::destroyed, this, [this, window] { m_hostWindows.removeAll(window); });
    m_hostWindows.append(window);
}

bool KvComboBoxManager::eventFilter(QObject* watched, QEvent* event)
{
    // Compared as plain objects: a window being destroyed is no QQuickWindow any more, so the guarded
    // pointer must not be cast to one here.
    if (event->type() == QEvent::FocusOut && watched == m_popupWindowObject.data()) {
        // Reported on the next turn of the event loop, after the focus change is complete; a list that
        // closed meanwhile reports null.
        QTimer::singleShot(0, this, [this] { emit popupWindowLostFocus(m_popupWindow); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace KorvantaControl
