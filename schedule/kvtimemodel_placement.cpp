// Placing new slots in a date's time model: the row factories, creating URL and trigger slots at a
// time, proposing and finding free ranges, and adding copies at their place in start order.
#include "kvdateinfo.h"
#include "kvtimemodel.h"

namespace {
// Finds a row for each new slot in m_timeInfoList and puts it there. The paths that add a single
// slot choose the place first, build the object with a factory that also wires it, and hand it to
// insertRow, which sends the row signals; they emit timeInfoCountChanged themselves afterwards.
// Loading a whole date uses the same start-order search but does all its inserts inside one model
// reset. The two range searches are const and only read the rows, relying on their start order.
const QTime kMidnight(0, 0);

// QTime arithmetic runs past midnight to the early hours, as the placement rules expect.
QTime plusHour(QTime t)
{
    // 23:30 gives 00:30, so callers recognise the wrap by a result that is earlier than the start.
    return t.addSecs(3600);
}
} // namespace

// The date and the kind of day come from the arguments, not from this model. The slot is wired but
// not yet in the list; the caller still has to insert it.
KvTimeInfo* KvTimeModel::newTimeInfo(QDate date, QTime from, QTime to, KvDefs::TimeInfoTypes type,
    KvDefs::DateInfoTypes dateType, QObject* parent)
{
    auto* info = new KvTimeInfo(date, from, to, type, dateType, parent);
    wire(info);
    return info;
}

// The copy takes this model's date and kind of day, whatever the source carried, so a slot of
// another date can serve as source. It becomes a child of the model but is in no row until
// insertRow runs.
KvTimeInfo* KvTimeModel::createTimeInfoFrom(const KvTimeInfo& source)
{
    auto* info = new KvTimeInfo(source);
    info->setParent(this);
    info->setDate(date());
    info->setDateType(dateType());
    wire(info);
    return info;
}

// Places a selected one-hour folder/URL slot, cut short where the next row begins sooner. Any type
// other than a trigger ends up as TIT_Url. A refusal returns null and leaves -1 in outRow.
KvTimeInfo* KvTimeModel::createTimeInfo(const QDateTime& at, KvDefs::TimeInfoTypes type, const QString& name,
    const QString& url, const QList<KvExecutableInfo>& infos, qsizetype* outRow)
{
    if (type == KvDefs::TIT_Trigger)
        return createTriggerTimeInfo(at, name, infos, outRow);
    if (outRow)
        *outRow = -1;
    const QTime start = at.time();
    if (!start.isValid() || start > QTime(23, 59))
        return nullptr;
    QTime end = plusHour(start);
    // 23:30 plus an hour is 00:30, earlier than the start, so the slot ends with the day instead.
    if (end < start)
        end = KvTimeInfo::endOfDay();

    const qsizetype countBefore = m_timeInfoList.size();
    // The lambda reads `end` by reference and must therefore run after the branches below have
    // shortened it. Running it last also means that a refused time creates no object.
    auto makeRow = [&] {
        KvTimeInfo* info = newTimeInfo(at.date(), start, end, KvDefs::TIT_Url, dateType(), this);
        info->setName(name);
        info->setUrl(url);
        info->setSelected(true);
        return info;
    };

    qsizetype place = 0;
    if (!m_timeInfoList.isEmpty()) {
        const KvTimeInfo* first = m_timeInfoList.first();
        if (start < first->from()) {
            // With the first row at 08:00, a start at 07:59:30 is refused, 07:30 gives 07:30 to
            // 08:00, and 06:30 keeps its full hour.
            const int gap = start.secsTo(first->from());
            if (gap < 60)
                return nullptr;
            if (gap < 3600)
                end = first->from();
            place = 0;
        } else if (start < m_timeInfoList.last()->to()) {
            // The start is neither before the first row nor past the last row's end, so with a
            // single row it lies inside that row.
            if (m_timeInfoList.size() < 2)
                return nullptr;
            place = -1;
            for (qsizetype row = 1; row < m_timeInfoList.size(); ++row) {
                if (m_timeInfoList.at(row)->from() > start) {
                    place = row;
                    break;
                }
            }
            // No row starts later, yet the last row has not ended: the start lies inside the last
            // row.
            if (place < 0)
                return nullptr;
            const int gap = start.secsTo(m_timeInfoList.at(place)->from());
            if (gap < 60)
                return nullptr;
            if (gap < 3600)
                end = m_timeInfoList.at(place)->from();
        } else {
            place = m_timeInfoList.size();
        }
    }
    insertRow(place, makeRow());
    if (outRow)
        *outRow = place;
    if (m_timeInfoList.size() != countBefore)
        emit timeInfoCountChanged(m_timeInfoList.size());
    return m_timeInfoList.at(place);
}

