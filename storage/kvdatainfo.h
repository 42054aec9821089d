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

#include "kvexecutableinfo.h"
#include "kvtablecolumn.h"

#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QTime>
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
    // Closes the connection named after path, when there is one: the next databaseForFile opens the
    // file that is at the path then. An open connection keeps the file it opened, even once that file
    // was removed, renamed or replaced, and keeps the mode it opened it in (read-only when the file was
    // write-protected then).
    static void reopenDatabase(const QString& path);
    // What tells the file at path from another one put there (its device and inode): a rename or a
    // replacement changes it, a rewrite in place keeps it. Empty when nothing is at the path.
    static QByteArray fileIdentity(const QString& path);
    // Whether the error is SQLite's "database or disk is full": the file system took no more bytes, or
    // the file reached the largest size its connection allows.
    static bool isStorageFull(const QSqlError& error);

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
    // The same for the pair of codes given as they stand ("US", "en"): a copy of a holiday file keeps
    // that file's territory and language whatever locale the window shows.
    static bool writeHolidays(const QSqlDatabase& db, const QMap<QDate, QString>& holidays,
        const QString& territoryCode, const QString& languageCode, QString* error = nullptr);
    static bool holidaysEqual(const QSqlDatabase& db, const QMap<QDate, QString>& holidays,
        const QString& territoryCode, const QString& languageCode);
    // Inserts, or updates in place, the one row of file information of the locale's pair.
    static bool writeInformation(
        const QSqlDatabase& db, const ScheduleFileInfo& info, QString* error = nullptr);

    // Maps become objects and lists arrays, recursively; anything else QJsonValue::fromVariant.
    static QJsonValue variantToJsonValue(const QVariant& value);

    // The codes stored in territory_code and language_code for a locale (never null texts).
    static QString territoryCode(const QLocale& locale);
    static QString languageCode(const QLocale& locale);

    // ---- The resolver: what a stored schedule file plays at a date and time (kvdatainfo_resolver.cpp).
    // It reads the file on disk through a query-only connection of its own (KvSqlReadConnection),
    // removed when done, so the connection named after the path that a window loads and saves through
    // is never touched. Holiday files are read the same way and never created. The look-ups below take
    // an optional error text: a statement that fails fills it (the driver's text) and finds nothing;
    // the resolution then fails instead of answering "Not Scheduled".

    // The result of one lookup in one kind of day.
    struct ScheduledItem {
        QDate date; // the row's date (a template date for weekly rows); the queried date after a count
        QTime from;
        QTime to;
        QString name;
        QString url;
        bool isDefault = false; // the row is the date's whole-day slot
        bool hasEntries = false; // the kind has rows at the date (set by the whole-day lookup only)
        int type = 0; // KvDefs::TimeInfoTypes of the row; 0 when no row was found
        QList<KvExecutableInfo> executableInfos; // trigger lookups only
        int dateType = 0; // KvDefs::DateInfoTypes of the kind that supplied the item; 0 when none

        bool isEmpty() const { return dateType == 0 || (type == 0 && !hasEntries); }
        // One sub-map of the ScheduleInfo map, its texts in the locale.
        QVariantMap toVariantMap(const QLocale& locale) const;
    };

    struct ErrorInfo {
        bool failed = false;
        QString message; // never empty when failed is set
    };

    // KvDefs::TIT_Url -> the folder or URL item, KvDefs::TIT_Trigger -> the trigger item.
    using ScheduledItems = QMap<int, ScheduledItem>;

    // What the schedule file at path plays at dateTime: the folder or URL item found in the order
    // date, holiday (only when the date is a holiday: by the file's own holiday copy with
    // useHolidayInSchedule, else by the holiday file of the locale's territory), day of week, default;
    // and the trigger starting at that minute in the kind found. Empty with error filled on failure,
    // a failed statement of any look-up included.
    static ScheduledItems resolveSchedule(const QDateTime& dateTime, const QString& path,
        const QLocale& locale, bool useHolidayInSchedule, ErrorInfo* error = nullptr);
    // The ScheduleInfo map ("url", "trigger") of a resolution, without "dateTimeString".
    static QVariantMap scheduleInfoMap(const ScheduledItems& items, const QLocale& locale);

    // The item of one kind: the timed lookup, or when it finds no row, the whole-day lookup.
    static ScheduledItem findScheduledItem(const QSqlDatabase& db, const QDate& date, double minute, int type,
        int dateType, QString* error = nullptr);
    // One lookup. Timed: the slot covering minute that ends last (triggers: the one starting at
    // minute). Whole-day: the whole-day slot, and whether the kind has rows at the date at all.
    static ScheduledItem queryScheduledItem(const QSqlDatabase& db, const QDate& date, double minute,
        int type, int dateType, bool wholeDay, QString* error = nullptr);
    // Whether the file's holiday copy lists the date for the locale's territory, in any language.
    static bool isHolidayInScheduleFile(
        const QSqlDatabase& db, const QDate& date, const QLocale& locale, QString* error = nullptr);
    // Whether the holiday file of the locale's territory lists the date (the locale's language table,
    // else the default language's). A missing holiday file answers no and is not created.
    static bool isHolidayInHolidayDatabase(
        const QDate& date, const QLocale& locale, QString* error = nullptr);
    // <configuration folder>/holidays/holidays_<territory code>.db
    static QString holidayDatabasePath(const QLocale& locale);
    // The programs of a trigger row's extra column; empty for anything that is not such JSON.
    static QList<KvExecutableInfo> executableInfosFromJson(const QByteArray& json);

    // The minute of the day a resolution looks at: 23:59:59.999 is 1440, anything else a fraction.
    static double minuteOfDay(const QTime& time);
    // A stored start or end as a time of day: 1440 or more is 23:59:59.999, a negative value invalid.
    static QTime timeFromMinutes(double minutes);
};
