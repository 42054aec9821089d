#include "kvfocusreturn.h"

#include <QHash>
#include <QQuickWindow>

namespace KorvantaControl {

namespace {
// The focus returns of the popups by their items, so that a popup opened from a menu finds what the menu
// remembered.
QHash<const QQuickItem*, KvFocusReturn*>& registry()
{
    static QHash<const QQuickItem*, KvFocusReturn*> returns;
    return returns;
}

bool holds(const QQuickItem* container, const QQuickItem* item)
{
    return container && item && (container == item || container->isAncestorOf(item));
}

// The popup items lie directly in the window's overlay.
bool isPopupItem(const QQuickItem* item)
{
    const QQuickItem* parent = item ? item->parentItem() : nullptr;
    return parent && parent->inherits("QQuickOverlay");
}
} // namespace

KvFocusReturn::KvFocusReturn(QObject* parent)
    : QObject(parent)
{
}

// By value: the item may have gone before this.
static void forget(const KvFocusReturn* focusReturn)
{
    registry().removeIf([focusReturn](const auto& entry) { return entry.value() == focusReturn; });
}

KvFocusReturn::~KvFocusReturn()
{
    forget(this);
}

void KvFocusReturn::setPopup(QObject* popup)
{
    if (m_popup == popup)
        return;
    if (m_popup)
        disconnect(m_popup, nullptr, this, nullptr);
    m_popup = popup;
    if (popup) {
        connect(popup, SIGNAL(aboutToShow()), this, SLOT(remember()));
        connect(popup, SIGNAL(aboutToHide()), this, SLOT(leave()));
        connect(popup, SIGNAL(closed()), this, SLOT(giveBack()));
    }
    emit popupChanged();
}

QQuickItem* KvFocusReturn::popupItem() const
{
    const auto* content = m_popup ? m_popup->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? content->parentItem() : nullptr;
}

void KvFocusReturn::setMenu(bool menu)
{
    if (m_menu == menu)
        return;
    m_menu = menu;
    emit menuChanged();
}

QQuickItem* KvFocusReturn::otherPopupHolding(const QQuickItem* focused) const
{
    for (const QQuickItem* p = focused; p; p = p->parentItem()) {
        if (isPopupItem(p))
            return p == m_item ? nullptr : const_cast<QQuickItem*>(p);
    }
    return nullptr;
}

void KvFocusReturn::remember()
{
    m_closing = false;
    QQuickItem* item = popupItem();
    if (item != m_item) {
        forget(this);
        m_item = item;
        if (item)
            registry().insert(item, this);
    }
    m_window = m_item ? m_item->window() : nullptr;
    const QQuickWindow* window = m_window;
    QQuickItem* focused = window ? window->activeFocusItem() : nullptr;
    bool marked = focused && focused->property("visualFocus").toBool();
    // The focus is in a menu whose entry opened this popup, or in a dialog that is closing: the control
    // that one was opened from.
    m_fallback = nullptr;
    m_fallbackMarked = false;
    if (QQuickItem* other = otherPopupHolding(focused)) {
        const KvFocusReturn* before = registry().value(other, nullptr);
        if (before && before != this && (before->m_menu || before->m_closing)) {
            focused = before->m_remembered;
            marked = before->m_marked;
        } else if (before && before != this) {
            m_fallback = before->m_remembered;
            m_fallbackMarked = before->m_marked;
        }
    }
    // A popup that closes has already given up the focus, to the window's root: the control that one
    // was opened from.
    if (window && (!focused || focused == window->contentItem())) {
        for (const KvFocusReturn* closing : std::as_const(registry())) {
            if (closing != this && closing->m_closing && closing->m_window == window
                && closing->m_remembered) {
                focused = closing->m_remembered;
                marked = closing->m_marked;
                break;
            }
        }
    }
    if (holds(m_item, focused))
        focused = nullptr;
    m_remembered = focused;
    m_marked = focused && marked;
    emit rememberedChanged();
}

void KvFocusReturn::leave()
{
    m_closing = true;
}

void KvFocusReturn::giveBack()
{
    m_closing = false;
    QQuickWindow* window = m_window;
    const auto usable = [this, window](const QQuickItem* target) {
        return target && window && target->window() == window && target->isVisible() && target->isEnabled()
            && !holds(m_item, target);
    };
    QPointer<QQuickItem> target = m_remembered;
    bool marked = m_marked;
    if (!usable(target)) {
        target = m_fallback;
        marked = m_fallbackMarked;
    }
    m_remembered = nullptr;
    m_fallback = nullptr;
    emit rememberedChanged();
    if (!usable(target))
        return;
    // A popup opened meanwhile keeps the keys, unless the control lies in it (a box the popup was opened
    // from, which Qt has just given the focus).
    const QQuickItem* holder = otherPopupHolding(window->activeFocusItem());
    if (holder && !holds(holder, target))
        return;
    target->forceActiveFocus(marked ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

} // namespace KorvantaControl
