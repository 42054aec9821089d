// The holiday file of a territory: its folder, its exact tables, verification and repair, languages.

#include <QDateTime>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

#include "holidayfilefixture.h"
#include "kvholidayconfig.h"
#include "kvholidaydatabase.h"

using namespace HolidayTest;
using KvHoliday::Database;

// Checks a holiday database object against real SQLite files, from naming and creation to repair
// and failure. The usual path is to make a DataFolder so that paths resolve below it, give a
// Database its language and territory, and run verify, addLanguage or migrateTable. A RawFile, a
// second handle on the same file, then reads back what was really written, so the object is not
// its own witness. The data folder is shared by the whole process through Config. Expected
// failures are checked as a pair: the text in errorString and the number of errorOccurred signals.
class TestKvHolidayDatabase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test runs these slots in the order they are declared. This one needs a data folder that
    // no test has set yet, so new tests go below it.
    void dataFolderDefaultsToConfigurationFolder();
    // A slot ending in _data is not a test of its own: Qt Test calls it to fill the table of rows,
    // then runs the slot of the same name once per row.
    void namesFollowCodes_data();
    void namesFollowCodes();

    void newTerritoryCreatesFileWithExactTables_data();
    void newTerritoryCreatesFileWithExactTables();
    void newTerritoryFillsInfoAndLanguageRows();
    void verifyOnCompleteFileChangesNothing();
    void connectionIsNamedAfterObjectAndWaitsWhenBusy();
    void sameTerritoryDoesNotReconnect();
    void twoObjectsForOneTerritoryHoldOwnConnections();

    void openWithoutTerritoryFails();
    void invalidTerritoryIsRefused_data();
    void invalidTerritoryIsRefused();
    void invalidLanguageIsRefused();
    void unmakeableHolidaysFolderIsReported();

    void addLanguageRegistersOnceAndKeepsFlag();
    void verifyRegistersExistingTableWithoutRow();
    void addLanguageIsOneTransaction();

    void tableSchemaByName_data();
    void tableSchemaByName();
    void migrateUnknownTableIsRefused();
    void storeFailuresAreReported();
    void createIndexMovesExistingIndexName();

    void upToDateTableIsLeftAlone();
    void migrationKeepsHolidayRows();
    void migrationKeepsInfoRowWithoutDuplicate();
    void failedMigrationLeavesTableIntact();
};

// Keeps tests that never call setLanguage independent of the machine's locale. setDefault reaches
// only QLocale objects made afterwards, so it has to happen before the first Database is
// constructed.
void TestKvHolidayDatabase::initTestCase()
{
    // The default locale decides the language of a new database object.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The spy has to be connected before the first holidaysDirPath call, because that call settles the
// default folder and emits dirPathChanged. Connected later, it would count 0 instead of 1.
void TestKvHolidayDatabase::dataFolderDefaultsToConfigurationFolder()
{
    // Runs first: the data folder is still unset, so the default is taken (and made) under HOME.
    QSignalSpy changed(KvHoliday::Config::instance(), &KvHoliday::Config::dirPathChanged);
    // The comparison below is by text, so the path is normalised first; a home folder of "/" would
    // otherwise give "//AppData/...".
    const QString expected = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::HomeLocation)
        + QStringLiteral("/AppData/Roaming/Tavik/OrvalumeScheduler"));
    QCOMPARE(KvHoliday::Config::holidaysDirPath(), expected + QStringLiteral("/holidays"));
    QVERIFY(QDir(expected).exists());
    QVERIFY2(!QDir(expected + QStringLiteral("/holidays")).exists(),
        "the holidays folder is made by setTerritory");
    // Taking the default counts as a change like a set folder does: one signal, with the new path
    // as its argument.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), expected);

    // Setting the same folder again changes nothing; another one is taken as given, not created.
    KvHoliday::Config::setDirPath(expected);
    QCOMPARE(changed.count(), 1);
    // This folder is deleted when the test returns while Config still points below it, so a later
    // test needs a DataFolder of its own before it touches files.
    QTemporaryDir dir;
    const QString other = dir.path() + QStringLiteral("/not-made");
    KvHoliday::Config::setDirPath(other);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!QDir(other).exists());
    QCOMPARE(KvHoliday::Config::holidaysDirPath(), other + QStringLiteral("/holidays"));
}

void TestKvHolidayDatabase::namesFollowCodes_data()
{
    QTest::addColumn<QLocale::Territory>("territory");
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QString>("indexName");

    QTest::newRow("Japan, Japanese") << QLocale::Japan << QLocale::Japanese << "holidays_JP.db"
                                     << "holidays_ja_tbl"
                                     << "holidays_ja_idx";
    // Filipino has no two-letter code, so its names carry "fil"; cutting codes to two letters
    // would break this row.
    QTest::newRow("three-letter language") << QLocale::Philippines << QLocale::Filipino << "holidays_PH.db"
                                           << "holidays_fil_tbl"
                                           << "holidays_fil_idx";
    // C does have a code, "C", but it is not a usable one. The names must come back empty rather
    // than as "holidays_C_tbl".
    QTest::newRow("no territory, C language") << QLocale::AnyTerritory << QLocale::C << ""
                                              << ""
                                              << "";
    // World has the code "001" and AnyLanguage has an empty one. Both must end in empty names, not
    // in "holidays_001.db" or "holidays__tbl".
    QTest::newRow("world, any language") << QLocale::World << QLocale::AnyLanguage << ""
                                         << ""
                                         << "";
}

