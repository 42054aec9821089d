/*
 * Keeps the application settings in memory and in an SQLite database, and tells listeners by
 * signals when a setting changes. Loading opens the connection on demand, adds missing tables,
 * index or common row, then reads the common row and the window rows into objects held by URL.
 * Storing runs the other way in one write transaction, and the window objects take their row ids
 * only after the commit. Most setters store at once unless told not to, and failures leave their
 * text in m_lastError. With the system theme chosen, a timer polls the desktop's darkness and
 * switches the style.
 */
#include "kvconfig.h"
#include "kvcolorscheme.h"
#include "kvpaths.h"
#include "kvregistry.h"
#include "kvstoredvalue.h"
#include "kvtablecolumn.h"
#include "kvtheme.h"
#include "kvwinutils.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>
#include <QWindow>

namespace {

// The constructor, openDatabase and the destructor look the connection up by this name, so the
// three must go on sharing it.
const QString kConnectionName = QStringLiteral("config");
const QString kDatabaseFileName = QStringLiteral("SchedulerConfig.db");
const QString kDefaultScheduleFileName = QStringLiteral("schedule.orvad");
const QString kCommonTable = QStringLiteral("Common_TBL");
const QString kWindowTable = QStringLiteral("Window_TBL");
const QString kWindowIndex = QStringLiteral("Window_IDX");
// Written into the version column of each stored row; loading does not compare it.
const QString kVersion = QStringLiteral("3.0.0.0");
const QString kDefaultUser = QStringLiteral("unknown");
// Serves twice: as the theme of a new common row and as the one theme name isDarkTheme() counts as
// dark.
const QString kDefaultTheme = QStringLiteral("Dark");
const QString kSystemTheme = QStringLiteral("System");
// This key and the next are stored in the JSON of the extra column. Renaming one makes the values
// already stored under the old name unreadable, and the setting falls back to its default.
const QString kFirstDayOfWeekKey = QStringLiteral("FirstDayOfWeek");
const QString kAutoImportHolidaysKey = QStringLiteral("AutoImportHolidays");
constexpr int kDarkModePollMs = 500;

// The order matters: insertCommonRow() inserts by position without naming columns, so a column
// added or moved here needs the same change in its VALUES list.
const QList<KvTableColumn>& commonColumns()
{
    static const QList<KvTableColumn> columns {
        { QStringLiteral("id"), QStringLiteral("INTEGER"), QStringLiteral("PRIMARY KEY") },
        { QStringLiteral("version"), QStringLiteral("TEXT"), QString() },
        { QStringLiteral("updatetime"), QStringLiteral("TEXT"),
            QStringLiteral("NOT NULL DEFAULT '0000-00-00 00:00:00'") },
        { QStringLiteral("user"), QStringLiteral("TEXT"), QString() },
        { QStringLiteral("theme"), QStringLiteral("TEXT"), QString() },
        { QStringLiteral("extra"), QStringLiteral("TEXT"), QString() },
    };
    return columns;
}

// The UNIQUE url is what lets storeWindowConfigRows() look up a row by URL and expect one at most.
// The geometry columns are NOT NULL, so a row cannot be inserted without all four numbers.
const QList<KvTableColumn>& windowColumns()
{
    static const QList<KvTableColumn> columns {
        { QStringLiteral("id"), QStringLiteral("INTEGER"), QStringLiteral("PRIMARY KEY") },
        { QStringLiteral("url"), QStringLiteral("TEXT"), QStringLiteral("NOT NULL UNIQUE") },
        { QStringLiteral("version"), QStringLiteral("TEXT"), QStringLiteral("NOT NULL") },
        { QStringLiteral("updatetime"), QStringLiteral("TEXT"),
            QStringLiteral("NOT NULL DEFAULT '0000-00-00 00:00:00'") },
        { QStringLiteral("left"), QStringLiteral("REAL"), QStringLiteral("NOT NULL") },
        { QStringLiteral("top"), QStringLiteral("REAL"), QStringLiteral("NOT NULL") },
        { QStringLiteral("width"), QStringLiteral("REAL"), QStringLiteral("NOT NULL") },
        { QStringLiteral("height"), QStringLiteral("REAL"), QStringLiteral("NOT NULL") },
        { QStringLiteral("state"), QStringLiteral("INTEGER"), QStringLiteral("NOT NULL DEFAULT 0") },
        { QStringLiteral("extra"), QStringLiteral("TEXT"), QString() },
    };
    return columns;
}

// Local time without a zone, in the same layout as the columns' default value, so that the texts
// compare in the order of their fields.
QString currentTimeText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Removes the trailing blanks and commas a column list is built with.
QString chopListEnd(QString text)
{
    // Trimming comes first because a trailing blank would hide the comma from the loop: "a, "
    // becomes "a," and then "a". Leading blanks go as well, and an empty text stays empty.
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

// For Window_IDX, Window_TBL and the one column url this gives CREATE INDEX "Window_IDX" ON
// "Window_TBL" ( "url" ); with the comma after the last column chopped. The three texts are put in
// by one arg() call, so a percent sign in a name is not taken for a placeholder.
QString createIndexSql(const QString& index, const QString& table, const QStringList& columns)
{
    QString list;
    for (const QString& column : columns)
        list += QStringLiteral("\"%1\", ").arg(column);
    return QStringLiteral("CREATE INDEX \"%1\" ON \"%2\" ( %3 );").arg(index, table, chopListEnd(list));
}

// Numbers from 1 (Monday) to 7 (Sunday) pass through; others become Sunday, so 3 stays Wednesday
// while 0 and 8 give Sunday.
Qt::DayOfWeek normalizedDay(int day)
{
    return (day >= Qt::Monday && day <= Qt::Sunday) ? static_cast<Qt::DayOfWeek>(day) : Qt::Sunday;
}

// Expects a query already executed and reads it to its end, taking the first column of each row.
// The caller may then execute the same query object again.
QStringList namesOf(QSqlQuery& query)
{
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

// One write transaction on the settings connection. BEGIN IMMEDIATE takes the write lock at once, so the
// busy time-out covers the whole write; a transaction neither committed nor failed is rolled back.
class WriteTransaction {
public:
    // Beginning can fail, for example when another connection holds the lock beyond the time-out.
    // The object then exists without a transaction, so callers check isActive() before they write.
    explicit WriteTransaction(const QSqlDatabase& db)
        : m_db(db)
    {
        QSqlQuery query(m_db);
        m_active = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!m_active)
            m_error = query.lastError().text();
    }
    // This makes an early return enough to undo a write: the callers just leave their function on
    // an error, and the changes made since BEGIN are rolled back.
    ~WriteTransaction()
    {
        if (m_active)
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    }
    // A copy would roll back the same transaction a second time, or undo it while the other object
    // is still writing.
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool isActive() const { return m_active; }
    QString errorText() const { return m_error; }
    // On failure m_active stays true, so the destructor still rolls back and the connection is
    // free for the next BEGIN.
    bool commit()
    {
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("COMMIT"))) {
            m_active = false;
            return true;
        }
        m_error = query.lastError().text();
        return false;
    }

private:
    // A QSqlDatabase is a handle, so this copy works on the caller's connection and opens none of
    // its own.
    QSqlDatabase m_db;
    QString m_error;
    bool m_active = false;
};

} // namespace

