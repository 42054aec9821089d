/*
 * Keeps an SQLite schedule file in shape and fills its holidays and information tables.
 * Connections are registered in Qt under the file path, and the methods that take one open it
 * first when it is closed. Schema work compares the required names with sqlite_master and creates
 * what is missing from the definitions held here. The two writers look up rows by territory and
 * language code, run inside a savepoint and release it only after their last statement has
 * succeeded. Failure texts go to an optional error string, while the return value alone tells
 * success.
 */
#include "kvdatainfo.h"

#include "kvlogging.h"
#include "kvsqlsavepoint.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <utility>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {
// Zero-padded, year first, so text order equals calendar order: "2024-09-30" sorts before
// "2024-10-01". The "date < :date" delete in writeHolidays depends on this.
constexpr char DateFormat[] = "yyyy-MM-dd";
constexpr char TimeFormat[] = "yyyy-MM-dd HH:mm:ss";

// A null pointer is allowed and drops the message, so callers that need only the result can leave
// the text out.
void setError(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

bool ensureOpen(const QSqlDatabase& db)
{
    if (db.isOpen())
        return true;
    // open() is not const, hence the copy. Because both handles refer to one connection, the
    // caller's const handle is open too once this succeeds.
    QSqlDatabase connection = db; // shares the registered connection
    return connection.open();
}

// Removes from `names` those the statement (a name query on sqlite_master) lists; false with the
// driver's text in *driverError when it cannot run.
bool removeListedNames(
    const QSqlDatabase& db, const QString& statement, QStringList* names, QString* driverError)
{
    // Forward-only must be set before exec; it spares Qt from caching rows that are read just
    // once.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(statement)) {
        *driverError = query.lastError().text();
        return false;
    }
    // What stays in the list is what the file lacks: of three required names with two present, one
    // remains to be created.
    while (query.next())
        names->removeAll(query.value(0).toString());
    return true;
}

// Local time without a zone offset, as stored in the updatetime columns.
QString nowText()
{
    return QDateTime::currentDateTime().toString(QLatin1String(TimeFormat));
}

// An empty text bound as a value, never NULL (several text columns are NOT NULL).
QString nonNull(const QString& text)
{
    // Qt binds a null QString as SQL NULL, while "" is empty but not null. The test is therefore
    // isNull(), not isEmpty().
    return text.isNull() ? QStringLiteral("") : text;
}

// A statement prepared on its first use and rebound afterwards.
class Statement {
public:
    // Only keeps the text; no SQL reaches the driver before prepare(). A statement that turns out
    // not to be needed, such as the update when no name differs, is never prepared.
    Statement(const QSqlDatabase& db, QString text)
        : m_query(db)
        , m_text(std::move(text))
    {
        m_query.setForwardOnly(true);
    }
    // Prepares when needed; false (with lastError) when preparing fails.
    bool prepare()
    {
        // The flag stays false after a failure, so the next call tries again instead of running an
        // unprepared query.
        if (!m_prepared)
            m_prepared = m_query.prepare(m_text);
        return m_prepared;
    }
    QSqlQuery& query() { return m_query; }

private:
    QSqlQuery m_query;
    QString m_text;
    bool m_prepared = false;
};

// Prepares (once), binds and runs; on failure the query's lastError says why.
bool run(Statement& statement, const QVariantMap& values)
{
    if (!statement.prepare())
        return false;
    QSqlQuery& query = statement.query();
    // Keys are given without the colon: "date" binds ":date". Pass a value for each placeholder on
    // each run, since the query object is reused between runs.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    return query.exec();
}

// Table names are quoted; column names in row statements are not: SQLite reads an unknown
// double-quoted name as a text literal, which would hide a column missing from a foreign table.
QString quoted(const char* identifier)
{
    return QLatin1Char('"') + QLatin1String(identifier) + QLatin1Char('"');
}
} // namespace

