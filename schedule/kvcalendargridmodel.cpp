/*
 * Answers the roles of a month page by finding, for a cell, the row of its date in the Date
 * container and reading that date info live. addContainer has to come before rebuild, which fills
 * the cell table; until then the model has no rows. Requests to focus or select go to the
 * container and change nothing here: its signals bring the result back, and cellChanged turns them
 * into dataChanged for the one cell concerned. No day data is copied into the model, so the
 * container stays its single source.
 */
#include "kvcalendargridmodel.h"

#include "kvcommonutils.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QJSEngine>

using Roles = KvCommonUtils::CalendarRoles;

// Any day of the month will do: 2024-05-17 is stored as 2024-05-01, the form the month arithmetic
// below relies on. An invalid date stays invalid, and rebuild then creates no cells.
KvCalendarGridModel::KvCalendarGridModel(QDate month, QObject* parent)
    : QAbstractListModel(parent)
    , m_month(month.isValid() ? QDate(month.year(), month.month(), 1) : QDate())
    , m_locale(QLocale::system())
{
}

int KvCalendarGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cells.size());
}

int KvCalendarGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QHash<int, QByteArray> KvCalendarGridModel::roleNames() const
{
    // Merged over the base names, so a calendar role would win over a built-in one with the same
    // number.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(KvCommonUtils::calendarRoleNames());
    return names;
}

void KvCalendarGridModel::setLocale(const QLocale& locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    // Only the weekday names and the Japanese flag depend on the locale. With no cells the last
    // index would be row -1, hence the test.
    if (!m_cells.isEmpty())
        emit dataChanged(index(0), index(int(m_cells.size()) - 1),
            { Roles::DayOfWeekFullNameRole, Roles::DayOfWeekShortNameRole, Roles::IsLanguageJapaneseRole });
}

KvDateInfoContainer* KvCalendarGridModel::dates() const
{
    // The pointers are guarded: this is null before addContainer and again once the container is
    // destroyed, so callers test it each time.
    return m_containers.value(KvDefs::DIT_Date).data();
}

KvDateInfo* KvCalendarGridModel::dateInfoOfCell(qsizetype cell) const
{
    // Goes from cell to container row to date info. A stored row of -1 marks a date the container
    // does not hold: the cell exists but has no info.
    const KvDateInfoContainer* container = dates();
    if (!container || cell < 0 || cell >= m_cells.size() || m_cells.at(cell) < 0)
        return nullptr;
    return container->dateInfoAt(m_cells.at(cell));
}

QVariant KvCalendarGridModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has column -1 and is turned away here too.
    if (index.parent().isValid() || index.column() != 0)
        return QVariant();
    KvDateInfo* info = dateInfoOfCell(index.row());
    if (!info || !info->date().isValid())
        return QVariant();
    const QDate date = info->date();
    // QML may let its garbage collector delete a parentless object it was handed. C++ ownership
    // rules that out; null passes through.
    auto native = [](QObject* object) {
        if (object)
            QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    };
    const KvTimeModel* model = info->timeModel();
    switch (role) {
    case Roles::DateModelRole:
        return QVariant::fromValue(native(const_cast<KvCalendarGridModel*>(this)));
    case Roles::DateRole:
        return date;
    case Roles::YearRole:
        return date.year();
    case Roles::MonthRole:
        return date.month();
    case Roles::DayRole:
        return date.day();
    case Roles::DayOfWeekRole:
        return date.dayOfWeek();
    case Roles::DayOfWeekFullNameRole:
        return m_calendar.standaloneWeekDayName(m_locale, date.dayOfWeek(), QLocale::LongFormat);
    case Roles::DayOfWeekShortNameRole:
        return m_locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    case Roles::DateInfoRole:
        return QVariant::fromValue(native(info));
    case Roles::IsLanguageJapaneseRole:
        return KvCommonUtils::isLanguageJapanese(m_locale);
    case Roles::HolidayNameRole:
        return info->holidayName();
    case Roles::IsHolidayRole:
        return info->isHoliday(true);
    case Roles::IsInThisMonthRole:
        // The page also shows days of the neighbouring months: 28 April on the page of May 2024
        // gives false.
        return date.year() == m_month.year() && date.month() == m_month.month();
    case Roles::IsTodayRole:
        return info->isToday();
    case Roles::SelectedRole:
        return info->selected();
    case Roles::FocusedRole:
        return info->focused();
    case Roles::TimeModelRole:
        return QVariant::fromValue(native(info->timeModel()));
    case Roles::DefaultTimeInfoRole:
        return QVariant::fromValue(native(info->defaultTimeInfo()));
    case Roles::DefaultTimeInfoUrlRole:
        return info->defaultTimeInfoUrl();
    case Roles::DefaultTimeInfoSelectedRole:
        return info->defaultTimeInfoSelected();
    case Roles::TimeInfoCountRole:
        // The counts are converted to qint64 so that the variant holds one type whatever the width
        // of qsizetype.
        return qint64(info->timeInfoCount());
    case Roles::UrlsCountRole:
        return qint64(model ? model->urlsCount() : 0);
    case Roles::ActionsCountRole:
        return qint64(model ? model->actionsCount() : 0);
    case Roles::DateTypeRole:
        return int(info->type());
    case Roles::ScheduleTypeRole:
        return int(info->scheduleType());
    default: // monthHeader and every role outside the table
        return QVariant();
    }
}

