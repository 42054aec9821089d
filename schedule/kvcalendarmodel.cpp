/*
 * Presents the dates of one container as list rows and carries the whole schedule to and from its
 * SQLite file. Questions about rows go to m_currentContainer. Changes come back as container
 * signals, which the handlers turn from a date into a row and a dataChanged. Containers have to be
 * added before setDateRange, which loads them one after another; saveAll and saveAllReplacing both
 * end in writeSchedule, which puts everything into one transaction. m_scheduleUrl names the file
 * for all of this, and loads and saves clear m_errorString first and leave their failure text
 * there.
 */
#include "kvcalendarmodel.h"

#include "kvcalendarmanager.h"
#include "kvcommonutils.h"
#include "kvdatainfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kveventpump.h"
#include "kvschedulewriter.h"
#include "kvtimemodel.h"

#include <QFileInfo>
#include <QJSEngine>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

using Roles = KvCommonUtils::CalendarRoles;

KvCalendarModel::KvCalendarModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

KvCalendarModel::~KvCalendarModel()
{
    // The url doubles as the name of the database connection. The false argument keeps database()
    // from opening a closed connection merely to close it again.
    if (!m_scheduleUrl.isEmpty() && QSqlDatabase::contains(m_scheduleUrl)) {
        QSqlDatabase db = QSqlDatabase::database(m_scheduleUrl, false);
        if (db.isOpen())
            db.close();
    }
}

KvCalendarManager* KvCalendarModel::calendarManager() const
{
    // Null when the model's parent is something other than a manager, or when it has none; callers
    // have to test for that.
    return qobject_cast<KvCalendarManager*>(parent());
}

int KvCalendarModel::rowCount(const QModelIndex& parent) const
{
    // Rows of a list have no children, so a valid parent gives 0. The count is also 0 without a
    // container, which is what views see between the two resets of changeMainViewModel.
    if (parent.isValid() || !m_currentContainer)
        return 0;
    return int(m_currentContainer->dateCount());
}

int KvCalendarModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QHash<int, QByteArray> KvCalendarModel::roleNames() const
{
    // The base names stay available; where both tables name the same role number, the inserted
    // calendar name replaces the base one.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(KvCommonUtils::calendarRoleNames());
    return names;
}

QVariant KvCalendarModel::data(const QModelIndex& index, int role) const
{
    // Depends on the locale alone, so it is answered before any row is looked up and works with an
    // invalid index or an empty model.
    if (role == Roles::IsLanguageJapaneseRole)
        return KvCommonUtils::isLanguageJapanese(m_locale);
    // Qt's own item roles (size hint, font, colours ...) must hold their own types for item views.
    if (role < Qt::UserRole && role != Qt::DisplayRole)
        return QVariant();
    KvDateInfo* info = m_currentContainer ? m_currentContainer->dateInfoAt(index.row()) : nullptr;
    if (!info || !info->date().isValid())
        return QVariant();
    const QDate date = info->date();
    // data() can be called from QML, where the engine may take ownership of a parentless object it
    // receives from such a call and later delete it. Marking it as C++ owned prevents that. The
    // lambda is generic so that the pointer keeps its own type inside the QVariant; null passes
    // through unchanged.
    auto native = [](QObject* object) {
        if (object)
            QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    };
    switch (role) {
    case Roles::DateModelRole:
        return QVariant::fromValue(native(const_cast<KvCalendarModel*>(this)));
    case Roles::YearRole:
        return date.year();
    case Roles::MonthRole:
        return date.month();
    case Roles::DayRole:
        return date.day();
    case Roles::DayOfWeekRole:
        return date.dayOfWeek();
    case Roles::DayOfWeekFullNameRole:
        // QDate numbers Monday as 1 up to Sunday as 7, the same numbering standaloneDayName takes,
        // so the value needs no conversion.
        return m_locale.standaloneDayName(date.dayOfWeek(), QLocale::LongFormat);
    case Roles::DayOfWeekShortNameRole:
        return m_locale.standaloneDayName(date.dayOfWeek(), QLocale::ShortFormat);
    case Roles::DateInfoRole:
        return QVariant::fromValue(native(info));
    case Roles::HolidayNameRole:
        return m_currentContainer->holidayName(date);
    case Roles::IsHolidayRole:
        return info->isHoliday(true);
    case Roles::IsTodayRole:
        return date == QDate::currentDate();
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
        return qint64(info->timeInfoCount());
    case Roles::UrlsCountRole:
        // A date without a time model counts as having 0 urls, and likewise 0 actions below. The
        // cast gives the variant the same type whatever integer the count itself uses.
        return qint64(info->timeModel() ? info->timeModel()->urlsCount() : 0);
    case Roles::ActionsCountRole:
        return qint64(info->timeModel() ? info->timeModel()->actionsCount() : 0);
    case Roles::DateTypeRole:
        return int(m_dateType);
    case Roles::ScheduleTypeRole:
        return int(info->scheduleType());
    default: // DateRole, 269, 270 and every role outside the table
        return date;
    }
}

