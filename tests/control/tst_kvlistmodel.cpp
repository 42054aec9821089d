// The list model base: selection with its anchor, reordering that keeps the gaps between selected rows,
// insertion and removal, the MIME data, and the selection's fate when a derived model replaces its rows.

#include "kvlistmodel.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using KorvantaControl::KvListModel;

namespace {

// A derived model as the trigger list builds one: names as rows, the storage hooks on the name list.
class NameListModel : public KvListModel {
public:
    // Names are filled in without model signals, which is fine because nothing can be connected
    // yet. Each name records its starting row, so a later order can be read back from the names.
    explicit NameListModel(int rows = 0)
    {
        for (int i = 0; i < rows; ++i)
            itemNames << QStringLiteral("r%1").arg(i);
    }
    // The three hooks change only the name list and emit nothing. Announcing the rows is left to
    // the base class, and the model tester in the tests checks that it does so. `to` is the row's
    // final position, as QList::move takes it.
    void moveItem(int from, int to) override { itemNames.move(from, to); }
    void removeItems(int row, int count) override { itemNames.remove(row, count); }
    void insertItems(int row, int count) override
    {
        // Name i goes to `row + i`, which keeps the supplied order. When more rows are asked for
        // than `insertionData` has names, the rest are called `new`, as for a plain insertRows.
        for (int i = 0; i < count; ++i) {
            const QString name = i < insertionData.size() ? insertionData.at(i) : QStringLiteral("new");
            itemNames.insert(row + i, name);
        }
    }
    // Replaces everything inside a model reset and does not touch the selection itself, so
    // clearing it has to come from the base class reacting to the reset.
    void replaceRows(const QStringList& names)
    {
        beginResetModel();
        itemNames = names;
        endResetModel();
    }
    QStringList names() const { return itemNames; }
    QList<int> order() const { return selectionOrder; }
    // Tests compare this with ascending lists: after `set 1`, `add 5`, `add 3` they expect 1, 3,
    // 5, whatever the order of the clicks.
    QList<int> selectedRows() const { return selectionMap.keys(); }
};

// Turns original row numbers into the names given at construction, so an expected order { 0, 2, 1
// } becomes r0, r2, r1.
QStringList namesOf(const QList<int>& rows)
{
    QStringList names;
    for (int row : rows)
        names << QStringLiteral("r%1").arg(row);
    return names;
}

// Runs "set 2", "add 3", "remove 3", "range 6", "all" on the model.
void apply(KvListModel& model, const QStringList& ops)
{
    // Each operation is a word followed by numbers separated by single spaces. A missing first
    // number counts as 0, and `move` takes source, destination and an optional count that defaults
    // to 1. An unknown word records a failure and ends this function, leaving the remaining
    // operations undone.
    for (const QString& op : ops) {
        const QStringList parts = op.split(QLatin1Char(' '));
        const int arg = parts.size() > 1 ? parts.at(1).toInt() : 0;
        if (parts.at(0) == QLatin1String("set"))
            model.setSelection(arg);
        else if (parts.at(0) == QLatin1String("add"))
            model.addSelection(arg);
        else if (parts.at(0) == QLatin1String("remove"))
            model.removeSelection(arg);
        else if (parts.at(0) == QLatin1String("range"))
            model.changeSelectionRange(arg);
        else if (parts.at(0) == QLatin1String("all"))
            model.selectAll();
        else if (parts.at(0) == QLatin1String("up"))
            model.moveUp(arg);
        else if (parts.at(0) == QLatin1String("down"))
            model.moveDown(arg);
        else if (parts.at(0) == QLatin1String("top"))
            model.moveToTop();
        else if (parts.at(0) == QLatin1String("bottom"))
            model.moveToBottom();
        else if (parts.at(0) == QLatin1String("move"))
            model.move(arg, parts.at(2).toInt(), parts.size() > 3 ? parts.at(3).toInt() : 1);
        else
            QFAIL(qPrintable(QStringLiteral("unknown operation ") + op));
    }
}

// Merges all recorded dataChanged ranges into one set of rows, so the tests don't depend on
// whether the model sends one wide range or several narrow ones.
QSet<int> rowsOf(const QSignalSpy& dataChangedSpy)
{
    QSet<int> rows;
    for (const QList<QVariant>& args : dataChangedSpy) {
        const auto topLeft = args.at(0).value<QModelIndex>();
        const auto bottomRight = args.at(1).value<QModelIndex>();
        // Both corners of a dataChanged range are included, hence `<=`.
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            rows.insert(row);
    }
    return rows;
}

} // namespace

