// The calendar models of a window on a real schedule file: the month strip and its pages (cells, roles,
// shared focus and selection, no resets while paging, selecting or editing, no events inside a rebuild's
// reset) and the calendar model's written roles, kind switching, new slots and header texts.
#include "../kvholidayname.h"
#include "../kvoneday.h"
#include "kvcalendargridmodel.h"
#include "kvcalendarmanager.h"
#include "kvcalendarmonthmodel.h"
#include "kvcommonutils.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using Roles = KvCommonUtils::CalendarRoles;

namespace {
// A window's manager with its containers loaded from a new schedule file, and its month strip built.
struct Window {
    // The containers have to exist before the strip can be given them, and
    // createDateInfoContainers() alone leaves them without rows, so resetDateRange(true) comes
    // next. The strip starts without containers, and its pages can show dates only once the
    // containers are added and rebuild() has run.
    explicit Window(const QString& path)
        : manager(nullptr, path)
    {
        manager.createDateInfoContainers();
        model()->resetDateRange(true);
        month = model()->createMonthModel();
        for (int kind : { KvDefs::DIT_Date, KvDefs::DIT_DayOfWeek, KvDefs::DIT_Holiday, KvDefs::DIT_Default })
            month->addContainer(manager.getDateInfoContainer(KvDefs::DateInfoTypes(kind)));
        month->rebuild();
    }
    KvCalendarModel* model() { return manager.getCalendarModel(); }
    KvDateInfoContainer* dates() { return manager.getDateInfoContainer(KvDefs::DIT_Date); }

    KvCalendarManager manager;
    KvCalendarMonthModel* month = nullptr; // a child of the manager
};
} // namespace

// Each test builds its own manager or model, so the tests share only the temporary directory and
// the file counter.
class TestKvCalendarModels : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    int m_files = 0;
    // The counter goes up before it is used, so the calls give w1.orvad, w2.orvad and so on. A new
    // name for each call keeps a test or a data row from loading slots that an earlier one saved.
    QString newFile() { return m_dir.filePath(QStringLiteral("w%1.orvad").arg(++m_files)); }