// Ids of rows inserted or found during a write; the configurations take them only once it committed.
struct KvConfig::PendingIds {
    // The shared pointers keep each configuration alive until apply(), even if the map drops it in
    // the meantime.
    QList<QPair<QSharedPointer<KvWindowConfig>, qsizetype>> ids;
    // Called after a successful commit only. If the write fails the list is simply dropped, and no
    // configuration holds the id of a row that was rolled back.
    void apply()
    {
        for (const auto& entry : ids)
            entry.first->setInternalId(entry.second);
    }
};

KvConfig* KvConfig::s_instance = nullptr;

// Created on first use, without a lock and without a parent, so the first call has to come from
// the thread that is to own the object, its timer and its database connection.
KvConfig* KvConfig::instance()
{
    if (!s_instance)
        s_instance = new KvConfig(configDirPath());
    return s_instance;
}

QString KvConfig::configDirPath()
{
    return KvPaths::configDirPath();
}

KvConfig::KvConfig(const QString& configDir, QObject* parent)
    : QObject(parent)
    , m_systemDarkMode(KvWinUtils::isSystemDarkMode())
{
    // The timer is only set up here; setTheme() starts it once the theme is the system one. The
    // darkness read in the initializer list is the value the first check compares with.
    m_darkModeTimer.setInterval(kDarkModePollMs);
    m_darkModeTimer.setSingleShot(false);

    // A folder that cannot be made is only logged. The object stays usable in memory, and the
    // failure comes back to callers when openDatabase() cannot open the file.
    if (!KvPaths::ensureDir(configDir))
        qWarning() << "KvConfig: cannot create the configuration folder" << configDir;
    m_databasePath = configDir + QLatin1Char('/') + kDatabaseFileName;

    // Registers the connection without opening it. The file is touched first by openDatabase(), so
    // constructing the object does no database work.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
    db.setDatabaseName(m_databasePath);
    // Without a time-out a second connection holding the file makes every statement fail at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));

    // The styles set the colour scheme; while the theme follows the system, that is its darkness.
    connect(KvColorScheme::instance(), &KvColorScheme::changed, this, [this]() {
        if (isSystemTheme())
            emit isDarkThemeChanged(isDarkTheme());
    });
    connect(&m_darkModeTimer, &QTimer::timeout, this, &KvConfig::checkDarkMode);
}