// Tests that add, remove or reorder rows through the model mostly attach a
// QAbstractItemModelTester, which turns a missing or inconsistent row signal into a test failure.
// Spies are created after the preparing calls, or cleared, so that they count only the step under
// test.
class TestKvListModel : public QObject {
    Q_OBJECT
private slots:
    void selectionFollowsClicks_data();
    void selectionFollowsClicks();
    void plainClickRefreshesOldAndNewRows();
    void selectionOnEmptyModelDoesNothing();
    void selectAllEmitsOneRangeChange();
    void clearAllSelectionsResetsOnlyWhenAsked();
    void reorderKeepsGaps_data();
    void reorderKeepsGaps();
    void moveRowRejectsRowsOutsideList_data();
    void moveRowRejectsRowsOutsideList();
    void insertRowsAppendsButNotPastEnd();
    void insertNewSelectsTheNewRows();
    void removeSelectedItemsRemovesHighestFirst();
    void removeSelectedItemsWithoutSelectionFails();
    void dataRolesAndFlags();
    void mimeDataRoundTrip();
    void replacingRowsClearsSelection_data();
    void replacingRowsClearsSelection();
    void movesIgnoreSelectedRowsPastTheEnd_data();
    void movesIgnoreSelectedRowsPastTheEnd();
    void forwardedRequestsAreSignalled();
};

// The anchor is the row a shift-click extends from, read through lastSelectedIndex, with -1 for
// none.
void TestKvListModel::selectionFollowsClicks_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("anchor");

    QTest::newRow("plain click replaces")
        << 10 << QStringList { "add 0", "add 5", "set 2" } << QList<int> { 2 } << 2;
    QTest::newRow("shift-click without anchor is a click")
        << 10 << QStringList { "range 3" } << QList<int> { 3 } << 3;
    // The range runs from anchor 4 to row 1, and the anchor remains 4 although row 1 was the last
    // one clicked.
    QTest::newRow("shift-click up to the anchor")
        << 10 << QStringList { "set 4", "range 1" } << QList<int> { 1, 2, 3, 4 } << 4;
    // The second range starts again from 4 and replaces the first, so rows 1 to 3 lose their
    // selection instead of joining 4 to 6.
    QTest::newRow("anchor stays for the next shift-click")
        << 10 << QStringList { "set 4", "range 1", "range 6" } << QList<int> { 4, 5, 6 } << 4;
    QTest::newRow("shift-click past the end is clamped")
        << 10 << QStringList { "set 7", "range 99" } << QList<int> { 7, 8, 9 } << 7;
    QTest::newRow("shift-click above the start is clamped")
        << 10 << QStringList { "set 2", "range -5" } << QList<int> { 0, 1, 2 } << 2;
    QTest::newRow("ctrl-click adds, last added is the anchor")
        << 10 << QStringList { "set 1", "add 5", "add 3" } << QList<int> { 1, 3, 5 } << 3;
    // Adding a selected row again must not record it twice, or one removal would leave row 3 as
    // the anchor of an empty selection.
    QTest::newRow("twice added, once removed")
        << 10 << QStringList { "add 3", "add 3", "remove 3" } << QList<int> {} << -1;
    // The model remembers the order of the clicks, not just the latest: with 3 gone, the row added
    // before it becomes the anchor.
    QTest::newRow("removing the anchor falls back to the previous one")
        << 10 << QStringList { "add 1", "add 3", "remove 3" } << QList<int> { 1 } << 1;
    QTest::newRow("select all keeps the anchor")
        << 4 << QStringList { "set 2", "all" } << QList<int> { 0, 1, 2, 3 } << 2;
    // Selecting everything is not a click on a row, so there is still no anchor even though all
    // rows are selected.
    QTest::newRow("select all without anchor") << 3 << QStringList { "all" } << QList<int> { 0, 1, 2 } << -1;
    // With five rows the valid ones are 0 to 4, so 5 is already outside. Unlike a range, which is
    // clamped, a single click outside is ignored and the earlier selection stays.
    QTest::newRow("out of range clicks do nothing")
        << 5 << QStringList { "set 1", "set 5", "add -1", "add 9", "remove 7" } << QList<int> { 1 } << 1;
}

