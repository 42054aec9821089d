// Moving and resizing a date's slots with the mouse: the group moves within the day and up to the still
// folder/URL slots, edges keep 3 minutes and stop at neighbours, the release sorts with the exchange
// procedure, rolls back overlaps and records one undo step that restores the exact rows.
#include "kvcalendarmanager.h"
#include "kvcommand_replacetimeinfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"
#include "kvundo.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// Date of the slots made here; the tests with a KvCalendarManager take a date from the manager's
// own range instead.
const QDate kDay(2026, 3, 10);

// Reads "H:mm". QTime ends before 24:00, so that text is mapped to the model's end-of-day value;
// text that does not parse gives an invalid QTime, which is not reported here.
QTime t(const QString& text)
{
    if (text == QLatin1String("24:00"))
        return KvTimeInfo::endOfDay();
    return QTime::fromString(text, QStringLiteral("H:mm"));
}

// Inverse of t(). Seconds are dropped, so comparisons made through this text are exact to the
// minute only.
QString text(QTime time)
{
    return time == KvTimeInfo::endOfDay() ? QStringLiteral("24:00") : time.toString(QStringLiteral("H:mm"));
}

// A row written as "name from-to" ("to" equal to "from", or left out, makes a trigger); a leading '*'
// selects it. Rows are appended in the order given, sorted or not.
void appendRows(KvTimeModel* model, const QStringList& rows)
{
    // Taken by value because the leading '*' is cut off below.
    for (QString row : rows) {
        const bool selected = row.startsWith(QLatin1Char('*'));
        if (selected)
            row.remove(0, 1);
        // The name must not contain a space. value() gives an empty string for a missing part
        // instead of asserting, as operator[] would.
        const QStringList parts = row.split(QLatin1Char(' '));
        const QStringList range = parts.value(1).split(QLatin1Char('-'));
        const QTime from = t(range.value(0));
        const QTime to = range.size() > 1 ? t(range.value(1)) : from;
        // The type follows from the times alone: "b 10:00" and "b 10:00-10:00" both give a
        // trigger, while "u 10:00-11:00" gives a URL slot.
        KvTimeInfo slot(kDay, from, to, from == to ? KvDefs::TIT_Trigger : KvDefs::TIT_Url, KvDefs::DIT_Date);
        slot.setName(parts.value(0));
        slot.setUrl(QStringLiteral("/signage/") + parts.value(0));
        // Inserting at rowCount() keeps the order of the list, so a test can start from rows that
        // are out of order and see the release sort them.
        model->insertTimeInfo(model->rowCount(), model->createTimeInfoFrom(slot));
        // Selection is set on the row inside the model, after the insertion, because the group
        // that a move takes along is read from the model's rows.
        model->timeInfo(model->rowCount() - 1)->setSelected(selected);
    }
}

// The rows as "name from-to", in row order, for comparisons that print what came.
QStringList rowsOf(const KvTimeModel* model)
{
    QStringList rows;
    // The text leaves out selection, URL and uuid, so tests that care about those compare
    // selectedNames() or rowUuids() as well.
    for (const KvTimeInfo* row : model->timeInfoList()) {
        rows.append(row->from() == row->to()
                ? QStringLiteral("%1 %2").arg(row->name(), text(row->from()))
                : QStringLiteral("%1 %2-%3").arg(row->name(), text(row->from()), text(row->to())));
    }
    return rows;
}

// Names come in row order, not in the order of selection.
QStringList selectedNames(const KvTimeModel* model)
{
    QStringList names;
    for (const KvTimeInfo* row : model->timeInfoList()) {
        if (row->selected())
            names.append(row->name());
    }
    return names;
}

