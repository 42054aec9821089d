// The import of a user's file: format detection (CSV or iCalendar), its refusals, and the delegated
// import reported as the file importer's own.

#include "kvholidayconfig.h"
#include "kvholidayimportholidaysfromfile.h"
#include "kvholidaytesthelpers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace KvHoliday;
using namespace KvHolidayTest;

// Puts files on disk in front of ImportHolidaysFromFile and follows them through format detection,
// early refusal and complete import. A full run sets territory, language and path, goes through
// runImport, and is judged by the exact order of the recorded signals and by the rows read back
// from the holiday file. Detection is also tested alone, by calling detectFormat without starting
// an import. The holiday folder is the state the tests share, so cleanup removes it after each
// data row and every run begins with nothing stored.
class TestKvHolidayFileImport : public QObject {
    Q_OBJECT
private slots:
    // Default-constructed QLocale objects use this from here on, so nothing that reads the default
    // varies with the machine's own settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The pattern matches every message, so one logged warning fails the test. It is set in init
    // because Qt Test drops such settings when a test function ends.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Runs after a failed row too. Without it, the checks that a refused file stores nothing could
    // meet a database left by an earlier row.
    void cleanup() { QDir(Config::holidaysDirPath()).removeRecursively(); }

    void detectFormatReadsTheLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        // 0 means that no format was recognised, 1 is CSV and 2 is iCalendar. The test also
        // derives the expected return value of detectFormat from it.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("message");
        const QString unknown = QStringLiteral("Unable to detect the file format.");

        // With the 200 note lines the header is 22 + 3009 + 5600 = 8631 bytes, one line of it over
        // 3000 long. A detector that looked only at the first few kilobytes would not reach the
        // date.
        QByteArray longHeader = "Holidays of the year\r\nNotes: " + QByteArray(3000, 'n') + "\r\n";
        for (int i = 0; i < 200; ++i)
            longHeader += "a note line without a date\r\n";
        QTest::newRow("dated line far below") << longHeader + "2025/1/1,New Year\r\n" << 1 << "";
        QTest::newRow("csv fixture") << fixtureBytes("holidays_utf8.csv") << 1 << "";
        // The dates are plain ASCII, so detection has to succeed although the titles are not
        // UTF-8. Decoding is a later step with its own errors.
        QTest::newRow("cp932 fixture dates") << fixtureBytes("syukujitsu_cp932.csv") << 1 << "";
        QTest::newRow("calendar fixture") << fixtureBytes("federal_holidays.ics") << 2 << "";
        // The first line that fits a format decides. This row and the next hold the same two kinds
        // of line in opposite order and expect 2 and 1.
        QTest::newRow("calendar before dated lines")
            << QByteArray("BEGIN:VCALENDAR\r\n2025-01-01,Not CSV\r\nEND:VCALENDAR\r\n") << 2 << "";
        QTest::newRow("dated line before calendar")
            << QByteArray("2025-01-01,First\r\nBEGIN:VCALENDAR\r\n") << 1 << "";
        // The literal is split after the byte-order mark because a hex escape takes in every hex
        // digit that follows: B and E of BEGIN would become part of \xBF. This row also covers
        // bare line feeds.
        QTest::newRow("calendar with byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                                     "BEGIN:VCALENDAR\nEND:VCALENDAR\n")
                                                       << 2 << "";
        // From here on the lines nearly fit: the marker must match in case and start its line, and
        // a date must start its line unquoted with the comma directly after it.
        QTest::newRow("lower-case marker")
            << QByteArray("begin:vcalendar\r\nend:vcalendar\r\n") << 0 << unknown;
        QTest::newRow("indented marker") << QByteArray(" BEGIN:VCALENDAR\r\n") << 0 << unknown;
        QTest::newRow("quoted dates") << QByteArray("\"2025-01-01\",New Year\r\n") << 0 << unknown;
        QTest::newRow("blank before comma") << QByteArray("2025-01-01 ,New Year\r\n") << 0 << unknown;
        // Has the shape of a date but names no real day, so matching digits and separators is not
        // enough.
        QTest::newRow("month 13") << QByteArray("2025-13-01,Nothing\r\n") << 0 << unknown;
        QTest::newRow("empty file") << QByteArray() << 0 << unknown;
    }