void TestKvListModel::selectionFollowsClicks()
{
    QFETCH(int, rows);
    QFETCH(QStringList, ops);
    QFETCH(QList<int>, selected);
    QFETCH(int, anchor);

    NameListModel model(rows);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy countSpy(&model, &KvListModel::selectionCountChanged);
    apply(model, ops);

    QCOMPARE(model.selectedRows(), selected);
    QCOMPARE(model.lastSelectedIndex(), anchor);
    QCOMPARE(model.selectionCount(), selected.size());
    QCOMPARE(model.property("selectionCount").toInt(), selected.size());
    for (int row = 0; row < rows; ++row) {
        // The same state is read through the method and through the role a view uses, so the two
        // cannot drift apart.
        QCOMPARE(model.isSelected(row), selected.contains(row));
        QCOMPARE(model.data(model.index(row), KvListModel::SelectedRole).toBool(), selected.contains(row));
    }
    // Operations that change nothing may emit nothing. If there was a signal, the last one must
    // carry the final number of rows.
    if (!countSpy.isEmpty())
        QCOMPARE(countSpy.last().at(0).toInt(), selected.size());
}

void TestKvListModel::plainClickRefreshesOldAndNewRows()
{
    NameListModel model(10);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addSelection(0);
    model.addSelection(5);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setSelection(2);
    // Rows 0 and 5 lose the selection and row 2 gains it, so exactly these three are refreshed.
    // Only the selected role is named, which spares views from reading the names again.
    QCOMPARE(rowsOf(changed), (QSet<int> { 0, 2, 5 }));
    for (const auto& args : changed)
        QCOMPARE(args.at(2).value<QList<int>>(), QList<int> { KvListModel::SelectedRole });

    // A range selection refreshes the rows that lost the selection and the rows of the range.
    changed.clear();
    model.changeSelectionRange(4);
    QCOMPARE(rowsOf(changed), (QSet<int> { 2, 3, 4 }));
    changed.clear();
    // Adding row 8 makes it the anchor, so the range to 6 covers 6, 7, 8 and drops rows 2 to 4.
    // Row 2 must be refreshed or a view would go on drawing it as selected.
    model.addSelection(8);
    model.changeSelectionRange(6);
    QCOMPARE(model.selectedRows(), (QList<int> { 6, 7, 8 }));
    QVERIFY(rowsOf(changed).contains(2));
}

void TestKvListModel::selectionOnEmptyModelDoesNothing()
{
    NameListModel model(0);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy count(&model, &KvListModel::selectionCountChanged);
    // With no rows there is no last row to clamp to, so a range must be refused before clamping.
    // Row 0 is out of range here too, since it equals the count.
    model.changeSelectionRange(3);
    model.selectAll();
    model.setSelection(0);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(count.size(), 0);
    QCOMPARE(model.lastSelectedIndex(), -1);
}

void TestKvListModel::selectAllEmitsOneRangeChange()
{
    NameListModel model(7);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy count(&model, &KvListModel::selectionCountChanged);
    model.selectAll();
    // One signal covers rows 0 to 6 instead of one for each row, and the count is announced once
    // with its final value.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 0);
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>().row(), 6);
    QCOMPARE(count.size(), 1);
    QCOMPARE(count.at(0).at(0).toInt(), 7);
}

