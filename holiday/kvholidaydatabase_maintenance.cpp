// KvHoliday::Database: listing the holiday files, finding, removing and choosing languages, and
// copying holidays between tables.

#include "kvholidaydatabase.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <array>
#include <atomic>

#include "kvholidayconfig.h"
#include "kvholidaydatabase_p.h"
#include "kvlogging.h"
#include "kvsqlreadconnection.h"
#include "kvsqlsavepoint.h"

namespace KvHoliday {

namespace {

    // One fixed name serves each listing: territoryInfos() registers the connection under it,
    // points it at one file after the other and removes it at the end.
    const QString ListingConnection = QStringLiteral("holidayInfo_connection");

    // The round trip keeps the exact spelling: Qt finds a territory for "de" too, but hands back
    // "DE", so the lower-case code is refused. An empty code, as left by a file without an info
    // row, fails as well.
    bool isStoredTerritoryCode(const QString& code)
    {
        const QLocale::Territory territory = QLocale::codeToTerritory(code);
        return Database::isValidTerritory(territory) && QLocale::territoryToCode(territory) == code;
    }

    // The placeholder carries the column's own name because Sql::run() binds ":" plus the name of
    // each value. The result reads SELECT "table_name" FROM "tables_tbl" WHERE
    // "language_code"=:language_code.
    QString languageLookupStatement()
    {
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3=:%4")
            .arg(Sql::quoted(Sql::TableName), Sql::quoted(Sql::TablesTable), Sql::quoted(Sql::LanguageCode),
                Sql::LanguageCode);
    }

    // One holiday row as the copy carries it: date, title, sub-title, note.
    using HolidayRow = std::array<QString, 4>;

    // Both connections of one copy; names unique to the copy so that copies may run side by side.
    class CopyConnections {
    public:
        // Only the names are made here; copyHolidays() registers the connections under them. The
        // atomic counter gives the first copy the suffix 1 for both names, the next copy 2, even
        // when they start on different threads.
        CopyConnections()
        {
            static std::atomic<quint64> counter { 0 };
            const quint64 id = ++counter;
            m_sourceName = QStringLiteral("copy_source_connection_%1").arg(id);
            m_destinationName = QStringLiteral("copy_destination_connection_%1").arg(id);
        }
        // Runs on every way out of copyHolidays(), so a name may not be registered yet; contains()
        // covers that. The handle used for closing is a temporary that is gone before
        // removeDatabase(), and passing false keeps database() from opening the file again.
        ~CopyConnections()
        {
            for (const QString& name : { m_sourceName, m_destinationName }) {
                if (QSqlDatabase::contains(name)) {
                    QSqlDatabase::database(name, false).close();
                    QSqlDatabase::removeDatabase(name);
                }
            }
        }
        // A second object with the same names would close and remove connections the first one
        // still uses.
        CopyConnections(const CopyConnections&) = delete;
        CopyConnections& operator=(const CopyConnections&) = delete;

        QString sourceName() const { return m_sourceName; }
        QString destinationName() const { return m_destinationName; }

