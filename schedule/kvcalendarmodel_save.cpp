// The parts of the whole-file save that reach rows the window does not hold.
#include "kvcalendarmodel.h"
#include "kvdatainfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {
const QString kHeldTable = QStringLiteral("kv_held_dates");

QString scheduleColumnList()
{
    QStringList names;
    for (const KvTableColumn& column : KvDataInfo::tableSchema(QLatin1String(KvDataInfo::ScheduleTable)))
        names.append(column.name); // bare: SQLite reads an unknown "quoted" name as a text literal
    return names.join(QStringLiteral(", "));
}

// The kinds of a DateInfoTypes mask as a list for "IN (...)"; only our own enum values go into the text.
QString kindList(int mask)
{
    QStringList kinds;
    for (int kind : { KvDefs::DIT_Date, KvDefs::DIT_DayOfWeek, KvDefs::DIT_Holiday, KvDefs::DIT_Default,
             KvDefs::DIT_UserDefined }) {
        if (mask & kind)
            kinds.append(QString::number(kind));
    }
    return kinds.join(QStringLiteral(", "));
}
} // namespace

bool KvCalendarModel::fillHeldDates(QSqlDatabase& db)
{
    // The dates and kinds that the window writes itself: every row of every container whose rows were read.
    QSqlQuery query(db);
    bool ok = query.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (date_type INTEGER, date TEXT)")
                             .arg(kHeldTable))
        && query.exec(QStringLiteral("DELETE FROM temp.%1").arg(kHeldTable))
        && query.prepare(QStringLiteral("INSERT INTO temp.%1 (date_type, date) VALUES (:date_type, :date)")
                             .arg(kHeldTable));
    for (const KvDateInfoContainer* container : std::as_const(m_containers)) {
        for (const KvDateInfo* info : *container) {
            if (!ok)
                break;
            if (!info || info->loadFailed())
                continue;
            query.bindValue(QStringLiteral(":date_type"), int(container->type()));
            query.bindValue(QStringLiteral(":date"), info->date().toString(QStringLiteral("yyyy-MM-dd")));
            ok = query.exec();
        }
    }
    if (!ok) {
        noteSaveError(query.lastError());
        m_errorString += tr("An error occurred while saving the schedule.\n%1").arg(query.lastError().text());
    }
    return ok;
}

bool KvCalendarModel::copyRowsNotHeld(QSqlDatabase& db)
{
    // Rows of kinds removed as a whole since the last save are not carried over.
    const QString columns = scheduleColumnList();
    QString statement = QStringLiteral("INSERT INTO main.\"%1\" (%2) SELECT %2 FROM kv_source.\"%1\" AS s "
                                       "WHERE NOT EXISTS (SELECT 1 FROM temp.%3 AS h "
                                       "WHERE h.date_type = s.date_type AND h.date = s.date)")
                            .arg(QLatin1String(KvDataInfo::ScheduleTable), columns, kHeldTable);
    if (m_removedKinds != 0)
        statement += QStringLiteral(" AND s.date_type NOT IN (%1)").arg(kindList(m_removedKinds));
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        noteSaveError(query.lastError());
        m_errorString += tr("An error occurred while copying the schedules the window does not show.\n%1")
                             .arg(query.lastError().text());
        return false;
    }
    return true;
}

bool KvCalendarModel::deleteRemovedRowsNotHeld(QSqlDatabase& db)
{
    QSqlQuery query(db);
    const QString statement = QStringLiteral("DELETE FROM main.\"%1\" WHERE date_type IN (%2) AND NOT EXISTS "
                                             "(SELECT 1 FROM temp.%3 AS h WHERE h.date_type = \"%1\".date_type "
                                             "AND h.date = \"%1\".date)")
                                  .arg(QLatin1String(KvDataInfo::ScheduleTable), kindList(m_removedKinds),
                                      kHeldTable);
    if (!query.exec(statement)) {
        noteSaveError(query.lastError());
        m_errorString += tr("An error occurred while saving the schedule.\n%1").arg(query.lastError().text());
        return false;
    }
    return true;
}
