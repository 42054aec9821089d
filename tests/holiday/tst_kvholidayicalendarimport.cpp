// The iCalendar holiday import: content lines, unfolding, unescaping, whole-date events with a
// summary, letter case, and files with bare LF line ends or a byte-order mark.

#include "kvholidayconfig.h"
#include "kvholidayimportholidaysinicalendar.h"
#include "kvholidayimportholidaysus.h"
#include "kvholidaytesthelpers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace KvHoliday;
using namespace KvHolidayTest;

// Single lines go through parseContentLine from a data table, while complete importer runs write a
// calendar to a temporary file, import it and read the database back. The fixture's bytes and the
// map from fixtureHolidays form a pair, so a change to one needs the same change in the other. The
// metatype declaration lets a ContentLine travel as a column of the data table. Removing the
// holidays folder after a run keeps stored rows from reaching the next.
Q_DECLARE_METATYPE(KvHoliday::ImportHolidaysInICalendar::ContentLine)

namespace {

using ContentLine = ImportHolidaysInICalendar::ContentLine;

// A file that can't be opened gives an empty array, which the CR LF check in the data method then
// reports.
QByteArray fixtureBytes()
{
    QFile file(QStringLiteral(KV_TEST_DATA "/holiday/federal_holidays.ics"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The keys are ISO dates, the form readHolidays returns, so the two maps compare directly. The
// map's size also serves as the expected completed count.
const QMap<QString, QString>& fixtureHolidays()
{
    // In the Veterans Day title the doubled backslashes are C++ escapes: the stored title has one
    // backslash before "Remembrance" and ends in a backslash and the letter n, not in a line
    // break.
    static const QMap<QString, QString> rows {
        { "2025-01-01", "New Year's Day" },
        { "2025-01-20", "Birthday of Martin Luther King, Jr." },
        { "2025-02-17", "Washington's Birthday" },
        { "2025-05-26", "Memorial Day; last Monday in May" },
        { "2025-07-04", "Independence Day" },
        { "2025-10-13", "Columbus Day" },
        { "2025-11-11", "Veterans Day: Armistice \\ Remembrance\\n" },
        { "2025-11-27", "Thanksgiving Day" },
        { "2025-12-25", "Christmas Day" },
    };
    return rows;
}

// VALUE belongs in valueType, so the parameters map must not repeat it.
ContentLine contentLine(const QString& name, const QString& valueType, const QString& value,
    const QMap<QString, QString>& parameters = {})
{
    ContentLine line;
    line.name = name;
    line.valueType = valueType;
    line.value = value;
    line.parameters = parameters;
    return line;
}

} // namespace

class TestKvHolidayICalendarImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Qt Test applies this to the running test function, so it has to be set again before each
    // one.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void cleanup() { QDir(Config::holidaysDirPath()).removeRecursively(); }

    void parseContentLineSplitsNameParametersAndValue_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<ContentLine>("expected");

        QTest::newRow("plain") << "SUMMARY:Labor Day" << contentLine("SUMMARY", "", "Labor Day");
        QTest::newRow("value type") << "DTSTART;VALUE=DATE:20250901"
                                    << contentLine("DTSTART", "DATE", "20250901");
        QTest::newRow("value type any case")
            << "dtstart;value=date:20250901" << contentLine("dtstart", "date", "20250901");
        // "X-A=1=2" gives "1": text after a second equals sign is dropped. The empty piece between
        // the two semicolons adds no entry, while X-EMPTY is kept with an empty value.
        QTest::newRow("other parameters")
            << "DTSTART;TZID=America/New_York;X-A=1=2;;X-EMPTY;VALUE=DATE:20250704"
            << contentLine("DTSTART", "DATE", "20250704",
                   { { "TZID", "America/New_York" }, { "X-A", "1" }, { "X-EMPTY", "" } });
        QTest::newRow("repeated parameter keeps the later")
            << "X;P=1;P=2:v" << contentLine("X", "", "v", { { "P", "2" } });
        QTest::newRow("only the first colon separates")
            << "DESCRIPTION:a:b" << contentLine("DESCRIPTION", "", "a:b");
        // Read without C++ escaping, the value a\,b\;c\:d\\e\nf becomes a,b;c:d\e\nf. The last
        // sequence stays as two characters.
        QTest::newRow("escapes") << "SUMMARY:a\\,b\\;c\\:d\\\\e\\nf"
                                 << contentLine("SUMMARY", "", "a,b;c:d\\e\\nf");
        // From here on the lines are refused, and a refused line gives a default ContentLine with
        // no partly filled fields.
        QTest::newRow("empty value") << "SUMMARY:" << ContentLine();
        QTest::newRow("no colon") << "SUMMARY Labor Day" << ContentLine();
        QTest::newRow("colon first") << ":value" << ContentLine();
        // The text is SUMMARY\:value, so the colon follows a backslash and the line is refused.
        QTest::newRow("name ends with backslash") << "SUMMARY\\:value" << ContentLine();
        QTest::newRow("one character") << "X" << ContentLine();
        QTest::newRow("empty") << "" << ContentLine();
    }

    void parseContentLineSplitsNameParametersAndValue()
    {
        QFETCH(QString, line);
        QFETCH(ContentLine, expected);
        const ContentLine parsed = ImportHolidaysInICalendar::parseContentLine(line);
        QCOMPARE(parsed.name, expected.name);
        QCOMPARE(parsed.valueType, expected.valueType);
        QCOMPARE(parsed.value, expected.value);
        QCOMPARE(parsed.parameters, expected.parameters);
        QCOMPARE(parsed.isEmpty(), expected.isEmpty());
    }

    void unescapesAreTheFourSequences()
    {
        // The size together with the missing \n pins the set; the comma, semicolon and colon
        // replacements are also exercised by the "escapes" row above.
        QCOMPARE(iCalendarUnescapes.size(), 4);
        QCOMPARE(iCalendarUnescapes.value("\\,"), QStringLiteral(","));
        QCOMPARE(iCalendarUnescapes.value("\\\\"), QStringLiteral("\\"));
        QVERIFY(!iCalendarUnescapes.contains("\\n"));
    }

    void calendarImportsWholeDayEventsWithSummary_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray crlf = fixtureBytes();
        // Without CR LF in the fixture the first two rows would hold the same bytes and the bare
        // LF case would prove nothing.
        QVERIFY(crlf.contains("\r\n"));
        QByteArray lf = crlf;
        lf.replace("\r\n", "\n");
        QTest::newRow("CR LF") << crlf;
        QTest::newRow("bare LF") << lf;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + crlf;
    }