// Returns the connection registered under the path, creating it on first use. A new one comes back
// configured but still closed, and a failed open here is not reported, so callers have to check
// isOpen() or open it themselves, as ensureOpen does.
QSqlDatabase KvDataInfo::databaseForFile(const QString& path)
{
    if (QSqlDatabase::contains(path)) {
        // The false keeps Qt from opening the connection at once: connect options take effect only
        // when set before the open.
        QSqlDatabase db = QSqlDatabase::database(path, false);
        if (!db.isOpen()) {
            // setConnectOptions replaces the whole option string, so options that already hold a
            // busy timeout are left as they are.
            if (!db.connectOptions().contains(QLatin1String("QSQLITE_BUSY_TIMEOUT")))
                db.setConnectOptions(QLatin1String(BusyTimeoutOption));
            db.open();
        }
        return db;
    }
    // Adding a name that is already registered would replace the old connection under its users;
    // the contains() test above rules that out.
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(DriverName), path);
    db.setDatabaseName(path);
    db.setConnectOptions(QLatin1String(BusyTimeoutOption));
    return db;
}

// Only closes the connection, which stays registered. The next databaseForFile or ensureOpen opens
// it again by path and so reaches the file that lies there by then. A path without a connection
// does nothing.
void KvDataInfo::reopenDatabase(const QString& path)
{
    if (QSqlDatabase::contains(path))
        QSqlDatabase::database(path, false).close();
}

// A value to compare over time: it differs once another file has taken the place of the old one,
// but stays equal when the file is changed in place. Empty when the file does not exist.
QByteArray KvDataInfo::fileIdentity(const QString& path)
{
#ifdef Q_OS_WIN
    // A file put in place by a rename keeps its own creation time, which the file it replaced did not have.
    const QFileInfo info(path);
    return info.exists() ? QByteArray::number(info.birthTime().toMSecsSinceEpoch()) : QByteArray();
#else
    struct stat info = {};
    // stat follows symbolic links, so the identity is that of the target file.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QByteArray();
    // An inode number is unique only within its device, so both are needed: device 2049 with inode
    // 131 gives "2049:131".
    return QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino));
#endif
}

bool KvDataInfo::isStorageFull(const QSqlError& error)
{
    constexpr int SqliteFull = 13; // SQLITE_FULL, the primary result code under any extended one
    bool ok = false;
    // The native code arrives as text. Without an error it is empty, the conversion fails and the
    // answer is false.
    const int code = error.nativeErrorCode().toInt(&ok);
    // Extended result codes carry the primary code in their low byte: 269 is 256 + 13, and 269 &
    // 0xff gives 13 again.
    return ok && (code & 0xff) == SqliteFull;
}

// Closing affects each handle that shares this connection. The caller's handle is then emptied,
// because Qt warns about a connection still in use if removeDatabase is called while a handle is
// held.
void KvDataInfo::closeDatabase(QSqlDatabase& db)
{
    if (db.isOpen())
        db.close();
    db = QSqlDatabase();
}

// Adds the tables and indexes that are missing, so an empty new file becomes a complete one.
// Existing ones are matched by name alone; their columns are not compared. It stops at the first
// failure, and what was created before that stays.
bool KvDataInfo::verifyScheduleFile(const QSqlDatabase& db, QString* error)
{
    if (!ensureOpen(db)) {
        setError(error, tr("Unable to open the schedule file."));
        return false;
    }

    // Starts as the full list of required tables; the names found in the file are struck from it.
    QString driverError;
    QStringList tables { QLatin1String(ScheduleTable), QLatin1String(InfoTable),
        QLatin1String(HolidaysTable) };
    if (!removeListedNames(
            db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"), &tables, &driverError)) {
        setError(error,
            tr("An error occurred while checking the table of the schedule file.\n%1").arg(driverError));
        return false;
    }
    for (const QString& table : std::as_const(tables)) {
        if (!createTable(table, db, error))
            return false;
    }

    // Indexes come after the tables because CREATE INDEX fails when its table does not exist.
    QStringList indexes { QLatin1String(ScheduleIndex), QLatin1String(InfoIndex),
        QLatin1String(HolidaysIndex) };
    if (!removeListedNames(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='index'"), &indexes,
            &driverError)) {
        setError(
            error, tr("An error occurred while retrieving the index of schedule file.\n%1").arg(driverError));
        return false;
    }
    for (const QString& index : std::as_const(indexes)) {
        if (!createIndex(index, db, error))
            return false;
    }
    return true;
}

// Deletes the rows but keeps the table and its index; information and holidays are untouched. A
// single DELETE is atomic in SQLite, so no savepoint is needed.
bool KvDataInfo::clearSchedules(const QSqlDatabase& db)
{
    if (!ensureOpen(db))
        return false;
    QSqlQuery query(db);
    return query.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(ScheduleTable)));
}