void TestKvHolidayDatabase::namesFollowCodes()
{
    QFETCH(QLocale::Territory, territory);
    QFETCH(QLocale::Language, language);
    QFETCH(QString, fileName);
    QFETCH(QString, tableName);
    QFETCH(QString, indexName);

    DataFolder folder;
    Database db;
    // An invalid territory must give an empty path, not the holidays folder with nothing after the
    // slash, so the folder is joined on only when a file name is expected.
    const QString expectedPath
        = fileName.isEmpty() ? QString() : folder.holidaysPath() + QLatin1Char('/') + fileName;
    QCOMPARE(Database::filePath(territory), expectedPath);
    QCOMPARE(db.holidaysTableName(language), tableName);
    QCOMPARE(db.holidaysIndexName(language), indexName);
    // The overload without an argument answers for the object's own language. After setting C or
    // AnyLanguage it gives the same empty name as the explicit call.
    db.setLanguage(language);
    QCOMPARE(db.holidaysTableName(), tableName);
}

void TestKvHolidayDatabase::newTerritoryCreatesFileWithExactTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns"); // PRAGMA table_info: name|type|notnull|default|pk
    QTest::addColumn<QString>("createText");

    // Two spellings of one default: the CREATE text keeps the parentheses around the expression,
    // while table_info reports the expression without them.
    const QString stamp = QStringLiteral("DATETIME DEFAULT (datetime('now', 'localtime'))");
    const QString stampDefault = QStringLiteral("datetime('now', 'localtime')");
    QTest::newRow("info_tbl")
        << "info_tbl"
        << QStringList { "territory_code|TEXT|0|<null>|1", "territory_name|TEXT|0|<null>|0",
               "note|TEXT|0|<null>|0", "created|DATETIME|0|" + stampDefault + "|0" }
        << "CREATE TABLE 'info_tbl' ('territory_code' TEXT PRIMARY KEY , 'territory_name' "
           "TEXT , 'note' TEXT , 'created' "
            + stamp + " )";
    // table_info has no field for UNIQUE, so the constraint on table_name shows only in the CREATE
    // text. The same holds for date in the next row.
    QTest::newRow("tables_tbl")
        << "tables_tbl"
        << QStringList { "id|INTEGER|0|<null>|1", "table_name|TEXT|0|<null>|0",
               "language_code|TEXT|0|<null>|0", "language_name|TEXT|0|<null>|0",
               "native_name|TEXT|0|<null>|0", "default_language|BOOLEAN|0|<null>|0",
               "updated|DATETIME|0|" + stampDefault + "|0" }
        << "CREATE TABLE 'tables_tbl' ('id' INTEGER PRIMARY KEY , 'table_name' TEXT UNIQUE , "
           "'language_code' TEXT , 'language_name' TEXT , 'native_name' TEXT , "
           "'default_language' BOOLEAN , 'updated' "
            + stamp + " )";
    QTest::newRow("holidays_ja_tbl")
        << "holidays_ja_tbl"
        << QStringList { "id|INTEGER|0|<null>|1", "date|TEXT|0|<null>|0", "title|TEXT|0|<null>|0",
               "sub_title|TEXT|0|<null>|0", "note|TEXT|0|<null>|0",
               "updated|DATETIME|0|" + stampDefault + "|0" }
        << "CREATE TABLE 'holidays_ja_tbl' ('id' INTEGER PRIMARY KEY , 'date' TEXT "
           "UNIQUE , 'title' TEXT , 'sub_title' TEXT , 'note' TEXT , 'updated' "
            + stamp + " )";
}

void TestKvHolidayDatabase::newTerritoryCreatesFileWithExactTables()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QString, createText);

    DataFolder folder;
    // Confirms the starting state, without which the check after setTerritory would prove nothing
    // about who made the folder.
    QVERIFY(!QDir(folder.holidaysPath()).exists());
    Database db;
    // The language decides which holidays table verify creates, so it must be set before verify;
    // with the default locale the file would get holidays_en_tbl instead.
    db.setLanguage(QLocale::Japanese);
    db.setTerritory(QLocale::Japan);
    QVERIFY2(QDir(folder.holidaysPath()).exists(), "setTerritory makes the holidays folder");
    QVERIFY(!db.hasError());
    QVERIFY2(db.verify(), qPrintable(db.errorString()));
    QCOMPARE(folder.holidayFolderEntries(), QStringList { "holidays_JP.db" });

    RawFile file(folder.file("JP"));
    QVERIFY(file.isOpen());
    QCOMPARE(file.tables(), (QStringList { "holidays_ja_tbl", "info_tbl", "tables_tbl" }));
    // The column name notnull is quoted because NOTNULL is also a keyword in SQLite.
    QCOMPARE(file.rows(
                 QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('%1')")
                     .arg(table)),
        columns);
    // SQLite stores the text of the statement as it was written, so quotes and spaces count here:
    // even a changed blank before a comma fails this comparison.
    QCOMPARE(file.rows(
                 QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name='%1'").arg(table)),
        QStringList { createText });
    // The UNIQUE and TEXT PRIMARY KEY columns also give SQLite automatic indexes; the expected
    // list holds just the two named ones.
    QCOMPARE(file.indexes(), (QStringList { "holidays_ja_idx:holidays_ja_tbl", "tables_idx:tables_tbl" }));
    // Sorted by seqno because the order inside a two-column index matters: table_name leads, so
    // the index serves lookups by table name but not by language code alone.
    QCOMPARE(file.rows(QStringLiteral("SELECT name FROM pragma_index_info('tables_idx') ORDER BY seqno")),
        (QStringList { "table_name", "language_code" }));
    QCOMPARE(file.rows(QStringLiteral("SELECT name FROM pragma_index_info('holidays_ja_idx')")),
        QStringList { "date" });
}