// A date info of its own whose model is watched by a tester; commands it records are collected.
struct Fixture {
    // Declared first because the members below refer to its model: they are destroyed in reverse
    // order, so the tester and the spy go before the model does.
    std::unique_ptr<KvDateInfo> info = std::make_unique<KvDateInfo>(kDay);
    KvTimeModel* model = info->timeModel();
    // Checks the model's signals and indexes on each change and reports an inconsistency as a
    // failure of the running test.
    QAbstractItemModelTester tester { model, QAbstractItemModelTester::FailureReportingMode::QtTest };
    // Exists before the constructor body runs, so a reset while the rows are being filled in would
    // count too.
    QSignalSpy resets { model, &QAbstractItemModel::modelReset };
    QList<QUndoCommand*> recorded;

    // Connects only after the rows are in, so that the list holds what the gestures record and not
    // anything from the setup.
    explicit Fixture(const QStringList& rows)
    {
        appendRows(model, rows);
        QObject::connect(model, &KvTimeModel::pushCommandToUndoStack, model,
            [this](QUndoCommand* command) { recorded.append(command); });
    }
    // No undo stack takes these commands, so the fixture owns and deletes them. Their redo() is
    // not called here either: the rows a test sees are those the gesture itself left.
    ~Fixture() { qDeleteAll(recorded); }
};
} // namespace

// Plays mouse gestures without a view. preserveAllTimeInfo() is the press and copies the rows,
// moveTimeInfo(), moveTimeInfoOverride() (Alt) or setData() on a minutes role is the drag, and
// recordAllTimeInfo() is the release, which sorts, then either rolls back or records. A drag or
// release needs a press before it; the release uses up the copies.
class TestKvTimeModelMove : public QObject {
    Q_OBJECT
private:
    // Holds the calendar files of the tests that need a manager and is deleted with the test
    // object.
    QTemporaryDir m_dir;

private slots:
    void releaseSortsWithTheExchangeProcedure_data()
    {
        // The expected lists are what comes out when each place in turn is compared with all later
        // rows and swapped at once with any that starts earlier. For "a 11:00, b 10:00, c 10:00, d
        // 9:00" the steps are b a c d, d a c b, d c a b, d c b a; a stable sort would give d b c
        // a.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        // Equal starts end in the order the exchanges leave, which is not the order a stable sort keeps.
        QTest::newRow("equal starts swapped past each other") << QStringList { "a 10:00", "b 10:00",
            "c 9:00" } << QStringList { "c 9:00", "b 10:00", "a 10:00" };
        QTest::newRow("four rows, two equal") << QStringList { "a 11:00", "b 10:00", "c 10:00", "d 9:00" }
                                              << QStringList { "d 9:00", "c 10:00", "b 10:00", "a 11:00" };
        QTest::newRow("a trigger at the start of a folder slot") << QStringList { "t 10:00", "u 10:00-11:00",
            "s 9:00" } << QStringList { "s 9:00", "u 10:00-11:00", "t 10:00" };
        QTest::newRow("earlier equal start stays in front")
            << QStringList { "a 10:00", "b 8:00", "c 8:00" } << QStringList { "b 8:00", "c 8:00", "a 10:00" };
    }