private slots:
    // Expected texts such as day names are English. The default has to be set before any test
    // makes a window, because setDefault() does not change QLocale objects that already exist.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void monthStripHoldsTwentyFiveMonthsWithItsFiveRoles()
    {
        // The strip's months are those around the day the window was made on.
        std::unique_ptr<Window> made;
        // The window is made inside the callback and held by pointer so that it outlives it.
        // Expectations use the returned day, not a later currentDate(), which could already be in
        // the next month.
        const QDate today = kvOnOneDay([&](QDate) { made = std::make_unique<Window>(newFile()); });
        Window& window = *made;
        // The tester checks the model when it is attached and again on the model's signals, and
        // reports an inconsistency as a test failure.
        QAbstractItemModelTester tester(window.month, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(window.month->rowCount(), 25);
        // The strip runs from twelve months before today's month to twelve after it, 12 + 1 + 12 =
        // 25 rows. With today in June 2024, row 0 is June 2023 and today's month is row 12. For 29
        // February, addYears(-1) gives 28 February, so the month still matches.
        const QDate first = today.addYears(-1);
        const QModelIndex top = window.month->index(0);
        QCOMPARE(window.month->data(top, Roles::YearRole).toInt(), first.year());
        QCOMPARE(window.month->data(top, Roles::MonthRole).toInt(), first.month());
        QCOMPARE(window.month->data(top, Roles::MonthHeaderRole).toString(),
            KvCommonUtils::getYearMonthFullName(
                QDate(first.year(), first.month(), 1), window.month->locale()));
        QCOMPARE(window.month->data(top, Roles::IsLanguageJapaneseRole).toBool(), false);
        // Row 99 is past the 25 rows. The type is compared and not the value, because an invalid
        // variant would also read as false through toBool().
        QCOMPARE(window.month->data(window.month->index(99), Roles::IsLanguageJapaneseRole).typeId(),
            QMetaType::Bool); // answered for any row
        auto* grid = window.month->data(top, Roles::DateModelRole).value<KvCalendarGridModel*>();
        QVERIFY(grid);
        // The role and the lookup by date have to give the same object, so that a view and code
        // calling gridModel() work on one page.
        QCOMPARE(grid, window.month->gridModel(first));
        // The loop walks the enum by number, so it covers the roles from DateModelRole to
        // ScheduleTypeRole in their declared order. A role outside the five must give an invalid
        // variant, and the message names the role number that failed.
        for (int role = Roles::DateModelRole; role <= Roles::ScheduleTypeRole; ++role) {
            const bool answered = role == Roles::DateModelRole || role == Roles::YearRole
                || role == Roles::MonthRole || role == Roles::IsLanguageJapaneseRole
                || role == Roles::MonthHeaderRole;
            QVERIFY2(window.month->data(top, role).isValid() == answered, qPrintable(QString::number(role)));
        }
        QCOMPARE(window.month->indexOf(today), 12);
        // Dates outside the strip are an ordinary case: indexOf() gives -1 and gridModel() gives
        // null, so callers have to check both.
        QCOMPARE(window.month->indexOf(today.addYears(3)), -1);
        QVERIFY(!window.month->gridModel(today.addYears(-3)));
        QVERIFY(!window.month->setData(top, 1, Roles::YearRole));
    }

    void pageCells_data()
    {
        // firstDay holds Qt::DayOfWeek numbers, 1 for Monday and 7 for Sunday. Pages are whole
        // weeks, so the cell count is a multiple of 7 that depends on both the month and the first
        // day.
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<QDate>("firstCell");
        QTest::addColumn<int>("cells");
        // 1 June 2024 is a Saturday and 30 June a Sunday. Weeks from Sunday start on 26 May and
        // need a sixth week for the 30th, 42 cells; weeks from Monday start on 27 May and end
        // exactly on the 30th, 35 cells.
        QTest::newRow("June 2024 from Sunday") << QDate(2024, 6, 1) << 7 << QDate(2024, 5, 26) << 42;
        QTest::newRow("June 2024 from Monday") << QDate(2024, 6, 1) << 1 << QDate(2024, 5, 27) << 35;
        // 1 February 2026 is a Sunday and the month has 28 days, so weeks from Sunday fit it in
        // four rows with no neighbouring days. From Monday the page runs from 26 January to 1
        // March, five weeks.
        QTest::newRow("February 2026 from Sunday") << QDate(2026, 2, 1) << 7 << QDate(2026, 2, 1) << 28;
        QTest::newRow("February 2026 from Monday") << QDate(2026, 2, 1) << 1 << QDate(2026, 1, 26) << 35;
        // The page reduces a given day to its month: 17 June gives the same cells as 1 June, and
        // month() returns the first.
        QTest::newRow("a day within the month") << QDate(2024, 6, 17) << 7 << QDate(2024, 5, 26) << 42;
    }

    void pageCells()
    {
        QFETCH(QDate, month);
        QFETCH(int, firstDay);
        QFETCH(QDate, firstCell);
        QFETCH(int, cells);
        // A bare manager is used here, not a Window, because the date container has to stay
        // unloaded for the checks at the end.
        KvCalendarManager manager(nullptr, newFile());
        manager.createDateInfoContainers();
        KvDateInfoContainer* dates = manager.getDateInfoContainer(KvDefs::DIT_Date);
        dates->setStartDayOfWeek(Qt::DayOfWeek(firstDay));
        KvCalendarGridModel grid(month);
        // A page has no rows until it has the date container and is rebuilt. Its row count then
        // follows from the month and the first day of the week alone, even while the container is
        // empty.
        QCOMPARE(grid.rowCount(), 0);
        grid.addContainer(manager.getDateInfoContainer(KvDefs::DIT_Default)); // other kinds are not kept
        grid.rebuild();
        QCOMPARE(grid.rowCount(), 0);
        grid.addContainer(dates);
        grid.rebuild();
        QCOMPARE(grid.rowCount(), cells);
        QCOMPARE(grid.month(), QDate(month.year(), month.month(), 1));
        // The container has no rows yet (nothing loaded): no cell has a date, every role is invalid.
        QCOMPARE(grid.cellIndexOf(firstCell), -1);
        QVERIFY(!grid.data(grid.index(0), Roles::DateRole).isValid());
    }

    void pageCellsShowTheDatesAroundTheMonth()
    {
        Window window(newFile());
        // The page of today, and its mark of today, which is read at the time of asking.
        KvCalendarGridModel* page = nullptr;
        bool marked = false;
        // The page and its mark are read in the same callback, for the same day. A missing page
        // leaves marked false here and is reported by the QVERIFY below, not by a crash.
        const QDate today = kvOnOneDay([&](QDate day) {
            page = window.month->gridModel(day);
            marked = page && page->data(page->index(int(page->cellIndexOf(day))), Roles::IsTodayRole).toBool();
        });
        const QDate monthStart(today.year(), today.month(), 1);
        KvCalendarGridModel* previous = window.month->gridModel(monthStart.addMonths(-1));
        QVERIFY(page && previous);
        QAbstractItemModelTester tester(page, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QDate first;
        QDate last;
        // Both ends of the range belong to the page, hence the + 1 below: from 26 May to 6 July
        // 2024 daysTo() gives 41, and the page has 42 cells.
        QVERIFY(KvCommonUtils::monthGridRange(monthStart, &first, &last, window.dates()->startDayOfWeek()));
        QCOMPARE(page->rowCount(), int(first.daysTo(last) + 1));
        QCOMPARE(page->data(page->index(0), Roles::DateRole).toDate(), first);
        QCOMPARE(page->data(page->index(page->rowCount() - 1), Roles::DateRole).toDate(), last);
        const qsizetype todayCell = page->cellIndexOf(today);
        QVERIFY(marked);
        QCOMPARE(page->data(page->index(int(todayCell)), Roles::IsInThisMonthRole).toBool(), true);
        QCOMPARE(page->data(page->index(int(todayCell)), Roles::DateTypeRole).toInt(), int(KvDefs::DIT_Date));
        // The month header belongs to the strip's rows, so a page's cell gives an invalid variant
        // for it. DateModelRole is answered by both models; a cell returns the page it is in.
        QVERIFY(!page->data(page->index(int(todayCell)), Roles::MonthHeaderRole).isValid());
        QCOMPARE(page->data(page->index(int(todayCell)), Roles::DayOfWeekShortNameRole).toString(),
            QLocale().dayName(today.dayOfWeek(), QLocale::ShortFormat));
        QCOMPARE(page->data(page->index(int(todayCell)), Roles::DateModelRole).value<KvCalendarGridModel*>(),
            page);
        // A month that begins on the first day of the week has no leading days, as February 2026
        // from Sunday, and then there is no shared day to test.
        if (first < monthStart) {
            // A leading day of the page is a trailing day of the previous page: shared selection.
            QCOMPARE(page->data(page->index(0), Roles::IsInThisMonthRole).toBool(), false);
            // Both spies are attached before the selection. The date is selected through one page
            // only, so a signal from the other shows that the change reaches it by way of the
            // shared dates.
            QSignalSpy pageChanges(page, &QAbstractItemModel::dataChanged);
            QSignalSpy previousChanges(previous, &QAbstractItemModel::dataChanged);
            page->select(first);
            QCOMPARE(previous->data(previous->index(int(previous->cellIndexOf(first))), Roles::SelectedRole)
                         .toBool(),
                true);
            QVERIFY(!pageChanges.isEmpty());
            QVERIFY(!previousChanges.isEmpty());
            // Argument 2 of dataChanged is the list of roles. Naming just SelectedRole lets a view
            // read that one value again and leave the rest of the cell alone.
            QCOMPARE(previousChanges.last().at(2).value<QList<int>>(), QList<int>({ Roles::SelectedRole }));
        }
    }

    void selectingAndDeselectingADaysMonth()
    {
        Window window(newFile());
        const QDate today = QDate::currentDate();
        const QDate monthStart(today.year(), today.month(), 1);
        // The last day is the first plus the length less one: 1 June + 29 days = 30 June.
        const QDate monthEnd = monthStart.addDays(monthStart.daysInMonth() - 1);
        KvCalendarGridModel* page = window.month->gridModel(today);
        KvDateInfoContainer* dates = window.dates();
        dates->selectDate(monthStart.addDays(-1)); // a day of another month, selected before
        // Selecting the month replaces the earlier selection and moves the focus to the 1st. The
        // neighbouring days checked below stay unselected although the page may show them.
        page->selectAllDaysInMonth();
        qsizetype length = 0;
        // The count covers the days of the month and not the page's cells, so for June the length
        // is 30 even when the page has 42 cells. The length is an optional out parameter.
        QCOMPARE(page->unselectedDayCount(&length), 0);
        QCOMPARE(length, qsizetype(monthStart.daysInMonth()));
        QCOMPARE(dates->focusedDate(), monthStart);
        QVERIFY(!dates->dateInfo(monthStart.addDays(-1))->selected());
        QVERIFY(!dates->dateInfo(monthEnd.addDays(1))->selected());

        dates->toggleSelection(monthEnd.addDays(1)); // a day of the next month joins the selection
        // Unlike selecting, deselecting touches only this month's days, so the selected day of the
        // next month has to survive it.
        page->deselectAllDaysInMonth();
        QCOMPARE(page->unselectedDayCount(), qsizetype(monthStart.daysInMonth()));
        QVERIFY(dates->dateInfo(monthEnd.addDays(1))->selected());
    }

    // Paging, selecting and editing change rows, never reset a model: only a load or a first-day change
    // rebuilds the pages.
    void noResetWhilePagingSelectingOrEditing()
    {
        Window window(newFile());
        QList<std::shared_ptr<QSignalSpy>> resets;
        QList<std::shared_ptr<QAbstractItemModelTester>> testers;
        // Spies and testers are QObjects and cannot be copied, so the lists hold them through
        // shared pointers. They are declared after the window and are therefore destroyed before
        // the models they watch.
        auto watch = [&](QAbstractItemModel* model) {
            resets.append(std::make_shared<QSignalSpy>(model, &QAbstractItemModel::modelReset));
            testers.append(std::make_shared<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
        };
        // The strip and its 25 pages make 26 watched models. Watching starts after the window is
        // built, so the resets of that first build are not counted.
        watch(window.month);
        for (int row = 0; row < window.month->rowCount(); ++row)
            watch(window.month->data(window.month->index(row), Roles::DateModelRole)
                      .value<KvCalendarGridModel*>());
        const QDate today = QDate::currentDate();
        KvCalendarGridModel* page = window.month->gridModel(today);
        QSignalSpy cellChanges(page, &QAbstractItemModel::dataChanged);

        // Paging: the views ask other months and scroll.
        emit window.manager.moveToDate(today.addMonths(5));
        // Five months ahead is still within the twelve that the strip holds after today, so
        // neither move gives it a reason to build other months.
        window.month->onMoveToToday();
        for (int row = 0; row < window.month->rowCount(); ++row)
            window.month->data(window.month->index(row), Roles::MonthHeaderRole);
        // Selecting through the pages and the day calendar.
        page->focus(today);
        page->select(today);
        page->toggleSelection(today.addDays(1));
        page->selectRange(today.addDays(3));
        page->selectAllDaysInMonth();
        page->deselectAllDaysInMonth();
        // These calls go through the day calendar and not the page, which covers the other way in
        // which focus and selection change.
        window.model()->focus(today.addDays(-2));
        window.model()->select(today.addDays(-2));
        // Editing: a whole-day slot, a slot, their removal and undo.
        const int row = window.model()->indexOf(today);
        QVERIFY(
            window.model()->createDefaultTimeInfoWithUndo(row, QStringLiteral("/media/a"), KvDefs::DIT_Date));
        QVERIFY(window.model()->createNewTimeInfo(QDateTime(today, QTime(9, 0))));
        // The removal acts on the selected slots, so they have to be selected first.
        window.dates()->dateInfo(today)->selectAllTimeItem();
        QVERIFY(window.dates()->timeModel(today)->removeTimeInfoWithUndo());
        window.manager.undoStack()->undo(); // the removal
        // Queued calls are delivered first, and then the event loop runs for 150 ms more, so that
        // a reset put off by a timer is counted too.
        QCoreApplication::processEvents();
        QTest::qWait(150);

        for (const auto& spy : std::as_const(resets))
            QCOMPARE(spy->count(), 0);
        // Without this check the test would also pass if the page had heard of none of the
        // changes.
        QVERIFY(!cellChanges.isEmpty());
        const qsizetype todayCell = page->cellIndexOf(today);
        // The undo took back only the removal, so the whole-day slot is present again. The 9:00
        // slot was created without a url, which leaves /media/a as the only one to count.
        QCOMPARE(page->data(page->index(int(todayCell)), Roles::UrlsCountRole).toLongLong(), qint64(1));
        QCOMPARE(page->data(page->index(int(todayCell)), Roles::DefaultTimeInfoUrlRole).toString(),
            QStringLiteral("/media/a"));
    }

    // The pages are made while the event loop turns, but never while the strip is inside its reset: a
    // timer or a queued holiday name arriving then would meet a model between its two reset signals.
    void rebuildTurnsTheEventLoopOutsideItsReset()
    {
        Window window(newFile());
        bool inReset = false;
        // The flag is true exactly between the two reset signals. The connections are direct,
        // since sender and context are the same object, so the flag changes while the signal is
        // being emitted.
        connect(
            window.month, &QAbstractItemModel::modelAboutToBeReset, window.month, [&] { inReset = true; });
        connect(window.month, &QAbstractItemModel::modelReset, window.month, [&] { inReset = false; });
        int ranInside = 0;
        int ran = 0;
        // The timers are due at once but can fire only when an event loop turns, so one that runs
        // before rebuild() returns shows that the rebuild processed events.
        for (int i = 0; i < 50; ++i)
            QTimer::singleShot(0, window.month, [&] {
                ++ran;
                if (inReset)
                    ++ranInside;
            });
        QSignalSpy resets(window.month, &QAbstractItemModel::modelReset);
        window.month->rebuild();
        // However often the loop turned, the strip has to announce the whole rebuild as a single
        // reset.
        QCOMPARE(resets.count(), 1);
        QVERIFY(ran > 0); // the loop did turn during the rebuild
        QCOMPARE(ranInside, 0);
        QCOMPARE(window.month->rowCount(), 25);

        // A rebuild asked for from inside one (a first-day change arriving meanwhile) runs after it.
        bool askedAgain = false;
        // This fires while the outer rebuild is turning the loop. The inner rebuild() returns with
        // isRebuilding() still true, so the request is kept for later and not run nested.
        QTimer::singleShot(0, window.month, [&] {
            window.dates()->setStartDayOfWeek(Qt::Monday);
            window.dates()->rebuildIndex();
            window.month->rebuild();
            askedAgain = window.month->isRebuilding();
        });
        // The call returns only after the deferred rebuild has run too, so the Monday start can be
        // checked directly below without waiting.
        window.month->rebuild();
        QVERIFY(askedAgain);
        QDate first;
        const QDate today = QDate::currentDate();
        KvCommonUtils::monthGridRange(QDate(today.year(), today.month(), 1), &first, nullptr, Qt::Monday);
        // The page is looked up after the rebuilds, so the check reads the one that the strip
        // holds now.
        KvCalendarGridModel* page = window.month->gridModel(today);
        QCOMPARE(page->data(page->index(0), Roles::DateRole).toDate(), first);
    }

    void holidayNamesReachThePagesQueued()
    {
        Window window(newFile());
        const QDate today = QDate::currentDate();
        KvCalendarGridModel* page = window.month->gridModel(today);
        QSignalSpy changes(page, &QAbstractItemModel::dataChanged);
        // The signal is emitted by hand. The count is still 0 right after it because the page
        // hears it through the event loop, which QTRY_COMPARE then runs until the change arrives.
        emit window.dates()->holidayNameUpdated(today, KvDefs::DIT_Date);
        QCOMPARE(changes.count(), 0); // queued
        QTRY_COMPARE(changes.count(), 1);
        // A holiday name also decides whether the day is a holiday and how it is typed, so the
        // three roles are announced together.
        QCOMPARE(changes.first().at(2).value<QList<int>>(),
            QList<int>({ Roles::ScheduleTypeRole, Roles::IsHolidayRole, Roles::HolidayNameRole }));
    }

    void headerHolidayFollowsTheNamesAfterTheLoad_data()
    {
        QTest::addColumn<bool>("byRefresh");
        QTest::newRow("given and taken as an import does") << false;
        QTest::newRow("taken by the refresh after the settings") << true;
    }

    // The header's holiday test answers at once for a name given or taken after the load, and the model
    // tells the bindings that ask it; the rows are not reset for it.
    void headerHolidayFollowsTheNamesAfterTheLoad()
    {
        QFETCH(bool, byRefresh);
        Window window(newFile());
        KvCalendarModel* model = window.model();
        // Sundays count as holidays even without a name, which would hide the effect of giving and
        // taking one. A Sunday is therefore moved on to the Monday.
        QDate day = QDate::currentDate().addDays(14);
        if (day.dayOfWeek() == Qt::Sunday)
            day = day.addDays(1);
        const int row = model->indexOf(day);
        QVERIFY(row >= 0);
        // An empty name takes away whatever the day may already have. The spies are attached after
        // this, so their counts start with the name given below.
        kvSetHolidayName(window.dates(), day, QString());
        QVERIFY(!model->isHoliday(row));
        QSignalSpy changed(model, &KvCalendarModel::holidayNamesChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelAboutToBeReset);
        kvSetHolidayName(window.dates(), day, QStringLiteral("Feast"));
        QVERIFY(model->isHoliday(row));
        QCOMPARE(changed.count(), 1);
        // The window's holiday database has no holidays here: its refresh takes the name away.
        if (byRefresh)
            window.dates()->onHolidayNamesUpdated();
        else
            kvSetHolidayName(window.dates(), day, QString());
        QVERIFY(!model->isHoliday(row));
        // One signal for the name given and one for the name taken. Both counts are read without
        // waiting, so the signal has to be sent before the call that changes the name returns.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(model->data(model->index(row), Roles::IsHolidayRole).toBool(), model->isHoliday(row));
        QCOMPARE(reset.count(), 0);
    }

    void setDataWritesTheWholeDaySlot()
    {
        Window window(newFile());
        KvCalendarModel* model = window.model();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QDate today = QDate::currentDate();
        const QModelIndex at = model->index(model->indexOf(today));
        QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
        // No whole-day slot: true, and nothing changes.
        QVERIFY(model->setData(at, QStringLiteral("/media/x"), Roles::DefaultTimeInfoUrlRole));
        // A missing whole-day slot is not an error: setData() returns true, creates no slot and
        // sends no signal. It returns false for a role it does not write and for a row past the
        // end, as the last checks show.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(model->data(at, Roles::DefaultTimeInfoUrlRole).toString(), QString());

        KvDateInfo* info = window.dates()->dateInfo(today);
        QVERIFY(info->createDefaultTimeInfo(QStringLiteral("/media/a"), false));
        // Creating the slot may send signals of its own; clearing them leaves only those that
        // setData() causes.
        changes.clear();
        QVERIFY(model->setData(at, QStringLiteral("/media/b"), Roles::DefaultTimeInfoUrlRole));
        QCOMPARE(info->defaultTimeInfoUrl(), QStringLiteral("/media/b"));
        QVERIFY(!changes.isEmpty());
        QCOMPARE(changes.last().at(2).value<QList<int>>(), QList<int>({ Roles::DefaultTimeInfoUrlRole }));

        QVERIFY(model->setData(at, true, Roles::DefaultTimeInfoSelectedRole));
        QVERIFY(info->defaultTimeInfoSelected());
        QCOMPARE(model->data(at, Roles::DefaultTimeInfoSelectedRole).toBool(), true);
        QVERIFY(!model->setData(at, true, Roles::SelectedRole));
        // The sibling one row past the end is an invalid index, and setData() has to refuse it.
        QVERIFY(!model->setData(
            model->index(0, 0).siblingAtRow(model->rowCount()), true, Roles::DefaultTimeInfoSelectedRole));
    }

    void switchingToTheWeekdayOfADate()
    {
        Window window(newFile());
        KvCalendarModel* model = window.model();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy types(model, &KvCalendarModel::dateTypeChanged);
        model->changeMainViewModel(KvDefs::DIT_Date, true); // already shown: nothing
        QCOMPARE(types.count(), 0);
        // The days of the week are held as dates in July 2006, so a date is turned into the one
        // with the same weekday: Wednesday 15 May 2024 becomes 12 July 2006, and Friday 17 May
        // becomes 14 July 2006.
        model->changeMainViewModel(KvDefs::DIT_DayOfWeek, QDate(2024, 5, 15)); // a Wednesday
        QCOMPARE(model->dateType(), KvDefs::DIT_DayOfWeek);
        KvDateInfoContainer* weekly = window.manager.getDateInfoContainer(KvDefs::DIT_DayOfWeek);
        QVERIFY(weekly->dateInfo(QDate(2006, 7, 12))->selected());
        // The selection is there as soon as the call returns, but the focus may follow through the
        // event loop, so it is waited for.
        QTRY_COMPARE(model->focusedDate(), QDate(2006, 7, 12));
        // Again while the days of the week are shown: the weekday still moves.
        model->changeMainViewModel(KvDefs::DIT_DayOfWeek, QDate(2024, 5, 17)); // a Friday
        QTRY_COMPARE(model->focusedDate(), QDate(2006, 7, 14));
        // The second call moved the focus within the kind already shown, so dateTypeChanged was
        // sent only for the first.
        QCOMPARE(types.count(), 1);
        model->changeMainViewModelToDefault();
        QTRY_COMPARE(model->focusedDate(), QDate(2006, 7, 1));
        model->changeMainViewModelToHoliday();
        QTRY_COMPARE(model->focusedDate(), QDate(2006, 7, 2));
        model->changeMainViewModelToDates();
        QCOMPARE(model->dateType(), KvDefs::DIT_Date);
        // Back on the dates, the model's limits have to be those of the date container again and
        // not the July 2006 days.
        QCOMPARE(model->getMinimumDate(), window.dates()->firstDate());
        QCOMPARE(model->getMaximumDate(), window.dates()->lastDate());
    }

    void selectingKeepsOneFocusedDate()
    {
        // A focused date outside the selection (its month deselected) stays the container's focus when
        // another date is selected, so focusing a third date leaves exactly one date focused.
        Window window(newFile());
        KvCalendarModel* model = window.model();
        const QDate today = QDate::currentDate();
        model->focus(today);
        model->select(today);
        window.month->gridModel(today)->deselectAllDaysInMonth();
        // No month is longer than 31 days, so 40 days on is in a later month than the one just
        // deselected.
        model->select(today.addDays(40));
        model->focus(today.addDays(41));
        int focused = 0;
        // The container's own entries are counted, because the model's focusedDate() can name only
        // one date and would not show a second one left focused.
        for (const KvDateInfo* info : *window.dates())
            focused += info->focused() ? 1 : 0;
        QCOMPARE(focused, 1);
    }

    void newSlotsWithUndo()
    {
        Window window(newFile());
        KvCalendarModel* model = window.model();
        const QDate today = QDate::currentDate();
        KvUndo* undo = window.manager.undoStack();
        // Only a start is given, and the slot gets an hour: 10:00 to 11:00.
        KvTimeInfo* created = model->createNewTimeInfo(QDateTime(today, QTime(10, 0)));
        QVERIFY(created);
        QCOMPARE(created->from(), QTime(10, 0));
        QCOMPARE(created->to(), QTime(11, 0));
        QVERIFY(undo->canUndo());
        undo->undo();
        QCOMPARE(window.dates()->timeModel(today)->rowCount(), 0);
        undo->redo();
        QCOMPARE(window.dates()->timeModel(today)->rowCount(), 1);

        const int row = model->indexOf(today);
        KvTimeInfo* whole
            = model->createDefaultTimeInfoWithUndo(row, QStringLiteral("/media/w"), KvDefs::DIT_Date);
        QVERIFY(whole);
        QVERIFY(whole->selected());
        // Row -1 gives null and must leave nothing on the undo stack; otherwise the undo below
        // would take back that entry and not the whole-day slot.
        QVERIFY(!model->createDefaultTimeInfoWithUndo(-1, QStringLiteral("/media/w"), KvDefs::DIT_Date));
        undo->undo();
        QVERIFY(!window.dates()->dateInfo(today)->defaultTimeInfo());
        undo->redo();
        QCOMPARE(window.dates()->dateInfo(today)->defaultTimeInfoUrl(), QStringLiteral("/media/w"));
    }

    void addTimeInfoFitsTheFreeGap_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<bool>("added");
        // addedTo is the end after fitting. For refused slots it stays null and is not compared.
        QTest::addColumn<QTime>("addedTo");
        // The date holds 11:00-12:00.
        QTest::newRow("ends inside the next slot") << QTime(10, 0) << QTime(12, 0) << true << QTime(11, 0);
        // A start inside a held slot is refused and not moved to 12:00; only the end is ever
        // shortened.
        QTest::newRow("starts inside a slot") << QTime(11, 30) << QTime(13, 0) << false << QTime();
        // The end is cut to 11:00, which leaves 30 seconds, too short to be kept.
        QTest::newRow("fitted below a minute") << QTime(10, 59, 30) << QTime(11, 30) << false << QTime();
        QTest::newRow("free") << QTime(13, 0) << QTime(14, 0) << true << QTime(14, 0);
    }

    void addTimeInfoFitsTheFreeGap()
    {
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(bool, added);
        QFETCH(QTime, addedTo);
        Window window(newFile());
        const QDate today = QDate::currentDate();
        QVERIFY(window.manager.addTimeInfo(today, QTime(11, 0), QTime(12, 0), QStringLiteral("held")));
        QCOMPARE(
            window.manager.addTimeInfo(today, from, to, QStringLiteral("new"), QStringLiteral("/m")), added);
        const KvTimeModel* model = window.dates()->timeModel(today);
        QCOMPARE(model->rowCount(), added ? 2 : 1);
        if (added) {
            // Rows are ordered by start time, so a slot from 10:00 comes before the held one, in
            // row 0, and a slot from 13:00 after it, in row 1.
            const KvTimeInfo* slot = model->timeInfo(from < QTime(11, 0) ? 0 : 1);
            QCOMPARE(slot->from(), from);
            QCOMPARE(slot->to(), addedTo);
            QCOMPARE(slot->url(), QStringLiteral("/m"));
        }
        QVERIFY(!window.manager.undoStack()->canUndo()); // added from code, without undo
    }

    void addTimeInfoRefusals()
    {
        Window window(newFile());
        const QDate today = QDate::currentDate();
        QVERIFY(!window.manager.addTimeInfo(QDate(), QTime(9, 0)));
        QVERIFY(!window.manager.addTimeInfo(today, QTime()));
        // From 23:59:30 less than a minute of the day is left, so the slot is refused like one
        // squeezed below a minute by its neighbour.
        QVERIFY(!window.manager.addTimeInfo(today, QTime(23, 59, 30)));
        QVERIFY(window.manager.addTimeInfo(today, QTime(9, 0)));
        QCOMPARE(window.dates()->timeModel(today)->timeInfo(0)->to(), QTime(10, 0));
    }

    void headerTexts_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        // The month appears only on the 1st, where a weekly header passes into a new month; other
        // days show the day number and weekday.
        QTest::newRow("first of a month") << english << QDate(2025, 1, 1) << QStringLiteral("Jan 1 (Wed)");
        QTest::newRow("other day") << english << QDate(2025, 1, 2) << QStringLiteral("2 (Thu)");
        QTest::newRow("first of a month, Japanese")
            << japanese << QDate(2025, 1, 1) << QStringLiteral(u"1月1日(水)");
        QTest::newRow("other day, Japanese") << japanese << QDate(2025, 1, 2) << QStringLiteral(u"2日(木)");
        QTest::newRow("invalid") << english << QDate() << QString();
    }

    void headerTexts()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        // The text needs only the model's locale, so no manager or loaded dates are required. The
        // Japanese rows also show that the model's locale is used and not the default one.
        KvCalendarModel model;
        model.setLocale(locale);
        QCOMPARE(model.getDateTextForWeekly(date), expected);
    }

    void headerTextsOfRows()
    {
        Window window(newFile());
        KvCalendarModel* model = window.model();
        const QLocale locale = model->locale();
        // The row of today, and its mark of today, which is read at the time of asking.
        int row = -1;
        bool marked = false;
        const QDate today = kvOnOneDay([&](QDate day) {
            row = model->indexOf(day);
            marked = model->isToday(row);
        });
        QCOMPARE(model->getDate(row), today);
        QCOMPARE(model->getDayOfWeek(row), today.dayOfWeek());
        QCOMPARE(model->getDayOfWeekFullName(row), locale.standaloneDayName(today.dayOfWeek()));
        QCOMPARE(model->getYearMonthDayFullName(row), KvCommonUtils::getYearMonthDayFullName(today, locale));
        QCOMPARE(model->getYearMonthFullName(row), KvCommonUtils::getYearMonthFullName(today, locale));
        QVERIFY(marked);
        QCOMPARE(model->isSaturday(row), today.dayOfWeek() == Qt::Saturday);
        // A week that crosses into the next month names the span; one inside a month names the month.
        const QDate monthEnd(today.year(), today.month(), today.daysInMonth());
        const int endRow = model->indexOf(monthEnd);
        // The second argument is a number of days that includes the first, so seven days from 30
        // June end on 6 July, which is monthEnd plus 6.
        QCOMPARE(model->getYearMonthFullName(endRow, 7),
            KvCommonUtils::getYearMonthRangeFullName(monthEnd, monthEnd.addDays(6), locale));
        // The 1st to the 7th lie within one month whatever the month, so a single name is
        // expected.
        const int startRow = model->indexOf(QDate(today.year(), today.month(), 1));
        QCOMPARE(model->getYearMonthFullName(startRow, 7),
            KvCommonUtils::getYearMonthFullName(QDate(today.year(), today.month(), 1), locale));
        // Days are numbered as in Qt, 1 for Monday to 7 for Sunday; numbers outside that range
        // give an empty text.
        for (int number = 1; number <= 7; ++number) {
            QCOMPARE(model->getDayOfWeekShortNameByNumber(number),
                locale.standaloneDayName(number, QLocale::ShortFormat));
            QCOMPARE(model->getDayOfWeekFullNameByNumber(number),
                locale.standaloneDayName(number, QLocale::LongFormat));
        }
        QCOMPARE(model->getDayOfWeekFullNameByNumber(0), QString());
        QCOMPARE(model->getDayOfWeekFullNameByNumber(8), QString());
        // Every Sunday counts as a holiday, by the model's own names.
        for (int r = row; r < row + 7; ++r)
            QCOMPARE(model->isHoliday(r), model->getDate(r).dayOfWeek() == Qt::Sunday);
        // Rows outside the model give neutral values, an empty text or 0, which is no weekday
        // number.
        QCOMPARE(model->getYearMonthDayFullName(-1), QString());
        QCOMPARE(model->getDayOfWeek(model->rowCount()), 0);
        QVERIFY(!model->isLanguageJapanese());
    }
};

// The test class is declared in a source file with Q_OBJECT, so its moc output has to be included
// below for the program to link.
QTEST_MAIN(TestKvCalendarModels)
#include "tst_kvcalendarmodels.moc"
