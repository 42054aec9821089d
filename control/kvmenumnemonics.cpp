#include "kvmenumnemonics.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QQuickItem>

namespace KorvantaControl {

namespace {

    QQuickItem* entryAt(QObject* menu, int index)
    {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(
            menu, "itemAt", Qt::DirectConnection, Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        return item;
    }

    // Chooses an entry as the keyboard does: Space pressed and released on it.
    void chooseEntry(QQuickItem* entry)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(entry, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(entry, &release);
    }

} // namespace

KvMenuMnemonics::KvMenuMnemonics(QObject* menu)
    : QObject(menu)
    , m_menu(menu)
{
}

bool KvMenuMnemonics::install(QObject* menu)
{
    if (!menu)
        return false;
    if (menu->findChild<KvMenuMnemonics*>(QString(), Qt::FindDirectChildrenOnly))
        return true;
    // The popup item holds the menu's content and background; the keys of the entries pass it on their
    // way up, and it takes the keys itself while no entry has the focus.
    const auto* content = qvariant_cast<QQuickItem*>(menu->property("contentItem"));
    QQuickItem* popupItem = content ? content->parentItem() : nullptr;
    if (!popupItem)
        return false;
    popupItem->installEventFilter(new KvMenuMnemonics(menu));
    return true;
}

QChar KvMenuMnemonics::mnemonicOf(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at < 0 || at == text.size() - 1)
        return QChar();
    return text.at(at + 1);
}

bool KvMenuMnemonics::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && keyPressed(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool KvMenuMnemonics::keyPressed(const QKeyEvent* event)
{
    // Alt closes the menu on its own; Ctrl and Meta make the window's shortcuts.
    if (!m_menu || (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
        return false;
    const QString typed = event->text();
    if (typed.size() != 1 || !typed.at(0).isPrint() || typed.at(0).isSpace())
        return false;
    const QString letter = typed.toUpper();

    const int count = m_menu->property("count").toInt();
    QList<int> matches;
    for (int index = 0; index < count; ++index) {
        QQuickItem* entry = entryAt(m_menu, index);
        // Separators and other items have no text; disabled or hidden entries cannot be chosen.
        if (!entry || !entry->inherits("QQuickMenuItem") || !entry->isEnabled() || !entry->isVisible())
            continue;
        const QChar mnemonic = mnemonicOf(entry->property("text").toString());
        if (!mnemonic.isNull() && QString(mnemonic).toUpper() == letter)
            matches << index;
    }
    if (matches.isEmpty())
        return false;

    const int current = m_menu->property("currentIndex").toInt();
    int target = matches.first();
    for (int index : std::as_const(matches)) {
        if (index > current) {
            target = index;
            break;
        }
    }
    m_menu->setProperty("currentIndex", target);
    if (matches.size() == 1) {
        if (QQuickItem* entry = entryAt(m_menu, target))
            chooseEntry(entry);
    }
    return true;
}

} // namespace KorvantaControl
