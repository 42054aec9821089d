// View state and navigation: the view type, the kind of day shown, the effective-schedule jump and its
// return, the first day of the week, the navigation relays and the header texts.
#include "kvcalendarmanager.h"
#include "kveventpump.h"
#include "kvcalendarmonthmodel.h"
#include "kvcommonutils.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"

#include <QTimer>

namespace {
bool isTemplateDate(QDate date)
{
    // The weekly, holiday and default schedules live at fixed dates of July 2006.
    return date.isValid() && date.year() == 2006 && date.month() == 7 && date.day() <= 16;
}
} // namespace

void KvCalendarManager::setViewType(KvDefs::ViewTypes type)
{
    if (m_viewType == type)
        return;
    m_viewType = type;
    const QDate focused = m_calendarModel.focusedDate();
    int index = m_calendarModel.indexOf(focused);
    if (type == KvDefs::View_Week && focused.isValid()) {
        const QList<int> sequence = KvCommonUtils::getDayOfWeekSequence(firstDayOfWeek());
        index -= int(sequence.indexOf(focused.dayOfWeek()));
    }
    if (index >= 0)
        emit requestToChangeCurrentIndex(index);
    emit viewTypeChanged();
}

void KvCalendarManager::changeView(KvDefs::ViewTypes type)
{
    setViewType(type);
}

void KvCalendarManager::setLocale(const QLocale& locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    m_calendarModel.setLocale(locale);
    emit localeChanged();
}

KvDefs::DateInfoTypes KvCalendarManager::calendarModelDateType() const
{
    return m_calendarModel.dateType();
}

void KvCalendarManager::changeCalendarModelContainer(KvDefs::DateInfoTypes type)
{
    m_calendarModel.changeMainViewModel(type, true);
}

void KvCalendarManager::changeMainViewModel(KvDefs::DateInfoTypes type, QDate sourceDate)
{
    m_calendarModel.changeMainViewModel(type, sourceDate);
}

void KvCalendarManager::onCalendarModelDateTypeChanged(KvDefs::DateInfoTypes type)
{
    emit calendarModelDateTypeChanged(type);
}

KvDefs::DateInfoTypes KvCalendarManager::getDateInfoType(KvDefs::ScheduleTypes type) const
{
    return static_cast<KvDefs::DateInfoTypes>(KvCommonUtils::getDateInfoType(type));
}

KvCalendarManager::ViewSet KvCalendarManager::currentViewSet() const
{
    ViewSet set;
    set.viewType = m_viewType;
    set.dateType = m_calendarModel.dateType();
    if (const KvDateInfoContainer* container = m_calendarModel.currentContainer())
        set.selection = container->dateSelection();
    return set;
}

void KvCalendarManager::restoreViewSet(const ViewSet& viewSet)
{
    const bool kindChanges = m_calendarModel.dateType() != viewSet.dateType;
    setViewType(viewSet.viewType);
    // The kind of day first, without moving the focus: the stored selection belongs to the stored kind's
    // container, and a switch made after it would narrow the selection to the focused date alone.
    m_calendarModel.changeMainViewModel(viewSet.dateType, false);
    KvDateInfoContainer* container = m_calendarModel.currentContainer();
    if (container && container->type() == viewSet.dateType)
        container->setDateSelection(viewSet.selection);
    // The side panel, the edit commands' target and their states follow the restored focus even where the
    // switch and the selection changed no focus (the record's date was still focused in its kind): they still
    // showed the kind shown before.
    m_calendarModel.announceCurrentDateInfo();
    activateFocusedDateOfShownKind();
    checkMenuEnabled();
    // The switch put the main view at its first row, and a focus it did not change moves no view there:
    // the restored date is brought into view as the return from the effective schedule does. Within one
    // kind the view stays where the user left it.
    const QDate focused = m_calendarModel.focusedDate();
    if (kindChanges && focused.isValid())
        emit moveToDate(focused);
}

