// Looking across and changing holiday files: listing, finding, removing and choosing languages, copies,
// and files crafted to push foreign table names into statements.

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

#include <thread>

#include "holidayfilefixture.h"
#include "kvholidaydatabase.h"

using namespace HolidayTest;
using KvHoliday::Database;

namespace {

// Returns an empty array if the file cannot be opened. An existing file of zero bytes still gives
// a full 32-byte digest, so the two cases stay apart.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Creates the file or replaces its content, but does not create folders, so the folder must exist
// first. Empty content succeeds, as 0 bytes written equals size 0, and leaves a zero-byte file.
// The file is closed on return, ready for other readers.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(content) == content.size();
}

// Connection names are registered for the whole process, so this also finds connections that a
// copy left behind on another thread. The copy tests expect an empty list once the copies are
// done.
QStringList copyConnectionNames()
{
    QStringList names;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(QLatin1String("copy_")))
            names << name;
    }
    return names;
}

// The JP file with Japanese (default) and English, the US file with English; a few holidays in each.
bool makeCopyFixture(const DataFolder& folder)
{
    // The holiday tables must exist before rows can be inserted. Spanish is registered in the US
    // file but gets no rows, which gives twoCopiesAtOnce() its empty source.
    if (!makeHolidayFile(QLocale::Japan, { QLocale::Japanese, QLocale::English })
        || !makeHolidayFile(QLocale::UnitedStates, { QLocale::English, QLocale::Spanish }))
        return false;
    RawFile jp(folder.file("JP"));
    RawFile us(folder.file("US"));
    // The Japanese source has three dates and each English table shares exactly one of them: 5 May
    // in the JP file, 1 January in the US file. Adding therefore writes 2 rows and overwriting
    // writes 3. The stamps from 2000 mark rows that were there before a copy.
    return jp.exec({ "INSERT INTO holidays_ja_tbl (date, title, sub_title, note) VALUES "
                     "('2025-01-01', '元日', 'New Year', 'n1'), ('2025-05-05', 'こどもの日', NULL, NULL), "
                     "('2025-11-03', '文化の日', 's3', 'n3')",
               "INSERT INTO holidays_en_tbl (date, title, updated) VALUES "
               "('2025-05-05', 'Children''s Day', '2000-01-01 00:00:00')" })
        && us.exec("INSERT INTO holidays_en_tbl (date, title, sub_title, note, updated) VALUES "
                   "('2025-01-01', 'New Year''s Day', 'kept sub', 'kept note', '2000-01-01 00:00:00')");
}

// A Japanese holiday file whose language list (tables_tbl) is gone.
bool makeFileWithoutLanguageList(const DataFolder& folder)
{
    if (!makeHolidayFile(QLocale::Japan, { QLocale::Japanese }))
        return false;
    RawFile file(folder.file("JP"));
    // Only the list goes; holidays_ja_tbl stays. The file can still be opened, so errors in tests
    // built on this come from reading or changing the list and not from opening.
    return file.exec("DROP TABLE tables_tbl");
}

} // namespace

// Each test starts with a DataFolder of its own, builds holiday files in it, and where needed
// damages them through RawFile before Database sees them. Results are then read back through
// RawFile, a separate connection, so what is checked is what reached the file. How an error is
// reported is part of the checks: some calls emit errorOccurred, others only set errorString().
class TestKvHolidayMaintenance : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void listingMissingOrEmptyFolderGivesNothing();
    void listingSkipsForeignAndEmptyFiles();

    void findHolidaysTable_data();
    void findHolidaysTable();
    void findHolidaysTableReportsUnreadableList();
    void tableNameForLanguage();

    void removeLanguageDropsRowAndTable();
    void removeLanguageWithoutTableStillRemovesRow();
    void removeLanguageRollsBackWhenTableCannotGo();
    void removeLanguageReportsMissingList();
    void setDefaultLanguage();
    void setDefaultLanguageReportsDriverText();

    void refusesInvalidCodes();

    void copy_data();
    void copy();
    void copyRefusals_data();
    void copyRefusals();
    void twoCopiesAtOnce();

    void craftedTableNamesNeverReachStatements();
};

void TestKvHolidayMaintenance::initTestCase()
{
    // Fixes the default locale, so that results depending on it do not vary with the machine the
    // tests run on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Calls the listing in three states in turn: no holidays folder, an empty one, and one holding
// only a file whose name does not fit. Each must give an empty list, and no listing connection may
// remain.
void TestKvHolidayMaintenance::listingMissingOrEmptyFolderGivesNothing()
{
    DataFolder folder;
    QVERIFY(Database::territoryInfos().isEmpty());
    QVERIFY(QDir().mkpath(folder.holidaysPath()));
    QVERIFY(Database::territoryInfos().isEmpty());
    QVERIFY(writeFile(folder.holidaysPath() + QStringLiteral("/notes.txt"), "not a holiday file"));
    QVERIFY(Database::territoryInfos().isEmpty());
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("holidayInfo_connection")));
}

