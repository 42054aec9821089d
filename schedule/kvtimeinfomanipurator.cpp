/*
 * Turns decoded clipboard entries into a prepared paste, applies it to the rows of one date and
 * takes it back again. setTimeInfosFromVariant has to run first: it checks and shifts the entries
 * and keeps them as pasted slots and a default slot. redo then looks the date up through the
 * manager, removes the rows in the way, inserts the slots and logs each row change as a step. undo
 * walks that log backwards by row number, so it needs the rows to be as redo left them.
 */
#include "kvtimeinfomanipurator.h"

#include "kvcalendarmanager.h"
#include "kvclipboardvalue.h"
#include "kvdateinfo.h"
#include "kvtimemodel.h"

#include <QDebug>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
using KvClipboardValue::numberOf;
using KvClipboardValue::textOf;

// More slots than one day can hold apart (a URL slot and a trigger in every minute) are never copied by
// this program; foreign data beyond that is ignored.
constexpr qsizetype maxPastedSlots = 2 * 1440;

// The slot type of an entry: URL when absent or not an integer; 0 for a value this program never writes.
KvDefs::TimeInfoTypes typeOf(const QVariantMap& map)
{
    const QVariant value = map.value(QStringLiteral("Type"));
    if (value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Int)
        return KvDefs::TIT_Url;
    const qint64 type = value.toLongLong();
    if (type == KvDefs::TIT_Url || type == KvDefs::TIT_Trigger)
        return static_cast<KvDefs::TimeInfoTypes>(type);
    // setTimeInfosFromVariant skips an entry of this type, unless it is a default entry, which is
    // taken before the type is looked at.
    return KvDefs::TIT_Unknown;
}

} // namespace

KvTimeInfoManipurator::KvTimeInfoManipurator(KvTimeModel* target, QObject* parent)
    : QObject(parent)
{
    // Without a target the manager stays null, so targetDateInfo gives null and redo and undo
    // return at once.
    if (target) {
        m_manager = target->calendarManager();
        m_date = target->date();
        m_dateType = target->dateType();
    }
}

// m_steps, m_lastInserted and m_hadDefault start at their defaults and are filled by the copy's
// own redo, so redo has to run on a copy before undo does. The parent is not taken over.
KvTimeInfoManipurator::KvTimeInfoManipurator(const KvTimeInfoManipurator& other)
    : QObject(nullptr)
    , m_manager(other.m_manager)
    , m_date(other.m_date)
    , m_dateType(other.m_dateType)
    , m_pastedSlots(other.m_pastedSlots)
    , m_hasDefault(other.m_hasDefault)
    , m_defaultSlot(other.m_defaultSlot)
    , m_previousDefault(other.m_previousDefault)
{
}

KvTimeInfoManipurator::~KvTimeInfoManipurator() = default;

KvCalendarManager* KvTimeInfoManipurator::manager() const
{
    return m_manager;
}

KvDateInfo* KvTimeInfoManipurator::targetDateInfo() const
{
    // The date is looked up by its key on each call instead of being kept as a pointer, so redo
    // and undo work on the object the manager has at that moment.
    return m_manager ? m_manager->getDateInfo(m_date, m_dateType) : nullptr;
}

bool KvTimeInfoManipurator::overlaps(const KvTimeInfo& a, const KvTimeInfo& b)
{
    if (a.type() != b.type())
        return false;
    const double aFrom = a.fromTimeToMinutes();
    const double aTo = a.toTimeToMinutes();
    const double bFrom = b.fromTimeToMinutes();
    const double bTo = b.toTimeToMinutes();
    // The strict comparisons let neighbours touch: 60-120 and 120-180 do not overlap. Two triggers
    // at 300-300 share no stretch either, which is why equal ranges are tested separately.
    return (aFrom < bTo && bFrom < aTo) || (aFrom == bFrom && aTo == bTo);
}