    void calendarImportsWholeDayEventsWithSummary()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("holidays.ics");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the bytes to disk before the importer opens the same path.
        file.close();

        ImportHolidaysInICalendar importer;
        configureFileImport(&importer, path, QLocale::UnitedStates, QLocale::English);
        const ImportRun run = runImport(&importer);

        QCOMPARE(run.signalNames, QStringList({ "started", "completed", "finished" }));
        QCOMPARE(run.completedCount, fixtureHolidays().size());
        // Comparing whole maps also catches an extra or missing date, not just a changed title.
        QCOMPARE(readHolidays(QLocale::UnitedStates, QLocale::English), fixtureHolidays());
    }

    // Removing CR LF and the space brings the bytes C3 and AD together again as í. Unfolding must
    // therefore work on bytes: decoding the lines first would spoil both halves. The literal is
    // broken after \xAD because the following "a" would be read as another hex digit.
    void foldInsideAMultiByteCharacterIsJoined()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("split.ics");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // "Día" with its two-byte í split over a fold.
        file.write("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20251012\r\nSUMMARY:D\xC3\r\n \xAD"
                   "a de la Raza\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        file.close();

        ImportHolidaysInICalendar importer;
        configureFileImport(&importer, path, QLocale::UnitedStates, QLocale::Spanish);
        QCOMPARE(runImport(&importer).completedCount, 1);
        QCOMPARE(readHolidays(QLocale::UnitedStates, QLocale::Spanish).value("2025-10-12"),
            QStringLiteral("D\u00EDa de la Raza"));
    }

    void fileWithoutCalendarImportsNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("events.ics");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20250101\r\nSUMMARY:Orphan\r\nEND:VEVENT\r\n");
        file.close();

        ImportHolidaysInICalendar importer;
        configureFileImport(&importer, path, QLocale::UnitedStates, QLocale::English);
        const ImportRun run = runImport(&importer);
        // An event outside a VCALENDAR block is skipped, not refused: the run completes with a
        // count of 0 and reports no error.
        QCOMPARE(run.signalNames, QStringList({ "started", "completed", "finished" }));
        QCOMPARE(run.completedCount, 0);
        QVERIFY(readHolidays(QLocale::UnitedStates, QLocale::English).isEmpty());
    }

    void unitedStatesPresetTargetsEnglishInTheUnitedStates()
    {
        // Nothing is started here, so this address is only compared as text.
        ImportHolidaysUS::setBaseUrl(QStringLiteral("http://127.0.0.1:9/"));
        ImportHolidaysUS importer;
        QCOMPARE(importer.territory(), QLocale::UnitedStates);
        QCOMPARE(importer.language(), QLocale::English);
        QCOMPARE(importer.url(),
            QStringLiteral(
                "http://127.0.0.1:9/policy-data-oversight/pay-leave/federal-holidays/holidays.ics"));
        // A null string drops the override, which is static and would otherwise outlast this test.
        ImportHolidaysUS::setBaseUrl(QString());
        QVERIFY(ImportHolidaysUS().url().startsWith(QLatin1String("https://")));
    }
};

QTEST_GUILESS_MAIN(TestKvHolidayICalendarImport)
#include "tst_kvholidayicalendarimport.moc"