// Only tests destroy a settings object; the product keeps its one object to the end of the process.
KvConfig::~KvConfig()
{
    m_darkModeTimer.stop();
    {
        // The block ends the life of this handle before removeDatabase(), since Qt warns about a
        // connection removed while a handle to it still exists.
        QSqlDatabase db = QSqlDatabase::database(kConnectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(kConnectionName);
}

// Gives the caller the shared connection and opens it if needed; it stays open for later calls.
// The false argument keeps Qt from opening it by itself, so makePrivateFile() runs before SQLite
// can create the file. With the connection already open that step is skipped.
bool KvConfig::openDatabase(QSqlDatabase& db)
{
    db = QSqlDatabase::database(kConnectionName, false);
    // A file SQLite makes would be readable by everyone; this one names the programs triggers start.
    if (db.isValid() && (db.isOpen() || (KvPaths::makePrivateFile(m_databasePath) && db.open())))
        return true;
    m_lastError = tr("Cannot open the database of the configuration.");
    return false;
}

// ---- loading ---------------------------------------------------------------------------------------

bool KvConfig::load()
{
    // The common part comes first because it creates missing tables; the window rows are read
    // without another check of the database.
    if (!loadCommon())
        return false;
    return loadWindowConfigs();
}

// Brings a new or partly filled database to the expected state and leaves a complete one
// untouched. It needs two tables, the index on the window URLs and the common row with id 1; just
// the missing pieces are added, in one transaction.
bool KvConfig::checkDatabase(QSqlDatabase& db)
{
    QStringList tables;
    QStringList indexes;
    bool hasCommonRow = false;
    {
        // The block destroys the query before the transaction below starts, so no read statement
        // is left open on the connection while tables are created.
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"))) {
            m_lastError = query.lastError().text();
            return false;
        }
        tables = namesOf(query);
        if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index'"))) {
            m_lastError = query.lastError().text();
            return false;
        }
        indexes = namesOf(query);
        if (tables.contains(kCommonTable)) {
            if (!query.exec(QStringLiteral("SELECT count(id) FROM \"%1\" WHERE id=1").arg(kCommonTable))) {
                m_lastError = query.lastError().text();
                return false;
            }
            hasCommonRow = query.next() && query.value(0).toLongLong() > 0;
        }
    }
    const bool complete = tables.contains(kCommonTable) && tables.contains(kWindowTable)
        && indexes.contains(kWindowIndex) && hasCommonRow;
    // The usual case ends here, after reading only, so an ordinary start does not have to wait for
    // the write lock.
    if (complete)
        return true;

    WriteTransaction transaction(db);
    if (!transaction.isActive()) {
        m_lastError = transaction.errorText();
        return false;
    }
    // A return from inside the loop rolls back, so a failure at the second table also takes away
    // the first one created here.
    for (const QString& table : { kCommonTable, kWindowTable }) {
        if (!tables.contains(table) && !createTable(db, table))
            return false;
    }
    // A common table without its row would make every later store change nothing.
    if (tables.contains(kCommonTable) && !hasCommonRow
        && !insertCommonRow(db, kDefaultUser, kDefaultTheme, QStringLiteral("")))
        return false;
    if (!indexes.contains(kWindowIndex)) {
        QSqlQuery query(db);
        if (!query.exec(createIndexSql(kWindowIndex, kWindowTable, { QStringLiteral("url") })))
            m_lastError = query.lastError().text();
    }
    if (!transaction.commit()) {
        m_lastError = transaction.errorText();
        return false;
    }
    return true;
}

