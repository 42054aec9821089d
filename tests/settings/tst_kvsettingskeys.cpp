// The settings window by the keyboard alone, pressed through the X server (xdotool) in a real window: Tab
// and Shift+Tab go round every page and through the category list, Up and Down in that list choose the
// page, Escape and Ctrl+W close the window unless a popup of it has the keys, and a "..." menu opened by a
// key opens at its button while one opened by the pointer opens at the pointer.

#include "settingswindowfixture.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)
Q_IMPORT_QML_PLUGIN(KvHolidayPlugin)
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

using SettingsTest::key;
using SettingsTest::Session;
using SettingsTest::pointerTo;
using SettingsTest::xdo;

namespace {

enum class Popup { Dialog, Menu, ComboList, Spinner };

// A holiday table of a few rows, so that the editor's list has rows to hold the focus.
bool makeHolidays()
{
    if (!HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }))
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!KvHolidayTest::execute(QLocale::UnitedStates,
                QStringLiteral("INSERT INTO holidays_en_tbl (date, title) VALUES ('%1', 'H%2')")
                    .arg(QDate::currentDate().addDays(3 * i + 1).toString(Qt::ISODate))
                    .arg(i)))
            return false;
    }
    return true;
}

bool inside(const QQuickItem* item, const QQuickItem* container)
{
    return item && container && (item == container || container->isAncestorOf(item));
}

QString describe(const QQuickItem* item) { return QDebug::toString(item); }

// The top-left corner of a popup's item in window coordinates.
QPointF popupCorner(QObject* popup)
{
    auto* content = popup->property("contentItem").value<QQuickItem*>();
    QQuickItem* item = content ? content->parentItem() : nullptr;
    return item ? item->mapToScene(QPointF(0, 0)) : QPointF(-1000, -1000);
}

// Counts the presses of a key that reach a window, to know that the window has seen a key that changes
// nothing.
class KeySeen : public QObject {
public:
    KeySeen(QWindow* window, int key)
        : m_key(key)
    {
        window->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key)
            ++count;
        return false;
    }

private:
    int m_key;
};

} // namespace

Q_DECLARE_METATYPE(Popup)

class TestKvSettingsKeys : public QObject {
    Q_OBJECT

private:
    static QQuickItem* focusItem(const Session& s) { return s.window ? s.window->activeFocusItem() : nullptr; }

    // Opens the window on the category `page`, active and come to rest; null when that fails.
    static QQuickItem* openOn(Session& s, int page)
    {
        if (!makeHolidays() || !s.open())
            return nullptr;
        s.window->requestActivate();
        if (!QTest::qWaitForWindowActive(s.window.data()))
            return nullptr;
        QQuickItem* shown = page == 0 ? s.currentPage() : s.showCategory(page);
        if (!shown || (page == 1 && !SettingsTest::editorSettled(s, shown)) || !SettingsTest::atRest(s))
            return nullptr;
        return shown;
    }

