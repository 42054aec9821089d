/*
 * Holds the dates of one kind and maps them to the rows a view shows. A position is a place in
 * m_dateInfos and a row is a place in the view; they differ because dates outside the range get no
 * row and weekdays are sorted by the first day of the week. Lookups go from date to row to
 * position to object, and the maps for this are valid only after rebuildIndex. Signals of the
 * single dates are gathered in connectDateInfo and passed on, while schedule types are worked out
 * by the manager and cascade from one kind of container to another.
 */
#include "kvdateinfocontainer.h"
#include "kveventpump.h"

#include "kvcalendarmanager.h"
#include "kvcommand_removedateinfo.h"
#include "kvcommonutils.h"
#include "kvtimemodel.h"


namespace {
// The template week of the weekly schedules: Monday 2006-07-10 to Sunday 2006-07-16.
QDate templateDateOf(int dayOfWeek)
{
    // July 9 is the Sunday before that week, so adding Qt's weekday number lands on the right day:
    // 3 gives Wednesday, July 12.
    return QDate(2006, 7, 9).addDays(dayOfWeek);
}
} // namespace

KvDateInfoContainer::KvDateInfoContainer(QObject* manager, KvDefs::DateInfoTypes type)
    : QObject(manager)
    , m_type(type)
{
    // Goes through the setter so that the url connection is made in one place.
    setManager(manager);
}

KvDateInfoContainer::~KvDateInfoContainer()
{
    // The map holds plain pointers to lists made with new, so they have to be freed by hand.
    qDeleteAll(m_weekdayRows);
}

void KvDateInfoContainer::setManager(QObject* manager)
{
    if (m_manager == manager)
        return;
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    // A manager of another class is stored but not connected. calendarManager() then returns null,
    // and the methods that need it do nothing.
    if (auto* calendarManager = qobject_cast<KvCalendarManager*>(manager))
        connect(calendarManager, &KvCalendarManager::scheduleUrlChanged, this,
            &KvDateInfoContainer::setScheduleUrl);
}

KvCalendarManager* KvDateInfoContainer::calendarManager() const
{
    return qobject_cast<KvCalendarManager*>(m_manager.data());
}

void KvDateInfoContainer::setScheduleUrl(const QString& url)
{
    if (m_scheduleUrl == url)
        return;
    m_scheduleUrl = url;
    emit scheduleUrlChanged(url);
}

void KvDateInfoContainer::setLocale(const QLocale& locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    emit localeChanged(locale);
}

void KvDateInfoContainer::setStartDayOfWeek(Qt::DayOfWeek day)
{
    // A first day outside 1..7 (a hand-edited settings file) counts as Sunday.
    const auto normalized = static_cast<Qt::DayOfWeek>(KvCommonUtils::normalizedFirstDayOfWeek(day));
    if (m_startDayOfWeek == normalized)
        return;
    // The rows aren't reordered here; they keep the old order until rebuildIndex runs.
    m_startDayOfWeek = normalized;
    emit startDayOfWeekChanged(normalized);
}

// Returns the template dates in display order, not in calendar order. With first = 7 the list
// starts with Sunday, July 16 and goes on with Monday, July 10 up to Saturday, July 15. A value
// outside 1 to 7 gives an empty list.
QList<QDate> KvDateInfoContainer::dayOfWeekDates(int first)
{
    QList<QDate> dates;
    if (first < 1 || first > 7)
        return dates;
    for (int i = 0; i < 7; ++i)
        dates.append(templateDateOf((first - 1 + i) % 7 + 1));
    return dates;
}

// Finds the object by its date and, if asked, reports its position in m_dateInfos, not its row. A
// date without a row gives null and position -1.
KvDateInfo* KvDateInfoContainer::dateInfo(QDate date, qsizetype* position) const
{
    const auto row = m_dateRows.constFind(date);
    const qsizetype at = row == m_dateRows.constEnd() ? -1 : m_rowIndex.value(row.value(), -1);
    if (position)
        *position = at;
    // The bounds check covers an index that is older than the list.
    return at >= 0 && at < m_dateInfos.size() ? m_dateInfos.at(at) : nullptr;
}