void TestKvHolidayDatabase::newTerritoryFillsInfoAndLanguageRows()
{
    DataFolder folder;
    // The stamp is stored in whole seconds. A file made at 10:00:00.900 reads back as 10:00:00,
    // which is earlier than the moment taken here, so two seconds of slack are allowed on either
    // side.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    {
        // The program's own folder and files are its user's only, whatever the umask.
        const mode_t savedMask = ::umask(0);
        // The umask belongs to the whole process. The guard puts it back even when the QVERIFY
        // below returns early, so a failure here does not change the modes of files made by later
        // tests.
        auto restore = qScopeGuard([savedMask] { ::umask(savedMask); });
        QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
    }
    // Masking with 07777 drops the file type and keeps the permission and special bits, so a
    // folder of 040700 gives 0700. A path that cannot be read gives -1, which equals no expected
    // mode.
    auto modeOf = [](const QString& path) {
        struct stat info = {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    };
    QCOMPARE(modeOf(folder.holidaysPath()), 0700);
    QCOMPARE(modeOf(folder.file("JP")), 0600);

    RawFile file(folder.file("JP"));
    // The last field is empty and not "<null>": a new row stores an empty note, unlike a row that
    // came through a migration.
    QCOMPARE(file.rows(QStringLiteral("SELECT territory_code, territory_name, note FROM info_tbl")),
        QStringList { "JP|Japan|" });
    // value(0) gives an empty string when there is no row, which makes the date invalid and fails
    // the check below instead of crashing. The text is local time on both sides: the column
    // default uses 'localtime' and fromString reads it as local.
    const QDateTime created
        = QDateTime::fromString(file.rows(QStringLiteral("SELECT created FROM info_tbl")).value(0),
            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY2(created.isValid() && created >= before && created <= QDateTime::currentDateTime().addSecs(2),
        qPrintable(created.toString()));
    QCOMPARE(file.rows(QStringLiteral("SELECT table_name, language_code, language_name, native_name, "
                                      "default_language FROM tables_tbl")),
        QStringList { QStringLiteral("holidays_ja_tbl|ja|Japanese|日本語|1") });
}

void TestKvHolidayDatabase::verifyOnCompleteFileChangesNothing()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese, QLocale::English }));
    RawFile file(folder.file("JP"));
    // A holiday row with just two fields set, to see that verify neither drops it nor fills in its
    // NULL columns.
    QVERIFY(file.exec("INSERT INTO holidays_ja_tbl (date, title) VALUES ('2025-01-01', '元日')"));
    // Takes in the definition text of tables and indexes, so a rebuilt table or index with
    // different wording would show even if its name stayed.
    const QString snapshot = QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    const QStringList schemaBefore = file.rows(snapshot);
    const QStringList languagesBefore = file.rows(QStringLiteral("SELECT * FROM tables_tbl ORDER BY id"));

    Database db;
    db.setLanguage(QLocale::English);
    db.setTerritory(QLocale::Japan);
    // Connected after setTerritory, so the count covers verify alone.
    QSignalSpy errors(&db, &Database::errorOccurred);
    QVERIFY2(db.verify(), qPrintable(db.errorString()));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(file.rows(snapshot), schemaBefore);
    QCOMPARE(file.rows(QStringLiteral("SELECT * FROM tables_tbl ORDER BY id")), languagesBefore);
    QCOMPARE(holidayRows(file, "holidays_ja_tbl"),
        QStringList { QStringLiteral("2025-01-01|元日|<null>|<null>") });
}

