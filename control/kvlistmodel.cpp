/*
 * Keeps a multi-selection by row number beside the rows that a derived model stores. selectionMap
 * holds the selected rows in ascending order, and the last entry of selectionOrder is the range
 * anchor; neither is computed from the other, so a change to the selection must update both.
 * Changes to the rows run between Qt's begin and end calls with a storage hook in the middle.
 * insertRows and removeRows do not renumber the selection, which is left to their callers.
 */
#include "kvlistmodel.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>

namespace KorvantaControl {

KvListModel::KvListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // A derived model that replaces or clears its rows resets; a selection of the old rows must not
    // survive it, or Move Up/Down would act on rows that no longer exist.
    connect(this, &QAbstractItemModel::modelReset, this, &KvListModel::dropSelectionAfterReset);
}

int KvListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return itemNames.size();
}

QVariant KvListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1 and so fails the range test too.
    const int row = index.row();
    if (!inRange(row))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return itemName(row);
    case SelectedRole:
        return itemSelected(row);
    default:
        return QVariant();
    }
}

QStringList KvListModel::mimeTypes() const
{
    return { QString::fromLatin1(MimeType) };
}

QMimeData* KvListModel::mimeData(const QModelIndexList& indexes) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const QModelIndex& index : indexes) {
        // Row numbers are written in the order the indexes arrive, as 32-bit integers with no
        // count in front.
        if (index.isValid())
            stream << qint32(index.row());
    }
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(MimeType), bytes);
    return mime;
}

Qt::DropActions KvListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool KvListModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // A row equal to rowCount() is allowed and appends.
    if (count < 1 || row < 0 || row > rowCount())
        return false;
    beginInsertRows(parent, row, row + count - 1);
    insertItems(row, count);
    endInsertRows();
    return true;
}

bool KvListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (count < 1 || row < 0 || row >= rowCount())
        return false;
    // A range running past the end is cut at the last row.
    count = qMin(count, rowCount() - row);
    beginRemoveRows(parent, row, row + count - 1);
    removeItems(row, count);
    endRemoveRows();
    return true;
}

bool KvListModel::moveRows(const QModelIndex&, int, int, const QModelIndex&, int)
{
    // The list views reorder through move(); drops are not taken.
    return true;
}

Qt::ItemFlags KvListModel::flags(const QModelIndex& index) const
{
    // The root carries no flags, as Qt's item-model contract wants of a flat list.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
}

QHash<int, QByteArray> KvListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(NameRole, "name");
    names.insert(SelectedRole, "selected");
    return names;
}

QString KvListModel::itemName(int row) const
{
    // Both bounds are tested because a derived model can override rowCount(), and itemNames may
    // then be shorter than the model.
    if (row < 0 || row >= itemNames.size() || !inRange(row))
        return QString();
    return itemNames.at(row);
}

bool KvListModel::itemSelected(int row) const
{
    return selectionMap.value(row, false);
}

int KvListModel::selectionCount() const
{
    // This class only stores true in the map and removes the key on deselection, so the number of
    // keys is the number of selected rows.
    return selectionMap.size();
}

bool KvListModel::moveRow(const QModelIndex& sourceParent, int sourceRow,
    const QModelIndex& destinationParent, int destinationChild)
{
    if (!inRange(sourceRow) || !inRange(destinationChild) || sourceRow == destinationChild)
        return false;
    // Qt wants the row to insert before, counted as things stand before the move, so a downward
    // move needs one more: 1 to 3 passes 4, while 3 to 1 passes 1. moveItem gets the final row
    // instead.
    const int beginDestination = sourceRow < destinationChild ? destinationChild + 1 : destinationChild;
    beginMoveRows(sourceParent, sourceRow, sourceRow, destinationParent, beginDestination);
    selectionMap.remove(sourceRow);
    selectionOrder.removeAll(sourceRow);
    moveItem(sourceRow, destinationChild);
    // The moved row ends up selected; the rows that shifted keep the entries of their old numbers.
    selectionMap.insert(destinationChild, true);
    selectionOrder.append(destinationChild);
    endMoveRows();
    emitSelectionChanged(sourceRow);
    emitSelectionChanged(destinationChild);
    return true;
}

void KvListModel::move(int source, int destination, int count)
{
    Q_UNUSED(count) // exactly one row moves, as the list delegate's drag expects
    moveRow(QModelIndex(), source, QModelIndex(), destination);
}

int KvListModel::lastSelectedIndex() const
{
    return selectionOrder.isEmpty() ? -1 : selectionOrder.last();
}

