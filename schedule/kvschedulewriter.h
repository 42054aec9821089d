#pragma once
// Writes the rows of schedule_tbl for one save: the statements are prepared once and rebound for every
// date, each date is written inside a savepoint, and every id handed out by an insert is remembered so
// that a save that is rolled back can give the slots their -1 back.

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>

#include "kvsqlsavepoint.h"

class KvTimeInfo;
class QSqlError;

class KvScheduleWriter {
public:
    explicit KvScheduleWriter(QSqlDatabase database);
    KvScheduleWriter(const KvScheduleWriter&) = delete;
    KvScheduleWriter& operator=(const KvScheduleWriter&) = delete;

    QSqlDatabase database() const { return m_database; }
    // The driver's text of the statement that failed last.
    QString lastErrorText() const { return m_lastErrorText; }
    // Whether that statement failed because the file could not grow (KvDataInfo::isStorageFull).
    bool lastErrorWasStorageFull() const { return m_lastErrorFull; }

    // Brings the stored rows of one date and kind into line with the slots: the whole-day slot (or null)
    // first, then the rows. Only ids that the file holds for this date and kind are updated; any other slot
    // is inserted and takes a new id. All or nothing for the date: on failure its savepoint is rolled back
    // and the ids its inserts gave return to -1.
    bool writeDate(QDate date, int dateType, KvTimeInfo* wholeDay, const QList<KvTimeInfo*>& rows);

    // Whether the transaction the caller opened is still open. SQLite may end a transaction on its own
    // (a full disk, for one); statements after that would each commit by themselves.
    bool transactionAlive();

    // After the enclosing transaction was rolled back: every slot that an insert of this writer gave an id
    // gets -1 again.
    void revertInsertedIds();

private:
    struct StoredRow {
        QString name;
        double start;
        double end;
        int type;
        QString url;
        QByteArray extra;
    };

    bool prepare();
    bool beginWrites(); // opens the date's savepoint before its first write
    void noteError(const QSqlError& error);
    bool fail(const QSqlQuery& query);
    bool writeSlot(KvTimeInfo* slot, QHash<qint64, StoredRow>& stored);
    bool insertRow(KvTimeInfo* slot);
    bool updateRow(KvTimeInfo* slot);
    void bindValues(QSqlQuery& query, const KvTimeInfo* slot);

    QSqlDatabase m_database;
    QSqlQuery m_select;
    QSqlQuery m_insert;
    QSqlQuery m_update;
    QSqlQuery m_remove;
    bool m_prepared = false;
    bool m_prepareFailed = false;
    QString m_updateTime;
    QString m_lastErrorText;
    bool m_lastErrorFull = false;
    QList<QPointer<KvTimeInfo>> m_inserted;
    std::optional<KvSqlSavepoint> m_savepoint;
};
