// The window's undo stack and the undo commands of slot and date edits: what each undo and redo puts back,
// the skipped first redo, merging of repeated edits, the view state restored with each step, and commands
// whose date was replaced or is gone by the time they run.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvcommand_createdefaulttimeinfo.h"
#include "kvcommand_createtimeinfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"
#include "kvundo.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// The first day stands for the default schedule. The other two are a real Monday and Wednesday of
// one week, so each maps to its own entry of the day-of-week container.
const QDate kDefaultDate(2006, 7, 1);
const QDate kMonday(2006, 7, 10);
const QDate kWednesday(2006, 7, 12);

// With empty undo and redo, the stack's own bookkeeping can be tested without a manager, a model
// or a slot.
class NoteCommand : public QUndoCommand {
public:
    void undo() override { }
    void redo() override { }
};

// Picks the slot value that valueOf() reads and edit() changes. The data tables carry it as an int
// column and the tests cast it back, so the enum needs no meta type.
enum Field { Name, Url, From, To };

// Builds the same value for the same name, which lets tests compare whole program lists:
// program("first") gets the path /usr/bin/first each time.
KvExecutableInfo program(const QString& name)
{
    KvExecutableInfo info;
    info.setType(KvDefs::TRG_UserDefined);
    info.setName(name);
    info.setPath(QStringLiteral("/usr/bin/") + name);
    return info;
}
} // namespace

// Each test gets a new manager with an empty stack, so steps() can be compared with plain numbers
// instead of a difference from an earlier count.
class TestKvUndo : public QObject {
    Q_OBJECT
private:
    // Declared before the manager, so it is destroyed after it and the folder outlives whatever
    // still uses a file in it.
    QTemporaryDir m_dir;
    std::unique_ptr<KvCalendarManager> m_manager;

    // The stack belongs to the manager of the running test, so a pointer to it must not be kept
    // from one test to the next.
    KvUndo* undo() const { return m_manager->undoStack(); }
    // Undone commands stay in this count until a new push drops them. It therefore shows how many
    // steps were recorded or merged, not how many can be undone at the moment.
    int steps() const { return undo()->stack().count(); }
    KvDateInfoContainer* container(KvDefs::DateInfoTypes type) const
    {
        return m_manager->getDateInfoContainer(type);
    }
    KvTimeModel* model(QDate date, KvDefs::DateInfoTypes type) const
    {
        return m_manager->getTimeModel(date, type);
    }

    // Three folder slots 01:00-02:00, 03:00-04:00, 05:00-06:00 and a trigger at 06:40.
    KvTimeModel* filled(QDate date, KvDefs::DateInfoTypes type)
    {
        KvTimeModel* target = model(date, type);
        // Minutes since midnight. The free hour between two slots leaves room for the start and
        // end edits of the tests: slot 1 runs from 180 to 240 and can grow down to 120 or up to
        // 300.
        const double spans[][2] = { { 60, 120 }, { 180, 240 }, { 300, 360 } };
        int n = 0;
        for (const auto& span : spans) {
            KvTimeInfo slot(date, span[0], span[1], KvDefs::TIT_Url, type);
            slot.setName(QStringLiteral("slot %1").arg(++n));
            slot.setUrl(QStringLiteral("/media/%1").arg(n));
            // Inserting straight into the model records no command, so a test that starts with
            // filled() still has zero steps.
            target->insertInStartOrder(slot);
        }
        // A trigger has the same start and end. At 400 it sorts behind the three folder slots and
        // becomes row 3, which the program list tests rely on.
        KvTimeInfo trigger(date, 400, 400, KvDefs::TIT_Trigger, type);
        trigger.setExecutableInfo({ program(QStringLiteral("first")) });
        target->insertInStartOrder(trigger);
        return target;
    }

    // Wraps text and minutes alike in a QVariant, so one test body serves all four fields. Names
    // and URLs come back as strings, times as doubles, matching the types in the data tables.
    static QVariant valueOf(const KvTimeInfo* slot, Field field)
    {
        switch (field) {
        case Name:
            return slot->name();
        case Url:
            return slot->url();
        case From:
            return slot->fromTimeToMinutes();
        case To:
            return slot->toTimeToMinutes();
        }
        // Reached only with a number outside the enum; the invalid variant then fails the
        // comparison in the test.
        return {};
    }