void TestKvListModel::clearAllSelectionsResetsOnlyWhenAsked()
{
    NameListModel model(5);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSelection(1);
    model.addSelection(3);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy count(&model, &KvListModel::selectionCountChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // With true the selection is dropped silently: no reset, no count signal, no dataChanged. The
    // former selection is returned, so the caller can still tell which rows need a refresh.
    const QMap<int, bool> previous = model.clearAllSelections(true);
    QCOMPARE(previous.keys(), (QList<int> { 1, 3 }));
    QCOMPARE(model.selectionCount(), 0);
    QCOMPARE(reset.size() + count.size() + changed.size(), 0);

    model.setSelection(2);
    count.clear();
    // Without the argument the model resets and announces a count of 0. The signal from selecting
    // row 2 was cleared just before, so the single one counted here comes from this call.
    const QMap<int, bool> fromQml = model.clearAllSelections();
    QCOMPARE(fromQml.keys(), QList<int> { 2 });
    QCOMPARE(reset.size(), 1);
    QCOMPARE(count.size(), 1);
    QCOMPARE(count.at(0).at(0).toInt(), 0);
    QCOMPARE(model.lastSelectedIndex(), -1);
}

// The selected rows move together by one distance, cut down to what the outermost of them has room
// for, so the gaps between them survive. `itemsMoved` is the expected number of signals, not of
// rows.
void TestKvListModel::reorderKeepsGaps_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QList<int>>("order"); // original row numbers in their new order
    QTest::addColumn<QList<int>>("selectedAfter");
    QTest::addColumn<int>("itemsMoved");

    QTest::newRow("up by one") << 6 << QList<int> { 2, 3 } << "up 1" << QList<int> { 0, 2, 3, 1, 4, 5 }
                               << QList<int> { 1, 2 } << 1;
    QTest::newRow("to top") << 6 << QList<int> { 2, 3 } << "top" << QList<int> { 2, 3, 0, 1, 4, 5 }
                            << QList<int> { 0, 1 } << 1;
    QTest::newRow("up at the top does nothing")
        << 6 << QList<int> { 0, 1 } << "up 1" << QList<int> { 0, 1, 2, 3, 4, 5 } << QList<int> { 0, 1 } << 0;
    // The first selected row is 1, so five steps are cut to one: 1 goes to 0 and 3 to 2. Moving
    // each as far as it could go would have closed the gap.
    QTest::newRow("up further than the first row keeps the gap")
        << 6 << QList<int> { 1, 3 } << "up 5" << QList<int> { 1, 0, 3, 2, 4, 5 } << QList<int> { 0, 2 } << 1;
    // Row 4 is one step from the last row 5, so both rows move by one: 1 to 2 and 4 to 5.
    QTest::newRow("to bottom keeps the gap") << 6 << QList<int> { 1, 4 } << "bottom"
                                             << QList<int> { 0, 2, 1, 3, 5, 4 } << QList<int> { 2, 5 } << 1;
    // Row 4 has two steps of room, so the full distance applies: 4 goes to 6 and 1 to 3.
    QTest::newRow("down by two with a gap") << 7 << QList<int> { 1, 4 } << "down 2"
                                            << QList<int> { 0, 2, 3, 1, 5, 6, 4 } << QList<int> { 3, 6 } << 1;
    QTest::newRow("down further than the end stops at the last row")
        << 5 << QList<int> { 2 } << "down 10" << QList<int> { 0, 1, 3, 4, 2 } << QList<int> { 4 } << 1;
    QTest::newRow("down at the bottom does nothing")
        << 4 << QList<int> { 3 } << "down 1" << QList<int> { 0, 1, 2, 3 } << QList<int> { 3 } << 0;
    // Row 3 is already last, so the distance is 0 and row 1 stays too, although it has room below
    // it.
    QTest::newRow("bottom at the bottom does nothing")
        << 4 << QList<int> { 1, 3 } << "bottom" << QList<int> { 0, 1, 2, 3 } << QList<int> { 1, 3 } << 0;
    QTest::newRow("nothing selected")
        << 4 << QList<int> {} << "up 1" << QList<int> { 0, 1, 2, 3 } << QList<int> {} << 0;
    QTest::newRow("a distance below one does nothing")
        << 4 << QList<int> { 2 } << "up 0" << QList<int> { 0, 1, 2, 3 } << QList<int> { 2 } << 0;
    // The count of 5 is ignored and only row 0 moves, ending at row 3. A drag move selects the row
    // where it lands and does not emit itemsMoved, unlike the up and down moves.
    QTest::newRow("drag move takes one row and selects it")
        << 6 << QList<int> {} << "move 0 3 5" << QList<int> { 1, 2, 3, 0, 4, 5 } << QList<int> { 3 } << 0;
    QTest::newRow("drag move upwards")
        << 6 << QList<int> { 4 } << "move 4 1" << QList<int> { 0, 4, 1, 2, 3, 5 } << QList<int> { 1 } << 0;
}