void KvCalendarGridModel::focus(QDate date)
{
    if (KvDateInfoContainer* container = dates())
        container->focusDate(date);
}

void KvCalendarGridModel::select(QDate date)
{
    if (KvDateInfoContainer* container = dates())
        container->selectDate(date);
}

void KvCalendarGridModel::toggleSelection(QDate date)
{
    if (KvDateInfoContainer* container = dates())
        container->toggleSelection(date);
}

void KvCalendarGridModel::selectRange(QDate date)
{
    if (KvDateInfoContainer* container = dates())
        container->selectRange(date);
}

void KvCalendarGridModel::selectAllDaysInMonth()
{
    KvDateInfoContainer* container = dates();
    if (!container || !m_month.isValid())
        return;
    // m_month is the 1st, so the month's length less one leads to its last day: for February 2024,
    // 1 + 28 gives the 29th.
    container->selectRangeFrom(m_month, m_month.addDays(m_month.daysInMonth() - 1));
}

void KvCalendarGridModel::deselectAllDaysInMonth()
{
    KvDateInfoContainer* container = dates();
    if (!container || !m_month.isValid())
        return;
    container->deselectRange(m_month, m_month.addDays(m_month.daysInMonth() - 1));
}

qsizetype KvCalendarGridModel::unselectedDayCount(qsizetype* daysInMonth) const
{
    const KvDateInfoContainer* container = dates();
    // Filled in before the container is tested, so the caller learns the month's length even when
    // the result is 0 for lack of a container.
    if (daysInMonth)
        *daysInMonth = m_month.isValid() ? m_month.daysInMonth() : 0;
    if (!container || !m_month.isValid())
        return 0;
    const qsizetype first = container->indexOf(m_month);
    const qsizetype last = container->indexOf(m_month.addDays(m_month.daysInMonth() - 1));
    // Both ends of the month need a row. Without them the result is 0, the same value as for a
    // fully selected month.
    if (first < 0 || last < first)
        return 0;
    qsizetype count = 0;
    for (qsizetype row = first; row <= last; ++row) {
        const KvDateInfo* info = container->dateInfoAt(row);
        if (info && !info->selected())
            ++count;
    }
    return count;
}

qsizetype KvCalendarGridModel::cellIndexOf(QDate date) const
{
    if (!m_firstCellDate.isValid() || !date.isValid())
        return -1;
    // A plain day difference is enough because rebuild fills the cells day by day: with cell 0 on
    // 2024-04-28, 2024-05-01 is cell 3. Dates before the page give a negative number.
    const qint64 cell = m_firstCellDate.daysTo(date);
    if (cell < 0 || cell >= m_cells.size() || m_cells.at(cell) < 0)
        return -1;
    return qsizetype(cell);
}