void KvCalendarManager::pushMainView(const KvCalendarManager::ViewSet& viewSet)
{
    m_mainViewStack.append(viewSet);
    emit mainViewStackCountChanged(m_mainViewStack.size());
    emit canReturnToOriginalScheduleView(true);
}

KvCalendarManager::ViewSet KvCalendarManager::popMainView()
{
    if (m_mainViewStack.isEmpty())
        return ViewSet();
    const ViewSet set = m_mainViewStack.takeLast();
    emit mainViewStackCountChanged(m_mainViewStack.size());
    emit canReturnToOriginalScheduleView(!m_mainViewStack.isEmpty());
    return set;
}

void KvCalendarManager::onCurrentDateChanged(const KvDateInfo* info)
{
    emit canShowEffectiveSchedule(
        info && info->scheduleType() != KvDefs::SCT_Blank && !info->hasOwnScheduleType());
}

void KvCalendarManager::moveViewsToDate(QDate date, bool recomputeStates)
{
    emit moveToDate(date);
    m_calendarModel.focus(date);
    m_calendarModel.select(date);
    if (recomputeStates)
        checkMenuEnabled();
}

void KvCalendarManager::changeMainViewModelByCurrentTarget()
{
    const KvDateInfoContainer* current = m_calendarModel.currentContainer();
    const KvDateInfo* info = current ? current->focusedDateInfo() : nullptr;
    if (!info)
        return;
    const KvDefs::ScheduleTypes scheduleType = info->scheduleType();
    if (scheduleType == KvDefs::SCT_Unknown || scheduleType == KvDefs::SCT_Blank
        || scheduleType == KvDefs::SCT_Date)
        return;
    const KvDefs::DateInfoTypes target = getDateInfoType(scheduleType);
    if (target == info->type())
        return;
    const ViewSet record = currentViewSet();
    const QDate date = info->date();
    const KvDateInfoContainer* container = m_containers.value(target);
    if (!container)
        return;
    QDate targetDate;
    if (target == KvDefs::DIT_DayOfWeek) {
        for (const KvDateInfo* row : *container) {
            if (row && row->date().dayOfWeek() == date.dayOfWeek()) {
                targetDate = row->date();
                break;
            }
        }
    } else {
        targetDate = container->firstDate();
    }
    if (!targetDate.isValid())
        return;
    pushMainView(record);
    changeMainViewModel(target, targetDate);
    QTimer::singleShot(1, this, [this, targetDate] { moveViewsToDate(targetDate, true); });
}

void KvCalendarManager::changeMainViewModelByStackBack()
{
    if (m_mainViewStack.isEmpty())
        return;
    const ViewSet record = popMainView();
    // Into the record's own kind, as every undo does: switching after restoring would land the selection in
    // the kind shown during the jump.
    restoreViewSet(record);
    const QDate focused = record.selection.focusedDate;
    QTimer::singleShot(1, this, [this, focused] {
        if (focused.isValid())
            moveViewsToDate(focused, false);
    });
}

void KvCalendarManager::setCurrentDate(QDate date)
{
    if (m_currentDate == date)
        return;
    m_currentDate = date;
    emit currentDateChanged(date);
}

void KvCalendarManager::setCurrentDate(int index)
{
    const KvDateInfoContainer* container = m_calendarModel.currentContainer();
    const KvDateInfo* info = container ? container->dateInfoAt(index) : nullptr;
    setCurrentDate(info ? info->date() : QDate());
}

QDate KvCalendarManager::getFocusedDate() const
{
    const KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date);
    return dates ? dates->focusedDate() : QDate();
}

QDate KvCalendarManager::getMinimumDate() const
{
    return m_calendarModel.firstDate();
}

QDate KvCalendarManager::getMaximumDate() const
{
    return m_calendarModel.lastDate();
}