    // Goes through the slot's own undoable setters, so the change reaches the stack by the route
    // under test. Times may be corrected on the way: a value that must be found again unchanged
    // has to lie in a free gap.
    static void edit(KvTimeInfo* slot, Field field, const QVariant& value)
    {
        switch (field) {
        case Name:
            slot->renameWithUndo(value.toString());
            break;
        case Url:
            slot->changeUrlWithUndo(value.toString());
            break;
        case From:
            slot->changeFromTimeWithUndo(value.toDouble());
            break;
        case To:
            slot->changeToTimeWithUndo(value.toDouble());
            break;
        }
    }

    // A dummy edit of another field of the same slot, to come between two edits.
    static void otherEdit(KvTimeInfo* slot, Field field)
    {
        // The kind of command always differs from the one tested: a URL edit next to a rename, a
        // rename next to the rest. The added suffix makes the value new, since an unchanged value
        // would record nothing and leave the two edits adjacent.
        if (field == Name)
            slot->changeUrlWithUndo(slot->url() + QStringLiteral("/other"));
        else
            slot->renameWithUndo(slot->name() + QStringLiteral(" other"));
    }

private slots:
    // Qt Test runs this before each test function and again for each data row, so rows cannot see
    // each other's steps.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // A file of its own per test: some tests save.
        static int files = 0;
        // The counter is static and grows with each call, giving u1.orvad, u2.orvad and so on. A
        // test that saves cannot leave data for the next one to load.
        m_manager = std::make_unique<KvCalendarManager>(
            nullptr, m_dir.filePath(QStringLiteral("u%1.orvad").arg(++files)));
        m_manager->createDateInfoContainers();
        // On failure the message carries the model's own error text, and Qt Test skips the body of
        // that test.
        QVERIFY2(m_manager->getCalendarModel()->resetDateRange(true),
            qPrintable(m_manager->getCalendarModel()->errorString()));
    }

    // Also runs after a failed check. The spies and model testers are locals of the test function,
    // so they are gone before the models they watch.
    void cleanup() { m_manager.reset(); }

    void clearReportsNothingToUndoOrRedo()
    {
        KvUndo stack;
        QSignalSpy undoSpy(&stack, &KvUndo::canUndoChanged);
        QSignalSpy redoSpy(&stack, &KvUndo::canRedoChanged);
        // Nothing has been pushed yet, but clear() still has to report both states, once each,
        // even though neither changes.
        stack.clear();
        QCOMPARE(undoSpy.count(), 1);
        QCOMPARE(undoSpy.takeFirst().at(0).toBool(), false);
        QCOMPARE(redoSpy.count(), 1);
        QCOMPARE(redoSpy.takeFirst().at(0).toBool(), false);

        // Two pushes and one undo leave the stack in the middle, with one command on each side.
        // Both states are then true and clear() has to turn both off.
        stack.push(new NoteCommand);
        stack.push(new NoteCommand);
        stack.undo();
        QVERIFY(stack.canUndo() && stack.canRedo());
        // The pushes and the undo have sent signals of their own; dropping them leaves only those
        // of the next clear() to count.
        undoSpy.clear();
        redoSpy.clear();
        stack.clear();
        QVERIFY(!stack.canUndo() && !stack.canRedo());
        QCOMPARE(undoSpy.count(), 1); // once, not once from the stack and once more
        QCOMPARE(undoSpy.at(0).at(0).toBool(), false);
        QCOMPARE(redoSpy.count(), 1);
        QCOMPARE(stack.stack().count(), 0);
    }

    void managerReportsWhetherTheWindowCanUndo()
    {
        QSignalSpy spy(m_manager.get(), &KvCalendarManager::canMainUndoChanged);
        KvTimeModel* target = filled(kDefaultDate, KvDefs::DIT_Default);
        target->timeInfo(0)->renameWithUndo(QStringLiteral("renamed"));
        // Filling the model pushes nothing, so the single signal comes from the rename, which
        // takes the stack from empty to undoable.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        undo()->undo();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        undo()->redo();
        undo()->clear();
        // Only the last value is checked here, not the number of signals: the redo reports true
        // and the clear must end on false.
        QCOMPARE(spy.last().at(0).toBool(), false);
    }

    // Both values of a row differ from the original and from each other, otherwise an edit would
    // record nothing and the merge would not be tested.
    void fieldEditsUndoRedoAndMerge_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        QTest::newRow("rename") << int(Name) << QVariant(QStringLiteral("a"))
                                << QVariant(QStringLiteral("b"));
        QTest::newRow("url") << int(Url) << QVariant(QStringLiteral("/x")) << QVariant(QStringLiteral("/y"));
        // Slot 1 starts at 180 and the slot before it ends at 120, so 170 and 165 are taken
        // without correction. The end values 250 and 260 likewise stay below the next start at
        // 300.
        QTest::newRow("start") << int(From) << QVariant(170.0) << QVariant(165.0);
        QTest::newRow("end") << int(To) << QVariant(250.0) << QVariant(260.0);
    }

    void fieldEditsUndoRedoAndMerge()
    {
        QFETCH(int, field);
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        const Field f = Field(field);
        KvTimeModel* target = filled(kMonday, KvDefs::DIT_DayOfWeek);
        // Watches the model during the whole test and reports a failure if its signals and its
        // rows disagree at any change.
        QAbstractItemModelTester tester(target);
        KvTimeInfo* slot = target->timeInfo(1);
        const QVariant original = valueOf(slot, f);
        // A copy of all rows, so the undo is also shown to leave the neighbours and the other
        // fields of the slot as they were.
        const KvTimeInfoSnapshot before = target->allTimeInfoCopies();

        // The push runs the first redo: the change happens there.
        edit(slot, f, first);
        QCOMPARE(valueOf(slot, f), first);
        edit(slot, f, second);
        QCOMPARE(valueOf(slot, f), second);
        // The merged command keeps the old value of the first edit and the new value of the
        // second. For the start, 180 to 170 to 165 becomes one step: undo gives 180, not 170, and
        // redo gives 165.
        QCOMPARE(steps(), 1); // merged
        undo()->undo();
        QCOMPARE(valueOf(slot, f), original);
        QCOMPARE(target->allTimeInfoCopies(), before);
        undo()->redo();
        QCOMPARE(valueOf(slot, f), second);
        // Back to the original before the next part. The undone command is dropped by the next
        // push, so the count that follows starts from zero.
        undo()->undo();

        // Another edit in between keeps the steps apart.
        edit(slot, f, first);
        otherEdit(slot, f);
        edit(slot, f, second);
        // The two edits of the field are equal in kind and row, but only neighbours on the stack
        // can merge; with the other edit between them three steps remain.
        QCOMPARE(steps(), 3);
        // So does the same edit of another row.
        edit(target->timeInfo(2), f, f == From ? QVariant(290.0) : f == To ? QVariant(370.0) : second);
        // Row 2 spans 300 to 360. Its new start 290 lies after the end of row 1 and its new end
        // 370 before the trigger at 400, so neither is corrected.
        QCOMPARE(steps(), 4);
        for (int i = 0; i < 4; ++i)
            undo()->undo();
        QCOMPARE(target->allTimeInfoCopies(), before);
    }

    // Each setter gets the value the slot already has. The check at the end covers them all: one
    // command from any of these calls would make the count non-zero.
    void unchangedValuesRecordNothing()
    {
        KvTimeModel* target = filled(kDefaultDate, KvDefs::DIT_Default);
        KvTimeInfo* slot = target->timeInfo(1);
        slot->renameWithUndo(slot->name());
        slot->changeUrlWithUndo(slot->url());
        slot->changeFromTimeWithUndo(slot->fromTimeToMinutes());
        slot->changeToTimeWithUndo(slot->toTimeToMinutes());
        target->timeInfo(0)->changeToTimeWithUndo(target->timeInfo(0)->toTimeToMinutes());
        // The last argument asks for an undo step; an equal program list must still not produce
        // one.
        target->timeInfo(3)->changeExecutableInfo(target->timeInfo(3)->executableInfo(), true);
        QVERIFY(!target->removeTimeInfoWithUndo()); // nothing selected
        KvDateInfo* info = m_manager->getDateInfo(kDefaultDate, KvDefs::DIT_Default);
        // Creating the whole-day slot directly on the date records no step either, so the URL call
        // after it is tested against a stack that is still empty.
        info->createDefaultTimeInfo(QStringLiteral("/all-day"), false);
        info->changeDefaultTimeInfoUrlWithUndo(QStringLiteral("/all-day"));
        QCOMPARE(steps(), 0);
    }

    void startIsCorrectedBeforeItIsRecorded()
    {
        KvTimeModel* target = filled(kDefaultDate, KvDefs::DIT_Default);
        KvTimeInfo* slot = target->timeInfo(1);
        // The request of 30 minutes falls before slot 0, which covers 60 to 120. The command must
        // hold the corrected 120, not 30, or a redo would bring back a start that was never shown.
        slot->changeFromTimeWithUndo(30); // into the folder slot before: held at its end
        QCOMPARE(slot->fromTimeToMinutes(), 120.0);
        QCOMPARE(steps(), 1);
        // Comparison with the current start comes after the correction: 10 also becomes 120, which
        // equals what the slot has.
        slot->changeFromTimeWithUndo(10); // corrected to the start it has: nothing more
        QCOMPARE(steps(), 1);
        undo()->undo();
        QCOMPARE(slot->fromTimeToMinutes(), 180.0);
    }

    void removalUndoPutsRowsAndWholeDayBack()
    {
        KvTimeModel* target = filled(kDefaultDate, KvDefs::DIT_Default);
        QAbstractItemModelTester tester(target);
        KvDateInfo* info = m_manager->getDateInfo(kDefaultDate, KvDefs::DIT_Default);
        // The second argument selects the whole-day slot, so the removal takes it along with the
        // selected rows.
        info->createDefaultTimeInfo(QStringLiteral("/all-day"), true);
        target->timeInfo(0)->setSelected(true);
        target->timeInfo(2)->setSelected(true);
        const KvTimeInfoSnapshot before = target->allTimeInfoCopies();
        // Counts removals as they happen, since the final row count alone would not show a removal
        // that ran in two passes.
        QSignalSpy removed(target, &QAbstractItemModel::rowsRemoved);

        // The rows are removed by this call itself and the command is pushed afterwards. As a push
        // runs redo at once, the command has to skip that first run, or it would act on a day that
        // is already changed.
        QVERIFY(target->removeTimeInfoWithUndo());
        QCOMPARE(target->rowCount(), 2); // removed once: the first redo was skipped
        // Rows 0 and 2 are not adjacent, so they leave in two separate signals.
        QCOMPARE(removed.count(), 2);
        QVERIFY(!info->defaultTimeInfo());
        QCOMPARE(steps(), 1);

        undo()->undo();
        QCOMPARE(target->allTimeInfoCopies(), before);
        QVERIFY(target->timeInfo(0)->selected() && target->timeInfo(2)->selected());
        QVERIFY(info->defaultTimeInfo());
        QCOMPARE(info->defaultTimeInfoUrl(), QStringLiteral("/all-day"));
        QVERIFY(info->defaultTimeInfoSelected());

        // Now the redo has to do the work itself. The former row 1, "slot 2", moves up to row 0.
        undo()->redo();
        QCOMPARE(target->rowCount(), 2);
        QCOMPARE(target->timeInfo(0)->name(), QStringLiteral("slot 2"));
        QVERIFY(!info->defaultTimeInfo());
        undo()->undo();
        QCOMPARE(target->allTimeInfoCopies(), before);
    }

    void removalWithoutWholeDayLeavesItAlone()
    {
        KvTimeModel* target = filled(kDefaultDate, KvDefs::DIT_Default);
        KvDateInfo* info = m_manager->getDateInfo(kDefaultDate, KvDefs::DIT_Default);
        // Not selected this time, so the removal must not touch it.
        info->createDefaultTimeInfo(QStringLiteral("/all-day"), false);
        target->timeInfo(1)->setSelected(true);
        QVERIFY(target->removeTimeInfoWithUndo());
        QVERIFY(info->defaultTimeInfo());
        undo()->undo();
        QCOMPARE(target->rowCount(), 4);
        // The command has to remember that the whole-day slot was not part of the removal; a redo
        // that cleared the whole day would lose it.
        undo()->redo();
        QCOMPARE(target->rowCount(), 3);
        QVERIFY(info->defaultTimeInfo());
    }

    void programListUndoRestoresTheListBeforeTheRedo()
    {
        KvTimeModel* target = filled(kDefaultDate, KvDefs::DIT_Default);
        KvTimeInfo* trigger = target->timeInfo(3);
        // Equal to the list filled() gives the trigger, so it also serves as the original value in
        // the checks below.
        const QList<KvExecutableInfo> a { program(QStringLiteral("first")) };
        const QList<KvExecutableInfo> b { program(QStringLiteral("second")),
            program(QStringLiteral("third")) };
        const QList<KvExecutableInfo> c { program(QStringLiteral("fourth")) };

        trigger->changeExecutableInfo(b, true);
        QCOMPARE(trigger->executableInfo(), b);
        trigger->changeExecutableInfo(a, true);
        QCOMPARE(steps(), 2); // never merged
        undo()->undo();
        QCOMPARE(trigger->executableInfo(), b);
        undo()->undo();
        QCOMPARE(trigger->executableInfo(), a);

        // A change made without undo meanwhile is what the next undo goes back to.
        trigger->changeExecutableInfo(c, false);
        QCOMPARE(steps(), 2);
        // The redo first notes the list it finds, here c, and then sets b. The undo after it
        // therefore returns to c and not to the list a that was there when the command was made.
        undo()->redo();
        QCOMPARE(trigger->executableInfo(), b);
        undo()->undo();
        QCOMPARE(trigger->executableInfo(), c);
    }

    void wholeDayUrlUndoAndMerge()
    {
        KvDateInfo* info = m_manager->getDateInfo(kWednesday, KvDefs::DIT_DayOfWeek);
        KvTimeInfo* wholeDay = info->createDefaultTimeInfo(QStringLiteral("/start"), false);
        QSignalSpy urlSpy(info, &KvDateInfo::defaultTimeInfoUrlChanged);
        wholeDay->changeUrlWithUndo(QStringLiteral("/one"));
        wholeDay->changeUrlWithUndo(QStringLiteral("/two"));
        QCOMPARE(info->defaultTimeInfoUrl(), QStringLiteral("/two"));
        QCOMPARE(steps(), 1);
        // One step but two signals: each push ran its own redo, so each change was announced
        // before the commands were merged.
        QCOMPARE(urlSpy.count(), 2);
        undo()->undo();
        QCOMPARE(info->defaultTimeInfoUrl(), QStringLiteral("/start"));
        undo()->redo();
        QCOMPARE(info->defaultTimeInfoUrl(), QStringLiteral("/two"));
        // Another date's whole-day slot is its own step.
        KvDateInfo* other = m_manager->getDateInfo(kMonday, KvDefs::DIT_DayOfWeek);
        other->createDefaultTimeInfo(QString(), false);
        // The command on top of the stack is also a whole-day URL edit, and ends in the same text.
        // Only the date differs, and that has to be enough to prevent a merge.
        other->changeDefaultTimeInfoUrlWithUndo(QStringLiteral("/two"));
        QCOMPARE(steps(), 2);
    }

    void createdSlotFirstRedoSkipped()
    {
        KvTimeModel* target = model(kDefaultDate, KvDefs::DIT_Default);
        QAbstractItemModelTester tester(target);
        const QDateTime at(kDefaultDate, QTime(9, 0));
        qsizetype row = -1;
        // Makes the slot without recording it and returns its row, which the command needs in
        // order to find the slot when it is undone.
        QVERIFY(target->createTimeInfo(
            at, KvDefs::TIT_Url, QStringLiteral("made"), QStringLiteral("/m"), {}, &row));
        QCOMPARE(row, 0);
        // Emitting the model's signal sends the command to the manager's stack along the same
        // route the model uses for its own commands.
        emit target->pushCommandToUndoStack(new KvCommand::CreateTimeInfo(
            target, at, row, KvDefs::TIT_Url, QStringLiteral("made"), QStringLiteral("/m"), {}));
        QCOMPARE(target->rowCount(), 1);
        QCOMPARE(steps(), 1);
        undo()->undo();
        QCOMPARE(target->rowCount(), 0);
        // Only the first redo is skipped. This one must rebuild the slot from the values stored in
        // the command, as the original object is gone.
        undo()->redo();
        QCOMPARE(target->rowCount(), 1);
        QCOMPARE(target->timeInfo(0)->name(), QStringLiteral("made"));
        QCOMPARE(target->timeInfo(0)->from(), QTime(9, 0));
        undo()->undo();
        QCOMPARE(target->rowCount(), 0);
    }

    void createdWholeDayFirstRedoSkipped()
    {
        KvCalendarModel* calendar = m_manager->getCalendarModel();
        calendar->changeMainViewModel(KvDefs::DIT_Default, false);
        KvDateInfo* info = m_manager->getDateInfo(kDefaultDate, KvDefs::DIT_Default);
        KvTimeInfo blank;
        blank.setUrl(QStringLiteral("/whole"));
        // Index 0 addresses the only date used here, which is why the date's own slot is compared
        // with the result further down. The last argument selects the new slot.
        const KvTimeInfo* made = calendar->createDefaultTimeInfo(0, blank, KvDefs::DIT_Default, true);
        QVERIFY(made);
        emit calendar->pushCommandToUndoStack(new KvCommand::CreateDefaultTimeInfo(calendar, 0, *made));
        // Compares pointers, not contents, so a slot replaced by an equal one would fail too.
        // After the undo below, this pointer must no longer be used.
        QCOMPARE(info->defaultTimeInfo(), made); // the first redo made no second slot
        QCOMPARE(steps(), 1);
        undo()->undo();
        QVERIFY(!info->defaultTimeInfo());
        undo()->redo();
        QVERIFY(info->defaultTimeInfo());
        QCOMPARE(info->defaultTimeInfoUrl(), QStringLiteral("/whole"));
        QVERIFY(info->defaultTimeInfoSelected());
    }

    void dateRemovalUndoRestoresDatesAndSelection()
    {
        KvDateInfoContainer* weekly = container(KvDefs::DIT_DayOfWeek);
        KvTimeModel* monday = filled(kMonday, KvDefs::DIT_DayOfWeek);
        KvTimeModel* wednesday = filled(kWednesday, KvDefs::DIT_DayOfWeek);
        // Both days were filled alike. The different name shows up an undo that puts the rows of
        // one day into the other.
        wednesday->timeInfo(0)->setName(QStringLiteral("wednesday"));
        const KvTimeInfoSnapshot mondayRows = monday->allTimeInfoCopies();
        const KvTimeInfoSnapshot wednesdayRows = wednesday->allTimeInfoCopies();
        // The first call makes Monday the only selected day, the second adds Wednesday to it.
        weekly->selectDate(kMonday);
        weekly->toggleSelection(kWednesday);
        const KvDateSelection selection = weekly->dateSelection();
        QCOMPARE(selection.selectedDates.size(), 2);

        // The argument asks for an undo step. Both days go into one command, and their entries
        // stay in the container as blank dates.
        QVERIFY(weekly->removeSelectedDateInfos(true));
        QCOMPARE(steps(), 1);
        QVERIFY(weekly->dateInfo(kMonday)->isBlank());
        QVERIFY(weekly->dateInfo(kWednesday)->isBlank());

        // Moves the selection away, so finding the two days selected again after the undo proves
        // that the command restored it.
        weekly->selectDate(QDate(2006, 7, 16));
        undo()->undo();
        // The models are looked up again instead of using the earlier pointers, since removal and
        // undo may have put new objects in place of the dates.
        QCOMPARE(model(kMonday, KvDefs::DIT_DayOfWeek)->allTimeInfoCopies(), mondayRows);
        QCOMPARE(model(kWednesday, KvDefs::DIT_DayOfWeek)->allTimeInfoCopies(), wednesdayRows);
        QCOMPARE(weekly->dateSelection().selectedDates, selection.selectedDates);
        QCOMPARE(weekly->focusedDate(), selection.focusedDate);

        weekly->selectDate(QDate(2006, 7, 16)); // the redo removes what was selected then
        undo()->redo();
        QVERIFY(weekly->dateInfo(kMonday)->isBlank());
        QVERIFY(weekly->dateInfo(kWednesday)->isBlank());
    }

    void undoShowsTheKindAndSelectionOfTheEdit()
    {
        KvCalendarModel* calendar = m_manager->getCalendarModel();
        KvDateInfoContainer* weekly = container(KvDefs::DIT_DayOfWeek);
        KvDateInfoContainer* dates = container(KvDefs::DIT_Date);
        KvTimeModel* target = filled(kMonday, KvDefs::DIT_DayOfWeek);
        calendar->changeMainViewModel(KvDefs::DIT_DayOfWeek, false);
        weekly->selectDate(kMonday);
        weekly->toggleSelection(kWednesday);
        // This is the view at the moment of the edit, and what both undo and redo have to show
        // again.
        const KvDateSelection weeklySelection = weekly->dateSelection();
        target->timeInfo(0)->renameWithUndo(QStringLiteral("edited"));

        calendar->changeMainViewModel(KvDefs::DIT_Date, false);
        // Counted from the first date of the container, so the day lies within its range whatever
        // the current date is.
        const QDate someDay = dates->firstDate().addDays(20);
        dates->selectDate(someDay);
        const KvDateSelection dateSelection = dates->dateSelection();
        // Changes the weekly selection while the other kind is shown, so the undo has to restore
        // both the kind and the selection.
        weekly->selectDate(QDate(2006, 7, 15));

        undo()->undo();
        QCOMPARE(target->timeInfo(0)->name(), QStringLiteral("slot 1"));
        QCOMPARE(calendar->dateType(), KvDefs::DIT_DayOfWeek);
        QCOMPARE(weekly->dateSelection(), weeklySelection);
        QCOMPARE(dates->dateSelection(), dateSelection); // the other kind's selection is left alone

        // Disturbs the view once more; without this the redo would find it as the undo left it and
        // prove nothing.
        calendar->changeMainViewModel(KvDefs::DIT_Date, false);
        weekly->selectDate(QDate(2006, 7, 15));
        undo()->redo();
        QCOMPARE(target->timeInfo(0)->name(), QStringLiteral("edited"));
        QCOMPARE(calendar->dateType(), KvDefs::DIT_DayOfWeek);
        QCOMPARE(weekly->dateSelection(), weeklySelection);
    }

    void commandWithoutItsDateChangesNothingButTheView()
    {
        // A date the window does not hold: its command finds no time model when it runs.
        KvDateInfo stray(QDate(1990, 1, 1));
        stray.setType(KvDefs::DIT_Date);
        stray.setCalendarManager(m_manager.get());
        // This date was not made by a container, so its signal has to be connected by hand for its
        // commands to reach the stack.
        connect(&stray, &KvDateInfo::pushCommandToUndoStack, m_manager.get(),
            &KvCalendarManager::pushUndoCommand);
        stray.timeModel()->insertInStartOrder(
            KvTimeInfo(stray.date(), 60, 120, KvDefs::TIT_Url, KvDefs::DIT_Date));
        KvCalendarModel* calendar = m_manager->getCalendarModel();
        // The kind shown when the command is pushed is the one its undo must bring back, although
        // the undo has no slot to change.
        calendar->changeMainViewModel(KvDefs::DIT_Holiday, false);
        stray.timeModel()->timeInfo(0)->renameWithUndo(QStringLiteral("never"));
        QCOMPARE(steps(), 1);
        // The push ran the redo, which looks the date up through the window and finds none. The
        // name stays empty even though the slot itself still exists.
        QCOMPARE(stray.timeModel()->timeInfo(0)->name(), QString());
        calendar->changeMainViewModel(KvDefs::DIT_Default, false);
        undo()->undo();
        QCOMPARE(stray.timeModel()->timeInfo(0)->name(), QString());
        QCOMPARE(calendar->dateType(), KvDefs::DIT_Holiday);
    }

    void commandsFindTheirDateAfterItWasReplaced_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("rename") << int(Name) << QVariant(QStringLiteral("renamed"));
        QTest::newRow("url") << int(Url) << QVariant(QStringLiteral("/elsewhere"));
        // Slot 1 starts at 180 with free time back to 120, and ends at 240 with free time up to
        // 300, so 150 and 280 are kept as given.
        QTest::newRow("start") << int(From) << QVariant(150.0);
        QTest::newRow("end") << int(To) << QVariant(280.0);
    }

    // The date's objects are rebuilt by a reload from the file after the edit; undo and redo must work
    // on the new objects (a kept pointer would reach freed memory, which the sanitizer build reports).
    void commandsFindTheirDateAfterItWasReplaced()
    {
        QFETCH(int, field);
        QFETCH(QVariant, value);
        const Field f = Field(field);
        KvTimeModel* target = filled(kDefaultDate, KvDefs::DIT_Default);
        const QVariant original = valueOf(target->timeInfo(1), f);
        edit(target->timeInfo(1), f, value);
        // A second command of another kind, on row 3, so the program list is also undone on the
        // rebuilt objects.
        target->timeInfo(3)->changeExecutableInfo({ program(QStringLiteral("later")) }, true);
        QCOMPARE(steps(), 2);
        // The reload reads the file, so the edits have to be in it; otherwise the new model would
        // hold the old values and the undo would have nothing to revert.
        QVERIFY(m_manager->getCalendarModel()->saveAll());

        // Becomes null when the model is destroyed, which makes it possible to prove that the old
        // object is really gone.
        const QPointer<KvTimeModel> old(target);
        container(KvDefs::DIT_Default)->load();
        // Objects handed to deleteLater() are freed by the event loop, which is not running inside
        // the test. Sending these events by hand frees them now, before the undo runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull()); // the model the edits were made on is gone
        KvTimeModel* reloaded = model(kDefaultDate, KvDefs::DIT_Default);
        QVERIFY(reloaded);
        QCOMPARE(reloaded->rowCount(), 4);
        QCOMPARE(valueOf(reloaded->timeInfo(1), f), value);

        // Steps go back in reverse order: first the program list of row 3, then the field edit of
        // row 1.
        undo()->undo();
        QCOMPARE(reloaded->timeInfo(3)->executableInfo(),
            QList<KvExecutableInfo> { program(QStringLiteral("first")) });
        undo()->undo();
        QCOMPARE(valueOf(reloaded->timeInfo(1), f), original);
        // A single redo repeats only the older command, the field edit; the program list stays
        // undone.
        undo()->redo();
        QCOMPARE(valueOf(reloaded->timeInfo(1), f), value);
    }

    void removalFindsItsDateAfterItWasReplaced()
    {
        KvTimeModel* target = filled(kDefaultDate, KvDefs::DIT_Default);
        const KvTimeInfoSnapshot before = target->allTimeInfoCopies();
        target->timeInfo(1)->setSelected(true);
        QVERIFY(target->removeTimeInfoWithUndo());
        // Saved after the removal, so the reloaded date has three rows and the undo must insert
        // the missing one into a model that never held it.
        QVERIFY(m_manager->getCalendarModel()->saveAll());
        container(KvDefs::DIT_Default)->load();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        undo()->undo();
        KvTimeModel* reloaded = model(kDefaultDate, KvDefs::DIT_Default);
        QCOMPARE(reloaded->allTimeInfoCopies(), before);
        // The redo must remove the row from the rebuilt model as well, although the removal was
        // first made on another object.
        undo()->redo();
        QCOMPARE(reloaded->rowCount(), 3);
    }
};

// Supplies main() with an application object, which posted events need, and runs the private slots
// as tests. The class is declared in a source file, so its moc output has to be included below it.
QTEST_MAIN(TestKvUndo)
#include "tst_kvundo.moc"