void TestKvHolidayMaintenance::listingSkipsForeignAndEmptyFiles()
{
    DataFolder folder;
    // The US file is made first although JP is expected first in the result, so the order cannot
    // come from the order of creation.
    QVERIFY(makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese, QLocale::English }));
    const QString dir = folder.holidaysPath();

    // Foreign things matching the pattern, and a real holiday file that does not.
    QVERIFY(writeFile(dir + QStringLiteral("/holidays_AA.db"), QByteArray()));
    QVERIFY(writeFile(dir + QStringLiteral("/holidays_BB.db"), "this is not an SQLite file at all"));
    // A folder whose name matches the pattern: the listing has to cope with it as it does with an
    // unreadable file.
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/holidays_CC.db")));
    QVERIFY(QFile::copy(folder.file("US"), dir + QStringLiteral("/other.db")));
    {
        // The braces close these connections before the listing. The first file lacks info_tbl
        // altogether, the second has an info row with an empty territory code; neither may appear
        // in the result.
        RawFile other(dir + QStringLiteral("/holidays_DD.db"));
        QVERIFY(other.exec("CREATE TABLE schedule_tbl (id INTEGER)"));
        RawFile noCode(dir + QStringLiteral("/holidays_EE.db"));
        QVERIFY(noCode.exec({ "CREATE TABLE info_tbl (territory_code TEXT, territory_name TEXT)",
            "INSERT INTO info_tbl VALUES ('', 'Nowhere')" }));
        // Named XX, but its content says Japan; and no tables_tbl at all.
        RawFile misnamed(dir + QStringLiteral("/holidays_XX.db"));
        QVERIFY(
            misnamed.exec({ "CREATE TABLE info_tbl (territory_code TEXT PRIMARY KEY, territory_name TEXT, "
                            "note TEXT, created DATETIME)",
                "INSERT INTO info_tbl VALUES ('JP', 'Japan', 'copy', '2024-03-04 05:06:07')" }));
    }
    // Taken before the listing, since opening a database for writing could turn even a zero-byte
    // file into something else.
    const QByteArray emptyHash = fileHash(dir + QStringLiteral("/holidays_AA.db"));
    const QByteArray textHash = fileHash(dir + QStringLiteral("/holidays_BB.db"));

    const QList<KvHoliday::TerritoryInfo> infos = Database::territoryInfos();
    // Three entries: JP, US and the file named XX, in the order of the file names. The last
    // reports JP because the code is read from info_tbl and not from the name, so a territory code
    // may occur twice in the list.
    QCOMPARE(infos.size(), 3);
    QCOMPARE(infos.at(0).territoryCode, QStringLiteral("JP"));
    QCOMPARE(infos.at(1).territoryCode, QStringLiteral("US"));
    QCOMPARE(infos.at(2).territoryCode, QStringLiteral("JP"));

    const KvHoliday::TerritoryInfo& jp = infos.at(0);
    QCOMPARE(jp.territoryName, QStringLiteral("Japan"));
    QCOMPARE(jp.note, QString());
    QVERIFY(jp.created.isValid());
    // The tables are keyed by table name, so English comes before Japanese although Japanese was
    // registered first.
    QCOMPARE(jp.languageTables.keys(), (QStringList { "holidays_en_tbl", "holidays_ja_tbl" }));
    const KvHoliday::LanguageTableInfo ja = jp.languageTables.value(QStringLiteral("holidays_ja_tbl"));
    QCOMPARE(ja.languageCode, QStringLiteral("ja"));
    QCOMPARE(ja.languageName, QStringLiteral("Japanese"));
    QCOMPARE(ja.nativeName, QStringLiteral("日本語"));
    QVERIFY(ja.defaultLanguage);
    QVERIFY(ja.updated.isValid());
    QVERIFY(!jp.languageTables.value(QStringLiteral("holidays_en_tbl")).defaultLanguage);

    const KvHoliday::TerritoryInfo& misnamed = infos.at(2);
    QCOMPARE(misnamed.note, QStringLiteral("copy"));
    // The stored text is expected back as the same clock time in local time, without a shift.
    QCOMPARE(misnamed.created, QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7)));
    // A file without tables_tbl is still listed, with no languages, unlike one without info_tbl,
    // which is left out.
    QVERIFY(misnamed.languageTables.isEmpty());

    // Listing only reads: the foreign files are exactly as they were, and the connection is gone.
    QCOMPARE(fileHash(dir + QStringLiteral("/holidays_AA.db")), emptyHash);
    QCOMPARE(fileHash(dir + QStringLiteral("/holidays_BB.db")), textHash);
    QCOMPARE(QFileInfo(dir + QStringLiteral("/holidays_AA.db")).size(), 0);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("holidayInfo_connection")));
}

