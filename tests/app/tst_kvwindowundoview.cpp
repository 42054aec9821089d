// Undo, redo and the return from the effective schedule in a real main window, with the X server's keys
// and pointer (xdotool): whatever kind of day is shown when the user presses them, the window ends on the
// kind, the focused and selected date of the step, the main view shows that date's columns, and the side
// panel shows that same date (title, slots, today frame) so that its own commands act on what it shows.
// The edit commands follow the kind shown after every switch, after a move to a date and after a file is
// opened into the window, whose side panel then shows the loaded file's focused date. Every row has a window
// of its own on a new file.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvconfig.h"
#include "kvdatainfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvshelldialogs.h"
#include "kvstartup.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QAction>
#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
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

    // The data row's name as a part of a picture's file name.
    static QString pictureTag()
    {
        return QString::fromUtf8(QTest::currentDataTag())
            .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
    }

    // Waits until the main view's title has slid in to its final place, for a picture.
    bool titleAtRest() const
    {
        QQuickItem* week = item("weekCalendar");
        return week && QTest::qWaitFor([week] {
            return weekHeaderSettled(week) && !week->property("titleSliding").toBool();
        });
    }

    // Waits until the main view shows `kind` and the side panel that kind's focus.
    bool kindShown(DateInfoTypes kind)
    {
        return QTest::qWaitFor([this, kind] {
            const auto* shown = item("currentSchedule")->property("dateInfo").value<KvDateInfo*>();
            return manager()->calendarModelDateType() == kind && shown && shown->type() == kind
                && shown == container(kind)->focusedDateInfo();
        });
    }

    // Switches the kind shown with its key and waits until the side panel shows that kind's focus.
    bool showKind(const QString& keyName, DateInfoTypes kind) { return key(keyName) && kindShown(kind); }

    // Shows the Date kind in the week or day view at `date`, with the grid at the test's scroll position.
    void showDateKindAt(QDate date, bool week)
    {
        QVERIFY(showKind(QStringLiteral("ctrl+1"), DIT_Date));
        QVERIFY(key(week ? QStringLiteral("ctrl+9") : QStringLiteral("ctrl+8")));
        QTRY_COMPARE(int(manager()->viewType()), int(week ? View_Week : View_Day));
        manager()->onMoveToDate(date);
        QVERIFY(mainViewResting());
        QTRY_COMPARE(shownDates(), columnsFor(date, week));
        auto* grid = item("flickable");
        QVERIFY(grid);
        QVERIFY(scrollGridTo(grid, kScrollY));
    }

    // A new slot at `minute` of a date in view of the kind shown: a click on its column there, Ctrl+N, and
    // the editor closed with Escape; the new slot is the one selected.
    void addSlot(DateInfoTypes kind, QDate date, int minute)
    {
        QQuickItem* clicked = nullptr;
        QTRY_VERIFY((clicked = column(date)));
        QVERIFY(click(screenPoint(clicked, QPointF(clicked->width() / 2, kTimeStartY + minute))));
        QTRY_COMPARE(container(kind)->focusedDate(), date);
        QVERIFY(key(QStringLiteral("ctrl+n")));
        QTRY_VERIFY(editorShown());
        QTRY_VERIFY(editor()->property("opened").toBool());
        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!editorShown());
        const KvDateInfo* info = container(kind)->dateInfo(date);
        QCOMPARE(info->timeModel()->rowCount(), 1);
        QCOMPARE(info->timeModel()->timeInfo(0)->from(), QTime(minute / 60, minute % 60));
        QTRY_COMPARE(info->timeInfoSelectionCount(), 1);
    }

    // Checks that Edit Selected Item, Delete, Cut, Copy and Deselect All of the Edit menu and the side
    // panel's edit and delete buttons are all enabled or all disabled.
    void checkEditCommands(bool enabled)
    {
        const QList<QPair<const char*, Actions>> actions { { "Edit Selected Item", Act_EditTimeSchedule },
            { "Delete", Act_Remove }, { "Cut", Act_Cut }, { "Copy", Act_Copy },
            { "Deselect All", Act_DeselectAll } };
        for (const auto& [name, id] : actions) {
            QAction* action = m_window->action(id);
            QVERIFY(action);
            QVERIFY2(action->isEnabled() == enabled, name);
        }
        QQuickItem* bar = item("sideToolBar");
        QVERIFY(bar);
        for (const char* name : { "editButton", "removeButton" }) {
            auto* button = bar->property(name).value<QQuickItem*>();
            QVERIFY(button);
            QVERIFY2(button->isEnabled() == enabled, name);
        }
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

    // A weekly slot on Tuesday at the test's minute, made as the user makes it (see addSlot).
    void addWeeklyTuesdaySlot()
    {
        QVERIFY(showKind(QStringLiteral("ctrl+3"), DIT_DayOfWeek));
        const QDate tuesday = weeklyTuesday();
        QVERIFY(tuesday.isValid());
        auto* grid = item("flickable");
        QVERIFY(grid);
        QVERIFY(scrollGridTo(grid, kScrollY));
        addSlot(DIT_DayOfWeek, tuesday, kMinute);
    }

    QDate m_today;
    int m_files = 0;

private slots:
    void initTestCase()
    {
        // The keys pressed below must be the window's redo.
        QVERIFY(QKeySequence::keyBindings(QKeySequence::Redo)
                    .contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    }

    // Every row starts with a window of its own on a new file, whatever the row before did or left undone.
    void init()
    {
        openWindow(QStringLiteral("undoview-%1.orvad").arg(++m_files));
        if (QTest::currentTestFailed())
            return;
        // The window's Date kind starts on today: the test's today is the one the window took.
        QTRY_VERIFY(container(DIT_Date)->focusedDate().isValid());
        m_today = container(DIT_Date)->focusedDate();
    }

    void cleanup()
    {
        KvShellDialogs::setOpenFileDialog({});
        QVERIFY(closeMainWindow(m_window));
    }

    // A new weekly slot on Tuesday, then the Date kind shown: the undo and the redo of that slot show the
    // weekly Tuesday again, in the main view and in the side panel.
    void undoAndRedoShowTheStepsKind()
    {
        addWeeklyTuesdaySlot();
        if (QTest::currentTestFailed())
            return;
        const QDate tuesday = weeklyTuesday();
        checkShown(DIT_DayOfWeek, tuesday, 1);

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
        addWeeklyTuesdaySlot();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(showKind(QStringLiteral("ctrl+1"), DIT_Date));
        QVERIFY(mainViewResting());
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

    void undoAcrossKindsShowsTheRestoredDate_data()
    {
        QTest::addColumn<bool>("week");
        QTest::addColumn<QString>("otherKindKey");
        QTest::addColumn<int>("otherKind");
        QTest::newRow("week view, holiday") << true << QStringLiteral("ctrl+2") << int(DIT_Holiday);
        QTest::newRow("day view, day of week") << false << QStringLiteral("ctrl+3") << int(DIT_DayOfWeek);
        QTest::newRow("week view, default") << true << QStringLiteral("ctrl+4") << int(DIT_Default);
    }

    // A new slot today, then another kind shown: its undo and its redo bring the Date kind back with today
    // in view (its week, or the day alone), not the first rows of the loaded range where the switch of kind
    // left the view. An undo within the Date kind leaves the view where the user moved it.
    void undoAcrossKindsShowsTheRestoredDate()
    {
        QFETCH(bool, week);
        QFETCH(QString, otherKindKey);
        QFETCH(int, otherKind);
        const QDate date = m_today;
        showDateKindAt(date, week);
        if (QTest::currentTestFailed())
            return;
        // A view left at its first row would show other dates: the range begins long before today.
        QVERIFY(columnsFor(manager()->getMinimumDate(), week) != columnsFor(date, week));
        addSlot(DIT_Date, date, kMinute);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(showKind(otherKindKey, DateInfoTypes(otherKind)));
        QVERIFY(key(QStringLiteral("ctrl+z")));
        checkShown(DIT_Date, date, 0);
        QTRY_COMPARE(shownDates(), columnsFor(date, week));
        QVERIFY(titleAtRest());
        picture(QStringLiteral("undo-view-date-undone_%1_%2").arg(pictureTag(), QLocale().name()));

        QVERIFY(showKind(otherKindKey, DateInfoTypes(otherKind)));
        QVERIFY(key(QStringLiteral("ctrl+shift+z")));
        checkShown(DIT_Date, date, 1);
        QTRY_COMPARE(shownDates(), columnsFor(date, week));
        QVERIFY(titleAtRest());
        picture(QStringLiteral("undo-view-date-redone_%1_%2").arg(pictureTag(), QLocale().name()));

        QVERIFY(key(QStringLiteral("ctrl+alt+Right")));
        const QList<QDate> moved = columnsFor(date.addDays(week ? 7 : 1), week);
        QTRY_COMPARE(shownDates(), moved);
        QVERIFY(mainViewResting());
        QQuickItem* list = item("listview");
        const int movedIndex = list->property("currentIndex").toInt();
        QVERIFY(key(QStringLiteral("ctrl+z")));
        checkShown(DIT_Date, date, 0);
        QVERIFY(mainViewResting());
        QCOMPARE(list->property("currentIndex").toInt(), movedIndex);
        QCOMPARE(shownDates(), moved);
    }

    void editCommandsFollowTheKindShown_data()
    {
        // A kind button's object name is clicked; anything else is a key.
        QTest::addColumn<QString>("showOther");
        QTest::addColumn<int>("otherKind");
        QTest::addColumn<QString>("showDates");
        QTest::newRow("buttons, holiday") << QStringLiteral("changeHolidayModelButton") << int(DIT_Holiday)
                                          << QStringLiteral("changeDatesModelButton");
        QTest::newRow("keys, default")
            << QStringLiteral("ctrl+4") << int(DIT_Default) << QStringLiteral("ctrl+1");
    }

    // A selected slot of the Date kind enables the edit commands; another kind shown, whose focused date
    // has nothing selected, disables them in the Edit menu and in the side panel, and the Date kind shown
    // again enables them again.
    void editCommandsFollowTheKindShown()
    {
        QFETCH(QString, showOther);
        QFETCH(int, otherKind);
        QFETCH(QString, showDates);
        const QDate date = m_today;
        showDateKindAt(date, true);
        if (QTest::currentTestFailed())
            return;
        // The fixture: the other kind holds no slot, so nothing of it is selected.
        for (const KvDateInfo* info : *container(DateInfoTypes(otherKind)))
            QVERIFY(info && info->timeInfoCount() == 0 && !info->defaultTimeInfoEnabled());
        addSlot(DIT_Date, date, 2 * kMinute);
        if (QTest::currentTestFailed())
            return;
        checkEditCommands(true);
        if (QTest::currentTestFailed())
            return;

        const auto show = [this](const QString& how, DateInfoTypes kind) {
            if (how.startsWith(QLatin1String("change"))) {
                QQuickItem* button = item(how.toLatin1().constData());
                return button
                    && click(screenPoint(button, QPointF(button->width() / 2, button->height() / 2)))
                    && kindShown(kind);
            }
            return showKind(how, kind);
        };
        QVERIFY(show(showOther, DateInfoTypes(otherKind)));
        checkEditCommands(false);
        if (QTest::currentTestFailed())
            return;
        picture(QStringLiteral("undo-view-commands_%1_%2").arg(pictureTag(), QLocale().name()));

        QVERIFY(show(showDates, DIT_Date));
        QCOMPARE(container(DIT_Date)->dateInfo(date)->timeInfoSelectionCount(), 1);
        checkEditCommands(true);
    }

    void editCommandsAfterAnOpen_data()
    {
        QTest::addColumn<bool>("loadedSlot"); // the focused date has a slot in the file opened
        QTest::newRow("the date loaded with a slot") << true;
        QTest::newRow("the date loaded empty") << false;
    }

    // A slot selected, then another file opened into the window with File > Open: the side panel shows the
    // focused date of the loaded data with its slots, and the edit commands have the states of what is
    // selected there: nothing they take, as a click on a slot took no date, Copy no more than Cut.
    void editCommandsAfterAnOpen()
    {
        QFETCH(bool, loadedSlot);
        const QDate date = m_today;
        showDateKindAt(date, true);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(manager()->addTimeInfo(date, QTime(kMinute / 60, 0), QTime(kMinute / 60 + 1, 0)));
        QQuickItem* slot = nullptr;
        QTRY_VERIFY((slot = slotItemOf(date)));
        QVERIFY(click(screenPoint(slot, QPointF(slot->width() / 2, slot->height() / 2))));
        QTRY_COMPARE(container(DIT_Date)->dateInfo(date)->timeInfoSelectionCount(), 1);
        checkShown(DIT_Date, date, 1);
        checkEditCommands(true);
        if (QTest::currentTestFailed())
            return;

        const QString opened = m_dir.filePath(QStringLiteral("opened-%1.orvad").arg(m_files));
        writeScheduleFile(opened, loadedSlot ? QList<QDate> { date } : QList<QDate>(), 3 * kMinute);
        if (QTest::currentTestFailed())
            return;
        KvShellDialogs::setOpenFileDialog(
            [opened](QWidget*, const QString&, const QString&, const QString&) { return opened; });
        QVERIFY(!manager()->hasUnsavedChanges()); // nothing asks before the open
        QVERIFY(key(QStringLiteral("ctrl+o")));
        QTRY_COMPARE_WITH_TIMEOUT(QDir::cleanPath(manager()->scheduleUrl()), QDir::cleanPath(opened), 30000);
        // The load's end gives the actions their states back.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->action(Act_OpenFile)->isEnabled(), 30000);
        QVERIFY(renderTwoFrames());
        checkShown(DIT_Date, date, loadedSlot ? 1 : 0);
        checkEditCommands(false);
        picture(QStringLiteral("undo-view-opened_%1_%2").arg(pictureTag(), QLocale().name()));
    }

    // A slot deleted and its deletion undone leave it selected; a move to another date (Go to Date) then
    // leaves nothing selected there, and the edit commands and the side panel's bin follow.
    void editCommandsAfterUndoAndMoveToDate()
    {
        const QDate date = m_today;
        showDateKindAt(date, true);
        if (QTest::currentTestFailed())
            return;
        addSlot(DIT_Date, date, kMinute);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(key(QStringLiteral("Delete")));
        QTRY_COMPARE(container(DIT_Date)->dateInfo(date)->timeModel()->rowCount(), 0);
        QVERIFY(key(QStringLiteral("ctrl+z")));
        QTRY_COMPARE(container(DIT_Date)->dateInfo(date)->timeModel()->rowCount(), 1);
        QTRY_COMPARE(container(DIT_Date)->dateInfo(date)->timeInfoSelectionCount(), 1);
        checkShown(DIT_Date, date, 1);
        checkEditCommands(true);
        if (QTest::currentTestFailed())
            return;

        const QDate other = date.addDays(9);
        manager()->onMoveToDate(other);
        QVERIFY(mainViewResting());
        checkShown(DIT_Date, other, 0);
        checkEditCommands(false);
    }
};

QTEST_MAIN(TestKvWindowUndoView)
#include "tst_kvwindowundoview.moc"
