// The CSV holiday import: line reading, quotes and bad dates, code-page conversion (CP932 with the
// Microsoft mappings) and the Japanese preset with its title replacement.

#include "kvholidayabstractimportholidays.h"
#include "kvholidaycodepageconverter.h"
#include "kvholidayconfig.h"
#include "kvholidayimportholidaysincsv.h"
#include "kvholidayimportholidaysjp.h"
#include "kvholidaytesthelpers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace KvHoliday;
using namespace KvHolidayTest;

namespace {

// A CSV importer with another code page, as a preset would configure it.
class CodePageCsvImporter : public ImportHolidaysInCsv {
public:
    // The encoding is a member inherited from the importer, so a small subclass can set it without
    // needing a real preset.
    explicit CodePageCsvImporter(const QString& encoding) { m_encoding = encoding; }
};

} // namespace

// Checks the import at three levels. Single lines go straight to the static parseLine(), and byte
// conversion is tested on the converter alone. Whole files go through runImport(), which gives
// back the signals, errors and completed count, and the stored holidays are then read back by
// territory and language. The imports write to the configured holidays folder, which is removed
// after each test.
class TestKvHolidayCsvImport : public QObject {
    Q_OBJECT
private slots:
    // Once is enough here, because no test in this class changes the default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Qt forgets this setting when a test function ends, so it is renewed before each one. The
    // pattern matches any text, so a single warning fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Runs after each test function and data row, also after a failure. Without it, stored
    // holidays from one import would show up in the next test's counts and in the check that
    // nothing was written.
    void cleanup() { QDir(Config::holidaysDirPath()).removeRecursively(); }

    // For rejected lines the date and title columns are left empty and are not compared.
    void parseLineReadsDateAndTitle_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("title");