void TestKvHolidayMaintenance::findHolidaysTable_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QStringList>("tampering");
    QTest::addColumn<bool>("found");

    QTest::newRow("registered with its table") << QLocale::English << QStringList() << true;
    QTest::newRow("not registered") << QLocale::German << QStringList() << false;
    // The row in tables_tbl alone is not enough: with its table gone the language counts as not
    // found.
    QTest::newRow("table dropped by hand")
        << QLocale::English << QStringList { "DROP TABLE holidays_en_tbl" } << false;
    QTest::newRow("row recording an empty name")
        << QLocale::English << QStringList { "UPDATE tables_tbl SET table_name='' WHERE language_code='en'" }
        << false;
    // The French table is really created, so the answer cannot be false because of a missing
    // table. It is false because the recorded name does not belong to English.
    QTest::newRow("row recording another language's table")
        << QLocale::English
        << QStringList { "CREATE TABLE holidays_fr_tbl (date TEXT, title TEXT)",
               "UPDATE tables_tbl SET table_name='holidays_fr_tbl' WHERE language_code='en'" }
        << false;
}

void TestKvHolidayMaintenance::findHolidaysTable()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QStringList, tampering);
    QFETCH(bool, found);

    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese, QLocale::English }));
    // The tampering is done and its connection closed before Database opens the file.
    if (!tampering.isEmpty()) {
        RawFile file(folder.file("JP"));
        QVERIFY(file.exec(tampering));
    }
    Database db;
    db.setTerritory(QLocale::Japan);
    QSignalSpy errors(&db, &Database::errorOccurred);
    // A marker value: a language that is not found must leave the caller's text alone, and only
    // success replaces it.
    QString tableName = QStringLiteral("untouched");
    QCOMPARE(db.findHolidaysTable(language, &tableName), found);
    QCOMPARE(tableName, found ? db.holidaysTableName(language) : QStringLiteral("untouched"));
    // Not finding a language is an ordinary answer and not an error, so neither the error text nor
    // the signal may appear.
    QVERIFY(!db.hasError());
    QCOMPARE(errors.count(), 0);
    // The out pointer is optional, and leaving it out must not change the answer.
    QCOMPARE(db.findHolidaysTable(language), found);
}

void TestKvHolidayMaintenance::findHolidaysTableReportsUnreadableList()
{
    DataFolder folder;
    QVERIFY(makeFileWithoutLanguageList(folder));
    Database db;
    db.setTerritory(QLocale::Japan);
    QSignalSpy errors(&db, &Database::errorOccurred);
    QString tableName = QStringLiteral("untouched");
    QVERIFY(!db.findHolidaysTable(QLocale::Japanese, &tableName));
    // Here the false result does mean an error. The message is the program's own sentence followed
    // by the driver's text, and the signal comes exactly once, which tells this case apart from a
    // language that is merely not registered.
    QCOMPARE(db.errorString(),
        QStringLiteral("An error occurred while reading the 'tables_tbl' table. "
                       "no such table: tables_tbl Unable to execute statement"));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(tableName, QStringLiteral("untouched"));

    // Without a file to open the out text is cleared.
    Database closed;
    QVERIFY(!closed.findHolidaysTable(QLocale::Japanese, &tableName));
    QCOMPARE(tableName, QString());
    // No territory was set, so the path in the message is empty.
    QCOMPARE(closed.errorString(), QStringLiteral("Unable to open the holiday database. (File Path: )"));
}