// Column definitions in creation order as name, type and constraint. An unknown table gives an
// empty list, which createTable treats as an error.
QList<KvTableColumn> KvDataInfo::tableSchema(const QString& tableName)
{
    if (tableName == QLatin1String(ScheduleTable)) {
        // An INTEGER PRIMARY KEY is SQLite's row id, so an INSERT that leaves out id gets one
        // assigned. The same holds for the other two tables.
        return {
            { "id", "INTEGER", "PRIMARY KEY" },
            { "version", "TEXT", "NOT NULL" },
            { "updatetime", "TEXT", "NOT NULL" },
            { "user", "TEXT", "NOT NULL DEFAULT 'unknown'" },
            { "date", "TEXT", "NOT NULL" },
            { "date_type", "INTEGER", "NOT NULL DEFAULT 0" },
            { "name", "TEXT", "" },
            { "start_time", "REAL", "NOT NULL DEFAULT 0" },
            { "end_time", "REAL", "NOT NULL DEFAULT -1" },
            { "type", "INTEGER", "NOT NULL DEFAULT 0" },
            { "url", "TEXT", "" },
            { "extra", "TEXT", "" },
        };
    }
    // version and updatetime are NOT NULL without a default, so each INSERT has to supply them, as
    // writeInformation does.
    if (tableName == QLatin1String(InfoTable)) {
        return {
            { "id", "INTEGER", "PRIMARY KEY" },
            { "version", "TEXT", "NOT NULL" },
            { "updatetime", "TEXT", "NOT NULL" },
            { "user", "TEXT", "NOT NULL DEFAULT 'unknown'" },
            { "name", "TEXT", "" },
            { "territory_code", "TEXT", "" },
            { "language_code", "TEXT", "" },
            { "info", "TEXT", "" },
        };
    }
    // The INSERT in writeHolidays names no user, so its rows take the default 'unknown'.
    if (tableName == QLatin1String(HolidaysTable)) {
        return {
            { "id", "INTEGER", "PRIMARY KEY" },
            { "updatetime", "TEXT", "NOT NULL" },
            { "user", "TEXT", "NOT NULL DEFAULT 'unknown'" },
            { "date", "TEXT", "NOT NULL" },
            { "name", "TEXT", "" },
            { "territory_code", "TEXT", "NOT NULL" },
            { "language_code", "TEXT", "NOT NULL" },
            { "extra", "TEXT", "" },
        };
    }
    return {};
}

// Maps each column to its direction, where 1 means descending and 0 ascending. For an unknown
// name, valid is not set and createIndex refuses it.
KvDataInfo::IndexDefinition KvDataInfo::indexDefinition(const QString& indexName)
{
    IndexDefinition definition;
    if (indexName == QLatin1String(ScheduleIndex)) {
        definition.tableName = QLatin1String(ScheduleTable);
        definition.columns = { { "date", 0 } };
    } else if (indexName == QLatin1String(InfoIndex)) {
        definition.tableName = QLatin1String(InfoTable);
        definition.columns = { { "name", 0 } };
    } else if (indexName == QLatin1String(HolidaysIndex)) {
        // Reordering the initializer would not change the index. In the map's order, a look-up by
        // date, language and territory can seek on date and language_code, but name stands before
        // territory_code.
        definition.tableName = QLatin1String(HolidaysTable);
        // The map orders these by name: date, language_code, name, territory_code.
        definition.columns
            = { { "date", 0 }, { "name", 0 }, { "territory_code", 0 }, { "language_code", 0 } };
    } else {
        return definition;
    }
    definition.valid = true;
    definition.name = indexName;
    return definition;
}

