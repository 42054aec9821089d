/*
 * Keeps one SQLite file per territory and brings its tables to the expected layout. setTerritory
 * only prepares a named connection; open() connects when an operation needs it, and verify()
 * creates or migrates the two fixed tables before it registers the current language and its
 * holidays table. The wanted layouts are built as TableSchema values, which createTable turns into
 * SQL and migrateTable compares with the stored columns, calling rebuildTable on a difference.
 * Changes of several statements run inside savepoints that nest, so an outer step can undo what an
 * inner one finished.
 */
#include "kvholidaydatabase.h"
#include "kvpaths.h"

#include <QDebug>
#include <QDir>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "kvholidayconfig.h"
#include "kvholidaydatabase_p.h"
#include "kvlogging.h"
#include "kvsqlsavepoint.h"

#include <algorithm>

namespace KvHoliday {

namespace {

    // SQLite needs the parentheses round a default that is an expression. It reports just DATETIME
    // as the column type, which migrateTable's prefix test accepts.
    const QString DateTimeType = QStringLiteral("DATETIME DEFAULT (datetime('now', 'localtime'))");

    TableSchema infoSchema(QLocale::Territory territory)
    {
        TableSchema schema;
        schema.tableName = Sql::InfoTable;
        schema.columns = {
            { Sql::TerritoryCode, QStringLiteral("TEXT PRIMARY KEY"), QString() },
            { Sql::TerritoryName, QStringLiteral("TEXT"), QString() },
            { Sql::Note, QStringLiteral("TEXT"), QString() },
            { Sql::Created, DateTimeType, QString() },
        };
        // The one row of the table. Its creation time is not listed, so the column default fills
        // it in; kind 2 takes the text branch of boundValue.
        schema.defaultRows = {
            {
                { Sql::TerritoryCode, QLocale::territoryToCode(territory), 2 },
                { Sql::TerritoryName, QLocale::territoryToString(territory), 2 },
                { Sql::Note, QString(), 2 },
            },
        };
        return schema;
    }

    // One row per language of the territory. There are no default rows, because addLanguage writes
    // each row together with its holidays table.
    TableSchema tablesSchema()
    {
        TableSchema schema;
        schema.tableName = Sql::TablesTable;
        schema.columns = {
            { Sql::Id, QStringLiteral("INTEGER PRIMARY KEY"), QString() },
            { Sql::TableName, QStringLiteral("TEXT UNIQUE"), QString() },
            { Sql::LanguageCode, QStringLiteral("TEXT"), QString() },
            { Sql::LanguageName, QStringLiteral("TEXT"), QString() },
            { Sql::NativeName, QStringLiteral("TEXT"), QString() },
            { Sql::DefaultLanguage, QStringLiteral("BOOLEAN"), QString() },
            { Sql::Updated, DateTimeType, QString() },
        };
        schema.indexName = Sql::TablesIndex;
        schema.indexColumns = { Sql::TableName, Sql::LanguageCode };
        return schema;
    }

    // "ja" gives the table holidays_ja_tbl and the index holidays_ja_idx. The unique date allows
    // one row per date in each language.
    TableSchema holidaysSchema(const QString& languageCode)
    {
        TableSchema schema;
        schema.tableName = QStringLiteral("holidays_%1_tbl").arg(languageCode);
        schema.columns = {
            { Sql::Id, QStringLiteral("INTEGER PRIMARY KEY"), QString() },
            { Sql::Date, QStringLiteral("TEXT UNIQUE"), QString() },
            { Sql::Title, QStringLiteral("TEXT"), QString() },
            { Sql::SubTitle, QStringLiteral("TEXT"), QString() },
            { Sql::Note, QStringLiteral("TEXT"), QString() },
            { Sql::Updated, DateTimeType, QString() },
        };
        schema.indexName = QStringLiteral("holidays_%1_idx").arg(languageCode);
        schema.indexColumns = { Sql::Date };
        return schema;
    }

    // The kind picks the type that is bound: 0 and 3 a 64-bit integer, 1 a double, 5 bytes, and
    // every other number text.
    QVariant boundValue(const ColumnValue& value)
    {
        switch (value.kind) {
        case 0:
        case 3:
            return value.value.toLongLong();
        case 1:
            return value.value.toDouble();
        case 5:
            return value.value.toByteArray();
        default: {
            // A null text would be stored as NULL; an empty text is meant (info_tbl's empty note).
            const QString text = value.value.toString();
            return text.isNull() ? QStringLiteral("") : text;
        }
        }
    }