    private:
        QString m_sourceName;
        QString m_destinationName;
    };

} // namespace

// Walks the matching files with one reused connection. A file that can't be opened, or whose info
// row holds no proper territory code, is skipped without an error, so one bad file doesn't end the
// listing.
QList<TerritoryInfo> Database::territoryInfos()
{
    QList<TerritoryInfo> infos;
    {
        // A connection already registered under the name is taken over, since addDatabase() would
        // replace it with a warning. The handle lives in this inner block because Qt wants no
        // handle left when removeDatabase() is called below.
        QSqlDatabase db = QSqlDatabase::contains(ListingConnection)
            ? QSqlDatabase::database(ListingConnection, false)
            : QSqlDatabase::addDatabase(Sql::Driver, ListingConnection);
        // Listing never writes (query-only); a file left with a hot journal is rolled back by SQLite.

        const QFileInfoList files
            = QDir(Config::holidaysDirPath())
                  .entryInfoList({ QStringLiteral("holidays_*.db") }, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            // File name and options take effect only at the next open, so the previous file is
            // closed first. On the first pass there is usually nothing to close, which does no
            // harm.
            db.close();
            KvSqlReadConnection::configure(db, file.absoluteFilePath(), Sql::ConnectOptions);
            if (!KvSqlReadConnection::open(db))
                continue;

            TerritoryInfo info;
            {
                // The query has its own block so that its statement is gone before the connection
                // is closed.
                QSqlQuery query(db);
                // Only the first row counts. When the table is missing or empty, the fields of
                // info stay empty and the code check below drops the file.
                if (query.exec(QStringLiteral("SELECT * FROM %1").arg(Sql::quoted(Sql::InfoTable)))
                    && query.next()) {
                    info.territoryCode = query.value(Sql::TerritoryCode).toString();
                    info.territoryName = query.value(Sql::TerritoryName).toString();
                    info.note = query.value(Sql::Note).toString();
                    info.created
                        = QDateTime::fromString(query.value(Sql::Created).toString(), Sql::TimeStampFormat);
                }
                // Ends the info statement before the same query object is handed on to read the
                // language rows.
                query.finish();
                if (isStoredTerritoryCode(info.territoryCode))
                    info.languageTables = readLanguageTables(query);
            }
            db.close();
            // The code stored inside the file decides whether it is listed; the file name only
            // made it a candidate. A valid file without usable language rows still appears, with
            // an empty map.
            if (isStoredTerritoryCode(info.territoryCode))
                infos.append(info);
        }
    }
    QSqlDatabase::removeDatabase(ListingConnection);
    return infos;
}

// Takes over the caller's query, whose earlier result is lost. A failed statement gives an empty
// map, just as a table without rows does, so a caller that must tell them apart has to look at the
// query's last error.
QMap<QString, LanguageTableInfo> Database::readLanguageTables(QSqlQuery& query)
{
    QMap<QString, LanguageTableInfo> tables;
    if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(Sql::quoted(Sql::TablesTable))))
        return tables;

    // Field positions are looked up once instead of by name for each row. A column that isn't
    // there gets -1 and reads as an empty value; for the table name or the language code that
    // means the row is skipped.
    const QSqlRecord record = query.record();
    const int tableNameField = record.indexOf(Sql::TableName);
    const int codeField = record.indexOf(Sql::LanguageCode);
    const int nameField = record.indexOf(Sql::LanguageName);
    const int nativeField = record.indexOf(Sql::NativeName);
    const int defaultField = record.indexOf(Sql::DefaultLanguage);
    const int updatedField = record.indexOf(Sql::Updated);
    while (query.next()) {
        LanguageTableInfo info;
        info.tableName = query.value(tableNameField).toString();
        info.languageCode = query.value(codeField).toString();
        info.languageName = query.value(nameField).toString();
        info.nativeName = query.value(nativeField).toString();
        info.defaultLanguage = query.value(defaultField).toBool();
        info.updated = QDateTime::fromString(query.value(updatedField).toString(), Sql::TimeStampFormat);
        if (info.tableName.isEmpty() || info.languageCode.isEmpty())
            continue;
        // Clients build statements from these names: only the names this program writes get through.
        if (!isHolidaysTableNameFor(info.tableName, info.languageCode)) {
            qWarning() << "KvHoliday::Database: ignoring the language row" << info.languageCode
                       << "with the table name" << info.tableName;
            continue;
        }
        // The table name is the key, so of two rows with the same name the one read later stays.
        tables.insert(info.tableName, info);
    }
    query.finish();
    return tables;
}

// A false result has two meanings. open() clears the error text, so after a successful open an
// empty text means the language has no usable table, while a set text means a statement failed.
// Read *tableName only when the result is true: some of the false returns leave it untouched.
bool Database::findHolidaysTable(QLocale::Language language, QString* tableName)
{
    if (!checkLanguage(language, true) || !open()) {
        if (tableName)
            tableName->clear();
        return false;
    }

    const QString code = QLocale::languageToCode(language);
    QString registered;
    {
        QSqlQuery query(m_db);
        if (!Sql::run(query, languageLookupStatement(), { { Sql::LanguageCode, code } })) {
            setError(tr("An error occurred while reading the '%1' table. %2")
                         .arg(Sql::TablesTable, query.lastError().text()));
            return false;
        }
        if (query.next())
            registered = query.value(0).toString();
    }
    if (registered.isEmpty())
        return false;
    // The name came from the file and callers put it into SQL text, so one that doesn't belong to
    // this language counts as not registered.
    if (!isHolidaysTableNameFor(registered, code)) {
        qWarning() << "KvHoliday::Database: the language" << code
                   << "is registered with the foreign table name" << registered;
        return false;
    }

    {
        // The row in tables_tbl doesn't prove that the table is there, so SQLite's own catalogue
        // is asked too. The type condition keeps an index or view of that name from passing as the
        // table.
        QSqlQuery query(m_db);
        if (!Sql::run(query,
                QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=:name"),
                { { QStringLiteral("name"), registered } })) {
            setError(tr("An error occurred while reading the 'sqlite_master' table. %1")
                         .arg(query.lastError().text()));
            return false;
        }
        if (!query.next())
            return false;
    }
    if (tableName)
        *tableName = registered;
    return true;
}

