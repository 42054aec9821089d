// Loading a kind's dates and their rows of schedule_tbl.
#include "kvcalendarmanager.h"
#include "kvcommonutils.h"
#include "kvdatainfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// The waiting screen stays live when the event loop turns about once a frame; turning it for every date
// would cost more than the reading.
constexpr qint64 kEventInterval = 16;

class EventPump {
public:
    EventPump() { m_timer.start(); }
    void maybeProcess()
    {
        if (m_timer.elapsed() < kEventInterval)
            return;
        QCoreApplication::processEvents();
        m_timer.restart();
    }
    static void process() { QCoreApplication::processEvents(); }

private:
    QElapsedTimer m_timer;
};

} // namespace

// One statement for the whole load, prepared once and rebound for every date.
struct KvDateInfoContainer::RowReader {
    QSqlQuery query;
    bool ready = false;
    bool columnsKnown = false;
    KvTimeInfo::SqlColumns columns;
};

void KvDateInfoContainer::load()
{
    emit startReset();
    const QDate today = QDate::currentDate();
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
    {
        QSqlDatabase db = KvDataInfo::databaseForFile(m_scheduleUrl);
        QString error;
        if (KvDataInfo::verifyScheduleFile(db, &error) && (db.isOpen() || db.open())) {
            reader.query = QSqlQuery(db);
            reader.query.setForwardOnly(true);
            reader.ready = reader.query.prepare(
                QStringLiteral("SELECT * FROM \"%1\" WHERE %2=:date AND %3=:date_type ORDER BY %4")
                    .arg(QLatin1String(KvDataInfo::ScheduleTable), QStringLiteral("date"),
                        QStringLiteral("date_type"), QStringLiteral("start_time")));
            if (!reader.ready)
                m_loadError = tr("An error occurred while reading the schedule file.\n%1")
                                  .arg(reader.query.lastError().text());
        } else {
            m_loadError = error.isEmpty() ? tr("Unable to open the schedule file.") : error;
        }
    }

    const QList<KvDateInfo*> old = std::exchange(m_dateInfos, {});
    for (KvDateInfo* info : old)
        info->deleteLater();
    clearIndex();
    clearDateSelections();

    EventPump pump;
    m_reader = &reader;
    KvCalendarManager* manager = calendarManager();
    auto make = [&](QDate date, bool withRow) {
        KvDateInfo* info = loadDateInfo(date, m_type);
        if (manager)
            manager->updateScheduleType(info);
        m_dateInfos.append(info);
        if (withRow)
            addRow(date, m_dateInfos.size() - 1);
    };

    switch (m_type) {
    case KvDefs::DIT_Date: {
        QDate spanStart;
        QDate spanEnd;
        KvCommonUtils::monthGridRangeForAnyFirstDay(today.addYears(-1), today.addYears(1), &spanStart, &spanEnd);
        const QDate rowsFrom = KvCommonUtils::weekStartOnOrAfter(spanStart, m_startDayOfWeek);
        const QDate rowsTo = KvCommonUtils::weekEndOnOrBefore(spanEnd, m_startDayOfWeek);
        for (QDate d = spanStart; d.isValid() && d <= spanEnd; d = d.addDays(1)) {
            pump.maybeProcess();
            make(d, d >= rowsFrom && d <= rowsTo);
        }
        break;
    }
    case KvDefs::DIT_DayOfWeek: {
        const QList<QDate> dates = dayOfWeekDates(m_startDayOfWeek);
        for (const QDate& d : dates) {
            pump.maybeProcess();
            make(d, true);
        }
        if (!m_dateInfos.isEmpty()) {
            m_fromDate = m_dateInfos.first()->date();
            m_toDate = m_dateInfos.last()->date();
        }
        break;
    }
    case KvDefs::DIT_Holiday:
    case KvDefs::DIT_Default:
        EventPump::process();
        make(m_fromDate, true);
        break;
    default:
        break;
    }
    m_reader = nullptr;

    EventPump::process();
    emit endReset();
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
    QSqlQuery& query = reader->query;
    query.bindValue(QStringLiteral(":date"), date.toString(Qt::ISODate));
    query.bindValue(QStringLiteral(":date_type"), int(type));
    if (!query.exec()) {
        info->setLoadFailed(true);
        if (m_loadError.isEmpty())
            m_loadError = tr("An error occurred while reading the schedule file.\n%1").arg(query.lastError().text());
        return info;
    }
    if (!reader->columnsKnown) {
        reader->columns = KvTimeInfo::SqlColumns::of(query);
        reader->columnsKnown = true;
    }
    KvTimeModel* model = info->timeModel();
    while (query.next()) {
        KvTimeInfo row;
        row.fromSqlRecord(query, reader->columns);
        if (row.isValid()) {
            // Every row goes to its place by start; a trigger inside a URL slot is kept. Only a URL row that
            // would overlap another URL row is refused.
            if (!model->insertInStartOrder(row))
                qWarning("Schedule row %lld of %s overlaps another slot and is skipped", row.id(),
                    qPrintable(date.toString(Qt::ISODate)));
        } else if (row.isDefault()) {
            info->removeDefaultTimeInfo();
            KvTimeInfo* wholeDay = info->createDefaultTimeInfo(row.url(), false);
            wholeDay->setId(row.id());
            wholeDay->setName(row.name());
        }
    }
    if (query.lastError().isValid()) {
        info->setLoadFailed(true);
        if (m_loadError.isEmpty())
            m_loadError = tr("An error occurred while reading the schedule file.\n%1").arg(query.lastError().text());
    }
    query.finish();
    return info;
}
