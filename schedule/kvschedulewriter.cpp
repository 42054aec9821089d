/*
 * Synchronizes the stored rows of a date and kind with the slots in memory. writeDate reads the
 * rows into a table keyed by id, and writeSlot claims one for each slot, updating it only if it
 * differs, or inserts a new row. Rows left unclaimed are deleted. The first actual write opens a
 * savepoint, which is released on success and rolled back on failure. Ids given to slots are
 * recorded in m_inserted, so a caller that rolls back its own transaction must then call
 * revertInsertedIds.
 */
#include "kvschedulewriter.h"

#include "kvdatainfo.h"
#include "kvsqlsavepoint.h"
#include "kvtimeinfo.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <algorithm>

namespace {
constexpr char kTable[] = "schedule_tbl";
constexpr char kVersion[] = "3.0.0.0";
} // namespace

KvScheduleWriter::KvScheduleWriter(QSqlDatabase database)
    : m_database(database)
    , m_select(database)
    , m_insert(database)
    , m_update(database)
    , m_remove(database)
{
}

void KvScheduleWriter::noteError(const QSqlError& error)
{
    m_lastErrorText = error.text();
    m_lastErrorFull = KvDataInfo::isStorageFull(error);
}

// Returns false so that a caller can record the error and leave in one statement.
bool KvScheduleWriter::fail(const QSqlQuery& query)
{
    noteError(query.lastError());
    return false;
}

// Runs on the first writeDate. Both outcomes are remembered: a success is not repeated, and after
// a failure this writer refuses every later date without trying again.
bool KvScheduleWriter::prepare()
{
    if (m_prepared)
        return true;
    if (m_prepareFailed)
        return false;
    // Taken once, so all rows written by this writer carry the same time.
    m_updateTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The rows are read once from front to back, so the driver need not cache them.
    m_select.setForwardOnly(true);
    // writeDate reads the columns by position, 0 for the id up to 6 for the extra data, so their
    // order here must match it. The first arg call fills %1 to %9 and the second fills %10.
    const bool ok = m_select.prepare(
                        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM \"%8\" WHERE %9 = :date AND "
                                       "%10 = :date_type")
                            .arg(QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("start_time"),
                                QStringLiteral("end_time"), QStringLiteral("type"), QStringLiteral("url"),
                                QStringLiteral("extra"), QLatin1String(kTable), QStringLiteral("date"))
                            .arg(QStringLiteral("date_type")))
        && m_insert.prepare(
            QStringLiteral("INSERT INTO \"%1\" (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12) VALUES "
                           "(:version, :updatetime, :user, :date, :date_type, :name, :start_time, :end_time, "
                           ":type, :url, :extra)")
                .arg(QLatin1String(kTable), QStringLiteral("version"), QStringLiteral("updatetime"),
                    QStringLiteral("user"), QStringLiteral("date"), QStringLiteral("date_type"),
                    QStringLiteral("name"), QStringLiteral("start_time"), QStringLiteral("end_time"),
                    QStringLiteral("type"), QStringLiteral("url"), QStringLiteral("extra")))
        && m_update.prepare(
            QStringLiteral("UPDATE \"%1\" SET %2 = :version, %3 = :updatetime, %4 = :user, %5 = :date, %6 = "
                           ":date_type, %7 = :name, %8 = :start_time, %9 = :end_time, %10 = :type, %11 = "
                           ":url, %12 = :extra WHERE %13 = :id")
                .arg(QLatin1String(kTable), QStringLiteral("version"), QStringLiteral("updatetime"),
                    QStringLiteral("user"), QStringLiteral("date"), QStringLiteral("date_type"),
                    QStringLiteral("name"), QStringLiteral("start_time"), QStringLiteral("end_time"),
                    QStringLiteral("type"), QStringLiteral("url"), QStringLiteral("extra"))
                .arg(QStringLiteral("id")))
        && m_remove.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE %2 = :id")
                                .arg(QLatin1String(kTable), QStringLiteral("id")));
    if (!ok) {
        // The && chain stops at the first statement that fails, so the first valid error found is
        // the cause.
        for (const QSqlQuery* q : { &m_select, &m_insert, &m_update, &m_remove }) {
            if (q->lastError().isValid()) {
                noteError(q->lastError());
                break;
            }
        }
        m_prepareFailed = true;
        return false;
    }
    m_prepared = true;
    return true;
}

