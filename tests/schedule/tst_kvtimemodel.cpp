/*
 * Runs the time slot model of one date through reading, editing, selecting, creating, loading and
 * removing rows, and checks both the stored result and the signals that announce it. A test builds
 * a Fixture from a short table of times, which fills the model through insertInStartOrder, then
 * acts on the model and compares rows and signal counts. Signal spies are created after the setup
 * they should ignore, so their counts cover only the step under test. Tests with a partner ending
 * in _data run once per table row. In those tables an empty start time stands for a refusal, and
 * "24:00" stands for the end of the day.
 */
#include "kvdateinfo.h"
#include "kvtimemodel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {
// The one date shared by the fixture, the slots and the date times, so a created slot belongs to
// the date that owns the model.
const QDate kDay(2026, 3, 10);

using Slots = QList<QPair<QString, QString>>; // "H:mm[:ss]" from, to; equal ends make a trigger

// Picks the format by the number of colons, so "9:30" and "9:59:30" both parse. An empty text or
// "24:00" gives an invalid QTime, which is why callers test for those two before they compare.
QTime t(const QString& text)
{
    return QTime::fromString(text, text.count(':') == 2 ? QStringLiteral("H:mm:ss") : QStringLiteral("H:mm"));
}

// A date info whose model holds the given rows, with a tester watching the model.
struct Fixture {
    // Declared before the tester on purpose: members are destroyed in reverse order, so the tester
    // goes while the model it watches still exists.
    std::unique_ptr<KvDateInfo> info;
    std::unique_ptr<QAbstractItemModelTester> tester;
    // Borrowed from info and valid only as long as info is.
    KvTimeModel* model = nullptr;

    // Rows must be given without overlapping URL slots: the result of insertInStartOrder is not
    // checked here, so a refused row would simply be absent from the model.
    explicit Fixture(const Slots& rows)
        : info(std::make_unique<KvDateInfo>(kDay))
    {
        model = info->timeModel();
        // Attached before the first row goes in, so the insertions below are already checked for
        // correct model behaviour. In QtTest mode a violation fails the running test.
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const auto& row : rows) {
            const QTime from = t(row.first);
            // QTime ends at 23:59:59.999 and cannot hold 24:00, so midnight at the end of a day
            // has its own value.
            const QTime to = row.second == QLatin1String("24:00") ? KvTimeInfo::endOfDay() : t(row.second);
            KvTimeInfo slot(
                kDay, from, to, from == to ? KvDefs::TIT_Trigger : KvDefs::TIT_Url, KvDefs::DIT_Date);
            model->insertInStartOrder(slot);
        }
    }
};
} // namespace

// Qt Test calls the private slots as test functions, except that a slot ending in _data only
// supplies the table for the test of the same name.
class TestKvTimeModel : public QObject {
    Q_OBJECT
private slots:
    void dataAndRoles()
    {
        Fixture f(Slots { { "9:00", "10:00" }, { "11:00", "12:00" } });
        QCOMPARE(f.model->rowCount(), 2);
        // A row before the first or after the last yields an invalid QVariant, not a crash or a
        // default value.
        QVERIFY(!f.model->data(f.model->index(-1)).isValid());
        QVERIFY(!f.model->data(f.model->index(2)).isValid());
        QCOMPARE(f.model->data(f.model->index(0)).value<KvTimeInfo*>(), f.model->timeInfo(0));
        // The bounds of a row come from its neighbours: row 0 may start at 0:00 and reach 11:00,
        // where row 1 starts, while row 1 may start at 10:00, where row 0 ends, and reach the end
        // of the day.
        QCOMPARE(f.model->data(f.model->index(0), KvTimeModel::MinTimeRole).toTime(), QTime(0, 0));
        QCOMPARE(f.model->data(f.model->index(1), KvTimeModel::MinTimeRole).toTime(), QTime(10, 0));
        QCOMPARE(f.model->data(f.model->index(0), KvTimeModel::MaxTimeRole).toTime(), QTime(11, 0));
        QCOMPARE(f.model->data(f.model->index(1), KvTimeModel::MaxTimeRole).toTime(), KvTimeInfo::endOfDay());
        // The numbers are written out instead of the enumerators, so a role inserted in the middle
        // of the enum shifts the values and fails here.
        QCOMPARE(f.model->roleNames().value(275), QByteArray("nativePath"));
        QCOMPARE(f.model->roleNames().value(257), QByteArray("timeModel"));
        QCOMPARE(f.model->date(), kDay);
    }