void KvCalendarModel::setFrom(QDate date)
{
    // Setting an equal value stays silent, so a two-way property binding cannot keep triggering
    // itself.
    if (m_from == date)
        return;
    m_from = date;
    emit fromDateChanged();
}

void KvCalendarModel::setTo(QDate date)
{
    if (m_to == date)
        return;
    m_to = date;
    emit toDateChanged();
}

void KvCalendarModel::setLocale(const QLocale& locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    emit localeChanged();
}

// Here and in the next two getters an invalid QDate stands for the absence of a container, so
// callers should check isValid().
QDate KvCalendarModel::focusedDate() const
{
    return m_currentContainer ? m_currentContainer->focusedDate() : QDate();
}
QDate KvCalendarModel::firstDate() const
{
    return m_currentContainer ? m_currentContainer->firstDate() : QDate();
}
QDate KvCalendarModel::lastDate() const
{
    return m_currentContainer ? m_currentContainer->lastDate() : QDate();
}

// Closes the connection named after the old path so that the file left behind is not held open.
// Nothing is opened for the new path here; writeSchedule and updateHolidays open their connection
// when they find it closed.
void KvCalendarModel::setScheduleUrl(const QString& path)
{
    if (m_scheduleUrl == path)
        return;
    if (!m_scheduleUrl.isEmpty() && QSqlDatabase::contains(m_scheduleUrl)) {
        QSqlDatabase old = QSqlDatabase::database(m_scheduleUrl, false);
        if (old.isOpen())
            old.close();
    }
    m_scheduleUrl = path;
    emit scheduleUrlChanged(path);
}

void KvCalendarModel::registerContainer(KvDateInfoContainer* container)
{
    // The map holds one plain pointer per kind and does not own it. The first container registered
    // also becomes the one shown, so the model has a source of rows before any call of
    // changeMainViewModel.
    m_containers.insert(int(container->type()), container);
    if (!m_currentContainer) {
        m_currentContainer = container;
        m_dateType = container->type();
    }
}