KvDateInfo* KvDateInfoContainer::dateInfoAt(qsizetype row) const
{
    if (row < 0 || row >= dateCount())
        return nullptr;
    // A row is not an index into the list; it has to be translated first.
    const qsizetype at = m_rowIndex.value(row, -1);
    return at >= 0 && at < m_dateInfos.size() ? m_dateInfos.at(at) : nullptr;
}

qsizetype KvDateInfoContainer::indexOf(QDate date) const
{
    return m_dateRows.value(date, -1);
}

// Compares by date and not by address, so a copy of a date finds the row of the original.
qsizetype KvDateInfoContainer::indexOf(const KvDateInfo* info) const
{
    return info ? indexOf(info->date()) : -1;
}

QDate KvDateInfoContainer::firstDate() const
{
    const KvDateInfo* info = firstDateInfo();
    return info ? info->date() : QDate();
}

QDate KvDateInfoContainer::lastDate() const
{
    const KvDateInfo* info = lastDateInfo();
    return info ? info->date() : QDate();
}

KvDateInfo* KvDateInfoContainer::firstDateInfo() const
{
    return dateInfoAt(0);
}
KvDateInfo* KvDateInfoContainer::lastDateInfo() const
{
    return dateInfoAt(lastIndex());
}

// The range can begin with the last days of a month. If the first row is June 29, the result is
// July 1.
QDate KvDateInfoContainer::firstMonthStart() const
{
    for (qsizetype row = 0; row < dateCount(); ++row) {
        const KvDateInfo* info = dateInfoAt(row);
        if (info && info->date().day() == 1)
            return info->date();
    }
    return QDate();
}

QDate KvDateInfoContainer::lastMonthStart() const
{
    const QDate last = lastDate();
    if (!last.isValid())
        return QDate();
    const QDate monthStart(last.year(), last.month(), 1);
    // A month counts only if the range holds its last day. A range ending on August 3 gives July
    // 1, one ending on August 31 gives August 1.
    return last.day() == last.daysInMonth() ? monthStart : monthStart.addMonths(-1);
}

// Creates the list on first use, so the result is not null. The container owns it, and clearIndex
// deletes it, so the pointer must not be kept across a rebuild.
QList<qsizetype>* KvDateInfoContainer::rowsOfDayOfWeek(int dayOfWeek)
{
    // A reference into the map, so the assignment below stores the new list there.
    QList<qsizetype>*& rows = m_weekdayRows[dayOfWeek];
    if (!rows)
        rows = new QList<qsizetype>();
    return rows;
}

KvTimeModel* KvDateInfoContainer::timeModel(QDate date) const
{
    const KvDateInfo* info = dateInfo(date);
    return info ? info->timeModel() : nullptr;
}

qsizetype KvDateInfoContainer::timeInfoSelectionCount(QDate date) const
{
    const KvDateInfo* info = dateInfo(date);
    return info ? info->timeInfoSelectionCount() : 0;
}

QList<KvTimeInfo*> KvDateInfoContainer::selectedTimeInfoList(QDate date) const
{
    const KvDateInfo* info = dateInfo(date);
    return info && info->timeModel() ? info->timeModel()->selectedTimeInfoList() : QList<KvTimeInfo*>();
}

bool KvDateInfoContainer::defaultTimeInfoSelected(QDate date) const
{
    const KvDateInfo* info = dateInfo(date);
    return info && info->defaultTimeInfoSelected();
}

KvTimeInfo* KvDateInfoContainer::findTimeInfo(const QString& uuid) const
{
    // Walks the whole list, so slots of dates that have no row are found too.
    for (const KvDateInfo* info : m_dateInfos) {
        if (KvTimeInfo* found = info->findTimeInfo(uuid))
            return found;
    }
    return nullptr;
}