void TestKvListModel::reorderKeepsGaps()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, selected);
    QFETCH(QString, op);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, selectedAfter);
    QFETCH(int, itemsMoved);

    NameListModel model(rows);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int row : selected)
        model.addSelection(row);
    QSignalSpy moved(&model, &KvListModel::itemsMoved);
    QSignalSpy rowsMoved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy count(&model, &KvListModel::countChanged);

    apply(model, { op });

    QCOMPARE(model.names(), namesOf(order));
    QCOMPARE(model.selectedRows(), selectedAfter);
    for (int row = 0; row < rows; ++row)
        QCOMPARE(model.isSelected(row), selectedAfter.contains(row));
    QCOMPARE(moved.size(), itemsMoved);
    // Reordering leaves the number of rows alone, so countChanged must stay silent.
    QCOMPARE(count.size(), 0);
    // `move` cases are left out because they do move a row while expecting no itemsMoved.
    if (itemsMoved == 0 && !op.startsWith(QLatin1String("move")))
        QVERIFY(rowsMoved.isEmpty()); // a refused move announces nothing
}

void TestKvListModel::moveRowRejectsRowsOutsideList_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("destination");
    QTest::newRow("same row") << 2 << 2;
    QTest::newRow("negative source") << -1 << 2;
    // The destination is the row's final position, so 6 is outside a list of six. Qt's own
    // beginMoveRows counts differently and would accept the count as "after the last row".
    QTest::newRow("destination at the count") << 2 << 6;
    QTest::newRow("destination past the count") << 2 << 9;
    QTest::newRow("source at the count") << 6 << 1;
    QTest::newRow("negative destination") << 1 << -1;
}

void TestKvListModel::moveRowRejectsRowsOutsideList()
{
    QFETCH(int, source);
    QFETCH(int, destination);
    NameListModel model(6);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy rowsMoved(&model, &QAbstractItemModel::rowsMoved);
    QVERIFY(!model.moveRow(QModelIndex(), source, QModelIndex(), destination));
    // move returns nothing, so its refusal shows only in the effects: no signal, the same order
    // and, since a successful move selects the moved row, no selection.
    model.move(source, destination);
    QCOMPARE(rowsMoved.size(), 0);
    QCOMPARE(model.names(), namesOf({ 0, 1, 2, 3, 4, 5 }));
    QCOMPARE(model.selectionCount(), 0);
}

void TestKvListModel::insertRowsAppendsButNotPastEnd()
{
    NameListModel model(3);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Inserting at the count appends. After that there are five rows, so 6 lies past the end and
    // is refused, while removal already refuses 5 because no row is there.
    QVERIFY(model.insertRows(3, 2, QModelIndex()));
    QCOMPARE(model.rowCount(), 5);
    QVERIFY(!model.insertRows(6, 1, QModelIndex()));
    QVERIFY(!model.insertRows(-1, 1, QModelIndex()));
    QVERIFY(!model.insertRows(0, 0, QModelIndex()));
    QVERIFY(!model.removeRows(5, 1, QModelIndex()));
    QVERIFY(!model.removeRows(0, 0, QModelIndex()));
    QCOMPARE(model.rowCount(), 5);
    // Only the start has to be a valid row; the count is cut from nine to the two rows 3 and 4.
    QVERIFY(model.removeRows(3, 9, QModelIndex())); // a range past the end stops at the last row
    QCOMPARE(model.rowCount(), 3);
}

void TestKvListModel::insertNewSelectsTheNewRows()
{
    NameListModel model(4);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSelection(2);
    QSignalSpy count(&model, &KvListModel::countChanged);
    QSignalSpy selectionCount(&model, &KvListModel::selectionCountChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The old selection of row 2 is replaced by the inserted rows 0 and 1, and the first of them
    // becomes the anchor. Two rows still give a single countChanged with the new total of 6.
    QVERIFY(model.insertNew(0, { QStringLiteral("a"), QStringLiteral("b") }));
    QCOMPARE(model.names(), (QStringList { "a", "b", "r0", "r1", "r2", "r3" }));
    QCOMPARE(model.selectedRows(), (QList<int> { 0, 1 }));
    QCOMPARE(model.lastSelectedIndex(), 0);
    QCOMPARE(count.size(), 1);
    QCOMPARE(count.at(0).at(0).toInt(), 6);
    QCOMPARE(selectionCount.last().at(0).toInt(), 2);
    QCOMPARE(changed.size(), 1);
    // The selected role is included because the new rows are selected as they are inserted, so one
    // refresh delivers names and selection together.
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(),
        (QList<int> { KvListModel::NameRole, KvListModel::SelectedRole, Qt::DisplayRole }));

    // Row 9 is past the count of 6, and an empty list has nothing to insert. Both are refused
    // without touching the rows.
    QVERIFY(!model.insertNew(9, { QStringLiteral("x") }));
    QVERIFY(!model.insertNew(0, {}));
    QCOMPARE(model.rowCount(), 6);
}