void TestKvHolidayMaintenance::tableNameForLanguage()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
    RawFile file(folder.file("JP"));

    // The ok flag separates the two meanings of an empty result: true means the list was read but
    // offers no usable table, false means the code was refused or the list could not be read.
    bool ok = false;
    QString error = QStringLiteral("untouched");
    QCOMPARE(Database::tableNameForLanguage(file.db(), QLocale::Japanese, &ok, &error),
        QStringLiteral("holidays_ja_tbl"));
    QVERIFY(ok);
    QCOMPARE(error, QStringLiteral("untouched"));

    // Reset so that the true expected below must come from this call and not from the one before.
    ok = false;
    QCOMPARE(Database::tableNameForLanguage(file.db(), QLocale::French, &ok, &error), QString());
    QVERIFY(ok);

    // info_tbl exists, but it is not the name that belongs to Japanese, so the result is empty
    // while ok stays true: a foreign name is treated like a missing registration.
    QVERIFY(file.exec("UPDATE tables_tbl SET table_name='info_tbl' WHERE language_code='ja'"));
    QCOMPARE(Database::tableNameForLanguage(file.db(), QLocale::Japanese, &ok, &error), QString());
    QVERIFY(ok);

    QCOMPARE(Database::tableNameForLanguage(file.db(), QLocale::C, &ok, &error), QString());
    QVERIFY(!ok);
    // A language refused for its code gets a message of the program's own, whereas the failed read
    // further down hands on the driver's text alone.
    QCOMPARE(error, QStringLiteral("The language code \"C\" is not valid."));

    QVERIFY(file.exec("DROP TABLE tables_tbl"));
    QCOMPARE(Database::tableNameForLanguage(file.db(), QLocale::Japanese, &ok, &error), QString());
    QVERIFY(!ok);
    QCOMPARE(error, QStringLiteral("no such table: tables_tbl Unable to execute statement"));
    // Without the two out pointers a failed read still just returns an empty name.
    QCOMPARE(Database::tableNameForLanguage(file.db(), QLocale::Japanese), QString());
}

void TestKvHolidayMaintenance::removeLanguageDropsRowAndTable()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese, QLocale::English }));
    Database db;
    db.setTerritory(QLocale::Japan);
    // Japanese is listed first and so is the default language; removing the default is allowed and
    // no other language takes its place.
    QVERIFY2(db.removeLanguage(QLocale::Japanese), qPrintable(db.errorString()));
    // The connection stays open after the removal, so the same object can go on to add the
    // language again below.
    QVERIFY(db.database().isOpen());

    RawFile file(folder.file("JP"));
    QCOMPARE(file.tables(), (QStringList { "holidays_en_tbl", "info_tbl", "tables_tbl" }));
    // The default language went: the territory is left without one.
    QCOMPARE(file.rows(QStringLiteral("SELECT language_code, default_language FROM tables_tbl")),
        QStringList { "en|0" });
    // The connection is outside any transaction afterwards.
    QVERIFY(db.addLanguage(QLocale::Japanese, false));
}

void TestKvHolidayMaintenance::removeLanguageWithoutTableStillRemovesRow()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese, QLocale::English }));
    {
        RawFile file(folder.file("JP"));
        // With the table already gone, the removal has to get past dropping it and still delete
        // the row; otherwise such a language could not be cleared from the list.
        QVERIFY(file.exec("DROP TABLE holidays_en_tbl"));
    }
    Database db;
    db.setTerritory(QLocale::Japan);
    QVERIFY2(db.removeLanguage(QLocale::English), qPrintable(db.errorString()));
    RawFile file(folder.file("JP"));
    QCOMPARE(file.rows(QStringLiteral("SELECT language_code FROM tables_tbl")), QStringList { "ja" });

    // A language that was never there is no failure either.
    QVERIFY2(db.removeLanguage(QLocale::German), qPrintable(db.errorString()));
}

void TestKvHolidayMaintenance::removeLanguageRollsBackWhenTableCannotGo()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
    {
        RawFile file(folder.file("JP"));
        // DROP TABLE refuses a view, so a view under the table's name makes that step fail while
        // the row can still be deleted.
        QVERIFY(
            file.exec({ "DROP TABLE holidays_ja_tbl", "CREATE VIEW holidays_ja_tbl AS SELECT 1 AS date" }));
    }
    Database db;
    db.setTerritory(QLocale::Japan);
    QSignalSpy errors(&db, &Database::errorOccurred);
    QVERIFY(!db.removeLanguage(QLocale::Japanese));
    // The message names the table step, so the deletion of the row had gone through by then. That
    // the row is still there below shows both steps share one transaction and are undone together.
    QCOMPARE(db.errorString(),
        QStringLiteral("Failed to delete the table \"holidays_ja_tbl\". "
                       "use DROP VIEW to delete view holidays_ja_tbl Unable to execute statement"));
    // Removal reports through its return value and errorString() alone; a caller waiting for
    // errorOccurred would hear nothing.
    QCOMPARE(errors.count(), 0);
    RawFile file(folder.file("JP"));
    QCOMPARE(file.rows(QStringLiteral("SELECT language_code FROM tables_tbl")), QStringList { "ja" });
}

void TestKvHolidayMaintenance::removeLanguageReportsMissingList()
{
    DataFolder folder;
    QVERIFY(makeFileWithoutLanguageList(folder));
    Database db;
    db.setTerritory(QLocale::Japan);
    QVERIFY(!db.removeLanguage(QLocale::Japanese));
    // The row is deleted first, so the missing list stops the removal before the table is touched,
    // and holidays_ja_tbl is still there afterwards.
    QCOMPARE(db.errorString(),
        QStringLiteral("Failed to delete the row from \"tables_tbl\" table. "
                       "no such table: tables_tbl Unable to execute statement"));
    RawFile file(folder.file("JP"));
    QVERIFY(file.tables().contains("holidays_ja_tbl"));
}