void TestKvHolidayDatabase::connectionIsNamedAfterObjectAndWaitsWhenBusy()
{
    DataFolder folder;
    Database db;
    // Until a territory is set there is no file to point at, so the object holds no valid
    // connection.
    QVERIFY(!db.database().isValid());
    db.setTerritory(QLocale::Japan);
    // The name is the object's address as 16 upper-case hex digits, padded with zeros: an object
    // at 0x7ffe12ab gives "holidays_000000007FFE12AB". Two living objects cannot share an address,
    // so their connections cannot collide.
    const QString expectedName = QStringLiteral("holidays_")
        + QString::number(reinterpret_cast<quintptr>(&db), 16).toUpper().rightJustified(16, QLatin1Char('0'));
    QCOMPARE(db.database().connectionName(), expectedName);
    // The option is in milliseconds: SQLite keeps trying a locked file for up to five seconds
    // before it reports it as busy.
    QVERIFY(db.database().connectOptions().contains(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")));
    QCOMPARE(db.database().databaseName(), folder.file("JP"));
    // setTerritory only prepares the connection; opening it is left to a later call.
    QVERIFY(!db.database().isOpen());

    // A reset must give back the same name and the same waiting time, because callers fetch the
    // connection anew through database().
    db.resetConnection();
    QCOMPARE(db.database().connectionName(), expectedName);
    QVERIFY(db.database().connectOptions().contains(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")));
}

void TestKvHolidayDatabase::sameTerritoryDoesNotReconnect()
{
    DataFolder folder;
    Database db;
    db.setTerritory(QLocale::Japan);
    QVERIFY(db.open());
    db.setTerritory(QLocale::Japan);
    QVERIFY2(db.database().isOpen(), "the same territory again neither closes nor reconnects");

    db.setTerritory(QLocale::UnitedStates);
    // Shows why the check above means something: a real change of territory leaves the connection
    // closed, so an open one proves that nothing was reconnected.
    QVERIFY(!db.database().isOpen());
    QCOMPARE(db.database().databaseName(), folder.file("US"));
}

void TestKvHolidayDatabase::twoObjectsForOneTerritoryHoldOwnConnections()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
    // Held by pointer so that it can be destroyed in the middle of the test while the second
    // object lives on.
    auto first = std::make_unique<Database>();
    Database second;
    first->setTerritory(QLocale::Japan);
    second.setTerritory(QLocale::Japan);
    QVERIFY(first->open());
    QVERIFY(second.open());
    QVERIFY(first->database().connectionName() != second.database().connectionName());

    // The name has to be taken before the reset, as the object that knows it is gone afterwards.
    const QString firstName = first->database().connectionName();
    first.reset();
    // Qt keeps named connections in a process-wide registry. The destructor must remove its own
    // entry; otherwise entries pile up, and a later object at the same address would meet its old
    // name.
    QVERIFY(!QSqlDatabase::contains(firstName));
    QVERIFY(second.database().isOpen());
    QSqlQuery query(second.database());
    QVERIFY(query.exec(QStringLiteral("SELECT territory_code FROM info_tbl")) && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("JP"));
}

void TestKvHolidayDatabase::openWithoutTerritoryFails()
{
    DataFolder folder;
    Database db;
    QSignalSpy errors(&db, &Database::errorOccurred);
    // SQLite accepts an empty file name and opens a temporary database for it, so the object has
    // to refuse an empty path itself. Otherwise later writes would succeed and vanish.
    QVERIFY(!db.open());
    QCOMPARE(db.errorString(), QStringLiteral("Unable to open the holiday database. (File Path: )"));
    QVERIFY(db.hasError());
    // Counted before the verify call below, which runs into the same missing path.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), db.errorString());
    QVERIFY(!db.verify());
    // A failed open must leave no traces: the folder is made when a valid territory is set, not
    // here.
    QVERIFY(!QDir(folder.holidaysPath()).exists());
}

void TestKvHolidayDatabase::invalidTerritoryIsRefused_data()
{
    QTest::addColumn<QLocale::Territory>("territory");
    QTest::addColumn<QString>("message");
    QTest::newRow("any territory") << QLocale::AnyTerritory << "The territory code \"\" is not valid.";
    QTest::newRow("world (a number code)") << QLocale::World << "The territory code \"001\" is not valid.";
}

void TestKvHolidayDatabase::invalidTerritoryIsRefused()
{
    QFETCH(QLocale::Territory, territory);
    QFETCH(QString, message);

    DataFolder folder;
    Database db;
    db.setTerritory(QLocale::Japan);
    // Starts from a working, open connection so that the test sees it being given up. Opening is
    // already enough to make the JP file, which is why the last check finds one entry.
    QVERIFY(db.open());
    QSignalSpy errors(&db, &Database::errorOccurred);
    db.setTerritory(territory);
    QCOMPARE(db.errorString(), message);
    QCOMPARE(errors.count(), 1);
    // A refused territory is not kept and neither is the previous one: after Japan and then World
    // the object reports AnyTerritory.
    QCOMPARE(db.territory(), QLocale::AnyTerritory);
    // Nothing goes on working on the previous territory's file, and no stray file comes into being.
    QVERIFY(!db.verify());
    QCOMPARE(db.errorString(), QStringLiteral("Unable to open the holiday database. (File Path: )"));
    QVERIFY(!db.addLanguage(QLocale::English, true));
    QCOMPARE(folder.holidayFolderEntries(), QStringList { "holidays_JP.db" });
}

void TestKvHolidayDatabase::invalidLanguageIsRefused()
{
    DataFolder folder;
    Database db;
    // setLanguage takes C without complaint; the code is checked once it is needed to name a
    // table, so the error comes from verify.
    db.setLanguage(QLocale::C);
    db.setTerritory(QLocale::Japan);
    QSignalSpy errors(&db, &Database::errorOccurred);
    QVERIFY(!db.verify());
    QCOMPARE(db.errorString(), QStringLiteral("The language code \"C\" is not valid."));
    QCOMPARE(errors.count(), 1);

    QVERIFY(!db.addLanguage(QLocale::AnyLanguage, false));
    QCOMPARE(db.errorString(), QStringLiteral("The language code \"\" is not valid."));
    RawFile file(folder.file("JP"));
    // verify makes the two required tables before it comes to the language, so they exist although
    // it failed. The refused languages left neither a holidays table nor a row.
    QCOMPARE(file.tables(), (QStringList { "info_tbl", "tables_tbl" }));
    QCOMPARE(file.rows(QStringLiteral("SELECT COUNT(*) FROM tables_tbl")), QStringList { "0" });
}

void TestKvHolidayDatabase::unmakeableHolidaysFolderIsReported()
{
    DataFolder folder;
    // A plain file where the data folder should be: its "holidays" folder cannot be made.
    const QString blocker = folder.path() + QStringLiteral("/plain-file");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Must come after the DataFolder is made, because it replaces the folder that one has set.
    KvHoliday::Config::setDirPath(blocker);

    Database db;
    QSignalSpy errors(&db, &Database::errorOccurred);
    db.setTerritory(QLocale::Japan);
    QCOMPARE(db.errorString(), QStringLiteral("Unable to create the directory for data."));
    QCOMPARE(errors.count(), 1);
    // The object stays unusable after the failed setTerritory instead of opening a path in a
    // folder that does not exist.
    QVERIFY(!db.open());
}

void TestKvHolidayDatabase::addLanguageRegistersOnceAndKeepsFlag()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
    Database db;
    db.setTerritory(QLocale::Japan);
    // English is registered with flag 0. The second call succeeds but finds the row and leaves the
    // 0, and the Japanese call likewise leaves its 1, so the flag passed in counts only when the
    // row is first written.
    QVERIFY2(db.addLanguage(QLocale::English, false), qPrintable(db.errorString()));
    QVERIFY2(db.addLanguage(QLocale::English, true), qPrintable(db.errorString()));
    QVERIFY2(db.addLanguage(QLocale::Japanese, false), qPrintable(db.errorString()));

    RawFile file(folder.file("JP"));
    // Asked from QLocale rather than spelled out, because the native name comes from Qt's locale
    // data and may differ between Qt releases. Japanese is stable enough to be written as text
    // below.
    const QString englishNative
        = QLocale(QLocale::English, QLocale::AnyScript, QLocale::AnyTerritory).nativeLanguageName();
    QCOMPARE(file.rows(QStringLiteral("SELECT table_name, language_code, language_name, native_name, "
                                      "default_language FROM tables_tbl ORDER BY id")),
        (QStringList { QStringLiteral("holidays_ja_tbl|ja|Japanese|日本語|1"),
            QStringLiteral("holidays_en_tbl|en|English|%1|0").arg(englishNative) }));
    QCOMPARE(file.tables(), (QStringList { "holidays_en_tbl", "holidays_ja_tbl", "info_tbl", "tables_tbl" }));
    QVERIFY(file.indexes().contains("holidays_en_idx:holidays_en_tbl"));
}

void TestKvHolidayDatabase::verifyRegistersExistingTableWithoutRow()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
    {
        // The block closes this handle before the Database starts to work on the same file.
        RawFile file(folder.file("JP"));
        QVERIFY(
            file.exec({ "CREATE TABLE holidays_en_tbl (id INTEGER PRIMARY KEY, date TEXT UNIQUE, title TEXT, "
                        "sub_title TEXT, note TEXT, updated DATETIME)",
                "INSERT INTO holidays_en_tbl (date, title) VALUES ('2025-07-04', 'Independence Day')" }));
    }
    Database db;
    db.setLanguage(QLocale::English);
    db.setTerritory(QLocale::Japan);
    QVERIFY2(db.verify(), qPrintable(db.errorString()));
    RawFile file(folder.file("JP"));
    // A language that verify registers gets flag 1, and the 1 of Japanese is not taken away: the
    // flag is not exclusive to one row.
    QCOMPARE(file.rows(QStringLiteral("SELECT language_code, default_language FROM tables_tbl ORDER BY id")),
        (QStringList { "ja|1", "en|1" }));
    QCOMPARE(
        holidayRows(file, "holidays_en_tbl"), QStringList { "2025-07-04|Independence Day|<null>|<null>" });
}

void TestKvHolidayDatabase::addLanguageIsOneTransaction()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
    {
        // A view in the way of the new table: creating the table fails after the row was inserted.
        RawFile file(folder.file("JP"));
        // Tables and views share one set of names in SQLite, so CREATE TABLE fails on this name,
        // although no table of that name exists.
        QVERIFY(file.exec("CREATE VIEW holidays_en_tbl AS SELECT 1 AS date"));
    }
    Database db;
    db.setTerritory(QLocale::Japan);
    QSignalSpy errors(&db, &Database::errorOccurred);
    QVERIFY(!db.addLanguage(QLocale::English, false));
    // Only the start is compared, since the rest is the database driver's own text.
    QVERIFY2(db.errorString().startsWith(
                 QStringLiteral("The table creation error occurred on 'holidays_en_tbl' table. ")),
        qPrintable(db.errorString()));
    QCOMPARE(errors.count(), 1);

    RawFile file(folder.file("JP"));
    // The English row was already inserted when the table failed, so its absence shows the
    // rollback. Without it the list would name a language that has no table.
    QCOMPARE(
        file.rows(QStringLiteral("SELECT language_code FROM tables_tbl ORDER BY id")), QStringList { "ja" });
    // The connection is left outside any transaction: the next write goes through.
    QVERIFY2(db.addLanguage(QLocale::German, false), qPrintable(db.errorString()));
    QCOMPARE(file.rows(QStringLiteral("SELECT language_code FROM tables_tbl ORDER BY id")),
        (QStringList { "ja", "de" }));
}