void KvCalendarModel::addContainer(KvDateInfoContainer* container)
{
    if (!container)
        return;
    registerContainer(container);
    // A container that reloads swaps its dates in one step; the rows are reset around that step only.
    connect(container, &KvDateInfoContainer::startReset, this, [this, container] {
        // Containers that are not shown may reload without touching the rows. The flag pairs this
        // handler with the next one, as endResetModel must follow a beginResetModel, and it
        // silences rowChanged while the dates are being swapped.
        if (container == m_currentContainer && !m_resetting) {
            m_resetting = true;
            beginResetModel();
        }
    });
    connect(container, &KvDateInfoContainer::endReset, this, [this, container] {
        if (container == m_currentContainer && m_resetting) {
            // The flag falls only after the reset has ended, so a view that reacts to the end of
            // the reset cannot set off a dataChanged in the middle of it. The count is sent last
            // because rowCount() then reads the new dates.
            endResetModel();
            m_resetting = false;
            emit dataCountChanged(rowCount());
        }
    });
    connect(container, &KvDateInfoContainer::focusedChanged, this, &KvCalendarModel::onFocusedChanged);
    connect(container, &KvDateInfoContainer::selectedChanged, this, &KvCalendarModel::onSelectedChanged);
    connect(container, &KvDateInfoContainer::defaultTimeInfoSelectedChanged, this,
        &KvCalendarModel::onDefaultTimeInfoSelectedChanged);
    connect(container, &KvDateInfoContainer::defaultTimeInfoChanged, this,
        &KvCalendarModel::onDefaultTimeInfoChanged);
    connect(container, &KvDateInfoContainer::timeInfoCountChanged, this,
        &KvCalendarModel::onTimeInfoCountChanged);
    connect(
        container, &KvDateInfoContainer::scheduleTypeChanged, this, &KvCalendarModel::onScheduleTypeChanged);
    if (container->type() == KvDefs::DIT_Date) {
        // Queued, so the row update runs when control is back in the event loop and not inside the
        // container's own code. The slot gets a date and looks up its row on arrival, so a swap of
        // dates in between cannot leave it with an outdated row number.
        connect(container, &KvDateInfoContainer::holidayNameUpdated, this,
            &KvCalendarModel::onHolidayNameUpdated, Qt::QueuedConnection);
        connect(container, &KvDateInfoContainer::holidayNamesChanged, this,
            &KvCalendarModel::holidayNamesChanged);
    }
    connect(container, &KvDateInfoContainer::timeInfoSelectionCountChanged, this,
        [this](KvDateInfo* info, qsizetype) {
            // Only the focused date matters to the edit commands, so selections of time slots on
            // other dates are ignored.
            KvCalendarManager* manager = calendarManager();
            if (info && info->focused() && manager)
                manager->checkMenuEnabled();
        });
}

// A mask of 0 asks the container shown; any other mask asks each container whose kind shares a bit
// with it, and the first one that has the date answers. The row counts within the answering
// container, which need not be the one shown. With a mask, `row` stays untouched when nothing is
// found, so callers should initialise it.
KvDateInfo* KvCalendarModel::dateInfo(QDate date, qsizetype* row, int typeMask) const
{
    if (typeMask == 0) {
        if (!m_currentContainer)
            return nullptr;
        if (row)
            *row = m_currentContainer->indexOf(date);
        return m_currentContainer->dateInfo(date);
    }
    // QMap iterates by ascending key, so when several kinds match, the one with the lowest type
    // value is tried first.
    for (const KvDateInfoContainer* container : m_containers) {
        if (!(int(container->type()) & typeMask))
            continue;
        if (KvDateInfo* info = container->dateInfo(date)) {
            if (row)
                *row = container->indexOf(date);
            return info;
        }
    }
    return nullptr;
}

// The index is applied to each matching container separately, so with several kinds in the mask
// the same index can mean different dates; the first container that has an entry there wins.
KvDateInfo* KvCalendarModel::dateInfoAt(qsizetype index, int typeMask) const
{
    if (typeMask == 0)
        return m_currentContainer ? m_currentContainer->dateInfoAt(index) : nullptr;
    for (const KvDateInfoContainer* container : m_containers) {
        if (!(int(container->type()) & typeMask))
            continue;
        if (KvDateInfo* info = container->dateInfoAt(index))
            return info;
    }
    return nullptr;
}

qsizetype KvCalendarModel::indexOfDateInfo(const KvDateInfo* info, int typeMask) const
{
    if (!info)
        return -1;
    if (typeMask == 0) {
        // Compared by pointer, since the same date may exist in several containers. An info that
        // belongs to another kind gives -1 even if its date has a row here.
        if (!m_currentContainer || m_currentContainer->dateInfo(info->date()) != info)
            return -1;
        return m_currentContainer->indexOf(info);
    }
    for (const KvDateInfoContainer* container : m_containers) {
        if (!(int(container->type()) & typeMask))
            continue;
        if (container->dateInfo(info->date()) == info)
            return container->indexOf(info);
    }
    return -1;
}