        // Accepted dates come back as yyyy-MM-dd with zeros filled in, so 2025/1/1 and 2025-01-01
        // give the same text.
        QTest::newRow("slashes") << "2025/1/1,New Year" << true << "2025-01-01"
                                 << "New Year";
        QTest::newRow("dashes") << "2025-01-01,New Year" << true << "2025-01-01"
                                << "New Year";
        // Only the first comma separates: everything after it belongs to the title, even without
        // quotes.
        QTest::newRow("commas in title") << "2025-01-01,One, two, three" << true << "2025-01-01"
                                         << "One, two, three";
        // The outer quotes of both fields are removed, and a doubled quote inside becomes one:
        // ""hi"" turns into "hi".
        QTest::newRow("quoted") << "\"2025/07/04\",\"Say \"\"hi\"\"\"" << true << "2025-07-04"
                                << "Say \"hi\"";
        QTest::newRow("blanks and line end") << "  2025-2-3 ,  Name  \r\n"
                                             << true << "2025-02-03"
                                             << "Name";
        // Splitting at slashes gives 2025, an empty part, 1 and 1. Without the empty part, three
        // numbers remain.
        QTest::newRow("empty part dropped") << "2025//1/1,Name" << true << "2025-01-01"
                                            << "Name";
        // The first three parts make the date, and the fourth, 9, is dropped.
        QTest::newRow("extra date parts ignored") << "2025/1/1/9,Name" << true << "2025-01-01"
                                                  << "Name";
        // A short year is refused, not moved into a century.
        QTest::newRow("two-digit year") << "25/1/1,Name" << false << ""
                                        << "";
        QTest::newRow("month 13") << "2025/13/1,Name" << false << ""
                                  << "";
        // The numbers are each in a plausible range, but the calendar has no such day.
        QTest::newRow("30 February") << "2025/2/30,Name" << false << ""
                                     << "";
        // One slash anywhere in the date makes slashes the separator. The parts are then
        // "2025-01-01" and "5": too few, and the first is not a number.
        QTest::newRow("slash anywhere splits at slashes") << "2025-01-01/5,Name" << false << ""
                                                          << "";
        QTest::newRow("empty title") << "2025-01-01,   " << false << ""
                                     << "";
        QTest::newRow("quote pair title") << "2025-01-01,\"\"" << false << ""
                                          << "";
        QTest::newRow("no comma") << "2025-01-01 Name" << false << ""
                                  << "";
        // A heading line has a comma as well, and is dropped because its first field holds no
        // date.
        QTest::newRow("header") << "Date,Name of the holiday" << false << ""
                                << "";
        QTest::newRow("letters in date") << "2025/Jan/01,Name" << false << ""
                                         << "";
        // Stored as "yyyy-MM-dd", a year of five digits would read back as no date at all.
        QTest::newRow("five-digit year") << "20015/1/1,Name" << false << ""
                                         << "";
        QTest::newRow("year 0") << "0/1/1,Name" << false << ""
                                << "";
        QTest::newRow("negative year") << "-2025/1/1,Name" << false << ""
                                       << "";
        // The last year that still fits the four-digit stored form.
        QTest::newRow("year 9999") << "9999/12/31,Name" << true << "9999-12-31"
                                   << "Name";
        // The first usable year. It is written with four digits, unlike the refused "25" above.
        QTest::newRow("year 1") << "0001/1/1,Name" << true << "0001-01-01"
                                << "Name";
        // Titles with nothing visible are empty.
        QTest::newRow("title only a byte-order mark") << QString::fromUtf8("2025-01-01,\uFEFF") << false << ""
                                                      << "";
        // The blank stands between the format characters, so trimming must take both kinds
        // together to find that nothing is left.
        QTest::newRow("title of format characters")
            << QString::fromUtf8("2025-01-01,\u200B\u200D\u2060 \u200E") << false << ""
            << "";
        QTest::newRow("quoted byte-order mark") << QString::fromUtf8("2025-01-01,\"\uFEFF\"") << false << ""
                                                << "";
        // The mark before the date and the characters around the title are all removed; otherwise
        // the date would not parse and the title would carry invisible characters.
        QTest::newRow("invisible ends trimmed")
            << QString::fromUtf8("\uFEFF2025-01-01,\u200BNew Year\uFEFF") << true << "2025-01-01"
            << "New Year";
    }

    // The outputs are compared only for accepted lines, so callers should rely on the return value
    // before using them.
    void parseLineReadsDateAndTitle()
    {
        QFETCH(QString, line);
        QFETCH(bool, accepted);
        QFETCH(QString, date);
        QFETCH(QString, title);
        QString readDate;
        QString readTitle;
        QCOMPARE(ImportHolidaysInCsv::parseLine(line, &readDate, &readTitle), accepted);
        if (accepted) {
            QCOMPARE(readDate, date);
            QCOMPARE(readTitle, title);
        }
    }

    void utf8ListImportsUsableLines()
    {
        ImportHolidaysInCsv importer;
        configureFileImport(&importer, fixture("holidays_utf8.csv"), QLocale::UnitedStates, QLocale::English);
        const ImportRun run = runImport(&importer);

        // Compares the whole sequence, so an errorOccurred anywhere in it would fail the test too.
        QCOMPARE(run.signalNames, QStringList({ "started", "completed", "finished" }));
        QCOMPARE(run.completedCount, 5);
        const QMap<QString, QString> expected {
            // The first line follows a byte-order mark.
            { "2025-01-01", "New Year's Day" },
            { "2025-07-04", "Independence Day" },
            { "2025-12-25", "Christmas Day, \"observed\"" },
            { "2025-05-26", "Memorial Day" },
            { "2025-11-11", "Veterans Day, Armistice Day" },
        };
        // The comparison is by date, so the order of the lines in the file does not matter, while
        // an extra or missing holiday does.
        QCOMPARE(readHolidays(QLocale::UnitedStates, QLocale::English), expected);
    }

    // The preset brings its own encoding, territory and language, so the test sets nothing but the
    // file, and the result is read back under Japan and Japanese.
    void japanesePresetReadsCp932AndReplacesTheGenericTitle()
    {
        ImportHolidaysJP importer;
        QCOMPARE(importer.encoding(), QStringLiteral("CP932"));
        importer.setFromFile(true);
        importer.setFilePath(fixture("syukujitsu_cp932.csv"));
        const ImportRun run = runImport(&importer);

        QCOMPARE(run.signalNames, QStringList({ "started", "completed", "finished" }));
        QCOMPARE(run.completedCount, 14);
        const QMap<QString, QString> rows = readHolidays(QLocale::Japan, QLocale::Japanese);
        // Equal to the completed count, so no two imported lines fell on the same date.
        QCOMPARE(rows.size(), 14);
        QCOMPARE(rows.value("2024-01-01"), QStringLiteral("元日"));
        QCOMPARE(rows.value("2025-01-13"), QStringLiteral("成人の日"));
        QCOMPARE(rows.value("2024-02-11"), QStringLiteral("建国記念の日"));
        // "休日" alone is the list's word for a substitute holiday.
        QCOMPARE(rows.value("2024-02-12"), QStringLiteral("振替休日"));
        QCOMPARE(rows.value("2025-11-24"), QStringLiteral("振替休日"));
        QCOMPARE(registeredLanguages(QLocale::Japan), QStringList({ "ja" }));
    }

    // The generic title alone does not tell which of the two holidays is meant, so the importer
    // has to look at the dates around it.
    void japanesePresetTellsCitizensHolidaysFromSubstituteHolidays()
    {
        // An excerpt of the government's list (CP932, CR LF): "休日" names both the day between two
        // holidays and the substitute holiday. May 4 of 1981, 1987, 1992 and 1998 lies between two
        // holidays too, but follows a Sunday May 3: it stands in for that Sunday.
        ImportHolidaysJP importer;
        importer.setFromFile(true);
        importer.setFilePath(fixture("syukujitsu_1981_2024_cp932.csv"));
        const ImportRun run = runImport(&importer);
        QCOMPARE(run.signalNames, QStringList({ "started", "completed", "finished" }));
        QCOMPARE(run.completedCount, 108);
        const QMap<QString, QString> rows = readHolidays(QLocale::Japan, QLocale::Japanese);
        QCOMPARE(rows.size(), 108);

        // Both lists must stay in ascending date order, because the dates found are collected by
        // walking a sorted map. Together they name 20 of the 108 rows.
        const QStringList citizens { "1988-05-04", "2009-09-22", "2015-09-22", "2019-04-30", "2019-05-02" };
        // A substitute can come days after its Sunday: May 3, 2009 was a Sunday, and as May 4 and
        // 5 were holidays already, the substitute is May 6.
        const QStringList substitutes { "1981-05-04", "1987-05-04", "1988-03-21", "1992-05-04", "1998-05-04",
            "2009-05-06", "2015-05-06", "2019-05-06", "2019-08-12", "2019-11-04", "2024-02-12", "2024-05-06",
            "2024-08-12", "2024-09-23", "2024-11-04" };
        QStringList foundCitizens;
        QStringList foundSubstitutes;
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            // The generic title must be gone from all rows; the date is printed to show which row
            // kept it.
            QVERIFY2(it.value() != QStringLiteral("休日"), qPrintable(it.key()));
            // A replacement character in a title would mean that its bytes were not converted
            // properly.
            QVERIFY2(!it.value().contains(QChar(QChar::ReplacementCharacter)), qPrintable(it.key()));
            if (it.value() == QStringLiteral("国民の休日"))
                foundCitizens << it.key();
            else if (it.value() == QStringLiteral("振替休日"))
                foundSubstitutes << it.key();
        }
        QCOMPARE(foundCitizens, citizens);
        QCOMPARE(foundSubstitutes, substitutes);
        // Titles that merely contain the word stay as they are.
        QCOMPARE(rows.value("2019-05-01"), QStringLiteral("休日（祝日扱い）"));
        QCOMPARE(rows.value("1988-05-05"), QStringLiteral("こどもの日"));
    }

    // Writes its own short list with a title that contains the generic word, and one with a
    // character on which CP932 and Shift_JIS differ.
    void replacementNeedsTheExactTitle()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("list.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // "国民の休日" (CP932 bytes) merely contains the generic word.
        file.write("2025/9/22,\x8D\x91\x96\xAF\x82\xCC\x8B\x78\x93\xFA\r\n");
        // U+FF5E FULLWIDTH TILDE is 0x8160 in CP932 (Shift_JIS maps those bytes to U+301C instead).
        file.write("2025/9/23,\x8F\x48\x95\xAA\x82\xCC\x93\xFA\x81\x60\r\n");
        // The importer opens the file by its path, so the written bytes must have left the buffer
        // before it runs.
        file.close();

        ImportHolidaysJP importer;
        importer.setFromFile(true);
        importer.setFilePath(path);
        const ImportRun run = runImport(&importer);
        QCOMPARE(run.completedCount, 2);
        const QMap<QString, QString> rows = readHolidays(QLocale::Japan, QLocale::Japanese);
        // Replacing by substring would have changed this title, which ends with the generic word.
        QCOMPARE(rows.value("2025-09-22"), QStringLiteral("国民の休日"));
        QCOMPARE(rows.value("2025-09-23"), QStringLiteral("秋分の日\uFF5E"));
    }

    // Mixes two good and two broken lines. A broken line costs only itself, and the user gets one
    // message however many there are.
    void unconvertibleLinesAreSkippedAndReportedOnce()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("broken.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2025/1/1,\x8C\xB3\x93\xFA\r\n"); // 元日
        file.write("2025/1/2,\x81\r\n"); // a lead byte followed by a line end
        file.write("2025/1/3,\xFF\xFF\r\n"); // not CP932
        file.write("2025/1/4,ok\r\n");
        file.close();

        // The code page name is given in lower case here, while the preset uses "CP932"; both must
        // work.
        CodePageCsvImporter importer(QStringLiteral("cp932"));
        configureFileImport(&importer, path, QLocale::Japan, QLocale::Japanese);
        const ImportRun run = runImport(&importer);
        // The error does not end the import: completed still follows it, with the two usable lines
        // of four counted.
        QCOMPARE(run.signalNames, QStringList({ "started", "errorOccurred", "completed", "finished" }));
        QCOMPARE(run.errors, QStringList({ "Failed to convert string encoding." }));
        QCOMPARE(run.completedCount, 2);
        const QMap<QString, QString> rows = readHolidays(QLocale::Japan, QLocale::Japanese);
        // The line after the two broken ones is stored too, so the failed conversions did not
        // disturb what came next.
        QCOMPARE(rows.keys(), QStringList({ "2025-01-01", "2025-01-04" }));
        QCOMPARE(rows.value("2025-01-01"), QStringLiteral("元日"));
    }

    void unknownCodePageFailsBeforeWriting()
    {
        CodePageCsvImporter importer(QStringLiteral("NO-SUCH-CODE-PAGE"));
        // The fixture can be read with the right code page, so the failure below comes from the
        // encoding name alone.
        configureFileImport(&importer, fixture("syukujitsu_cp932.csv"), QLocale::Japan, QLocale::Japanese);
        const ImportRun run = runImport(&importer);
        // Unlike a broken line, an unknown code page stops the import: completed is missing, but
        // finished still closes the sequence, so callers can wait for it in both cases.
        QCOMPARE(run.signalNames, QStringList({ "started", "errorOccurred", "finished" }));
        QCOMPARE(run.errors, QStringList({ "The specified ANSI code page is unsupported." }));
        QVERIFY(readHolidays(QLocale::Japan, QLocale::Japanese).isEmpty());
    }

    void converterIsResetForEveryLine()
    {
        // ISO-2022-JP keeps a shift state: a line left in the kanji set must not change how the next
        // line is read by the same converter.
        CodePageConverter converter(QStringLiteral("ISO-2022-JP"));
        QVERIFY(converter.isValid());
        QByteArray out;
        // The escape sequence ESC $ B switches to two-byte kanji, so "85" and "F|" are one
        // character each. The line ends without the sequence that switches back to ASCII.
        QVERIFY(converter.convert(QByteArray("2025/1/1,\x1B$B85F|"), &out));
        QCOMPARE(QString::fromUtf8(out), QStringLiteral("2025/1/1,元日"));
        QVERIFY(converter.convert(QByteArray("2025/1/2,Plain\r\n"), &out));
        // With the state kept from the line before, these ASCII bytes would be read in pairs as
        // kanji. The output also holds this line alone, so convert() replaces the buffer's
        // contents and does not append.
        QCOMPARE(out, QByteArray("2025/1/2,Plain\r\n"));
        // An unknown name gives a converter that reports itself invalid, so isValid() has to be
        // asked before converting.
        QVERIFY(!CodePageConverter(QStringLiteral("NO-SUCH-CODE-PAGE")).isValid());
    }
};

// No GUI is needed for the import, so a QCoreApplication is enough. The .moc include must follow
// the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(TestKvHolidayCsvImport)
#include "tst_kvholidaycsvimport.moc"
