/*
 * Watches windows, not items, for Tab and Backtab. An item that already has a window gets it
 * watched at once; one without waits in m_itemWindows until windowChanged brings its window to
 * registerWindow. The event filter then emits a signal naming the window and lets the key travel
 * on.
 */
#include "kvtabkeyhandler.h"

#include <QKeyEvent>

namespace KorvantaControl {

KvTabKeyHandler::KvTabKeyHandler(QObject* parent)
    : QObject(parent)
{
}

void KvTabKeyHandler::registerItem(QQuickItem* item)
{
    if (!item)
        return;
    if (item->window()) {
        registerWindow(item->window());
        return;
    }
    if (!m_itemWindows.contains(item)) {
        m_itemWindows.insert(item, nullptr);
        connect(item, &QQuickItem::windowChanged, this, &KvTabKeyHandler::registerWindow);
        // The item is already being torn down when this runs, so the pointer serves only as a map
        // key.
        connect(item, &QObject::destroyed, this, [this, item] { m_itemWindows.remove(item); });
    }
}

void KvTabKeyHandler::registerWindow(QQuickWindow* window)
{
    if (!window)
        return;
    for (auto it = m_itemWindows.begin(); it != m_itemWindows.end(); ++it) {
        // Of the waiting items, those now in this window stop listening for one; items still
        // without a window keep their connection.
        if (!it.value() && it.key()->window() == window) {
            it.value() = window;
            disconnect(it.key(), &QQuickItem::windowChanged, this, &KvTabKeyHandler::registerWindow);
        }
    }
    // Several items may share a window; a second entry would outlast the single removal in
    // unregisterWindow.
    if (m_watchedWindows.contains(window))
        return;
    m_watchedWindows.append(window);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this, window] {
        m_watchedWindows.removeAll(window);
        for (auto it = m_itemWindows.begin(); it != m_itemWindows.end(); ++it) {
            if (it.value() == window)
                it.value() = nullptr;
        }
    });
}

void KvTabKeyHandler::unregisterItem(QQuickItem* item)
{
    if (!item)
        return;
    QQuickWindow* window = item->window();
    const auto it = m_itemWindows.find(item);
    if (it != m_itemWindows.end()) {
        // An item already taken out of its window falls back on the window recorded for it.
        if (!window)
            window = it.value();
        // Drops both connections made in registerItem, so a later windowChanged cannot bring the
        // item's window back under watch.
        disconnect(item, nullptr, this, nullptr);
        m_itemWindows.erase(it);
    }
    unregisterWindow(window);
}

void KvTabKeyHandler::unregisterWindow(QQuickWindow* window)
{
    if (!window)
        return;
    // A window is held once: unregistering any item of it stops the reports for all its items.
    m_watchedWindows.removeOne(window);
    if (!m_watchedWindows.contains(window)) {
        window->removeEventFilter(this);
        disconnect(window, &QObject::destroyed, this, nullptr);
    }
}

QObject* KvTabKeyHandler::getWindow(QQuickItem* item) const
{
    return item ? item->window() : nullptr;
}

bool KvTabKeyHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_watchedWindows.contains(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, so no modifier is tested.
        if (key == Qt::Key_Tab)
            emit tabKeyPressed(watched);
        else if (key == Qt::Key_Backtab)
            emit backtabKeyPressed(watched);
    }
    return QObject::eventFilter(watched, event); // the items still get the key
}

} // namespace KorvantaControl