    void setDataAnnouncesTheRoleEvenWhenNothingChanges()
    {
        Fixture f(Slots { { "9:00", "10:00" } });
        QSignalSpy changed(f.model, &QAbstractItemModel::dataChanged);
        // Success is reported and dataChanged is sent for this role even though the write alters
        // nothing in the slot. The third signal argument must name just this role.
        QVERIFY(f.model->setData(f.model->index(0), QStringLiteral("x"), KvTimeModel::TimeRangeTextRole));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>({ KvTimeModel::TimeRangeTextRole }));
        // Row 3 does not exist: the write is refused, and the count staying at 1 shows that no
        // signal went out.
        QVERIFY(!f.model->setData(f.model->index(3), 1, KvTimeModel::NameRole));
        QCOMPARE(changed.count(), 1);
        QVERIFY(f.model->setData(f.model->index(0), QStringLiteral("news"), KvTimeModel::NameRole));
        QCOMPARE(f.model->timeInfo(0)->name(), QStringLiteral("news"));
    }

    void resizingStopsAtTheNeighbouringUrlSlot()
    {
        Fixture f(Slots { { "9:00", "10:00" }, { "10:30", "10:30" }, { "11:00", "12:00" } });
        // 700 minutes is 11:40. The end is held at 11:00, the start of the next URL slot, and the
        // trigger at 10:30 in between does not limit it.
        QVERIFY(f.model->setData(f.model->index(0), 700.0, KvTimeModel::ToTimeMinutesRole));
        QCOMPARE(f.model->timeInfo(0)->to(), QTime(11, 0)); // past the trigger, up to the next URL slot
        // Depends on the resize above: row 0 now ends at 11:00, so a start of 600 minutes (10:00)
        // is held at 11:00. With the first end of 10:00 the request would only have touched row 0.
        QVERIFY(f.model->setData(f.model->index(2), 600.0, KvTimeModel::FromTimeMinutesRole));
        QCOMPARE(f.model->timeInfo(2)->from(), QTime(11, 0));
        // A start before midnight is raised to 0. For a row that does not exist, such as 9, the
        // value comes back unchanged.
        QCOMPARE(f.model->correctFromMinutes(0, -5), 0.0);
        QCOMPARE(f.model->correctFromMinutes(9, 77), 77.0);
    }

    void selectionCountsAndOnlyTriggers()
    {
        Fixture f(Slots { { "9:00", "10:00" }, { "10:30", "10:30" } });
        QSignalSpy count(f.model, &KvTimeModel::timeInfoSelectionCountChanged);
        // Row 1 is the trigger. Selecting it alone satisfies onlyTriggersSelected; adding the URL
        // slot of row 0 ends that.
        f.model->timeInfo(1)->setSelected(true);
        QCOMPARE(count.count(), 1);
        QVERIFY(f.model->onlyTriggersSelected());
        f.model->timeInfo(0)->setSelected(true);
        QCOMPARE(count.last().at(0).toLongLong(), 2);
        // Selecting a slot that is already selected is no change, so the signal count stays at 2.
        f.model->timeInfo(0)->setSelected(true);
        QCOMPARE(count.count(), 2);
        QVERIFY(!f.model->onlyTriggersSelected());
        QCOMPARE(f.model->selectedTimeInfoList().size(), 2);
    }

    // Rows that arrive selected or leave while selected change the count the views bind to, without any
    // slot's own selection changing.
    void selectionCountFollowsRowsComingAndGoing_data()
    {
        // The text picks the branch in the test; expected is the total afterwards. One of two rows
        // is selected at the start, so inserting a selected copy gives 1 + 1 = 2, while replacing
        // drops that one and brings two new ones.
        QTest::addColumn<QString>("change");
        QTest::addColumn<qsizetype>("expected");
        QTest::newRow("a selected copy inserted") << "insert" << qsizetype(2);
        QTest::newRow("rows replaced by two selected ones") << "replace" << qsizetype(2);
        QTest::newRow("the selected rows removed") << "remove" << qsizetype(0);
        QTest::newRow("a selected row removed at its place") << "removeAt" << qsizetype(0);
        QTest::newRow("all rows cleared") << "clear" << qsizetype(0);
    }
    void selectionCountFollowsRowsComingAndGoing()
    {
        QFETCH(QString, change);
        QFETCH(qsizetype, expected);
        Fixture f(Slots { { "9:00", "10:00" }, { "11:00", "12:00" } });
        f.model->timeInfo(0)->setSelected(true);
        QCOMPARE(f.info->timeInfoSelectionCount(), 1);
        // Listens at the date, not the model, so the test also covers the forwarding between them.
        // Created after the first selection, which must not be counted.
        QSignalSpy count(f.info.get(), &KvDateInfo::timeInfoSelectionCountChanged);
        // This constructor takes minutes since midnight: 780 to 840, or 13:00 to 14:00.
        KvTimeInfo selected(kDay, 13 * 60.0, 14 * 60.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
        selected.setSelected(true);
        if (change == QLatin1String("insert")) {
            QVERIFY(f.model->insertInStartOrder(selected));
        } else if (change == QLatin1String("replace")) {
            KvTimeInfoSnapshot snapshot;
            // The number is the row the slot gets when the snapshot is applied.
            snapshot.insert(0, selected);
            KvTimeInfo later(kDay, 15 * 60.0, 16 * 60.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
            later.setSelected(true);
            snapshot.insert(1, later);
            f.model->replaceAllTimeInfo(snapshot);
        } else if (change == QLatin1String("remove")) {
            QVERIFY(f.model->removeTimeInfo(false));
        } else if (change == QLatin1String("removeAt")) {
            QVERIFY(f.model->removeTimeInfoAt(0));
        } else {
            f.model->clearTimeInfoList();
        }
        QCOMPARE(f.info->timeInfoSelectionCount(), expected);
        // One operation sends one signal carrying the final total as its second argument. For
        // "replace" the count goes from 1 to 2 without an intermediate 0 being announced.
        QCOMPARE(count.count(), 1);
        QCOMPARE(count.first().at(1).value<qsizetype>(), expected);
    }

    // With no rows there is no index range to report, so dataChanged stays silent, yet the request
    // must still go out with its two flags, true and false.
    void clearingSelectionsOnAnEmptyModelOnlyAsksTheDate()
    {
        Fixture f(Slots {});
        QSignalSpy request(f.model, &KvTimeModel::requestClearSelections);
        QSignalSpy changed(f.model, &QAbstractItemModel::dataChanged);
        f.model->clearTimeInfoSelections();
        QCOMPARE(request.count(), 1);
        QCOMPARE(request.first().at(0).toBool(), true);
        QCOMPARE(request.first().at(1).toBool(), false);
        QCOMPARE(changed.count(), 0);
    }

    void countsOfKinds()
    {
        Fixture f(Slots { { "9:00", "10:00" } });
        QSignalSpy urls(f.model, &KvTimeModel::urlsCountChanged);
        QSignalSpy actions(f.model, &KvTimeModel::actionsCountChanged);
        // The new trigger changes only the number of actions, so the URL count must not be
        // announced.
        QVERIFY(f.model->createTriggerTimeInfo(QDateTime(kDay, QTime(8, 0)), QStringLiteral("t"), {}));
        QCOMPARE(urls.count(), 0);
        QCOMPARE(actions.count(), 1);
        QCOMPARE(f.model->actionsCount(), 1);
        QCOMPARE(f.model->timeInfo(0)->type(), KvDefs::TIT_Trigger); // 08:00 goes before 09:00
    }

    void removingSelectedRows()
    {
        Fixture f(Slots { { "9:00", "10:00" }, { "11:00", "12:00" } });
        QSignalSpy count(f.model, &KvTimeModel::timeInfoCountChanged);
        QSignalSpy removed(f.model, &QAbstractItemModel::rowsRemoved);
        // Nothing is selected, so the call reports false and leaves the count signal silent.
        QVERIFY(!f.model->removeTimeInfo(false));
        QCOMPARE(count.count(), 0);
        f.model->timeInfo(1)->setSelected(true);
        f.info->createDefaultTimeInfo(QStringLiteral("/d"), true);
        // Passing true takes the whole-day slot along with the selected row. That slot is not a
        // row of the model, so there is still just one row removal and one count change.
        QVERIFY(f.model->removeTimeInfo(true));
        QCOMPARE(count.count(), 1);
        QCOMPARE(removed.count(), 1);
        QVERIFY(!f.info->defaultTimeInfo());
        f.info->createDefaultTimeInfo(QStringLiteral("/d"), true);
        // The call succeeds because the whole-day slot went, but the number of rows is the same
        // and no further count change is sent.
        QVERIFY(f.model->removeTimeInfo(true)); // only the whole-day slot
        QCOMPARE(count.count(), 1);
    }

    // Removal takes the row out at once but leaves the object alive until events are processed, so
    // code still holding the pointer in the same call can use it. QTRY_VERIFY runs the event loop
    // until the QPointer has cleared itself.
    void removedRowsLiveOnForAMoment()
    {
        Fixture f(Slots { { "9:00", "10:00" }, { "11:00", "12:00" } });
        QPointer<KvTimeInfo> first = f.model->timeInfo(0);
        QVERIFY(f.model->removeTimeInfosAt({ 0 }));
        QCOMPARE(f.model->rowCount(), 1);
        QVERIFY(first);
        QTRY_VERIFY(!first);
    }

    // However a slot was placed, the model hears when it is selected and when it goes: its row leaves
    // the list, and the date hears of the slot's going, first that it is about to go, then that it went.
    void placedSlotsReportSelectionAndEnd_data()
    {
        // The three ways into the model need the same wiring; a path that leaves out a connection
        // fails under its own name.
        QTest::addColumn<QString>("placing");
        QTest::newRow("read from a file") << "adopt";
        QTest::newRow("a copy inserted") << "insert";
        QTest::newRow("a trigger made at a time") << "create";
    }
    void placedSlotsReportSelectionAndEnd()
    {
        QFETCH(QString, placing);
        Fixture f(Slots { { "9:00", "10:00" } });
        const KvTimeInfo source(kDay, 11 * 60.0, 12 * 60.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
        if (placing == QLatin1String("adopt")) {
            std::vector<std::unique_ptr<KvTimeInfo>> rows;
            // Built empty and then assigned, so the slot starts without the model's connections
            // and gets them only by being adopted.
            rows.push_back(std::make_unique<KvTimeInfo>());
            *rows.back() = source;
            // The returned number is the count of refused rows, so 0 means the slot was placed.
            QCOMPARE(f.model->adoptAllInStartOrder(std::move(rows)), 0);
        } else if (placing == QLatin1String("insert")) {
            QVERIFY(f.model->insertInStartOrder(source));
        } else {
            // All three ways place a slot that starts at 11:00, after the 9:00 row, so the slot
            // under test is row 1 in each run.
            QVERIFY(f.model->createTriggerTimeInfo(QDateTime(kDay, QTime(11, 0)), QStringLiteral("t"), {}));
        }
        QCOMPARE(f.model->rowCount(), 2);
        QPointer<KvTimeInfo> placed = f.model->timeInfo(1);
        QVERIFY(placed);
        placed->setSelected(false); // a slot made by hand arrives selected

        // Created after the deselection above, so the counts start from the same state whichever
        // way the slot was placed.
        QSignalSpy selection(f.info.get(), &KvDateInfo::timeInfoSelectionCountChanged);
        placed->setSelected(true);
        QCOMPARE(selection.count(), 1);
        QCOMPARE(f.model->selectedTimeInfoCount(), 1);
        placed->setSelected(false);
        QCOMPARE(selection.count(), 2);
        QCOMPARE(f.model->selectedTimeInfoCount(), 0);

        // Kept apart because the QPointer is already null when the destroyed signal arrives; the
        // handlers can then only compare addresses.
        QObject* const address = placed.data();
        QStringList heard;
        connect(f.info.get(), &KvDateInfo::timeInfoAboutToDelete, this, [&](QObject* object) {
            heard << (object == address ? QStringLiteral("about to go") : QStringLiteral("another"));
        });
        connect(f.info.get(), &KvDateInfo::timeInfoDestroyed, this, [&](QObject* object) {
            heard << (object == address ? QStringLiteral("gone") : QStringLiteral("another"));
        });
        QSignalSpy removed(f.model, &QAbstractItemModel::rowsRemoved);
        // Deleted directly, without asking the model. The model has to notice by itself, take the
        // row out with a proper rowsRemoved and let the date send its two signals in this order.
        delete placed.data();
        QCOMPARE(heard, (QStringList { QStringLiteral("about to go"), QStringLiteral("gone") }));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(f.model->rowCount(), 1);
        // The deleted slot's address is compared as a number: a cast of it would read the freed object.
        const QList<KvTimeInfo*> left = f.model->timeInfoList();
        QVERIFY(std::none_of(left.cbegin(), left.cend(), [address](const QObject* info) {
            return reinterpret_cast<quintptr>(info) == reinterpret_cast<quintptr>(address);
        }));

        // A slot that outlives the model that placed it tells nobody when it goes.
        QPointer<KvTimeInfo> survivor = f.model->timeInfo(0);
        QVERIFY(f.model->removeTimeInfosAt({ 0 }));
        // Must come before the model goes: a QObject deletes its children, so a slot still
        // parented to the model would die with it. No event loop runs from the removal to the
        // checks below.
        survivor->setParent(nullptr); // kept, as an undo step keeps a removed slot
        // The tester watches the model, so it has to go before info does.
        f.tester.reset();
        f.info.reset();
        QVERIFY(survivor);
        // Selecting and deleting the slot now must not reach into the destroyed model. There is no
        // value to compare; getting through these two calls is the check.
        survivor->setSelected(true);
        delete survivor.data();
    }

    void replacingAllRows()
    {
        Fixture f(Slots { { "9:00", "10:00" } });
        QSignalSpy count(f.model, &KvTimeModel::timeInfoCountChanged);
        QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(f.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(f.model, &QAbstractItemModel::rowsInserted);
        // An empty snapshot clears the model: one row leaves, and the count signal carries 0.
        f.model->replaceAllTimeInfo({});
        QCOMPARE(f.model->rowCount(), 0);
        QCOMPARE(count.count(), 1);
        QCOMPARE(count.first().at(0).toLongLong(), 0);
        KvTimeInfoSnapshot snapshot;
        KvTimeInfo selected(kDay, 60.0, 90.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
        selected.setSelected(true);
        snapshot.insert(0, selected);
        // Left unselected, in contrast to row 0, to show that the selection state is taken over
        // slot by slot.
        snapshot.insert(1, KvTimeInfo(kDay, 120.0, 180.0, KvDefs::TIT_Url, KvDefs::DIT_Date));
        f.model->replaceAllTimeInfo(snapshot);
        QCOMPARE(f.model->rowCount(), 2);
        QVERIFY(f.model->timeInfo(0)->selected());
        QVERIFY(!f.model->timeInfo(1)->selected());
        QCOMPARE(f.model->timeInfo(0)->model(), f.model);
        // A local edit: the old rows leave and the new ones arrive, each as one block, with no reset.
        QCOMPARE(reset.count(), 0);
        // The single removal comes from the first call. The second call finds an empty model and
        // must not announce an empty removal. The third signal argument is the last row: 0 for the
        // one old row, 1 for the two new ones.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().at(2).toInt(), 0);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().at(2).toInt(), 1);
    }

    void createTimeInfo_data()
    {
        QTest::addColumn<Slots>("rows");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("from"); // empty: refused
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("row");
        // A new URL slot lasts one hour if nothing limits it: 10:00 gives 10:00 to 11:00.
        QTest::newRow("empty date") << Slots {} << "10:00"
                                    << "10:00"
                                    << "11:00" << 0;
        // The hour from 23:30 would run to 0:30, so it is cut at the end of the day.
        QTest::newRow("after the last, to midnight") << Slots { { "9:00", "10:00" } } << "23:30"
                                                     << "23:30"
                                                     << "24:00" << 1;
        // Only 30 seconds are left before midnight. Less than a minute of room is refused, and the
        // row is reported as -1; 9:59:30 before a slot at 10:00 fails for the same reason.
        QTest::newRow("too late") << Slots {} << "23:59:30"
                                  << ""
                                  << "" << -1;
        QTest::newRow("before the first") << Slots { { "10:00", "11:00" } } << "9:30"
                                          << "9:30"
                                          << "10:00" << 0;
        QTest::newRow("under a minute before") << Slots { { "10:00", "11:00" } } << "9:59:30"
                                               << ""
                                               << "" << -1;
        // Creating stops at a trigger, here after 15 minutes, although resizing an existing slot
        // passes over one.
        QTest::newRow("up to a trigger") << Slots { { "9:00", "10:00" }, { "10:30", "10:30" } } << "10:15"
                                         << "10:15"
                                         << "10:30" << 1;
        QTest::newRow("inside the only row") << Slots { { "9:00", "12:00" } } << "10:00"
                                             << ""
                                             << "" << -1;
    }

    void createTimeInfo()
    {
        QFETCH(Slots, rows);
        QFETCH(QString, at);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, row);
        Fixture f(rows);
        // Starts at a value no case expects, so a refusal must actively write -1 to pass.
        qsizetype outRow = 99;
        KvTimeInfo* created = f.model->createTimeInfo(QDateTime(kDay, t(at)), KvDefs::TIT_Url,
            QStringLiteral("n"), QStringLiteral("a\\b"), {}, &outRow);
        QCOMPARE(outRow, qsizetype(row));
        if (from.isEmpty()) {
            QVERIFY(!created);
            // A refusal must leave the rows untouched.
            QCOMPARE(f.model->rowCount(), rows.size());
            return;
        }
        QVERIFY(created);
        QCOMPARE(created->from(), t(from));
        QCOMPARE(created->to(), to == QLatin1String("24:00") ? KvTimeInfo::endOfDay() : t(to));
        // A slot created by hand arrives selected, and the backslash in its path has become a
        // forward slash.
        QVERIFY(created->selected());
        QCOMPARE(created->url(), QStringLiteral("a/b"));
        QCOMPARE(f.model->timeInfo(row), created);
    }

    void proposeNewTimeRange_data()
    {
        QTest::addColumn<Slots>("rows");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Nothing is proposed with 90 seconds of the day left.
        QTest::newRow("too late") << Slots {} << "23:58:30"
                                  << ""
                                  << "";
        // The start may move back to make room for a full hour: 23:30 becomes 23:00 to 24:00.
        QTest::newRow("empty late") << Slots {} << "23:30"
                                    << "23:00"
                                    << "24:00";
        // A start inside a slot moves to that slot's end, so 10:30 becomes 11:00 to 12:00.
        QTest::newRow("inside a slot") << Slots { { "10:00", "11:00" } } << "10:30"
                                       << "11:00"
                                       << "12:00";
        QTest::newRow("before a slot") << Slots { { "10:00", "11:00" } } << "9:30"
                                       << "9:00"
                                       << "10:00";
        // Only 30 minutes exist before the first slot, so the proposal is shorter than an hour and
        // begins at 0:00.
        QTest::newRow("just after midnight") << Slots { { "0:30", "1:00" } } << "0:15"
                                             << "0:00"
                                             << "0:30";
    }

    void proposeNewTimeRange()
    {
        QFETCH(Slots, rows);
        QFETCH(QString, start);
        QFETCH(QString, from);
        QFETCH(QString, to);
        Fixture f(rows);
        // Marker times that no case proposes; after a refusal the first must still be there, so
        // the output is not overwritten.
        QTime a(1, 1);
        QTime b(2, 2);
        const bool ok = f.model->proposeNewTimeRange(t(start), &a, &b);
        QCOMPARE(ok, !from.isEmpty());
        if (!ok) {
            QCOMPARE(a, QTime(1, 1));
            return;
        }
        QCOMPARE(a, t(from));
        QCOMPARE(b, to == QLatin1String("24:00") ? KvTimeInfo::endOfDay() : t(to));
    }

    void freeRangeAt_data()
    {
        QTest::addColumn<Slots>("rows");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The whole gap around the time is returned, not an hour of it: 12:00 lies between the end
        // at 11:00 and the start at 13:00.
        QTest::newRow("between") << Slots { { "10:00", "11:00" }, { "13:00", "14:00" } } << "12:00"
                                 << "11:00"
                                 << "13:00";
        // The gap is two hours long, but only 30 seconds remain from the asked time to the next
        // slot, so it counts as not free.
        QTest::newRow("under a minute before")
            << Slots { { "10:00", "11:00" }, { "13:00", "14:00" } } << "12:59:30"
            << ""
            << "";
        QTest::newRow("empty") << Slots {} << "12:00"
                               << "0:00"
                               << "24:00";
        QTest::newRow("inside") << Slots { { "10:00", "11:00" } } << "10:30"
                                << ""
                                << "";
        // A trigger takes up no time, so its own moment is free, but it still bounds the range:
        // the gap begins at 10:00 and not at 0:00.
        QTest::newRow("at a trigger") << Slots { { "10:00", "10:00" } } << "10:00"
                                      << "10:00"
                                      << "24:00";
    }

    void freeRangeAt()
    {
        QFETCH(Slots, rows);
        QFETCH(QString, at);
        QFETCH(QString, from);
        QFETCH(QString, to);
        Fixture f(rows);
        QTime a;
        QTime b;
        QCOMPARE(f.info->freeRangeAt(t(at), &a, &b), !from.isEmpty());
        if (from.isEmpty())
            return;
        QCOMPARE(a, t(from));
        QCOMPARE(b, to == QLatin1String("24:00") ? KvTimeInfo::endOfDay() : t(to));
    }

    void addAndInsert()
    {
        Fixture f(Slots { { "9:00", "10:00" }, { "12:00", "13:00" } });
        QSignalSpy inserted(f.model, &QAbstractItemModel::rowsInserted);
        // Date and kind deliberately differ from the owner's, to show that the stored copy is
        // given the owner's values.
        KvTimeInfo early(QDate(2000, 1, 1), 600.0, 660.0, KvDefs::TIT_Url, KvDefs::DIT_Holiday);
        QVERIFY(f.model->addTimeInfo(early, false));
        QCOMPARE(f.model->timeInfo(1)->from(), QTime(10, 0));
        QCOMPARE(f.model->timeInfo(1)->date(), kDay); // takes the owner's date and kind
        QCOMPARE(f.model->timeInfo(1)->dateType(), KvDefs::DIT_Date);
        QCOMPARE(inserted.count(), 1);
        KvTimeInfo appended(kDay, 0.0, 30.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
        // With true the copy goes to the end whatever its start: 0:00 lands in row 3, behind
        // 12:00. Start order is then up to the caller.
        QVERIFY(f.model->addTimeInfo(appended, true));
        QCOMPARE(f.model->timeInfo(3)->from(), QTime(0, 0));
        auto* first = new KvTimeInfo(kDay, 1.0, 2.0, KvDefs::TIT_Url, KvDefs::DIT_Date, f.model);
        // The object itself is inserted, not a copy, and an index out of range is brought to the
        // nearest end: -5 to the front, 100 to the back. Times are not compared, as this slot lies
        // within the appended 0:00 to 0:30.
        f.model->insertTimeInfo(-5, first);
        QCOMPARE(f.model->timeInfo(0), first);
        auto* last = new KvTimeInfo(kDay, 1.0, 2.0, KvDefs::TIT_Url, KvDefs::DIT_Date, f.model);
        f.model->insertTimeInfo(100, last);
        QCOMPARE(f.model->timeInfo(f.model->rowCount() - 1), last);
    }

    void newSlotsAreAnnouncedAsRowInsertions_data()
    {
        QTest::addColumn<Slots>("rows");
        QTest::addColumn<bool>("trigger");
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("row");
        QTest::newRow("url on an empty date") << Slots {} << false << "10:00" << 0;
        QTest::newRow("url between two rows")
            << Slots { { "9:00", "10:00" }, { "12:00", "13:00" } } << false << "10:30" << 1;
        QTest::newRow("trigger between two rows")
            << Slots { { "9:00", "10:00" }, { "12:00", "13:00" } } << true << "11:00" << 1;
        QTest::newRow("trigger on an empty date") << Slots {} << true << "8:00" << 0;
    }

    void newSlotsAreAnnouncedAsRowInsertions()
    {
        QFETCH(Slots, rows);
        QFETCH(bool, trigger);
        QFETCH(QString, at);
        QFETCH(int, row);
        Fixture f(rows);
        QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(f.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(f.model, &QAbstractItemModel::dataChanged);
        const QDateTime when(kDay, t(at));
        qsizetype outRow = -1;
        // Both ways of creating a slot must send the same signals, so they share the checks below.
        KvTimeInfo* created = trigger
            ? f.model->createTriggerTimeInfo(when, QStringLiteral("t"), {}, &outRow)
            : f.model->createTimeInfo(when, KvDefs::TIT_Url, QStringLiteral("n"), QString(), {}, &outRow);
        QVERIFY(created);
        QCOMPARE(outRow, qsizetype(row));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), row);
        QCOMPARE(inserted.first().at(2).toInt(), row);
        // Each neighbour is told that its bound now comes from the new row, and nothing else changes.
        QList<QPair<int, int>> expected;
        // Built in the order the model must report: first the row above, then the row below. A
        // slot placed as row 1 of 3 gives row 0 with its maximum and row 2 with its minimum; on an
        // empty date the list stays empty.
        if (row > 0)
            expected.append({ row - 1, KvTimeModel::MaxTimeRole });
        if (row + 1 < f.model->rowCount())
            expected.append({ row + 1, KvTimeModel::MinTimeRole });
        QList<QPair<int, int>> seen;
        for (const QList<QVariant>& args : std::as_const(changed)) {
            const auto from = args.at(0).toModelIndex();
            QCOMPARE(args.at(1).toModelIndex(), from);
            const auto roles = args.at(2).value<QList<int>>();
            QCOMPARE(roles.size(), 1);
            seen.append({ from.row(), roles.first() });
        }
        QCOMPARE(seen, expected);
    }

    void addingACopyKeepsStartOrder()
    {
        // The first row that starts after the copy (the trigger at 10:00) ends before the copy does; the
        // copy still goes in front of it.
        Fixture f(Slots { { "8:00", "9:00" }, { "10:00", "10:00" }, { "11:00", "12:00" } });
        QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
        // 570 to 630 minutes is 9:30 to 10:30, which encloses the trigger at 10:00. Choosing the
        // place by the copy's end would put it behind that trigger and break the order by start.
        KvTimeInfo copy(kDay, 570.0, 630.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
        QVERIFY(f.model->addTimeInfo(copy, false));
        QCOMPARE(f.model->rowCount(), 4);
        for (int row = 1; row < f.model->rowCount(); ++row)
            QVERIFY(f.model->timeInfo(row - 1)->from() <= f.model->timeInfo(row)->from());
        QCOMPARE(f.model->timeInfo(1)->from(), QTime(9, 30));
        // A copy that starts inside the last row fits before no row.
        KvTimeInfo inside(kDay, 690.0, 700.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
        QVERIFY(!f.model->addTimeInfo(inside, false));
        QCOMPARE(f.model->rowCount(), 4);
        QCOMPARE(reset.count(), 0);
    }

    void loaderPlacementKeepsTriggersInsideUrlSlotsAndRefusesOverlaps()
    {
        Fixture f(Slots { { "10:00", "11:00" } });
        QSignalSpy inserted(f.model, &QAbstractItemModel::rowsInserted);
        // A trigger at 10:30 may lie inside the URL slot from 10:00 to 11:00 and follows it by
        // start.
        KvTimeInfo trigger(kDay, 630.0, 630.0, KvDefs::TIT_Trigger, KvDefs::DIT_Date);
        QVERIFY(f.model->insertInStartOrder(trigger));
        QCOMPARE(f.model->timeInfo(1)->type(), KvDefs::TIT_Trigger);
        // 10:40 to 11:40 overlaps that slot by 20 minutes and is refused.
        KvTimeInfo overlapping(kDay, 640.0, 700.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
        QVERIFY(!f.model->insertInStartOrder(overlapping));
        // Sharing a boundary is no overlap: this slot starts at 660 minutes, exactly where the
        // first one ends, and the next one ends at 600, where it starts.
        KvTimeInfo touching(kDay, 660.0, 700.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
        QVERIFY(f.model->insertInStartOrder(touching));
        KvTimeInfo before(kDay, 500.0, 600.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
        QVERIFY(f.model->insertInStartOrder(before));
        QCOMPARE(f.model->timeInfo(0)->from(), QTime(8, 20));
        QCOMPARE(f.model->rowCount(), 4);
        // Three rows were placed after the fixture's own; the refused one must not have been
        // announced.
        QCOMPARE(inserted.count(), 3);
    }

    void loadedRowsBecomeTheModelsRowsThemselves()
    {
        // The loader builds each row once: the objects read from the file are placed, not copied.
        Fixture f(Slots {});
        QSignalSpy count(f.model, &KvTimeModel::timeInfoCountChanged);
        std::vector<std::unique_ptr<KvTimeInfo>> rows;
        // Returns a QPointer so the test can still tell, after the vector is given away, whether
        // the very same object was placed or destroyed.
        const auto row = [&rows](double from, double to, KvDefs::TimeInfoTypes type) {
            rows.push_back(std::make_unique<KvTimeInfo>()); // as the row reader makes them: no uuid yet
            *rows.back() = KvTimeInfo(kDay, from, to, type, KvDefs::DIT_Date);
            // Set so that the check below proves that loading clears the selection.
            rows.back()->setSelected(true);
            return QPointer<KvTimeInfo>(rows.back().get());
        };
        const QPointer<KvTimeInfo> url = row(600, 660, KvDefs::TIT_Url);
        const QPointer<KvTimeInfo> trigger = row(630, 630, KvDefs::TIT_Trigger);
        const QPointer<KvTimeInfo> overlapping = row(640, 700, KvDefs::TIT_Url);
        const QPointer<KvTimeInfo> earlier = row(500, 560, KvDefs::TIT_Url);
        QVERIFY(url->uuid().isEmpty());

        // The result counts the refused rows: 640 to 700 overlaps 600 to 660. The others are
        // sorted by start although they came unsorted, giving 500, 600, 630, and the refused
        // object is destroyed before the call returns.
        QCOMPARE(f.model->adoptAllInStartOrder(std::move(rows)), 1);
        QCOMPARE(f.model->timeInfoList(), (QList<KvTimeInfo*> { earlier, url, trigger }));
        QVERIFY2(!overlapping, "a refused row lives on");
        QStringList uuids;
        for (KvTimeInfo* placed : f.model->timeInfoList()) {
            // Ownership has moved from the vector to the model, which is now the parent.
            QCOMPARE(placed->parent(), f.model);
            QCOMPARE(placed->model(), f.model);
            QVERIFY(!placed->selected());
            // The identifier is assigned on placement, since the rows came without one, and must
            // differ between rows.
            QVERIFY(!placed->uuid().isEmpty());
            uuids << placed->uuid();
        }
        uuids.removeDuplicates();
        QCOMPARE(uuids.size(), 3);
        // The whole batch is announced as one change of the count, not one per row.
        QCOMPARE(count.count(), 1);
        // Wired like every row: removing one is announced and counted.
        QVERIFY(f.model->removeTimeInfoAt(0));
        QCOMPARE(f.model->rowCount(), 2);
    }
};

// Runs on a QCoreApplication, so no display is needed, while the event loop that the delayed
// deletion relies on is available.
QTEST_GUILESS_MAIN(TestKvTimeModel)
#include "tst_kvtimemodel.moc"