int KvCalendarModel::indexOf(QDate date) const
{
    return m_currentContainer ? int(m_currentContainer->indexOf(date)) : -1;
}

void KvCalendarModel::rowChanged(QDate date, const QList<int>& roles)
{
    // A model must not report dataChanged inside a reset, and the views read every row again after
    // it anyway.
    if (!m_currentContainer || m_resetting)
        return;
    const qsizetype row = m_currentContainer->indexOf(date);
    // Callers may pass dates of a kind that is not shown or dates outside the range; those have no
    // row to refresh.
    if (row < 0)
        return;
    const QModelIndex at = index(int(row));
    emit dataChanged(at, at, roles);
}

void KvCalendarModel::changeMainViewModel(KvDefs::DateInfoTypes type, bool changeFocus)
{
    KvDateInfoContainer* container = m_containers.value(int(type));
    // Asking for the kind already shown changes nothing, not even the focus; nor does a kind that
    // has no container.
    if (type == m_dateType || !container)
        return;
    // Two resets in a row: after the first, views find an empty model of unknown kind and let go
    // of the old rows, and only the second brings in the new container. The signals follow
    // afterwards, so their receivers already read the new kind.
    beginResetModel();
    m_dateType = KvDefs::DIT_Unknown;
    m_currentContainer = nullptr;
    endResetModel();
    beginResetModel();
    m_dateType = type;
    m_currentContainer = container;
    endResetModel();
    emit dateTypeChanged(type);
    emit dataCountChanged(rowCount());
    // An empty container has no first or last index to report.
    if (container->dateCount() > 0)
        emit dataChanged(index(0), index(int(container->lastIndex())), { Roles::DateInfoRole });
    if (!changeFocus)
        return;
    // The container's own focused date comes first, so returning to a kind restores its place.
    // Without one, the dates start at today and the other kinds at their first date; if that is
    // invalid too, nothing is selected or focused.
    QDate target = container->dateSelection().focusedDate;
    if (!target.isValid())
        target = type == KvDefs::DIT_Date ? QDate::currentDate() : container->firstDate();
    if (target.isValid()) {
        container->selectDate(target);
        rowChanged(target, { Roles::FocusedRole });
        focusLater(target);
    }
    // The edit commands still showed the states of the kind shown before.
    emit requestCheckMenuEnabled();
}

void KvCalendarModel::focusLater(QDate date)
{
    // Only while that kind is still shown: an undo within the delay may have shown another kind, whose
    // focus a date of this one would take away. The focus may land on another date than the one the edit
    // commands were last computed for.
    QTimer::singleShot(100, this, [this, date, container = m_currentContainer] {
        // The captured pointer is only compared, never followed. The model is the timer's context
        // object, so the call is dropped if the model is deleted within the 100 ms.
        if (m_currentContainer != container)
            return;
        focus(date);
        emit requestCheckMenuEnabled();
    });
}

void KvCalendarModel::focus(QDate date)
{
    if (!m_currentContainer)
        return;
    m_currentContainer->focusDate(date);
    // The last focus is remembered per kind, and the signal goes out only when it differs:
    // focusing the 3rd, the 4th and the 4th again sends it twice. The row is refreshed in each
    // case.
    const auto last = m_lastFocusedDates.constFind(int(m_dateType));
    if (last == m_lastFocusedDates.constEnd() || last.value() != date) {
        m_lastFocusedDates.insert(int(m_dateType), date);
        emit lastFocusedDateChanged(m_dateType, date);
    }
    rowChanged(date, { Roles::FocusedRole });
}

void KvCalendarModel::announceCurrentDateInfo()
{
    KvDateInfo* info = focusedDateInfo();
    if (info)
        QJSEngine::setObjectOwnership(info, QJSEngine::CppOwnership);
    emit currentDateInfoChanged(info);
}

void KvCalendarModel::select(QDate date)
{
    if (!m_currentContainer)
        return;
    // selectDate clears the selection itself; clearing focus here too would leave the focused date info
    // marked while the container forgets it, so that a later focus marked a second date.
    m_currentContainer->selectDate(date);
    rowChanged(date, { Roles::FocusedRole });
}