void TestKvHolidayMaintenance::setDefaultLanguage()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese, QLocale::English, QLocale::German }));
    {
        RawFile file(folder.file("JP"));
        // Gives the file two defaults, Japanese from its creation and German by hand. Clearing
        // just one old default would leave the other: ja 1, en 0, de 1 has to become ja 0, en 1,
        // de 0.
        QVERIFY(file.exec("UPDATE tables_tbl SET default_language=1 WHERE language_code='de'"));
    }
    Database db;
    db.setTerritory(QLocale::Japan);
    const QString query
        = QStringLiteral("SELECT language_code, default_language FROM tables_tbl ORDER BY id");
    QVERIFY2(db.setDefaultLanguage(QLocale::English), qPrintable(db.errorString()));
    // This connection stays open across the second change and reads its result too, so that change
    // must be committed by the time the call returns.
    RawFile file(folder.file("JP"));
    QCOMPARE(file.rows(query), (QStringList { "ja|0", "en|1", "de|0" }));

    // A language without a row is accepted and leaves the file without a default.
    QVERIFY2(db.setDefaultLanguage(QLocale::French), qPrintable(db.errorString()));
    QCOMPARE(file.rows(query), (QStringList { "ja|0", "en|0", "de|0" }));
    QVERIFY(db.database().isOpen());
}

void TestKvHolidayMaintenance::setDefaultLanguageReportsDriverText()
{
    DataFolder folder;
    QVERIFY(makeFileWithoutLanguageList(folder));
    Database db;
    db.setTerritory(QLocale::Japan);
    QSignalSpy errors(&db, &Database::errorOccurred);
    QVERIFY(!db.setDefaultLanguage(QLocale::Japanese));
    // Unlike the removal, this call hands on the driver's text without a sentence of its own in
    // front, and it emits no signal either.
    QCOMPARE(db.errorString(), QStringLiteral("no such table: tables_tbl Unable to execute statement"));
    QCOMPARE(errors.count(), 0);
}