void KvCalendarManager::moveMainViewToNext()
{
    emit nextMainView();
}
void KvCalendarManager::moveMainViewToPrevious()
{
    emit previousMainView();
}
void KvCalendarManager::moveMonthViewToNext()
{
    emit nextMonthView();
}
void KvCalendarManager::moveMonthViewToPrevious()
{
    emit previousMonthView();
}
void KvCalendarManager::jumpToStartOfMainView()
{
    emit toStartOfMainView();
}
void KvCalendarManager::jumpToEndOfMainView()
{
    emit toEndOfMainView();
}
void KvCalendarManager::jumpToStartOfMonthView()
{
    emit toStartOfMonthView();
}
void KvCalendarManager::jumpToEndOfMonthView()
{
    emit toEndOfMonthView();
}
void KvCalendarManager::onNextButtonVisibleChanged(bool visible)
{
    emit nextButtonVisibleChanged(visible);
}
void KvCalendarManager::onPreviousButtonVisibleChanged(bool visible)
{
    emit previousButtonVisibleChanged(visible);
}

void KvCalendarManager::onNextMainViewButtonEnabledChanged(bool enabled)
{
    setActionEnabled(KvDefs::Act_MoveMainViewToNext, enabled);
}
void KvCalendarManager::onPreviousMainViewButtonEnabledChanged(bool enabled)
{
    setActionEnabled(KvDefs::Act_MoveMainViewToPrevious, enabled);
}
void KvCalendarManager::onNextMonthViewButtonEnabledChanged(bool enabled)
{
    setActionEnabled(KvDefs::Act_MoveMonthViewToNext, enabled);
}
void KvCalendarManager::onPreviousMonthViewButtonEnabledChanged(bool enabled)
{
    setActionEnabled(KvDefs::Act_MoveMonthViewToPrevious, enabled);
}

void KvCalendarManager::onMoveToToday()
{
    const QDate today = QDate::currentDate();
    if (KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date)) {
        dates->selectDate(today);
        dates->focusDate(today);
    }
    emit moveToToday();
    // The edit commands act on the date now focused.
    checkMenuEnabled();
}

void KvCalendarManager::onMoveToDate(QDate date)
{
    if (KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date)) {
        dates->selectDate(date);
        dates->focusDate(date);
    }
    emit moveToDate(date);
    // The edit commands act on the date now focused.
    checkMenuEnabled();
}

void KvCalendarManager::moveToFocusedDate()
{
    // The calendar model's focused date belongs to the kind shown; while another kind is shown it is a
    // template date of July 2006, which means nothing to the Date kind or the views: take the Date kind's
    // own focused date then.
    QDate date = m_calendarModel.focusedDate();
    if (m_calendarModel.dateType() != KvDefs::DIT_Date || isTemplateDate(date))
        date = getFocusedDate();
    if (!date.isValid())
        return;
    if (KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date)) {
        dates->selectDate(date);
        dates->focusDate(date);
    }
    emit moveToDate(date);
    // The edit commands act on the date now focused.
    checkMenuEnabled();
}

void KvCalendarManager::showMoveToDateDialog()
{
    emit requestToOpenMoveToDateDialog();
}
void KvCalendarManager::showMoveToDateDialog(QRect)
{
    emit requestToOpenMoveToDateDialog();
}
void KvCalendarManager::moveToVerticalCenter(QTime time)
{
    emit requestMoveToVerticalCenter(time);
}
void KvCalendarManager::forceLayoutMainView()
{
    emit requestForceLayoutMainView();
}
void KvCalendarManager::onSwapSplitViewItem()
{
    emit swapSplitViewItem();
}
void KvCalendarManager::setSideViewItemPosition(int position)
{
    emit requestSetSideViewItemPosition(position);
}
void KvCalendarManager::onFocusedDateChanged(QDate date)
{
    emit focusedDateChanged(date);
}

void KvCalendarManager::setLastPressedViewId(const QString& id)
{
    if (m_lastPressedViewId == id)
        return;
    m_lastPressedViewId = id;
    emit lastPressedViewIdChanged(id);
}