KvTimeInfo* KvCalendarModel::createDefaultTimeInfo(
    qsizetype index, const KvTimeInfo& defaultTimeInfo, KvDefs::DateInfoTypes dateType, bool selected)
{
    KvDateInfo* info = dateInfoAt(index, int(dateType));
    if (!info)
        return nullptr;
    KvTimeInfo* created = info->createDefaultTimeInfoFrom(defaultTimeInfo, selected);
    if (!created)
        return nullptr;
    // The parameter hides the model's index() method, hence the explicit this.
    const QModelIndex at = this->index(int(index));
    emit dataChanged(at, at, { Roles::DefaultTimeInfoRole, Roles::DefaultTimeInfoUrlRole });
    return created;
}

void KvCalendarModel::removeDefaultTimeInfo(qsizetype index, KvDefs::DateInfoTypes dateType)
{
    if (KvDateInfo* info = dateInfoAt(index, int(dateType)))
        info->removeDefaultTimeInfo();
}

void KvCalendarModel::checkMenuenabled()
{
    emit requestCheckMenuEnabled();
}

void KvCalendarModel::onFocusedChanged(QDate date, bool, KvDefs::DateInfoTypes type)
{
    // Each container keeps its own focus, so a change in a kind that is not shown must not reach
    // the views.
    if (type != m_dateType)
        return;
    rowChanged(date, { Roles::FocusedRole });
    KvDateInfo* info = m_currentContainer ? m_currentContainer->dateInfo(date) : nullptr;
    // The signal also arrives when a date loses its focus. That refreshes its row but announces
    // nothing, so followers keep the date they have until another one gains the focus.
    if (info && info->focused()) {
        QJSEngine::setObjectOwnership(info, QJSEngine::CppOwnership);
        emit currentDateInfoChanged(info);
    }
}

void KvCalendarModel::onSelectedChanged(QDate date, KvDefs::DateInfoTypes type)
{
    if (type == m_dateType)
        rowChanged(date, { Roles::SelectedRole });
}

void KvCalendarModel::onDefaultTimeInfoSelectedChanged(QDate date, bool)
{
    // This signal does not name its kind, so a change in a container that is not shown refreshes
    // the row of the same date here, if there is one. The views then just read the unchanged value
    // again.
    rowChanged(date, { Roles::DefaultTimeInfoSelectedRole });
}

void KvCalendarModel::onDefaultTimeInfoChanged(QDate date)
{
    rowChanged(date,
        { Roles::DefaultTimeInfoRole, Roles::DefaultTimeInfoSelectedRole, Roles::DefaultTimeInfoUrlRole,
            Roles::ScheduleTypeRole });
    // Sent even if the date has no row at the moment, so listeners also hear of changes in the
    // kinds that are not shown.
    emit defaultTimeInfoChanged(date);
}

void KvCalendarModel::onTimeInfoCountChanged(QDate date, qsizetype count)
{
    rowChanged(date, { Roles::TimeInfoCountRole, Roles::ScheduleTypeRole });
    emit timeInfoCountChanged(date, count);
}

void KvCalendarModel::onScheduleTypeChanged(QDate date, KvDefs::ScheduleTypes, KvDefs::DateInfoTypes dateType)
{
    if (m_currentContainer && dateType == m_currentContainer->type())
        rowChanged(date, { Roles::ScheduleTypeRole });
}

void KvCalendarModel::onHolidayNameUpdated(QDate date, KvDefs::DateInfoTypes dateType)
{
    if (dateType == KvDefs::DIT_Date)
        rowChanged(date, { Roles::HolidayNameRole, Roles::ScheduleTypeRole, Roles::IsHolidayRole });
}

bool KvCalendarModel::resetDateRange(bool connectScheduleUrl)
{
    const QDate today = QDate::currentDate();
    QDate from;
    QDate to;
    // Spans one year either way, which the helper turns into the final limits. addYears keeps the
    // result valid: 29 February 2024 gives 28 February 2023 and 28 February 2025 as input.
    KvCommonUtils::monthGridRangeForAnyFirstDay(today.addYears(-1), today.addYears(1), &from, &to);
    return setDateRange(from, to, connectScheduleUrl);
}

