// The keyboard while a modal dialog of the settings window is open, pressed through the X server (xdotool)
// in a real window: each dialog, opened from its control on the page (by key, or through the control's
// menu), opens with the focus on its first input or its default button, Tab and Shift+Tab go round its
// controls in the order they read on screen, never onto its panel nor the page behind it, Return is its
// accept button, Escape closes it without an answer, and the focus then goes back to the control the
// dialog was opened from.

#include "kvfocuschain.h"
#include "settingswindowfixture.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QSignalSpy>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)
Q_IMPORT_QML_PLUGIN(KvHolidayPlugin)
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

using SettingsTest::key;
using SettingsTest::Session;

namespace {

enum class Dialog {
    AddCountry,
    AddLanguage,
    NewHoliday,
    DeleteCountry,
    Copy,
    Message,
    ImportQuestion,
    StoreWarning
};

// A left click of the X pointer at the centre of an item.
bool clickAt(const QQuickItem* item)
{
    const QPoint at = item->window()->mapToGlobal(SettingsTest::centreOf(item));
    return KvRealWindow::pointerTo(at) && KvRealWindow::xdo({ QStringLiteral("click"), QStringLiteral("1") });
}

// The entry of an open menu with that text.
QQuickItem* menuEntry(QObject* menu, const QString& text)
{
    const int count = menu->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
        if (entry && entry->property("text").toString() == text)
            return entry;
    }
    return nullptr;
}

// The first shown control of the page's Tab chain that is a Tab stop and can show the focus mark.
QQuickItem* firstControl(QQuickItem* page)
{
    QQuickItem* item = page;
    for (int step = 0; step < 500; ++step) {
        item = item->nextItemInFocusChain(true);
        if (!item || item == page)
            break;
        if (page->isAncestorOf(item) && item->isVisible() && item->isEnabled() && item->activeFocusOnTab()
            && item->metaObject()->indexOfProperty("visualFocus") >= 0)
            return item;
    }
    return nullptr;
}

QQuickItem* popupItemOf(QObject* dialog)
{
    auto* panel = dialog->property("contentItem").value<QQuickItem*>();
    return panel ? panel->parentItem() : nullptr;
}

bool inside(QQuickItem* item, QQuickItem* container)
{
    return item && container && (item == container || container->isAncestorOf(item));
}

// Whether the item lies in a popup (whose items lie in the window's overlay).
bool inPopup(const QQuickItem* item)
{
    for (const QQuickItem* p = item; p && p->parentItem(); p = p->parentItem()) {
        if (p->parentItem()->inherits("QQuickOverlay"))
            return true;
    }
    return false;
}

QQuickItem* standardButton(QObject* dialog, int which)
{
    QVariant button;
    QMetaObject::invokeMethod(
        dialog, "standardButton", Q_RETURN_ARG(QVariant, button), Q_ARG(QVariant, QVariant(which)));
    return qobject_cast<QQuickItem*>(button.value<QObject*>());
}

QQuickItem* additionalButton(QObject* dialog, const char* name)
{
    QVariant button;
    QMetaObject::invokeMethod(dialog, "additionalButton", Q_RETURN_ARG(QVariant, button),
        Q_ARG(QVariant, QString::fromLatin1(name)));
    return qobject_cast<QQuickItem*>(button.value<QObject*>());
}

// The box furthest left of a row of date boxes.
QQuickItem* leftmost(QObject* owner, std::initializer_list<const char*> boxes)
{
    QQuickItem* first = nullptr;
    for (const char* box : boxes) {
        auto* combo = owner->property(box).value<QQuickItem*>();
        if (combo && (!first || combo->mapToScene(QPointF()).x() < first->mapToScene(QPointF()).x()))
            first = combo;
    }
    return first;
}

} // namespace

Q_DECLARE_METATYPE(Dialog)

class TestKvSettingsDialogKeys : public QObject {
    Q_OBJECT

private:
    QTranslator m_translator;

