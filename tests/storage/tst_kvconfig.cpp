/*
 * Checks how KvConfig keeps common settings and window configurations in a SQLite database, and
 * what it does when that database is missing, incomplete, damaged, locked or refusing a write.
 * init() gives a test a temporary folder and a configuration object that has not been loaded. The
 * test may then prepare the file through sql(), call load(), change or store values, and compare
 * memory, signals and file. Reading back goes through a second connection, so results come from
 * what was committed and not from the object under test. restart() stands for a new process on the
 * same folder, and cleanup() takes connections, object and folder down in that order.
 */
#include "kvconfig.h"
#include "kvconfigtestaccess.h"
#include "kvdatainfo.h"
#include "kvpaths.h"
#include "kvregistry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

#include <sys/stat.h>

namespace {

// Name shared by checkDb() and cleanup(). It must differ from "config", the name the program's own
// connection is registered under.
const QString kCheckConnection = QStringLiteral("check");

// A second connection to the settings database, as another program would hold it.
QSqlDatabase checkDb(const QString& path)
{
    // Adding a connection under a name already in use would replace the old one, so an existing
    // connection is fetched instead. The false keeps database() from opening it before the path
    // below is set.
    QSqlDatabase db = QSqlDatabase::contains(kCheckConnection)
        ? QSqlDatabase::database(kCheckConnection, false)
        : QSqlDatabase::addDatabase("QSQLITE", kCheckConnection);
    // Each test has its own folder, so the path can differ from the last one. A new name takes
    // effect only on opening, hence the close before it.
    if (db.databaseName() != path) {
        db.close();
        db.setDatabaseName(path);
    }
    // Connect options are applied when the connection opens, so they are set before open(). The
    // value is in milliseconds: a statement waits up to 5 seconds for a lock held by the program's
    // connection.
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
    if (!db.isOpen())
        db.open();
    return db;
}

// Runs statements on the check connection and returns every row of the last one.
QList<QVariantList> sql(const QString& path, const QStringList& statements)
{
    QSqlQuery query(checkDb(path));
    // Stays empty when the last statement returns no rows, as an INSERT or CREATE does.
    QList<QVariantList> rows;
    for (const QString& statement : statements) {
        // A failing statement ends the run with a single "<error>" row, which differs from both an
        // empty result and the rows a test expects. Statements that ran before it keep their
        // effect, since no transaction surrounds the list.
        if (!query.exec(statement)) {
            qWarning() << "statement failed:" << statement << query.lastError().text();
            return { { QStringLiteral("<error>") } };
        }
    }
    // Every exec() discards the result of the one before, so only rows of the last statement are
    // left to read here.
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row.append(query.value(i));
        rows.append(row);
    }
    return rows;
}

// First column of the first row, or an invalid QVariant when the statement returns no row.
QVariant scalar(const QString& path, const QString& statement)
{
    const QList<QVariantList> rows = sql(path, { statement });
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

// A configuration for `url` with values away from every default.
QSharedPointer<KvWindowConfig> windowConfig(const QString& url, double offset)
{
    // The offset shifts only the geometry, so two configurations can be told apart: offset 100
    // gives left 110.5, top 120, width 1124 and height 800. The new object has the internal id -1
    // until a store gives it a row.
    auto config = QSharedPointer<KvWindowConfig>::create();
    config->setUrl(url);
    config->setLeft(10.5 + offset);
    config->setTop(20.0 + offset);
    config->setWidth(1024.0 + offset);
    config->setHeight(700.0 + offset);
    // Qt::WindowMaximized is 2, the number the tests later expect in the state column.
    config->setState(int(Qt::WindowMaximized));
    config->setViewType(KvDefs::View_Day);
    config->setMonthViewCollapsed(true);
    config->setMonthViewWidth(220.0);
    config->setSideViewWidth(180.0);
    config->setSideViewCollapsed(1.0);
    config->setSideViewPosition(2);
    config->setMainViewHorizontalFlickEnabled(false);
    return config;
}

} // namespace

// Tests call load() themselves, because several of them first need to put a prepared, damaged or
// missing database in place. Helpers that are not test functions stay above the private slots
// section, since Qt Test runs the private slots.
class TestKvConfig : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Set anew by init(), inside m_dir. The folder exists once restart() has run, but the database
    // file in it does not until load() or sql() opens it.
    QString m_configDir;
    // Handed out by KvConfigTestAccess and ended by its destroy(), so it is not deleted here.
    // After reset() or destroy() an older copy of this pointer must not be used.
    KvConfig* m_config = nullptr;

    // Opening this path through sql() creates the file if it is absent, which lets a test lay down
    // tables before the first load().
    QString dbPath() const { return m_configDir + "/SchedulerConfig.db"; }
    // Replaces the object by a new one on the same folder: values held in memory are gone, the
    // file stays. The new object is not loaded, and signal spies have to be attached to it again.
    KvConfig* restart()
    {
        m_config = KvConfigTestAccess::reset(m_configDir);
        return m_config;
    }