    // Presses `name` and waits until the focus has left `from`; the new focus item, or null.
    static QQuickItem* step(const Session& s, const QString& name, QQuickItem* from)
    {
        if (!key(name) || !QTest::qWaitFor([&] { return focusItem(s) && focusItem(s) != from; }, 3000))
            return nullptr;
        return focusItem(s);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!SettingsTest::realWindowMissing(), SettingsTest::realWindowMissing());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Tab goes round the category list and every control of the page back to where it started, each press
    // a step; Shift+Tab goes the same round backwards.
    void tabGoesRound_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("last"); // the page's last Tab stop, where Tab was caught
        QTest::newRow("basic") << 0 << QStringLiteral("copyPathButton");
        QTest::newRow("edit holiday") << 1 << QStringLiteral("holidayListView");
        QTest::newRow("import holiday") << 2 << QStringLiteral("importButton");
    }

    void tabGoesRound()
    {
        QFETCH(int, page);
        QFETCH(QString, last);
        Session s;
        QQuickItem* shown = openOn(s, page);
        QVERIFY(shown);
        QQuickItem* list = s.item(QStringLiteral("categoryMenu"));
        QQuickItem* lastStop = s.item(last);
        QVERIFY(list && lastStop);

        QQuickItem* start = step(s, QStringLiteral("Tab"), focusItem(s));
        QVERIFY2(start, qPrintable(describe(focusItem(s))));
        QList<QQuickItem*> round { start };
        while (round.size() < 40) {
            QQuickItem* next = step(s, QStringLiteral("Tab"), round.last());
            QVERIFY2(next, qPrintable(QStringLiteral("Tab stays on %1").arg(describe(round.last()))));
            if (next == start)
                break;
            QVERIFY2(!round.contains(next), qPrintable(QStringLiteral("Tab comes back to %1").arg(describe(next))));
            round << next;
        }
        QVERIFY2(round.size() < 40, "Tab never came back to where it started");
        QVERIFY(std::any_of(round.cbegin(), round.cend(), [&](QQuickItem* item) { return item == list; }));
        // One stop, also for the holiday list: its rows are chosen by Up and Down, not by Tab.
        QCOMPARE(std::count_if(round.cbegin(), round.cend(), [&](QQuickItem* item) { return inside(item, lastStop); }),
            1);
        QVERIFY(std::all_of(round.cbegin(), round.cend(),
            [&](QQuickItem* item) { return item == list || inside(item, shown); }));

        // Backwards: the same stops in the opposite order.
        QQuickItem* at = start;
        for (int i = round.size() - 1; i >= 0; --i) {
            at = step(s, QStringLiteral("shift+Tab"), at);
            QVERIFY2(at, qPrintable(QStringLiteral("Shift+Tab stays after %1").arg(describe(round.value(i + 1)))));
            QCOMPARE(at, round.at(i));
        }
    }

    // The category list by the keyboard: Tab reaches it, its selected row shows a frame while it has the
    // focus, and Up and Down choose the category whose page the stack shows.
    void pageListByKeys()
    {
        Session s;
        QVERIFY(openOn(s, 0));
        QObject* root = s.root();
        QQuickItem* list = s.item(QStringLiteral("categoryMenu"));
        QVERIFY(list);
        auto mark = [&](int row) {
            QQuickItem* item = SettingsTest::findItem(s.item(QStringLiteral("categoryRow%1").arg(row)),
                QStringLiteral("categoryFocusMark"));
            return item && item->isVisible();
        };
        QVERIFY(!mark(0));
        for (int i = 0; i < 12 && focusItem(s) != list; ++i)
            QVERIFY(step(s, QStringLiteral("Tab"), focusItem(s)));
        QCOMPARE(focusItem(s), list);
        QTRY_VERIFY(mark(0));
        QVERIFY(!mark(1) && !mark(2));

        const QList<QPair<const char*, int>> presses { { "Down", 1 }, { "Down", 2 }, { "Down", 2 }, { "Up", 1 },
            { "Up", 0 }, { "Up", 0 }, { "Down", 1 } };
        const char* pages[] = { "ConfigBasic", "KvEditHoliday", "KvImportHoliday" };
        for (const auto& press : presses) {
            QVERIFY(key(QString::fromLatin1(press.first)));
            QTRY_COMPARE(root->property("currentCategoryIndex").toInt(), press.second);
            QVERIFY(SettingsTest::atRest(s));
            QVERIFY2(QString::fromLatin1(s.currentPage()->metaObject()->className()).startsWith(
                         QLatin1String(pages[press.second])),
                s.currentPage()->metaObject()->className());
            QCOMPARE(focusItem(s), list);
            for (int row = 0; row < 3; ++row)
                QCOMPARE(mark(row), row == press.second);
        }
        // Tab from the list enters the page; the frame goes with the focus.
        QQuickItem* next = step(s, QStringLiteral("Tab"), list);
        QVERIFY(inside(next, s.currentPage()));
        QTRY_VERIFY(!mark(1));
    }

    // Escape and Ctrl+W close the window as its close button does: it goes, and the settings object
    // reports the close once, wherever the focus is on the page.
    void closeKeysCloseTheWindow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("keyName");
        for (const char* name : { "Escape", "ctrl+w" }) {
            QTest::addRow("basic, %s", name) << 0 << QString::fromLatin1(name);
            QTest::addRow("edit holiday, %s", name) << 1 << QString::fromLatin1(name);
            QTest::addRow("import holiday, %s", name) << 2 << QString::fromLatin1(name);
        }
    }

    void closeKeysCloseTheWindow()
    {
        QFETCH(int, page);
        QFETCH(QString, keyName);
        Session s;
        QQuickItem* shown = openOn(s, page);
        QVERIFY(shown);
        // The focus on a control of the page, as a keyboard user leaves it.
        QVERIFY(step(s, QStringLiteral("Tab"), focusItem(s)));
        if (!inside(focusItem(s), shown))
            QVERIFY(step(s, QStringLiteral("Tab"), focusItem(s)));
        QVERIFY2(inside(focusItem(s), shown), qPrintable(describe(focusItem(s))));
        QSignalSpy closed(s.config, &KvConfig::holidaysUpdated);
        QVERIFY(key(keyName));
        QTRY_VERIFY(s.window.isNull());
        QTRY_COMPARE(closed.size(), 1);
    }

    // While a dialog, a menu or a combo box's list of the window is open, Escape closes that popup alone
    // and Ctrl+W does nothing; while the modal spinner of a copy blocks the window (the focus stays on the
    // page behind it), neither does anything. Once the popup has closed, Escape closes the window.
    void closeKeysBelongToPopups_data()
    {
        QTest::addColumn<Popup>("popup");
        QTest::addColumn<QString>("keyName");
        for (const char* name : { "Escape", "ctrl+w" }) {
            QTest::addRow("dialog, %s", name) << Popup::Dialog << QString::fromLatin1(name);
            QTest::addRow("menu, %s", name) << Popup::Menu << QString::fromLatin1(name);
            QTest::addRow("combo list, %s", name) << Popup::ComboList << QString::fromLatin1(name);
            QTest::addRow("spinner, %s", name) << Popup::Spinner << QString::fromLatin1(name);
        }
    }

    void closeKeysBelongToPopups()
    {
        QFETCH(Popup, popup);
        QFETCH(QString, keyName);
        Session s;
        QQuickItem* page = openOn(s, 1);
        QVERIFY(page);
        QPointer<QObject> shown; // a dialog goes when it closes
        switch (popup) {
        case Popup::Dialog: {
            const QList<QObject*> before = page->findChildren<QObject*>();
            QVERIFY(QMetaObject::invokeMethod(page, "openNewHolidayDialog"));
            for (QObject* child : page->findChildren<QObject*>()) {
                if (!before.contains(child) && child->objectName() == QLatin1String("newHolidayDialog"))
                    shown = child;
            }
            break;
        }
        case Popup::Menu:
            s.item(QStringLiteral("countryMenuButton"))->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY(key(QStringLiteral("space")));
            shown = s.object(QStringLiteral("countryMenu"));
            break;
        case Popup::ComboList:
            SettingsTest::findItem(s.item(QStringLiteral("selectCountryBox")), QStringLiteral("comboField"))
                ->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY(key(QStringLiteral("space")));
            shown = SettingsTest::findObject(s.object(QStringLiteral("selectCountryBox")),
                QStringLiteral("comboInvisiblePopup"));
            break;
        case Popup::Spinner:
            QVERIFY(QMetaObject::invokeMethod(page, "openModalSpinner", Q_ARG(QString, QStringLiteral("Copying..."))));
            shown = page->property("modalSpinner").value<QObject*>();
            break;
        }
        QVERIFY(shown);
        QTRY_VERIFY(shown->property("opened").toBool());
        QSignalSpy closed(s.config, &KvConfig::holidaysUpdated);

        KeySeen seen(s.window.data(), keyName == QLatin1String("Escape") ? Qt::Key_Escape : Qt::Key_W);
        QVERIFY(key(keyName));
        QTRY_COMPARE(seen.count, 1);
        QCoreApplication::processEvents();
        QVERIFY(s.window);
        QVERIFY(s.window->isVisible());
        QCOMPARE(closed.size(), 0);
        if (popup == Popup::Spinner) {
            QVERIFY(shown->property("visible").toBool()); // only its work's end closes it
            QVERIFY(QMetaObject::invokeMethod(page, "closeModalSpinner"));
        } else if (keyName != QLatin1String("Escape")) {
            QVERIFY(shown->property("visible").toBool());
            QVERIFY(key(QStringLiteral("Escape")));
        }
        QTRY_VERIFY(!shown || !shown->property("visible").toBool());
        QCoreApplication::processEvents();
        QVERIFY(s.window);
        QVERIFY(s.window->isVisible());
        QCOMPARE(closed.size(), 0);

        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(s.window.isNull());
        QTRY_COMPARE(closed.size(), 1);
    }

    // Escape in a holiday's name field gives up the typed name and leaves the field, the window stays; the
    // next Escape closes it with the stored name unchanged.
    void escapeInTheNameFieldGivesUpTheEdit()
    {
        Session s;
        QQuickItem* page = openOn(s, 1);
        QVERIFY(page);
        auto* holidays
            = qobject_cast<KvHoliday::HolidayListModel*>(page->property("holidayList").value<QObject*>());
        QVERIFY(holidays && holidays->rowCount() > 0);
        QQuickItem* list = s.item(QStringLiteral("holidayListView"));
        list->forceActiveFocus(Qt::TabFocusReason);
        const int row = list->property("currentIndex").toInt();
        QQuickItem* input = SettingsTest::findItem(s.item(QStringLiteral("holidayRow%1").arg(row)),
            QStringLiteral("holidayTitleInput"));
        QVERIFY(input);
        const QString stored = input->property("text").toString();
        QVERIFY(key(QStringLiteral("F2")));
        QTRY_VERIFY(input->hasActiveFocus());
        QVERIFY(key(QStringLiteral("End")));
        QVERIFY(xdo({ QStringLiteral("type"), QStringLiteral("XY") }));
        QTRY_COMPARE(input->property("text").toString(), stored + QStringLiteral("XY"));

        QSignalSpy closed(s.config, &KvConfig::holidaysUpdated);
        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!input->hasActiveFocus());
        QVERIFY(inside(focusItem(s), list));
        QCOMPARE(input->property("text").toString(), stored);
        QCOMPARE(holidays->index(row).data(KvHoliday::HolidayListModel::TitleRole).toString(), stored);
        QVERIFY(s.window && s.window->isVisible());
        QCOMPARE(closed.size(), 0);

        const QString date = holidays->index(row).data(KvHoliday::HolidayListModel::DateRole).toString();
        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(s.window.isNull());
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(KvHolidayTest::readHolidays(QLocale::UnitedStates, QLocale::English).value(date), stored);
    }

    // A "..." menu of the holiday editor opened by Space opens below its button, wherever the pointer is;
    // opened by a click it opens at the pointer, as before.
    void menuOpensAtItsButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("byKey");
        for (const bool byKey : { true, false }) {
            const char* how = byKey ? "space" : "click";
            QTest::addRow("territory, %s", how) << "countryMenuButton" << "countryMenu" << byKey;
            QTest::addRow("language, %s", how) << "languageMenuButton" << "languageMenu" << byKey;
        }
    }

    void menuOpensAtItsButton()
    {
        QFETCH(QString, button);
        QFETCH(QString, menu);
        QFETCH(bool, byKey);
        Session s;
        QVERIFY(openOn(s, 1));
        QQuickItem* opener = s.item(button);
        QObject* shown = s.object(menu);
        QVERIFY(opener && shown);
        const QPointF corner = opener->mapToScene(QPointF(0, opener->height()));
        QPoint pointer;
        if (byKey) {
            // The pointer far from the button, low in the window.
            pointer = QPoint(s.window->width() - 40, s.window->height() - 40);
            QVERIFY(pointerTo(s.window->mapToGlobal(pointer)));
            for (int i = 0; i < 20 && focusItem(s) != opener; ++i)
                QVERIFY(step(s, QStringLiteral("Tab"), focusItem(s)));
            QCOMPARE(focusItem(s), opener);
            QVERIFY(key(QStringLiteral("space")));
        } else {
            pointer = SettingsTest::centreOf(opener);
            QVERIFY(pointerTo(s.window->mapToGlobal(pointer)));
            QVERIFY(xdo({ QStringLiteral("click"), QStringLiteral("1") }));
        }
        QTRY_VERIFY(shown->property("opened").toBool());
        const QPointF expected = byKey ? corner : QPointF(pointer);
        const QPointF at = popupCorner(shown);
        QVERIFY2((at - expected).manhattanLength() <= 2,
            qPrintable(QStringLiteral("menu at %1,%2, expected at %3,%4")
                           .arg(at.x())
                           .arg(at.y())
                           .arg(expected.x())
                           .arg(expected.y())));
        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!shown->property("visible").toBool());
        QVERIFY(s.window);
    }
};

QTEST_MAIN(TestKvSettingsKeys)
#include "tst_kvsettingskeys.moc"