// Builds the statement from the column list of the table. Each column adds its name, type and
// constraint with a comma, such as "url" TEXT NOT NULL UNIQUE, and the comma after the last column
// is chopped before the closing bracket, as SQLite would refuse it.
bool KvConfig::createTable(QSqlDatabase& db, const QString& table)
{
    const QList<KvTableColumn>* columns = nullptr;
    if (table == kCommonTable)
        columns = &commonColumns();
    else if (table == kWindowTable)
        columns = &windowColumns();
    if (!columns) {
        m_lastError = tr("Unknown Table \"%1\"").arg(table);
        return false;
    }

    QString definitions;
    for (const KvTableColumn& column : *columns)
        definitions += QStringLiteral("\"%1\" %2 %3,").arg(column.name, column.type, column.constraint);
    const QString sql = chopListEnd(QStringLiteral("CREATE TABLE \"%1\" (").arg(table) + definitions)
        + QStringLiteral(");");

    QSqlQuery query(db);
    if (!query.exec(sql)) {
        m_lastError = query.lastError().text();
        return false;
    }
    // A new common table gets its row in the same transaction. The row check in checkDatabase()
    // covers only tables that existed before, so the row is not inserted twice.
    if (table == kCommonTable)
        return insertCommonRow(db, kDefaultUser, kDefaultTheme, QStringLiteral(""));
    return true;
}

// Runs inside the caller's transaction. The id is fixed at 1, the row which loadCommon() reads and
// storeCommonRow() updates; as id is the primary key, a second insert fails.
bool KvConfig::insertCommonRow(
    QSqlDatabase& db, const QString& user, const QString& theme, const QVariant& extra)
{
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("INSERT INTO \"%1\" VALUES(:id, :version, :updatetime, :user, :theme, :extra)")
            .arg(kCommonTable));
    query.bindValue(QStringLiteral(":id"), 1);
    query.bindValue(QStringLiteral(":version"), kVersion);
    query.bindValue(QStringLiteral(":updatetime"), currentTimeText());
    query.bindValue(QStringLiteral(":user"), user);
    query.bindValue(QStringLiteral(":theme"), theme);
    query.bindValue(QStringLiteral(":extra"), extra);
    if (!query.exec()) {
        m_lastError = query.lastError().text();
        return false;
    }
    return true;
}