// There is no IF NOT EXISTS, so calling this for a table already in the file fails;
// verifyScheduleFile passes only missing ones.
bool KvDataInfo::createTable(const QString& tableName, const QSqlDatabase& db, QString* error)
{
    const QList<KvTableColumn> columns = tableSchema(tableName);
    if (columns.isEmpty()) {
        setError(error, tr("Unable to retrieve the schema of the schedule file."));
        return false;
    }
    QString columnText;
    for (const KvTableColumn& column : columns)
        columnText += QStringLiteral("\"%1\" %2 %3,").arg(column.name, column.type, column.constraint);
    // Each column was appended with a comma, and SQLite rejects one before the closing
    // parenthesis. The last holiday column, "extra" TEXT , loses its comma here.
    columnText = columnText.trimmed();
    while (columnText.endsWith(QLatin1Char(',')))
        columnText.chop(1);

    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(tableName, columnText))) {
        // The two-argument arg() fills both places in one pass, so a "%1" inside the driver's text
        // is not taken for a placeholder.
        setError(error,
            tr("Unable to create the table of %1 in the schedule file.\n%2")
                .arg(tableName, query.lastError().text()));
        return false;
    }
    return true;
}

// Builds, for the schedule index, a statement ending in ("date"); and for a column marked 1 it
// would add DESC. Like createTable, it fails when the name already exists.
bool KvDataInfo::createIndex(const QString& indexName, const QSqlDatabase& db, QString* error)
{
    const IndexDefinition definition = indexDefinition(indexName);
    if (!definition.valid) {
        setError(error, tr("Unable to retrieve the parameters of index."));
        return false;
    }
    QStringList columns;
    for (auto it = definition.columns.cbegin(); it != definition.columns.cend(); ++it) {
        QString column = QStringLiteral("\"%1\"").arg(it.key());
        if (it.value() == 1)
            column += QLatin1String(" DESC");
        columns << column;
    }

    QSqlQuery query(db);
    const QString statement
        = QStringLiteral("CREATE INDEX \"%1\" ON \"%2\" (%3);")
              .arg(definition.name, definition.tableName, columns.join(QLatin1String(", ")));
    if (!query.exec(statement)) {
        setError(error,
            tr("Unable to create the index of %1 in the schedule file.\n%2")
                .arg(indexName, query.lastError().text()));
        return false;
    }
    return true;
}

bool KvDataInfo::writeHolidays(
    const QSqlDatabase& db, const QMap<QDate, QString>& holidays, const QLocale& locale, QString* error)
{
    return writeHolidays(db, holidays, territoryCode(locale), languageCode(locale), error);
}

