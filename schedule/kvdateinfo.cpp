/*
 * Keeps the state of one date and passes news about it outward. Changes in the slot rows arrive as
 * time model signals and go out again with the date or this object attached. Questions the date
 * can't answer itself, such as which schedule type applies, are emitted as requests, and the
 * answer comes back through a setter. The whole-day slot is held apart from the rows, and
 * setDefaultTimeInfo swaps it so that its connections move along with the pointer. The plain
 * setters emit only on a real change, which keeps bindings that write back from looping.
 */
#include "kvdateinfo.h"

#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvcommand_changeurltimeinfowithoutmodel.h"
#include "kvcommonutils.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QDir>

KvDateInfo::KvDateInfo(QDate date, QObject* parent)
    : QObject(parent)
    , m_date(date)
{
    createTimeModel();
    // A date gains or loses content in two ways, through the whole-day slot or through the rows,
    // and both end in checkBlank. m_blank starts as true, which fits an object that has neither
    // yet.
    connect(this, &KvDateInfo::defaultTimeInfoChanged, this, &KvDateInfo::checkBlank);
    connect(this, &KvDateInfo::timeInfoCountChanged, this, &KvDateInfo::checkBlank);
}

KvDateInfo::KvDateInfo(QObject* parent)
    : KvDateInfo(QDate(), parent)
{
}

// QObject has no copy of its own, so the copy starts without parent or date and is filled by
// assign. Nobody outside can be connected yet, so the signals assign emits reach only this object.
KvDateInfo::KvDateInfo(const KvDateInfo& other)
    : KvDateInfo(QDate(), nullptr)
{
    assign(other);
}

KvDateInfo::~KvDateInfo()
{
    // Disconnecting comes first so that a late signal from the slot or the model can't reach this
    // object while it is being torn down.
    if (m_defaultTimeInfo) {
        disconnect(m_defaultTimeInfo, nullptr, this, nullptr);
        m_defaultTimeInfo->deleteLater();
        m_defaultTimeInfo = nullptr;
    }
    if (m_timeModel) {
        disconnect(m_timeModel, nullptr, this, nullptr);
        m_timeModel->deleteLater();
        m_timeModel = nullptr;
    }
}

// The model is a child of this object. It has to exist before rows are added, so both the
// constructor and assign make sure of it.
void KvDateInfo::createTimeModel()
{
    m_timeModel = new KvTimeModel(this);
    connect(m_timeModel, &KvTimeModel::timeModelDataChanged, this, &KvDateInfo::onTimeModelDataChanged);
    connect(m_timeModel, &KvTimeModel::requestFocusDate, this, &KvDateInfo::onFocusDateRequested);
    connect(m_timeModel, &KvTimeModel::timeInfoDestroyed, this, &KvDateInfo::onTimeInfoDestroyed);
    connect(m_timeModel, &KvTimeModel::timeInfoAboutToDelete, this, &KvDateInfo::onTimeInfoAboutToDelete);
    connect(m_timeModel, &KvTimeModel::timeInfoSelectionCountChanged, this,
        &KvDateInfo::onTimeInfoSelectionCountChanged);
    // The command is only handed on; this class keeps no pointer to it.
    connect(m_timeModel, &KvTimeModel::pushCommandToUndoStack, this, &KvDateInfo::pushUndoCommand);
    connect(m_timeModel, &KvTimeModel::requestCheckMenuEnabled, this, &KvDateInfo::checkMenuEnabled);
    connect(m_timeModel, &KvTimeModel::requestClearSelections, this, &KvDateInfo::clearSelections);
    connect(m_timeModel, &KvTimeModel::timeInfoCountChanged, this, &KvDateInfo::onTimeInfoCountChanged);
    connect(m_timeModel, &KvTimeModel::urlsCountChanged, this, &KvDateInfo::onUrlsCountChanged);
    connect(m_timeModel, &KvTimeModel::actionsCountChanged, this, &KvDateInfo::onActionsCountChanged);
}