    // An empty list with *ok false means that the query failed, with *ok true that the file has no
    // tables; ok must not be null.
    QStringList tableNames(const QSqlDatabase& db, bool* ok)
    {
        QStringList names;
        QSqlQuery query(db);
        *ok = query.exec(QStringLiteral("select name from sqlite_master where type='table'"));
        while (*ok && query.next())
            names << query.value(0).toString();
        return names;
    }

} // namespace

// Starts with the default locale's language, which verify() registers unless setLanguage is called
// first.
Database::Database(QObject* parent)
    : QObject(parent)
    , m_language(QLocale().language())
{
}

Database::~Database()
{
    // Qt keeps named connections in a global list, so one left behind would outlive the object.
    releaseConnection();
}

void Database::setError(const QString& text, bool emitSignal)
{
    m_errorString = text;
    if (emitSignal)
        emit errorOccurred(text);
}

bool Database::checkLanguage(QLocale::Language language, bool emitSignal)
{
    if (isValidLanguage(language))
        return true;
    setError(tr("The language code \"%1\" is not valid.").arg(QLocale::languageToCode(language)), emitSignal);
    return false;
}

// The code becomes part of a file name, so exactly two capitals A to Z pass. "JP" does; the empty
// code of AnyTerritory and a numeric one such as "001" do not.
bool Database::isValidTerritory(QLocale::Territory territory)
{
    const QString code = QLocale::territoryToCode(territory);
    if (code.size() != 2)
        return false;
    return std::all_of(
        code.cbegin(), code.cend(), [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); });
}

// The code goes into table and index names inside SQL text, so it must be two or three letters a
// to z. The "C" locale's code is refused by its length.
bool Database::isValidLanguage(QLocale::Language language)
{
    const QString code = QLocale::languageToCode(language);
    if (code.size() < 2 || code.size() > 3)
        return false;
    return std::all_of(
        code.cbegin(), code.cend(), [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); });
}

bool Database::isHolidaysTableNameFor(const QString& tableName, const QString& languageCode)
{
    const QLocale::Language language = QLocale::codeToLanguage(languageCode);
    // The code must survive the way to a language and back. "jpn" is read as Japanese, which gives
    // "ja", so it is refused although the language is known.
    if (!isValidLanguage(language) || QLocale::languageToCode(language) != languageCode)
        return false;
    return tableName == QStringLiteral("holidays_%1_tbl").arg(languageCode);
}

// The object's address makes the name unique among living objects. It is padded to 16 hexadecimal
// digits: 0x7f00a0 gives holidays_00000000007F00A0.
QString Database::connectionName() const
{
    return QStringLiteral("holidays_")
        + QString::number(reinterpret_cast<quintptr>(this), 16)
              .toUpper()
              .rightJustified(16, QLatin1Char('0'));
}