// Makes the rows of one territory and language pair match the map: changed names are updated,
// missing dates inserted and other dates deleted. Rows of other pairs stay. An empty map, or one
// with invalid dates only, removes all rows of the pair.
bool KvDataInfo::writeHolidays(const QSqlDatabase& db, const QMap<QDate, QString>& holidays,
    const QString& territoryCode, const QString& languageCode, QString* error)
{
    if (!ensureOpen(db)) {
        setError(error, tr("Unable to open the schedule file.\n%1").arg(db.lastError().text()));
        return false;
    }
    // Sets the message and returns false, so each failing step can leave with a single return.
    const auto fail = [error](const QSqlError& sqlError) {
        setError(error,
            tr("An error occurred while updating the schedule file (holidays).\n%1").arg(sqlError.text()));
        return false;
    };

    const QString table = quoted(HolidaysTable);
    // A NULL code would break the NOT NULL columns, and "= NULL" matches no row, so the look-ups
    // would find nothing.
    const QString territory = nonNull(territoryCode);
    const QString language = nonNull(languageCode);
    // Taken once, so all rows changed by this call carry the same time.
    const QString now = nowText();
    // An invalid date has no text to store. holidaysEqual filters in the same way, so both work on
    // the same set of dates.
    QMap<QDate, QString> valid;
    for (auto it = holidays.cbegin(); it != holidays.cend(); ++it) {
        if (it.key().isValid())
            valid.insert(it.key(), it.value());
    }

    // Opened before the first look-up, so that reads and writes belong to one unit. The inner
    // block destroys the statements before the savepoint is released.
    KvSqlSavepoint savepoint(db);
    if (!savepoint.isActive())
        return fail(savepoint.lastError());
    {
        Statement select(db,
            QStringLiteral("SELECT id, name FROM %1 WHERE date = :date AND "
                           "territory_code = :territory_code AND language_code = :language_code")
                .arg(table));
        Statement update(db,
            QStringLiteral("UPDATE %1 SET updatetime = :updatetime, name = :name WHERE id = :id").arg(table));
        Statement insert(db,
            QStringLiteral("INSERT INTO %1 (updatetime, date, territory_code, language_code, name) "
                           "VALUES (:updatetime, :date, :territory_code, :language_code, :name)")
                .arg(table));

        for (auto it = valid.cbegin(); it != valid.cend(); ++it) {
            const QString dateText = it.key().toString(QLatin1String(DateFormat));
            if (!run(select,
                    { { "date", dateText }, { "territory_code", territory }, { "language_code", language } }))
                return fail(select.query().lastError());
            if (select.query().next()) {
                const QVariant id = select.query().value(0);
                const QString storedName = select.query().value(1).toString();
                // id and name were copied first because finish() discards the row. It also ends
                // the SELECT, so no read cursor is open on the table while it is written.
                select.query().finish();
                // A row whose name is unchanged is not written and keeps its updatetime. A NULL
                // name reads as empty text and equals an empty one.
                if (storedName != it.value()
                    && !run(update, { { "updatetime", now }, { "name", it.value() }, { "id", id } }))
                    return fail(update.query().lastError());
            } else {
                select.query().finish();
                if (!run(insert,
                        { { "updatetime", now }, { "date", dateText }, { "territory_code", territory },
                            { "language_code", language }, { "name", it.value() } }))
                    return fail(insert.query().lastError());
            }
        }

        // Clears everything before the first date at once: with a map starting on 2025-01-01, all
        // 2024 rows of the pair go here. The guard is needed because firstKey() must not be called
        // on an empty map.
        if (!valid.isEmpty()) {
            Statement deleteEarlier(db,
                QStringLiteral("DELETE FROM %1 WHERE date < :date AND territory_code = :territory_code AND "
                               "language_code = :language_code")
                    .arg(table));
            if (!run(deleteEarlier,
                    { { "date", valid.firstKey().toString(QLatin1String(DateFormat)) },
                        { "territory_code", territory }, { "language_code", language } }))
                return fail(deleteEarlier.query().lastError());
        }

        Statement selectPair(db,
            QStringLiteral("SELECT id, date FROM %1 WHERE territory_code = :territory_code AND "
                           "language_code = :language_code")
                .arg(table));
        if (!run(selectPair, { { "territory_code", territory }, { "language_code", language } }))
            return fail(selectPair.query().lastError());
        // Ids are collected first and deleted after the SELECT has finished, since changing a
        // table while stepping through it can affect which rows SQLite still returns.
        QVariantList stale;
        while (selectPair.query().next()) {
            const QDate date
                = QDate::fromString(selectPair.query().value(1).toString(), QLatin1String(DateFormat));
            // Text that does not parse, such as "2025-1-1", counts as stale too, besides dates the
            // map does not hold, such as a holiday dropped in mid-year.
            if (!date.isValid() || !valid.contains(date))
                stale << selectPair.query().value(0);
        }
        selectPair.query().finish();

        Statement deleteRow(db, QStringLiteral("DELETE FROM %1 WHERE id = :id").arg(table));
        for (const QVariant& id : std::as_const(stale)) {
            if (!run(deleteRow, { { "id", id } }))
                return fail(deleteRow.query().lastError());
        }
    }
    // The changes count only once the release succeeds, so its failure is reported like that of
    // any statement.
    if (!savepoint.release())
        return fail(savepoint.lastError());
    return true;
}