bool KvCalendarModel::setDateRange(QDate from, QDate to, bool connectScheduleUrl)
{
    // Every container loads on its own and resets this model only around the swap of its dates, so the
    // event loop may turn between and during the loads without meeting a model inside a reset.
    m_errorString.clear();
    m_removedKinds = 0; // the removals belonged to the data loaded before
    setFrom(from);
    setTo(to);
    if (KvCalendarManager* manager = calendarManager()) {
        m_scheduleUrl = manager->scheduleUrl();
        // Each load may come through here again; UniqueConnection keeps the slot from being
        // connected, and then run, more than once.
        if (connectScheduleUrl)
            connect(manager, &KvCalendarManager::scheduleUrlChanged, this, &KvCalendarModel::setScheduleUrl,
                Qt::UniqueConnection);
        // Handed over ahead of the loop below, so the names are in place before the dates load.
        if (KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date))
            dates->setHolidayNames(manager->getHolidayNames(from, to));
    }
    // Turning the event loop can run code that deletes this model. The guard lives on the stack,
    // so it can still be tested then, and after a deletion the method must return without touching
    // any member.
    const QPointer<KvCalendarModel> alive(this);
    // An explicit order instead of the map's: the three general kinds load first and the single
    // dates last.
    for (int kind : { KvDefs::DIT_Default, KvDefs::DIT_DayOfWeek, KvDefs::DIT_Holiday, KvDefs::DIT_Date }) {
        KvEventPump::processEvents();
        if (!alive)
            return false;
        KvDateInfoContainer* container = m_containers.value(kind);
        if (!container)
            continue;
        container->load();
        if (!alive)
            return false;
        // Only the first error is kept. The remaining containers still load, so one unreadable
        // kind does not leave the others empty.
        if (container->loadFailed() && m_errorString.isEmpty())
            m_errorString = container->lastError();
    }
    return m_errorString.isEmpty();
}

bool KvCalendarModel::verifyScheduleFile(QString* errorText)
{
    QSqlDatabase db = KvDataInfo::databaseForFile(m_scheduleUrl);
    return KvDataInfo::verifyScheduleFile(db, errorText);
}

bool KvCalendarModel::clearScheduleFile()
{
    return KvDataInfo::clearSchedules(KvDataInfo::databaseForFile(m_scheduleUrl));
}

KvCalendarModel::TimeInfoIds KvCalendarModel::resetTimeInfoIds()
{
    TimeInfoIds ids;
    for (KvDateInfoContainer* container : std::as_const(m_containers)) {
        for (KvDateInfo* info : *container) {
            if (!info)
                continue;
            if (KvTimeInfo* wholeDay = info->defaultTimeInfo())
                ids.append({ wholeDay, wholeDay->id() });
            if (const KvTimeModel* model = info->timeModel()) {
                for (KvTimeInfo* slot : model->timeInfoList())
                    ids.append({ slot, slot->id() });
            }
        }
        // Has to come after the loop, since it overwrites the ids that were just noted.
        container->resetTimeInfoIds();
    }
    return ids;
}

void KvCalendarModel::restoreTimeInfoIds(const TimeInfoIds& ids)
{
    for (const auto& [slot, id] : ids) {
        // The list holds QPointers, so a slot deleted since its id was noted reads as null and is
        // skipped.
        if (slot)
            slot->setId(id);
    }
}

QMap<QDate, QString> KvCalendarModel::holidayNamesToStore() const
{
    const KvCalendarManager* manager = calendarManager();
    return manager ? const_cast<KvCalendarManager*>(manager)->getHolidayNamesAfterDate(m_from, true)
                   : QMap<QDate, QString>();
}