    // Press and release with no drag between them, so the sort alone accounts for the result.
    void releaseSortsWithTheExchangeProcedure()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        Fixture f(rows);
        QSignalSpy moves(f.model, &QAbstractItemModel::rowsMoved);
        f.model->preserveAllTimeInfo();
        f.model->recordAllTimeInfo();
        QCOMPARE(rowsOf(f.model), expected);
        // Rows must be reordered with move signals, not a reset, so that persistent indexes and
        // the views' state follow their rows.
        QVERIFY(moves.count() > 0);
        QCOMPARE(f.resets.count(), 0);
        QCOMPARE(f.recorded.size(), 1); // the order changed, so the release is an undo step
    }

    void rowsAlreadyInOrderStayAndRecordNothing()
    {
        // Three equal starts and a trigger exactly at the end of u: neither is a reason to
        // exchange rows or to see an overlap.
        Fixture f({ "a 9:00", "b 9:00", "u 9:00-10:00", "c 10:00" });
        QSignalSpy moves(f.model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(f.model, &QAbstractItemModel::dataChanged);
        f.model->preserveAllTimeInfo();
        f.model->recordAllTimeInfo();
        QCOMPARE(rowsOf(f.model), QStringList({ "a 9:00", "b 9:00", "u 9:00-10:00", "c 10:00" }));
        QCOMPARE(moves.count(), 0);
        QCOMPARE(changed.count(), 0);
        QVERIFY(f.recorded.isEmpty());
    }

    void overlappingFolderSlotsRollBackWithNothingRecorded()
    {
        Fixture f({ "*a 9:00-10:00", "t 10:30", "b 11:00-12:00" });
        // The uuids tell the slot objects apart from new ones with the same name and times, which
        // the row text cannot do.
        const QStringList uuids = f.model->rowUuids();
        f.model->preserveAllTimeInfo();
        // Selecting b now must not add it to the group: b would then move to 12:30-13:30, clear of
        // a, and there would be no overlap to roll back.
        f.model->timeInfo(2)->setSelected(true); // changed during the gesture: the press state comes back
        f.model->moveTimeInfoOverride(90); // Alt: a onto b until the release
        // 9:00 plus 90 minutes. The end at 11:30 lies inside b, which Alt permits while dragging;
        // only the release judges it.
        QCOMPARE(rowsOf(f.model).first(), QStringLiteral("a 10:30-11:30"));
        f.model->recordAllTimeInfo();
        QCOMPARE(rowsOf(f.model), QStringList({ "a 9:00-10:00", "t 10:30", "b 11:00-12:00" }));
        QCOMPARE(selectedNames(f.model), QStringList({ "a" }));
        QCOMPARE(f.model->rowUuids(), uuids); // the same slot objects, put back in place
        QVERIFY(f.recorded.isEmpty());
        QCOMPARE(f.resets.count(), 0);

        // The copies are gone: a release or a move without a new press does nothing.
        f.model->moveTimeInfo(30);
        // Without copies there is nothing to compare with, so this release must neither change the
        // rows nor emit a command.
        f.model->recordAllTimeInfo();
        QCOMPARE(rowsOf(f.model).first(), QStringLiteral("a 9:00-10:00"));
        QVERIFY(f.recorded.isEmpty());
    }

    void altMovePastANeighbourIntoAGapRecordsOneStep()
    {
        Fixture f({ "*a 9:00-10:00", "b 11:00-12:00" });
        f.model->preserveAllTimeInfo();
        // Leaves a at 10:30-11:30, on top of b. Were offsets added up, the next step would put a
        // at 13:30 instead of 12:00.
        f.model->moveTimeInfoOverride(90);
        f.model->moveTimeInfoOverride(180); // only the last offset counts
        f.model->recordAllTimeInfo();
        // At 12:00 a starts exactly where b ends. Touching slots do not overlap, so the release
        // keeps the move and sorts a behind b.
        QCOMPARE(rowsOf(f.model), QStringList({ "b 11:00-12:00", "a 12:00-13:00" }));
        QCOMPARE(f.recorded.size(), 1);
        QCOMPARE(f.resets.count(), 0);
        // The signal carries a plain QUndoCommand pointer and static_cast checks nothing, so this
        // relies on the release recording this very type.
        auto* command = static_cast<KvCommand::ReplaceTimeInfo*>(f.recorded.first());
        QCOMPARE(command->id(), 8);
        // Both snapshots hold the rows in row order: a is row 0 before the move and row 1 after
        // the sort.
        QCOMPARE(command->before().value(0).from(), QTime(9, 0));
        QCOMPARE(command->after().value(1).from(), QTime(12, 0));
        QCOMPARE(command->after().value(1).name(), QStringLiteral("a"));
    }

    void releaseWithoutChangeRecordsNothing()
    {
        Fixture f({ "*a 9:00-10:00", "b 11:00-12:00" });
        // With no press there are no copies, so this must do nothing.
        f.model->recordAllTimeInfo(); // no press
        f.model->preserveAllTimeInfo();
        f.model->recordAllTimeInfo(); // a press without a move
        f.model->preserveAllTimeInfo();
        // 9:00 minus 600 minutes would be 23:00 of the day before; the day's start cuts the offset
        // to -540.
        f.model->moveTimeInfo(-600); // nine hours up to midnight
        // Zero is skipped rather than taken as "back to the press", which is why a is still at
        // 0:00 on the next line.
        f.model->moveTimeInfo(0); // an offset of 0 changes nothing
        QCOMPARE(rowsOf(f.model).first(), QStringLiteral("a 0:00-1:00"));
        // Counted from the press at 9:00, so a goes to 9:30-10:30 and not to 0:30.
        f.model->moveTimeInfo(30);
        f.model->setData(f.model->index(0), 540.0, KvTimeModel::FromTimeMinutesRole); // dragged back
        // Together with the start set above, this brings back 9:00-10:00. The release compares the
        // final rows with the press, so a drag that ends where it began is no undo step.
        f.model->setData(f.model->index(0), 600.0, KvTimeModel::ToTimeMinutesRole);
        f.model->recordAllTimeInfo();
        QCOMPARE(rowsOf(f.model), QStringList({ "a 9:00-10:00", "b 11:00-12:00" }));
        QVERIFY(f.recorded.isEmpty());
        QCOMPARE(f.resets.count(), 0);
    }

    // Offsets are minutes from the press. Without Alt the smallest room that any selected slot has
    // before a still folder or URL slot or the day's edge limits the whole group; with Alt only
    // the day does.
    void movesAreClampedByTheDayAndStillNeighbours_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<QStringList>("expected");
        // 120 minutes would end the slot at 25:00; the room after 23:00 is 60.
        QTest::newRow("last slot stops at 24:00")
            << QStringList { "*a 22:00-23:00" } << 120.0 << false << QStringList { "a 23:00-24:00" };
        QTest::newRow("first slot stops at 0:00") << QStringList { "*a 1:00-2:00", "b 5:00-6:00" } << -120.0
                                                  << false << QStringList { "a 0:00-1:00", "b 5:00-6:00" };
        // The room is 11:00 - 10:00 = 60 minutes. The trigger at 10:30 ends up inside a, which is
        // allowed.
        QTest::newRow("stops at the next folder slot, a trigger between sets no limit")
            << QStringList { "*a 9:00-10:00", "t 10:30", "b 11:00-12:00" } << 120.0 << false
            << QStringList { "a 10:00-11:00", "t 10:30", "b 11:00-12:00" };
        QTest::newRow("stops at the previous folder slot")
            << QStringList { "a 9:00-10:00", "t 10:30", "*b 11:00-12:00" } << -120.0 << false
            << QStringList { "a 9:00-10:00", "t 10:30", "b 10:00-11:00" };
        // For a, the slot right behind it is selected and so moves along; the limit is the 60
        // minutes from the end of b to the start of c.
        QTest::newRow("two selected neighbours move as a block")
            << QStringList { "*a 9:00-10:00", "*b 10:00-11:00", "c 12:00-13:00" } << 120.0 << false
            << QStringList { "a 10:00-11:00", "b 11:00-12:00", "c 12:00-13:00" };
        // The gap from a to b is 30 minutes, and c, though it has room to midnight, moves by the
        // same 30 so that the group keeps its spacing.
        QTest::newRow("a group around a still slot stops at it")
            << QStringList { "*a 9:00-10:00", "b 10:30-11:00", "*c 12:00-13:00" } << 120.0 << false
            << QStringList { "a 9:30-10:30", "b 10:30-11:00", "c 12:30-13:30" };
        // Only 20 minutes are free before b, and the trigger takes the same 20 from 9:30 to 9:50.
        QTest::newRow("a selected trigger inside the group follows it")
            << QStringList { "*a 9:00-10:00", "*t 9:30", "b 10:20-11:00" } << 60.0 << false
            << QStringList { "a 9:20-10:20", "t 9:50", "b 10:20-11:00" };
        QTest::newRow("an offset past the slot's length moves, never stretches")
            << QStringList { "*a 9:00-10:00" } << 180.0 << false << QStringList { "a 12:00-13:00" };
        // The trigger may land inside u, since a group of triggers alone is not stopped by folder
        // or URL slots.
        QTest::newRow("only triggers selected: the day alone limits") << QStringList { "*t 9:30",
            "u 10:00-11:00" } << 60.0 << false << QStringList { "t 10:30", "u 10:00-11:00" };
        QTest::newRow("only triggers selected, near midnight") << QStringList { "u 10:00-11:00",
            "*t 23:30" } << 60.0 << false << QStringList { "u 10:00-11:00", "t 24:00" };
        // The rows stay in their old order although a now starts after b: sorting is left to the
        // release, which this test does not make.
        QTest::newRow("Alt passes over neighbours") << QStringList { "*a 9:00-10:00",
            "b 11:00-12:00" } << 150.0 << true << QStringList { "a 11:30-12:30", "b 11:00-12:00" };
        // The limit comes from a, which ends at 23:00 and has 60 minutes left, not from the
        // trigger, which starts later.
        QTest::newRow("Alt stops at 24:00 by the group's latest end") << QStringList { "*a 20:00-23:00",
            "*t 21:00" } << 120.0 << true << QStringList { "a 21:00-24:00", "t 22:00" };
        // The earliest start, 0:30, allows 30 minutes, so b also moves by only 30.
        QTest::newRow("Alt stops at 0:00") << QStringList { "*a 0:30-1:00", "*b 2:00-3:00" } << -120.0 << true
                                           << QStringList { "a 0:00-0:30", "b 1:30-2:30" };
        // Its room before it is negative: the group must stay, not jump the other way.
        QTest::newRow("a trigger inside a still folder slot holds the group")
            << QStringList { "u 10:00-11:00", "*t 10:30", "*a 12:00-13:00" } << -60.0 << false
            << QStringList { "u 10:00-11:00", "t 10:30", "a 12:00-13:00" };
        QTest::newRow("nothing selected moves nothing")
            << QStringList { "a 9:00-10:00" } << 60.0 << false << QStringList { "a 9:00-10:00" };
    }

    void movesAreClampedByTheDayAndStillNeighbours()
    {
        QFETCH(QStringList, rows);
        QFETCH(double, offset);
        QFETCH(bool, alt);
        QFETCH(QStringList, expected);
        Fixture f(rows);
        QSignalSpy changed(f.model, &QAbstractItemModel::dataChanged);
        f.model->preserveAllTimeInfo();
        // The first step is overtaken by the second: every step starts again from the press.
        if (alt) {
            f.model->moveTimeInfoOverride(offset / 2);
            f.model->moveTimeInfoOverride(offset);
        } else {
            f.model->moveTimeInfo(offset / 2);
            f.model->moveTimeInfo(offset);
        }
        QCOMPARE(rowsOf(f.model), expected);
        // The roles are compared as an exact, ordered list. When nothing moved there are no
        // signals and the loop has nothing to check.
        for (const QList<QVariant>& change : std::as_const(changed)) {
            QCOMPARE(change.at(2).value<QList<int>>(),
                QList<int>({ KvTimeModel::FromRole, KvTimeModel::ToRole, KvTimeModel::TimeRangeTextRole,
                    KvTimeModel::TimeInfoRole }));
        }
        QCOMPARE(f.resets.count(), 0);
    }

    // The rows are not selected: an edge is dragged by row index. Minutes count from midnight, so
    // 700 is 11:40.
    void resizingKeepsThreeMinutesAndStopsAtNeighbours_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("role");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QString>("expected");
        // Kept as int because the column is declared int, and QtTest does not accept a value of
        // another type, such as the enum itself.
        const int top = KvTimeModel::FromTimeMinutesRole;
        const int bottom = KvTimeModel::ToTimeMinutesRole;
        const QStringList day { "a 9:00-10:00", "t 10:30", "b 11:00-12:00" };
        // The end is at minute 600, so 700 is cut to 597.
        QTest::newRow("top edge down stops 3 minutes before the end")
            << day << 0 << top << 700.0 << "a 9:57-10:00";
        QTest::newRow("bottom edge up stops 3 minutes after the start")
            << day << 2 << bottom << 600.0 << "b 11:00-11:03";
        QTest::newRow("bottom edge down stops at the next folder slot, past a trigger")
            << day << 0 << bottom << 700.0 << "a 9:00-11:00";
        // 500 is 8:20, inside a; the limit is the end of a at minute 600.
        QTest::newRow("top edge up stops at the previous folder slot, past a trigger")
            << day << 2 << top << 500.0 << "b 10:00-12:00";
        // Minutes below zero are cut to zero, not rejected.
        QTest::newRow("top edge above midnight gives 0:00") << day << 0 << top << -20.0 << "a 0:00-10:00";
        QTest::newRow("bottom edge of the last slot reaches 24:00")
            << day << 2 << bottom << 1440.0 << "b 11:00-24:00";
        QTest::newRow("a free move within the limits") << day << 0 << bottom << 615.0 << "a 9:00-10:15";
    }

    void resizingKeepsThreeMinutesAndStopsAtNeighbours()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, row);
        QFETCH(int, role);
        QFETCH(double, minutes);
        QFETCH(QString, expected);
        Fixture f(rows);
        f.model->preserveAllTimeInfo();
        // setData() must report success even where it stores a corrected value instead of the one
        // given.
        QVERIFY(f.model->setData(f.model->index(row), minutes, role));
        QCOMPARE(rowsOf(f.model).at(row), expected);
        f.model->recordAllTimeInfo(); // may move the row past a trigger it now starts before
        // Looks for the row anywhere: when b is stretched to 10:00-12:00 it now starts before the
        // trigger at 10:30, and the sort puts it in front.
        QVERIFY2(rowsOf(f.model).contains(expected), qPrintable(rowsOf(f.model).join(", ")));
        QCOMPARE(f.recorded.size(), 1);
        QCOMPARE(f.resets.count(), 0);
    }

    void correctionsOutsideTheModel()
    {
        Fixture f({ "a 9:00-10:00" });
        QCOMPARE(f.model->correctFromMinutes(0, -5), 0.0);
        // There is only row 0, so for rows 3 and -1 the value must come back as given.
        QCOMPARE(f.model->correctFromMinutes(3, 77), 77.0);
        QCOMPARE(f.model->correctFromMinutes(-1, 77), 77.0);
        QCOMPARE(f.model->correctToMinutes(3, 2000), 2000.0);
        QCOMPARE(f.model->correctToMinutes(0, 2000), 2000.0); // no upper bound: the slot stores 24:00
        // The start is at minute 540, so the earliest end is 540 + 3.
        QCOMPARE(f.model->correctToMinutes(0, 100), 543.0);
    }

    void recordedStepUndoesAndRedoesTheExactRows()
    {
        KvCalendarManager manager(nullptr, m_dir.filePath(QStringLiteral("m.orvad")));
        manager.createDateInfoContainers();
        // The dates exist only once the containers are made and the range is set, so these two
        // calls come before any date is asked for.
        QVERIFY2(manager.getCalendarModel()->resetDateRange(true),
            qPrintable(manager.getCalendarModel()->errorString()));
        KvDateInfoContainer* dates = manager.getDateInfoContainer(KvDefs::DIT_Date);
        // Counted from the container's first date, so that the test does not depend on where the
        // range begins.
        const QDate day = dates->firstDate().addDays(3);
        KvTimeModel* model = manager.getTimeModel(day, KvDefs::DIT_Date);
        QVERIFY(model);
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        appendRows(model, { "a 9:00-10:00", "*b 10:00-11:00", "t 11:30", "c 13:00-14:00" });
        const QStringList pressRows = rowsOf(model);
        const QStringList pressUuids = model->rowUuids();
        KvUndo* stack = manager.undoStack();
        // Taken after the rows are filled in, so the counts below measure only what the gestures
        // record.
        const int depth = stack->stack().count();

        model->preserveAllTimeInfo();
        // b goes to 8:30-9:30 and overlaps a, which starts at 9:00.
        model->moveTimeInfoOverride(-90); // b before a: the release swaps them
        model->recordAllTimeInfo();
        QCOMPARE(stack->stack().count(), depth); // the overlap was rolled back
        QCOMPARE(rowsOf(model), pressRows);

        model->preserveAllTimeInfo();
        // b ends at 11:00 and c starts at 13:00, so 120 minutes fit exactly. The new start at
        // 12:00 lies behind the trigger at 11:30, so the release also changes the order.
        model->moveTimeInfo(120); // stops at c
        model->recordAllTimeInfo();
        const QStringList moved { "a 9:00-10:00", "t 11:30", "b 12:00-13:00", "c 13:00-14:00" };
        QCOMPARE(stack->stack().count(), depth + 1);
        // QUndoStack::push() calls redo() at once, on rows that already are in their final state.
        QCOMPARE(rowsOf(model), moved); // the push did not run the move a second time
        const QStringList movedUuids = model->rowUuids();

        stack->undo();
        QCOMPARE(rowsOf(model), pressRows);
        QCOMPARE(model->rowUuids(), pressUuids);
        QCOMPARE(selectedNames(model), QStringList({ "b" }));
        // After the undo, row 1 is b again. Clearing its selection here shows that the redo brings
        // selection back too, not just times and order.
        model->timeInfo(1)->setSelected(false);
        stack->redo();
        QCOMPARE(rowsOf(model), moved);
        QCOMPARE(model->rowUuids(), movedUuids);
        QCOMPARE(selectedNames(model), QStringList({ "b" })); // as the snapshot had it
        stack->undo();
        QCOMPARE(rowsOf(model), pressRows);
        QCOMPARE(resets.count(), 0);
    }

    void undoAfterTheRowsWereRebuiltStillRestoresThem()
    {
        KvCalendarManager manager(nullptr, m_dir.filePath(QStringLiteral("r.orvad")));
        manager.createDateInfoContainers();
        QVERIFY(manager.getCalendarModel()->resetDateRange(true));
        const QDate day = manager.getDateInfoContainer(KvDefs::DIT_Date)->firstDate().addDays(5);
        KvTimeModel* model = manager.getTimeModel(day, KvDefs::DIT_Date);
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        appendRows(model, { "*a 9:00-10:00", "b 11:00-12:00" });
        model->preserveAllTimeInfo();
        // a goes from 9:00 to 12:00, past b, so the undo has to restore both times and order.
        model->moveTimeInfoOverride(180);
        model->recordAllTimeInfo();
        // Only the release is on the stack; filling in the rows added no step.
        QCOMPARE(manager.undoStack()->stack().count(), 1);
        // Rows made anew (as other commands' undo does) have new objects: the step still finds its rows.
        model->replaceAllTimeInfo(model->allTimeInfoCopies());
        manager.undoStack()->undo();
        QCOMPARE(rowsOf(model), QStringList({ "a 9:00-10:00", "b 11:00-12:00" }));
        manager.undoStack()->redo();
        QCOMPARE(rowsOf(model), QStringList({ "b 11:00-12:00", "a 12:00-13:00" }));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it for
// the test to link.
QTEST_MAIN(TestKvTimeModelMove)
#include "tst_kvtimemodelmove.moc"