bool KvDataInfo::holidaysEqual(
    const QSqlDatabase& db, const QMap<QDate, QString>& holidays, const QLocale& locale)
{
    return holidaysEqual(db, holidays, territoryCode(locale), languageCode(locale));
}

// Compares in both directions, as either pass alone would miss a difference: with 1 January in the
// map and 1 January and 1 May in the file, the first pass succeeds and the second finds 1 May.
// False also stands for a failed open or query, so it does not prove a difference.
bool KvDataInfo::holidaysEqual(const QSqlDatabase& db, const QMap<QDate, QString>& holidays,
    const QString& territoryCode, const QString& languageCode)
{
    if (!ensureOpen(db))
        return false;

    const QString table = quoted(HolidaysTable);
    const QString territory = nonNull(territoryCode);
    const QString language = nonNull(languageCode);
    QMap<QDate, QString> valid;
    for (auto it = holidays.cbegin(); it != holidays.cend(); ++it) {
        if (it.key().isValid())
            valid.insert(it.key(), it.value());
    }

    Statement select(db,
        QStringLiteral("SELECT name FROM %1 WHERE date = :date AND territory_code = :territory_code "
                       "AND language_code = :language_code")
            .arg(table));
    for (auto it = valid.cbegin(); it != valid.cend(); ++it) {
        const QString dateText = it.key().toString(QLatin1String(DateFormat));
        if (!run(select,
                { { "date", dateText }, { "territory_code", territory }, { "language_code", language } })) {
            qWarning() << "Unable to compare the holidays of the schedule file:"
                       << select.query().lastError().text();
            return false;
        }
        // A date without a row settles the answer, so the remaining dates are not read.
        if (!select.query().next()) {
            qCDebug(lcSchedule).noquote().nospace() << "holiday not in file: " << dateText;
            return false;
        }
        const QString storedName = select.query().value(0).toString();
        select.query().finish();
        if (storedName != it.value()) {
            qCDebug(lcSchedule).noquote().nospace() << "holiday diff: " << dateText;
            return false;
        }
    }

    // Reads all rows of the pair, so it also notices a second row for a date whose name differs;
    // the first pass looks at one row per date only.
    Statement selectPair(db,
        QStringLiteral("SELECT date, name FROM %1 WHERE territory_code = :territory_code AND "
                       "language_code = :language_code")
            .arg(table));
    if (!run(selectPair, { { "territory_code", territory }, { "language_code", language } })) {
        qWarning() << "Unable to compare the holidays of the schedule file:"
                   << selectPair.query().lastError().text();
        return false;
    }
    QSqlQuery& rows = selectPair.query();
    while (rows.next()) {
        const QString dateText = rows.value(0).toString();
        const QDate date = QDate::fromString(dateText, QLatin1String(DateFormat));
        const auto found = valid.constFind(date);
        if (!date.isValid() || found == valid.cend()) {
            qCDebug(lcSchedule).noquote().nospace() << "holiday not in scheduler: " << dateText;
            return false;
        }
        if (rows.value(1).toString() != found.value()) {
            qCDebug(lcSchedule).noquote().nospace() << "holiday diff: " << dateText;
            return false;
        }
    }
    return true;
}