QPair<QString, QString> KvCalendarModel::holidayCodesToStore() const
{
    if (KvCalendarManager* manager = calendarManager()) {
        // With a Japanese holiday table in a window set to English, this returns "JP" and "ja",
        // not the codes of the window's locale. Those serve only when there is no manager.
        const KvHoliday::Database& holidays = manager->holidayDatabase();
        return { QLocale::territoryToCode(holidays.territory()),
            QLocale::languageToCode(holidays.language()) };
    }
    return { KvDataInfo::territoryCode(m_locale), KvDataInfo::languageCode(m_locale) };
}

bool KvCalendarModel::saveAll()
{
    return writeSchedule(false);
}

bool KvCalendarModel::saveAllReplacing(const QString& sourcePath)
{
    return writeSchedule(true, sourcePath);
}

void KvCalendarModel::noteSaveError(const QSqlError& error)
{
    // Only ever raises the flag; writeSchedule lowers it at its start. A later error of another
    // sort therefore cannot hide that the disk was full.
    if (KvDataInfo::isStorageFull(error))
        m_storageFull = true;
}

// Works in a fixed order: open, attach the source, begin, clear, deal with the rows the window
// does not hold, save each date's slots, write the holidays and the file information, commit. A
// step runs only if nothing before it failed, apart from the loop over the kinds, which goes on to
// collect further messages. `clearFirst` marks a Save As; without it the rows are updated in
// place.
bool KvCalendarModel::writeSchedule(bool clearFirst, const QString& sourcePath)
{
    m_errorString.clear();
    m_storageFull = false;
    QSqlDatabase db = KvDataInfo::databaseForFile(m_scheduleUrl);
    if (!db.isOpen() && !db.open()) {
        noteSaveError(db.lastError());
        m_errorString += tr("Unable to save the schedule.\n%1").arg(db.lastError().text());
        return false;
    }
    // SQLite attaches only outside a transaction; the copy itself runs inside the save's transaction.
    const bool copying = clearFirst && !sourcePath.isEmpty() && QFileInfo::exists(sourcePath);
    if (copying) {
        QSqlQuery attach(db);
        attach.prepare(QStringLiteral("ATTACH DATABASE :path AS kv_source"));
        // Bound as a value, so quotes in the path need no escaping.
        attach.bindValue(QStringLiteral(":path"), sourcePath);
        if (!attach.exec()) {
            noteSaveError(attach.lastError());
            m_errorString
                += tr("Unable to read the schedule file being replaced.\n%1").arg(attach.lastError().text());
            return false;
        }
    }
    // Call it only outside a transaction, as SQLite refuses to detach inside one. If it were left
    // out, the name kv_source would stay taken on this connection and the next attach would fail.
    auto detach = [&db, copying] {
        if (copying)
            QSqlQuery(db).exec(QStringLiteral("DETACH DATABASE kv_source"));
    };
    if (!db.transaction()) {
        noteSaveError(db.lastError());
        m_errorString += tr("Unable to save the schedule.\n%1").arg(db.lastError().text());
        detach();
        return false;
    }
    KvScheduleWriter writer(db);
    bool failed = false;
    // Clearing inside the transaction means that a failure further on brings the target's old rows
    // back.
    if (clearFirst && !KvDataInfo::clearSchedules(db)) {
        noteSaveError(db.lastError());
        m_errorString += tr("Unable to save the schedule.\n%1").arg(db.lastError().text());
        failed = true;
    }
    // Comes before both steps that deal with rows not held. An ordinary save with no removed kinds
    // skips all three.
    if (!failed && (copying || m_removedKinds != 0) && !fillHeldDates(db))
        failed = true;
    if (!failed && copying && !copyRowsNotHeld(db))
        failed = true;
    // A Save As has already cleared the target, so only a save in place can have stored rows left
    // to delete.
    if (!failed && !clearFirst && m_removedKinds != 0 && !deleteRemovedRowsNotHeld(db))
        failed = true;
    bool transactionLost = false;
    if (!failed) {
        for (const KvDateInfoContainer* container : std::as_const(m_containers)) {
            for (KvDateInfo* info : *container) {
                // A date whose rows could not be read is left as the file holds it.
                if (!info || info->loadFailed())
                    continue;
                if (!info->timeModel()->save(writer)) {
                    // Combined with the earlier value because several kinds may fail in turn, and
                    // a later failure must not erase the report of a full disk.
                    m_storageFull = m_storageFull || writer.lastErrorWasStorageFull();
                    m_errorString
                        += tr("An error occurred while saving the schedule.\n%1").arg(writer.lastErrorText());
                    failed = true;
                    // On some errors, a full disk among them, SQLite may roll back the whole
                    // transaction by itself. Statements after that would commit one by one and
                    // stay in the file despite the failed save.
                    transactionLost = !writer.transactionAlive();
                    break; // the rest of this kind; the other kinds still report their failures
                }
            }
            if (transactionLost)
                break; // nothing more may be written once SQLite has ended the transaction itself
        }
    }
    QString error;
    const QPair<QString, QString> codes = holidayCodesToStore();
    if (!failed && !KvDataInfo::writeHolidays(db, holidayNamesToStore(), codes.first, codes.second, &error)) {
        m_errorString += error;
        failed = true;
    }
    if (!failed) {
        KvDataInfo::ScheduleFileInfo info;
        info.version = QStringLiteral("3.0.0.0");
        info.user = QStringLiteral("unknown");
        info.locale = m_locale;
        if (!KvDataInfo::writeInformation(db, info, &error)) {
            m_errorString += error;
            failed = true;
        }
    }
    // A failed commit can leave the transaction open, so it takes the same path as the other
    // failures and is rolled back.
    if (!failed && !db.commit()) {
        noteSaveError(db.lastError());
        m_errorString += tr("Unable to save the schedule.\n%1").arg(db.lastError().text());
        failed = true;
    }
    if (failed) {
        db.rollback();
        detach();
        // Slots inserted during this save were given ids of rows that the rollback has removed.
        // Keeping them would leave the slots pointing at rows the file does not have.
        writer.revertInsertedIds();
        return false;
    }
    detach();
    // Reached only after a commit, so a failed save keeps the mask and the next attempt deletes
    // those rows.
    m_removedKinds = 0;
    // SQLite allows VACUUM only outside a transaction. Its result is ignored because the schedule
    // is already committed; if it fails, the file merely stays larger.
    QSqlQuery(db).exec(QStringLiteral("VACUUM"));
    return true;
}