bool KvConfig::loadCommon()
{
    QSqlDatabase db;
    if (!openDatabase(db) || !checkDatabase(db))
        return false;

    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT * FROM %1 WHERE id=1").arg(kCommonTable))) {
        m_lastError = query.lastError().text();
        return false;
    }
    if (query.next()) {
        const QSqlRecord record = query.record();
        m_user = query.value(record.indexOf(QStringLiteral("user"))).toString();
        parseExtraJson(query.value(record.indexOf(QStringLiteral("extra"))).toByteArray());
        const QString theme = query.value(record.indexOf(QStringLiteral("theme"))).toString();
        // Passing false keeps loading from writing the values just read back to the database. The
        // listeners still get the theme signals, and the polling timer is started or stopped to
        // match.
        if (theme != m_theme)
            setTheme(theme, false);
    }
    return true;
}

// Text that is no JSON object gives an empty map, and a missing key gives its default: Sunday for
// the week and true for the import. So {"FirstDayOfWeek":1} means Monday with the import on.
// Signals go out only for values that differ from those held, and nothing is stored.
void KvConfig::parseExtraJson(const QByteArray& extra)
{
    const QVariantMap map = QJsonDocument::fromJson(extra).object().toVariantMap();

    // Any value that is no weekday number, a huge or fractional one included, counts as Sunday.
    const Qt::DayOfWeek day = normalizedDay(
        KvStoredValue::intOf(KvStoredValue::numberOf(map.value(kFirstDayOfWeekKey))).value_or(Qt::Sunday));
    if (day != m_firstDayOfWeek) {
        m_firstDayOfWeek = day;
        emit firstDayOfWeekChanged(m_firstDayOfWeek);
    }
    const bool autoImport = map.value(kAutoImportHolidaysKey, true).toBool();
    if (autoImport != m_autoImportHolidays) {
        m_autoImportHolidays = autoImport;
        emit autoImportHolidaysChanged();
    }
}

// The counterpart of parseExtraJson(): a new key has to be added in both. The text is built from
// the members alone, so other keys found in the stored text do not survive the next store.
QByteArray KvConfig::extraJson() const
{
    QJsonObject object;
    object.insert(kFirstDayOfWeekKey, int(m_firstDayOfWeek));
    object.insert(kAutoImportHolidaysKey, m_autoImportHolidays);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool KvConfig::loadWindowConfigs()
{
    QSqlDatabase db;
    if (!openDatabase(db))
        return false;
    QSqlQuery query(db);
    // The rows are read once from first to last, so Qt need not cache them.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(kWindowTable))) {
        m_lastError = query.lastError().text();
        return false;
    }
    while (query.next())
        readWindowConfigRow(query);
    return true;
}

// Turns one row into a configuration. Rows without an integer id or without a URL are skipped, and
// the loading goes on with the next one.
void KvConfig::readWindowConfigRow(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    const auto column = [&](const char* name) { return query.value(record.indexOf(QLatin1String(name))); };

    bool ok = false;
    const qlonglong id = column("id").toLongLong(&ok);
    if (!ok)
        return;
    const QString url = column("url").toString();
    if (url.isEmpty())
        return;

    // A reload fills the object already held for the URL instead of replacing it, so code that
    // keeps the shared pointer sees the new values.
    QSharedPointer<KvWindowConfig> config = m_windowConfigs.value(url);
    if (!config) {
        config = QSharedPointer<KvWindowConfig>::create();
        config->setUrl(url);
        m_windowConfigs.insert(url, config);
    }
    config->setInternalId(id);

    const std::pair<const char*, void (KvWindowConfig::*)(double)> geometry[] = {
        { "left", &KvWindowConfig::setLeft },
        { "top", &KvWindowConfig::setTop },
        { "width", &KvWindowConfig::setWidth },
        { "height", &KvWindowConfig::setHeight },
    };
    // Only finite numbers: a stored "inf" or a state beyond an int would reach window geometry unchecked.
    for (const auto& [name, setter] : geometry) {
        // A value that is not accepted leaves the member as it was: the default in a new object,
        // the earlier value in one being reloaded.
        if (const std::optional<double> value = KvStoredValue::numberOf(column(name)))
            (config.get()->*setter)(*value);
    }
    if (const std::optional<int> state = KvStoredValue::intOf(KvStoredValue::numberOf(column("state"))))
        config->setState(*state);
    config->parseExtraJson(column("extra").toString());
}