void Database::releaseConnection()
{
    if (!m_db.isValid())
        return;
    // The name is copied first, because m_db loses it below. m_db must let go of the connection
    // before removeDatabase, or Qt warns that it is still in use.
    const QString name = m_db.connectionName();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void Database::setLanguage(QLocale::Language language)
{
    if (m_language != language)
        m_language = language;
}

void Database::setTerritory(QLocale::Territory territory)
{
    if (territory == m_territory)
        return;
    if (!isValidTerritory(territory)) {
        // No file may be named after a territory without a code: drop the connection so that nothing
        // goes on working on the previous territory's file by mistake.
        m_territory = QLocale::AnyTerritory;
        releaseConnection();
        setError(tr("The territory code \"%1\" is not valid.").arg(QLocale::territoryToCode(territory)));
        return;
    }

    m_territory = territory;
    if (m_db.isOpen())
        m_db.close();

    const QString dirPath = Config::holidaysDirPath();
    // SQLite can create a missing file but not its folder.
    if (!QDir(dirPath).exists() && !KvPaths::ensureDir(dirPath)) {
        setError(tr("Unable to create the directory for data."));
        return;
    }
    resetConnection();
}

void Database::resetConnection()
{
    if (m_db.isOpen())
        m_db.close();
    const QString name = connectionName();
    // On a change of territory the name is already registered from the last one; m_db drops its
    // hold first so that the connection can be removed.
    if (QSqlDatabase::contains(name)) {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    m_db = QSqlDatabase::addDatabase(Sql::Driver, name);
    m_db.setConnectOptions(Sql::ConnectOptions);
    // Only names the file; it is not touched until open().
    m_db.setDatabaseName(filePath(m_territory));
}

bool Database::open()
{
    m_errorString.clear();
    if (m_db.isOpen())
        return true;
    // An empty database name would give SQLite's private temporary database, never a holiday file.
    // A file SQLite makes would be readable by everyone; the program's own files are private.
    if (m_db.isValid() && !m_db.databaseName().isEmpty() && KvPaths::makePrivateFile(m_db.databaseName())
        && m_db.open())
        return true;
    setError(tr("Unable to open the holiday database. (File Path: %1)").arg(m_db.databaseName()));
    return false;
}

// A new file goes through the whole path: both fixed tables are created with their index or
// default row, then the holidays table of m_language. A file that is complete and has that
// language registered is left unchanged, so this can be called repeatedly.
bool Database::verify()
{
    if (!open())
        return false;

    bool ok = false;
    const QStringList existing = tableNames(m_db, &ok);
    if (!ok)
        return false;

    for (const QString& name : requiredTableNames()) {
        if (!existing.contains(name)) {
            const TableSchema schema = tableSchema(name);
            if (schema.isEmpty()) {
                setError(tr("The internal error occurred. '%1' table is not defined.").arg(name));
                return false;
            }
            if (!createTable(schema))
                return false;
        }
        if (!migrateTable(name))
            return false;
    }
    // True makes the language the default, but just when its row is new.
    return addLanguage(m_language, true);
}

// May be called for a language that is already there: its row, with the default flag, is left
// alone, and its table is created if missing or migrated if its columns differ.
bool Database::addLanguage(QLocale::Language language, bool defaultLanguage)
{
    if (!checkLanguage(language, true))
        return false;
    if (!open())
        return false;

    const QString code = QLocale::languageToCode(language);
    const QString tableName = holidaysTableName(language);

    // Spans the row and the table; createTable and rebuildTable open their own savepoints inside
    // it.
    KvSqlSavepoint savepoint(m_db);
    if (!savepoint.isActive()) {
        setError(tr("Failed to execute query for '%1' table. %2")
                     .arg(Sql::TablesTable, savepoint.lastError().text()));
        return false;
    }

    bool registered = false;
    {
        // The block ends the SELECT before the tables are changed, since SQLite refuses some
        // schema changes while a statement is still reading.
        QSqlQuery query(m_db);
        registered
            = Sql::run(query,
                  QStringLiteral("SELECT * FROM %1 WHERE %2=:%3")
                      .arg(Sql::quoted(Sql::TablesTable), Sql::quoted(Sql::LanguageCode), Sql::LanguageCode),
                  { { Sql::LanguageCode, code } })
            && query.next();
    }

    if (!registered) {
        const QStringList columns
            = { Sql::TableName, Sql::LanguageCode, Sql::LanguageName, Sql::NativeName, Sql::DefaultLanguage };
        QStringList names;
        QStringList placeholders;
        for (const QString& column : columns) {
            names << Sql::quoted(column);
            placeholders << QLatin1Char(':') + column;
        }
        QSqlQuery query(m_db);
        const bool inserted = Sql::run(query,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(Sql::quoted(Sql::TablesTable), names.join(QLatin1String(", ")),
                    placeholders.join(QLatin1String(", "))),
            { { Sql::TableName, tableName }, { Sql::LanguageCode, code },
                { Sql::LanguageName, QLocale::languageToString(language) },
                { Sql::NativeName,
                    QLocale(language, QLocale::AnyScript, QLocale::AnyTerritory).nativeLanguageName() },
                { Sql::DefaultLanguage, defaultLanguage } });
        if (!inserted) {
            // Read before finish(), which can clear the query's error.
            const QString driverText = query.lastError().text();
            query.finish();
            savepoint.rollback();
            setError(tr("Failed to execute query for '%1' table. %2").arg(Sql::TablesTable, driverText));
            return false;
        }
    }

    bool listed = false;
    const QStringList existing = tableNames(m_db, &listed);
    // A registered language may still lack its table, and a new one may find a table already
    // there, so the table is judged apart from the row.
    const bool tableReady = (listed && existing.contains(tableName)) ? migrateTable(tableName)
                                                                     : createTable(holidaysSchema(code));
    if (!tableReady) {
        // The row goes with the table: no language is left registered without its holidays table.
        const QString text = m_errorString;
        savepoint.rollback();
        m_errorString = text;
        return false;
    }
    if (!savepoint.release()) {
        setError(tr("Failed to execute query for '%1' table. %2")
                     .arg(Sql::TablesTable, savepoint.lastError().text()));
        return false;
    }
    return true;
}

QString Database::holidaysTableName() const
{
    return holidaysTableName(m_language);
}

QString Database::holidaysTableName(QLocale::Language language) const
{
    if (!isValidLanguage(language))
        return QString();
    return QStringLiteral("holidays_%1_tbl").arg(QLocale::languageToCode(language));
}

QString Database::holidaysIndexName(QLocale::Language language) const
{
    if (!isValidLanguage(language))
        return QString();
    return QStringLiteral("holidays_%1_idx").arg(QLocale::languageToCode(language));
}

// "JP" gives holidays_JP.db in the holidays folder. A territory without a valid code gives an
// empty string, which open() treats as an error.
QString Database::filePath(QLocale::Territory territory)
{
    if (!isValidTerritory(territory))
        return QString();
    return QStringLiteral("%1/holidays_%2.db")
        .arg(Config::holidaysDirPath(), QLocale::territoryToCode(territory));
}

QStringList Database::requiredTableNames()
{
    return { Sql::InfoTable, Sql::TablesTable };
}

// The two fixed names match in any letter case, the prefix and suffix of holidays names exactly.
// An unknown name gives an empty schema, which verify() and migrateTable turn into an error.
TableSchema Database::tableSchema(const QString& tableName) const
{
    if (tableName.compare(Sql::InfoTable, Qt::CaseInsensitive) == 0)
        return infoSchema(m_territory);
    if (tableName.compare(Sql::TablesTable, Qt::CaseInsensitive) == 0)
        return tablesSchema();

    const QString prefix = QStringLiteral("holidays_");
    const QString suffix = QStringLiteral("_tbl");
    if (tableName.startsWith(prefix) && tableName.endsWith(suffix)) {
        QString code = tableName;
        // holidays_ja_tbl leaves "ja". The schema is then built from Qt's own code for that
        // language, so its name can differ from the one asked for; migrateTable checks this.
        code.remove(prefix).remove(suffix);
        const QLocale::Language language = QLocale::codeToLanguage(code);
        if (isValidLanguage(language))
            return holidaysSchema(QLocale::languageToCode(language));
    }
    return TableSchema();
}

bool Database::createTable(const TableSchema& schema)
{
    if (!open())
        return false;

    // The table, its index and its default rows come into being together or not at all.
    KvSqlSavepoint savepoint(m_db);
    if (!savepoint.isActive()) {
        setError(tr("The table creation error occurred on '%1' table. %2")
                     .arg(schema.tableName, savepoint.lastError().text()));
        return false;
    }

    QStringList columns;
    for (const KvTableColumn& column : schema.columns)
        columns << QStringLiteral("'%1' %2 %3").arg(column.name, column.type, column.constraint);
    {
        QSqlQuery query(m_db);
        // Without IF NOT EXISTS the statement fails on an existing table, so callers come here for
        // a name they did not find or have just dropped.
        if (!query.exec(QStringLiteral("CREATE TABLE '%1' (%2)")
                            .arg(schema.tableName, columns.join(QLatin1String(", "))))) {
            const QString driverText = query.lastError().text();
            query.finish();
            savepoint.rollback();
            setError(
                tr("The table creation error occurred on '%1' table. %2").arg(schema.tableName, driverText));
            return false;
        }
    }

    // A schema without an index name skips createIndex, as the one from infoSchema does.
    if ((!schema.indexName.isEmpty() && !createIndex(schema)) || !insertDefaultRows(schema)) {
        // The failed helper has already set a precise message, which is kept across the rollback.
        const QString text = m_errorString;
        savepoint.rollback();
        m_errorString = text;
        return false;
    }
    if (!savepoint.release()) {
        setError(tr("The table creation error occurred on '%1' table. %2")
                     .arg(schema.tableName, savepoint.lastError().text()));
        return false;
    }
    return true;
}

// Relies on the caller's savepoint: if a later row fails, the rows before it are undone there.
// Having no default rows counts as success.
bool Database::insertDefaultRows(const TableSchema& schema)
{
    for (const QList<ColumnValue>& row : schema.defaultRows) {
        QStringList names;
        QStringList placeholders;
        for (const ColumnValue& value : row) {
            names << value.columnName;
            placeholders << QLatin1Char(':') + value.columnName;
        }
        QSqlQuery query(m_db);
        bool inserted = query.prepare(QStringLiteral("INSERT INTO '%1' (%2) VALUES (%3)")
                                          .arg(schema.tableName, names.join(QLatin1String(", ")),
                                              placeholders.join(QLatin1String(", "))));
        if (inserted) {
            for (const ColumnValue& value : row)
                query.bindValue(QLatin1Char(':') + value.columnName, boundValue(value));
            inserted = query.exec();
        }
        if (!inserted) {
            setError(
                tr("An error occurred while setting the default value. %1").arg(query.lastError().text()));
            return false;
        }
    }
    return true;
}

bool Database::createIndex(const TableSchema& schema)
{
    {
        // Index names are unique in the whole file: an index of that name on any table goes first.
        QSqlQuery query(m_db);
        if (Sql::run(query,
                QStringLiteral("select name from sqlite_master where type='index' and name=:name"),
                { { QStringLiteral("name"), schema.indexName } })
            && query.next()) {
            // Ends the reading of sqlite_master, which could otherwise block the drop.
            query.finish();
            QSqlQuery drop(m_db);
            // The result is not tested: if the old index stays, CREATE INDEX below fails on the
            // taken name and reports it.
            drop.exec(QStringLiteral("DROP INDEX '%1'").arg(schema.indexName));
        }
    }

    QStringList columns;
    for (const QString& column : schema.indexColumns)
        columns << QStringLiteral("'%1'").arg(column);
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("CREATE INDEX '%1' on '%2' (%3)")
                        .arg(schema.indexName, schema.tableName, columns.join(QLatin1String(", "))))) {
        setError(tr("An error occurred while creating the index for '%1' table. %2")
                     .arg(schema.tableName, query.lastError().text()));
        return false;
    }
    return true;
}