void KvListModel::setSelection(int index)
{
    if (!inRange(index))
        return;
    // The old rows are merged with the new one so that each affected row is refreshed once: with 2
    // and 4 selected, choosing 3 refreshes 2, 3 and 4.
    QMap<int, bool> previous = clearAllSelections(true);
    selectionMap.insert(index, true);
    selectionOrder = { index };
    previous.insert(index, true);
    for (auto it = previous.cbegin(); it != previous.cend(); ++it)
        emitSelectionChanged(it.key());
    emit selectionCountChanged(selectionCount());
}

void KvListModel::changeSelectionRange(int index)
{
    const int count = rowCount();
    if (count == 0)
        return;
    // An index beyond either end selects up to the nearest existing row. Without an anchor the
    // target is selected alone and becomes the anchor.
    const int target = qBound(0, index, count - 1);
    const int anchor = lastSelectedIndex();
    if (anchor == -1) {
        setSelection(target);
        return;
    }
    QMap<int, bool> previous = clearAllSelections(true);
    // Only the anchor goes into the order, not the whole range, so the next range starts from the
    // same row: anchor 5 with target 2 selects 2 to 5, and a following target 7 selects 5 to 7.
    selectionOrder = { anchor };
    const int first = qMax(0, qMin(anchor, target));
    const int last = qMin(count - 1, qMax(anchor, target));
    for (int row = first; row <= last; ++row) {
        selectionMap.insert(row, true);
        previous.insert(row, true);
    }
    for (auto it = previous.cbegin(); it != previous.cend(); ++it)
        emitSelectionChanged(it.key());
    emit selectionCountChanged(selectionCount());
}

QMap<int, bool> KvListModel::clearAllSelections(bool withoutEmit)
{
    const QMap<int, bool> previous = selectionMap;
    if (withoutEmit) {
        // The silent form leaves it to the caller to refresh the rows returned and to announce the
        // new count.
        selectionOrder.clear();
        selectionMap.clear();
        return previous;
    }
    beginResetModel();
    // Cleared before endResetModel(), whose modelReset signal runs dropSelectionAfterReset(); that
    // finds an empty map and does not announce the count a second time.
    selectionOrder.clear();
    selectionMap.clear();
    endResetModel();
    emit selectionCountChanged(selectionCount());
    return previous;
}

void KvListModel::addSelection(int index)
{
    if (!inRange(index))
        return;
    selectionMap.insert(index, true);
    selectionOrder.append(index);
    emitSelectionChanged(index);
    emit selectionCountChanged(selectionCount());
}

void KvListModel::removeSelection(int index)
{
    if (!inRange(index))
        return;
    selectionMap.remove(index);
    selectionOrder.removeAll(index);
    emitSelectionChanged(index);
    emit selectionCountChanged(selectionCount());
}

bool KvListModel::isSelected(int index) const
{
    // Going through data() gives false for a row out of range and respects a derived
    // itemSelected().
    return data(this->index(index), SelectedRole).toBool();
}

void KvListModel::selectAll()
{
    const int count = rowCount();
    if (count == 0)
        return;
    // Read before clearing, which empties the order. Without an anchor the order becomes { -1 },
    // and lastSelectedIndex() still answers -1.
    const int anchor = lastSelectedIndex();
    clearAllSelections(true);
    selectionOrder = { anchor };
    for (int row = 0; row < count; ++row)
        selectionMap.insert(row, true);
    emit dataChanged(index(0), index(count - 1), { SelectedRole });
    emit selectionCountChanged(selectionCount());
}

bool KvListModel::removeSelectedItems()
{
    // Highest row first, so that a removal never shifts a row still to be removed.
    const QList<int> rows = selectionMap.keys();
    int removed = 0;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (!removeRows(*it, 1, QModelIndex()))
            continue;
        selectionMap.remove(*it);
        selectionOrder.removeOne(*it);
        ++removed;
    }
    if (removed == 0)
        return false;
    // removeRows() sends neither of these signals, so they go out once, after the last removal.
    emit countChanged(rowCount());
    emit selectionCountChanged(selectionCount());
    return true;
}

bool KvListModel::insertNew(int index, const QStringList& data)
{
    // Stored before the insertion so that a derived insertItems() can read the new data from it.
    // An empty list is refused further down, because insertRows() needs at least one row.
    insertionData = data;
    return insertAndSelect(index, data.size(), { NameRole, SelectedRole, Qt::DisplayRole });
}