void TestKvHolidayDatabase::tableSchemaByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QString>("indexName");
    QTest::addColumn<int>("columnCount");
    QTest::addColumn<int>("defaultRows");

    QTest::newRow("info_tbl") << "info_tbl"
                              << "info_tbl"
                              << "" << 4 << 1;
    // The two fixed names are matched without regard to case, and the schema returns them in lower
    // case.
    QTest::newRow("INFO_TBL ignores case") << "INFO_TBL"
                                           << "info_tbl"
                                           << "" << 4 << 1;
    QTest::newRow("tables_tbl") << "Tables_Tbl"
                                << "tables_tbl"
                                << "tables_idx" << 7 << 0;
    QTest::newRow("holidays_ja_tbl") << "holidays_ja_tbl"
                                     << "holidays_ja_tbl"
                                     << "holidays_ja_idx" << 6 << 0;
    // The code in the name is turned into a language and back, so "jpn" ends in the names for
    // "ja". Both spellings thus lead to one table.
    QTest::newRow("three-letter code of ja") << "holidays_jpn_tbl"
                                             << "holidays_ja_tbl"
                                             << "holidays_ja_idx" << 6 << 0;
    QTest::newRow("holidays pattern is case-sensitive") << "Holidays_ja_tbl"
                                                        << ""
                                                        << "" << 0 << 0;
    // This name fits the pattern, but no language has the code, so the schema comes back empty
    // like that of an unrelated name.
    QTest::newRow("unknown language code") << "holidays_qqq_tbl"
                                           << ""
                                           << "" << 0 << 0;
    QTest::newRow("other name") << "schedule_tbl"
                                << ""
                                << "" << 0 << 0;
}

