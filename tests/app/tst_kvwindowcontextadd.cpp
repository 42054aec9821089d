// The schedule context menu's Add Timed Schedule in a real main window, through the X server's pointer and
// keyboard (xdotool): with one day focused, a right press on another day's column at a minute, then the
// menu's entry chosen with the mouse. The new slot lies on the day the menu was opened on, from the pressed
// minute, in the week and the day view and in every kind of day the window shows.
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvtimeinfo.h"

#include <QLocale>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTest>

#include <algorithm>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {
// The grid's content position at every press: minutes from about 0 to well past 600 in view.
constexpr int kScrollY = 60;
} // namespace

class TestKvWindowContextAdd : public MainWindowTest {
    Q_OBJECT

private:
    KvCalendarManager* manager() const { return m_window->calendarManager(); }

    QDate focusedDate() const
    {
        const KvDateInfoContainer* shown = manager()->getCalendarModel()->currentContainer();
        return shown ? shown->focusedDate() : QDate();
    }

    // The entry of the schedule context menu that stands for a command, or null.
    static QQuickItem* entryOf(QObject* menu, Actions id)
    {
        for (int index = 0; index < menu->property("count").toInt(); ++index) {
            QQuickItem* entry = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
            const QObject* action = entry ? entry->property("action").value<QObject*>() : nullptr;
            if (action && action->property("actionType").toInt() == id)
                return entry;
        }
        return nullptr;
    }

    bool switchTo(const QString& keys, bool shown) { return shown || key(keys); }