// Works on the caller's open connection and leaves the object's state alone. The outcomes are: *ok
// false for a bad language or a failed statement, *ok true with an empty name for a language that
// isn't registered or has a foreign table name, and *ok true with the name. Unlike
// findHolidaysTable() it doesn't check that the table exists, so the caller's next statement may
// still fail.
QString Database::tableNameForLanguage(
    const QSqlDatabase& db, QLocale::Language language, bool* ok, QString* errorText)
{
    if (!isValidLanguage(language)) {
        if (ok)
            *ok = false;
        if (errorText)
            *errorText = tr("The language code \"%1\" is not valid.").arg(QLocale::languageToCode(language));
        return QString();
    }

    const QString code = QLocale::languageToCode(language);
    QSqlQuery query(db);
    if (!Sql::run(query, languageLookupStatement(), { { Sql::LanguageCode, code } })) {
        qCDebug(lcHoliday) << "KvHoliday::Database: failed statement" << query.lastQuery();
        if (ok)
            *ok = false;
        if (errorText)
            *errorText = query.lastError().text();
        return QString();
    }
    if (ok)
        *ok = true;
    QString name = query.next() ? query.value(0).toString() : QString();
    if (!name.isEmpty() && !isHolidaysTableNameFor(name, code)) {
        qWarning() << "KvHoliday::Database: the language" << code
                   << "is registered with the foreign table name" << name;
        name.clear();
    }
    return name;
}

// Succeeds as well when there is nothing to remove: the DELETE then matches no row and the DROP
// finds no table.
bool Database::removeLanguage(QLocale::Language language)
{
    if (!checkLanguage(language, false) || !open())
        return false;

    // The table dropped is always the one this program names after the language, whatever name the
    // file's row records: a recorded name never reaches a DROP statement.
    const QString tableName = holidaysTableName(language);

    // Row and table have to go together. With only one step done, the file would list a language
    // without a table or keep a table that no row names.
    KvSqlSavepoint savepoint(m_db);
    if (!savepoint.isActive()) {
        setError(savepoint.lastError().text(), false);
        return false;
    }
    {
        QSqlQuery query(m_db);
        if (!Sql::run(query,
                QStringLiteral("DELETE FROM %1 WHERE %2=:%3")
                    .arg(Sql::quoted(Sql::TablesTable), Sql::quoted(Sql::LanguageCode), Sql::LanguageCode),
                { { Sql::LanguageCode, QLocale::languageToCode(language) } })) {
            // The text is copied first because finish() can reset the query's error. Finishing
            // before the rollback leaves no statement of this query open on the connection.
            const QString driverText = query.lastError().text();
            query.finish();
            savepoint.rollback();
            setError(tr("Failed to delete the row from \"%1\" table. %2").arg(Sql::TablesTable, driverText),
                false);
            return false;
        }
    }
    {
        // A table already gone (dropped by hand) must not keep its row alive.
        QSqlQuery query(m_db);
        // SQLite can't bind a table name as a parameter, so it goes into the text in quotes.
        // Dropping the table also drops its indexes, so they need no statement of their own.
        if (!query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(Sql::quoted(tableName)))) {
            const QString driverText = query.lastError().text();
            query.finish();
            savepoint.rollback();
            setError(tr("Failed to delete the table \"%1\". %2").arg(tableName, driverText), false);
            return false;
        }
    }
    // The changes aren't final until the release succeeds; it can still fail, and then the error
    // comes from the savepoint and not from a query.
    if (!savepoint.release()) {
        setError(savepoint.lastError().text(), false);
        return false;
    }
    return true;
}

