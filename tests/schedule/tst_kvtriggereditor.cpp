// The trigger list model and the trigger editor manager: rows and roles, the insert hook, the nine
// actions' enabled states, handing edited infos back, Select All only with focus in the list, the
// write-through into the slot and one undo step per editor opening.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfocontainer.h"
#include "kvexecutableinfomodel.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvtriggereditormanager.h"
#include "kvundo.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// Used both as the date of the slots and for the model look-up, with DIT_DayOfWeek each time, so
// that slot and model belong to the same weekday.
const QDate kMonday(2006, 7, 10);

// Starts from the predefined info and overrides only the name, plus the path for a user-defined
// one: "tool" becomes /usr/bin/tool. A preset keeps the path it was given. The paths are plain
// data here, as no test in this class runs a trigger.
KvExecutableInfo program(const QString& name, KvDefs::TriggerTypes type = KvDefs::TRG_UserDefined)
{
    KvExecutableInfo info = KvExecutableInfo::predefinedInfo(type);
    info.setName(name);
    if (type == KvDefs::TRG_UserDefined)
        info.setPath(QStringLiteral("/usr/bin/") + name);
    return info;
}

// Keeps the order of the names. Two calls with the same names give separate lists that the model
// takes as equal, which the "no reset" tests rely on.
QList<KvExecutableInfo> programs(const QStringList& names)
{
    QList<KvExecutableInfo> list;
    for (const QString& name : names)
        list.append(program(name));
    return list;
}

// Compares by name alone: tests using it check order and membership, and would not notice a
// changed path or type.
QStringList namesOf(const QList<KvExecutableInfo>& list)
{
    QStringList names;
    for (const KvExecutableInfo& info : list)
        names.append(info.name());
    return names;
}

// Gives false both for a disabled action and for an id the manager does not know, so a test for
// "disabled" must check getAction() too if the action has to exist.
bool enabled(const KvTriggerEditorManager& manager, KvDefs::Actions id)
{
    QAction* action = manager.getAction(id);
    return action && action->isEnabled();
}
} // namespace

// Each test makes its own model or manager as a local. Tests that need a real slot get it from
// triggerSlot(), and that slot belongs to the calendar in m_calendar, so the calendar has to
// outlive the local trigger editor manager.
class TestKvTriggerEditor : public QObject {
    Q_OBJECT
private:
    // Holds the schedule files given to the calendars and is deleted together with the test
    // object.
    QTemporaryDir m_dir;
    // Owner of the time models and the undo stack. Each triggerSlot() call replaces it and
    // destroys the previous calendar, so slots from an earlier call must not be used afterwards.
    std::unique_ptr<KvCalendarManager> m_calendar;

    // A trigger slot with the given programs on a weekly date of a manager with an undo stack.
    KvTimeInfo* triggerSlot(const QStringList& names)
    {
        // Counts across all tests, giving t1.orvad, t2.orvad and so on, so that no two calendars
        // share a schedule file.
        static int files = 0;
        m_calendar = std::make_unique<KvCalendarManager>(
            nullptr, m_dir.filePath(QStringLiteral("t%1.orvad").arg(++files)));
        m_calendar->createDateInfoContainers();
        // QVERIFY expands to a plain return and cannot be used in a function with a result. Each
        // step that fails therefore gives nullptr, and callers must check for it before they use
        // the slot.
        if (!m_calendar->getCalendarModel()->resetDateRange(true))
            return nullptr;
        KvTimeModel* model = m_calendar->getTimeModel(kMonday, KvDefs::DIT_DayOfWeek);
        if (!model)
            return nullptr;
        // This local ends with the function. Callers get the model's own entry at index 0, the
        // only slot inserted here, and that is the object the editor manager writes into.
        KvTimeInfo slot(kMonday, 600, 600, KvDefs::TIT_Trigger, KvDefs::DIT_DayOfWeek);
        slot.setExecutableInfo(programs(names));
        if (!model->insertInStartOrder(slot))
            return nullptr;
        return model->timeInfo(0);
    }
    // Number of entries on the calendar's undo stack. It needs a calendar, so triggerSlot() has to
    // run first; before that the pointer is null.
    int undoSteps() const { return m_calendar->undoStack()->stack().count(); }

private slots:
    // A failure in initTestCase() makes Qt Test skip all the test functions, so the others need
    // not check the folder again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Runs after each test function, once its locals are gone. A trigger editor manager still
    // holding a slot is thus destroyed before the calendar that owns the slot.
    void cleanup() { m_calendar.reset(); }