void TestKvHolidayDatabase::tableSchemaByName()
{
    QFETCH(QString, name);
    QFETCH(QString, tableName);
    QFETCH(QString, indexName);
    QFETCH(int, columnCount);
    QFETCH(int, defaultRows);

    DataFolder folder;
    Database db;
    // The territory is enough: the schema is worked out without an open file, and the default row
    // of info_tbl takes its code and name from here.
    db.setTerritory(QLocale::Germany);
    const KvHoliday::TableSchema schema = db.tableSchema(name);
    QCOMPARE(schema.tableName, tableName);
    QCOMPARE(schema.indexName, indexName);
    QCOMPARE(schema.columns.size(), columnCount);
    QCOMPARE(schema.defaultRows.size(), defaultRows);
    for (const KvTableColumn& column : schema.columns)
        QVERIFY(column.constraint.isEmpty());
    if (defaultRows) {
        const QList<KvHoliday::ColumnValue> row = schema.defaultRows.first();
        // Three values for four columns: created is left out so that its DEFAULT stamps the row.
        // The size is checked first because at() must not be called beyond the end.
        QCOMPARE(row.size(), 3);
        QCOMPARE(row.at(0).value.toString(), QStringLiteral("DE"));
        QCOMPARE(row.at(1).value.toString(), QStringLiteral("Germany"));
        QCOMPARE(row.at(2).value.toString(), QString());
        QCOMPARE(row.at(0).kind, 2);
    }
    QCOMPARE(Database::requiredTableNames(), (QStringList { "info_tbl", "tables_tbl" }));
}

void TestKvHolidayDatabase::migrateUnknownTableIsRefused()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
    Database db;
    db.setTerritory(QLocale::Japan);
    // Opened first so that the unknown name is the reason for the refusal; on a closed connection
    // a known table fails as well, with another message.
    QVERIFY(db.open());
    QSignalSpy errors(&db, &Database::errorOccurred);
    QVERIFY(!db.migrateTable(QStringLiteral("schedule_tbl")));
    QCOMPARE(db.errorString(), QStringLiteral("Table 'schedule_tbl' is not defined."));
    QCOMPARE(errors.count(), 1);
}