private slots:
    // Runs once for the whole program. The registry file lies outside the folders of the single
    // tests, so a test that writes it must also remove it.
    void initTestCase()
    {
        // The registry stand-in of the test: nothing stored (a fresh desktop) unless a test writes it.
        KvPlatform::setRegistryFileForTest(QDir::temp().filePath("registry.ini"));
    }

    // Runs before each test function and again before each data row, so rows do not see each
    // other's database. The folder path has to be set before restart(), which passes it on.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_configDir = m_dir->filePath("AppData/Roaming/Maker/Product");
        restart();
    }

    // The order matters: connection, then configuration object, then folder, so that the folder is
    // deleted after its users are gone.
    void cleanup()
    {
        {
            // The handle lives in its own block because removeDatabase() warns and leaves queries
            // unusable while a QSqlDatabase copy exists. If the test never used the check
            // connection, the handle is merely invalid and closing it does nothing.
            QSqlDatabase db = QSqlDatabase::database(kCheckConnection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kCheckConnection);
        KvConfigTestAccess::destroy();
        m_config = nullptr;
        m_dir.reset();
    }

    void instanceIsOneObjectInTheConfigurationFolder()
    {
        // init() has made an object on the temporary folder. It is dropped so that instance()
        // starts without one and uses the standard folder. m_config points to nothing from here
        // until cleanup() clears it.
        KvConfigTestAccess::destroy();
        KvConfig* config = KvConfig::instance();
        QCOMPARE(KvConfig::instance(), config);
        QCOMPARE(KvConfig::configDirPath(), KvPaths::configDirPath());
        QCOMPARE(config->databasePath(), KvPaths::configDirPath() + "/SchedulerConfig.db");
        QVERIFY(QDir(KvPaths::configDirPath()).exists());
        QVERIFY(config->databasePath().startsWith(QDir::homePath() + "/AppData/Roaming/"));
        // The default schedule file lies beside the settings database.
        const QString schedule = config->getDefaultScheduleFilePath();
        QCOMPARE(schedule, KvPaths::configDirPath() + "/schedule.orvad");
        QCOMPARE(config->getDefaultScheduleFilePathAsNative(), QDir::toNativeSeparators(schedule));
    }

    // The settings database names the programs that triggers start: the folders the program makes for
    // its settings, and the database, are its user's only whatever the umask, and a settings folder of
    // an older start that others may enter is closed. A schedule file saved elsewhere keeps the umask.
    void ownFilesArePrivateWhateverTheUmask_data()
    {
        // Masks are written in octal, as the leading zero shows. None of 000, 022 and 002 takes a
        // bit from 0644, so the schedule file at the end is expected as 0644 in all three rows,
        // while the settings database must be 0600.
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("umask 000") << 0000 << false;
        QTest::newRow("umask 022") << 0022 << false;
        QTest::newRow("umask 002, folder made open before") << 0002 << true;
    }

    void ownFilesArePrivateWhateverTheUmask()
    {
        QFETCH(int, mask);
        QFETCH(bool, folderExists);
        // A separate home is used because init() has already made the folders below m_dir under
        // the process's normal umask. Here they must be made under the mask being tested.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The umask belongs to the whole process. The guard puts it back even when a failing
        // QVERIFY returns early, otherwise later tests would create files under the wrong mask.
        const mode_t savedMask = ::umask(mode_t(mask));
        auto restore = qScopeGuard([savedMask] { ::umask(savedMask); });
        // Uses lstat() so that a symbolic link would be judged itself and not its target. A
        // missing path gives -1, which equals no expected mode; the 07777 mask drops the file type
        // bits.
        auto modeOf = [](const QString& path) {
            struct stat info = {};
            return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
        };
        // Ordered from the outermost folder to the settings folder itself, so last() is the one
        // that must be private and the others are its parents.
        const QStringList levels = { "AppData", "AppData/Roaming", "AppData/Roaming/Maker",
            "AppData/Roaming/Maker/Product" };
        if (folderExists) {
            QVERIFY(QDir(home.path()).mkpath(levels.last()));
            // The hexadecimal digits of QFile::Permissions stand for owner, user, group and other,
            // so 0x7755 is mode 0755 on disk. Setting it explicitly makes the starting mode
            // independent of the umask that mkpath() worked under.
            for (const QString& level : levels)
                QVERIFY(QFile::setPermissions(home.filePath(level), QFile::Permissions(0x7755)));
        }

        // Done with the mask already in force, since the folders are made from here on. The object
        // from init() is replaced.
        m_config = KvConfigTestAccess::reset(home.filePath(levels.last()));
        QVERIFY2(m_config->load(), qPrintable(m_config->lastError()));
        QVERIFY(m_config->store());
        const QString database = m_config->databasePath();
        // An empty file would mean that the mode below is checked before any setting was written.
        QVERIFY(QFileInfo(database).size() > 0);
        QCOMPARE(modeOf(database), 0600);
        QCOMPARE(modeOf(home.filePath(levels.last())), 0700);
        // Only the folders made now are the program's own; the ones found keep their mode.
        for (const QString& level : levels.mid(0, levels.size() - 1))
            QCOMPARE(modeOf(home.filePath(level)), folderExists ? 0755 : 0700);

        // Lies directly in the home folder, outside the settings folders, like a schedule the user
        // saves to a place of their choice.
        const QString elsewhere = home.filePath("mine.orvad");
        {
            // The connection is registered under the file's path, which is why removeDatabase()
            // below gets that path. The block ends the handle before the removal.
            QSqlDatabase db = KvDataInfo::databaseForFile(elsewhere);
            QVERIFY(db.open());
            QVERIFY(KvDataInfo::createTable(QStringLiteral("info_tbl"), db));
            KvDataInfo::closeDatabase(db);
        }
        QSqlDatabase::removeDatabase(elsewhere);
        // SQLite's own mode for a new file, less the umask.
        QCOMPARE(modeOf(elsewhere), 0644 & ~mask);
    }

    void firstStartCreatesTheDatabase()
    {
        QVERIFY(QDir(m_configDir).exists());
        // Making the object creates the folder only; the database file first appears in load().
        QVERIFY(!QFile::exists(dbPath()));
        // The spies are attached before load(), because loading itself emits the change signals
        // counted below.
        QSignalSpy themeSpy(m_config, &KvConfig::themeChanged);
        QSignalSpy darkSpy(m_config, &KvConfig::isDarkThemeChanged);
        QSignalSpy daySpy(m_config, &KvConfig::firstDayOfWeekChanged);
        QSignalSpy importSpy(m_config, &KvConfig::autoImportHolidaysChanged);

        QVERIFY2(m_config->load(), qPrintable(m_config->lastError()));
        QVERIFY(QFile::exists(dbPath()));

        const QList<QVariantList> common = sql(dbPath(), { "PRAGMA table_info(\"Common_TBL\")" });
        // The columns of table_info are position, name, type, not-null flag, default and primary
        // key place. A default is reported as its SQL text, so a string default includes its
        // quotes.
        const QList<QVariantList> expectedCommon {
            { 0, "id", "INTEGER", 0, QVariant(), 1 },
            { 1, "version", "TEXT", 0, QVariant(), 0 },
            { 2, "updatetime", "TEXT", 1, "'0000-00-00 00:00:00'", 0 },
            { 3, "user", "TEXT", 0, QVariant(), 0 },
            { 4, "theme", "TEXT", 0, QVariant(), 0 },
            { 5, "extra", "TEXT", 0, QVariant(), 0 },
        };
        // Sizes are compared first so that the loop cannot read past the shorter list. Rows are
        // compared as strings because the driver returns 64-bit integers and the expectation holds
        // plain ints; a NULL default becomes an empty string on both sides.
        QCOMPARE(common.size(), expectedCommon.size());
        for (int i = 0; i < common.size(); ++i)
            QCOMPARE(QVariant(common.at(i)).toStringList(), QVariant(expectedCommon.at(i)).toStringList());

        const QList<QVariantList> window = sql(dbPath(), { "PRAGMA table_info(\"Window_TBL\")" });
        const QList<QVariantList> expectedWindow {
            { 0, "id", "INTEGER", 0, QVariant(), 1 },
            { 1, "url", "TEXT", 1, QVariant(), 0 },
            { 2, "version", "TEXT", 1, QVariant(), 0 },
            { 3, "updatetime", "TEXT", 1, "'0000-00-00 00:00:00'", 0 },
            { 4, "left", "REAL", 1, QVariant(), 0 },
            { 5, "top", "REAL", 1, QVariant(), 0 },
            { 6, "width", "REAL", 1, QVariant(), 0 },
            { 7, "height", "REAL", 1, QVariant(), 0 },
            { 8, "state", "INTEGER", 1, "0", 0 },
            { 9, "extra", "TEXT", 0, QVariant(), 0 },
        };
        QCOMPARE(window.size(), expectedWindow.size());
        for (int i = 0; i < window.size(); ++i)
            QCOMPARE(QVariant(window.at(i)).toStringList(), QVariant(expectedWindow.at(i)).toStringList());
        // url is UNIQUE: SQLite keeps an automatic index for it besides ours.
        QCOMPARE(scalar(dbPath(), "SELECT count(*) FROM pragma_index_list('Window_TBL') WHERE \"unique\"=1")
                     .toInt(),
            1);

        QCOMPARE(sql(dbPath(), { "PRAGMA index_info(\"Window_IDX\")" }),
            (QList<QVariantList> { { 0, 1, "url" } }));
        // sqlite_master keeps the definition as it was written, so spaces and quotes inside the
        // brackets count in this comparison.
        QCOMPARE(scalar(dbPath(), "SELECT sql FROM sqlite_master WHERE name='Window_IDX'").toString(),
            QStringLiteral("CREATE INDEX \"Window_IDX\" ON \"Window_TBL\" ( \"url\" )"));

        // typeof() is selected because NULL and empty text would look alike once converted: the
        // first row must hold an empty text, not NULL.
        const QList<QVariantList> rows = sql(dbPath(),
            { "SELECT id, version, user, theme, extra, typeof(extra), updatetime FROM Common_TBL" });
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).mid(0, 6), (QVariantList { 1, "3.0.0.0", "unknown", "Dark", "", "text" }));
        // The text carries no time zone and is read as local time, so it is compared with the
        // local clock. Two minutes of difference are allowed for a slow run.
        const QDateTime written = QDateTime::fromString(rows.at(0).at(6).toString(), "yyyy-MM-dd HH:mm:ss");
        QVERIFY2(written.isValid() && qAbs(written.secsTo(QDateTime::currentDateTime())) < 120,
            qPrintable(rows.at(0).at(6).toString()));
        QCOMPARE(scalar(dbPath(), "SELECT count(*) FROM Window_TBL").toInt(), 0);

        QCOMPARE(m_config->theme(), QStringLiteral("Dark"));
        // The theme is empty before loading, so taking over "Dark" is one change and one signal.
        QCOMPARE(themeSpy.count(), 1);
        QCOMPARE(themeSpy.at(0).at(0).toString(), QStringLiteral("Dark"));
        QCOMPARE(darkSpy.count(), 1);
        QCOMPARE(darkSpy.at(0).at(0).toBool(), true);
        QVERIFY(m_config->isDarkTheme());
        // Sunday and automatic import are also the values of an object not yet loaded. Loading the
        // defaults changes neither, hence no signal for them.
        QCOMPARE(m_config->firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(m_config->autoImportHolidays(), true);
        QCOMPARE(daySpy.count(), 0);
        QCOMPARE(importSpy.count(), 0);
        QVERIFY(KvConfigTestAccess::windowConfigCount(m_config) == 0);

        // A second start finds everything and creates nothing.
        const QVariant schema = scalar(dbPath(), "SELECT group_concat(sql, ';') FROM sqlite_master");
        restart();
        QVERIFY(m_config->load());
        // The joined text holds the definitions of tables and indexes, so one that was added,
        // dropped or altered by the second start would make it differ.
        QCOMPARE(scalar(dbPath(), "SELECT group_concat(sql, ';') FROM sqlite_master"), schema);
        QCOMPARE(scalar(dbPath(), "SELECT count(*) FROM Common_TBL").toInt(), 1);
    }

    void databaseLackingWindowTableGetsOnlyThat()
    {
        // The table has its row but the window table and index are absent. Loading must add those
        // two and leave the existing row as it is.
        sql(dbPath(),
            { "CREATE TABLE \"Common_TBL\" (\"id\" INTEGER PRIMARY KEY, \"version\" TEXT, \"updatetime\" "
              "TEXT, "
              "\"user\" TEXT, \"theme\" TEXT, \"extra\" TEXT)",
                "INSERT INTO Common_TBL VALUES(1, '2.0', '2020-01-01 00:00:00', 'alice', 'Light', "
                "'{\"FirstDayOfWeek\":1}')" });
        QSignalSpy daySpy(m_config, &KvConfig::firstDayOfWeekChanged);
        QVERIFY2(m_config->load(), qPrintable(m_config->lastError()));
        QCOMPARE(scalar(dbPath(), "SELECT count(*) FROM Common_TBL").toInt(), 1);
        QCOMPARE(
            scalar(dbPath(), "SELECT count(*) FROM sqlite_master WHERE name IN ('Window_TBL','Window_IDX')")
                .toInt(),
            2);
        QCOMPARE(m_config->theme(), QStringLiteral("Light"));
        QCOMPARE(m_config->firstDayOfWeek(), Qt::Monday);
        // The day moves from the initial Sunday to the stored 1, Monday, which is one change. The
        // import flag is absent from the JSON and stays true.
        QCOMPARE(daySpy.count(), 1);
        QCOMPARE(daySpy.at(0).at(0).value<Qt::DayOfWeek>(), Qt::Monday);
        QCOMPARE(m_config->autoImportHolidays(), true);

        // The loaded user is written back unchanged.
        QVERIFY(m_config->store());
        QCOMPARE(sql(dbPath(), { "SELECT user, theme, version FROM Common_TBL" }),
            (QList<QVariantList> { { "alice", "Light", "3.0.0.0" } }));
    }

    // Without its row, every later store of the common settings would change nothing.
    void commonTableWithoutRowGetsTheDefaultRow()
    {
        // The table is there but empty, so creating missing tables alone would not be enough:
        // load() must also notice the missing row.
        sql(dbPath(),
            { "CREATE TABLE \"Common_TBL\" (\"id\" INTEGER PRIMARY KEY, \"version\" TEXT, \"updatetime\" "
              "TEXT, "
              "\"user\" TEXT, \"theme\" TEXT, \"extra\" TEXT)" });
        QVERIFY2(m_config->load(), qPrintable(m_config->lastError()));
        QCOMPARE(sql(dbPath(), { "SELECT id, user, theme FROM Common_TBL" }),
            (QList<QVariantList> { { 1, "unknown", "Dark" } }));
        QCOMPARE(m_config->theme(), QStringLiteral("Dark"));

        // The setter stores at once. The JSON is compact with its members in alphabetical order,
        // so it can be compared byte for byte; Wednesday is 3.
        m_config->setFirstDayOfWeek(Qt::Wednesday);
        QCOMPARE(scalar(dbPath(), "SELECT extra FROM Common_TBL WHERE id=1").toByteArray(),
            QByteArray("{\"AutoImportHolidays\":true,\"FirstDayOfWeek\":3}"));
    }

    void storeWritesTheRowRemovedFromOutside()
    {
        QVERIFY(m_config->load());
        // Removed behind the program's back after loading. An UPDATE would then match no row and
        // still succeed, so the store has to bring row 1 back from the values in memory: theme
        // "Dark", day 7 and the changed import flag.
        sql(dbPath(), { "DELETE FROM Common_TBL" });
        m_config->setAutoImportHolidays(false);
        QCOMPARE(sql(dbPath(), { "SELECT id, theme, extra FROM Common_TBL" }),
            (QList<QVariantList> {
                { 1, "Dark", QByteArray("{\"AutoImportHolidays\":false,\"FirstDayOfWeek\":7}") } }));
    }

    void commonExtra_data()
    {
        // extraSql is an SQL expression, not a value, so that a row can supply NULL, text or a
        // blob. An expected day of 7 means that the default Sunday remains.
        QTest::addColumn<QString>("extraSql");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("autoImport");

        QTest::newRow("empty text") << "''" << 7 << true;
        QTest::newRow("null") << "NULL" << 7 << true;
        QTest::newRow("Monday, import absent") << "'{\"FirstDayOfWeek\":1}'" << 1 << true;
        // The program itself stores this column as a blob, so bytes must be read as well as text.
        QTest::newRow("as bytes") << "CAST('{\"FirstDayOfWeek\":6,\"AutoImportHolidays\":false}' AS BLOB)"
                                  << 6 << false;
        // Valid days run from 1 to 7. Zero, 8 and negative numbers lie just outside or below that
        // range and must not reach the Qt::DayOfWeek value.
        QTest::newRow("day 0") << "'{\"FirstDayOfWeek\":0}'" << 7 << true;
        QTest::newRow("day 8") << "'{\"FirstDayOfWeek\":8}'" << 7 << true;
        QTest::newRow("day -2") << "'{\"FirstDayOfWeek\":-2}'" << 7 << true;
        QTest::newRow("day as text") << "'{\"FirstDayOfWeek\":\"Monday\"}'" << 7 << true;
        // A valid JSON number, yet far beyond the range of an int, so it must be rejected before
        // or without a plain conversion.
        QTest::newRow("huge day") << "'{\"FirstDayOfWeek\":1e300}'" << 7 << true;
        // Must not be cut down to 1, which would silently turn it into Monday.
        QTest::newRow("fractional day") << "'{\"FirstDayOfWeek\":1.5}'" << 7 << true;
        QTest::newRow("infinite day") << "'{\"FirstDayOfWeek\":-1e999}'" << 7 << true;
        QTest::newRow("not JSON") << "'FirstDayOfWeek=1'" << 7 << true;
        // Unknown members are passed over, and a missing day does not prevent the import flag from
        // being read.
        QTest::newRow("other members") << "'{\"Zoom\":3,\"AutoImportHolidays\":false}'" << 7 << false;
    }

    void commonExtra()
    {
        QFETCH(QString, extraSql);
        QFETCH(int, day);
        QFETCH(bool, autoImport);

        // %1 is put in without quotes, because the data rows bring their own.
        sql(dbPath(),
            { "CREATE TABLE \"Common_TBL\" (\"id\" INTEGER PRIMARY KEY, \"version\" TEXT, \"updatetime\" "
              "TEXT, "
              "\"user\" TEXT, \"theme\" TEXT, \"extra\" TEXT)",
                QString("INSERT INTO Common_TBL VALUES(1, '3.0.0.0', '', 'u', 'Light', %1)").arg(extraSql) });
        QSignalSpy daySpy(m_config, &KvConfig::firstDayOfWeekChanged);
        QSignalSpy importSpy(m_config, &KvConfig::autoImportHolidaysChanged);
        QVERIFY2(m_config->load(), qPrintable(m_config->lastError()));
        QCOMPARE(int(m_config->firstDayOfWeek()), day);
        QCOMPARE(m_config->autoImportHolidays(), autoImport);
        // A signal is expected only where loading moves away from the initial value: day 1 gives
        // one signal, day 7 gives none, and likewise only a false import flag is signalled.
        QCOMPARE(daySpy.count(), day == 7 ? 0 : 1);
        QCOMPARE(importSpy.count(), autoImport ? 0 : 1);
    }

    void storedSettingsJson()
    {
        QVERIFY(m_config->load());
        m_config->setFirstDayOfWeek(Qt::Monday);
        m_config->setAutoImportHolidays(false);
        m_config->setTheme("Light");
        // Each of the three setters above has stored by itself, so the row holds all three changes
        // without a call of store().
        QCOMPARE(sql(dbPath(), { "SELECT theme, extra, typeof(extra), version FROM Common_TBL WHERE id=1" }),
            (QList<QVariantList> { { "Light",
                QByteArray("{\"AutoImportHolidays\":false,\"FirstDayOfWeek\":1}"), "blob", "3.0.0.0" } }));

        // And back: a new process reads what this one wrote.
        restart();
        // Attached after restart(), since the earlier object no longer exists. The new one starts
        // with an empty theme, so loading "Light" is signalled once.
        QSignalSpy themeSpy(m_config, &KvConfig::themeChanged);
        QVERIFY(m_config->load());
        QCOMPARE(m_config->theme(), QStringLiteral("Light"));
        QCOMPARE(m_config->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(m_config->autoImportHolidays(), false);
        QCOMPARE(themeSpy.count(), 1);
    }

    void settersEmitAndStoreOnlyOnChange_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("changes");

        QTest::newRow("theme, same") << QByteArray("theme") << QVariant("Dark") << false;
        // Theme names are compared with regard to case, so "dark" is a change from "Dark".
        QTest::newRow("theme, other case") << QByteArray("theme") << QVariant("dark") << true;
        QTest::newRow("theme, light") << QByteArray("theme") << QVariant("Light") << true;
        QTest::newRow("day, same") << QByteArray("firstDayOfWeek") << QVariant::fromValue(Qt::Sunday)
                                   << false;
        // Day 0 is taken as Sunday, which is already set, so this row counts as no change.
        QTest::newRow("day, out of range")
            << QByteArray("firstDayOfWeek") << QVariant::fromValue(Qt::DayOfWeek(0)) << false;
        QTest::newRow("day, Saturday")
            << QByteArray("firstDayOfWeek") << QVariant::fromValue(Qt::Saturday) << true;
        QTest::newRow("import, same") << QByteArray("autoImportHolidays") << QVariant(true) << false;
        QTest::newRow("import, off") << QByteArray("autoImportHolidays") << QVariant(false) << true;
    }

    void settersEmitAndStoreOnlyOnChange()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(bool, changes);

        QVERIFY(m_config->load());
        // Adding only holds the configuration in memory. Its row appears in Window_TBL when a
        // changed setting triggers a store, which the count below relies on.
        m_config->addWindowConfig(windowConfig("/files/a.orvad", 0));
        // A store overwrites updatetime, so a marker still found afterwards proves that nothing
        // was written.
        sql(dbPath(), { "UPDATE Common_TBL SET updatetime='marker'" });

        // Property and notify signal are looked up by name, so one body serves all three settings.
        // An unknown name would give an invalid property.
        const QMetaProperty meta
            = m_config->metaObject()->property(m_config->metaObject()->indexOfProperty(property));
        QSignalSpy spy(m_config, meta.notifySignal());
        // A write from QML goes through the property: it stores at once.
        QVERIFY(m_config->setProperty(property, value));
        QCOMPARE(spy.count(), changes ? 1 : 0);
        const bool stored = scalar(dbPath(), "SELECT updatetime FROM Common_TBL").toString() != "marker";
        QCOMPARE(stored, changes);
        // Every kept window configuration is written with the settings.
        QCOMPARE(scalar(dbPath(), "SELECT count(*) FROM Window_TBL").toInt(), changes ? 1 : 0);
        // Without a change the value read back may differ from the one written: day 0 reads back
        // as Sunday, 7.
        if (changes)
            QCOMPARE(m_config->property(property), value);
    }

    void firstDayOutsideTheWeekCountsAsSunday()
    {
        QVERIFY(m_config->load());
        // Starting from Monday makes the fallback visible as a real change from 1 to 7. Starting
        // from Sunday it would be no change and give no signal.
        m_config->setFirstDayOfWeek(Qt::Monday);
        QSignalSpy spy(m_config, &KvConfig::firstDayOfWeekChanged);
        m_config->setFirstDayOfWeek(Qt::DayOfWeek(0));
        QCOMPARE(m_config->firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Qt::DayOfWeek>(), Qt::Sunday);
        QCOMPARE(scalar(dbPath(), "SELECT extra FROM Common_TBL").toByteArray(),
            QByteArray("{\"AutoImportHolidays\":true,\"FirstDayOfWeek\":7}"));
    }

    void nativeWriteWithoutStoreWritesNothing()
    {
        QVERIFY(m_config->load());
        sql(dbPath(), { "UPDATE Common_TBL SET updatetime='marker'" });
        QSignalSpy spy(m_config, &KvConfig::firstDayOfWeekChanged);
        // With false as second argument a setter still changes the value and emits its signal, but
        // leaves the file alone. The marker set above would be overwritten by any store.
        m_config->setFirstDayOfWeek(Qt::Tuesday, false);
        m_config->setAutoImportHolidays(false, false);
        m_config->setTheme("Light", false);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(scalar(dbPath(), "SELECT updatetime FROM Common_TBL").toString(), QStringLiteral("marker"));
    }

    void windowRowsRoundTrip()
    {
        QVERIFY(m_config->load());
        const QSharedPointer<KvWindowConfig> a = windowConfig("/files/a.orvad", 0);
        const QSharedPointer<KvWindowConfig> b = windowConfig("/files/b.orvad", 100);
        // The view type differs as well as the geometry, so the comparison of extraJson() below
        // would notice the two rows being mixed up.
        b->setViewType(KvDefs::View_Month);
        m_config->addWindowConfig(a);
        m_config->addWindowConfig(b);
        QVERIFY2(m_config->store(), qPrintable(m_config->lastError()));
        // store() gives each configuration the id of its row; two equal ids would make later
        // stores overwrite one window with the other.
        QVERIFY(a->internalId() >= 0);
        QVERIFY(b->internalId() >= 0);
        QVERIFY(a->internalId() != b->internalId());
        // The values of b are those of a plus 100, for example left 10.5 + 100 = 110.5. Unlike the
        // extra column of Common_TBL, this one is stored as text.
        QCOMPARE(sql(dbPath(),
                     { "SELECT id, url, version, left, top, width, height, state, typeof(extra) "
                       "FROM Window_TBL ORDER BY url" }),
            (QList<QVariantList> {
                { a->internalId(), "/files/a.orvad", "3.0.0.0", 10.5, 20.0, 1024.0, 700.0, 2, "text" },
                { b->internalId(), "/files/b.orvad", "3.0.0.0", 110.5, 120.0, 1124.0, 800.0, 2, "text" } }));

        restart();
        QVERIFY(m_config->load());
        QCOMPARE(KvConfigTestAccess::windowConfigCount(m_config), 2);
        // Lookup goes by URL, and ids must survive the restart so that a later store updates the
        // same rows.
        for (const QSharedPointer<KvWindowConfig>& original : { a, b }) {
            const QSharedPointer<KvWindowConfig> loaded = m_config->windowConfig(original->url());
            QVERIFY(loaded);
            QCOMPARE(loaded->internalId(), original->internalId());
            QCOMPARE(loaded->left(), original->left());
            QCOMPARE(loaded->top(), original->top());
            QCOMPARE(loaded->width(), original->width());
            QCOMPARE(loaded->height(), original->height());
            QCOMPARE(loaded->state(), original->state());
            QCOMPARE(loaded->extraJson(), original->extraJson());
        }
        // URLs are matched with regard to case, as file names may differ in case only.
        QVERIFY(!m_config->windowConfig("/files/A.orvad"));
    }

    void storingANewConfigurationTwiceInsertsOnce()
    {
        QVERIFY(m_config->load());
        const QSharedPointer<KvWindowConfig> a = windowConfig("/files/a.orvad", 0);
        m_config->addWindowConfig(a);
        // The first store inserts the row and takes over its id. The second, after the width has
        // changed, must update that row: the id stays and the table still holds one row.
        QVERIFY2(m_config->storeWindowConfig(a->url()), qPrintable(m_config->lastError()));
        const qsizetype id = a->internalId();
        QVERIFY(id >= 0);
        a->setWidth(640.0);
        QVERIFY(m_config->storeWindowConfig(a->url()));
        QCOMPARE(a->internalId(), id);
        QCOMPARE(
            sql(dbPath(), { "SELECT id, width FROM Window_TBL" }), (QList<QVariantList> { { id, 640.0 } }));

        // A URL that no held configuration has is reported as a failure, not stored as an empty
        // row.
        QVERIFY(!m_config->storeWindowConfig("/files/unknown.orvad"));
    }

    // A main window may hand over a new configuration for a file whose row exists already.
    void configurationWithoutIdIsWrittenByItsUrl()
    {
        QVERIFY(m_config->load());
        m_config->addWindowConfig(windowConfig("/files/a.orvad", 0));
        m_config->addWindowConfig(windowConfig("/files/b.orvad", 0));
        QVERIFY(m_config->store());
        // Read from the file, because the configurations added above are not kept in this test.
        const qlonglong rowId
            = scalar(dbPath(), "SELECT id FROM Window_TBL WHERE url='/files/b.orvad'").toLongLong();

        restart(); // not loaded: nothing known of the stored rows
        auto fresh = QSharedPointer<KvWindowConfig>::create();
        fresh->setUrl("/files/b.orvad");
        fresh->setWidth(800.0);
        m_config->addWindowConfig(fresh);
        QCOMPARE(fresh->internalId(), qsizetype(-1));
        // The configuration has id -1 although its row exists, and url is unique, so a plain
        // INSERT would be refused. The store must find the row by URL, update it and take over its
        // id; the row of a.orvad keeps its width of 1024.
        QVERIFY2(m_config->storeWindowConfig("/files/b.orvad"), qPrintable(m_config->lastError()));
        QCOMPARE(fresh->internalId(), qsizetype(rowId));
        QCOMPARE(sql(dbPath(), { "SELECT url, width FROM Window_TBL ORDER BY url" }),
            (QList<QVariantList> { { "/files/a.orvad", 1024.0 }, { "/files/b.orvad", 800.0 } }));
    }

    void addingTakesTheHeldId()
    {
        QVERIFY(m_config->load());
        const QSharedPointer<KvWindowConfig> a = windowConfig("/files/a.orvad", 0);
        m_config->addWindowConfig(a);
        QVERIFY(m_config->store());
        // A second configuration for the same URL takes the place of the first and inherits its
        // id, so the next store updates the existing row. The count stays 1; a itself survives
        // only through the pointer held here.
        auto replacement = QSharedPointer<KvWindowConfig>::create();
        replacement->setUrl(a->url());
        m_config->addWindowConfig(replacement);
        QCOMPARE(replacement->internalId(), a->internalId());
        QCOMPARE(m_config->windowConfig(a->url()), replacement);
        QCOMPARE(KvConfigTestAccess::windowConfigCount(m_config), 1);
    }

    void unusableWindowRowsAreSkipped()
    {
        QVERIFY(m_config->load());
        // Row 1 has an empty URL and no way to be looked up. Row 2 has text in number columns,
        // which SQLite keeps as text when it cannot be converted. Row 3 has usable columns but an
        // extra that is not JSON.
        sql(dbPath(),
            { "INSERT INTO Window_TBL VALUES(1, '', '3.0.0.0', '', 1, 2, 3, 4, 0, NULL)",
                "INSERT INTO Window_TBL VALUES(2, '/files/odd.orvad', '3.0.0.0', '', 5, 'left', 'wide', 600, "
                "'max', "
                "'{\"SideViewWidth\":\"narrow\",\"ViewType\":0}')",
                "INSERT INTO Window_TBL VALUES(3, '/files/bad-extra.orvad', '3.0.0.0', '', 1, 2, 3, 4, 1, "
                "'garbage')" });
        restart();
        QVERIFY2(m_config->load(), qPrintable(m_config->lastError()));
        // Three rows are in the table and two are kept: only the one without a URL is dropped as a
        // whole.
        QCOMPARE(KvConfigTestAccess::windowConfigCount(m_config), 2);
        QVERIFY(!m_config->windowConfig(QString()));

        const QSharedPointer<KvWindowConfig> odd = m_config->windowConfig("/files/odd.orvad");
        QVERIFY(odd);
        QCOMPARE(odd->internalId(), qsizetype(2));
        // Bad values are replaced one by one: left 5 and height 600 are kept, while top falls back
        // to 0, width to 1280, state to 0 and the side view width to 200.
        QCOMPARE(odd->left(), 5.0);
        QCOMPARE(odd->top(), 0.0);
        QCOMPARE(odd->width(), 1280.0);
        QCOMPARE(odd->height(), 600.0);
        QCOMPARE(odd->state(), 0);
        QCOMPARE(odd->sideViewWidth(), 200.0);
        QCOMPARE(odd->viewType(), KvDefs::View_Day);

        const QSharedPointer<KvWindowConfig> badExtra = m_config->windowConfig("/files/bad-extra.orvad");
        QVERIFY(badExtra);
        QCOMPARE(badExtra->state(), 1);
        // An unreadable extra leaves the same settings as a configuration that was just created.
        QCOMPARE(badExtra->extraJson(), KvWindowConfig().extraJson());
    }

    // Either everything of a store reaches the file or nothing does.
    void aFailingStoreWritesNothing()
    {
        QVERIFY(m_config->load());
        // Only the insert of z.orvad is refused, so the same store also contains work that would
        // succeed by itself: the common row and a.orvad.
        sql(dbPath(),
            { "CREATE TRIGGER refuse BEFORE INSERT ON Window_TBL WHEN NEW.url='/files/z.orvad' "
              "BEGIN SELECT RAISE(ABORT, 'refused by test'); END" });
        const QSharedPointer<KvWindowConfig> a = windowConfig("/files/a.orvad", 0);
        m_config->addWindowConfig(a);
        m_config->addWindowConfig(windowConfig("/files/z.orvad", 0));

        // The setter triggers the failing store. Memory keeps "Light" while the file still says
        // "Dark", and the trigger's text must reach lastError().
        m_config->setTheme("Light");
        QCOMPARE(m_config->theme(), QStringLiteral("Light"));
        QVERIFY2(m_config->lastError().contains("refused by test"), qPrintable(m_config->lastError()));
        QCOMPARE(scalar(dbPath(), "SELECT theme FROM Common_TBL").toString(), QStringLiteral("Dark"));
        QCOMPARE(scalar(dbPath(), "SELECT count(*) FROM Window_TBL").toInt(), 0);
        // The row of a was rolled back with the rest, so no id may remain: a later store would
        // otherwise try to update a row that does not exist.
        QCOMPARE(a->internalId(), qsizetype(-1));
        QVERIFY(!m_config->store());

        // With the obstacle gone, the same store must write everything that was held back, which
        // shows that the failure left no transaction open and lost no change.
        sql(dbPath(), { "DROP TRIGGER refuse" });
        QVERIFY2(m_config->store(), qPrintable(m_config->lastError()));
        QCOMPARE(scalar(dbPath(), "SELECT theme FROM Common_TBL").toString(), QStringLiteral("Light"));
        QCOMPARE(scalar(dbPath(), "SELECT count(*) FROM Window_TBL").toInt(), 2);
        QVERIFY(a->internalId() >= 0);
    }

    // Another program holding the file for a moment must not make a store fail.
    void storeWaitsForABusyDatabase()
    {
        QVERIFY(m_config->load());
        // Set explicitly: the program must not rely on a driver default for it.
        QVERIFY(
            QSqlDatabase::database("config", false).connectOptions().contains("QSQLITE_BUSY_TIMEOUT=5000"));
        // locked tells the main thread that it may go on, lockOk whether the lock was really
        // obtained. They are separate so that a failed open or BEGIN ends in a failed check and
        // not in an endless wait.
        std::atomic<bool> locked { false };
        std::atomic<bool> lockOk { false };
        std::thread holder([&]() {
            {
                // A Qt SQL connection may be used only in the thread that created it, so the
                // holder opens one of its own and removes it before it ends.
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "holder");
                db.setDatabaseName(dbPath());
                if (db.open()) {
                    QSqlQuery query(db);
                    // An exclusive transaction keeps the store from writing. It is held for 400
                    // ms, well within the 5000 ms busy timeout, so the store has to wait and then
                    // succeed.
                    lockOk = query.exec("BEGIN EXCLUSIVE");
                    locked = true;
                    QThread::msleep(400);
                    query.exec("COMMIT");
                }
                // Also set when opening failed, otherwise the loop in the main thread would never
                // end.
                locked = true;
                db.close();
            }
            QSqlDatabase::removeDatabase("holder");
        });
        // The store must begin while the lock is held, or the test would pass without any waiting.
        while (!locked)
            QThread::msleep(5);
        const bool stored = m_config->store();
        // Joined before the checks, because a failing QVERIFY returns at once and destroying a
        // std::thread that is still joinable terminates the program.
        holder.join();
        QVERIFY(lockOk);
        QVERIFY2(stored, qPrintable(m_config->lastError()));
    }

    void unreadableDatabaseFailsAndKeepsTheFile()
    {
        QVERIFY(QDir().mkpath(m_configDir));
        // 4096 bytes without the SQLite header, so the file can be opened but is rejected as soon
        // as it is read as a database.
        const QByteArray garbage(4096, 'x');
        {
            QFile file(dbPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(garbage);
        }
        QSignalSpy themeSpy(m_config, &KvConfig::themeChanged);
        QVERIFY(!m_config->load());
        QVERIFY(!m_config->lastError().isEmpty());
        // A failed load leaves the initial values, including the empty theme, and signals nothing.
        // The store must fail too and leave the file's bytes unchanged, as the comparison at the
        // end verifies.
        QCOMPARE(m_config->theme(), QString());
        QCOMPARE(m_config->firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(themeSpy.count(), 0);
        QVERIFY(!m_config->store());
        QFile file(dbPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), garbage);
    }

    void databaseThatCannotBeOpenedReportsIt()
    {
        // A folder where the database file should be.
        QVERIFY(QDir().mkpath(dbPath()));
        // Both directions must fail cleanly: load() with a text in lastError(), and store() with
        // false.
        QVERIFY(!m_config->load());
        QCOMPARE(m_config->lastError().isEmpty(), false);
        QVERIFY(!m_config->store());
    }

    // A setting written through its property that cannot be stored is signalled once, with the store's
    // text, whatever makes the database unusable; the value in memory stays.
    void aFailedSettingStoreIsSignalled_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("folder where the file belongs") << "folder";
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("aborting trigger") << "trigger";
    }

    void aFailedSettingStoreIsSignalled()
    {
        QFETCH(QString, damage);
        // In the first two cases the obstacle is in place before the database is first used, so
        // the setter works on an object that was never loaded.
        if (damage == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(dbPath()));
        } else if (damage == QLatin1String("garbage")) {
            QVERIFY(QDir().mkpath(m_configDir));
            QFile file(dbPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        } else {
            // Loading comes first here because the trigger needs Common_TBL to exist. It fires on
            // UPDATE, which is how the row made by load() is rewritten.
            QVERIFY(m_config->load());
            sql(dbPath(), { "CREATE TRIGGER refuse BEFORE UPDATE ON Common_TBL "
                            "BEGIN SELECT RAISE(ABORT, 'refused by test'); END" });
        }
        QSignalSpy failed(m_config, &KvConfig::settingsStoreFailed);
        // Thursday differs from the initial Sunday in all three cases, so the setter does attempt
        // a store.
        m_config->setFirstDayOfWeek(Qt::Thursday);
        QCOMPARE(m_config->firstDayOfWeek(), Qt::Thursday);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), m_config->lastError());
        QVERIFY(!m_config->lastError().isEmpty());
        // A write that stores nothing signals nothing.
        m_config->setFirstDayOfWeek(Qt::Thursday);
        m_config->setTheme("Light", false);
        QCOMPARE(failed.size(), 1);
    }

    // The settings window is made by whoever installed its maker; its destruction is reported, and a
    // request while one is open brings that one forward instead of making a second.
    void settingsWindowRequests()
    {
        int made = 0;
        // A QPointer becomes null when its window is deleted, so it does not keep a stale address
        // between the steps.
        QPointer<QWindow> last;
        // The lambda refers to local variables of this test, so it has to be taken out again
        // before the function returns, as the nullptr call near the end does.
        KvConfig::setSettingsWindowCreator([&]() -> QWindow* {
            ++made;
            last = new QWindow;
            return last;
        });
        QSignalSpy updated(m_config, &KvConfig::holidaysUpdated);
        m_config->openSettingsWindow();
        QCOMPARE(made, 1);
        QVERIFY(last && last->isVisible());
        m_config->openSettingsWindow();
        QCOMPARE(made, 1);
        QCOMPARE(updated.size(), 0);
        // Destroying the window is what emits holidaysUpdated. It also frees the place for a new
        // window, so the next request calls the maker a second time.
        delete last.data();
        QCOMPARE(updated.size(), 1);
        m_config->openSettingsWindow();
        QCOMPARE(made, 2);
        delete last.data();
        QCOMPARE(updated.size(), 2);
        // With no maker installed a request does nothing, so the count stays at 2.
        KvConfig::setSettingsWindowCreator(nullptr);
        m_config->openSettingsWindow();
        QCOMPARE(made, 2);
    }

    void resetAsksTheManagersToReset()
    {
        QSignalSpy spy(m_config, &KvConfig::resetManager);
        // Called by name through the meta-object, which works only while reset is a slot or marked
        // invokable; otherwise invokeMethod() returns false. Caller and object share a thread, so
        // the signal has arrived when the count is read.
        QVERIFY(QMetaObject::invokeMethod(m_config, "reset"));
        QCOMPARE(spy.count(), 1);
    }

    void playerPathComesFromTheInstaller()
    {
        // With no install location in the registry the path is empty, not a guess.
        QCOMPARE(KvConfig::getOrvalumeExecutablePath(), QString());
        // This folder is not created: the path is built from the registry value alone, without
        // checking that the program exists.
        const QString folder = m_dir->filePath("Player");
        {
            // QSettings writes its changes out at the latest when it is destroyed, so the block
            // must end before the path is asked for.
            QSettings registry(KvPlatform::registryFilePath(), QSettings::IniFormat);
            // QSettings separates groups by slashes and does not accept backslashes in keys, hence
            // the replacement in the registry path.
            registry.setValue(QString(KvPlatform::UninstallKey).replace('\\', '/') + '/'
                    + KvPlatform::PlayerInstallerId + '/' + KvPlatform::InstallLocationName,
                folder);
        }
        QCOMPARE(KvConfig::getOrvalumeExecutablePath(), folder + "/Orvalume.exe");
        // The file is shared by the whole run and lies outside m_dir, so cleanup() would not
        // remove it.
        QFile::remove(KvPlatform::registryFilePath());
    }
};

// Opening windows needs a GUI application object, which this macro creates when the program is
// built with Qt Gui. The moc file is included after it because the class with Q_OBJECT is declared
// in this source and not in a header.
QTEST_MAIN(TestKvConfig)
#include "tst_kvconfig.moc"