bool Database::migrateTable(const QString& tableName)
{
    const TableSchema schema = tableSchema(tableName);
    // Stops names whose schema belongs to another table: holidays_jpn_tbl would get the schema of
    // holidays_ja_tbl.
    if (schema.isEmpty() || schema.tableName.compare(tableName, Qt::CaseInsensitive) != 0) {
        setError(tr("Table '%1' is not defined.").arg(tableName));
        return false;
    }

    QStringList storedColumns;
    int matching = 0;
    {
        QHash<QString, QString> wantedTypes;
        for (const KvTableColumn& column : schema.columns)
            wantedTypes.insert(column.name, column.type);

        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(Sql::quoted(tableName)))) {
            setError(tr("Unable to retrieve the table schema for '%1'. %2")
                         .arg(tableName, query.lastError().text()));
            return false;
        }
        const QSqlRecord record = query.record();
        const int nameField = record.indexOf(QStringLiteral("name"));
        const int typeField = record.indexOf(QStringLiteral("type"));
        while (query.next()) {
            const QString name = query.value(nameField).toString();
            const QString type = query.value(typeField).toString();
            storedColumns << name;
            // SQLite keeps only the leading type word of a declaration like "TEXT UNIQUE".
            const auto wanted = wantedTypes.constFind(name);
            // Wanted "TEXT UNIQUE" begins with a stored "TEXT" and counts; a stored "INTEGER" does
            // not. Constraints are not compared.
            if (wanted != wantedTypes.constEnd() && wanted->startsWith(type, Qt::CaseInsensitive))
                ++matching;
        }
    }

    // Counts wanted columns only, so extra stored ones do not lead to a rebuild. holidaysSchema
    // wants 6; with one missing, 5 match and the table is rebuilt.
    if (matching == schema.columns.size())
        return true;
    if (storedColumns.isEmpty())
        return createTable(schema);
    return rebuildTable(schema, storedColumns);
}