// Lowers the flag on every row, then raises it on the row of the chosen language. The order
// matters, as the first update has no condition and would wipe a flag set before it. With en=1 and
// de=0, choosing de gives 0 and 0, then en=0 and de=1.
bool Database::setDefaultLanguage(QLocale::Language language)
{
    if (!checkLanguage(language, false) || !open())
        return false;

    KvSqlSavepoint savepoint(m_db);
    if (!savepoint.isActive()) {
        setError(savepoint.lastError().text(), false);
        return false;
    }
    {
        // Used twice: as it stands it touches all rows, and with the WHERE part added below only
        // those with the language's code.
        const QString statement = QStringLiteral("UPDATE %1 SET %2=:%3")
                                      .arg(Sql::quoted(Sql::TablesTable), Sql::quoted(Sql::DefaultLanguage),
                                          Sql::DefaultLanguage);
        QSqlQuery query(m_db);
        // The second update runs only if the first one succeeded, so lastError() belongs to the
        // step that failed.
        const bool done = Sql::run(query, statement, { { Sql::DefaultLanguage, false } })
            && Sql::run(query,
                statement
                    + QStringLiteral(" WHERE %1=:%2").arg(Sql::quoted(Sql::LanguageCode), Sql::LanguageCode),
                { { Sql::DefaultLanguage, true }, { Sql::LanguageCode, QLocale::languageToCode(language) } });
        if (!done) {
            const QString driverText = query.lastError().text();
            query.finish();
            savepoint.rollback();
            setError(driverText, false);
            return false;
        }
    }
    if (!savepoint.release()) {
        setError(savepoint.lastError().text(), false);
        return false;
    }
    return true;
}