bool KvTimeInfoManipurator::setTimeInfosFromVariant(
    const QVariant& data, double atMinutes, bool* overlaps, bool asIs)
{
    if (overlaps)
        *overlaps = false;
    m_pastedSlots.clear();
    m_hasDefault = false;
    m_hadDefault = false;

    const QVariantMap root = data.toMap();
    if (root.isEmpty())
        return false;
    const QDate sourceDate = QDate::fromString(textOf(root, QStringLiteral("Date")), Qt::ISODate);
    const QVariantList entries = root.value(QStringLiteral("TimeInfo")).toList();
    if (entries.isEmpty())
        return false;

    // std::clamp would pass NaN through, so a value that is not finite becomes 0 first. The upper
    // limit of 1439 leaves one minute before the end of the day.
    const double at = std::isfinite(atMinutes) ? std::clamp(atMinutes, 0.0, 1439.0) : 0.0;
    double offset = at;
    bool first = true;
    const KvDateInfo* target = targetDateInfo();
    const KvTimeModel* targetModel = target ? target->timeModel() : nullptr;

    for (const QVariant& element : entries) {
        if (m_pastedSlots.size() >= maxPastedSlots)
            break;
        const QVariantMap entry = element.toMap();
        if (entry.isEmpty())
            continue;
        const KvDefs::TimeInfoTypes type = typeOf(entry);
        const QVariant isDefault = entry.value(QStringLiteral("IsDefault"));
        if (isDefault.typeId() == QMetaType::Bool && isDefault.toBool()) {
            // Only the URL of a default entry is used, and a later default entry replaces an
            // earlier one. The entry leaves the offset alone, because it has no place in the day.
            m_hasDefault = true;
            m_defaultSlot = KvTimeInfo();
            m_defaultSlot.setFromTimeFromMinutesNotCorrect(-1);
            m_defaultSlot.setToTimeFromMinutesNotCorrect(-1);
            m_defaultSlot.setName(QString());
            m_defaultSlot.setUrl(textOf(entry, QStringLiteral("Url")));
            if (target && target->defaultTimeInfo()) {
                m_hadDefault = true;
                if (overlaps)
                    *overlaps = true;
            }
            continue;
        }
        if (type == KvDefs::TIT_Unknown)
            continue;
        // Minutes outside the day, or not numbers at all, mean the data was not made by a copy.
        const std::optional<double> sourceFrom = numberOf(entry, QStringLiteral("FromMinutes"));
        if (!sourceFrom || *sourceFrom < 0 || *sourceFrom > 1440)
            continue;
        double from = *sourceFrom;
        // The first entry with a valid start fixes the shift for all, which keeps the gaps between
        // slots. With slots 60-90 and 120-150 pasted at 600, the offset is 540 and they become
        // 600-630 and 660-690.
        if (first) {
            first = false;
            offset = at - from;
        }
        if (!asIs)
            from += offset;
        if (from < 0 || from > 1439)
            continue;
        const std::optional<double> sourceTo = numberOf(entry, QStringLiteral("ToMinutes"));
        if (!sourceTo || *sourceTo < 0 || *sourceTo > 1440)
            continue;
        double to = *sourceTo;
        if (!asIs)
            to += offset;
        // A slot shifted past midnight is dropped, not shortened: 60-90 pasted at 1430 would end
        // at 1460.
        if (to > 1440 || to < from)
            continue;
        // A URL slot shows something for at least a minute (the time model's own rule).
        if (type == KvDefs::TIT_Url && to - from < 1)
            continue;

        // The slot carries the date it was copied from until redo gives the inserted object the
        // target date.
        KvTimeInfo slot(sourceDate, from, to, type, KvDefs::DIT_Date);
        slot.setName(textOf(entry, QStringLiteral("Name")));
        slot.setUrl(textOf(entry, QStringLiteral("Url")));
        slot.setExecutableInfoFromVariantList(entry.value(QStringLiteral("executableInfo")).toList());

        // Slots of one copy never overlap each other; data where they do was not made by a copy, and the
        // later slot would silently delete the earlier one.
        const bool clashes = std::any_of(m_pastedSlots.cbegin(), m_pastedSlots.cend(),
            [&slot](const KvTimeInfo& pasted) { return KvTimeInfoManipurator::overlaps(pasted, slot); });
        if (clashes)
            continue;
        if (overlaps && targetModel && !*overlaps) {
            const QList<KvTimeInfo*>& rows = targetModel->timeInfoList();
            *overlaps = std::any_of(rows.cbegin(), rows.cend(),
                [&slot](const KvTimeInfo* row) { return KvTimeInfoManipurator::overlaps(*row, slot); });
        }
        m_pastedSlots.append(slot);
    }
    return !m_pastedSlots.isEmpty() || m_hasDefault;
}