void TestKvHolidayDatabase::storeFailuresAreReported()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));

    // The table list cannot be read before the file is open.
    {
        Database db;
        db.setTerritory(QLocale::Japan);
        QSignalSpy errors(&db, &Database::errorOccurred);
        QVERIFY(!db.migrateTable(QStringLiteral("info_tbl")));
        QVERIFY2(db.errorString().startsWith(
                     QStringLiteral("Unable to retrieve the table schema for 'info_tbl'. ")),
            qPrintable(db.errorString()));
        QCOMPARE(errors.count(), 1);
    }

    Database db;
    db.setTerritory(QLocale::Japan);
    QVERIFY(db.open());
    QSignalSpy errors(&db, &Database::errorOccurred);

    // A default row naming a column the table lacks: the table does not stay behind without its row.
    KvHoliday::TableSchema schema;
    schema.tableName = QStringLiteral("probe_tbl");
    schema.columns = { { QStringLiteral("a"), QStringLiteral("TEXT"), QString() } };
    schema.defaultRows = { { { QStringLiteral("missing"), QStringLiteral("x"), 2 } } };
    // The default row is inserted after the table is created, so this failure has to take the new
    // table back too.
    QVERIFY(!db.createTable(schema));
    QCOMPARE(db.errorString(),
        QStringLiteral("An error occurred while setting the default value. "
                       "table probe_tbl has no column named missing Unable to execute statement"));
    QCOMPARE(errors.count(), 1);

    // An index over a column the table lacks.
    schema.defaultRows.clear();
    schema.indexName = QStringLiteral("probe_idx");
    schema.indexColumns = { QStringLiteral("missing") };
    // With the default rows cleared, creation now gets as far as the index and fails there, the
    // last of the steps tested.
    QVERIFY(!db.createTable(schema));
    QCOMPARE(db.errorString(),
        QStringLiteral("An error occurred while creating the index for 'probe_tbl' table. "
                       "no such column: missing Unable to execute statement"));
    QCOMPARE(errors.count(), 2);

    // The language list is gone: the row of a new language cannot be written.
    {
        RawFile file(folder.file("JP"));
        // Dropping a table through another handle needs the write lock, so this also shows that
        // the two failed calls left no transaction open.
        QVERIFY(file.exec("DROP TABLE tables_tbl"));
        // Read through a separate handle, this shows that neither failed attempt left its table in
        // the file.
        QVERIFY(!file.tables().contains("probe_tbl"));
    }
    QVERIFY(!db.addLanguage(QLocale::English, false));
    QCOMPARE(db.errorString(),
        QStringLiteral("Failed to execute query for 'tables_tbl' table. "
                       "no such table: tables_tbl Unable to execute statement"));
    QCOMPARE(errors.count(), 3);
    RawFile file(folder.file("JP"));
    // The language row is written before its table is created, so no holidays_en_tbl was made.
    QCOMPARE(file.tables(), (QStringList { "holidays_ja_tbl", "info_tbl" }));
}

void TestKvHolidayDatabase::createIndexMovesExistingIndexName()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
    {
        RawFile file(folder.file("JP"));
        // Index names are unique in the whole file, not per table. With this one in place a plain
        // CREATE INDEX fails, and one with IF NOT EXISTS would quietly leave the index on the
        // wrong table.
        QVERIFY(file.exec({ "DROP INDEX tables_idx", "CREATE INDEX tables_idx ON info_tbl (note)" }));
    }
    Database db;
    db.setTerritory(QLocale::Japan);
    QVERIFY(db.open());
    QVERIFY2(db.createIndex(db.tableSchema(QStringLiteral("tables_tbl"))), qPrintable(db.errorString()));
    RawFile file(folder.file("JP"));
    QVERIFY(file.indexes().contains("tables_idx:tables_tbl"));
    QCOMPARE(file.rows(QStringLiteral("SELECT name FROM pragma_index_info('tables_idx') ORDER BY seqno")),
        (QStringList { "table_name", "language_code" }));
}

void TestKvHolidayDatabase::upToDateTableIsLeftAlone()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
    const QString createText = QStringLiteral(
        "CREATE TABLE holidays_en_tbl (id integer primary key, date text unique, title text, sub_title text, "
        "note text, updated datetime, extra_column text)");
    {
        RawFile file(folder.file("JP"));
        // The extra column is there to be lost: a rebuild to the defined columns would drop it and
        // its value.
        QVERIFY(file.exec({ createText,
            "INSERT INTO holidays_en_tbl (date, title, extra_column) VALUES "
            "('2025-12-25', 'Christmas Day', 'kept')" }));
    }
    Database db;
    db.setTerritory(QLocale::Japan);
    QVERIFY(db.open());
    // Lower-case types, unquoted names, a missing default and an extra column do not count as
    // outdated, and having nothing to do counts as success.
    QVERIFY2(db.migrateTable(QStringLiteral("holidays_en_tbl")), qPrintable(db.errorString()));
    RawFile file(folder.file("JP"));
    // The stored text must be identical to the letter, which a rebuilt table with the program's
    // own quoting could not match.
    QCOMPARE(file.rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='holidays_en_tbl'")),
        QStringList { createText });
    QCOMPARE(file.rows(QStringLiteral("SELECT extra_column FROM holidays_en_tbl")), QStringList { "kept" });
}

