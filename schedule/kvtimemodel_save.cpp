// Writing a date's slots into schedule_tbl.
#include "kvdateinfo.h"
#include "kvschedulewriter.h"
#include "kvtimemodel.h"

// Writes the date's rows as one transaction: the database form opens and commits it around the
// writer form, and on failure rolls back before calling revertInsertedIds.
bool KvTimeModel::save(QSqlDatabase database)
{
    if (!database.isOpen() && !database.open())
        return false;
    if (!database.transaction())
        return false;
    KvScheduleWriter writer(database);
    if (!save(writer)) {
        database.rollback();
        writer.revertInsertedIds();
        return false;
    }
    if (!database.commit()) {
        database.rollback();
        writer.revertInsertedIds();
        return false;
    }
    return true;
}

bool KvTimeModel::save(KvScheduleWriter& writer)
{
    // Without an owning date the writer still runs, with an invalid date, kind 0 and no default
    // slot.
    const KvDateInfo* owner = dateInfo();
    const QDate day = owner ? owner->date() : QDate();
    const int kind = owner ? int(owner->type()) : 0;
    return writer.writeDate(day, kind, owner ? owner->defaultTimeInfo() : nullptr, m_timeInfoList);
}