void KvTimeInfoManipurator::redo()
{
    if (!m_manager)
        return;
    m_steps.clear();
    m_lastInserted = -1;
    KvDateInfo* info = targetDateInfo();
    if (!info)
        return;
    info->setFocused(true);
    KvTimeModel* model = info->timeModel();
    if (!model)
        return;
    if (m_pastedSlots.isEmpty() && !m_hasDefault)
        return;

    // Clearing comes before anything is pasted, so that afterwards the pasted slots are the
    // selected ones. The -1 spares no row.
    model->clearTimeInfoSelections(-1, false);
    if (m_hasDefault) {
        if (const KvTimeInfo* existing = info->defaultTimeInfo()) {
            // The copy has to be taken before the URL is overwritten, since the existing object is
            // changed in place and undo reads the old URL from here.
            m_previousDefault = *existing;
            m_hadDefault = true;
            info->setDefaultTimeInfoUrl(m_defaultSlot.url());
            info->setDefaultTimeInfoSelected(true);
        } else {
            m_hadDefault = false;
            info->createDefaultTimeInfoFrom(m_defaultSlot, true);
        }
    }

    const KvTimeInfo* lastInserted = nullptr;
    for (const KvTimeInfo& pasted : std::as_const(m_pastedSlots)) {
        // Rows the slot overlaps make way; rows of the other type stay.
        for (qsizetype row = 0; row < model->rowCount();) {
            // After a removal the next row moves up to the same index, so row only advances past a
            // row that stays. Pasting URL 30-90 over 0-60 and 60-120 logs two removals at row 0
            // and then an insertion at row 0; undone in reverse, these give back both rows in
            // their old order.
            const KvTimeInfo* existing = model->timeInfo(row);
            if (!overlaps(*existing, pasted)) {
                ++row;
                continue;
            }
            m_steps.append(Step { false, row, *existing });
            model->removeTimeInfoAt(row);
        }
        // The rows stay in start order: the slot goes after every row that starts at or before it, so a
        // trigger that starts inside a pasted URL slot follows it.
        qsizetype place = model->rowCount();
        while (place > 0 && model->timeInfo(place - 1)->from() > pasted.from())
            --place;
        // The model gets an object of its own, so the pasted slot stays unchanged for another
        // redo.
        KvTimeInfo* slot = model->createTimeInfoFrom(pasted);
        slot->setDate(m_date);
        slot->setSelected(true);
        model->insertTimeInfo(place, slot);
        m_steps.append(Step { true, place, KvTimeInfo() });
        lastInserted = slot;
    }
    if (lastInserted)
        m_lastInserted = model->indexOf(lastInserted);
}

void KvTimeInfoManipurator::undo()
{
    if (!m_manager)
        return;
    KvDateInfo* info = targetDateInfo();
    if (!info)
        return;
    if (m_hasDefault) {
        // The default slot is put back according to what redo found: an old one gets its URL and
        // selection back, or is created again if it has gone since, and one that redo created is
        // removed.
        if (m_hadDefault) {
            if (info->defaultTimeInfo()) {
                info->setDefaultTimeInfoUrl(m_previousDefault.url());
                info->setDefaultTimeInfoSelected(m_previousDefault.selected());
            } else {
                info->createDefaultTimeInfoFrom(m_previousDefault, m_previousDefault.selected());
            }
        } else {
            info->removeDefaultTimeInfo();
        }
    }
    KvTimeModel* model = info->timeModel();
    if (!model)
        return;
    // Every change of the redo is taken back, the last first.
    for (auto it = m_steps.crbegin(); it != m_steps.crend(); ++it) {
        if (it->inserted)
            model->removeTimeInfoAt(it->row);
        else
            model->insertTimeInfo(it->row, model->createTimeInfoFrom(it->copy));
    }
    // With the log empty, a second undo changes no rows until redo has filled it again.
    m_steps.clear();
    m_lastInserted = -1;
}

qsizetype KvTimeInfoManipurator::lastInsertedIndex() const
{
    return m_lastInserted;
}