KvTimeInfo* KvTimeModel::createTriggerTimeInfo(
    const QDateTime& at, const QString& name, const QList<KvExecutableInfo>& infos, qsizetype* outRow)
{
    if (outRow)
        *outRow = -1;
    const QTime t = at.time();
    if (!t.isValid())
        return nullptr;
    const qsizetype countBefore = m_timeInfoList.size();
    KvTimeInfo* info = newTimeInfo(at.date(), t, t, KvDefs::TIT_Trigger, dateType(), this);
    info->setName(name);
    info->setSelected(true);
    info->setExecutableInfo(infos);
    // The trigger goes after the rows that start at the same time: with starts 08:00, 09:00, 09:00
    // and 10:00, one at 09:00 gets place 3. Overlap is not tested, since a trigger may lie inside
    // a URL slot.
    qsizetype place = 0;
    while (place < m_timeInfoList.size() && m_timeInfoList.at(place)->from() <= t)
        ++place;
    insertRow(place, info);
    if (outRow)
        *outRow = place;
    if (m_timeInfoList.size() != countBefore)
        emit timeInfoCountChanged(m_timeInfoList.size());
    return info;
}

// Walks a one-hour candidate p to q along the rows, restarting it at a row's end when it collides,
// and falls back to the time before the first row. The result can be shorter than an hour, but not
// under 60 seconds when rows exist. On false, from and to are left untouched.
bool KvTimeModel::proposeNewTimeRange(QTime start, QTime* from, QTime* to) const
{
    if (!from || !to)
        return false;
    QTime p = start.isValid() ? start : QTime::currentTime();
    if (p > QTime(23, 58))
        return false;
    if (m_timeInfoList.isEmpty()) {
        QTime f = p;
        QTime t = plusHour(p);
        // A late start is pulled back to keep the hour: 23:10 becomes 23:00 to the end of the day.
        if (!(t > f)) {
            t = KvTimeInfo::endOfDay();
            f = QTime(23, 0);
        }
        *from = f;
        *to = t;
        return true;
    }
    QTime q = plusHour(p);
    auto give = [&](QTime a, QTime b) {
        *from = a;
        *to = b;
        return true;
    };
    for (qsizetype row = 0; row < m_timeInfoList.size(); ++row) {
        const KvTimeInfo* r = m_timeInfoList.at(row);
        const QTime o = r->from();
        const QTime e = r->to();
        auto movePast = [&] {
            p = e;
            q = plusHour(p);
        };
        // p > q means that the hour runs past midnight. Asking for 23:30 with a single row from
        // 08:00 to 09:00 thus yields 09:00 to 10:00.
        if (p > q || o > e || (p == o && q == e)) { // a
            movePast();
            continue;
        }
        // The candidate ends before this row begins, and the earlier rows have already been
        // passed.
        if (q < o) // b
            return give(p, q);
        if (p > e) // c
            continue;
        // The candidate starts inside the row, or starts with it and does not outlast it.
        if (p > o || (p == o && !(q > e))) { // d
            movePast();
            continue;
        }
        // e: the candidate starts before the row (or with it and ends after it)
        if (row == 0) {
            // In front of the first row the proposal is the hour that ends at its start, not one
            // from p: 07:30 before a row at 08:00 gives 07:00 to 08:00. A first row at 00:30 gives
            // 00:00 to 00:30.
            const QTime qq = o;
            QTime pp = o.addSecs(-3600);
            if (!(pp < o))
                pp = kMidnight;
            if (pp.secsTo(qq) >= 60)
                return give(pp, qq);
            movePast();
        } else {
            // Between rows the candidate is cut at the next start: 10:10 before a row at 10:40
            // gives 10:10 to 10:40.
            if (p.secsTo(o) >= 60)
                return give(p, o);
            movePast();
        }
    }
    if (!(q > p))
        q = KvTimeInfo::endOfDay();
    if (p.secsTo(q) >= 60)
        return give(p, q);
    // Too little is left after the last row. Gaps between rows are not tried again; only the time
    // before the first row is.
    const QTime firstStart = m_timeInfoList.first()->from();
    if (firstStart < QTime(0, 1))
        return false;
    QTime before = firstStart.addSecs(-3600);
    if (!(before < firstStart))
        before = kMidnight;
    return give(before, firstStart);
}

// Reports the whole free gap around a time, not just an hour: between rows 08:00 to 09:00 and
// 12:00 to 13:00, 10:00 gives 09:00 to 12:00. A time inside a row, or under 60 seconds before the
// next one, is refused.
bool KvTimeModel::freeRangeAt(QTime at, QTime* from, QTime* to) const
{
    if (at > QTime(23, 59, 59))
        return false;
    QTime f = kMidnight;
    QTime t = KvTimeInfo::endOfDay();
    // f and t are captured by reference and reach the caller only here, so a refusal leaves the
    // outputs alone. Either pointer may be null.
    auto write = [&] {
        if (from)
            *from = f;
        if (to)
            *to = t;
        return true;
    };
    if (m_timeInfoList.isEmpty())
        return write();
    const KvTimeInfo* first = m_timeInfoList.first();
    if (at < first->from()) {
        if (at.secsTo(first->from()) < 60)
            return false;
        t = first->from();
        return write();
    }
    // A row's end is exclusive: a time equal to it already belongs to the following gap.
    if (at < first->to())
        return false;
    for (qsizetype k = 1; k < m_timeInfoList.size(); ++k) {
        const KvTimeInfo* row = m_timeInfoList.at(k);
        f = m_timeInfoList.at(k - 1)->to();
        if (at < row->from()) {
            if (at.secsTo(row->from()) < 60)
                return false;
            t = row->from();
            return write();
        }
        if (at < row->to())
            return false;
    }
    f = m_timeInfoList.last()->to();
    return write();
}

