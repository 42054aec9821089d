// Undo, redo and the return from the effective schedule in a real main window, with the X server's keys
// and pointer (xdotool): whatever kind of day is shown when the user presses them, the window ends on the
// kind, the focused and selected date of the step, and the side panel shows that same date (title, slots,
// today frame) so that its own commands act on what it shows.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvstartup.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QAction>
#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {
// The grid's content position: minutes 60 to about 900 in view at the window's first size.
constexpr int kScrollY = 60;
// The minute of the new weekly slot.
constexpr int kMinute = 120;
} // namespace

class TestKvWindowUndoView : public MainWindowTest {
    Q_OBJECT

private:
    KvCalendarManager* manager() const { return m_window->calendarManager(); }
    KvDateInfoContainer* container(DateInfoTypes kind) const { return manager()->getDateInfoContainer(kind); }

    // The day column in view on a Tuesday.
    QQuickItem* tuesdayColumn() const
    {
        for (QQuickItem* c : visibleColumns()) {
            if (dateOf(c->property("dateProp")).dayOfWeek() == Qt::Tuesday)
                return c;
        }
        return nullptr;
    }

    // The Tuesday of the weekly schedules.
    QDate weeklyTuesday() const
    {
        for (const KvDateInfo* info : *container(DIT_DayOfWeek)) {
            if (info && info->date().dayOfWeek() == Qt::Tuesday)
                return info->date();
        }
        return {};
    }

    // Switches the kind shown with its key and waits until the side panel shows that kind's focus.
    bool showKind(const QString& keyName, DateInfoTypes kind)
    {
        if (!key(keyName))
            return false;
        return QTest::qWaitFor([this, kind] {
            const auto* shown = item("currentSchedule")->property("dateInfo").value<KvDateInfo*>();
            return manager()->calendarModelDateType() == kind && shown && shown->type() == kind
                && shown == container(kind)->focusedDateInfo();
        });
    }

    // Checks that the main view shows `kind` with `date` focused and selected, and that the side panel
    // shows that date with `slotCount` slots.
    void checkShown(DateInfoTypes kind, QDate date, int slotCount)
    {
        QTRY_COMPARE(int(manager()->calendarModelDateType()), int(kind));
        KvDateInfoContainer* shownKind = container(kind);
        QVERIFY(shownKind);
        QCOMPARE(shownKind->focusedDate(), date);
        KvDateInfo* info = shownKind->dateInfo(date);
        QVERIFY(info);
        QVERIFY(info->focused());
        QVERIFY(info->selected());
        QCOMPARE(manager()->getCalendarModel()->focusedDateInfo(), info);

        QQuickItem* panel = item("currentSchedule");
        QVERIFY(panel);
        QTRY_COMPARE(panel->property("dateInfo").value<KvDateInfo*>(), info);
        const QString title = kind == DIT_Date ? manager()->getYearMonthDayWeekShortName(date)
                                               : manager()->getDayOfWeekFullName(date);
        QCOMPARE(panel->property("titleText").toString(), title);
        auto* list = panel->property("listView").value<QQuickItem*>();
        QVERIFY(list);
        QCOMPARE(list->property("model").value<QObject*>(), info->timeModel());
        QTRY_COMPARE(list->property("count").toInt(), slotCount);
        QCOMPARE(info->timeModel()->rowCount(), slotCount);
        auto* todayFrame = panel->property("todayFrame").value<QQuickItem*>();
        QVERIFY(todayFrame);
        // Today is the window's first focused date; the panel decides whether its date is today when it
        // shows it, so the frame is checked only while that day lasts.
        if (kind != DIT_Date || QDate::currentDate() == m_today)
            QCOMPARE(todayFrame->isVisible(), kind == DIT_Date && date == m_today);
        QCOMPARE(item("sideToolBar")->property("timeInfoCount").toInt(), slotCount);
        // The main view's kind buttons name the kind shown.
        const QList<QPair<const char*, DateInfoTypes>> buttons { { "changeDatesModelButton", DIT_Date },
            { "changeHolidayModelButton", DIT_Holiday }, { "changeDaysOfWeekModelButton", DIT_DayOfWeek },
            { "changeDefaultModelButton", DIT_Default } };
        for (const auto& [name, buttonKind] : buttons) {
            QQuickItem* button = item(name);
            QVERIFY(button);
            QTRY_COMPARE(button->property("checked").toBool(), buttonKind == kind);
        }
    }

