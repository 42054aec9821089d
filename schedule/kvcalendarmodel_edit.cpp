// The calendar model's editing side: written roles, switching the kind of day shown, focus and selection
// passed to the current container, and new slots and whole-day slots with their undo commands.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvcalendarmonthmodel.h"
#include "kvcommand_createdefaulttimeinfo.h"
#include "kvcommand_createtimeinfo.h"
#include "kvcommonutils.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QJSEngine>

using Roles = KvCommonUtils::CalendarRoles;

// Writes two roles only, the folder and the selection of a row's whole-day slot, and both reach
// the row through the container shown now. The answer is false for another role, for no container
// or no such row, for a column other than 0 and for a child index.
bool KvCalendarModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Roles::DefaultTimeInfoUrlRole && role != Roles::DefaultTimeInfoSelectedRole)
        return false;
    KvDateInfo* info = m_currentContainer ? m_currentContainer->dateInfoAt(index.row()) : nullptr;
    if (!info || index.column() != 0 || index.parent().isValid())
        return false;
    if (role == Roles::DefaultTimeInfoUrlRole) {
        // A date without a whole-day slot has nothing to take the folder; the write still counts as done.
        if (KvTimeInfo* whole = info->defaultTimeInfo()) {
            whole->setUrl(value.toString());
            emit dataChanged(index, index, { Roles::DefaultTimeInfoUrlRole });
        }
        return true;
    }
    // The row update follows from the container's selection signal.
    info->setDefaultTimeInfoSelected(value.toBool());
    return true;
}

// Switches the kind shown and, for weekdays, carries the user's place over: the row with the same
// weekday as sourceDate is selected and focused. From Wednesday 15 May 2024, dayOfWeek() is 3, so
// the first row whose date also gives 3 is taken. The other kinds ignore sourceDate.
void KvCalendarModel::changeMainViewModel(KvDefs::DateInfoTypes type, QDate sourceDate)
{
    if (type != KvDefs::DIT_DayOfWeek) {
        changeMainViewModel(type, true);
        return;
    }
    changeMainViewModel(KvDefs::DIT_DayOfWeek, false);
    // The kind is tested again after the switch because the loop below must walk weekday rows. An
    // invalid source date has no weekday to match, so the switch then stands without a selection.
    if (!m_currentContainer || m_currentContainer->type() != KvDefs::DIT_DayOfWeek || !sourceDate.isValid())
        return;
    for (const KvDateInfo* info : *m_currentContainer) {
        if (!info || info->dayOfWeek() != sourceDate.dayOfWeek())
            continue;
        // The date is copied out of the row first, so the calls below don't depend on the row
        // object still being there. The loop is also left right after them and never steps on
        // through the container.
        const QDate target = info->date();
        select(target);
        focusLater(target);
        emit requestCheckMenuEnabled();
        return;
    }
}

void KvCalendarModel::changeMainViewModelToDates()
{
    changeMainViewModel(KvDefs::DIT_Date, true);
}

void KvCalendarModel::changeMainViewModelToHoliday()
{
    changeMainViewModel(KvDefs::DIT_Holiday, true);
}

void KvCalendarModel::changeMainViewModelToDaysOfWeek()
{
    changeMainViewModel(KvDefs::DIT_DayOfWeek, true);
}

void KvCalendarModel::changeMainViewModelToDefault()
{
    changeMainViewModel(KvDefs::DIT_Default, true);
}

void KvCalendarModel::toggleSelection(QDate date)
{
    if (m_currentContainer)
        m_currentContainer->toggleSelection(date);
}

void KvCalendarModel::selectRange(QDate date)
{
    if (m_currentContainer)
        m_currentContainer->selectRange(date);
}

// Clears the slot selections of one row of the current container and announces the change for that
// row itself. A row number without a date is ignored.
void KvCalendarModel::clearTimeInfoSelections(int index)
{
    KvDateInfo* info = m_currentContainer ? m_currentContainer->dateInfoAt(index) : nullptr;
    if (!info)
        return;
    info->clearTimeInfoSelections(false, false);
    // The parameter hides the model's index() method, hence the explicit this.
    const QModelIndex at = this->index(index);
    emit dataChanged(
        at, at, { Roles::DefaultTimeInfoRole, Roles::SelectedRole, Roles::DefaultTimeInfoSelectedRole });
}