// With append the copy goes last whatever its start; otherwise a copy that starts at or after the
// last row's end goes there too.
bool KvTimeModel::addTimeInfo(const KvTimeInfo& source, bool append)
{
    const KvTimeInfo copy(source);
    const qsizetype countBefore = m_timeInfoList.size();
    qsizetype place = m_timeInfoList.size();
    if (!append && !m_timeInfoList.isEmpty() && copy.from() < m_timeInfoList.last()->to()) {
        // Before the first row that starts after the copy, so that the rows stay in start order; a copy
        // that starts inside the last row fits before no row.
        place = -1;
        for (qsizetype row = 0; row < m_timeInfoList.size(); ++row) {
            if (m_timeInfoList.at(row)->from() > copy.from()) {
                place = row;
                break;
            }
        }
        if (place < 0)
            return false;
    }
    insertRow(place, createTimeInfoFrom(copy));
    if (m_timeInfoList.size() != countBefore)
        emit timeInfoCountChanged(m_timeInfoList.size());
    return true;
}

// Wires nothing and checks no order, so the object should come from one of the factories and the
// row from a caller that knows the place. A row out of range is clamped to the nearest end.
void KvTimeModel::insertTimeInfo(qsizetype row, KvTimeInfo* timeInfo)
{
    insertRow(std::clamp<qsizetype>(row, 0, m_timeInfoList.size()), timeInfo);
    emit timeInfoCountChanged(m_timeInfoList.size());
}

qsizetype KvTimeModel::startOrderPlace(const KvTimeInfo& source) const
{
    // Upper bound by start: equal starts keep the order in which they arrive.
    qsizetype place = m_timeInfoList.size();
    // Searching from the end stops at once when rows arrive already sorted.
    while (place > 0 && m_timeInfoList.at(place - 1)->from() > source.from())
        --place;
    if (source.type() != KvDefs::TIT_Url)
        return place;
    // URL rows never overlap, so only the nearest URL row on either side can collide.
    for (qsizetype row = place - 1; row >= 0; --row) {
        const KvTimeInfo* before = m_timeInfoList.at(row);
        if (before->type() != KvDefs::TIT_Url)
            continue;
        // The comparison is strict, so slots may touch: one that ends at 09:00 does not block one
        // that starts at 09:00.
        if (before->to() > source.from())
            return -1;
        break;
    }
    for (qsizetype row = place; row < m_timeInfoList.size(); ++row) {
        const KvTimeInfo* after = m_timeInfoList.at(row);
        if (after->type() != KvDefs::TIT_Url)
            continue;
        if (after->from() < source.to())
            return -1;
        break;
    }
    return place;
}

bool KvTimeModel::insertInStartOrder(const KvTimeInfo& source)
{
    const qsizetype place = startOrderPlace(source);
    if (place < 0)
        return false;
    insertRow(place, createTimeInfoFrom(source));
    emit timeInfoCountChanged(m_timeInfoList.size());
    return true;
}

void KvTimeModel::insertRow(qsizetype place, KvTimeInfo* timeInfo)
{
    beginInsertRows(QModelIndex(), int(place), int(place));
    m_timeInfoList.insert(place, timeInfo);
    endInsertRows();
    // The bounds of the neighbours now come from the new row.
    if (place > 0)
        emitRowChanged(place - 1, { MaxTimeRole });
    // The row that held this place before the insert is now at place + 1.
    if (place + 1 < m_timeInfoList.size())
        emitRowChanged(place + 1, { MinTimeRole });
}

qsizetype KvTimeModel::adoptAllInStartOrder(std::vector<std::unique_ptr<KvTimeInfo>> rows)
{
    if (rows.empty())
        return 0;
    const qsizetype countBefore = m_timeInfoList.size();
    qsizetype refused = 0;
    beginResetModel();
    for (std::unique_ptr<KvTimeInfo>& row : rows) {
        // Rows adopted earlier in this loop count as well, so of two overlapping URL rows in the
        // input the first one wins.
        const qsizetype place = startOrderPlace(*row);
        if (place < 0) {
            // The refused row stays in its unique_ptr and is destroyed with the vector.
            ++refused;
            continue;
        }
        // Ownership passes from the unique_ptr to the model through setParent below.
        KvTimeInfo* slot = row.release();
        slot->drawUuid();
        slot->setSelected(false);
        slot->setParent(this);
        slot->setDate(date());
        slot->setDateType(dateType());
        wire(slot);
        m_timeInfoList.insert(place, slot);
    }
    endResetModel();
    // When every row was refused the size is unchanged and no count is announced.
    if (m_timeInfoList.size() != countBefore)
        emit timeInfoCountChanged(m_timeInfoList.size());
    return refused;
}