// Takes over the date, type, manager, holiday name and slots of the other date. Parent, outside
// connections, selection, focus, schedule type and the load-failed flag stay as they are, so a
// caller that needs a fresh schedule type must ask for it afterwards.
KvDateInfo& KvDateInfo::assign(const KvDateInfo& other)
{
    // Without this check a self-assignment would drop the whole-day slot and clear the rows before
    // they could be read.
    if (this == &other)
        return *this;
    // Date and type are settled before the slots, because the copied whole-day slot is stamped
    // with both further down.
    if (m_date != other.m_date) {
        m_date = other.m_date;
        emit dateChanged(m_date);
        emit dayOfWeekChanged(dayOfWeek());
    }
    if (m_type != other.m_type) {
        m_type = other.m_type;
        emit typeChanged();
    }
    m_manager = other.m_manager;
    setHolidayName(other.m_holidayName);
    // The pointer is saved first since setDefaultTimeInfo clears the member. Deletion is deferred
    // so that code still working with the old slot in this event can finish.
    if (KvTimeInfo* old = m_defaultTimeInfo) {
        setDefaultTimeInfo(nullptr);
        old->deleteLater();
    }
    if (other.m_defaultTimeInfo) {
        auto* copy = new KvTimeInfo(*other.m_defaultTimeInfo);
        // The copy is deselected, given its new parent and stamped before it is connected, so none
        // of these steps is relayed as a change. The two -1 values are the same ones
        // createDefaultTimeInfo uses for a slot without hours.
        copy->setSelected(false);
        copy->setParent(this);
        copy->setFromTimeFromMinutesNotCorrect(-1);
        copy->setToTimeFromMinutesNotCorrect(-1);
        copy->setDate(m_date);
        copy->setDateType(m_type);
        copy->setIsDefault(true);
        setDefaultTimeInfo(copy);
    }
    // Sent even if neither side had a whole-day slot, a case in which setDefaultTimeInfo returns
    // early and stays silent.
    emit defaultTimeInfoChanged(m_date);
    if (!m_timeModel)
        createTimeModel();
    m_timeModel->clearTimeInfoList();
    if (other.m_timeModel) {
        for (const KvTimeInfo* row : other.m_timeModel->timeInfoList())
            m_timeModel->addTimeInfo(*row, true);
    }
    return *this;
}

void KvDateInfo::setDate(QDate date)
{
    if (m_date == date)
        return;
    m_date = date;
    emit dateChanged(m_date);
    // The weekday is reported with each date change, even when it stays equal, as in a move by
    // seven days.
    emit dayOfWeekChanged(dayOfWeek());
}

qsizetype KvDateInfo::timeInfoCount() const
{
    return m_timeModel ? m_timeModel->rowCount() : 0;
}

qsizetype KvDateInfo::timeInfoSelectionCount() const
{
    return m_timeModel ? m_timeModel->selectedTimeInfoCount() : 0;
}

void KvDateInfo::setHolidayName(const QString& name)
{
    if (m_holidayName == name)
        return;
    m_holidayName = name;
    emit holidayNameChanged(m_holidayName);
}

void KvDateInfo::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // The signal doesn't carry the new state, so a receiver has to read selected(). The type goes
    // along because the same date can occur in more than one kind of container.
    emit selectedChanged(m_date, m_type);
}

void KvDateInfo::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    emit focusedChanged(m_date, m_focused, m_type);
}

QString KvDateInfo::defaultTimeInfoUrl() const
{
    return m_defaultTimeInfo ? m_defaultTimeInfo->url() : QString();
}

void KvDateInfo::setDefaultTimeInfoUrl(const QString& url)
{
    // Without a whole-day slot the url is dropped; this setter doesn't create one.
    if (m_defaultTimeInfo && m_defaultTimeInfo->url() != url)
        m_defaultTimeInfo->setUrl(url);
}