QDate KvCalendarModel::getDate(int index) const
{
    const KvDateInfo* info = m_currentContainer ? m_currentContainer->dateInfoAt(index) : nullptr;
    return info ? info->date() : QDate();
}

// The limits come from the dates' container whichever kind is shown, so they stay the same while
// the view is on weekdays or holidays. Without that container the date is invalid.
QDate KvCalendarModel::getMinimumDate() const
{
    const KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date);
    return dates ? dates->firstDate() : QDate();
}

QDate KvCalendarModel::getMaximumDate() const
{
    const KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date);
    return dates ? dates->lastDate() : QDate();
}

KvTimeModel* KvCalendarModel::timeModel(QDate date) const
{
    KvTimeModel* model = m_currentContainer ? m_currentContainer->timeModel(date) : nullptr;
    // An object without a parent that reaches QML as a call's result may be claimed by the
    // JavaScript garbage collector. Setting C++ ownership keeps the engine from deleting a model
    // that the container still hands out.
    if (model)
        QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

// Gives pointers to the container's own slots, not copies, so each one is marked as owned by C++
// before QML can see it. With no container the list is empty.
QList<KvTimeInfo*> KvCalendarModel::selectedTimeInfoList(QDate date) const
{
    if (!m_currentContainer)
        return {};
    const QList<KvTimeInfo*> selected = m_currentContainer->selectedTimeInfoList(date);
    for (KvTimeInfo* slot : selected)
        QJSEngine::setObjectOwnership(slot, QJSEngine::CppOwnership);
    return selected;
}

void KvCalendarModel::showTimeItemEditor(const QDateTime& dateTime)
{
    if (m_currentContainer)
        m_currentContainer->showTimeItemEditor(dateTime);
}

// Adds a copy of the slot, cut to the free time around its start. With a slot of 09:00 to 12:00
// and a gap of 08:00 to 10:30, the copy runs from 09:00 to 10:30. No undo command is pushed here,
// unlike in createNewTimeInfo().
bool KvCalendarModel::addTimeInfo(const KvTimeInfo& info)
{
    KvDateInfo* target = m_currentContainer ? m_currentContainer->dateInfo(info.date()) : nullptr;
    if (!target)
        return false;
    QTime gapFrom;
    QTime gapTo;
    if (!target->freeRangeAt(info.from(), &gapFrom, &gapTo))
        return false;
    const QTime from = std::max(info.from(), gapFrom);
    const QTime to = std::min(info.to(), gapTo);
    // At least 60 seconds must be left: 10:00:00 to 10:00:59 is refused and 10:00:00 to 10:01:00
    // passes. A negative length, when the gap ends before the start, is refused by the same test.
    if (!from.isValid() || !to.isValid() || from.secsTo(to) <= 59)
        return false;
    // The times are given to the constructor and the name, folder and executables are set
    // afterwards. A further field of a slot that should survive this path has to be carried over
    // here too.
    KvTimeInfo fitted(info.date(), from, to, info.type(), info.dateType());
    fitted.setName(info.name());
    fitted.setUrl(info.url());
    fitted.setExecutableInfo(info.executableInfo());
    return target->addTimeInfo(fitted);
}

// Creates a slot and records it for undo. A row number that finds a date wins over the date in
// dateTime; a negative or unknown one falls back to that date in the current container. Null means
// that there was no date, no time model or no slot created.
KvTimeInfo* KvCalendarModel::createNewTimeInfo(const QDateTime& dateTime, KvDefs::TimeInfoTypes type,
    const QString& name, const QString& url, const QList<KvExecutableInfo>& executableInfo, qsizetype index)
{
    KvDateInfo* info = index >= 0 ? dateInfoAt(index) : nullptr;
    if (!info)
        info = m_currentContainer ? m_currentContainer->dateInfo(dateTime.date()) : nullptr;
    KvTimeModel* model = info ? info->timeModel() : nullptr;
    if (!model)
        return nullptr;
    // createTimeInfo() reports the slot's row through this variable, and the undo command below
    // receives it.
    qsizetype row = -1;
    KvTimeInfo* created = model->createTimeInfo(dateTime, type, name, url, executableInfo, &row);
    if (!created)
        return nullptr;
    // The command is pushed after the slot exists, so a failed creation leaves nothing on the undo
    // stack.
    emit pushCommandToUndoStack(
        new KvCommand::CreateTimeInfo(model, dateTime, row, type, name, url, executableInfo));
    QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
    return created;
}

// The short form passes an empty folder, which makes the full form take one from the history. The
// kind is the one shown, or the dates when no container is current.
KvTimeInfo* KvCalendarModel::createDefaultTimeInfoWithUndo(qsizetype index)
{
    return createDefaultTimeInfoWithUndo(
        index, QString(), m_currentContainer ? m_currentContainer->type() : KvDefs::DIT_Date);
}

// Creates the whole-day slot of a row in the container of the given kind, then announces it and
// pushes its undo command. An empty url is replaced by the newest history folder; without a
// manager it stays empty and creation goes ahead.
KvTimeInfo* KvCalendarModel::createDefaultTimeInfoWithUndo(
    qsizetype index, const QString& url, KvDefs::DateInfoTypes dateType)
{
    QString folder = url;
    if (folder.isEmpty()) {
        // The most recent folder of the window's folder history.
        if (const KvCalendarManager* manager = calendarManager())
            folder = manager->firstHistoryUrl();
    }
    KvDateInfo* info = dateInfoAt(index, int(dateType));
    if (!info)
        return nullptr;
    KvTimeInfo* created = info->createDefaultTimeInfo(folder, true);
    if (!created)
        return nullptr;
    // A row number outside the model gives an invalid index, and then no change is signalled
    // although the slot was created.
    const QModelIndex at = this->index(int(index));
    if (at.isValid())
        emit dataChanged(at, at, { Roles::DefaultTimeInfoRole, Roles::DefaultTimeInfoUrlRole });
    // Reached only with a slot in hand, since the command is built from that slot as well as from
    // the row number.
    emit pushCommandToUndoStack(new KvCommand::CreateDefaultTimeInfo(this, index, *created));
    QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
    return created;
}

KvDateInfo* KvCalendarModel::focusedDateInfo() const
{
    return m_currentContainer ? m_currentContainer->focusedDateInfo() : nullptr;
}

// The whole change sits inside one model reset, because the dates and weekdays rebuild their index
// and row numbers kept by a view may no longer fit. The holiday and default containers just take
// the new day. Kinds without a container are skipped.
void KvCalendarModel::setStartDayOfWeek(Qt::DayOfWeek day)
{
    beginResetModel();
    for (int kind : { KvDefs::DIT_Date, KvDefs::DIT_Holiday, KvDefs::DIT_DayOfWeek, KvDefs::DIT_Default }) {
        KvDateInfoContainer* container = m_containers.value(kind);
        if (!container)
            continue;
        container->setStartDayOfWeek(day);
        if (kind == KvDefs::DIT_Date || kind == KvDefs::DIT_DayOfWeek)
            container->rebuildIndex();
    }
    endResetModel();
}

// Goes through all containers, not just the one shown, so no date selection is waiting when the
// user switches to another kind. The const view keeps the loop from detaching the shared map.
void KvCalendarModel::clearAllDateSelections()
{
    for (KvDateInfoContainer* container : std::as_const(m_containers))
        container->clearDateSelections();
}

// The new model gets this model's parent, not this model, so it isn't deleted along with it; with
// a null parent the caller must delete it. The locale is handed over once, and the containers and
// the first rebuild() are left to the caller.
KvCalendarMonthModel* KvCalendarModel::createMonthModel()
{
    auto* month = new KvCalendarMonthModel(parent());
    month->setLocale(m_locale);
    return month;
}
