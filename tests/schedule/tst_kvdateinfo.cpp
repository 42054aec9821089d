/*
 * Checks a single date's schedule object on its own, without a manager or container: its optional
 * whole-day slot, the rows of its time model, and the signals that tell others about changes. Each
 * test builds its own KvDateInfo on the stack, so no state passes between tests and their order
 * does not matter. The signal counts are exact, because a missing signal would leave listeners
 * stale and a repeated one would make them work twice. Slots replaced by an assignment are deleted
 * through the event loop, so that check has to wait.
 */
#include "kvdateinfo.h"
#include "kvtimemodel.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class TestKvDateInfo : public QObject {
    Q_OBJECT
private slots:
    void holidayAndSunday()
    {
        // 8 March 2026 is a Sunday. It counts as a holiday by its weekday alone until false is
        // passed; then only a holiday name makes it one.
        KvDateInfo sunday(QDate(2026, 3, 8));
        QVERIFY(sunday.isHoliday());
        QVERIFY(!sunday.isHoliday(false));
        sunday.setHolidayName(QStringLiteral("Day"));
        QVERIFY(sunday.isHoliday(false));
    }

    void assignmentCopiesWholeDaySlotAndRowsAsNewObjects()
    {
        KvDateInfo source(QDate(2026, 3, 9));
        source.setType(KvDefs::DIT_DayOfWeek);
        // Created as selected, so the check on the target further down shows that the selection is
        // not copied along.
        KvTimeInfo* wholeDay = source.createDefaultTimeInfo(QStringLiteral("/all"), true);
        for (double start : { 60.0, 120.0, 180.0 })
            QVERIFY(source.timeModel()->insertInStartOrder(
                KvTimeInfo(source.date(), start, start + 30, KvDefs::TIT_Url, KvDefs::DIT_DayOfWeek)));
        KvDateInfo target(QDate(2026, 3, 1));
        QVERIFY(target.timeModel()->insertInStartOrder(
            KvTimeInfo(target.date(), 600.0, 660.0, KvDefs::TIT_Url, KvDefs::DIT_Date)));
        // QPointer turns null when its object dies, so the replaced row can be watched without
        // touching freed memory.
        QPointer<KvTimeInfo> oldRow = target.timeModel()->timeInfo(0);
        target.assign(source);
        QCOMPARE(target.date(), source.date());
        QCOMPARE(target.type(), KvDefs::DIT_DayOfWeek);
        QVERIFY(target.defaultTimeInfo());
        QVERIFY(target.defaultTimeInfo()->uuid() != wholeDay->uuid());
        QVERIFY(!target.defaultTimeInfo()->selected());
        QVERIFY(target.defaultTimeInfo()->isDefault());
        QCOMPARE(target.defaultTimeInfoUrl(), QStringLiteral("/all"));
        QCOMPARE(target.timeModel()->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QVERIFY(target.timeModel()->timeInfo(row) != source.timeModel()->timeInfo(row));
            QCOMPARE(target.timeModel()->timeInfo(row)->from(), source.timeModel()->timeInfo(row)->from());
        }
        // Still alive right after the assignment, so code holding the row during the change does
        // not lose it at once. QTRY_VERIFY then runs the event loop, which carries out the
        // deletion.
        QVERIFY(oldRow);
        QTRY_VERIFY(!oldRow); // deleted later
    }

    void removingTheWholeDaySlot()
    {
        KvDateInfo info(QDate(2026, 3, 9));
        KvTimeInfo* slot = info.createDefaultTimeInfo(QStringLiteral("/a"), true);
        QSignalSpy url(&info, &KvDateInfo::defaultTimeInfoUrlChanged);
        QSignalSpy selected(&info, &KvDateInfo::defaultTimeInfoSelectedChanged);
        QSignalSpy changed(&info, &KvDateInfo::defaultTimeInfoChanged);
        QSignalSpy enabled(&info, &KvDateInfo::defaultTimeInfoEnabledChanged);
        info.removeDefaultTimeInfo();
        QCOMPARE(url.count(), 1);
        QCOMPARE(url.first().at(0).toString(), QString());
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first().at(1).toBool(), false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(enabled.first().at(0).toBool(), false);
        // The removed slot changes its url once more. The count staying at 1 shows that the date
        // no longer passes on signals from a slot it has given up.
        slot->setUrl(QStringLiteral("/later"));
        QCOMPARE(url.count(), 1);
    }

    // Only the step from no rows to one can change which schedule applies to the date; a second
    // row adds nothing new, so the request is not repeated.
    void firstRowAsksForTheScheduleTypeOnce()
    {
        KvDateInfo info(QDate(2026, 3, 9));
        QSignalSpy request(&info, &KvDateInfo::requestUpdateScheduleType);
        QVERIFY(info.addTimeInfo(KvTimeInfo(info.date(), 60.0, 90.0, KvDefs::TIT_Url, KvDefs::DIT_Date)));
        QCOMPARE(request.count(), 1);
        QVERIFY(info.addTimeInfo(KvTimeInfo(info.date(), 120.0, 150.0, KvDefs::TIT_Url, KvDefs::DIT_Date)));
        QCOMPARE(request.count(), 1);
        QVERIFY(!info.isBlank());
        QCOMPARE(info.scheduleCount(), 2);
    }

    void clearSelections()
    {
        KvDateInfo info(QDate(2026, 3, 9));
        QSignalSpy cleared(&info, &KvDateInfo::selectionsCleared);
        // With nothing selected there is nothing to clear, and no signal is sent.
        info.clearSelections(true, true);
        QCOMPARE(cleared.count(), 0);
        info.createDefaultTimeInfo(QStringLiteral("/a"), true);
        QVERIFY(info.addTimeInfo(KvTimeInfo(info.date(), 60.0, 90.0, KvDefs::TIT_Url, KvDefs::DIT_Date)));
        info.timeModel()->timeInfo(0)->setSelected(true);
        // The time model's own request deselects the whole-day slot too.
        info.timeModel()->clearTimeInfoSelections();
        QVERIFY(!info.defaultTimeInfoSelected());
        QVERIFY(!info.timeModel()->hasSelections());
        info.selectAllTimeItem();
        QVERIFY(info.defaultTimeInfoSelected() && info.timeModel()->hasSelections());
        // The first flag covers the whole-day slot and the second the rows, so this call leaves
        // the row selected.
        info.clearSelections(true, false);
        QVERIFY(!info.defaultTimeInfoSelected());
        QVERIFY(info.timeModel()->hasSelections());
    }

    void ownScheduleType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("schedule");
        QTest::addColumn<bool>("own");
        QTest::newRow("date") << int(KvDefs::DIT_Date) << int(KvDefs::SCT_Date) << true;
        // A date that displays the weekly schedule has a valid schedule type, but not one of its
        // own.
        QTest::newRow("date shows weekly") << int(KvDefs::DIT_Date) << int(KvDefs::SCT_DayOfWeek) << false;
        QTest::newRow("default") << int(KvDefs::DIT_Default) << int(KvDefs::SCT_Default) << true;
        QTest::newRow("unknown kind") << 2 << int(KvDefs::SCT_Unknown) << false;
    }

    void ownScheduleType()
    {
        QFETCH(int, type);
        QFETCH(int, schedule);
        QFETCH(bool, own);
        KvDateInfo info(QDate(2026, 3, 9));
        info.setType(KvDefs::DateInfoTypes(type));
        QSignalSpy spy(&info, &KvDateInfo::scheduleTypeChanged);
        info.setScheduleType(KvDefs::ScheduleTypes(schedule));
        // Set twice on purpose: the repeated value must not send the signal again. Setting
        // SCT_Unknown sends none even the first time.
        info.setScheduleType(KvDefs::ScheduleTypes(schedule));
        QCOMPARE(spy.count(), schedule == KvDefs::SCT_Unknown ? 0 : 1);
        QCOMPARE(info.hasOwnScheduleType(), own);
    }
};

// No window or clipboard is used, so an application without GUI is enough; it still provides the
// event loop that the delayed deletion needs.
QTEST_GUILESS_MAIN(TestKvDateInfo)
#include "tst_kvdateinfo.moc"