    QDate m_today;

private slots:
    void initTestCase()
    {
        // The keys pressed below must be the window's redo.
        QVERIFY(QKeySequence::keyBindings(QKeySequence::Redo)
                    .contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
        openWindow(QStringLiteral("undoview.orvad"));
        if (QTest::currentTestFailed())
            return;
        // The window's Date kind starts on today: the test's today is the one the window took.
        QTRY_VERIFY(container(DIT_Date)->focusedDate().isValid());
        m_today = container(DIT_Date)->focusedDate();
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    // A new weekly slot on Tuesday, then the Date kind shown: the undo and the redo of that slot show the
    // weekly Tuesday again, in the main view and in the side panel.
    void undoAndRedoShowTheStepsKind()
    {
        QVERIFY(showKind(QStringLiteral("ctrl+3"), DIT_DayOfWeek));
        const QDate tuesday = weeklyTuesday();
        QVERIFY(tuesday.isValid());
        auto* grid = item("flickable");
        QVERIFY(grid);
        QVERIFY(scrollGridTo(grid, kScrollY));
        QQuickItem* clicked = nullptr;
        QTRY_VERIFY((clicked = column(tuesday)));
        QVERIFY(click(screenPoint(clicked, QPointF(clicked->width() / 2, kTimeStartY + kMinute))));
        QTRY_COMPARE(container(DIT_DayOfWeek)->focusedDate(), tuesday);
        QVERIFY(key(QStringLiteral("ctrl+n")));
        QTRY_VERIFY(editorShown());
        QTRY_VERIFY(editor()->property("opened").toBool());
        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!editorShown());
        checkShown(DIT_DayOfWeek, tuesday, 1);
        QCOMPARE(container(DIT_DayOfWeek)->dateInfo(tuesday)->timeModel()->timeInfo(0)->from(),
            QTime(kMinute / 60, kMinute % 60));

        QVERIFY(showKind(QStringLiteral("ctrl+1"), DIT_Date));
        checkShown(DIT_Date, m_today, 0);
        QVERIFY(key(QStringLiteral("ctrl+z")));
        checkShown(DIT_DayOfWeek, tuesday, 0);
        picture(QStringLiteral("undo-view-undone_%1").arg(QLocale().name()));

        QVERIFY(showKind(QStringLiteral("ctrl+1"), DIT_Date));
        checkShown(DIT_Date, m_today, 0);
        QVERIFY(key(QStringLiteral("ctrl+shift+z")));
        checkShown(DIT_DayOfWeek, tuesday, 1);
        picture(QStringLiteral("undo-view-redone_%1").arg(QLocale().name()));
    }

    // The return from a date's effective (weekly) schedule shows the date again in both views.
    void returnShowsTheOriginalDate()
    {
        QVERIFY(showKind(QStringLiteral("ctrl+1"), DIT_Date));
        // A Tuesday of the week shown, which borrows the weekly Tuesday's slot.
        QQuickItem* column = nullptr;
        QTRY_VERIFY((column = tuesdayColumn()));
        const QDate date = dateOf(column->property("dateProp"));
        auto* grid = item("flickable");
        QVERIFY(gridResting(grid));
        QVERIFY(click(screenPoint(
            column, QPointF(column->width() / 2, kTimeStartY + grid->property("contentY").toInt() + 30))));
        QTRY_COMPARE(container(DIT_Date)->focusedDate(), date);
        checkShown(DIT_Date, date, 0);

        QAction* effective = m_window->action(Act_ShowEffectiveSchedule);
        QAction* back = m_window->action(Act_ReturnToOriginalSchedule);
        QVERIFY(effective && back);
        QTRY_VERIFY(effective->isEnabled());
        effective->trigger();
        checkShown(DIT_DayOfWeek, weeklyTuesday(), 1);
        QTRY_VERIFY(back->isEnabled());
        back->trigger();
        checkShown(DIT_Date, date, 0);
    }
};

QTEST_MAIN(TestKvWindowUndoView)
#include "tst_kvwindowundoview.moc"
