// Moving and resizing a date's slots with the mouse: the copies kept at the press, the moves of the
// selected group, the release that sorts, rolls back or records one undo step, and putting rows back to a
// snapshot. None of it resets the model: rows change through dataChanged and move through row moves.

#include "kvcommand_replacetimeinfo.h"
#include "kvtimemodel.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kMSecsPerDay = 24 * 60 * 60 * 1000;

// A time moved by a number of minutes; 23:59:59.999 counts as 24:00, and the result stays within the day.
QTime shifted(QTime time, double minutes)
{
    const qint64 base = time == KvTimeInfo::endOfDay() ? kMSecsPerDay : time.msecsSinceStartOfDay();
    const qint64 msecs = base + qint64(std::llround(minutes * 60000.0));
    if (msecs >= kMSecsPerDay)
        return KvTimeInfo::endOfDay();
    return QTime::fromMSecsSinceStartOfDay(int(std::max<qint64>(msecs, 0)));
}

// Sets both ends in the order that keeps a folder/URL slot's 60-second rule true at every step: when the
// start goes earlier the start first, otherwise the end first.
void assignRange(KvTimeInfo* slot, QTime from, QTime to)
{
    if (from <= slot->from()) {
        slot->setFrom(from);
        slot->setTo(to);
    } else {
        slot->setTo(to);
        slot->setFrom(from);
    }
}

// Gives a row object the values of a kept copy, through the setters so that its own signals and the
// model's selection count follow. Returns whether anything changed.
bool assignFromCopy(KvTimeInfo* slot, const KvTimeInfo& copy)
{
    const bool changed = *slot != copy || slot->selected() != copy.selected() || slot->id() != copy.id()
        || slot->isDefault() != copy.isDefault();
    if (!changed)
        return false;
    slot->setId(copy.id());
    // A slot that is not a folder/URL slot has no minimum length: take the type first when the copy is
    // not one, last when it is.
    if (copy.type() != KvDefs::TIT_Url)
        slot->setType(copy.type());
    assignRange(slot, copy.from(), copy.to());
    slot->setType(copy.type());
    slot->setName(copy.name());
    slot->setUrl(copy.url());
    slot->setExecutableInfo(copy.executableInfo());
    slot->setIsDefault(copy.isDefault());
    slot->setSelected(copy.selected());
    return true;
}

// The release's exchange procedure: every later row that starts strictly earlier than the row at p
// changes places with it. It is not a stable sort; the order it leaves among equal starts is the
// program's order and must stay as it is.
QList<KvTimeInfo*> exchangeSorted(QList<KvTimeInfo*> rows)
{
    for (qsizetype p = 0; p + 1 < rows.size(); ++p) {
        for (qsizetype q = p + 1; q < rows.size(); ++q) {
            if (rows.at(q)->from() < rows.at(p)->from())
                rows.swapItemsAt(p, q);
        }
    }
    return rows;
}

bool urlRowsOverlap(const QList<KvTimeInfo*>& rows)
{
    QTime previousEnd(0, 0);
    for (const KvTimeInfo* row : rows) {
        if (row->type() != KvDefs::TIT_Url)
            continue;
        if (row->from() < previousEnd)
            return true;
        previousEnd = row->to();
    }
    return false;
}
} // namespace

void KvTimeModel::preserveAllTimeInfo()
{
    m_preservedSelected = selectedTimeInfoCopies();
    m_preservedAll = allTimeInfoCopies();
}

void KvTimeModel::moveTimeInfo(double minuteAxis)
{
    if (minuteAxis == 0 || !std::isfinite(minuteAxis))
        return;
    // Triggers alone move like an Alt move. The group kept at the press decides, not the selection
    // count, which rows rebuilt from copies do not update.
    const bool onlyTriggers = std::all_of(m_preservedSelected.cbegin(), m_preservedSelected.cend(),
        [](const KvTimeInfo& kept) { return kept.type() == KvDefs::TIT_Trigger; });
    if (onlyTriggers) {
        moveTimeInfoOverride(minuteAxis);
        return;
    }
    const qsizetype count = m_timeInfoList.size();
    // The group stops at the day's ends and at the nearest folder/URL row that does not move with it;
    // a row of the group never limits another, whatever lies between them.
    const auto nearestStillUrl = [&](qsizetype row, int step) -> const KvTimeInfo* {
        for (qsizetype r = row + step; r >= 0 && r < count; r += step) {
            const KvTimeInfo* info = m_timeInfoList.at(r);
            if (info->type() == KvDefs::TIT_Url && !m_preservedSelected.contains(r))
                return info;
        }
        return nullptr;
    };
    double x = minuteAxis;
    double limit = std::abs(x);
    for (auto it = m_preservedSelected.cbegin(); it != m_preservedSelected.cend(); ++it) {
        const qsizetype row = it.key();
        const KvTimeInfo& kept = it.value();
        double room = 0;
        if (x > 0) {
            const KvTimeInfo* next = nearestStillUrl(row, 1);
            room = (next ? next->fromTimeToMinutes() : 1440.0) - kept.toTimeToMinutes();
        } else {
            const KvTimeInfo* previous = nearestStillUrl(row, -1);
            room = kept.fromTimeToMinutes() - (previous ? previous->toTimeToMinutes() : 0.0);
        }
        // A trigger that already lies inside a still folder/URL slot gives no room, never a negative one.
        limit = std::min(limit, std::max(room, 0.0));
    }
    x = x > 0 ? limit : -limit;
    if (x == 0)
        return;
    shiftPreservedSelected(x);
}