bool KvCalendarModel::updateHolidays()
{
    // The holiday copy and the file information change together or not at all.
    m_errorString.clear();
    QSqlDatabase db = KvDataInfo::databaseForFile(m_scheduleUrl);
    // The conditions short-circuit: open() is tried only on a closed connection, and transaction()
    // only on an open one.
    if ((!db.isOpen() && !db.open()) || !db.transaction()) {
        m_errorString += tr("Unable to save the schedule.\n%1").arg(db.lastError().text());
        return false;
    }
    QString error;
    const QPair<QString, QString> codes = holidayCodesToStore();
    bool failed = !KvDataInfo::writeHolidays(db, holidayNamesToStore(), codes.first, codes.second, &error);
    if (!failed) {
        KvDataInfo::ScheduleFileInfo info;
        info.version = QStringLiteral("3.0.0.0");
        info.user = QStringLiteral("unknown");
        info.locale = m_locale;
        failed = !KvDataInfo::writeInformation(db, info, &error);
    }
    if (!failed && !db.commit()) {
        error = tr("Unable to save the schedule.\n%1").arg(db.lastError().text());
        failed = true;
    }
    if (failed) {
        m_errorString += error;
        db.rollback();
        return false;
    }
    QSqlQuery(db).exec(QStringLiteral("VACUUM"));
    return true;
}

bool KvCalendarModel::isMatchHolidays()
{
    // Compares the file with the same names and codes that updateHolidays would write, so true
    // means the stored copy is already up to date.
    const QPair<QString, QString> codes = holidayCodesToStore();
    return KvDataInfo::holidaysEqual(
        KvDataInfo::databaseForFile(m_scheduleUrl), holidayNamesToStore(), codes.first, codes.second);
}