// Serves both the insert and the update, whose placeholders have the same names; the update needs
// :id bound in addition.
void KvScheduleWriter::bindValues(QSqlQuery& query, const KvTimeInfo* slot)
{
    const bool wholeDay = slot->isDefault();
    query.bindValue(QStringLiteral(":version"), QLatin1String(kVersion));
    query.bindValue(QStringLiteral(":updatetime"), m_updateTime);
    query.bindValue(QStringLiteral(":user"), QString(QLatin1String("")));
    // The select in writeDate binds the same ISO text, so a row written here is found again by the
    // next save.
    query.bindValue(QStringLiteral(":date"), slot->date().toString(Qt::ISODate));
    query.bindValue(QStringLiteral(":date_type"), int(slot->dateType()));
    query.bindValue(QStringLiteral(":name"), slot->name());
    // A whole-day slot is stored with -1 for both times instead of minutes. writeSlot compares
    // against the same values, so the two must change together.
    query.bindValue(QStringLiteral(":start_time"), wholeDay ? -1.0 : slot->fromTimeToMinutes());
    query.bindValue(QStringLiteral(":end_time"), wholeDay ? -1.0 : slot->toTimeToMinutes());
    query.bindValue(QStringLiteral(":type"), int(slot->type()));
    query.bindValue(QStringLiteral(":url"), slot->url());
    query.bindValue(QStringLiteral(":extra"), slot->extraJson());
}

bool KvScheduleWriter::insertRow(KvTimeInfo* slot)
{
    if (!beginWrites())
        return false;
    bindValues(m_insert, slot);
    if (!m_insert.exec())
        return fail(m_insert);
    bool ok = false;
    // The slot takes its id only after the insert succeeded. If no id comes back, the row already
    // exists, and the failure makes writeDate roll it back.
    const qint64 id = m_insert.lastInsertId().toLongLong(&ok);
    if (!ok) {
        noteError(QSqlError(QStringLiteral("No row id was returned for a new row.")));
        return false;
    }
    slot->setId(id);
    // Recorded so that the id can be withdrawn if the date or the whole save is rolled back.
    m_inserted.append(slot);
    return true;
}

bool KvScheduleWriter::updateRow(KvTimeInfo* slot)
{
    if (!beginWrites())
        return false;
    bindValues(m_update, slot);
    m_update.bindValue(QStringLiteral(":id"), slot->id());
    if (!m_update.exec())
        return fail(m_update);
    // The id was read from this date's rows inside this transaction, so exactly one row must match.
    if (m_update.numRowsAffected() != 1) {
        noteError(QSqlError(QStringLiteral("The stored row %1 could not be updated.").arg(slot->id())));
        return false;
    }
    return true;
}

bool KvScheduleWriter::writeSlot(KvTimeInfo* slot, QHash<qint64, StoredRow>& stored)
{
    // An id this date and kind does not hold (a copy of another date's slot, a stale id) is never used
    // for an update: it could overwrite another date's row.
    const auto it = slot->id() >= 0 ? stored.find(slot->id()) : stored.end();
    if (it == stored.end())
        return insertRow(slot);
    // The row is copied before the erase, which invalidates the iterator. Erasing claims the id:
    // it escapes the final deletion, and a second slot with the same id is inserted as a new row.
    const StoredRow row = it.value();
    stored.erase(it);
    // A row that already holds what the slot would write is left alone: saving an unchanged schedule
    // then costs reading, not rewriting every row.
    const bool wholeDay = slot->isDefault();
    // The version and update time are not compared, so an unchanged row keeps its old stamp.
    if (row.name == slot->name() && row.start == (wholeDay ? -1.0 : slot->fromTimeToMinutes())
        && row.end == (wholeDay ? -1.0 : slot->toTimeToMinutes()) && row.type == int(slot->type())
        && row.url == slot->url() && row.extra == slot->extraJson())
        return true;
    return updateRow(slot);
}

// May be called before every write: only the first call for a date opens the savepoint, and later
// ones find it open.
bool KvScheduleWriter::beginWrites()
{
    if (m_savepoint)
        return true;
    m_savepoint.emplace(m_database);
    if (m_savepoint->isActive())
        return true;
    // The error is read before the reset destroys the savepoint that holds it.
    noteError(m_savepoint->lastError());
    m_savepoint.reset();
    return false;
}

