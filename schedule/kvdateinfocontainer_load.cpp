// Loading a kind's dates and their rows of schedule_tbl.
#include "kvcalendarmanager.h"
#include "kvcommonutils.h"
#include "kvdatainfo.h"
#include "kvdateinfocontainer.h"
#include "kveventpump.h"
#include "kvtimemodel.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {
// The waiting screen stays live when the event loop turns about once a frame; turning it for every date
// would cost more than the reading.
constexpr qint64 kEventInterval = 16;

class EventPump {
public:
    EventPump() { m_timer.start(); }
    // False when `alive` went while the loop turned: the caller returns at once.
    bool maybeProcess(const QPointer<QObject>& alive)
    {
        if (m_timer.elapsed() < kEventInterval)
            return true;
        KvEventPump::processEvents();
        m_timer.restart();
        return !alive.isNull();
    }
    static bool process(const QPointer<QObject>& alive)
    {
        KvEventPump::processEvents();
        return !alive.isNull();
    }

private:
    QElapsedTimer m_timer;
};

// The columns of schedule_tbl a slot is read from, those of them the file's table has. The driver turns every
// selected column of every row into a value, so the columns no slot reads (version, updatetime, user) are
// left out; a column the table lacks reads as empty, as it did when every column was selected.
QString slotColumns(const QSqlDatabase& db)
{
    static const char* const wanted[]
        = { "id", "date", "date_type", "name", "start_time", "end_time", "type", "url", "extra" };
    const QSqlRecord table = db.record(QLatin1String(KvDataInfo::ScheduleTable));
    QStringList columns;
    for (const char* column : wanted) {
        if (table.contains(QLatin1String(column)))
            columns.append(QLatin1Char('"') + QLatin1String(column) + QLatin1Char('"'));
    }
    return columns.isEmpty() ? QStringLiteral("*") : columns.join(QLatin1Char(','));
}

} // namespace

// The rows of the kind, read with one statement before the dates are made and handed to each date
// as it is made.
struct KvDateInfoContainer::RowReader {
    bool ready = false; // the rows were read
    std::unordered_map<qint64, std::vector<std::unique_ptr<KvTimeInfo>>> rowsByDay; // by Julian day
};

void KvDateInfoContainer::load()
{
    emit startReset();
    const QDate today = QDate::currentDate();
    m_loadedFor = today;
    switch (m_type) {
    case KvDefs::DIT_Date:
        computeDateRange(&m_fromDate, &m_toDate);
        break;
    case KvDefs::DIT_DayOfWeek:
        m_fromDate = QDate(2006, 7, 10);
        m_toDate = QDate(2006, 7, 16);
        break;
    case KvDefs::DIT_Holiday:
        m_fromDate = m_toDate = QDate(2006, 7, 2);
        break;
    case KvDefs::DIT_Default:
        m_fromDate = m_toDate = QDate(2006, 7, 1);
        break;
    default:
        break;
    }

    m_loadError.clear();
    RowReader reader;
    if (m_type != KvDefs::DIT_UserDefined) {
        QSqlDatabase db = KvDataInfo::databaseForFile(m_scheduleUrl);
        QString error;
        if (KvDataInfo::verifyScheduleFile(db, &error) && (db.isOpen() || db.open())) {
            reader.ready = readRows(db, &reader);
        } else {
            m_loadError = error.isEmpty() ? tr("Unable to open the schedule file.") : error;
        }
    }

    clearDateSelections();

    // The new dates are made aside while the event loop turns, so that the models never see this
    // container half-built and nothing that runs from the event loop meets a model inside a reset. Only the
    // swap below is announced as a reset, and no event is processed inside it.
    EventPump pump;
    const QPointer<QObject> alive(this);
    m_reader = &reader;
    KvCalendarManager* manager = calendarManager();
    QList<KvDateInfo*> staged;
    QList<QDate> stagedRows; // the dates that get a row, in row order
    auto make = [&](QDate date, bool withRow) {
        KvDateInfo* info = loadDateInfo(date, m_type);
        if (manager)
            manager->updateScheduleType(info);
        staged.append(info);
        if (withRow)
            stagedRows.append(date);
    };

    switch (m_type) {
    case KvDefs::DIT_Date: {
        QDate spanStart;
        QDate spanEnd;
        KvCommonUtils::monthGridRangeForAnyFirstDay(
            today.addYears(-1), today.addYears(1), &spanStart, &spanEnd);
        const QDate rowsFrom = KvCommonUtils::weekStartOnOrAfter(spanStart, m_startDayOfWeek);
        const QDate rowsTo = KvCommonUtils::weekEndOnOrBefore(spanEnd, m_startDayOfWeek);
        for (QDate d = spanStart; d.isValid() && d <= spanEnd; d = d.addDays(1)) {
            if (!pump.maybeProcess(alive))
                return;
            make(d, d >= rowsFrom && d <= rowsTo);
        }
        break;
    }
    case KvDefs::DIT_DayOfWeek: {
        const QList<QDate> dates = dayOfWeekDates(m_startDayOfWeek);
        for (const QDate& d : dates) {
            if (!pump.maybeProcess(alive))
                return;
            make(d, true);
        }
        break;
    }
    case KvDefs::DIT_Holiday:
    case KvDefs::DIT_Default:
        if (!EventPump::process(alive))
            return;
        make(m_fromDate, true);
        break;
    default:
        break;
    }
    m_reader = nullptr;
    // Holiday names that arrived while the dates were made reached only the old dates.
    for (KvDateInfo* info : std::as_const(staged))
        info->setHolidayName(m_holidayNames.value(info->date()));
    // The selection may have been touched from the event loop meanwhile; it addressed the old dates.
    clearDateSelections();

    emit startReset();
    const QList<KvDateInfo*> old = std::exchange(m_dateInfos, staged);
    clearIndex();
    QHash<QDate, qsizetype> positions;
    positions.reserve(m_dateInfos.size());
    for (qsizetype position = 0; position < m_dateInfos.size(); ++position)
        positions.insert(m_dateInfos.at(position)->date(), position);
    for (const QDate& date : std::as_const(stagedRows))
        addRow(date, positions.value(date));
    if (m_type == KvDefs::DIT_DayOfWeek && !m_dateInfos.isEmpty()) {
        m_fromDate = m_dateInfos.first()->date();
        m_toDate = m_dateInfos.last()->date();
    }
    emit endReset();
    for (KvDateInfo* info : old)
        info->deleteLater();
}