    QObject* contextMenu() const
    {
        return widget()->rootObject()->findChild<QObject*>(QStringLiteral("scdContextMenu"));
    }

private slots:
    void initTestCase()
    {
        openWindow(QStringLiteral("contextadd.orvad"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(focusedDate().isValid());
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    void cleanup()
    {
        xdo({ QStringLiteral("mouseup"), QStringLiteral("3") });
        if (QObject* menu = contextMenu(); menu && menu->property("visible").toBool()) {
            QMetaObject::invokeMethod(menu, "close");
            QTRY_VERIFY(!menu->property("visible").toBool());
        }
        if (editorShown()) {
            QVERIFY(key(QStringLiteral("Escape")));
            QTRY_VERIFY(!editorShown());
        }
    }

    // Each row shows a kind of day in the week view, focuses one of its columns with a left click, shows
    // the day or the week view, and right-presses a column: in the week view the column `target` of the
    // week, in the day view the day `steps` Next in Main View after the focused one. The holiday and the
    // default day have one column, which the press is on.
    void addsOnTheDayAndMinuteOfTheMenu_data()
    {
        QTest::addColumn<QString>("kindKeys");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("dayView");
        QTest::addColumn<int>("focused"); // the column of the week view clicked first
        QTest::addColumn<int>("target"); // week view: the column pressed
        QTest::addColumn<int>("steps"); // day view: how many days on from the focused one
        QTest::addColumn<int>("minute");

        QTest::newRow("week, date") << QStringLiteral("ctrl+1") << int(DIT_Date) << false << 5 << 1 << 0
                                    << 120;
        QTest::newRow("week, day of week")
            << QStringLiteral("ctrl+3") << int(DIT_DayOfWeek) << false << 6 << 2 << 0 << 135;
        QTest::newRow("week, holiday")
            << QStringLiteral("ctrl+2") << int(DIT_Holiday) << false << 0 << 0 << 0 << 150;
        QTest::newRow("week, default")
            << QStringLiteral("ctrl+4") << int(DIT_Default) << false << 0 << 0 << 0 << 165;
        QTest::newRow("day, date") << QStringLiteral("ctrl+1") << int(DIT_Date) << true << 3 << 0 << 2 << 300;
        QTest::newRow("day, day of week")
            << QStringLiteral("ctrl+3") << int(DIT_DayOfWeek) << true << 1 << 0 << 3 << 315;
        QTest::newRow("day, holiday")
            << QStringLiteral("ctrl+2") << int(DIT_Holiday) << true << 0 << 0 << 0 << 330;
        QTest::newRow("day, default")
            << QStringLiteral("ctrl+4") << int(DIT_Default) << true << 0 << 0 << 0 << 345;
    }
    void addsOnTheDayAndMinuteOfTheMenu()
    {
        QFETCH(QString, kindKeys);
        QFETCH(int, kind);
        QFETCH(bool, dayView);
        QFETCH(int, focused);
        QFETCH(int, target);
        QFETCH(int, steps);
        QFETCH(int, minute);

        // The kind, in the week view.
        QVERIFY(switchTo(QStringLiteral("ctrl+9"), manager()->viewType() == View_Week));
        QTRY_COMPARE(int(manager()->viewType()), int(View_Week));
        QVERIFY(switchTo(kindKeys, int(manager()->calendarModelDateType()) == kind));
        QTRY_COMPARE(int(manager()->calendarModelDateType()), int(kind));
        QVERIFY(mainViewResting());
        auto* grid = item("flickable");
        QVERIFY(grid);
        QVERIFY(scrollGridTo(grid, kScrollY));

        // A left click on an empty place focuses a column.
        QList<QQuickItem*> columns;
        QTRY_VERIFY((columns = visibleColumns()).size() > std::max(focused, target));
        QQuickItem* first = columns.at(focused);
        const QDate focusDate = dateOf(first->property("dateProp"));
        QVERIFY(click(screenPoint(first, QPointF(first->width() / 2, kTimeStartY + 500))));
        QTRY_COMPARE(focusedDate(), focusDate);

        QQuickItem* pressed = columns.at(target);
        if (dayView) {
            QVERIFY(key(QStringLiteral("ctrl+8")));
            QTRY_COMPARE(int(manager()->viewType()), int(View_Day));
            QVERIFY(mainViewResting());
            QTRY_COMPARE(shownDates(), QList<QDate> { focusDate });
            for (int step = 0; step < steps; ++step) {
                const QDate before = shownDates().value(0);
                QVERIFY(key(QStringLiteral("ctrl+alt+Right")));
                QTRY_VERIFY(shownDates().size() == 1 && shownDates().first() != before);
                QVERIFY(mainViewResting());
            }
            QTRY_VERIFY((pressed = visibleColumns().value(0)));
            QVERIFY(scrollGridTo(grid, kScrollY));
        }
        const QDate pressedDate = dateOf(pressed->property("dateProp"));
        QCOMPARE(pressedDate == focusDate, kind == DIT_Holiday || kind == DIT_Default);
        QCOMPARE(focusedDate(), focusDate);

        // A right click on the column at the minute opens the menu.
        QObject* menu = contextMenu();
        QVERIFY(menu);
        QVERIFY(!menu->property("visible").toBool());
        const QPoint at = screenPoint(pressed, QPointF(pressed->width() / 2, kTimeStartY + minute));
        QVERIFY(grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()))
                    .contains(pressed->mapToScene(QPointF(pressed->width() / 2, kTimeStartY + minute))));
        m_clicks.wait();
        QVERIFY(pointerTo(at));
        QVERIFY(xdo({ QStringLiteral("click"), QStringLiteral("3") }));
        m_clicks.noteClick();
        QTRY_VERIFY(menu->property("opened").toBool());
        picture(QStringLiteral("context-add-%1-%2-%3")
                    .arg(QString::fromLatin1(QTest::currentDataTag())
                             .replace(QStringLiteral(", "), QStringLiteral("-"))
                             .replace(QLatin1Char(' '), QLatin1Char('_')),
                        KvConfig::instance()->theme(), QLocale().name()));
        // The right press focused nothing.
        QCOMPARE(focusedDate(), focusDate);

        // Add Timed Schedule, chosen with the mouse.
        QQuickItem* add = entryOf(menu, Act_AddTimeSchedule);
        QVERIFY(add);
        QTRY_VERIFY(add->isEnabled());
        QVERIFY(click(screenPoint(add, QPointF(add->width() / 2, add->height() / 2))));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTRY_VERIFY(editorShown());
        QTRY_VERIFY(editor()->property("opened").toBool());
        auto* created = editor()->property("timeInfo").value<KvTimeInfo*>();
        QVERIFY(created);
        QCOMPARE(created->date(), pressedDate);
        QCOMPARE(created->from(), QTime(minute / 60, minute % 60));
        QCOMPARE(created->to(), QTime(minute / 60 + 1, minute % 60));
        QCOMPARE(int(created->dateType()), kind);

        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!editorShown());
    }
};

QTEST_MAIN(TestKvWindowContextAdd)
#include "tst_kvwindowcontextadd.moc"
