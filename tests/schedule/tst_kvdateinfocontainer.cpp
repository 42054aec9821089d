// The date-info containers of a window: rows per kind, the first day of the week, selection and focus,
// holiday names and the schedule types passed on between kinds.
#include "../kvoneday.h"
#include "kvcalendarmanager.h"
#include "kvcommonutils.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

class TestKvDateInfoContainer : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<KvCalendarManager> m_manager;

    KvDateInfoContainer* container(KvDefs::DateInfoTypes type)
    {
        return m_manager->getDateInfoContainer(type);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_manager = std::make_unique<KvCalendarManager>(nullptr, m_dir.filePath(QStringLiteral("c.orvad")));
        m_manager->createDateInfoContainers();
        QVERIFY2(m_manager->getCalendarModel()->resetDateRange(true),
            qPrintable(m_manager->getCalendarModel()->errorString()));
    }

    void cleanup() { m_manager.reset(); }

    void rowsOfEveryKind()
    {
        QCOMPARE(container(KvDefs::DIT_Holiday)->dateCount(), 1);
        QCOMPARE(container(KvDefs::DIT_Holiday)->firstDate(), QDate(2006, 7, 2));
        QCOMPARE(container(KvDefs::DIT_Default)->firstDate(), QDate(2006, 7, 1));
        KvDateInfoContainer* weekly = container(KvDefs::DIT_DayOfWeek);
        QCOMPARE(weekly->dateCount(), 7);
        QCOMPARE(weekly->firstDate(), QDate(2006, 7, 16)); // Sunday first
        QCOMPARE(weekly->dateInfoAt(1)->date(), QDate(2006, 7, 10));
        KvDateInfoContainer* dates = container(KvDefs::DIT_Date);
        // The dates around the day they were loaded on.
        const QDate today = kvOnOneDay([dates](QDate) { dates->load(); });
        QDate first;
        QDate last;
        KvCommonUtils::monthGridRange(today.addYears(-1), &first, nullptr, 7);
        KvCommonUtils::monthGridRange(today.addYears(1), nullptr, &last, 7);
        QCOMPARE(dates->firstDate(), first);
        QCOMPARE(dates->lastDate(), last);
        QCOMPARE(dates->dateCount(), first.daysTo(last) + 1);
        QVERIFY(dates->dateInfos().size() >= dates->dateCount());
        QVERIFY(!dates->dateInfo(first.addDays(-1))); // loaded, but without a row
        QCOMPARE(dates->indexOf(today), first.daysTo(today));
        QVERIFY(dates->firstMonthStart().day() == 1 && dates->firstMonthStart() >= first);
    }

    void changingTheFirstDayRenumbersWithoutNewObjects()
    {
        KvDateInfoContainer* weekly = container(KvDefs::DIT_DayOfWeek);
        KvDateInfo* sunday = weekly->dateInfoAt(0);
        weekly->setStartDayOfWeek(Qt::Monday);
        weekly->rebuildIndex();
        QCOMPARE(weekly->firstDate(), QDate(2006, 7, 10));
        QCOMPARE(weekly->fromDate(), QDate(2006, 7, 10));
        QCOMPARE(weekly->toDate(), QDate(2006, 7, 16));
        QCOMPARE(weekly->dateInfoAt(6), sunday);
        KvDateInfoContainer* dates = container(KvDefs::DIT_Date);
        dates->setStartDayOfWeek(Qt::Monday);
        dates->rebuildIndex();
        QCOMPARE(dates->firstDate().dayOfWeek(), 1);
        QCOMPARE(dates->lastDate().dayOfWeek(), 7);
    }

    void firstDayOutsideTheWeekCountsAsSunday()
    {
        KvDateInfoContainer* weekly = container(KvDefs::DIT_DayOfWeek);
        weekly->setStartDayOfWeek(Qt::Monday);
        weekly->load();
        weekly->setStartDayOfWeek(static_cast<Qt::DayOfWeek>(9));
        QCOMPARE(int(weekly->startDayOfWeek()), 7);
        weekly->load();
        QCOMPARE(weekly->dateCount(), 7);
        QCOMPARE(weekly->firstDate(), QDate(2006, 7, 16));
        weekly->setStartDayOfWeek(static_cast<Qt::DayOfWeek>(0));
        weekly->rebuildIndex();
        QCOMPARE(weekly->dateCount(), 7);
        QVERIFY(KvDateInfoContainer::dayOfWeekDates(0).isEmpty());
        QVERIFY(KvDateInfoContainer::dayOfWeekDates(8).isEmpty());
        QCOMPARE(KvDateInfoContainer::dayOfWeekDates(3).first(), QDate(2006, 7, 12));
    }

    // The dates keep the range they were loaded for until the next load, also when the program runs into
    // another month: another first day of the week then renumbers the same 25 months. Its own CTest entry
    // runs it with the clock set just before a month ends; with no month end near, there is none to cross.
    void rangeHoldsAcrossAMonthEnd()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate loadDay = now.date();
        const QDate nextMonth = QDate(loadDay.year(), loadDay.month(), 1).addMonths(1);
        if (now.secsTo(nextMonth.startOfDay()) > 20)
            QSKIP("the clock is not just before a month end");
        const auto months = [](QDate from, QDate to) {
            return (to.year() - from.year()) * 12 + to.month() - from.month() + 1;
        };
        KvDateInfoContainer* dates = container(KvDefs::DIT_Date);
        dates->load();
        const QDate firstMonth = dates->firstMonthStart();
        const QDate lastMonth = dates->lastMonthStart();
        QCOMPARE(months(firstMonth, lastMonth), 25);
        QTRY_VERIFY_WITH_TIMEOUT(QDate::currentDate() >= nextMonth, 30000);
        for (Qt::DayOfWeek day : { Qt::Monday, Qt::Sunday }) {
            m_manager->getCalendarModel()->setStartDayOfWeek(day);
            QCOMPARE(dates->firstDate().dayOfWeek(), int(day));
            QCOMPARE(dates->firstMonthStart(), firstMonth);
            QCOMPARE(dates->lastMonthStart(), lastMonth);
            QVERIFY(dates->dateInfo(loadDay));
        }
    }

    void selectionAndFocus()
    {
        KvDateInfoContainer* dates = container(KvDefs::DIT_Date);
        const QDate focus = dates->firstDate().addDays(40);
        QSignalSpy range(dates, &KvDateInfoContainer::dateSelectionRangeChanged);
        dates->selectRange(focus); // nothing selected: select and focus, no signal
        QCOMPARE(range.count(), 0);
        QCOMPARE(dates->focusedDate(), focus);
        QVERIFY(dates->dateInfo(focus)->selected() && dates->dateInfo(focus)->focused());
        dates->selectRange(focus.addDays(-5));
        QCOMPARE(range.count(), 1);
        KvDateSelection selection = dates->dateSelection();
        QCOMPARE(selection.selectedDates.size(), 6);
        QCOMPARE(selection.selectionOrder.last(), dates->indexOf(focus));
        QCOMPARE(dates->focusedDate(), focus);
        dates->selectRange(focus.addDays(5));
        selection = dates->dateSelection();
        QCOMPARE(selection.selectionOrder.first(), dates->indexOf(focus.addDays(5)));
        QCOMPARE(selection.selectionOrder.last(), dates->indexOf(focus));

        // Toggling: the only selected date stays selected.
        dates->selectDate(focus);
        dates->toggleSelection(focus);
        QVERIFY(dates->dateInfo(focus)->selected());
        dates->toggleSelection(focus.addDays(2));
        QCOMPARE(dates->focusedDate(), focus.addDays(2));
        dates->toggleSelection(focus.addDays(2));
        QVERIFY(!dates->dateInfo(focus.addDays(2))->selected());
        QCOMPARE(dates->focusedDate(), focus);

        // Deselecting a range moves the focus to the most recent remaining date.
        dates->toggleSelection(focus.addDays(30));
        dates->toggleSelection(focus.addDays(1));
        dates->deselectRange(focus, focus.addDays(3));
        QCOMPARE(dates->dateSelection().selectedDates.size(), 1);
        QCOMPARE(dates->focusedDate(), focus.addDays(30));
        const int signalsBefore = range.count();
        dates->deselectRange(focus, QDate(1900, 1, 1)); // a `to` without a row deselects nothing
        QCOMPARE(dates->dateSelection().selectedDates.size(), 1);
        QCOMPARE(range.count(), signalsBefore + 1);

        // Restoring a copy; the same copy again changes nothing.
        const KvDateSelection kept = dates->dateSelection();
        dates->selectDate(QDate(1900, 1, 1));
        QVERIFY(dates->dateSelection().selectedDates.isEmpty());
        QSignalSpy selected(dates, &KvDateInfoContainer::selectedChanged);
        dates->setDateSelection(kept);
        QCOMPARE(dates->dateSelection(), kept);
        const int count = selected.count();
        dates->setDateSelection(kept);
        QCOMPARE(selected.count(), count);
    }

    // Focusing the focused date again (a slot's time model asking for its date) announces the focus
    // again but never passes through an unfocused state: the views clear the slot selections of a date
    // that loses the focus. Moving the focus to another date does unfocus the old one.
    void refocusingIsNoLossOfFocus_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("losses");
        QTest::newRow("the focused date") << 0 << 0;
        QTest::newRow("another date") << 1 << 1;
    }
    void refocusingIsNoLossOfFocus()
    {
        QFETCH(int, target);
        QFETCH(int, losses);
        KvDateInfoContainer* dates = container(KvDefs::DIT_Date);
        const QDate focus = dates->firstDate().addDays(40);
        dates->selectDate(focus);
        dates->focusDate(focus);
        KvDateInfo* focused = dates->dateInfo(focus);
        KvDateInfo* next = dates->dateInfo(focus.addDays(target));
        QVERIFY(focused && next && focused->focused());
        QSignalSpy oldFocus(focused, &KvDateInfo::focusedChanged);
        QSignalSpy announced(dates, &KvDateInfoContainer::focusedChanged);
        QSignalSpy moved(m_manager.get(), &KvCalendarManager::moveToDate);
        next->timeModel()->focusDate();
        int lost = 0;
        for (const QList<QVariant>& change : oldFocus)
            lost += change.at(1).toBool() ? 0 : 1;
        QCOMPARE(lost, losses);
        QVERIFY(next->focused());
        QCOMPARE(focused->focused(), target == 0);
        QCOMPARE(dates->focusedDate(), next->date());
        QVERIFY(!announced.isEmpty());
        QCOMPARE(announced.last().at(0).toDate(), next->date());
        QCOMPARE(announced.last().at(1).toBool(), true);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().at(0).toDate(), next->date());
        QCOMPARE(dates->dateSelection().selectedDates.values(), QList<QDate> { next->date() });
    }

    void countsSkipBlankDates()
    {
        KvDateInfoContainer* dates = container(KvDefs::DIT_Date);
        const QDate a = dates->firstDate().addDays(10);
        const QDate b = a.addDays(1);
        dates->dateInfo(a)->createDefaultTimeInfo(QStringLiteral("/x"), true);
        dates->selectDate(a);
        dates->toggleSelection(b);
        QCOMPARE(dates->selectedDateInfoCount(), 1);
        QCOMPARE(dates->selectedTimeInfoCount(), 1);
        QCOMPARE(dates->selectedDateInfoCopies().size(), 1);
        QVERIFY(dates->removeSelectedDateInfos(false));
        QVERIFY(dates->dateInfo(a)->isBlank());
    }

    void removeAllCountsEverySlotAndLetsEventsThrough()
    {
        KvDateInfoContainer* dates = container(KvDefs::DIT_Date);
        for (int d = 0; d < 3; ++d) {
            KvDateInfo* info = dates->dateInfoAt(d);
            info->createDefaultTimeInfo(QStringLiteral("/d"), false);
            QVERIFY(
                info->addTimeInfo(KvTimeInfo(info->date(), 60.0, 90.0, KvDefs::TIT_Url, KvDefs::DIT_Date)));
        }
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(0);
        QCOMPARE(dates->removeAll(true, 10), qsizetype(6));
        QVERIFY2(ticks >= int(dates->dateInfos().size() / 10) / 2, qPrintable(QString::number(ticks)));
        QVERIFY(dates->dateInfoAt(0)->isBlank());
        ticker.stop();
        ticks = 0;
        dates->removeAll(false, 10);
        QCOMPARE(ticks, 0);
    }

    void scheduleTypesFollowTheOtherKinds()
    {
        KvDateInfoContainer* dates = container(KvDefs::DIT_Date);
        const QDate day = dates->firstDate().addDays(14);
        KvDateInfo* info = dates->dateInfo(day);
        QCOMPARE(info->scheduleType(), KvDefs::SCT_Blank);
        KvDateInfo* fallback = container(KvDefs::DIT_Default)->firstDateInfo();
        fallback->createDefaultTimeInfo(QStringLiteral("/d"), false);
        QCOMPARE(fallback->scheduleType(), KvDefs::SCT_Default);
        QCOMPARE(info->scheduleType(), KvDefs::SCT_Default);
        KvDateInfo* weekday
            = container(KvDefs::DIT_DayOfWeek)->dateInfo(QDate(2006, 7, 9).addDays(day.dayOfWeek()));
        QVERIFY(weekday->addTimeInfo(
            KvTimeInfo(weekday->date(), 60.0, 90.0, KvDefs::TIT_Url, KvDefs::DIT_DayOfWeek)));
        QCOMPARE(info->scheduleType(), KvDefs::SCT_DayOfWeek);
        QCOMPARE(dates->dateInfo(day.addDays(1))->scheduleType(), KvDefs::SCT_Default);
        info->createDefaultTimeInfo(QStringLiteral("/own"), false);
        QCOMPARE(info->scheduleType(), KvDefs::SCT_Date);
    }

    void holidayNames()
    {
        KvDateInfoContainer* dates = container(KvDefs::DIT_Date);
        const QDate day = dates->firstDate().addDays(20);
        QSignalSpy changed(dates, &KvDateInfoContainer::holidayNamesChanged);
        dates->setHolidayNames(
            { { day, QStringLiteral("Feast") }, { QDate(1999, 1, 1), QStringLiteral("Old") } });
        QCOMPARE(changed.count(), 1);
        QCOMPARE(dates->dateInfo(day)->holidayName(), QStringLiteral("Feast"));
        QCOMPARE(dates->holidayName(QDate(1999, 1, 1)), QStringLiteral("Old")); // no row needed
        QVERIFY(!dates->dateInfo(QDate(1999, 1, 1)));
        dates->setHolidayNames(dates->holidayNames());
        QCOMPARE(changed.count(), 1);
        // The window's holiday database has no holidays here: the refresh takes the title away.
        QSignalSpy updated(dates, &KvDateInfoContainer::holidayNameUpdated);
        dates->onHolidayNamesUpdated();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(changed.count(), 2);
        QVERIFY(dates->dateInfo(day)->holidayName().isEmpty());
        dates->onHolidayNamesUpdated();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(changed.count(), 2);
    }

    void calendarModelFollowsTheContainers()
    {
        KvCalendarModel* model = m_manager->getCalendarModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        KvDateInfoContainer* dates = container(KvDefs::DIT_Date);
        QCOMPARE(model->rowCount(), dates->dateCount());
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        const QDate day = dates->firstDate().addDays(3);
        model->createDefaultTimeInfo(dates->indexOf(day), KvTimeInfo(), KvDefs::DIT_Date, true);
        QVERIFY(dates->dateInfo(day)->defaultTimeInfo());
        QVERIFY(changed.count() >= 2); // the whole-day roles, then the container's notification
        QCOMPARE(model->indexOfDateInfo(dates->dateInfo(day)), dates->indexOf(day));
        QCOMPARE(
            model->indexOfDateInfo(container(KvDefs::DIT_Default)->firstDateInfo(), KvDefs::DIT_Default), 0);
        QCOMPARE(
            model->data(model->index(int(dates->indexOf(day))), KvCommonUtils::DefaultTimeInfoSelectedRole)
                .toBool(),
            true);
        model->removeDefaultTimeInfo(dates->indexOf(day), KvDefs::DIT_Date);
        QVERIFY(!dates->dateInfo(day)->defaultTimeInfo());
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        model->changeMainViewModel(KvDefs::DIT_Date);
        QCOMPARE(reset.count(), 0);
        model->changeMainViewModel(KvDefs::DIT_Holiday);
        QCOMPARE(reset.count(), 2);
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(container(KvDefs::DIT_Holiday)->dateSelection().selectedDates.value(0), QDate(2006, 7, 2));
        QTRY_COMPARE(model->focusedDate(), QDate(2006, 7, 2));

        // The view state every undo command keeps.
        const KvCalendarManager::ViewSet holidayView = m_manager->currentViewSet();
        QCOMPARE(holidayView.dateType, KvDefs::DIT_Holiday);
        model->changeMainViewModel(KvDefs::DIT_Date, false);
        QSignalSpy shown(model, &KvCalendarModel::currentDateInfoChanged);
        m_manager->restoreViewSet(holidayView);
        QCOMPARE(model->dateType(), KvDefs::DIT_Holiday);
        // The holiday's focus never changed, yet the views that follow the focused date learn of it.
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().at(0).value<KvDateInfo*>(), container(KvDefs::DIT_Holiday)->firstDateInfo());
        // An undo right after a switch of kind: the switch's delayed focus does not reach the restored kind.
        // The holiday schedule lives at its fixed template date, whatever today is.
        const QDate holiday = container(KvDefs::DIT_Holiday)->firstDate();
        model->changeMainViewModel(KvDefs::DIT_Default);
        m_manager->restoreViewSet(holidayView);
        // A timer of the switch's delay started after the switch's own fires after it.
        bool delayPassed = false;
        QTimer::singleShot(100, this, [&delayPassed] { delayPassed = true; });
        QTRY_VERIFY(delayPassed);
        QCOMPARE(container(KvDefs::DIT_Holiday)->focusedDate(), holiday);
        QVERIFY(container(KvDefs::DIT_Holiday)->firstDateInfo()->focused());
        // A day column pressed in the kind shown before the undo is gone with it: the commands that act at
        // the activated item's date (paste) act at the restored focus, at the minute pressed.
        model->changeMainViewModel(KvDefs::DIT_Date, false);
        QQuickItem column;
        column.setProperty("itemType", QStringLiteral("WeekCalendarItem"));
        column.setProperty("dateProp", dates->firstDate().addDays(5));
        column.setProperty("minutesAtLastPressed", 600.0);
        m_manager->onItemActivated(&column);
        m_manager->restoreViewSet(holidayView);
        const QVariantMap activated = m_manager->activatedItem();
        QCOMPARE(activated.value(QStringLiteral("type")).toString(), QStringLiteral("WeekCalendarItem"));
        QCOMPARE(activated.value(QStringLiteral("date")).toDate(), holiday);
        QCOMPARE(activated.value(QStringLiteral("minutesAtPressed")).toDouble(), 600.0);
        // The same for a plain switch of kind (buttons, keys): paste then aims at the date now focused.
        model->changeMainViewModel(KvDefs::DIT_Date);
        m_manager->onItemActivated(&column);
        model->changeMainViewModel(KvDefs::DIT_Holiday);
        const QVariantMap switched = m_manager->activatedItem();
        QCOMPARE(switched.value(QStringLiteral("type")).toString(), QStringLiteral("WeekCalendarItem"));
        QCOMPARE(switched.value(QStringLiteral("date")).toDate(), holiday);
        QCOMPARE(switched.value(QStringLiteral("minutesAtPressed")).toDouble(), 600.0);
        // Back in the Date kind, once its delayed focus has landed.
        model->changeMainViewModel(KvDefs::DIT_Date);
        QTRY_VERIFY(dates->focusedDate().isValid());
        QTRY_COMPARE(m_manager->activatedItem().value(QStringLiteral("date")).toDate(), dates->focusedDate());
        m_manager->onItemInactivated();
        QCOMPARE(m_manager->getTimeModel(QDate(2006, 7, 1), KvDefs::DIT_Default),
            container(KvDefs::DIT_Default)->firstDateInfo()->timeModel());
        QVERIFY(!m_manager->getDateInfo(QDate(2006, 7, 1), KvDefs::DIT_UserDefined));
    }
};

QTEST_MAIN(TestKvDateInfoContainer)
#include "tst_kvdateinfocontainer.moc"