    void modelRolesSubstituteTheTypeNameForANamelessInfo()
    {
        KvExecutableInfoModel model;
        // Checks the model's consistency at every change it signals and turns violations into test
        // failures. It is declared after the model so that it is destroyed first.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        KvExecutableInfo restart = KvExecutableInfo::predefinedInfo(KvDefs::TRG_Restart);
        // With the name empty, NameRole shows the type's name in angle brackets, while
        // LocalizedNameRole stays empty. A view can so still tell that there is no real name. The
        // second row, which has a name, shows it without brackets.
        restart.setName(QString());
        restart.setArguments(QStringLiteral("/r"));
        restart.setDescription(QStringLiteral("again"));
        model.setExecutableInfoList({ restart, program(QStringLiteral("tool")) });
        const QModelIndex first = model.index(0);
        QCOMPARE(first.data(KvExecutableInfoModel::NameRole).toString(),
            QStringLiteral("<%1>").arg(KvExecutableInfo::typeToString(KvDefs::TRG_Restart)));
        QCOMPARE(first.data(KvExecutableInfoModel::LocalizedNameRole).toString(), QString());
        QCOMPARE(first.data(KvExecutableInfoModel::ArgsRole).toString(), QStringLiteral("/r"));
        QCOMPARE(first.data(KvExecutableInfoModel::DescriptionRole).toString(), QStringLiteral("again"));
        QCOMPARE(first.data(KvExecutableInfoModel::InnerFunctionRole).toBool(), true);
        QCOMPARE(first.data(KvExecutableInfoModel::PathRole).toString(), restart.path());
        const QModelIndex second = model.index(1);
        QCOMPARE(second.data(KvExecutableInfoModel::NameRole).toString(), QStringLiteral("tool"));
        QCOMPARE(second.data(KvExecutableInfoModel::MultipleRole).toBool(), true);
        // The model answers to its own roles only here: nothing comes back for the standard
        // display role, and a name cannot be written through setData(). Changes go through methods
        // such as replace().
        QVERIFY(!first.data(Qt::DisplayRole).isValid());
        QVERIFY(!model.setData(first, QStringLiteral("x"), KvExecutableInfoModel::NameRole));
        const QHash<int, QByteArray> roles = model.roleNames();
        // The numbers are written out on purpose as Qt::UserRole (256) plus an offset, so 257 is
        // the first role and 264 the eighth. Inserting or reordering roles shifts them and fails
        // here.
        QCOMPARE(roles.value(257), QByteArray("name"));
        QCOMPARE(roles.value(259), QByteArray("localizedName"));
        QCOMPARE(roles.value(261), QByteArray("args"));
        QCOMPARE(roles.value(264), QByteArray("multiple"));
    }