// Updates the row found for the locale's territory and language, or inserts one if there is none.
// Rows of other locales stay as they are.
bool KvDataInfo::writeInformation(const QSqlDatabase& db, const ScheduleFileInfo& info, QString* error)
{
    if (!ensureOpen(db)) {
        setError(error, tr("Unable to open the schedule file.\n%1").arg(db.lastError().text()));
        return false;
    }
    const auto fail = [error](const QSqlError& sqlError) {
        setError(error,
            tr("An error occurred while updating the schedule file (information).\n%1").arg(sqlError.text()));
        return false;
    };

    const QString table = quoted(InfoTable);
    const QString territory = territoryCode(info.locale);
    const QString language = languageCode(info.locale);
    // An empty map is written as {}. The value is bound as a QByteArray, which Qt's SQLite driver
    // stores as a BLOB even though the column is declared TEXT.
    const QByteArray infoJson
        = QJsonDocument(variantToJsonValue(QVariant(info.info)).toObject()).toJson(QJsonDocument::Compact);

    KvSqlSavepoint savepoint(db);
    if (!savepoint.isActive())
        return fail(savepoint.lastError());
    {
        // A failing look-up is a failure: inserting anyway could leave two rows for the pair.
        Statement select(db,
            QStringLiteral("SELECT id FROM %1 WHERE territory_code = :territory_code AND "
                           "language_code = :language_code")
                .arg(table));
        if (!run(select, { { "territory_code", territory }, { "language_code", language } }))
            return fail(select.query().lastError());
        // The id has to be read before finish(), which drops the row and ends the read ahead of
        // the write.
        const bool found = select.query().next();
        const QVariant id = found ? select.query().value(0) : QVariant();
        select.query().finish();

        QVariantMap values {
            { "version", nonNull(info.version) },
            { "updatetime", nowText() },
            { "user", nonNull(info.user) },
            { "name", nonNull(info.name) },
            { "territory_code", territory },
            { "language_code", language },
            { "info", infoJson },
        };
        QString text;
        if (found) {
            text = QStringLiteral("UPDATE %1 SET version = :version, updatetime = :updatetime, "
                                  "user = :user, name = :name, territory_code = :territory_code, "
                                  "language_code = :language_code, info = :info WHERE id = :id")
                       .arg(table);
            // Added for the UPDATE only: the INSERT has no :id, and the SQLite driver rejects a
            // run whose bound values do not match the placeholders in number.
            values.insert(QStringLiteral("id"), id);
        } else {
            text = QStringLiteral("INSERT INTO %1 (version, updatetime, user, name, "
                                  "territory_code, language_code, info) VALUES (:version, :updatetime, "
                                  ":user, :name, :territory_code, :language_code, :info)")
                       .arg(table);
        }
        Statement write(db, text);
        if (!run(write, values))
            return fail(write.query().lastError());
    }
    if (!savepoint.release())
        return fail(savepoint.lastError());
    return true;
}

// Walks nested maps, hashes and lists recursively, so a map holding a list of maps becomes an
// object holding an array of objects.
QJsonValue KvDataInfo::variantToJsonValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.insert(it.key(), variantToJsonValue(it.value()));
        return object;
    }
    // A hash has no fixed order, but QJsonObject keeps its keys sorted, so equal content gives
    // equal JSON.
    case QMetaType::QVariantHash: {
        QJsonObject object;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            object.insert(it.key(), variantToJsonValue(it.value()));
        return object;
    }
    case QMetaType::QVariantList: {
        QJsonArray array;
        const QVariantList list = value.toList();
        for (const QVariant& element : list)
            array.append(variantToJsonValue(element));
        return array;
    }
    default:
        // Single values end the recursion. A QStringList lands here as well and Qt turns it into
        // an array; an invalid variant becomes null.
        return QJsonValue::fromVariant(value);
    }
}

// Qt returns an empty code for a locale without a specific territory; it is stored as "" and so
// can still be found by the look-ups.
QString KvDataInfo::territoryCode(const QLocale& locale)
{
    return nonNull(QLocale::territoryToCode(locale.territory()));
}

// Holds the language alone: de_AT and de_DE both give "de" and are told apart by the territory
// codes "AT" and "DE".
QString KvDataInfo::languageCode(const QLocale& locale)
{
    return nonNull(QLocale::languageToCode(locale.language()));
}