void TestKvListModel::removeSelectedItemsRemovesHighestFirst()
{
    NameListModel model(6);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addSelection(1);
    model.addSelection(4);
    model.addSelection(3);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy count(&model, &KvListModel::countChanged);
    QSignalSpy selectionCount(&model, &KvListModel::selectionCountChanged);

    QVERIFY(model.removeSelectedItems());
    QCOMPARE(removed.size(), 3);
    // Rows were selected in the order 1, 4, 3 but go as 4, 3, 1. Removing row 1 first would shift
    // r3 and r4 up by one and make the remaining row numbers point at the wrong names. Argument 1
    // of rowsRemoved is the first removed row.
    QCOMPARE(removed.at(0).at(1).toInt(), 4);
    QCOMPARE(removed.at(1).at(1).toInt(), 3);
    QCOMPARE(removed.at(2).at(1).toInt(), 1);
    QCOMPARE(model.names(), namesOf({ 0, 2, 5 }));
    // Three removals are announced to views one by one, but the count only once, when all are
    // done.
    QCOMPARE(count.size(), 1);
    QCOMPARE(count.at(0).at(0).toInt(), 3);
    QCOMPARE(model.selectionCount(), 0);
    QCOMPARE(model.lastSelectedIndex(), -1);
    QCOMPARE(selectionCount.last().at(0).toInt(), 0);
}

void TestKvListModel::removeSelectedItemsWithoutSelectionFails()
{
    NameListModel model(3);
    QSignalSpy count(&model, &KvListModel::countChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QVERIFY(!model.removeSelectedItems());
    QCOMPARE(count.size() + removed.size(), 0);
}

void TestKvListModel::dataRolesAndFlags()
{
    NameListModel model(3);
    model.setSelection(1);
    QCOMPARE(model.data(model.index(2), Qt::DisplayRole).toString(), QStringLiteral("r2"));
    QCOMPARE(model.data(model.index(2), KvListModel::NameRole).toString(), QStringLiteral("r2"));
    QCOMPARE(model.data(model.index(1), KvListModel::SelectedRole).toBool(), true);
    QVERIFY(!model.data(model.index(1), Qt::DecorationRole).isValid());
    // Row 3 is past the end, so index() gives an invalid index and data must answer with an empty
    // variant.
    QVERIFY(!model.data(model.index(3), Qt::DisplayRole).isValid());
    QCOMPARE(model.itemName(7), QString());
    QCOMPARE(model.roleNames().value(KvListModel::NameRole), QByteArray("name"));
    QCOMPARE(model.roleNames().value(KvListModel::SelectedRole), QByteArray("selected"));
    QCOMPARE(model.roleNames().value(Qt::DisplayRole), QByteArray("display"));
    // The whole flag set is compared as a number, so a flag gained or lost by accident fails. An
    // invalid index has no flags at all.
    QCOMPARE(int(model.flags(model.index(0))), 45);
    QCOMPARE(int(model.flags(QModelIndex())), 0);
    QCOMPARE(model.supportedDropActions(), Qt::MoveAction);
    // moveRows reports success yet leaves the names in place; rows are reordered through move and
    // the up, down, top and bottom calls instead.
    QVERIFY(model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 2));
    QCOMPARE(model.names(), namesOf({ 0, 1, 2 }));
    QCOMPARE(model.property("count").toInt(), 3);
}

void TestKvListModel::mimeDataRoundTrip()
{
    NameListModel model(4);
    QCOMPARE(model.mimeTypes(), QStringList { QStringLiteral("application/x-kvlistmodel") });
    // The caller owns the returned data, hence the unique_ptr. The invalid index in the middle
    // must be skipped.
    std::unique_ptr<QMimeData> mime(model.mimeData({ model.index(2), QModelIndex(), model.index(0) }));
    QVERIFY(mime);
    const QByteArray bytes = mime->data(QStringLiteral("application/x-kvlistmodel"));
    // Each row is written as a 32-bit big-endian integer, QDataStream's default byte order: 2,
    // then 0. The rows keep the order of the given indexes and are not sorted.
    QCOMPARE(bytes, QByteArray::fromHex("0000000200000000"));

    QDataStream in(bytes);
    QList<int> rows;
    while (!in.atEnd()) {
        // The type must match the four bytes written for each row; with eight bytes the loop runs
        // twice.
        qint32 row = -1;
        in >> row;
        rows << row;
    }
    QCOMPARE(rows, (QList<int> { 2, 0 }));
}