bool KvDateInfo::defaultTimeInfoSelected() const
{
    return m_defaultTimeInfo && m_defaultTimeInfo->selected();
}

void KvDateInfo::setDefaultTimeInfoSelected(bool selected)
{
    if (m_defaultTimeInfo && m_defaultTimeInfo->selected() != selected)
        m_defaultTimeInfo->setSelected(selected);
}

void KvDateInfo::setType(KvDefs::DateInfoTypes type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void KvDateInfo::setScheduleType(KvDefs::ScheduleTypes scheduleType)
{
    if (m_scheduleType == scheduleType)
        return;
    m_scheduleType = scheduleType;
    emit scheduleTypeChanged(m_date, m_scheduleType, m_type);
}

bool KvDateInfo::isHoliday(bool includeSunday) const
{
    // An invalid date has weekday 0 and therefore doesn't count as a Sunday.
    return !m_holidayName.isEmpty() || (includeSunday && m_date.dayOfWeek() == Qt::Sunday);
}

bool KvDateInfo::isToday() const
{
    return m_date == QDate::currentDate();
}

QString KvDateInfo::getYearMonthDayWeekShortName(QDate date) const
{
    if (!date.isValid())
        return QString();
    // The locale comes from the owning container. A copy has no parent and falls back to the
    // system locale.
    const auto* container = qobject_cast<const KvDateInfoContainer*>(parent());
    return KvCommonUtils::getYearMonthDayWeekShortName(
        date, container ? container->locale() : QLocale::system());
}

QString KvDateInfo::yearMonthDayWeekShortName() const
{
    return getYearMonthDayWeekShortName(m_date);
}

// The slot is set up completely before setDefaultTimeInfo connects it, so listeners get one change
// instead of one for each property.
KvTimeInfo* KvDateInfo::createDefaultTimeInfo(const QString& url, bool selected)
{
    auto* info = new KvTimeInfo(m_date, -1.0, -1.0, KvDefs::TIT_Url, m_type, this);
    info->setSelected(selected);
    info->setUrl(url);
    info->setIsDefault(true);
    info->setDate(m_date);
    info->setDateType(m_type);
    setDefaultTimeInfo(info);
    return info;
}

KvTimeInfo* KvDateInfo::createDefaultTimeInfo(const QString& url)
{
    return createDefaultTimeInfo(url, true);
}

KvTimeInfo* KvDateInfo::createDefaultTimeInfo()
{
    return createDefaultTimeInfo(QString(), true);
}

// The source may be a slot with hours: one from 9:00 to 10:00 loses both times and becomes a
// whole-day slot of this date and type. The source itself is left as it is.
KvTimeInfo* KvDateInfo::createDefaultTimeInfoFrom(const KvTimeInfo& source, bool selected)
{
    auto* info = new KvTimeInfo(source);
    info->setSelected(selected);
    info->setParent(this);
    info->setFromTimeFromMinutesNotCorrect(-1);
    info->setToTimeFromMinutesNotCorrect(-1);
    info->setDate(m_date);
    info->setDateType(m_type);
    info->setIsDefault(true);
    setDefaultTimeInfo(info);
    return info;
}

void KvDateInfo::removeDefaultTimeInfo()
{
    KvTimeInfo* old = m_defaultTimeInfo;
    if (!old)
        return;
    setDefaultTimeInfo(nullptr);
    old->deleteLater();
}

// Swaps the pointer and its connections but doesn't delete the old slot; callers that drop it,
// such as removeDefaultTimeInfo, do that themselves. Null means the date has no whole-day slot.
void KvDateInfo::setDefaultTimeInfo(KvTimeInfo* timeInfo)
{
    if (timeInfo == m_defaultTimeInfo)
        return;
    if (m_defaultTimeInfo)
        disconnect(m_defaultTimeInfo, nullptr, this, nullptr);
    if (timeInfo) {
        m_defaultTimeInfo = timeInfo;
        connect(timeInfo, &KvTimeInfo::urlChanged, this, &KvDateInfo::defaultTimeInfoUrlChanged);
        // The slot reports only the new state, so the date is added here.
        connect(timeInfo, &KvTimeInfo::selectedChanged, this,
            [this](bool selected) { emit defaultTimeInfoSelectedChanged(m_date, selected); });
    } else {
        // No slot is left to report these values, so an empty url and a cleared selection are sent
        // on its behalf.
        emit defaultTimeInfoUrlChanged(QString());
        emit defaultTimeInfoSelectedChanged(m_date, false);
        m_defaultTimeInfo = nullptr;
    }
    // Both signals follow the pointer change because checkBlank and other receivers read the
    // member.
    emit defaultTimeInfoChanged(m_date);
    emit defaultTimeInfoEnabledChanged(m_defaultTimeInfo != nullptr);
}

qsizetype KvDateInfo::getIndexInCalendarModel() const
{
    if (!m_manager || !m_manager->getCalendarModel())
        return -1;
    return m_manager->getCalendarModel()->indexOfDateInfo(this);
}

KvCalendarModel* KvDateInfo::getCalendarModel() const
{
    return m_manager ? m_manager->getCalendarModel() : nullptr;
}

bool KvDateInfo::addTimeInfo(const KvTimeInfo& info)
{
    return m_timeModel && m_timeModel->addTimeInfo(info, false);
}

void KvDateInfo::removeAllTimeInfo()
{
    if (m_timeModel)
        m_timeModel->removeAllTimeInfo();
}

KvTimeInfo* KvDateInfo::findTimeInfo(const QString& uuid) const
{
    // The whole-day slot isn't among the rows, so it has to be compared separately.
    if (m_defaultTimeInfo && m_defaultTimeInfo->uuid() == uuid)
        return m_defaultTimeInfo;
    return m_timeModel ? m_timeModel->findTimeInfo(uuid) : nullptr;
}

QList<KvTimeInfo*> KvDateInfo::selectedTimeInfoList() const
{
    return m_timeModel ? m_timeModel->selectedTimeInfoList() : QList<KvTimeInfo*>();
}

bool KvDateInfo::freeRangeAt(QTime at, QTime* from, QTime* to) const
{
    return m_timeModel && m_timeModel->freeRangeAt(at, from, to);
}

bool KvDateInfo::isEmpty() const
{
    return !m_defaultTimeInfo && timeInfoCount() == 0;
}

bool KvDateInfo::isBlank() const
{
    if (m_defaultTimeInfo)
        return false;
    return !m_timeModel || m_timeModel->rowCount() == 0;
}

// Counts the whole-day slot as one more schedule: three rows plus a whole-day slot give 4.
qsizetype KvDateInfo::scheduleCount() const
{
    return timeInfoCount() + (m_defaultTimeInfo ? 1 : 0);
}

// Tells whether the schedule type in force belongs to the same kind as the date itself. A DIT_Date
// object with SCT_Date gives true; with SCT_DayOfWeek it follows the weekly schedule and gives
// false.
bool KvDateInfo::hasOwnScheduleType() const
{
    switch (m_type) {
    case KvDefs::DIT_Unknown:
        return m_scheduleType == KvDefs::SCT_Unknown;
    case KvDefs::DIT_Date:
        return m_scheduleType == KvDefs::SCT_Date;
    case KvDefs::DIT_DayOfWeek:
        return m_scheduleType == KvDefs::SCT_DayOfWeek;
    case KvDefs::DIT_Holiday:
        return m_scheduleType == KvDefs::SCT_Holiday;
    case KvDefs::DIT_Default:
        return m_scheduleType == KvDefs::SCT_Default;
    case KvDefs::DIT_UserDefined:
        return m_scheduleType == KvDefs::SCT_UserDefined;
    default:
        return false;
    }
}

void KvDateInfo::pushUndoCommand(QUndoCommand* command)
{
    emit pushCommandToUndoStack(command);
}

void KvDateInfo::checkMenuEnabled()
{
    emit requestCheckMenuEnabled();
}

void KvDateInfo::selectAllTimeItem()
{
    if (m_timeModel)
        m_timeModel->selectAllTimeItem();
    if (m_defaultTimeInfo && !m_defaultTimeInfo->selected())
        m_defaultTimeInfo->setSelected(true);
}

void KvDateInfo::deselectAllTimeItem()
{
    if (m_timeModel)
        m_timeModel->deselectAllTimeItem();
    if (m_defaultTimeInfo && m_defaultTimeInfo->selected())
        m_defaultTimeInfo->setSelected(false);
}

// Each flag leaves one part alone. The signal goes out as soon as one part was covered, even if
// nothing in it was selected; with both flags set the call does nothing.
void KvDateInfo::clearSelections(bool excludeTimeModel, bool excludeDefault)
{
    if (!excludeDefault && m_defaultTimeInfo && m_defaultTimeInfo->selected())
        m_defaultTimeInfo->setSelected(false);
    if (!excludeTimeModel && m_timeModel)
        m_timeModel->clearTimeInfoSelections(-1, false);
    if (!excludeTimeModel || !excludeDefault)
        emit selectionsCleared(this);
}

void KvDateInfo::clearTimeInfoSelections(bool excludeTimeModel, bool excludeDefault)
{
    clearSelections(excludeTimeModel, excludeDefault);
}

// With a directly connected receiver the new type is already stored when this returns, and the
// container's callers count on that.
void KvDateInfo::updateScheduleType()
{
    emit requestUpdateScheduleType(this);
}

void KvDateInfo::changeDefaultTimeInfoUrlWithUndo(const QString& newUrl)
{
    // A missing slot counts as an empty url, so clearing the url of a date without one creates no
    // undo step.
    const QString oldUrl = m_defaultTimeInfo ? m_defaultTimeInfo->url() : QString();
    if (newUrl == oldUrl)
        return;
    // The url isn't changed here. The command does it once the receiver of the signal pushes it to
    // the undo stack.
    emit pushCommandToUndoStack(new KvCommand::ChangeUrlTimeInfoWithoutModel(this, oldUrl, newUrl));
}

void KvDateInfo::onTimeModelDataChanged()
{
    emit dateInfoDataChanged(this);
    emit timeModelChanged();
}

void KvDateInfo::onFocusDateRequested()
{
    emit requestFocusDate(m_date);
}
void KvDateInfo::onTimeInfoDestroyed(QObject* object)
{
    emit timeInfoDestroyed(object);
}
void KvDateInfo::onTimeInfoAboutToDelete(QObject* object)
{
    emit timeInfoAboutToDelete(object);
}

void KvDateInfo::onTimeInfoSelectionCountChanged(qsizetype count)
{
    emit timeInfoSelectionCountChanged(this, count);
}

void KvDateInfo::onTimeInfoCountChanged(qsizetype count)
{
    emit timeInfoCountChanged(m_date, count);
}
void KvDateInfo::onUrlsCountChanged(qsizetype count)
{
    emit urlsCountChanged(m_date, count);
}
void KvDateInfo::onActionsCountChanged(qsizetype count)
{
    emit actionsCountChanged(m_date, count);
}
void KvDateInfo::onDefaultTimeInfoUrlChanged(QString url)
{
    emit defaultTimeInfoUrlChanged(url);
}

// Asks for a new schedule type only when the date turns from blank to filled or back. Going from 0
// rows to 1 asks, going from 1 to 2 does not.
void KvDateInfo::checkBlank()
{
    const bool blank = !m_defaultTimeInfo && timeInfoCount() == 0;
    if (blank == m_blank)
        return;
    // Stored before the signal so that a nested call during the request finds nothing left to do.
    m_blank = blank;
    emit requestUpdateScheduleType(this);
}