void TestKvHolidayMaintenance::refusesInvalidCodes()
{
    DataFolder folder;
    QVERIFY(makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
    Database db;
    db.setTerritory(QLocale::Japan);
    // AnyLanguage has an empty code, so the quotes in the message are empty; QLocale::C has the
    // code "C" and is refused as well.
    const QString anyLanguage = QStringLiteral("The language code \"\" is not valid.");
    const QString cLanguage = QStringLiteral("The language code \"C\" is not valid.");

    QVERIFY(!db.removeLanguage(QLocale::AnyLanguage));
    QCOMPARE(db.errorString(), anyLanguage);
    QVERIFY(!db.setDefaultLanguage(QLocale::C));
    QCOMPARE(db.errorString(), cLanguage);
    QVERIFY(!db.findHolidaysTable(QLocale::C));
    QCOMPARE(db.errorString(), cLanguage);

    // Starting at 7 shows that a refused copy really sets both counts to -1 and does not just
    // leave them as they were.
    qint64 read = 7;
    qint64 written = 7;
    QVERIFY(!db.copyHolidays(
        QLocale::AnyTerritory, QLocale::Japanese, QLocale::Japan, QLocale::Japanese, false, &read, &written));
    QCOMPARE(db.errorString(), QStringLiteral("The territory code \"\" is not valid."));
    QCOMPARE(read, -1);
    QCOMPARE(written, -1);
    QVERIFY(!db.copyHolidays(QLocale::Japan, QLocale::Japanese, QLocale::World, QLocale::Japanese, false));
    // World does have a code, "001", but it is not accepted as a territory here, so a code that is
    // not empty is not enough.
    QCOMPARE(db.errorString(), QStringLiteral("The territory code \"001\" is not valid."));
    QVERIFY(!db.copyHolidays(QLocale::Japan, QLocale::AnyLanguage, QLocale::Japan, QLocale::Japanese, false));
    QCOMPARE(db.errorString(), anyLanguage);

    // None of the refused calls may have left a trace: the list keeps its one default language and
    // no further file has appeared in the folder.
    RawFile file(folder.file("JP"));
    QCOMPARE(file.rows(QStringLiteral("SELECT language_code, default_language FROM tables_tbl")),
        QStringList { "ja|1" });
    QCOMPARE(folder.holidayFolderEntries(), QStringList { "holidays_JP.db" });
}

void TestKvHolidayMaintenance::copy_data()
{
    QTest::addColumn<QLocale::Territory>("destinationTerritory");
    QTest::addColumn<QLocale::Language>("destinationLanguage");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<qint64>("written");
    QTest::addColumn<QStringList>("rows");

    // Adding only: the US row for 1 January keeps its title, sub title and note, while the other
    // two dates come from the source. Null fields arrive as null, not as empty text.
    const QStringList usAdded { QStringLiteral("2025-01-01|New Year's Day|kept sub|kept note"),
        QStringLiteral("2025-05-05|こどもの日|<null>|<null>"), QStringLiteral("2025-11-03|文化の日|s3|n3") };
    // Overwriting replaces the sub title and note along with the title, so either destination ends
    // up with exactly the three source rows. That is why both overwrite cases share this list.
    const QStringList usOverwritten { QStringLiteral("2025-01-01|元日|New Year|n1"),
        QStringLiteral("2025-05-05|こどもの日|<null>|<null>"), QStringLiteral("2025-11-03|文化の日|s3|n3") };
    // In the same file the shared date is 5 May, so there the existing English title stays and the
    // other two rows are added.
    const QStringList jpAdded { QStringLiteral("2025-01-01|元日|New Year|n1"),
        QStringLiteral("2025-05-05|Children's Day|<null>|<null>"),
        QStringLiteral("2025-11-03|文化の日|s3|n3") };

    QTest::newRow("another file, add only")
        << QLocale::UnitedStates << QLocale::English << false << qint64(2) << usAdded;
    QTest::newRow("another file, overwrite")
        << QLocale::UnitedStates << QLocale::English << true << qint64(3) << usOverwritten;
    QTest::newRow("same file, add only")
        << QLocale::Japan << QLocale::English << false << qint64(2) << jpAdded;
    QTest::newRow("same file, overwrite")
        << QLocale::Japan << QLocale::English << true << qint64(3) << usOverwritten;
}

void TestKvHolidayMaintenance::copy()
{
    QFETCH(QLocale::Territory, destinationTerritory);
    QFETCH(QLocale::Language, destinationLanguage);
    QFETCH(bool, overwrite);
    QFETCH(qint64, written);
    QFETCH(QStringList, rows);

    DataFolder folder;
    QVERIFY(makeCopyFixture(folder));
    // Another connection keeps the destination file open throughout, as the calendar of a window does.
    Database watcher;
    watcher.setTerritory(destinationTerritory);
    // The copy must not need the destination to itself, so this connection is really opened and
    // not just given a territory.
    QVERIFY(watcher.open());

    Database db;
    qint64 readCount = 0;
    qint64 writtenCount = 0;
    QVERIFY2(db.copyHolidays(QLocale::Japan, QLocale::Japanese, destinationTerritory, destinationLanguage,
                 overwrite, &readCount, &writtenCount),
        qPrintable(db.errorString()));
    // The read count covers the whole source, whatever is skipped; the written count leaves out
    // the rows that were kept, so adding gives 3 read and 2 written.
    QCOMPARE(readCount, qint64(3));
    QCOMPARE(writtenCount, written);

    RawFile file(Database::filePath(destinationTerritory));
    QCOMPARE(holidayRows(file, db.holidaysTableName(destinationLanguage)), rows);
    // Rows the copy wrote carry the copy's time; a kept row keeps its own.
    const QStringList stamps = file.rows(QStringLiteral("SELECT updated FROM %1 ORDER BY date")
                                             .arg(db.holidaysTableName(destinationLanguage)));
    QCOMPARE(stamps.size(), 3);
    // Row 0 is 1 January, which only the US table held beforehand. In the JP file that date is new
    // even when only adding, so it carries the copy's time there.
    const bool firstKept = destinationTerritory == QLocale::UnitedStates && !overwrite;
    // Comparing the two truth values checks both directions: a kept row must still have the old
    // stamp, and a written one must not.
    QCOMPARE(stamps.at(0) == QStringLiteral("2000-01-01 00:00:00"), firstKept);
    // Neither destination had 3 November, so this row is written in all four cases.
    QVERIFY(stamps.at(2) != QStringLiteral("2000-01-01 00:00:00"));
    // The source is untouched and no copy connection is left behind.
    RawFile source(folder.file("JP"));
    QCOMPARE(holidayRows(source, "holidays_ja_tbl").size(), 3);
    // A copy uses connections of its own; one left registered would keep a file in use and could
    // get in the way of later copies.
    QCOMPARE(copyConnectionNames(), QStringList());
}

void TestKvHolidayMaintenance::copyRefusals_data()
{
    QTest::addColumn<QLocale::Territory>("sourceTerritory");
    QTest::addColumn<QLocale::Language>("sourceLanguage");
    QTest::addColumn<QLocale::Territory>("destinationTerritory");
    QTest::addColumn<QLocale::Language>("destinationLanguage");
    QTest::addColumn<QString>("message");

    // There is one message per side, whether the file itself is missing or the language is not
    // registered in it. Callers cannot tell the two apart by the text.
    const QString noSource = QStringLiteral("The source holidays table does not exist.");
    const QString noDestination = QStringLiteral("The destination holidays table does not exist.");
    QTest::newRow("source language not registered")
        << QLocale::Japan << QLocale::German << QLocale::UnitedStates << QLocale::English << noSource;
    QTest::newRow("destination language not registered")
        << QLocale::Japan << QLocale::Japanese << QLocale::UnitedStates << QLocale::Japanese << noDestination;
    QTest::newRow("source territory without file")
        << QLocale::France << QLocale::French << QLocale::UnitedStates << QLocale::English << noSource;
    // France has no file, and the copy must not create one: the folder is checked afterwards for
    // just the two fixture files.
    QTest::newRow("destination territory without file")
        << QLocale::Japan << QLocale::Japanese << QLocale::France << QLocale::French << noDestination;
}

void TestKvHolidayMaintenance::copyRefusals()
{
    QFETCH(QLocale::Territory, sourceTerritory);
    QFETCH(QLocale::Language, sourceLanguage);
    QFETCH(QLocale::Territory, destinationTerritory);
    QFETCH(QLocale::Language, destinationLanguage);
    QFETCH(QString, message);

    DataFolder folder;
    QVERIFY(makeCopyFixture(folder));
    Database db;
    QSignalSpy errors(&db, &Database::errorOccurred);
    qint64 readCount = 0;
    qint64 writtenCount = 0;
    QVERIFY(!db.copyHolidays(sourceTerritory, sourceLanguage, destinationTerritory, destinationLanguage,
        false, &readCount, &writtenCount));
    QCOMPARE(db.errorString(), message);
    QCOMPARE(errors.count(), 0);
    // The counts start at 0, which would be a valid result for an empty source, so a refusal has
    // to change them to -1.
    QCOMPARE(readCount, qint64(-1));
    QCOMPARE(writtenCount, qint64(-1));
    QCOMPARE(folder.holidayFolderEntries(), (QStringList { "holidays_JP.db", "holidays_US.db" }));
    QCOMPARE(copyConnectionNames(), QStringList());
}

void TestKvHolidayMaintenance::twoCopiesAtOnce()
{
    DataFolder folder;
    QVERIFY(makeCopyFixture(folder));
    {
        // An empty source is a success with both counts 0.
        Database db;
        qint64 readCount = -5;
        qint64 writtenCount = -5;
        // The Spanish table exists but has no rows. That separates an empty source, a success,
        // from a missing one, which is refused with both counts at -1.
        QVERIFY2(db.copyHolidays(QLocale::UnitedStates, QLocale::Spanish, QLocale::Japan, QLocale::English,
                     false, &readCount, &writtenCount),
            qPrintable(db.errorString()));
        QCOMPARE(readCount, qint64(0));
        QCOMPARE(writtenCount, qint64(0));
    }

    // Each copy runs on a thread of its own with its own database object, as the copy task does.
    struct Outcome {
        bool ok = false;
        // The value -2 is neither a real count nor the -1 of a refused copy, so seeing it would
        // mean that no copy had set it.
        qint64 read = -2;
        qint64 written = -2;
        QString error;
    };
    Outcome first;
    Outcome second;
    const auto run = [](QLocale::Territory source, QLocale::Territory destination, QLocale::Language language,
                         Outcome* outcome) {
        // The first round runs unconditionally, as ok starts out false; after that the loop stops
        // at the first failure, so the error text and counts kept are those of the failed round
        // and not of a later success.
        for (int round = 0; round < 20 && (round == 0 || outcome->ok); ++round) {
            // A new object in every round repeats the opening and closing of connections too,
            // which is where two threads could get in each other's way through shared names.
            KvHoliday::Database db;
            outcome->ok = db.copyHolidays(
                source, QLocale::English, destination, language, true, &outcome->read, &outcome->written);
            outcome->error = db.errorString();
        }
    };
    // The threads copy in opposite directions, so each file is read by one while the other writes
    // to it. The tables they read, both English, are not written by either, so every round copies
    // the same single row.
    std::thread a(run, QLocale::Japan, QLocale::UnitedStates, QLocale::Spanish, &first);
    std::thread b(run, QLocale::UnitedStates, QLocale::Japan, QLocale::Japanese, &second);
    // The outcomes are plain objects written by the threads, one each, so they may be read only
    // after both joins.
    a.join();
    b.join();

    QVERIFY2(first.ok, qPrintable(first.error));
    QVERIFY2(second.ok, qPrintable(second.error));
    QCOMPARE(first.read, qint64(1));
    QCOMPARE(first.written, qint64(1));
    QCOMPARE(second.read, qint64(1));
    QCOMPARE(second.written, qint64(1));
    RawFile us(folder.file("US"));
    // The table was empty before, and twenty overwriting copies of one row still leave one row: a
    // date is replaced and not added again.
    QCOMPARE(holidayRows(us, "holidays_es_tbl"),
        QStringList { QStringLiteral("2025-05-05|Children's Day|<null>|<null>") });
    RawFile jp(folder.file("JP"));
    // The 1 January row of the fixture has been replaced in full by the US one. value(0) gives an
    // empty string for an empty list, so a lost row fails the comparison instead of ending the
    // program.
    QCOMPARE(holidayRows(jp, "holidays_ja_tbl").value(0),
        QStringLiteral("2025-01-01|New Year's Day|kept sub|kept note"));
    QCOMPARE(copyConnectionNames(), QStringList());
}

void TestKvHolidayMaintenance::craftedTableNamesNeverReachStatements()
{
    DataFolder folder;
    QVERIFY(makeCopyFixture(folder));
    // Starts like a valid table name, then closes the quotes around the identifier and adds a
    // statement that would drop info_tbl. A check of the beginning alone would let it through.
    const QString hostile = QStringLiteral("holidays_ja_tbl\" WHERE 0; DROP TABLE info_tbl; --");
    {
        // The file says Japanese lives in info_tbl, and English in a name that tries to break out.
        RawFile file(folder.file("JP"));
        // The name is put into the row as an ordinary text value, with single quotes doubled, so
        // it is stored exactly as written and can only take effect when something later uses it as
        // a table name.
        QVERIFY(file.exec({ "UPDATE tables_tbl SET table_name='info_tbl' WHERE language_code='ja'",
            QStringLiteral("UPDATE tables_tbl SET table_name='%1' WHERE language_code='en'")
                .arg(QString(hostile).replace(QLatin1Char('\''), QLatin1String("''"))) }));
    }
    // Opens the file anew at each call and closes it again, so it reports the present state of
    // info_tbl without holding a connection during the copies and removals in between.
    const auto infoRows = [&folder]() {
        RawFile file(folder.file("JP"));
        return file.rows(QStringLiteral("SELECT territory_code FROM info_tbl"));
    };

    // Listing leaves both rows out.
    const QList<KvHoliday::TerritoryInfo> infos = Database::territoryInfos();
    QCOMPARE(infos.size(), 2);
    // JP comes first in the order of the files. It is still listed as a territory, just without
    // languages, because neither recorded name belongs to its language.
    QVERIFY(infos.at(0).languageTables.isEmpty());

    Database db;
    db.setTerritory(QLocale::Japan);
    QVERIFY(!db.findHolidaysTable(QLocale::Japanese));
    QVERIFY(!db.findHolidaysTable(QLocale::English));

    qint64 readCount = 0;
    // Overwriting is on, so a foreign name taken at its word would do the greatest harm. The
    // recorded info_tbl counts as no source table at all.
    QVERIFY(!db.copyHolidays(
        QLocale::Japan, QLocale::Japanese, QLocale::UnitedStates, QLocale::English, true, &readCount));
    QCOMPARE(db.errorString(), QStringLiteral("The source holidays table does not exist."));
    // The reverse direction puts the crafted name on the writing side, where it is refused in the
    // same way but with the destination's message.
    QVERIFY(
        !db.copyHolidays(QLocale::UnitedStates, QLocale::English, QLocale::Japan, QLocale::English, true));
    QCOMPARE(db.errorString(), QStringLiteral("The destination holidays table does not exist."));
    QCOMPARE(infoRows(), QStringList { "JP" });

    // Removing the language drops only the table this program names after it.
    QVERIFY2(db.removeLanguage(QLocale::Japanese), qPrintable(db.errorString()));
    QVERIFY2(db.removeLanguage(QLocale::English), qPrintable(db.errorString()));
    QCOMPARE(infoRows(), QStringList { "JP" });
    RawFile file(folder.file("JP"));
    // Both holiday tables are gone although neither row named its own, so the name to drop is
    // worked out from the language and not read from the list. info_tbl, which the Japanese row
    // did name, is still there.
    QCOMPARE(file.tables(), (QStringList { "info_tbl", "tables_tbl" }));
    QCOMPARE(file.rows(QStringLiteral("SELECT COUNT(*) FROM tables_tbl")), QStringList { "0" });
}

// Runs without a graphical application, as nothing here needs one.
QTEST_GUILESS_MAIN(TestKvHolidayMaintenance)
#include "tst_kvholidaymaintenance.moc"