void KvDateInfoContainer::clearIndex()
{
    m_dateRows.clear();
    m_rowIndex.clear();
    // The lists are freed before the map forgets their addresses.
    qDeleteAll(m_weekdayRows);
    m_weekdayRows.clear();
}

void KvDateInfoContainer::addRow(QDate date, qsizetype position)
{
    // The number is taken before the insertion, which makes rows run 0, 1, 2 in call order. This
    // needs each date to be added only once.
    const qsizetype row = m_dateRows.size();
    m_rowIndex.insert(row, position);
    m_dateRows.insert(date, row);
    rowsOfDayOfWeek(date.dayOfWeek())->append(row);
}

void KvDateInfoContainer::computeDateRange(QDate* from, QDate* to) const
{
    // A valid m_loadedFor replaces the current date, so the range doesn't shift when midnight
    // passes. For 2024-05-15 the start is derived from 2023-05-15 and the end from 2025-05-15;
    // null is passed for the end each call doesn't need.
    const QDate today = m_loadedFor.isValid() ? m_loadedFor : QDate::currentDate();
    KvCommonUtils::monthGridRange(today.addYears(-1), from, nullptr, m_startDayOfWeek);
    KvCommonUtils::monthGridRange(today.addYears(1), nullptr, to, m_startDayOfWeek);
}

// Builds all lookup maps anew from m_dateInfos. It has to run after the list, the load date or the
// first day of the week has changed, and row numbers saved earlier may then mean other dates.
void KvDateInfoContainer::rebuildIndex()
{
    clearIndex();
    if (m_type == KvDefs::DIT_DayOfWeek) {
        const QList<QDate> order = dayOfWeekDates(m_startDayOfWeek);
        // The weekdays can be stored in any order. The sorted map brings them into row order, and
        // dates outside the template week are left out.
        QMap<qsizetype, qsizetype> rowToPosition;
        for (qsizetype position = 0; position < m_dateInfos.size(); ++position) {
            const qsizetype row = order.indexOf(m_dateInfos.at(position)->date());
            if (row >= 0)
                rowToPosition.insert(row, position);
        }
        for (auto it = rowToPosition.cbegin(); it != rowToPosition.cend(); ++it) {
            const QDate date = m_dateInfos.at(it.value())->date();
            m_rowIndex.insert(it.key(), it.value());
            m_dateRows.insert(date, it.key());
            rowsOfDayOfWeek(date.dayOfWeek())->append(it.key());
        }
        // Read after the maps are filled, since both calls look up rows. They are the ends in
        // display order: with Sunday first, the start is July 16 and the end is July 15.
        m_fromDate = firstDate();
        m_toDate = lastDate();
        return;
    }
    // Other kinds keep the range they already have.
    if (m_type == KvDefs::DIT_Date)
        computeDateRange(&m_fromDate, &m_toDate);
    for (qsizetype position = 0; position < m_dateInfos.size(); ++position) {
        const QDate date = m_dateInfos.at(position)->date();
        // Such a date stays in the list without a row. If the first two dates lie before the
        // range, position 2 becomes row 0.
        if (date < m_fromDate || date > m_toDate)
            continue;
        addRow(date, position);
    }
}

void KvDateInfoContainer::updateScheduleType(KvDateInfo* info)
{
    if (KvCalendarManager* manager = calendarManager())
        manager->updateScheduleType(info);
}