void TestKvHolidayDatabase::migrationKeepsHolidayRows()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::English }));
    {
        // An older holidays table: no sub_title nor note, and the title stored as a number type.
        RawFile file(folder.file("JP"));
        // Despite the INTEGER type SQLite keeps these titles as text, so they can be copied
        // unharmed. The table holidays_ja_tbl_new stands for the remains of an interrupted rebuild
        // and must not block this one.
        QVERIFY(file.exec(
            { "CREATE TABLE holidays_ja_tbl (id INTEGER PRIMARY KEY, date TEXT UNIQUE, title INTEGER, "
              "updated DATETIME)",
                "INSERT INTO holidays_ja_tbl (date, title) VALUES ('2025-01-01', '元日')",
                "INSERT INTO holidays_ja_tbl (date, title) VALUES ('2025-01-13', '成人の日')",
                "CREATE TABLE holidays_ja_tbl_new (leftover TEXT)" }));
    }
    Database db;
    db.setLanguage(QLocale::Japanese);
    db.setTerritory(QLocale::Japan);
    QVERIFY2(db.verify(), qPrintable(db.errorString()));

    RawFile file(folder.file("JP"));
    QCOMPARE(
        file.rows(QStringLiteral("SELECT name || ' ' || type FROM pragma_table_info('holidays_ja_tbl')")),
        (QStringList {
            "id INTEGER", "date TEXT", "title TEXT", "sub_title TEXT", "note TEXT", "updated DATETIME" }));
    // Columns the old table lacked are NULL after the copy, while date and title are carried over.
    QCOMPARE(holidayRows(file, "holidays_ja_tbl"),
        (QStringList { QStringLiteral("2025-01-01|元日|<null>|<null>"),
            QStringLiteral("2025-01-13|成人の日|<null>|<null>") }));
    // The leftover holidays_ja_tbl_new is gone and no other helper table remains.
    QCOMPARE(file.tables(), (QStringList { "holidays_en_tbl", "holidays_ja_tbl", "info_tbl", "tables_tbl" }));
    // The old table had no named index, so verify has to add it along with the new shape. On
    // failure the actual list is printed.
    QVERIFY2(
        file.indexes().contains("holidays_ja_idx:holidays_ja_tbl"), qPrintable(file.indexes().join(',')));
}

void TestKvHolidayDatabase::migrationKeepsInfoRowWithoutDuplicate()
{
    DataFolder folder;
    // SQLite creates a missing file but not a missing folder, and here the RawFile comes before
    // any setTerritory that would make it.
    QDir().mkpath(folder.holidaysPath());
    {
        // An info_tbl without its note column, written for another territory than the object's.
        RawFile file(folder.file("JP"));
        QVERIFY(file.exec({ "CREATE TABLE info_tbl (territory_code TEXT PRIMARY KEY, territory_name TEXT, "
                            "created DATETIME)",
            "INSERT INTO info_tbl VALUES ('JP', 'Japan', '2020-02-02 10:00:00')" }));
    }
    Database db;
    db.setLanguage(QLocale::Japanese);
    db.setTerritory(QLocale::Japan);
    QVERIFY2(db.verify(), qPrintable(db.errorString()));
    RawFile file(folder.file("JP"));
    // The NULL note and the 2020 stamp show that this is the copied row. A default row would have
    // an empty note and a fresh stamp, and adding one beside the copy would clash on the primary
    // key 'JP'.
    QCOMPARE(file.rows(QStringLiteral("SELECT territory_code, territory_name, note, created FROM info_tbl")),
        QStringList { "JP|Japan|<null>|2020-02-02 10:00:00" });
}

void TestKvHolidayDatabase::failedMigrationLeavesTableIntact()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::English }));
    const QStringList rows { "2025-01-01|New Year|<null>|<null>", "2025-01-01|Duplicate|<null>|<null>" };
    {
        // Two rows of one date cannot go into a table whose dates are unique.
        RawFile file(folder.file("JP"));
        // The missing sub_title and note columns make the table outdated, so the copy is really
        // attempted; it then fails on the second row of 2025-01-01.
        QVERIFY(file.exec({ "CREATE TABLE holidays_ja_tbl (id INTEGER PRIMARY KEY, date TEXT, title TEXT, "
                            "updated DATETIME)",
            "INSERT INTO holidays_ja_tbl (date, title) VALUES ('2025-01-01', 'New Year')",
            "INSERT INTO holidays_ja_tbl (date, title) VALUES ('2025-01-01', 'Duplicate')" }));
    }
    Database db;
    // No language is set here: migrateTable goes by the table name it is given, not by the
    // object's language.
    db.setTerritory(QLocale::Japan);
    QVERIFY(db.open());
    QSignalSpy errors(&db, &Database::errorOccurred);
    QVERIFY(!db.migrateTable(QStringLiteral("holidays_ja_tbl")));
    QVERIFY2(db.errorString().startsWith(
                 QStringLiteral("Failed to copy the holidays_ja_tbl table. UNIQUE constraint")),
        qPrintable(db.errorString()));
    QCOMPARE(errors.count(), 1);

    RawFile file(folder.file("JP"));
    // The two NULLs stand in for columns that the old table still does not have, so that the rows
    // have the four fields of the expected list.
    QCOMPARE(
        file.rows(QStringLiteral("SELECT date, title, NULL, NULL FROM holidays_ja_tbl ORDER BY id")), rows);
    // The half-filled copy is gone as well; a failed migration leaves the same tables as before.
    QCOMPARE(file.tables(), (QStringList { "holidays_en_tbl", "holidays_ja_tbl", "info_tbl", "tables_tbl" }));
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because a
// class with Q_OBJECT in a .cpp file needs its generated code in the same translation unit.
QTEST_GUILESS_MAIN(TestKvHolidayDatabase)
#include "tst_kvholidaydatabase.moc"