Qt::DayOfWeek KvCalendarManager::firstDayOfWeek() const
{
    return KvConfig::instance()->firstDayOfWeek();
}

Qt::DayOfWeek KvCalendarManager::lastDayOfWeek() const
{
    return static_cast<Qt::DayOfWeek>(KvCommonUtils::getDayOfWeekSequence(firstDayOfWeek()).constLast());
}

QList<Qt::DayOfWeek> KvCalendarManager::getDayOfWeekSequence(Qt::DayOfWeek firstDay) const
{
    QList<Qt::DayOfWeek> days;
    for (int day : KvCommonUtils::getDayOfWeekSequence(firstDay))
        days.append(static_cast<Qt::DayOfWeek>(day));
    return days;
}

int KvCalendarManager::getDayOfWeekSequenceNumber(Qt::DayOfWeek day) const
{
    return int(KvCommonUtils::getDayOfWeekSequence(firstDayOfWeek()).indexOf(int(day))) + 1;
}

int KvCalendarManager::getDayOfWeekSequenceNumberByDate(QDate date) const
{
    return date.isValid() ? getDayOfWeekSequenceNumber(static_cast<Qt::DayOfWeek>(date.dayOfWeek())) : 0;
}

void KvCalendarManager::changeFirstDayOfWeek(Qt::DayOfWeek day)
{
    if (day == m_firstDayOfWeek)
        return;
    emit requestToOpenWaitingScreen(tr("Changing start day of the week..."));
    // Every window changes its weeks at once; each rebuild turns the event loop, so each waits for the
    // loop's top level.
    KvEventPump::whenIdleAfter(200, this, [this, day] {
        m_firstDayOfWeek = day;
        const QDate focused = m_calendarModel.focusedDate();
        for (KvDateInfoContainer* container : std::as_const(m_containers))
            container->clearDateSelections();
        // The calendar model passes the day to every container and rebuilds the rows of the Date and
        // DayOfWeek kinds without reloading; the month pages follow the new weeks.
        m_calendarModel.setStartDayOfWeek(day);
        beginBusy();
        m_monthModel->rebuild();
        endBusy();
        emit firstDayOfWeekChanged(day);
        emit lastDayOfWeekChanged(lastDayOfWeek());
        if (focused.isValid())
            moveViewsToDate(focused, false);
        emit requestToCloseWaitingScreen();
    });
}

QString KvCalendarManager::toTodayString() const
{
    return KvCommonUtils::isLanguageJapanese(m_locale) ? QStringLiteral("今日") : tr("Today");
}
QString KvCalendarManager::dayString() const
{
    return KvCommonUtils::isLanguageJapanese(m_locale) ? QStringLiteral("日") : tr("Day");
}
QString KvCalendarManager::weekString() const
{
    return KvCommonUtils::isLanguageJapanese(m_locale) ? QStringLiteral("週") : tr("Week");
}
QString KvCalendarManager::monthString() const
{
    return KvCommonUtils::isLanguageJapanese(m_locale) ? QStringLiteral("月") : tr("Month");
}
QString KvCalendarManager::yearString() const
{
    return KvCommonUtils::isLanguageJapanese(m_locale) ? QStringLiteral("年") : tr("Year");
}

QString KvCalendarManager::todayString() const
{
    return QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
}

QString KvCalendarManager::getCalenderHeaderString(int year, int month) const
{
    // The month counts from 0 (January is 0).
    if (KvCommonUtils::isLanguageJapanese(m_locale))
        return QStringLiteral("%1年 %2月").arg(year).arg(month + 1);
    const QDate first(year, month + 1, 1);
    return m_locale.toString(first, tr("MMMM yyyy"));
}

QString KvCalendarManager::getYearMonthDayWeekShortName(QDate date) const
{
    return KvCommonUtils::getYearMonthDayWeekShortName(date, m_locale);
}

QString KvCalendarManager::getDayOfWeekFullName(QDate date) const
{
    return KvCommonUtils::getDayOfWeekFullName(date, m_locale);
}