    QQuickItem* focusItem(const Session& s) const { return s.window ? s.window->activeFocusItem() : nullptr; }

    // The page's menu button whose menu opens the dialog, with the menu's name and the entry's text; none
    // for a dialog opened otherwise.
    struct MenuPath {
        const char* button = nullptr;
        const char* menu = nullptr;
        const char* entry = nullptr;
    };
    static MenuPath menuPathOf(Dialog kind)
    {
        switch (kind) {
        case Dialog::AddCountry:
            return { "countryMenuButton", "countryMenu", "Add Country/Region..." };
        case Dialog::DeleteCountry:
            return { "countryMenuButton", "countryMenu", "Delete Country/Region..." };
        case Dialog::AddLanguage:
            return { "languageMenuButton", "languageMenu", "Add Language..." };
        case Dialog::Copy:
            return { "languageMenuButton", "languageMenu", "Copy Data from Another Source..." };
        default:
            return {};
        }
    }

    // Opens the dialog on its page from the control the user is on, reached by Tab (`opener`): a menu
    // button opens its menu by Space and the entry is clicked, the New Holiday button opens it by Space,
    // the import question comes while the user is on the Import button and the page's messages while on
    // the page's first control. Null when that fails.
    QObject* open(Session& s, Dialog kind, QPointer<QQuickItem>& opener)
    {
        const int category = kind == Dialog::StoreWarning ? 0 : kind == Dialog::ImportQuestion ? 2 : 1;
        QQuickItem* page = s.showCategory(category);
        if (!page || (category == 1 && !SettingsTest::editorSettled(s, page)))
            return nullptr;
        const MenuPath path = menuPathOf(kind);
        opener = path.button ? SettingsTest::findItem(page, QLatin1String(path.button))
            : kind == Dialog::NewHoliday ? SettingsTest::findItem(page, QStringLiteral("newHolidayToolButton"))
            : kind == Dialog::ImportQuestion ? SettingsTest::findItem(page, QStringLiteral("importButton"))
                                             : firstControl(page);
        if (!opener || !opener->isEnabled())
            return nullptr;
        opener->forceActiveFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([&] { return opener && opener->hasActiveFocus(); }))
            return nullptr;
        const QList<QObject*> before = page->findChildren<QObject*>();
        switch (kind) {
        case Dialog::AddCountry:
        case Dialog::AddLanguage:
        case Dialog::DeleteCountry:
        case Dialog::Copy: {
            QObject* menu = SettingsTest::findObject(page, QLatin1String(path.menu));
            if (!menu || !key(QStringLiteral("space"))
                || !QTest::qWaitFor([menu] { return menu->property("opened").toBool(); }))
                return nullptr;
            QQuickItem* entry = menuEntry(menu, QCoreApplication::translate("KvEditHoliday", path.entry));
            if (!entry || !entry->isEnabled() || !clickAt(entry))
                return nullptr;
            break;
        }
        case Dialog::NewHoliday:
            if (!key(QStringLiteral("space")))
                return nullptr;
            break;
        case Dialog::Message:
            QMetaObject::invokeMethod(page, "openMessageDialog", Q_ARG(QString, QStringLiteral("info")),
                Q_ARG(QString, QStringLiteral("Told")),
                Q_ARG(QString, QStringLiteral("Something happened.")));
            break;
        case Dialog::ImportQuestion:
            QMetaObject::invokeMethod(page, "openMessageDialog", Q_ARG(QString, QStringLiteral("question")),
                Q_ARG(QString, QStringLiteral("Asked")), Q_ARG(QString, QStringLiteral("Go on?")));
            break;
        case Dialog::StoreWarning:
            QMetaObject::invokeMethod(
                page, "openStoreWarning", Q_ARG(QString, QStringLiteral("Not stored.")));
            break;
        }
        // The dialog is the page's one new child that has a button row.
        QObject* dialog = nullptr;
        QTest::qWaitFor([&] {
            for (QObject* child : page->findChildren<QObject*>()) {
                if (!before.contains(child)
                    && child->metaObject()->indexOfMethod("standardButton(QVariant)") >= 0)
                    dialog = child;
            }
            return dialog != nullptr;
        });
        return dialog;
    }

    static QQuickItem* expectedFirstFocus(Dialog kind, QObject* dialog)
    {
        switch (kind) {
        case Dialog::AddCountry:
            return SettingsTest::findItem(dialog, QStringLiteral("countryCombo"));
        case Dialog::AddLanguage:
            return SettingsTest::findItem(dialog, QStringLiteral("languageCombo"));
        case Dialog::NewHoliday: {
            QObject* input = dialog->property("inputHoliday").value<QObject*>();
            return input ? leftmost(input, { "comboYear", "comboMonth", "comboDay" }) : nullptr;
        }
        case Dialog::DeleteCountry:
            return standardButton(dialog, QDialogButtonBox::Yes);
        case Dialog::Copy:
            return dialog->property("countryBox").value<QQuickItem*>();
        case Dialog::Message:
        case Dialog::ImportQuestion:
        case Dialog::StoreWarning:
            return standardButton(dialog, QDialogButtonBox::Ok);
        }
        return nullptr;
    }

    // Makes the dialog's accept button pressable where that depends on a choice: a territory or language
    // not yet in use, a source other than the list shown.
    static QQuickItem* prepareAccept(Dialog kind, QObject* dialog)
    {
        QQuickItem* button = nullptr;
        QObject* box = nullptr;
        switch (kind) {
        case Dialog::AddCountry:
            button = additionalButton(dialog, "add");
            box = SettingsTest::findObject(dialog, QStringLiteral("countryCombo"));
            break;
        case Dialog::AddLanguage:
            button = additionalButton(dialog, "add");
            box = SettingsTest::findObject(dialog, QStringLiteral("languageCombo"));
            break;
        case Dialog::Copy:
            button = additionalButton(dialog, "copy");
            box = dialog->property("countryBox").value<QObject*>();
            break;
        case Dialog::NewHoliday:
            return standardButton(dialog, QDialogButtonBox::Ok);
        case Dialog::DeleteCountry:
            return standardButton(dialog, QDialogButtonBox::Yes);
        case Dialog::Message:
        case Dialog::ImportQuestion:
        case Dialog::StoreWarning:
            return standardButton(dialog, QDialogButtonBox::Ok);
        }
        const int rows = box ? box->property("count").toInt() : 0;
        for (int row = 0; button && !button->isEnabled() && row < rows; ++row)
            box->setProperty("currentIndex", row);
        return button;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!SettingsTest::realWindowMissing(), SettingsTest::realWindowMissing());
        // English unless the run asks for Japanese, whose dates read year, month, day.
        if (QLocale::system().language() != QLocale::Japanese)
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        else if (m_translator.load(QStringLiteral(KV_SETTINGS_QM)))
            QCoreApplication::installTranslator(&m_translator);
    }

    void keysStayInTheDialog_data()
    {
        QTest::addColumn<Dialog>("kind");
        QTest::addColumn<QString>("answer");
        const QList<QPair<const char*, Dialog>> dialogs { { "add country/region", Dialog::AddCountry },
            { "add language", Dialog::AddLanguage }, { "new holiday", Dialog::NewHoliday },
            { "confirm deletion", Dialog::DeleteCountry }, { "copy holidays", Dialog::Copy },
            { "message", Dialog::Message }, { "import question", Dialog::ImportQuestion },
            { "store warning", Dialog::StoreWarning } };
        for (const auto& dialog : dialogs) {
            for (const char* answer : { "Return", "Escape" })
                QTest::addRow("%s, %s", dialog.first, answer) << dialog.second << QString::fromLatin1(answer);
        }
    }

    void keysStayInTheDialog()
    {
        QFETCH(Dialog, kind);
        QFETCH(QString, answer);
        const bool accept = answer == QLatin1String("Return");
        Session s;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Germany, { QLocale::German }));
        QVERIFY(s.open());
        s.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(s.window.data()));

        QPointer<QQuickItem> opener;
        QPointer<QObject> dialog = open(s, kind, opener);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem* popup = popupItemOf(dialog);
        QVERIFY(popup);
        QQuickItem* first = expectedFirstFocus(kind, dialog);
        QVERIFY(first);
        QTRY_VERIFY2(inside(focusItem(s), first), qPrintable(QDebug::toString(focusItem(s))));
        // A default button given the focus shows the mark, as after a Tab.
        if (first->inherits("QQuickAbstractButton"))
            QVERIFY(first->property("visualFocus").toBool());
        QQuickItem* acceptButton = prepareAccept(kind, dialog);
        QVERIFY(acceptButton);
        QVERIFY(acceptButton->isEnabled());

        // Once round the dialog's controls in the order they read on screen, never onto its panel, and
        // back the same way.
        KvFocusChain::TabCounter tabs(s.window.data());
        QQuickItem* panel = dialog->property("contentItem").value<QQuickItem*>();
        QList<QQuickItem*> visited { focusItem(s) };
        for (int step = 0; step < 16; ++step) {
            const int pressed = tabs.count();
            QVERIFY(key(QStringLiteral("Tab")));
            QTRY_COMPARE(tabs.count(), pressed + 1);
            QVERIFY2(inside(focusItem(s), popup), qPrintable(QDebug::toString(focusItem(s))));
            QVERIFY2(focusItem(s) != panel && focusItem(s) != popup, "Tab stops on the dialog's panel");
            if (focusItem(s) == visited.constFirst())
                break;
            QVERIFY2(!visited.contains(focusItem(s)), qPrintable(KvFocusChain::describe(focusItem(s))));
            visited << focusItem(s);
        }
        QCOMPARE(focusItem(s), visited.constFirst());
        const QString order = KvFocusChain::screenOrderFault(visited);
        QVERIFY2(order.isEmpty(), qPrintable(order));
        for (qsizetype step = visited.size() - 1; step >= 0; --step) {
            const int pressed = tabs.count();
            QVERIFY(key(QStringLiteral("shift+Tab")));
            QTRY_COMPARE(tabs.count(), pressed + 1);
            QCOMPARE(focusItem(s), visited.at(step));
        }
        QVERIFY(dialog->property("visible").toBool());

        QSignalSpy accepted(dialog.data(), SIGNAL(accepted()));
        QSignalSpy rejected(dialog.data(), SIGNAL(rejected()));
        QVERIFY(key(answer));
        QTRY_VERIFY(!dialog || !dialog->property("visible").toBool());
        QCOMPARE(accepted.size(), accept ? 1 : 0);
        QCOMPARE(rejected.size(), 0);
        // An answer may bring a message of its own (a copy tells what it copied): Return answers it, and
        // the focus comes back from there too.
        for (int message = 0; message < 3; ++message) {
            QTest::qWaitFor([&] { return focusItem(s) == opener.data(); }, 1000);
            QQuickItem* button = focusItem(s);
            if (!inPopup(button) || !button->inherits("QQuickAbstractButton"))
                break;
            QVERIFY(key(QStringLiteral("Return")));
            QTRY_VERIFY(focusItem(s) != button);
        }
        // Back on the control the dialog was opened from, showing the mark.
        QVERIFY(opener);
        QTRY_VERIFY2(focusItem(s) == opener.data(),
            qPrintable(KvFocusChain::describe(focusItem(s)) + QStringLiteral(", not ")
                + KvFocusChain::describe(opener)));
        QVERIFY(opener->property("visualFocus").toBool());
    }
};

QTEST_MAIN(TestKvSettingsDialogKeys)
#include "tst_kvsettingsdialogkeys.moc"