    void detectFormatReadsTheLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, format);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The neutral .txt suffix gives no hint of the format, so the result can come only from
        // the content.
        const QString path = dir.filePath("holidays.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the buffered bytes; the importer opens the path separately and could
        // otherwise read an incomplete file.
        file.close();

        ImportHolidaysFromFile importer;
        importer.setFilePath(path);
        QString error;
        // Return value, stored format and message must agree. On success the error text has to
        // remain empty.
        QCOMPARE(importer.detectFormat(&error), format != 0);
        QCOMPARE(importer.format(), format);
        QCOMPARE(error, message);
    }

    void refusalsComeBeforeAnyImport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty path") << "empty"
                                    << "The specified file path is empty.";
        QTest::newRow("missing file") << "missing"
                                      << "The file you specified does not exist.";
        QTest::newRow("folder") << "folder"
                                << "Unable to open the file.";
        QTest::newRow("unknown content") << "unknown"
                                         << "Unable to detect the file format.";
    }

    void refusalsComeBeforeAnyImport()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The kind "empty" has no branch below, so for that row the path stays an empty string.
        QString path;
        if (kind == "missing") {
            path = dir.filePath("nothing.csv");
        } else if (kind == "folder") {
            // A folder passes the existence check but cannot be opened as a file, hence a message
            // different from that of a missing path.
            path = dir.path();
        } else if (kind == "unknown") {
            path = dir.filePath("notes.txt");
            // This object leaves scope at the end of the branch, and its destructor flushes and
            // closes the file before the importer reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("just some notes\n");
        }
        ImportHolidaysFromFile importer;
        importer.setTerritory(QLocale::UnitedStates);
        importer.setLanguage(QLocale::English);
        importer.setFilePath(path);
        const ImportRun run = runImport(&importer);
        // No "started" appears: these refusals come before the import begins, yet "finished" still
        // follows so that a caller waiting for the end is released.
        QCOMPARE(run.signalNames, QStringList({ "errorOccurred", "finished" }));
        QCOMPARE(run.errors, QStringList({ message }));
        QVERIFY(!QFile::exists(Config::holidaysDirPath() + "/holidays_US.db"));
    }

    void delegateImportIsReportedAsOwn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("count");
        QTest::newRow("csv") << fixture("holidays_utf8.csv") << 1 << 5;
        QTest::newRow("icalendar") << fixture("federal_holidays.ics") << 2 << 9;
    }

    void delegateImportIsReportedAsOwn()
    {
        QFETCH(QString, path);
        QFETCH(int, format);
        QFETCH(int, count);
        ImportHolidaysFromFile importer;
        QVERIFY(importer.fromFile());
        importer.setTerritory(QLocale::UnitedStates);
        importer.setLanguage(QLocale::English);
        importer.setFilePath(path);
        const ImportRun run = runImport(&importer);
        QCOMPARE(importer.format(), format);
        // The list is compared whole, so a signal passed on twice, once by the delegate and once
        // by the importer, would fail here.
        QCOMPARE(run.signalNames, QStringList({ "started", "completed", "finished" }));
        QCOMPARE(run.completedCount, count);
        QCOMPARE(readHolidays(QLocale::UnitedStates, QLocale::English).size(), count);
        // findChildren does not count the importer itself. The one match is the delegate, which is
        // owned as a child and still exists after the run.
        QCOMPARE(importer.findChildren<AbstractImportHolidays*>().size(), 1);
    }

    void overwriteReachesTheDelegate()
    {
        const QString path = fixture("holidays_utf8.csv");
        {
            // The inner scope destroys the first importer and its delegate before the table is
            // edited, so the second run starts from a new object.
            ImportHolidaysFromFile importer;
            importer.setTerritory(QLocale::UnitedStates);
            importer.setLanguage(QLocale::English);
            importer.setFilePath(path);
            QCOMPARE(runImport(&importer).completedCount, 5);
        }
        // Every title is changed, so the original one can return only if the second run replaces
        // existing rows.
        QVERIFY(execute(QLocale::UnitedStates, "UPDATE holidays_en_tbl SET title = 'Edited'"));
        ImportHolidaysFromFile importer;
        importer.setTerritory(QLocale::UnitedStates);
        importer.setLanguage(QLocale::English);
        importer.setFilePath(path);
        importer.setOverwrite(true);
        QCOMPARE(runImport(&importer).completedCount, 5);
        QCOMPARE(readHolidays(QLocale::UnitedStates, QLocale::English).value("2025-07-04"),
            QStringLiteral("Independence Day"));
    }

    void localCsvIsReadInTheTerritorysCodePageOrRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("territory");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("error"); // empty: imported
        QTest::addColumn<QString>("newYear"); // the title stored for 2024-01-01 or 2025-01-01

        QTest::newRow("CP932 list for Japan")
            << fixtureBytes("syukujitsu_cp932.csv") << int(QLocale::Japan) << int(QLocale::Japanese)
            << QString() << QStringLiteral("元日");
        QTest::newRow("UTF-8 list for Japan stays UTF-8")
            << QStringLiteral("2025/1/1,元日\r\n").toUtf8() << int(QLocale::Japan) << int(QLocale::Japanese)
            << QString() << QStringLiteral("元日");
        // The same bytes that import for Japan are refused here: the outcome depends on the
        // territory, not on the file alone.
        QTest::newRow("CP932 list for a territory without a known code page")
            << fixtureBytes("syukujitsu_cp932.csv") << int(QLocale::UnitedStates) << int(QLocale::English)
            << "The file is not valid UTF-8 text." << QString();
        // The byte F6 never occurs in UTF-8, and Germany gets no fallback, so a single such byte
        // refuses the whole list, its plain ASCII line included.
        QTest::newRow("Latin-1 list")
            << QByteArray("2025-01-06,Heilige Drei K\xF6nige\n2025-10-03,Tag der Deutschen Einheit\n")
            << int(QLocale::Germany) << int(QLocale::German) << "The file is not valid UTF-8 text."
            << QString();
        // E2 opens a three-byte sequence and only one byte follows it. Nothing is wrong until the
        // input ends, so the decoder's state must be checked after the last byte as well.
        QTest::newRow("UTF-8 sequence cut off at the end")
            << QByteArray("2025-01-01,New Year\n2025-12-25,Christmas \xE2\x82") << int(QLocale::UnitedStates)
            << int(QLocale::English) << "The file is not valid UTF-8 text." << QString();
    }

    void localCsvIsReadInTheTerritorysCodePageOrRefused()
    {
        // A list picked by the user: UTF-8 first, else the territory's code page, else refused; never
        // replacement characters in a title, and a refused file stores nothing, not even a territory file.
        QFETCH(QByteArray, bytes);
        QFETCH(int, territory);
        QFETCH(int, language);
        QFETCH(QString, error);
        QFETCH(QString, newYear);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("list.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        ImportHolidaysFromFile importer;
        importer.setTerritory(QLocale::Territory(territory));
        importer.setLanguage(QLocale::Language(language));
        importer.setFilePath(path);
        const ImportRun run = runImport(&importer);
        if (!error.isEmpty()) {
            // Here "started" does come first, unlike the refusals above: the dates satisfied
            // format detection, and the failure arises only when the text is decoded.
            QCOMPARE(run.signalNames, QStringList({ "started", "errorOccurred", "finished" }));
            QCOMPARE(run.errors, QStringList { error });
            QVERIFY2(QDir(Config::holidaysDirPath()).entryList(QDir::Files).isEmpty(),
                "a refused file created a holiday file");
            return;
        }
        const QMap<QString, QString> rows
            = readHolidays(QLocale::Territory(territory), QLocale::Language(language));
        QCOMPARE(run.signalNames, QStringList({ "started", "completed", "finished" }));
        QVERIFY(!rows.isEmpty());
        // Tries 2024 first and falls back to 2025, so one column can serve lists from different
        // years.
        QCOMPARE(rows.contains("2024-01-01") ? rows.value("2024-01-01") : rows.value("2025-01-01"), newYear);
        for (const QString& title : rows)
            QVERIFY2(!title.contains(QChar(QChar::ReplacementCharacter)), qPrintable(title));
    }

    void abortWithDelegateEndsOnce()
    {
        ImportHolidaysFromFile importer;
        importer.setTerritory(QLocale::UnitedStates);
        importer.setLanguage(QLocale::English);
        importer.setFilePath(fixture("holidays_utf8.csv"));
        ImportRun run;
        // Connected before start() because "started" may be emitted during that call.
        recordSignals(&importer, &run);
        importer.start();
        // Called before control returns to the event loop, so the abort meets an import that has
        // only just begun.
        importer.abort();
        // Gives late signals time to arrive. A "completed" or second "finished" from the delegate
        // would then show up in the list.
        QTest::qWait(100);
        QCOMPARE(run.signalNames, QStringList({ "started", "aborted", "finished" }));
        QVERIFY(readHolidays(QLocale::UnitedStates, QLocale::English).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKvHolidayFileImport)
#include "tst_kvholidayfileimport.moc"