// Decides what a changed schedule type means for this kind of container. Its own kind is reported
// onward, and a change of a kind it falls back on makes its dates ask for their type again. A
// DIT_Date container ignores changes of the default schedule, so these reach single dates only
// through the weekday container.
void KvDateInfoContainer::onScheduleTypeChanged(
    QDate date, KvDefs::ScheduleTypes scheduleType, KvDefs::DateInfoTypes dateType)
{
    switch (m_type) {
    case KvDefs::DIT_Date:
        if (dateType == KvDefs::DIT_Date) {
            emit scheduleTypeChanged(date, scheduleType, KvDefs::DIT_Date);
        } else if (dateType == KvDefs::DIT_DayOfWeek) {
            // A copy, because the updates run outside code, and a rebuild in between would delete
            // the original list.
            const QList<qsizetype> rows = *rowsOfDayOfWeek(date.dayOfWeek());
            for (qsizetype row : rows) {
                if (KvDateInfo* info = dateInfoAt(row))
                    info->updateScheduleType();
            }
        } else if (dateType == KvDefs::DIT_Holiday) {
            for (auto it = m_holidayNames.cbegin(); it != m_holidayNames.cend(); ++it) {
                if (KvDateInfo* info = dateInfo(it.key()))
                    info->updateScheduleType();
            }
        }
        break;
    case KvDefs::DIT_DayOfWeek:
        if (dateType == KvDefs::DIT_DayOfWeek) {
            emit scheduleTypeChanged(date, scheduleType, KvDefs::DIT_DayOfWeek);
        } else if (dateType == KvDefs::DIT_Default) {
            // Also a copy, so that the loop doesn't depend on the list staying unchanged during
            // the updates.
            const QList<KvDateInfo*> infos = m_dateInfos;
            for (KvDateInfo* info : infos) {
                const KvDefs::ScheduleTypes before = info->scheduleType();
                info->updateScheduleType();
                if (info->scheduleType() != before)
                    emit scheduleTypeChanged(info->date(), info->scheduleType(), info->type());
            }
        }
        break;
    case KvDefs::DIT_Holiday:
    case KvDefs::DIT_Default:
        emit scheduleTypeChanged(date, scheduleType, dateType);
        break;
    default:
        break;
    }
}

// Replaces the names as a whole; a date missing from the map gets an empty name. Schedule types
// aren't asked for here, unlike in onHolidayNamesUpdated.
void KvDateInfoContainer::setHolidayNames(const QMap<QDate, QString>& names)
{
    if (names == m_holidayNames)
        return;
    m_holidayNames = names;
    for (KvDateInfo* info : std::as_const(m_dateInfos))
        info->setHolidayName(m_holidayNames.value(info->date()));
    emit holidayNamesChanged();
}

// Compares the manager's names with the stored ones and touches only the dates that differ. If May
// 1 has a new name, December 25 is new and January 1 is the same, the first two are updated and
// January 1 stays untouched.
void KvDateInfoContainer::onHolidayNamesUpdated()
{
    KvCalendarManager* manager = calendarManager();
    if (!manager)
        return;
    const QMap<QDate, QString> fetched = manager->getHolidayNames(m_fromDate, m_toDate);
    QList<QDate> changed;
    for (auto it = fetched.cbegin(); it != fetched.cend(); ++it) {
        const auto stored = m_holidayNames.constFind(it.key());
        if (stored == m_holidayNames.constEnd() || stored.value() != it.value()) {
            m_holidayNames.insert(it.key(), it.value());
            changed.append(it.key());
        }
    }
    // Collected first and removed afterwards, because removing entries inside the loop would upset
    // the iterator.
    QList<QDate> removed;
    for (auto it = m_holidayNames.cbegin(); it != m_holidayNames.cend(); ++it) {
        if (!fetched.contains(it.key()))
            removed.append(it.key());
    }
    for (const QDate& date : std::as_const(removed)) {
        m_holidayNames.remove(date);
        if (KvDateInfo* info = dateInfo(date)) {
            // The name is set before the manager is asked, so it works with the new state. Dates
            // without a row have their stored name changed but send no signal.
            info->setHolidayName(QString());
            manager->updateScheduleType(info);
            emit holidayNameUpdated(date, m_type);
        }
    }
    for (const QDate& date : std::as_const(changed)) {
        if (KvDateInfo* info = dateInfo(date)) {
            info->setHolidayName(m_holidayNames.value(date));
            manager->updateScheduleType(info);
            emit holidayNameUpdated(date, m_type);
        }
    }
    if (!changed.isEmpty() || !removed.isEmpty())
        emit holidayNamesChanged();
}