// ---- storing ---------------------------------------------------------------------------------------

bool KvConfig::store()
{
    return storeRows(true, m_windowConfigs.values());
}

// Shared by store() and storeWindowConfig(): all rows asked for are written or none are. A false
// return before the commit lets the transaction object roll back, and the helpers have already set
// m_lastError.
bool KvConfig::storeRows(bool commonRow, const QList<QSharedPointer<KvWindowConfig>>& configs)
{
    QSqlDatabase db;
    if (!openDatabase(db))
        return false;
    WriteTransaction transaction(db);
    if (!transaction.isActive()) {
        m_lastError = transaction.errorText();
        return false;
    }
    PendingIds ids;
    if ((commonRow && !storeCommonRow(db)) || !storeWindowConfigRows(db, configs, ids))
        return false;
    if (!transaction.commit()) {
        m_lastError = transaction.errorText();
        return false;
    }
    // Only now are the rows certain to exist, so the configurations may take their ids.
    ids.apply();
    return true;
}

bool KvConfig::storeCommonRow(QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE \"%1\" SET version=:version, updatetime=:updatetime, user=:user, "
                                 "theme=:theme, extra=:extra WHERE id=1")
                      .arg(kCommonTable));
    query.bindValue(QStringLiteral(":version"), kVersion);
    query.bindValue(QStringLiteral(":updatetime"), currentTimeText());
    query.bindValue(QStringLiteral(":user"), m_user);
    query.bindValue(QStringLiteral(":theme"), m_theme);
    query.bindValue(QStringLiteral(":extra"), extraJson());
    if (!query.exec()) {
        m_lastError = query.lastError().text();
        return false;
    }
    if (query.numRowsAffected() > 0)
        return true;

    // The row is missing (a database emptied from outside): write it instead of reporting a store
    // that changed nothing.
    return insertCommonRow(db, m_user, m_theme, extraJson());
}

// Each configuration is written to the row of its URL: the row found by the URL is updated (whatever
// internal id the configuration holds), otherwise a row is inserted. The ids of the rows written are
// collected in `ids`, to be taken by the configurations once the write is committed.
bool KvConfig::storeWindowConfigRows(
    QSqlDatabase& db, const QList<QSharedPointer<KvWindowConfig>>& configs, PendingIds& ids)
{
    QSqlQuery find(db);
    QSqlQuery update(db);
    QSqlQuery insert(db);
    // The three statements are prepared once and bound anew for each configuration. They end with
    // this function, before the caller commits.
    find.prepare(QStringLiteral("SELECT id FROM \"%1\" WHERE url=:url").arg(kWindowTable));
    update.prepare(QStringLiteral("UPDATE \"%1\" ").arg(kWindowTable)
        + QStringLiteral("SET url=:url, version=:version, updatetime=:updatetime, left=:left, top=:top, "
                         "width=:width, height=:height, state=:state, extra=:extra WHERE id=:id;"));
    insert.prepare(QStringLiteral("INSERT INTO \"%1\"").arg(kWindowTable)
        + QStringLiteral("(url, version, updatetime, left, top, width, height, state, extra) VALUES( "
                         ":url, :version, :updatetime, :left, :top, :width, :height, :state, :extra);"));

    for (const QSharedPointer<KvWindowConfig>& config : configs) {
        find.bindValue(QStringLiteral(":url"), config->url());
        if (!find.exec()) {
            m_lastError = find.lastError().text();
            return false;
        }
        bool found = false;
        // Without a row found stays false, and the -1 is not used.
        const qlonglong rowId = find.next() ? find.value(0).toLongLong(&found) : -1;
        // Resets the lookup before the same table is written, so no open read cursor remains; the
        // prepared statement can still be executed for the next URL.
        find.finish();

        QSqlQuery& query = found ? update : insert;
        // Only the UPDATE has an :id placeholder. In an INSERT SQLite assigns the id, which is
        // read back below.
        if (found)
            query.bindValue(QStringLiteral(":id"), rowId);
        query.bindValue(QStringLiteral(":url"), config->url());
        query.bindValue(QStringLiteral(":version"), kVersion);
        query.bindValue(QStringLiteral(":updatetime"), currentTimeText());
        query.bindValue(QStringLiteral(":left"), config->left());
        query.bindValue(QStringLiteral(":top"), config->top());
        query.bindValue(QStringLiteral(":width"), config->width());
        query.bindValue(QStringLiteral(":height"), config->height());
        query.bindValue(QStringLiteral(":state"), config->state());
        query.bindValue(QStringLiteral(":extra"), config->extraJson());
        if (!query.exec()) {
            m_lastError = query.lastError().text();
            return false;
        }
        // A statement that succeeds but changes no row counts as a failure, and the whole batch is
        // rolled back with it.
        if (query.numRowsAffected() < 1) {
            m_lastError = tr("The window settings of \"%1\" were not written.").arg(config->url());
            return false;
        }
        const qlonglong writtenId = found ? rowId : query.lastInsertId().toLongLong();
        ids.ids.append({ config, static_cast<qsizetype>(writtenId) });
    }
    return true;
}