bool KvScheduleWriter::writeDate(
    QDate date, int dateType, KvTimeInfo* wholeDay, const QList<KvTimeInfo*>& rows)
{
    if (!prepare())
        return false;
    // Marks where this date's entries begin, so that a failure takes back its ids and leaves those
    // of earlier dates.
    const qsizetype insertedBefore = m_inserted.size();

    // A lambda, so that every early return still reaches the cleanup below.
    auto body = [&]() -> bool {
        m_select.bindValue(QStringLiteral(":date"), date.toString(Qt::ISODate));
        m_select.bindValue(QStringLiteral(":date_type"), dateType);
        if (!m_select.exec())
            return fail(m_select);
        QHash<qint64, StoredRow> storedIds;
        while (m_select.next()) {
            bool ok = false;
            const qint64 id = m_select.value(0).toLongLong(&ok);
            if (!ok)
                continue;
            // A row the loader skipped as no slot (a kind or time this program does not know) is not
            // the model's to update or delete: it stays in the file as it is.
            if (!KvTimeInfo::readStoredRow(m_select.value(2), m_select.value(3), m_select.value(4), dateType))
                continue;
            storedIds.insert(id,
                { m_select.value(1).toString(), m_select.value(2).toDouble(), m_select.value(3).toDouble(),
                    m_select.value(4).toInt(), m_select.value(5).toString(),
                    m_select.value(6).toByteArray() });
        }
        // The read ends before the same table is changed.
        m_select.finish();
        if (wholeDay && !writeSlot(wholeDay, storedIds))
            return false;
        for (KvTimeInfo* row : rows) {
            if (!writeSlot(row, storedIds))
                return false;
        }
        // What remains belongs to no slot. With stored ids 4, 5, 6 and slots with ids 5 and -1,
        // row 5 is kept or updated, the other slot is inserted, and rows 4 and 6 are deleted.
        if (!storedIds.isEmpty()) {
            if (!beginWrites())
                return false;
            QList<qint64> ids = storedIds.keys();
            // A QHash has no fixed order; sorting makes the deletions run by ascending id.
            std::sort(ids.begin(), ids.end());
            for (qint64 id : std::as_const(ids)) {
                m_remove.bindValue(QStringLiteral(":id"), id);
                if (!m_remove.exec())
                    return fail(m_remove);
            }
        }
        return true;
    };

    // The date's savepoint begins with its first write, so that a date whose rows are already stored as
    // they are costs one read.
    const bool written = body();
    // The statements are ended before the savepoint is, since SQLite can refuse to commit while
    // one is still running. They stay prepared for the next date.
    m_insert.finish();
    m_update.finish();
    m_remove.finish();
    m_select.finish();
    if (written) {
        // No savepoint means that nothing was written.
        if (!m_savepoint)
            return true;
        // A failed release counts as a failure of the date and falls through to the id reset
        // below.
        const bool released = m_savepoint->release();
        if (!released)
            noteError(m_savepoint->lastError());
        m_savepoint.reset();
        if (released)
            return true;
    } else if (m_savepoint) {
        m_savepoint->rollback();
        m_savepoint.reset();
    }
    // With 3 entries before this date and 2 added by it, entries 3 and 4 get -1 and the list
    // shrinks back to 3. A slot deleted in the meantime reads as null and is skipped.
    for (qsizetype i = insertedBefore; i < m_inserted.size(); ++i) {
        if (m_inserted.at(i))
            m_inserted.at(i)->setId(-1);
    }
    m_inserted.resize(insertedBefore);
    return false;
}

bool KvScheduleWriter::transactionAlive()
{
    // BEGIN fails exactly when a transaction is open; when it succeeds the caller's was lost, and the
    // transaction it started is ended at once.
    QSqlQuery probe(m_database);
    if (!probe.exec(QStringLiteral("BEGIN")))
        return true;
    probe.exec(QStringLiteral("ROLLBACK"));
    return false;
}

// Covers the dates that succeeded before the rollback; a failed date has already withdrawn its own
// ids. The list is emptied, so a second call does nothing.
void KvScheduleWriter::revertInsertedIds()
{
    for (const QPointer<KvTimeInfo>& slot : std::as_const(m_inserted)) {
        if (slot)
            slot->setId(-1);
    }
    m_inserted.clear();
}
