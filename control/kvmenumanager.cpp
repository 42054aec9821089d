#include "kvmenumanager.h"

#include <QQuickItem>

namespace KorvantaControl {

KvMenuManager::KvMenuManager(QObject* parent)
    : QObject(parent)
{
}

QQuickWindow* KvMenuManager::getMenuWindow(QObject* menu) const
{
    if (!menu)
        return nullptr;
    QQuickItem* first = nullptr;
    if (!QMetaObject::invokeMethod(
            menu, "itemAt", Qt::DirectConnection, Q_RETURN_ARG(QQuickItem*, first), Q_ARG(int, 0)))
        return nullptr;
    if (!first || !first->window())
        return nullptr;
    // A menu shown inside its host window must never resize or raise the host.
    const auto* host = qvariant_cast<QQuickItem*>(menu->property("parent"));
    if (host && host->window() == first->window())
        return nullptr;
    return first->window();
}

void KvMenuManager::raiseWindow(QObject* item)
{
    if (QQuickWindow* window = getMenuWindow(item))
        window->raise();
}

void KvMenuManager::adjustMenuSize(QObject* menu, const QSizeF& size)
{
    QQuickWindow* window = getMenuWindow(menu);
    if (!window)
        return;
    const QSize wanted = size.toSize();
    if (window->width() >= wanted.width() && window->height() >= wanted.height())
        return;
    window->resize(wanted);
}

} // namespace KorvantaControl