// Writes the row of one window and leaves the common row alone. For a URL without a configuration
// it returns false and m_lastError keeps its earlier text.
bool KvConfig::storeWindowConfig(const QString& url)
{
    const QSharedPointer<KvWindowConfig> config = m_windowConfigs.value(url);
    if (!config)
        return false;
    return storeRows(false, { config });
}

QSharedPointer<KvWindowConfig> KvConfig::windowConfig(const QString& url) const
{
    return m_windowConfigs.value(url);
}

// Files the configuration under the URL it has now and replaces one held for the same URL. The new
// object takes over the row id of the old one, because both stand for the same row. Null is
// ignored, and nothing is stored until a store method is called.
void KvConfig::addWindowConfig(const QSharedPointer<KvWindowConfig>& config)
{
    if (!config)
        return;
    if (const QSharedPointer<KvWindowConfig> held = m_windowConfigs.value(config->url()))
        config->setInternalId(held->internalId());
    m_windowConfigs.insert(config->url(), config);
}

// ---- settings --------------------------------------------------------------------------------------

void KvConfig::setFirstDayOfWeek(Qt::DayOfWeek day, bool store)
{
    // Normalized before the comparison, so an invalid day given while Sunday is set counts as no
    // change and neither signals nor stores.
    day = normalizedDay(day);
    if (day == m_firstDayOfWeek)
        return;
    m_firstDayOfWeek = day;
    emit firstDayOfWeekChanged(m_firstDayOfWeek);
    if (store)
        storeChangedSetting();
}

void KvConfig::setAutoImportHolidays(bool enabled, bool store)
{
    if (enabled == m_autoImportHolidays)
        return;
    m_autoImportHolidays = enabled;
    emit autoImportHolidaysChanged();
    if (store)
        storeChangedSetting();
}

// A setting changed from a view is stored at once; a failure is reported to whoever shows it.
void KvConfig::storeChangedSetting()
{
    // Writes the common row and all window configurations, not just the changed setting. The new
    // value stays in memory when this fails, so a later store can still save it.
    if (!store()) {
        qWarning() << "KvConfig: storing the settings failed:" << m_lastError;
        emit settingsStoreFailed(m_lastError);
    }
}

namespace {
// A static inside a function is built on its first use, so a creator can be installed before any
// KvConfig exists and regardless of the order in which other statics are initialized.
KvConfig::SettingsWindowCreator& settingsWindowCreator()
{
    static KvConfig::SettingsWindowCreator creator;
    return creator;
}
} // namespace

// Replaces an earlier creator. This lets the settings open a window without knowing its class.
void KvConfig::setSettingsWindowCreator(SettingsWindowCreator creator)
{
    settingsWindowCreator() = std::move(creator);
}