void KvDateInfoContainer::checkMenuEnabledOfManager()
{
    if (KvCalendarManager* manager = calendarManager())
        manager->checkMenuEnabled();
}

bool KvDateInfoContainer::removeSelectedDateInfos(bool withUndo)
{
    KvCalendarManager* manager = calendarManager();
    if (!manager || m_selection.isEmpty())
        return false;
    // The copies are taken before anything is removed, since undo restores from them. They are
    // keyed by row.
    const QMap<qsizetype, KvDateInfo> copies = selectedDateInfoCopies();
    if (copies.isEmpty())
        return false;
    if (withUndo) {
        // The command's first redo puts the selection back and removes without undo.
        manager->pushUndoCommand(new KvCommand::RemoveDateInfo(this, copies, m_selection));
        return true;
    }
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        if (KvDateInfo* info = dateInfoAt(it.key())) {
            info->removeDefaultTimeInfo();
            info->removeAllTimeInfo();
            manager->updateScheduleType(info);
        }
    }
    manager->checkMenuEnabled();
    return true;
}

// Writes saved copies back into the live dates, found by row, so the rows must be numbered as they
// were when the copies were made. Rows that no longer exist are skipped.
void KvDateInfoContainer::replaceDateInfos(const QMap<qsizetype, KvDateInfo>& copies, bool select)
{
    if (select)
        clearDateSelections();
    QDate first;
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        KvDateInfo* info = dateInfoAt(it.key());
        if (!info)
            continue;
        // The object stays and only its content changes, so pointers and connections to it remain
        // valid. assign doesn't bring a schedule type along, hence the explicit update.
        info->assign(it.value());
        updateScheduleType(info);
        if (select) {
            if (!first.isValid())
                first = info->date();
            // Toggling selects here because the selection was emptied at the start.
            toggleSelection(info->date());
        }
    }
    // The map is sorted by row, so this is the topmost restored date.
    if (select && first.isValid())
        focusDate(first);
    checkMenuEnabledOfManager();
}

// Empties the dates in the list and returns how many schedules they held, whole-day slots
// included. There is no undo step.
qsizetype KvDateInfoContainer::removeAll(bool processEvents, unsigned every)
{
    // Zero would lead to a division by zero in the remainder below, so it counts as 1.
    every = std::max(1u, every);
    qsizetype total = 0;
    unsigned counted = 0;
    // Processing events can run code that changes the member list, so the loop works on a copy.
    const QList<KvDateInfo*> infos = m_dateInfos;
    const QPointer<KvDateInfoContainer> alive(this);
    for (KvDateInfo* info : infos) {
        // Counted before the removal; afterwards it would be 0.
        total += info->scheduleCount();
        info->removeDefaultTimeInfo();
        info->removeAllTimeInfo();
        updateScheduleType(info);
        // With every = 10 events are handled after the 10th, 20th and 30th date. The counter
        // stands still when processEvents is false.
        if (processEvents && ++counted % every == 0) {
            KvEventPump::processEvents();
            // The container may be destroyed while events are handled. From then on no member may
            // be touched, and the count reached so far is returned.
            if (!alive)
                return total;
        }
    }
    checkMenuEnabledOfManager();
    return total;
}

void KvDateInfoContainer::resetTimeInfoIds()
{
    for (KvDateInfo* info : std::as_const(m_dateInfos)) {
        if (info->timeModel())
            info->timeModel()->resetIds();
        // The time model covers only its rows, so the whole-day slot is reset separately.
        if (info->defaultTimeInfo())
            info->defaultTimeInfo()->setId(-1);
    }
}

