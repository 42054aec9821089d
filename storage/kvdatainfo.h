#pragma once
// The schedule file store: the format of a schedule file (an SQLite database with schedule_tbl,
// info_tbl and holidays_tbl) and the static operations that create, verify, clear and write it.
//
// Connections: every schedule file has one Qt SQL connection named after its path exactly as given,
// shared by every user of that path and never removed (closeDatabase only closes it). Every
// connection gets a busy time-out, so a player reading the file makes a write wait, not fail.
// A connection is used only on the thread that registered it (the GUI thread).
//
// Transactions: writeHolidays and writeInformation each run their statements inside a savepoint
// (KvSqlSavepoint), clearSchedules is a single statement, and verification issues single DDL
// statements. Called alone, each write is therefore a transaction of its own: on failure nothing of
// it stays in the file. Called while the caller holds a transaction open on the same connection
// (QSqlDatabase::transaction(), "BEGIN IMMEDIATE" or a KvSqlSavepoint), they begin nothing of their
// own and commit nothing: a failing write rolls back only its own savepoint and returns false, and
// the caller commits or rolls back the whole. That is how a whole save becomes one transaction:
//     db.transaction();                                   // or QSqlQuery(db).exec("BEGIN IMMEDIATE")
//     [Save As: verifyScheduleFile(db), clearSchedules(db)]
//     per date: KvSqlSavepoint sp(db); ...rows...; sp.release() or sp.rollback()
//     writeHolidays(db, ...); writeInformation(db, ...);
//     all succeeded ? db.commit() : db.rollback();
//     after the commit only: QSqlQuery(db).exec("VACUUM")  // VACUUM fails inside a transaction
// Finish every query of your own before commit or rollback.

#include "kvtablecolumn.h"

#include <QDate>
#include <QJsonValue>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class KvDataInfo : public QObject {
    Q_OBJECT
public:
    // An index of the schedule file. The columns are iterated in the map's (plain string) key order,
    // which is the column order of the index; the value is the order, 0 ascending and 1 descending.
    struct IndexDefinition {
        bool valid = false;
        QString name;
        QString tableName;
        QMap<QString, int> columns;
    };

    // The row of file information written into info_tbl, one row per territory and language of locale.
    struct ScheduleFileInfo {
        QString version;
        QString name;
        QString user;
        QLocale locale;
        QVariantMap info;
    };

    static constexpr char ScheduleTable[] = "schedule_tbl";
    static constexpr char InfoTable[] = "info_tbl";
    static constexpr char HolidaysTable[] = "holidays_tbl";
    static constexpr char ScheduleIndex[] = "schedule_idx";
    static constexpr char InfoIndex[] = "info_idx";
    static constexpr char HolidaysIndex[] = "holidays_idx";
    static constexpr char DriverName[] = "QSQLITE";
    // Connection option given to every connection this store registers.
    static constexpr char BusyTimeoutOption[] = "QSQLITE_BUSY_TIMEOUT=5000";

    using QObject::QObject;

    // The connection named after path (a schedule or holiday file): the registered one, opened when
    // it was closed, or a new unopened one. Never removes a connection.
    static QSqlDatabase databaseForFile(const QString& path);
    // Closes the connection when open and leaves db invalid; the named connection stays registered.
    static void closeDatabase(QSqlDatabase& db);

    // Creates what the file lacks of the three tables and three indexes; existing tables are never
    // compared with the schema or altered. True when all of them exist afterwards.
    static bool verifyScheduleFile(const QSqlDatabase& db, QString* error = nullptr);
    // Deletes every row of schedule_tbl.
    static bool clearSchedules(const QSqlDatabase& db);

    // The columns of schedule_tbl, info_tbl or holidays_tbl in their order; empty for any other name.
    static QList<KvTableColumn> tableSchema(const QString& tableName);
    // The definition of schedule_idx, info_idx or holidays_idx; invalid for any other name.
    static IndexDefinition indexDefinition(const QString& indexName);
    static bool createTable(const QString& tableName, const QSqlDatabase& db, QString* error = nullptr);
    static bool createIndex(const QString& indexName, const QSqlDatabase& db, QString* error = nullptr);

    // Makes the holiday copy of the locale's territory and language equal to holidays (date to name):
    // changed names are updated, missing dates inserted, other dates of that pair deleted; rows of
    // other pairs stay. The caller gathers the holidays (for example from the territory's holiday
    // file), so this store needs nothing of the holiday library. Invalid dates are ignored.
    static bool writeHolidays(const QSqlDatabase& db, const QMap<QDate, QString>& holidays,
        const QLocale& locale, QString* error = nullptr);
    // True when the holiday copy of the locale's territory and language equals holidays; false when
    // it differs or when a statement fails (then the copy cannot be said to be current).
    static bool holidaysEqual(
        const QSqlDatabase& db, const QMap<QDate, QString>& holidays, const QLocale& locale);
    // Inserts, or updates in place, the one row of file information of the locale's pair.
    static bool writeInformation(
        const QSqlDatabase& db, const ScheduleFileInfo& info, QString* error = nullptr);

    // Maps become objects and lists arrays, recursively; anything else QJsonValue::fromVariant.
    static QJsonValue variantToJsonValue(const QVariant& value);

    // The codes stored in territory_code and language_code for a locale (never null texts).
    static QString territoryCode(const QLocale& locale);
    static QString languageCode(const QLocale& locale);
};
