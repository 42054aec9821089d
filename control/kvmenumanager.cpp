/*
 * Reaches menus through Qt's meta-object system, by method and property name, so it needs no C++
 * menu type. The window functions all start from getMenuWindow() and do nothing when it returns
 * null.
 */
#include "kvmenumanager.h"

#include "kvmenumnemonics.h"

#include <QMetaEnum>
#include <QMetaProperty>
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
    // The window is found through the menu's first entry, so an empty menu yields null, as does an
    // object without itemAt.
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
    // Left alone when it is large enough both ways; otherwise it takes the wanted size in both.
    if (window->width() >= wanted.width() && window->height() >= wanted.height())
        return;
    window->resize(wanted);
}

bool KvMenuManager::applyPopupType(QObject* menu, const QString& key)
{
    if (!menu)
        return false;
    const int index = menu->metaObject()->indexOfProperty("popupType");
    if (index < 0)
        return false;
    const QMetaProperty property = menu->metaObject()->property(index);
    if (!property.isEnumType() || !property.isWritable())
        return false;
    bool ok = false;
    // An unknown key clears ok, so the property is written only with a value its enum defines.
    const int value = property.enumerator().keyToValue(key.toLatin1().constData(), &ok);
    if (!ok)
        return false;
    return property.write(menu, value);
}

bool KvMenuManager::enableMnemonics(QObject* menu)
{
    return KvMenuMnemonics::install(menu);
}

} // namespace KorvantaControl