// Checks the arguments and files, finds both tables, reads the whole source into memory, then
// writes. It uses its own two connections throughout, so the object's connection, territory and
// language stay as they are.
bool Database::copyHolidays(QLocale::Territory sourceTerritory, QLocale::Language sourceLanguage,
    QLocale::Territory destinationTerritory, QLocale::Language destinationLanguage, bool overwrite,
    qint64* readCount, qint64* writtenCount)
{
    // Both counts stay at -1 until the copy has fully succeeded, which sets a failed copy apart
    // from one that had 0 rows.
    if (readCount)
        *readCount = -1;
    if (writtenCount)
        *writtenCount = -1;

    for (const QLocale::Territory territory : { sourceTerritory, destinationTerritory }) {
        if (!isValidTerritory(territory)) {
            setError(tr("The territory code \"%1\" is not valid.").arg(QLocale::territoryToCode(territory)),
                false);
            return false;
        }
    }
    for (const QLocale::Language language : { sourceLanguage, destinationLanguage }) {
        if (!checkLanguage(language, false))
            return false;
    }

    const QString sourcePath = filePath(sourceTerritory);
    const QString destinationPath = filePath(destinationTerritory);
    // Opening a missing file would create it: a territory without a file has no table to copy.
    if (!QFileInfo::exists(sourcePath)) {
        setError(tr("The source holidays table does not exist."), false);
        return false;
    }
    if (!QFileInfo::exists(destinationPath)) {
        setError(tr("The destination holidays table does not exist."), false);
        return false;
    }

    // Declared outside the block that holds the database handles, so its destructor removes the
    // connections after those handles are gone, on the early returns too.
    CopyConnections connections;
    QList<HolidayRow> rows;
    qint64 written = 0;
    {
        QSqlDatabase source = QSqlDatabase::addDatabase(Sql::Driver, connections.sourceName());
        KvSqlReadConnection::configure(source, sourcePath, Sql::ConnectOptions);
        QSqlDatabase destination = QSqlDatabase::addDatabase(Sql::Driver, connections.destinationName());
        destination.setConnectOptions(Sql::ConnectOptions);
        destination.setDatabaseName(destinationPath);

        QString openError;
        if (!KvSqlReadConnection::open(source, &openError)) {
            setError(openError, false);
            return false;
        }
        if (!destination.open()) {
            setError(destination.lastError().text(), false);
            return false;
        }

        bool ok = false;
        QString lookupError;
        const QString sourceTable = tableNameForLanguage(source, sourceLanguage, &ok, &lookupError);
        // Here ok separates the two failures: false means the lookup itself failed and lookupError
        // says why, true with an empty name means the language has no table in that file.
        if (!ok || sourceTable.isEmpty()) {
            setError(ok ? tr("The source holidays table does not exist.") : lookupError, false);
            return false;
        }
        const QString destinationTable
            = tableNameForLanguage(destination, destinationLanguage, &ok, &lookupError);
        if (!ok || destinationTable.isEmpty()) {
            setError(ok ? tr("The destination holidays table does not exist.") : lookupError, false);
            return false;
        }

        // The source is read to its end and closed before the first write, so a copy inside one file
        // never has its reader and its writer waiting for each other.
        {
            QSqlQuery query(source);
            // The rows are kept in the list anyway, so the query needs no cache of its own for
            // stepping back.
            query.setForwardOnly(true);
            if (!query.exec(
                    QStringLiteral("SELECT %1, %2, %3, %4 FROM %5")
                        .arg(Sql::quoted(Sql::Date), Sql::quoted(Sql::Title), Sql::quoted(Sql::SubTitle),
                            Sql::quoted(Sql::Note), Sql::quoted(sourceTable)))) {
                setError(query.lastError().text(), false);
                return false;
            }
            while (query.next()) {
                rows.append({ query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                    query.value(3).toString() });
            }
        }
        source.close();

        // One transaction for all rows: a failure halfway leaves the destination as it was, and
        // SQLite doesn't have to commit to disk for each row.
        KvSqlSavepoint transaction(destination);
        if (!transaction.isActive()) {
            setError(transaction.lastError().text(), false);
            return false;
        }
        {
            const QString columns = QStringList { Sql::quoted(Sql::Date), Sql::quoted(Sql::Title),
                Sql::quoted(Sql::SubTitle), Sql::quoted(Sql::Note), Sql::quoted(Sql::Updated) }
                                        .join(QLatin1String(", "));
            // The time stamp isn't copied from the source: SQLite sets it at the moment of
            // writing, as local time in the same layout as Sql::TimeStampFormat.
            const QString values = QStringLiteral(":%1, :%2, :%3, :%4, datetime('now', 'localtime')")
                                       .arg(Sql::Date, Sql::Title, Sql::SubTitle, Sql::Note);
            // Both forms rely on a uniqueness rule for the date column, and SQLite rejects ON
            // CONFLICT without one. In the first form "excluded" stands for the row that was to be
            // inserted. If the destination has "A" for a date and the source "B", overwriting
            // leaves "B" with a new time stamp, while add-only keeps "A" and its old stamp.
            const QString statement = overwrite
                ? QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) DO UPDATE SET "
                                 "%5=excluded.%5, %6=excluded.%6, %7=excluded.%7, %8=excluded.%8")
                      .arg(Sql::quoted(destinationTable), columns, values, Sql::quoted(Sql::Date),
                          Sql::quoted(Sql::Title), Sql::quoted(Sql::SubTitle), Sql::quoted(Sql::Note),
                          Sql::quoted(Sql::Updated))
                : QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                      .arg(Sql::quoted(destinationTable), columns, values);

            QSqlQuery query(destination);
            // Prepared once and executed per row with fresh values. If preparing fails, the loop
            // stops at its first check and the error is handled below, in the same place as a
            // failed row.
            bool done = query.prepare(statement);
            for (const HolidayRow& row : std::as_const(rows)) {
                if (!done)
                    break;
                query.bindValue(QLatin1Char(':') + Sql::Date, row[0]);
                query.bindValue(QLatin1Char(':') + Sql::Title, row[1]);
                query.bindValue(QLatin1Char(':') + Sql::SubTitle, row[2]);
                query.bindValue(QLatin1Char(':') + Sql::Note, row[3]);
                done = query.exec();
                // A date the destination already holds is ignored in add-only mode: not written.
                if (done && query.numRowsAffected() > 0)
                    ++written;
            }
            if (!done) {
                const QString driverText = query.lastError().text();
                query.finish();
                transaction.rollback();
                setError(driverText, false);
                return false;
            }
        }
        if (!transaction.release()) {
            setError(transaction.lastError().text(), false);
            return false;
        }
        destination.close();
    }

    // Reported only after the commit. With 12 source rows of different dates, 2 of them already in
    // the destination, add-only mode gives 12 read and 10 written; with overwrite both are 12.
    if (readCount)
        *readCount = rows.size();
    if (writtenCount)
        *writtenCount = written;
    return true;
}

} // namespace KvHoliday