void KvDateInfoContainer::showTimeItemEditor(const QDateTime& at)
{
    const KvDateInfo* info = dateInfo(at.date());
    if (info && info->timeModel())
        info->timeModel()->showTimeItemEditorAt(at.time());
}

// Has to be called once for each date, after its date is set: a second call would double each
// relayed signal, and the lambdas keep the date they were given here.
void KvDateInfoContainer::connectDateInfo(KvDateInfo* info)
{
    const QDate date = info->date();
    connect(info, &KvDateInfo::dateInfoDataChanged, this,
        [this, date](KvDateInfo* dateInfo) { emit dateInfoDataChanged(date, dateInfo); });
    // The pointer is captured so that receivers learn which date the slot belongs to. The
    // connection ends when either the date or the container is destroyed.
    connect(info, &KvDateInfo::timeInfoDestroyed, this,
        [this, info](QObject* object) { emit timeInfoDestroyed(info, object); });
    connect(info, &KvDateInfo::aboutToDelete, this,
        [this, info](QObject* object) { emit aboutToDelete(info, object); });
    connect(info, &KvDateInfo::timeInfoAboutToDelete, this,
        [this, info](QObject* object) { emit timeInfoAboutToDelete(info, object); });
    connect(info, &KvDateInfo::timeInfoSelectionCountChanged, this,
        &KvDateInfoContainer::timeInfoSelectionCountChanged);
    connect(info, &KvDateInfo::pushCommandToUndoStack, this,
        [this, date](QUndoCommand* command) { emit pushCommandToUndoStack(date, command); });
    connect(
        info, &KvDateInfo::requestCheckMenuEnabled, this, &KvDateInfoContainer::checkMenuEnabledOfManager);
    connect(info, &KvDateInfo::selectionsCleared, this, &KvDateInfoContainer::selectionsCleared);
    connect(info, &KvDateInfo::defaultTimeInfoChanged, this, [this, info](QDate changed) {
        // The schedule type is renewed first, so receivers of the container's signal already see
        // the new one.
        updateScheduleType(info);
        onDefaultTimeInfoChanged(changed);
    });
    connect(info, &KvDateInfo::defaultTimeInfoSelectedChanged, this,
        &KvDateInfoContainer::defaultTimeInfoSelectedChanged);
    connect(info, &KvDateInfo::timeInfoCountChanged, this, &KvDateInfoContainer::timeInfoCountChanged);
    connect(info, &KvDateInfo::urlsCountChanged, this, &KvDateInfoContainer::urlsCountChanged);
    connect(info, &KvDateInfo::actionsCountChanged, this, &KvDateInfoContainer::actionsCountChanged);
    // A focus request from a slot also selects its date; both steps go through the container
    // rather than the date's own setters.
    connect(info, &KvDateInfo::requestFocusDate, this, [this](QDate focused) {
        focusDate(focused);
        selectDate(focused);
    });
    connect(info, &KvDateInfo::focusedChanged, this, &KvDateInfoContainer::onFocusedChanged);
    connect(info, &KvDateInfo::selectedChanged, this, &KvDateInfoContainer::onSelectedChanged);
    connect(info, &KvDateInfo::scheduleTypeChanged, this, &KvDateInfoContainer::onScheduleTypeChanged);
    connect(info, &KvDateInfo::requestUpdateScheduleType, this, &KvDateInfoContainer::updateScheduleType);
}

void KvDateInfoContainer::onDefaultTimeInfoChanged(QDate date)
{
    emit defaultTimeInfoChanged(date);
}

void KvDateInfoContainer::onFocusedChanged(QDate date, bool focused, KvDefs::DateInfoTypes type)
{
    emit focusedChanged(date, focused, type);
}

// Relays only; m_selection isn't changed here.
void KvDateInfoContainer::onSelectedChanged(QDate date, KvDefs::DateInfoTypes type)
{
    emit selectedChanged(date, type);
}
