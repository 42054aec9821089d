#pragma once
// Works on the separate window of a menu shown as a popup window (QML singleton KvMenuManager): raises a
// sub-menu's window that fell behind its parent menu, and enlarges a menu window that took a smaller
// scale from the primary screen. Done natively because handling that window from QML crashes. It also
// lets a menu's underlined letters choose its entries.

#include <QObject>
#include <QQuickWindow>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace KorvantaControl {

class KvMenuManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit KvMenuManager(QObject* parent = nullptr);

    // The window that shows the menu's items, or null. Null too when that window is the menu's host
    // window: a menu drawn inside its host (every menu before Qt 6.8) has no window of its own.
    Q_INVOKABLE QQuickWindow* getMenuWindow(QObject* menu) const;
    Q_INVOKABLE void raiseWindow(QObject* item);
    Q_INVOKABLE void adjustMenuSize(QObject* menu, const QSizeF& size);
    // Gives the menu the popup type named by key ("Item", "Window") where its class has a popupType
    // property (Qt 6.8 on); false, with nothing changed, where it has none. Setting the property by name
    // blindly would only create a dynamic property on older versions.
    Q_INVOKABLE bool applyPopupType(QObject* menu, const QString& key);
    // Lets the menu's underlined letters choose its entries while it is open (KvMenuMnemonics); false
    // when the menu has no content yet.
    Q_INVOKABLE bool enableMnemonics(QObject* menu);
};

} // namespace KorvantaControl
