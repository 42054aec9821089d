#pragma once
// Gives the keyboard back, once a popup has closed, to the control that had it when the popup opened
// (QML type KvFocusReturn). Qt hands a closed popup's focus to the popup below or to the window's root,
// where nothing shows it and the next Tab starts elsewhere. It follows `popup`: it remembers the control as
// the popup is about to show and gives the focus back once the popup has closed.
//
// A popup opened while a popup is closing (which has given the focus up already), or while the focus is
// in a menu (`menu` set on the menu's: an entry's command runs before the menu closes), remembers what
// that one had remembered: the control the closing dialog or the menu was opened from. The focus is not taken back from a popup opened
// meanwhile (one opened from this popup's answer), nor given to a control that has since been hidden,
// disabled or moved to another window (then it goes where the popup that held the control was to give it
// back); it comes back with the focus mark when the control showed it before.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace KorvantaControl {

class KvFocusReturn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* popup READ popup WRITE setPopup NOTIFY popupChanged FINAL)
    Q_PROPERTY(QQuickItem* remembered READ remembered NOTIFY rememberedChanged FINAL)
    // A menu's: a popup opened from one of its entries gives the focus back to what the menu remembered.
    Q_PROPERTY(bool menu READ isMenu WRITE setMenu NOTIFY menuChanged FINAL)

public:
    explicit KvFocusReturn(QObject* parent = nullptr);
    ~KvFocusReturn() override;

    QObject* popup() const { return m_popup; }
    void setPopup(QObject* popup);
    // The control the focus goes back to; null when none is remembered.
    QQuickItem* remembered() const { return m_remembered; }
    bool isMenu() const { return m_menu; }
    void setMenu(bool menu);

signals:
    void popupChanged();
    void rememberedChanged();
    void menuChanged();

private slots:
    void remember();
    void leave();
    void giveBack();

private:
    // The popup's own item, the parent of its content item; null before it has one.
    QQuickItem* popupItem() const;
    // The popup item of a shown popup that holds `focused`, other than this one's; null when none.
    QQuickItem* otherPopupHolding(const QQuickItem* focused) const;

    QPointer<QObject> m_popup;
    // The item registered for the popup.
    QPointer<QQuickItem> m_item;
    QPointer<QQuickItem> m_remembered;
    // Where the popup that held the focus when this one opened was to give it back: the focus goes there
    // when the remembered control has gone with that popup (a spinner, a dialog closed meanwhile).
    QPointer<QQuickItem> m_fallback;
    bool m_fallbackMarked = false;
    // The popup's window: a closed popup's item has none.
    QPointer<QQuickWindow> m_window;
    bool m_marked = false;
    bool m_menu = false;
    // Between the popup's about-to-hide and its close.
    bool m_closing = false;
};

} // namespace KorvantaControl