// SQLite cannot change a column's type in place, so a second table is built, filled, and given the
// name of the old one once that is dropped. The index comes last.
bool Database::rebuildTable(const TableSchema& schema, const QStringList& storedColumns)
{
    // The whole rebuild is one transaction: on any failure the old table stays as it was, rows and all.
    KvSqlSavepoint savepoint(m_db);
    if (!savepoint.isActive()) {
        setError(tr("Failed to copy the %1 table. %2").arg(schema.tableName, savepoint.lastError().text()));
        return false;
    }
    const auto fail = [&](const QString& text) {
        savepoint.rollback();
        setError(text);
        return false;
    };

    const QString newName = schema.tableName + QStringLiteral("_new");
    {
        QSqlQuery query(m_db);
        // A table left under this name would make the CREATE below fail.
        query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(Sql::quoted(newName)));
    }

    // The new table gets neither its index (made under its own name after the rename) nor its default
    // rows: those would collide with the copied rows (info_tbl's one row).
    TableSchema bare = schema;
    bare.tableName = newName;
    bare.indexName.clear();
    bare.indexColumns.clear();
    bare.defaultRows.clear();
    if (!createTable(bare)) {
        const QString text = m_errorString;
        savepoint.rollback();
        m_errorString = text;
        return false;
    }

    // Every column the two tables share by name is copied, whatever type it was stored under.
    QStringList shared;
    // With A, B and C stored and B, C and D wanted, B and C are copied, D gets its default or
    // NULL, and A goes with the old table.
    for (const KvTableColumn& column : schema.columns) {
        if (storedColumns.contains(column.name))
            shared << Sql::quoted(column.name);
    }
    if (!shared.isEmpty()) {
        QSqlQuery query(m_db);
        const QString columns = shared.join(QLatin1String(", "));
        // The one list stands on both sides, so values go to columns of the same name whatever the
        // order in either table. A row that breaks a constraint of the new table fails the copy
        // and the whole rebuild.
        if (!query.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                            .arg(Sql::quoted(newName), columns, Sql::quoted(schema.tableName)))) {
            const QString driverText = query.lastError().text();
            query.finish();
            return fail(tr("Failed to copy the %1 table. %2").arg(schema.tableName, driverText));
        }
    }

    // Done after the copy, so that kept rows win over defaults. If the count cannot be read, empty
    // stays false and nothing is inserted.
    if (!schema.defaultRows.isEmpty()) {
        bool empty = false;
        {
            QSqlQuery query(m_db);
            empty = query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Sql::quoted(newName)))
                && query.next() && query.value(0).toLongLong() == 0;
        }
        TableSchema defaults = schema;
        defaults.tableName = newName;
        if (empty && !insertDefaultRows(defaults)) {
            const QString text = m_errorString;
            savepoint.rollback();
            m_errorString = text;
            return false;
        }
    }

    {
        QSqlQuery query(m_db);
        // The old table goes only after its rows are copied; this frees its name for the rename
        // and its index name for createIndex.
        if (!query.exec(QStringLiteral("DROP TABLE %1").arg(Sql::quoted(schema.tableName)))) {
            const QString driverText = query.lastError().text();
            query.finish();
            return fail(tr("Failed to delete '%1' table. %2").arg(schema.tableName, driverText));
        }
    }
    {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                            .arg(Sql::quoted(newName), Sql::quoted(schema.tableName)))) {
            const QString driverText = query.lastError().text();
            query.finish();
            return fail(tr("Failed to rename '%1' table. %2").arg(newName, driverText));
        }
    }
    if (!schema.indexName.isEmpty() && !createIndex(schema)) {
        const QString text = m_errorString;
        savepoint.rollback();
        m_errorString = text;
        return false;
    }
    // Inside an outer savepoint, such as the one in addLanguage, the change becomes lasting only
    // when that one is released too.
    if (!savepoint.release())
        return fail(
            tr("Failed to copy the %1 table. %2").arg(schema.tableName, savepoint.lastError().text()));

    qCDebug(lcHoliday) << "KvHoliday::Database: rebuilt table" << schema.tableName << "in"
                       << m_db.databaseName();
    return true;
}

} // namespace KvHoliday