QList<int> KvListModel::selectedRowsInRange() const
{
    QList<int> rows;
    for (auto it = selectionMap.cbegin(); it != selectionMap.cend(); ++it) {
        if (inRange(it.key()))
            rows.append(it.key());
    }
    return rows;
}

// Renumbers a selected row while keeping its place in selectionOrder, so that the anchor stays
// with the same item: with the order { 4, 2 }, moving row 2 to 1 gives { 4, 1 }. Called before
// endMoveRows(), so that views reacting to the move find the selection already renumbered.
void KvListModel::moveSelectedRow(int from, int to)
{
    selectionMap.remove(from);
    selectionMap.insert(to, true);
    const int at = selectionOrder.indexOf(from);
    if (at >= 0)
        selectionOrder[at] = to;
}

void KvListModel::moveUp(int num)
{
    const QList<int> rows = selectedRowsInRange();
    if (num < 1 || rows.isEmpty() || rows.first() == 0)
        return;
    // The topmost selected row limits the whole group, which keeps the gaps: rows 2 and 5 asked to
    // move by 3 move by 2, to 0 and 3.
    const int distance = qMin(num, rows.first());
    // Ascending: a row moved earlier never lies between a later row and its destination.
    for (const int row : rows) {
        const int destination = row - distance;
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), destination);
        moveItem(row, destination);
        moveSelectedRow(row, destination);
        endMoveRows();
    }
    emit itemsMoved();
}

void KvListModel::moveDown(int num)
{
    const QList<int> rows = selectedRowsInRange();
    const int count = rowCount();
    if (num < 1 || rows.isEmpty() || rows.last() >= count - 1)
        return;
    const int distance = qMin(num, count - rows.last() - 1);
    // Descending, the mirror of moveUp(): the lower of two adjacent rows must leave first, or the
    // upper one would take over its selection entry. With 6 rows, 1 and 3 asked to move by 5 move
    // by 2, to 5 and then 3.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int row = *it;
        const int destination = row + distance;
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), destination + 1);
        moveItem(row, destination);
        moveSelectedRow(row, destination);
        endMoveRows();
    }
    emit itemsMoved();
}

void KvListModel::moveToTop()
{
    const QList<int> rows = selectedRowsInRange();
    // The first selected row's number is the distance to the top, so rows 3 and 5 end at 0 and 2.
    if (!rows.isEmpty() && rows.first() > 0)
        moveUp(rows.first());
}

void KvListModel::moveToBottom()
{
    const QList<int> rows = selectedRowsInRange();
    const int count = rowCount();
    if (!rows.isEmpty() && rows.last() < count - 1)
        moveDown(count - rows.last() - 1);
}

int KvListModel::minimumSelectionIndex() const
{
    // The map is sorted by row, so its first key is the smallest. Unlike selectedRowsInRange(),
    // this does not filter out rows past the end.
    return selectionMap.isEmpty() ? -1 : selectionMap.firstKey();
}

int KvListModel::maximumSelectionIndex() const
{
    return selectionMap.isEmpty() ? -1 : selectionMap.lastKey();
}

bool KvListModel::insertAndSelect(int row, int count, const QList<int>& roles)
{
    if (!insertRows(row, count, QModelIndex()))
        return false;
    // Done after the insertion, so a refused insertion leaves the old selection alone. The first
    // new row becomes the anchor: 3 rows inserted at 2 select 2 to 4 with anchor 2.
    clearAllSelections(false);
    selectionOrder.append(row);
    for (int r = row; r < row + count; ++r)
        selectionMap.insert(r, true);
    emit dataChanged(index(row), index(row + count - 1), roles);
    emit countChanged(rowCount());
    emit selectionCountChanged(selectionCount());
    return true;
}

void KvListModel::changeCurrentIndex(int index)
{
    emit currentIndexChangeRequested(index);
}

void KvListModel::forceEmitItemsMovedSignal()
{
    emit itemsMoved();
}

void KvListModel::emitSelectionChanged(int row)
{
    // Rows past the end (left by a direct removeRows) have no index to refresh.
    if (inRange(row))
        emit dataChanged(index(row), index(row), { SelectedRole });
}

void KvListModel::dropSelectionAfterReset()
{
    // Noted before clearing, so that a reset without a selection announces no change.
    const bool hadSelection = !selectionMap.isEmpty();
    selectionOrder.clear();
    selectionMap.clear();
    if (hadSelection)
        emit selectionCountChanged(selectionCount());
}

} // namespace KorvantaControl
