#pragma once
// The underlined letters of an open menu, typed without Alt as in desktop menus: the one enabled entry
// whose letter it is gets chosen (a sub-menu entry opens its menu); entries sharing the letter are
// highlighted in turn instead, from the one after the highlighted entry, and none of them is chosen.

#include <QChar>
#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QQuickItem;

namespace KorvantaControl {

class KvMenuMnemonics : public QObject {
    Q_OBJECT
public:
    // Starts watching the keys that reach the menu's popup: those of its entries and those of the
    // menu itself while no entry is highlighted. Owned by the menu; false when the menu has no content
    // yet. Once per menu: a second call does nothing and answers true.
    static bool install(QObject* menu);
    // The letter an entry's text underlines: the character after its first "&", unless that "&" ends the
    // text; a null character otherwise.
    static QChar mnemonicOf(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KvMenuMnemonics(QObject* menu);
    bool keyPressed(const QKeyEvent* event);

    QPointer<QObject> m_menu;
};

} // namespace KorvantaControl