void KvCalendarGridModel::addContainer(KvDateInfoContainer* container)
{
    if (!container || container->type() != KvDefs::DIT_Date)
        return;
    // Also needed when the same container is added again; otherwise each of its signals would
    // arrive twice.
    if (KvDateInfoContainer* previous = dates())
        disconnect(previous, nullptr, this, nullptr);
    m_containers.insert(KvDefs::DIT_Date, container);
    connect(container, &KvDateInfoContainer::focusedChanged, this, &KvCalendarGridModel::onFocusedChanged);
    connect(container, &KvDateInfoContainer::selectedChanged, this, &KvCalendarGridModel::onSelectedChanged);
    connect(
        container, &KvDateInfoContainer::urlsCountChanged, this, &KvCalendarGridModel::onUrlsCountChanged);
    connect(container, &KvDateInfoContainer::actionsCountChanged, this,
        &KvCalendarGridModel::onActionsCountChanged);
    connect(container, &KvDateInfoContainer::timeInfoCountChanged, this,
        &KvCalendarGridModel::onTimeInfoCountChanged);
    connect(container, &KvDateInfoContainer::defaultTimeInfoChanged, this,
        &KvCalendarGridModel::onDefaultTimeInfoChanged);
    connect(container, &KvDateInfoContainer::scheduleTypeChanged, this,
        &KvCalendarGridModel::onScheduleTypeChanged);
    // Queued, so the slot runs from the event loop, after the code that updated the name has
    // returned.
    connect(container, &KvDateInfoContainer::holidayNameUpdated, this,
        &KvCalendarGridModel::onHolidayNameUpdated, Qt::QueuedConnection);
}

void KvCalendarGridModel::rebuild()
{
    const KvDateInfoContainer* container = dates();
    if (!container || !m_month.isValid())
        return;
    QDate first;
    QDate last;
    if (!KvCommonUtils::monthGridRange(m_month, &first, &last, container->startDayOfWeek()))
        return;
    // A date without a row still gets a cell, holding -1, because cellIndexOf needs the cells to
    // be consecutive days. May 2024 with weeks from Sunday runs from 2024-04-28 to 2024-06-01, 35
    // cells.
    QList<qsizetype> cells;
    for (QDate date = first; date <= last; date = date.addDays(1))
        cells.append(container->indexOf(date));
    // Called once before the page is shown; a later call is a whole new page.
    beginResetModel();
    // The first date and the cells belong together and change inside one reset. The rows are those
    // of this moment; if dates moved to other rows in the container, rebuild would have to run
    // again.
    m_firstCellDate = first;
    m_cells = cells;
    endResetModel();
}

void KvCalendarGridModel::cellChanged(QDate date, const QList<int>& roles)
{
    // The container reports dates of other months too; those not on this page end here.
    const qsizetype cell = cellIndexOf(date);
    if (cell < 0)
        return;
    const QModelIndex at = index(int(cell));
    emit dataChanged(at, at, roles);
}

void KvCalendarGridModel::onFocusedChanged(QDate date, bool, KvDefs::DateInfoTypes type)
{
    if (type == KvDefs::DIT_Date)
        cellChanged(date, { Roles::FocusedRole });
}

void KvCalendarGridModel::onSelectedChanged(QDate date, KvDefs::DateInfoTypes type)
{
    if (type == KvDefs::DIT_Date)
        cellChanged(date, { Roles::SelectedRole });
}

void KvCalendarGridModel::onUrlsCountChanged(QDate date, qsizetype)
{
    cellChanged(date, { Roles::UrlsCountRole });
}

void KvCalendarGridModel::onActionsCountChanged(QDate date, qsizetype)
{
    cellChanged(date, { Roles::ActionsCountRole });
}

void KvCalendarGridModel::onTimeInfoCountChanged(QDate date, qsizetype)
{
    // The schedule type is announced with the count, so views read both again when slots come or
    // go.
    cellChanged(date, { Roles::TimeInfoCountRole, Roles::ScheduleTypeRole });
}

void KvCalendarGridModel::onDefaultTimeInfoChanged(QDate date)
{
    cellChanged(date, { Roles::DefaultTimeInfoRole, Roles::ScheduleTypeRole });
}

void KvCalendarGridModel::onScheduleTypeChanged(
    QDate date, KvDefs::ScheduleTypes, KvDefs::DateInfoTypes dateType)
{
    if (dateType == KvDefs::DIT_Date)
        cellChanged(date, { Roles::ScheduleTypeRole });
}

void KvCalendarGridModel::onHolidayNameUpdated(QDate date, KvDefs::DateInfoTypes dateType)
{
    // A holiday name touches three roles at once, since a blank day can also take its schedule
    // from the holiday.
    if (dateType == KvDefs::DIT_Date)
        cellChanged(date, { Roles::ScheduleTypeRole, Roles::IsHolidayRole, Roles::HolidayNameRole });
}