void TestKvListModel::replacingRowsClearsSelection_data()
{
    QTest::addColumn<QStringList>("newRows");
    QTest::newRow("replaced by a shorter list") << QStringList { "x", "y" };
    QTest::newRow("cleared") << QStringList {};
    // Rows 4 and 5 exist in this list too, so dropping only rows past the end would keep them
    // selected. The names are new, so the old selection no longer means anything.
    QTest::newRow("replaced by a list as long") << QStringList { "a", "b", "c", "d", "e", "f" };
}

void TestKvListModel::replacingRowsClearsSelection()
{
    QFETCH(QStringList, newRows);
    NameListModel model(6);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSelection(4);
    model.addSelection(5);
    QSignalSpy selectionCount(&model, &KvListModel::selectionCountChanged);
    QSignalSpy moved(&model, &KvListModel::itemsMoved);

    model.replaceRows(newRows);

    QCOMPARE(model.selectionCount(), 0);
    QCOMPARE(model.lastSelectedIndex(), -1);
    // Clearing two selected rows is announced once, with the final count of 0.
    QCOMPARE(selectionCount.size(), 1);
    QCOMPARE(selectionCount.at(0).at(0).toInt(), 0);
    // Move Up has nothing to act on.
    model.moveUp();
    model.moveToTop();
    QCOMPARE(moved.size(), 0);
    QCOMPARE(model.names(), newRows);
}

void TestKvListModel::movesIgnoreSelectedRowsPastTheEnd_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("itemsMoved");
    // Rows 1 and 5 selected, then rows 3..5 removed directly: 5 is left past the end.
    QTest::newRow("up") << "up 1" << QList<int> { 1, 0, 2 } << 1;
    // The valid selected row 1 has one step of room in the three rows left, so r1 goes to row 2.
    // Were the stale row 5 taken as the lowest selected one, no room would remain.
    QTest::newRow("down") << "down 1" << QList<int> { 0, 2, 1 } << 1;
    QTest::newRow("to top") << "top" << QList<int> { 1, 0, 2 } << 1;
    QTest::newRow("to bottom") << "bottom" << QList<int> { 0, 2, 1 } << 1;
}

void TestKvListModel::movesIgnoreSelectedRowsPastTheEnd()
{
    QFETCH(QString, op);
    QFETCH(QList<int>, order);
    QFETCH(int, itemsMoved);
    NameListModel model(6);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addSelection(1);
    model.addSelection(5);
    // Removing rows directly does not adjust the selection, which is how row 5 stays selected in a
    // list of three.
    QVERIFY(model.removeRows(3, 3, QModelIndex())); // leaves the selection as it is
    QSignalSpy moved(&model, &KvListModel::itemsMoved);

    apply(model, { op });
    QCOMPARE(model.names(), namesOf(order));
    QCOMPARE(moved.size(), itemsMoved);
    QCOMPARE(model.rowCount(), 3);

    // With only the stale row left, nothing moves at all.
    model.removeSelection(model.names().indexOf(QStringLiteral("r1")));
    // r1 was looked up by name because the operation had moved it. Row 5 is still recorded, as
    // moves skip it without removing it.
    QCOMPARE(model.selectedRows(), QList<int> { 5 });
    moved.clear();
    apply(model, { "up 1", "down 1", "top", "bottom" });
    QCOMPARE(moved.size(), 0);
    QCOMPARE(model.names(), namesOf(order));
}

void TestKvListModel::forwardedRequestsAreSignalled()
{
    NameListModel model(3);
    QSignalSpy current(&model, &KvListModel::currentIndexChangeRequested);
    QSignalSpy moved(&model, &KvListModel::itemsMoved);
    model.changeCurrentIndex(2);
    // Both calls only pass a request on as a signal: the first carries the row, the second
    // announces a move although no row has moved.
    model.forceEmitItemsMovedSignal();
    QCOMPARE(current.size(), 1);
    QCOMPARE(current.at(0).at(0).toInt(), 2);
    QCOMPARE(moved.size(), 1);
}

// The model and QMimeData work with a plain QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestKvListModel)
#include "tst_kvlistmodel.moc"