    void modelInsertHookTakesPendingInfosInOrderAndBlanksBeyond()
    {
        KvExecutableInfoModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setExecutableInfoList(programs({ QStringLiteral("a"), QStringLiteral("d") }));
        // Inserting b and c at row 1 of a, d pushes d to row 3. The new rows 1 and 2 become the
        // selection.
        QVERIFY(model.insertNew(1, programs({ QStringLiteral("b"), QStringLiteral("c") })));
        QCOMPARE(namesOf(model.executableInfoList()),
            QStringList({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d") }));
        QCOMPARE(model.selectionCount(), 2);
        QVERIFY(model.isSelected(1) && model.isSelected(2));
        // Rows asked for without pending infos are blank.
        QVERIFY(model.insertRows(4, 1, QModelIndex()));
        // Row 4 was the end of the four-row list, so the call appended. Infos from the earlier
        // insertNew() must not turn up again: the row is undefined, not a second "b".
        QCOMPARE(model.infoAt(4)->type(), KvDefs::TRG_Undefined);
        // With five rows, position 9 lies beyond the end. The call is refused as a whole and
        // leaves no gap or blank rows; replace() refuses row 7 in the same way.
        QVERIFY(!model.insertNew(9, programs({ QStringLiteral("x") })));
        QCOMPARE(model.rowCount(), 5);
        QVERIFY(!model.replace(7, program(QStringLiteral("y"))));
        QVERIFY(model.replace(0, program(QStringLiteral("z"))));
        QCOMPARE(model.infoAt(0)->name(), QStringLiteral("z"));
        // Valid rows are 0 to 4. One past the end gives nullptr, so callers can test the pointer
        // instead of the range.
        QCOMPARE(model.infoAt(5), nullptr);
    }

    void replacingTheListResetsAndDropsTheSelectionButAnEqualListDoesNothing()
    {
        KvExecutableInfoModel model;
        model.setExecutableInfoList(programs({ QStringLiteral("a"), QStringLiteral("b") }));
        model.setSelection(1);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // The list is built anew, so equality is decided by content and not by shared storage. A
        // reset here would cost the view its selection for no change.
        model.setExecutableInfoList(programs({ QStringLiteral("a"), QStringLiteral("b") }));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(model.selectionCount(), 1);
        QSignalSpy counts(&model, &KvExecutableInfoModel::countChanged);
        model.clear();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.selectionCount(), 0);
        QCOMPARE(counts.count(), 1);
        model.clear();
        // Clearing an empty model emits countChanged again. Listeners must not take the signal as
        // proof that the number of rows differs from before.
        QCOMPARE(counts.count(), 2);
    }

    void constructionEnablesOnlyAdd()
    {
        KvTriggerEditorManager manager;
        const KvDefs::Actions ids[] = { KvDefs::Act_SelectAll, KvDefs::Act_DeselectAll, KvDefs::Act_Edit,
            KvDefs::Act_Remove, KvDefs::Act_MoveUp, KvDefs::Act_MoveDown, KvDefs::Act_MoveToTop,
            KvDefs::Act_MoveToBottom };
        // getAction() is tested as well because enabled() is also false for a missing action,
        // which would let an absent one pass as disabled.
        for (KvDefs::Actions id : ids)
            QVERIFY2(manager.getAction(id) && !enabled(manager, id), qPrintable(QString::number(id)));
        QVERIFY(enabled(manager, KvDefs::Act_Add));
        QCOMPARE(manager.getAction(KvDefs::Act_Add)->text(), QStringLiteral("Add"));
        // An id outside the manager's own actions gives nullptr, not a disabled placeholder.
        QCOMPARE(manager.getAction(KvDefs::Act_Copy), nullptr);

        QSignalSpy requests(&manager, &KvTriggerEditorManager::triggerInfoEditorOpenRequested);
        manager.getAction(KvDefs::Act_Add)->trigger();
        QCOMPARE(requests.count(), 1);
        auto* info = requests.at(0).at(0).value<KvExecutableInfo*>();
        QVERIFY(info);
        QCOMPARE(info->type(), KvDefs::TRG_Undefined);
        // Row -1 means that the info has no row yet. Handed back to setModifiedInfo() with that
        // row, it is appended instead of replacing an entry.
        QCOMPARE(requests.at(0).at(1).toInt(), -1);
        // The manager is the parent, so an info that is never handed back is still freed with the
        // manager.
        QCOMPARE(info->parent(), &manager);
    }

    void newEntriesAreNamedByTheRowCountAndSelected()
    {
        KvTriggerEditorManager manager;
        QSignalSpy current(manager.model(), &KorvantaControl::KvListModel::currentIndexChangeRequested);
        QVERIFY(manager.insertNew());
        // The number is the row count before the insertion, so the first entry in an empty list is
        // 0 and the fourth is 3.
        QCOMPARE(manager.model()->infoAt(0)->name(), QStringLiteral("New Data: 0"));
        QCOMPARE(current.last().at(0).toInt(), 0);
        QVERIFY(manager.addNew());
        QVERIFY(manager.addNew());
        QVERIFY(manager.addNew());
        QCOMPARE(manager.model()->infoAt(3)->name(), QStringLiteral("New Data: 3"));
        // Each new entry replaces the selection instead of adding to it: after four insertions
        // only row 3 is selected, and the current index follows it.
        QCOMPARE(manager.model()->selectionCount(), 1);
        QVERIFY(manager.model()->isSelected(3));
        QCOMPARE(current.last().at(0).toInt(), 3);
        QCOMPARE(manager.model()->infoAt(3)->type(), KvDefs::TRG_Undefined);
    }

    void actionsFollowCountAndSelection_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("selected");
        // Select All, Deselect All, Edit, Delete, Move Up, Move Down, Move To Top, Move To Bottom
        QTest::addColumn<QList<bool>>("expected");
        QTest::newRow("nothing selected") << 3 << QList<int>() << QList<bool>({ 1, 0, 0, 0, 0, 0, 0, 0 });
        // Row 0 is already at the top, so Move Up and Move To Top are off. The last row mirrors
        // this with the two downward moves.
        QTest::newRow("first row") << 3 << QList<int>({ 0 }) << QList<bool>({ 1, 1, 1, 1, 0, 1, 0, 1 });
        QTest::newRow("middle row") << 3 << QList<int>({ 1 }) << QList<bool>({ 1, 1, 1, 1, 1, 1, 1, 1 });
        QTest::newRow("last row") << 3 << QList<int>({ 2 }) << QList<bool>({ 1, 1, 1, 1, 1, 0, 1, 0 });
        // Edit needs exactly one selected row. Row 0 is part of the selection and blocks both
        // upward moves, while row 2 below still leaves room to move the pair down.
        QTest::newRow("two rows") << 3 << QList<int>({ 0, 1 }) << QList<bool>({ 1, 1, 0, 1, 0, 1, 0, 1 });
        // Select All goes off once nothing is left to select. With both rows taken there is no
        // unselected row to move past, so all four moves are off too.
        QTest::newRow("all rows") << 2 << QList<int>({ 0, 1 }) << QList<bool>({ 0, 1, 0, 1, 0, 0, 0, 0 });
    }

    void actionsFollowCountAndSelection()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, selected);
        QFETCH(QList<bool>, expected);
        KvTriggerEditorManager manager;
        QStringList names;
        for (int i = 0; i < rows; ++i)
            names << QStringLiteral("p%1").arg(i);
        manager.setExecutableInfoList(programs(names));
        // addSelection() keeps the rows already selected; setSelection() would leave just the last
        // one.
        for (int row : selected)
            manager.model()->addSelection(row);
        // The order must match the columns of "expected", since the loop pairs the two lists by
        // index. A further action needs an entry in both and a higher loop limit.
        const KvDefs::Actions ids[] = { KvDefs::Act_SelectAll, KvDefs::Act_DeselectAll, KvDefs::Act_Edit,
            KvDefs::Act_Remove, KvDefs::Act_MoveUp, KvDefs::Act_MoveDown, KvDefs::Act_MoveToTop,
            KvDefs::Act_MoveToBottom };
        for (int i = 0; i < 8; ++i)
            QVERIFY2(enabled(manager, ids[i]) == expected.at(i),
                qPrintable(QStringLiteral("action %1: expected %2").arg(ids[i]).arg(expected.at(i))));
    }

    void replacingAThreeRowListWithOneRowDropsTheSelectionAndMoveUp()
    {
        KvTimeInfo* three = triggerSlot({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
        QVERIFY(three);
        // Belongs to no calendar and is declared before the manager, so it is still alive when the
        // manager lets go of it.
        KvTimeInfo one(kMonday, 700, 700, KvDefs::TIT_Trigger, KvDefs::DIT_DayOfWeek);
        one.setExecutableInfo(programs({ QStringLiteral("z") }));
        KvTriggerEditorManager manager;
        manager.setTimeInfo(three);
        // Row 2 does not exist in the one-row list set next. If the selection survived the change,
        // Move Up would stay enabled for a row that is gone.
        manager.model()->setSelection(2);
        QVERIFY(enabled(manager, KvDefs::Act_MoveUp));
        manager.setTimeInfo(&one);
        QCOMPARE(manager.model()->rowCount(), 1);
        QCOMPARE(manager.model()->selectionCount(), 0);
        QVERIFY(!enabled(manager, KvDefs::Act_MoveUp));
        QVERIFY(!enabled(manager, KvDefs::Act_MoveToTop));
        // Calling the method directly goes round the disabled action, so moveUp() itself has to
        // cope with an empty selection.
        manager.moveUp();
        QCOMPARE(namesOf(one.executableInfo()), QStringList({ QStringLiteral("z") }));
        // Switching slots must not write the new list into the slot that was left: the first one
        // still has a, b and c.
        QCOMPARE(namesOf(three->executableInfo()),
            QStringList({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
        manager.setTimeInfo(nullptr);
    }

    void editedInfosAreStoredAppendedOrDropped()
    {
        KvTriggerEditorManager manager;
        manager.setExecutableInfoList(programs({ QStringLiteral("a"), QStringLiteral("b") }));
        // A shutdown info handed back without a row is appended and deleted later.
        QPointer<KvExecutableInfo> shutdown = new KvExecutableInfo(&manager);
        shutdown->applyWithPredefinedInfo(KvDefs::TRG_Shutdown);
        // The return value is the row the info was stored at. Two rows existed, so the appended
        // one is row 2; an editor that stays open keeps this number for its next call.
        QCOMPARE(manager.setModifiedInfo(shutdown, -1), 2);
        QCOMPARE(manager.model()->rowCount(), 3);
        QCOMPARE(manager.model()->infoAt(2)->type(), KvDefs::TRG_Shutdown);
        // The deletion needs the event loop, which QTRY_VERIFY runs while it waits. The QPointer
        // turns null by itself once the object is destroyed.
        QTRY_VERIFY(shutdown.isNull());

        // An undefined info stores nothing; the row passed in comes back.
        QPointer<KvExecutableInfo> blank = new KvExecutableInfo(&manager);
        QCOMPARE(manager.setModifiedInfo(blank, 1, false), 1);
        QCOMPARE(manager.model()->infoAt(1)->name(), QStringLiteral("b"));
        // Carries out any pending deleteLater() at once. The info being alive afterwards shows
        // that passing false requested no deletion, and not just that it was still waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!blank.isNull());

        // Applying while the editor stays open replaces the row it returned before.
        KvExecutableInfo* edited = new KvExecutableInfo(program(QStringLiteral("edited")));
        // The copy constructor gave it no parent. With the manager as parent it is freed at the
        // end, since the calls below leave it alive.
        edited->setParent(&manager);
        const int row = manager.setModifiedInfo(edited, -1, false);
        QCOMPARE(row, 3);
        edited->setName(QStringLiteral("edited again"));
        // Row 3 from the first call goes back in, so the entry is overwritten and the count stays
        // at 4. Passing -1 again would have added a fifth row.
        QCOMPARE(manager.setModifiedInfo(edited, row, false), 3);
        QCOMPARE(manager.model()->rowCount(), 4);
        QCOMPARE(manager.model()->infoAt(3)->name(), QStringLiteral("edited again"));
        QVERIFY(manager.model()->isSelected(3));

        // No info at all changes nothing.
        QCOMPARE(manager.setModifiedInfo(nullptr, 5), 5);
        QCOMPARE(manager.model()->rowCount(), 4);
        QVERIFY(!manager.replaceInfo(program(QStringLiteral("x")), 7));
        QCOMPARE(manager.model()->rowCount(), 4);
    }

    void editOpensACopyOfTheLastSelectedRow()
    {
        KvTriggerEditorManager manager;
        manager.setExecutableInfoList(programs({ QStringLiteral("a"), QStringLiteral("b") }));
        QSignalSpy requests(&manager, &KvTriggerEditorManager::triggerInfoEditorOpenRequested);
        manager.openTriggerInfoEditor(false);
        // Without a selected row there is nothing to edit, and no request is emitted, not even one
        // with a null info.
        QCOMPARE(requests.count(), 0);
        manager.model()->setSelection(1);
        manager.getAction(KvDefs::Act_Edit)->trigger();
        QCOMPARE(requests.count(), 1);
        auto* info = requests.at(0).at(0).value<KvExecutableInfo*>();
        QCOMPARE(info->name(), QStringLiteral("b"));
        QCOMPARE(requests.at(0).at(1).toInt(), 1);
        // The request carries a copy. Changes in an open editor reach the model only when the info
        // is handed back, so closing without applying leaves the row as it was.
        info->setName(QStringLiteral("changed"));
        QCOMPARE(manager.model()->infoAt(1)->name(), QStringLiteral("b"));
    }

    void selectAllActsOnlyWhileARegisteredItemHasFocus()
    {
        QQuickWindow window;
        window.resize(200, 200);
        auto* list = new QQuickItem(window.contentItem());
        // A child of the registered list, as a delegate would be. Focus in it has to count as
        // focus in the list, although the row itself is not registered.
        auto* row = new QQuickItem(list);
        auto* otherField = new QQuickItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.requestActivate();
        // An item gets active focus only while its window is active, so the focus checks below
        // would fail without this wait.
        QTRY_VERIFY(window.isActive());

        KvTriggerEditorManager manager;
        manager.setExecutableInfoList(programs({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
        manager.registerItem(list);
        QObject menu; // a registered item that is no Quick item and never has focus
        manager.registerItem(&menu);

        otherField->forceActiveFocus();
        QVERIFY(otherField->hasActiveFocus());
        manager.getAction(KvDefs::Act_SelectAll)->trigger();
        // The action is enabled and was triggered, yet nothing is selected: the focus is looked up
        // when the command runs and does not change the enabled state.
        QCOMPARE(manager.model()->selectionCount(), 0);

        row->forceActiveFocus();
        QVERIFY(row->hasActiveFocus());
        manager.getAction(KvDefs::Act_SelectAll)->trigger();
        QCOMPARE(manager.model()->selectionCount(), 3);
        manager.getAction(KvDefs::Act_DeselectAll)->trigger();
        QCOMPARE(manager.model()->selectionCount(), 0);

        // A destroyed item leaves the set.
        delete list;
        // Deleting the list took its child row along, and with it the item that had the focus. A
        // pointer left in the manager's set would be read by the next call.
        otherField->forceActiveFocus();
        // Called without the action to show that the focus check sits in selectAll() itself.
        manager.selectAll();
        QCOMPARE(manager.model()->selectionCount(), 0);
    }

    void aSlotWithAnEqualListDoesNotResetTheModel()
    {
        KvTimeInfo* slot = triggerSlot({ QStringLiteral("a"), QStringLiteral("b") });
        QVERIFY(slot);
        KvTriggerEditorManager manager;
        manager.setExecutableInfoList(programs({ QStringLiteral("a"), QStringLiteral("b") }));
        QSignalSpy resets(manager.model(), &QAbstractItemModel::modelReset);
        manager.setTimeInfo(slot);
        // The manager takes the slot as its target even when the rows are already the same, so
        // later edits go there. Setting no slot then empties the list.
        QCOMPARE(resets.count(), 0);
        QCOMPARE(manager.timeInfo(), slot);
        manager.setTimeInfo(nullptr);
        QCOMPARE(manager.model()->rowCount(), 0);
    }

    void anEditorOpeningBecomesOneUndoStep()
    {
        KvTimeInfo* slot = triggerSlot({ QStringLiteral("first") });
        QVERIFY(slot);
        // The insertion in triggerSlot() records no step, so the counts below start from zero.
        QCOMPARE(undoSteps(), 0);
        KvTriggerEditorManager manager;
        manager.setTimeInfo(slot);
        QVERIFY(manager.addInfo(program(QStringLiteral("second"))));
        QVERIFY(manager.addInfo(program(QStringLiteral("third"))));
        // Every edit reaches the slot at once, without undo.
        QCOMPARE(namesOf(slot->executableInfo()),
            QStringList({ QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") }));
        QCOMPARE(undoSteps(), 0);
        manager.model()->setSelection(1);
        QVERIFY(manager.remove());
        // After row 1, "second", is removed, "third" moves up to row 1. Selecting that row and
        // moving it to the top gives third, first.
        manager.model()->setSelection(1);
        manager.moveToTop();
        QCOMPARE(namesOf(slot->executableInfo()), QStringList({ QStringLiteral("third"), QStringLiteral("first") }));
        QCOMPARE(undoSteps(), 0);

        manager.applyExecutableInfo();
        manager.setTimeInfo(nullptr);
        // Two additions, a removal and a move end up as one step, recorded by
        // applyExecutableInfo(). Letting go of the slot afterwards must not add another.
        QCOMPARE(undoSteps(), 1);
        QCOMPARE(namesOf(slot->executableInfo()), QStringList({ QStringLiteral("third"), QStringLiteral("first") }));
        m_calendar->undoStack()->undo();
        // One undo goes back to the list as it was when the slot was set, past all the states in
        // between.
        QCOMPARE(namesOf(slot->executableInfo()), QStringList({ QStringLiteral("first") }));
        m_calendar->undoStack()->redo();
        QCOMPARE(namesOf(slot->executableInfo()), QStringList({ QStringLiteral("third"), QStringLiteral("first") }));

        // Opening and closing again without a change records nothing.
        manager.setTimeInfo(slot);
        manager.applyExecutableInfo();
        manager.setTimeInfo(nullptr);
        QCOMPARE(undoSteps(), 1);
    }

    void aSlotThatGoesAwayLeavesTheEditor()
    {
        KvTimeInfo* slot = triggerSlot({ QStringLiteral("a") });
        QVERIFY(slot);
        KvTriggerEditorManager manager;
        manager.setTimeInfo(slot);
        QSignalSpy changed(&manager, &KvTriggerEditorManager::timeInfoChanged);
        KvTimeModel* model = m_calendar->getTimeModel(kMonday, KvDefs::DIT_DayOfWeek);
        QVERIFY(model->removeTimeInfoAt(0));
        // Waits because the manager may notice the removal only when the event loop runs. From
        // then on it must hold no pointer to the slot.
        QTRY_COMPARE(manager.timeInfo(), nullptr);
        // The spy was made after setTimeInfo(), so the signal counted here comes from the slot's
        // disappearance. How often it is emitted is left open.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(manager.model()->rowCount(), 0);
        // Nothing is written to, or read from, the slot any more.
        manager.applyExecutableInfo();
        // Without a slot the list can still be edited; the new row lives in the model alone, and
        // the undo stack stays empty.
        QVERIFY(manager.addNew());
        QCOMPARE(undoSteps(), 0);
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc output is included at the end, after the class
// definition. Without it the program does not link.
QTEST_MAIN(TestKvTriggerEditor)
#include "tst_kvtriggereditor.moc"