void KvTimeModel::moveTimeInfoOverride(double minuteAxis)
{
    if (minuteAxis == 0 || !std::isfinite(minuteAxis) || m_preservedSelected.isEmpty())
        return;
    // Only the day limits the group: its latest end and its earliest start, whatever their rows.
    double latestEnd = 0;
    double earliestStart = 1440;
    for (const KvTimeInfo& kept : std::as_const(m_preservedSelected)) {
        latestEnd = std::max(latestEnd, kept.toTimeToMinutes());
        earliestStart = std::min(earliestStart, kept.fromTimeToMinutes());
    }
    double x = minuteAxis;
    if (x > 0)
        x = std::min(x, std::max(1440.0 - latestEnd, 0.0));
    else if (earliestStart < -x)
        x = -earliestStart;
    if (x == 0)
        return;
    shiftPreservedSelected(x);
}

// Every kept row takes its press position moved by the offset, both ends together, so a gesture's
// result depends only on its last offset and every row keeps its length.
void KvTimeModel::shiftPreservedSelected(double minutes)
{
    for (auto it = m_preservedSelected.cbegin(); it != m_preservedSelected.cend(); ++it) {
        KvTimeInfo* row = timeInfo(it.key());
        if (!row)
            continue; // the rows changed under the gesture; there is nothing to move there
        assignRange(row, shifted(it.value().from(), minutes), shifted(it.value().to(), minutes));
        emitRowChanged(it.key(), { FromRole, ToRole, TimeRangeTextRole, TimeInfoRole });
    }
}

void KvTimeModel::recordAllTimeInfo()
{
    if (m_preservedAll.isEmpty())
        return;
    const KvTimeInfoSnapshot before = std::exchange(m_preservedAll, {});
    m_preservedSelected.clear();
    const QStringList pressOrder = rowUuids();

    // Order and overlaps are decided on the sorted order first, so that a rollback moves no row.
    const QList<KvTimeInfo*> sorted = exchangeSorted(m_timeInfoList);
    if (urlRowsOverlap(sorted)) {
        restoreAllTimeInfo(before, pressOrder);
        return;
    }
    for (qsizetype target = 0; target < sorted.size(); ++target) {
        const qsizetype from = m_timeInfoList.indexOf(sorted.at(target), target);
        if (from == target)
            continue;
        beginMoveRows(QModelIndex(), int(from), int(from), QModelIndex(), int(target));
        m_timeInfoList.move(from, target);
        endMoveRows();
    }

    bool unchanged = m_timeInfoList.size() == before.size();
    for (qsizetype row = 0; unchanged && row < m_timeInfoList.size(); ++row) {
        const auto kept = before.constFind(row);
        unchanged = kept != before.cend() && *m_timeInfoList.at(row) == kept.value();
    }
    if (unchanged)
        return;
    // The neighbours' bounds follow the new times and order.
    emit dataChanged(index(0), index(int(m_timeInfoList.size() - 1)), { MinTimeRole, MaxTimeRole });
    emit pushCommandToUndoStack(
        new KvCommand::ReplaceTimeInfo(this, before, allTimeInfoCopies(), pressOrder, rowUuids()));
}

QStringList KvTimeModel::rowUuids() const
{
    QStringList uuids;
    uuids.reserve(m_timeInfoList.size());
    for (const KvTimeInfo* row : m_timeInfoList)
        uuids.append(row->uuid());
    return uuids;
}

void KvTimeModel::restoreAllTimeInfo(const KvTimeInfoSnapshot& snapshot, const QStringList& uuids)
{
    const qsizetype count = m_timeInfoList.size();
    bool rowsMatch = snapshot.size() == count;
    for (auto it = snapshot.cbegin(); rowsMatch && it != snapshot.cend(); ++it)
        rowsMatch = it.key() >= 0 && it.key() < count;
    if (!rowsMatch) {
        replaceAllTimeInfo(snapshot);
        return;
    }

    // The objects named by the list go back to their rows, so that each slot object keeps being the
    // same slot for whoever holds it.
    QHash<QString, KvTimeInfo*> byUuid;
    for (KvTimeInfo* row : std::as_const(m_timeInfoList))
        byUuid.insert(row->uuid(), row);
    bool moved = false;
    if (uuids.size() == count && byUuid.size() == count
        && std::all_of(uuids.cbegin(), uuids.cend(), [&](const QString& u) { return byUuid.contains(u); })) {
        for (qsizetype target = 0; target < count; ++target) {
            const qsizetype from = m_timeInfoList.indexOf(byUuid.value(uuids.at(target)), target);
            if (from <= target)
                continue; // a repeated uuid in the list: leave that row where it is
            beginMoveRows(QModelIndex(), int(from), int(from), QModelIndex(), int(target));
            m_timeInfoList.move(from, target);
            endMoveRows();
            moved = true;
        }
    }

    bool changed = false;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
        changed = assignFromCopy(m_timeInfoList.at(it.key()), it.value()) || changed;
    if (!changed && !moved)
        return;
    emit dataChanged(index(0), index(int(count - 1)),
        { TimeInfoRole, FromRole, ToRole, NameRole, UrlRole, MinTimeRole, MaxTimeRole, FromTimeMinutesRole,
            ToTimeMinutesRole, FromTimeSecondsRole, ToTimeSecondsRole, TimeRangeTextRole, SelectedRole,
            TypeRole, ExecNamesRole, NativePathRole });
    onTimeInfoCountChanged(); // the kinds of rows may differ when entries were assigned row by row
}