bool KvDateInfoContainer::readRows(QSqlDatabase db, RowReader* reader)
{
    QDate first = m_fromDate;
    QDate last = m_toDate;
    if (m_type == KvDefs::DIT_Date) {
        const QDate today = m_loadedFor;
        KvCommonUtils::monthGridRangeForAnyFirstDay(today.addYears(-1), today.addYears(1), &first, &last);
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const bool prepared = query.prepare(
        QStringLiteral(
            "SELECT %1 FROM \"%2\" WHERE %3=:date_type AND %4 BETWEEN :first AND :last ORDER BY %4, %5")
            .arg(slotColumns(db), QLatin1String(KvDataInfo::ScheduleTable), QStringLiteral("date_type"),
                QStringLiteral("date"), QStringLiteral("start_time")));
    if (prepared) {
        query.bindValue(QStringLiteral(":date_type"), int(m_type));
        query.bindValue(QStringLiteral(":first"), first.toString(Qt::ISODate));
        query.bindValue(QStringLiteral(":last"), last.toString(Qt::ISODate));
    }
    if (!prepared || !query.exec()) {
        m_loadError
            = tr("An error occurred while reading the schedule file.\n%1").arg(query.lastError().text());
        return false;
    }
    const KvTimeInfo::SqlColumns columns = KvTimeInfo::SqlColumns::of(query);
    qint64 unreadable = 0;
    while (query.next()) {
        auto row = std::make_unique<KvTimeInfo>();
        if (row->fromSqlRecord(query, columns))
            reader->rowsByDay[row->date().toJulianDay()].push_back(std::move(row));
        else
            ++unreadable;
    }
    if (unreadable > 0)
        qWarning(
            "%lld schedule rows of kind %d cannot be read as slots; they are skipped and kept in the file",
            unreadable, int(m_type));
    if (query.lastError().isValid()) {
        m_loadError
            = tr("An error occurred while reading the schedule file.\n%1").arg(query.lastError().text());
        return false;
    }
    return true;
}

KvDateInfo* KvDateInfoContainer::loadDateInfo(QDate date, KvDefs::DateInfoTypes type)
{
    auto* info = new KvDateInfo(date, this);
    info->setCalendarManager(calendarManager());
    info->setType(type);
    info->setHolidayName(m_holidayNames.value(date));
    connectDateInfo(info);

    RowReader* reader = m_reader;
    if (!reader)
        return info;
    if (!reader->ready) {
        // The rows could not be read: the date must not be written over by a later save.
        info->setLoadFailed(true);
        return info;
    }
    const auto found = reader->rowsByDay.find(date.toJulianDay());
    if (found == reader->rowsByDay.end())
        return info;
    std::vector<std::unique_ptr<KvTimeInfo>> timed;
    timed.reserve(found->second.size());
    for (auto& row : found->second) {
        if (row->isValid()) {
            timed.push_back(std::move(row));
        } else if (row->isDefault()) {
            // Several whole-day rows: the last one read wins.
            info->removeDefaultTimeInfo();
            KvTimeInfo* wholeDay = info->createDefaultTimeInfo(row->url(), false);
            wholeDay->setId(row->id()); // kept, so that the next save updates the row instead of replacing it
            wholeDay->setName(row->name());
        }
    }
    // Every row goes to its place by start, as the object read from the file; a trigger inside a URL slot
    // is kept. Only a URL row that would overlap another URL row is refused.
    if (const qsizetype refused = info->timeModel()->adoptAllInStartOrder(std::move(timed)))
        qWarning("%lld schedule rows of %s overlap other slots and are skipped", qint64(refused),
            qPrintable(date.toString(Qt::ISODate)));
    reader->rowsByDay.erase(found);
    return info;
}