void KvConfig::openSettingsWindow()
{
    // At most one settings window is shown: a further request brings the existing one to the
    // front.
    if (m_settingsWindow) {
        m_settingsWindow->raise();
        m_settingsWindow->requestActivate();
        return;
    }
    const SettingsWindowCreator& create = settingsWindowCreator();
    if (!create) {
        qWarning() << "KvConfig: no settings window has been installed.";
        return;
    }
    QWindow* window = create();
    if (!window)
        return;
    m_settingsWindow = window;
    // The end of the window is taken as the moment when holidays may have changed, so views
    // refresh once it is destroyed, whatever was edited in it.
    connect(window, &QObject::destroyed, this, &KvConfig::holidaysUpdated);
    window->show();
}

// Changes no setting here; the work is left to the listeners of the signal.
void KvConfig::reset()
{
    emit resetManager();
}

// Creates the folder if needed but not the file, and returns the path even if the folder could not
// be made. It uses configDirPath(), not the folder given to the constructor.
QString KvConfig::getDefaultScheduleFilePath() const
{
    // Beside the settings database, in the one configuration folder of every platform.
    const QString folder = configDirPath();
    KvPaths::ensureDir(folder);
    return folder + QLatin1Char('/') + kDefaultScheduleFileName;
}

QString KvConfig::getDefaultScheduleFilePathAsNative() const
{
    return QDir::toNativeSeparators(getDefaultScheduleFilePath());
}

QString KvConfig::getOrvalumeExecutablePath()
{
    return KvPlatform::playerExecutablePath();
}

// ---- theme -----------------------------------------------------------------------------------------

bool KvConfig::isSystemTheme() const
{
    return m_theme.compare(kSystemTheme, Qt::CaseInsensitive) == 0;
}

// The theme and the polling state are set before the signals, so a slot that asks isDarkTheme()
// gets the new answer. The comparison with the present name is case-sensitive, and
// isDarkThemeChanged is sent even when the darkness stays the same.
void KvConfig::setTheme(const QString& theme, bool store)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    if (isSystemTheme()) {
        m_darkModePolling = true;
        m_darkModeTimer.start();
    } else {
        m_darkModePolling = false;
        m_darkModeTimer.stop();
    }
    emit themeChanged(m_theme);
    emit isDarkThemeChanged(isDarkTheme());
    if (store)
        storeChangedSetting();
}

// The system theme follows the colour scheme now applied. Otherwise only the name Dark, in any
// case, is dark: "dark" gives true, while "Light" or an unknown name gives false.
bool KvConfig::isDarkTheme() const
{
    if (isSystemTheme())
        return KvColorScheme::instance()->scheme() == KvColorScheme::Dark;
    return m_theme.compare(kDefaultTheme, Qt::CaseInsensitive) == 0;
}

bool KvConfig::isSystemDarkModeEnabled() const
{
    return KvWinUtils::isSystemDarkMode();
}

// Stopped during the check and started again at the end, so applying a style that takes longer
// than the interval cannot run into the next tick.
void KvConfig::checkDarkMode()
{
    m_darkModeTimer.stop();
    const bool dark = KvWinUtils::isSystemDarkMode();
    // The style is applied only when the darkness flips, not at each tick. The new value is
    // remembered first, so the same change is not handled twice.
    if (dark != m_systemDarkMode) {
        m_systemDarkMode = dark;
        if (isSystemTheme()) {
            if (dark)
                applyDarkStyle();
            else
                applyLightStyle();
        }
    }
    // The flag is read after the style was applied, because a slot may have called setTheme()
    // meanwhile; if that left the system theme, the timer stays stopped.
    if (m_darkModePolling)
        m_darkModeTimer.start();
}

void KvConfig::applyDarkStyle()
{
    KvTheme::applyDark();
}

void KvConfig::applyLightStyle()
{
    KvTheme::applyLight();
}
