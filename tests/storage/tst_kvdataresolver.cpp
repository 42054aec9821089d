/*
 * Tests how the schedule entry and trigger for a given moment are looked up in a SQLite schedule
 * file and, if asked, a separate holiday file. Helpers in the unnamed namespace write small
 * fixture files and build the exact maps expected back. The data-driven slots call
 * resolveSchedule(), turn its items into a map with scheduleInfoMap() and compare the two. In the
 * rows here the lookup goes from the date itself to holiday, weekday and default, and a date with
 * any row of its own ends it. main() runs these tests unless the process turns out to be the
 * writer that leaves a hot journal.
 */
#include "../kvhotjournal.h"
#include "kvconfig.h"
#include "kvdatainfo.h"
#include "kvdefs.h"
#include "kvsqlreadconnection.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// The territory matters as much as the language: US is what the holiday entries "2026-07-15=US"
// and the file name holidays_US.db are matched against, while "en" picks the table inside the
// holiday file.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// One row of schedule_tbl.
struct Row {
    // ISO text. For a weekly, holiday or default row this is a fixed template date in July 2006,
    // not a day that is ever queried.
    QString date;
    int dateType = KvDefs::DIT_Date;
    // Minutes since midnight, with fractions for seconds: 540 is 9:00 and 540.5 is 9:00:30. A
    // start and end of -1 together mark a whole-day entry.
    double start = 0;
    double end = -1;
    int type = KvDefs::TIT_Url;
    QString name;
    QString url;
    QByteArray extra;
};
using Rows = QList<Row>;

// Builds a URL entry. Passing -1 for both start and end makes it a whole-day slot; otherwise it
// covers start up to, but not including, end.
Row slot(const QString& date, int dateType, double start, double end, const QString& name, const QString& url)
{
    return Row { date, dateType, start, end, KvDefs::TIT_Url, name, url, QByteArray() };
}

// Builds a trigger entry. It is stored with an end one minute after its start, yet the lookup goes
// by the start alone, as the half-minute row in resolvesByKindOfDay_data() shows. The programs to
// run travel as JSON in extra.
Row trigger(const QString& date, int dateType, double start, const QString& name, const QByteArray& extra)
{
    return Row { date, dateType, start, start + 1, KvDefs::TIT_Trigger, name, QString(), extra };
}

// The stored form of one program. It has to describe the same program as shutdownPrograms(),
// because the tests write this JSON and compare the answer with that list.
QByteArray shutdownExtra()
{
    QJsonObject program;
    program.insert(QStringLiteral("type"), int(KvDefs::TRG_Shutdown));
    program.insert(QStringLiteral("name"), QStringLiteral("Power off"));
    program.insert(QStringLiteral("path"), QStringLiteral("shutdown.exe"));
    program.insert(QStringLiteral("arguments"), QStringLiteral("/s /t 0"));
    QJsonObject root;
    root.insert(QStringLiteral("executableInfo"), QJsonArray { program });
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The expected form of shutdownExtra() after reading. Going through
// KvExecutableInfo::toVariantMap() keeps the expected keys in step with the class instead of
// repeating them here.
QVariantList shutdownPrograms()
{
    KvExecutableInfo info;
    info.setType(KvDefs::TRG_Shutdown);
    info.setName(QStringLiteral("Power off"));
    info.setPath(QStringLiteral("shutdown.exe"));
    info.setArguments(QStringLiteral("/s /t 0"));
    return { info.toVariantMap() };
}

// Runs statements on a connection of the test's own that is gone again afterwards.
bool withConnection(const QString& path, const std::function<bool(QSqlDatabase&)>& work)
{
    // One fixed name is enough because the connection is removed before the function returns. It
    // also means that work must not call withConnection() again: adding a second connection under
    // the same name would replace the open one.
    const QString name = QStringLiteral("fixture");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // SQLite creates the file on opening if it does not exist, which is how the fixtures come
        // into being. It does not create missing folders.
        db.setDatabaseName(path);
        // One transaction without syncs: fixtures are written many times per run.
        ok = db.open() && QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF")) && db.transaction()
            && work(db) && db.commit();
        // If work fails, the && chain stops before commit() and closing the connection drops the
        // open transaction, so a failed fixture leaves none of its rows behind.
        db.close();
    }
    // This has to come after the inner block. Qt warns that a connection is still in use if a
    // QSqlDatabase or QSqlQuery for it is alive at this point, so work must not let a query
    // outlive its call either.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Runs one statement with values bound to the ? marks in order. Failures are logged with the
// driver's text, so a broken fixture explains itself before the caller's QVERIFY fails. The SQLite
// driver takes a single statement per query, so several have to be passed one by one.
bool exec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        qWarning() << "prepare failed:" << sql << query.lastError().text();
        return false;
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    qWarning() << "statement failed:" << sql << query.lastError().text();
    return false;
}

// A schedule file with the program's tables and the given rows; holidays are "date=territory".
bool writeScheduleFile(const QString& path, const Rows& rows, const QStringList& holidays = {})
{
    return withConnection(path, [&](QSqlDatabase& db) {
        QString error;
        // The file is new and empty here, and the inserts below create no tables, so they depend
        // on this call to leave schedule_tbl and holidays_tbl in place.
        if (!KvDataInfo::verifyScheduleFile(db, &error)) {
            qWarning() << error;
            return false;
        }
        // Rows go in one after another in list order. The test for equal end times relies on that,
        // since the row written first is the one expected to win.
        for (const Row& row : rows) {
            if (!exec(db,
                    QStringLiteral("INSERT INTO schedule_tbl (version, updatetime, user, date, date_type, "
                                   "name, start_time, end_time, type, url, extra) VALUES "
                                   "('3.0.0.0', '2026-01-01 00:00:00', '', ?, ?, ?, ?, ?, ?, ?, ?)"),
                    { row.date, row.dateType, row.name, row.start, row.end, row.type, row.url, row.extra }))
                return false;
        }
        for (const QString& holiday : holidays) {
            // "2026-07-15=US" becomes the date "2026-07-15" and the territory "US". An entry
            // without "=" has no second part for parts.at(1) below.
            const QStringList parts = holiday.split(QLatin1Char('='));
            if (!exec(db,
                    QStringLiteral("INSERT INTO holidays_tbl (updatetime, date, name, territory_code, "
                                   "language_code) VALUES ('2026-01-01 00:00:00', ?, 'Holiday', ?, 'en')"),
                    { parts.at(0), parts.at(1) }))
                return false;
        }
        return true;
    });
}

// A holiday file in the format the holiday store writes: tables_tbl rows are
// "table_name|language_code|default" and every holidays table lists the given dates.
bool writeHolidayFile(
    const QString& path, const QStringList& languageRows, const QMap<QString, QStringList>& datesByTable)
{
    // The holiday file lies in a subfolder that cleanup() removes, and SQLite cannot open a new
    // file in a folder that is not there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return withConnection(path, [&](QSqlDatabase& db) {
        // Once ok is false, the later && chains skip their statements, so the first failure
        // decides the result and withConnection() does not commit.
        bool ok = exec(db,
                      QStringLiteral("CREATE TABLE 'info_tbl' ('territory_code' TEXT PRIMARY KEY, "
                                     "'territory_name' TEXT, 'note' TEXT, 'created' DATETIME)"))
            && exec(db,
                QStringLiteral(
                    "CREATE TABLE 'tables_tbl' ('id' INTEGER PRIMARY KEY, 'table_name' TEXT UNIQUE, "
                    "'language_code' TEXT, 'language_name' TEXT, 'native_name' TEXT, "
                    "'default_language' BOOLEAN, 'updated' DATETIME)"));
        for (const QString& languageRow : languageRows) {
            // Splitting keeps empty parts, so "holidays_en_tbl|en|" still yields three and the
            // last one, being empty, stores false as the default flag. The trailing bar must
            // therefore not be left out.
            const QStringList parts = languageRow.split(QLatin1Char('|'));
            ok = ok
                && exec(db,
                    QStringLiteral("INSERT INTO tables_tbl (table_name, language_code, default_language) "
                                   "VALUES (?, ?, ?)"),
                    { parts.at(0), parts.at(1), parts.at(2) == QLatin1String("default") });
        }
        // Table names cannot be bound as values, so they are put into the SQL text within double
        // quotes. Keys of this map must not contain a quote; odd names are tested through
        // languageRows, where they are bound as plain data.
        for (auto it = datesByTable.cbegin(); it != datesByTable.cend(); ++it) {
            ok = ok
                && exec(db,
                    QStringLiteral("CREATE TABLE \"%1\" ('id' INTEGER PRIMARY KEY, 'date' TEXT UNIQUE, "
                                   "'title' TEXT, 'sub_title' TEXT, 'note' TEXT, 'updated' DATETIME)")
                        .arg(it.key()));
            // The date column is UNIQUE, so a date listed twice for the same table makes the whole
            // fixture fail.
            for (const QString& date : it.value()) {
                ok = ok
                    && exec(db,
                        QStringLiteral("INSERT INTO \"%1\" (date, title) VALUES (?, 'Holiday')")
                            .arg(it.key()),
                        { date });
            }
        }
        return ok;
    });
}

QString notScheduledTip()
{
    return QStringLiteral("Display depends on viewer settings");
}

// Expected map for an entry found under the date itself. The date is spelled out in the long
// English form, "Wednesday, July 15, 2026" for the day used here.
QVariantMap dateMap(const QDate& date, const QVariantMap& more)
{
    QVariantMap map { { "viewType", "Date" }, { "date", english.toString(date, QLocale::LongFormat) } };
    // Merges the entry's keys into the kind's keys. The maps are compared whole, so a key too many
    // in the answer fails the test just as a missing one does.
    map.insert(more);
    return map;
}

QVariantMap timed(const QString& range, const QString& name, const QString& url)
{
    return { { "scheduleType", "Timed Schedule" }, { "scheduleTypeToolTip", QString() },
        { "timeRangeText", range }, { "name", name }, { "url", url }, { "isValid", true } };
}

// A whole-day entry is expected without the keys timeRangeText and name, even if its row has a
// name.
QVariantMap allDay(const QString& url)
{
    return { { "scheduleType", "All Day Schedule" }, { "scheduleTypeToolTip", QString() }, { "url", url },
        { "isValid", true } };
}

// Expected when a kind of day has rows but none covers the minute. It still carries isValid,
// unlike the answer for a file in which nothing applies at all.
QVariantMap notScheduled()
{
    return { { "scheduleType", "Not Scheduled" }, { "scheduleTypeToolTip", notScheduledTip() },
        { "isValid", true } };
}

// For the kinds that add nothing but their name, such as "Holiday" and "Default". Dates and
// weekdays have their own helpers because they also name the day.
QVariantMap kindMap(const QString& viewType, const QVariantMap& more)
{
    QVariantMap map { { "viewType", viewType } };
    map.insert(more);
    return map;
}

QVariantMap weeklyMap(const QString& dayName, const QVariantMap& more)
{
    QVariantMap map { { "viewType", "Day of Week" }, { "dayOfWeek", dayName } };
    map.insert(more);
    return map;
}

// 2026-07-15 is a Wednesday; its template date is 2006-07-12.
const QDate wednesday(2026, 7, 15);
// Rows are stored and compared as text, so this must stay the ISO form of the date above. The
// template below is a Wednesday as well, three days after Sunday 2006-07-09.
const QString wednesdayText = QStringLiteral("2026-07-15");
const QString templateWednesday = QStringLiteral("2006-07-12");
const QString holidayTemplate = QStringLiteral("2006-07-02");
const QString defaultTemplate = QStringLiteral("2006-07-01");
constexpr int Date = KvDefs::DIT_Date;
constexpr int Weekly = KvDefs::DIT_DayOfWeek;
constexpr int HolidayKind = KvDefs::DIT_Holiday;
constexpr int Default = KvDefs::DIT_Default;

// Weekly, holiday and default schedules that a lookup falls through to.
Rows fallbacks()
{
    // The order counts: tests pick at(0) for the weekly row and at(2) for the default row. The
    // number counts too, as two tests expect exactly 3 rows in schedule_tbl. All three rows cover
    // 10:00, so the URL in an answer tells which kind was used.
    return {
        slot(templateWednesday, Weekly, 540, 1020, QStringLiteral("Weekly"), QStringLiteral("/shows/weekly")),
        slot(holidayTemplate, HolidayKind, -1, -1, QString(), QStringLiteral("/shows/holiday")),
        slot(defaultTemplate, Default, 0, 1440, QStringLiteral("Default"), QStringLiteral("/shows/default"))
    };
}

const QVariantMap weeklyAtTen
    = weeklyMap(QStringLiteral("Wednesday"), timed("9:00 - 17:00", "Weekly", "/shows/weekly"));
const QVariantMap holidayAllDay = kindMap(QStringLiteral("Holiday"), allDay("/shows/holiday"));
} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each row of an _data
// slot to the slot it is named after. QVERIFY and QCOMPARE return from the current function when
// they fail, so nothing below them runs, but cleanup() still does. The .moc include at the end is
// needed because a Q_OBJECT class is defined in a .cpp file.
class TestKvDataResolver : public QObject {
    Q_OBJECT
private:
    // The counter is not reset between tests, so a path does not come back even when one test asks
    // for several. It needs m_dir, which exists between init() and cleanup() and therefore not
    // while an _data slot runs.
    QString newPath() { return m_dir->filePath(QStringLiteral("file%1.orvad").arg(++m_counter)); }
    // This path comes from the configuration, not from m_dir, so the temporary folder does not
    // take it along when it goes.
    QString holidayFilePath() const { return KvDataInfo::holidayDatabasePath(english); }

    std::unique_ptr<QTemporaryDir> m_dir;
    int m_counter = 0;

private slots:
    // Runs once before the tests and makes QLocale() the same on every machine, so code that falls
    // back to the default locale gives the same texts.
    void initTestCase() { QLocale::setDefault(english); }
    void init()
    {
        // init() and cleanup() run around every data row, not just around every test function, so
        // each row starts with an empty folder.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        // Removes the whole folder around the holiday file, because
        // missingHolidayFileIsNotCreated() expects that the folder is absent at its start and rows
        // without holiday dates expect no file.
        QDir(QFileInfo(holidayFilePath()).absolutePath()).removeRecursively();
        m_dir.reset();
    }

    // Each row gives a file, a time on the same Wednesday and the expected answer. Values after
    // newRow() must follow the order and the exact types of the columns, which Qt Test checks at
    // run time.
    void resolvesByKindOfDay_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("fileHolidays"); // the schedule file's holiday copy
        QTest::addColumn<QStringList>("holidayFileDates"); // the territory's holiday file; empty: no file
        QTest::addColumn<bool>("useFileHolidays");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QVariantMap>("url");
        QTest::addColumn<QVariant>("trigger"); // invalid: no "trigger" key

        // The date's slot and the weekly slot have the same hours, so an answer taken from the
        // wrong kind shows up in its name, folder and view type rather than in its times.
        const Rows dateSlot
            = Rows { slot(wednesdayText, Date, 540, 1020, "Morning", "/shows/date") } + fallbacks();
        const QVariantMap dateNotScheduled = dateMap(wednesday, notScheduled());
        const QVariant noTrigger;

        // 10:00 is minute 600, which lies within 540 to 1020.
        QTest::newRow("date slot covers the minute")
            << dateSlot << QStringList() << QStringList() << true << QTime(10, 0)
            << dateMap(wednesday, timed("9:00 - 17:00", "Morning", "/shows/date")) << noTrigger;
        QTest::newRow("trigger starting at the minute")
            << (dateSlot + Rows { trigger(wednesdayText, Date, 600, "Shut", shutdownExtra()) })
            << QStringList() << QStringList() << true << QTime(10, 0)
            << dateMap(wednesday, timed("9:00 - 17:00", "Morning", "/shows/date"))
            << QVariant(dateMap(wednesday,
                   { { "scheduleType", "Trigger" }, { "scheduleTypeToolTip", QString() },
                       { "timeRangeText", "10:00" }, { "name", "Shut" },
                       { "executableInfo", shutdownPrograms() }, { "isValid", true } }));
        // 10:00:30 is minute 600.5. The slot from 600 to 601 covers it and the trigger is stored
        // with the same span, yet a trigger counts just when its start equals the queried minute.
        QTest::newRow("trigger half a minute earlier does not match")
            << Rows { slot(wednesdayText, Date, 600, 601, "Short", "/shows/short"),
                   trigger(wednesdayText, Date, 600, "Shut", shutdownExtra()) }
            << QStringList() << QStringList() << true << QTime(10, 0, 30)
            << dateMap(wednesday, timed("10:00 - 10:01", "Short", "/shows/short")) << noTrigger;
        // Unreadable JSON does not discard the trigger: it is still reported, without the
        // executableInfo key. The URL side is "Not Scheduled" because the date has a row but no
        // slot.
        QTest::newRow("trigger with broken programs shows none")
            << Rows { trigger(wednesdayText, Date, 600, "Shut", "{not json") } << QStringList()
            << QStringList() << true << QTime(10, 0) << dateNotScheduled
            << QVariant(dateMap(wednesday,
                   { { "scheduleType", "Trigger" }, { "scheduleTypeToolTip", QString() },
                       { "timeRangeText", "10:00" }, { "name", "Shut" }, { "isValid", true } }));
        // At 12:00, minute 720, the weekly slot from 540 to 1020 would fit. The date has a row of
        // its own, though, and even a trigger at another time is enough to keep the search from
        // going on.
        QTest::newRow("only a trigger: not scheduled, weekly not consulted")
            << (Rows { trigger(wednesdayText, Date, 600, "Shut", shutdownExtra()) } + fallbacks())
            << QStringList() << QStringList() << true << QTime(12, 0) << dateNotScheduled << noTrigger;
        // All three slots cover minute 600. Their ends are 720, 1020 and 700, so the second one is
        // chosen although it is neither first nor the latest to start.
        QTest::newRow("of covering slots the one ending last wins")
            << Rows { slot(wednesdayText, Date, 480, 720, "Early", "/a"),
                   slot(wednesdayText, Date, 540, 1020, "Late", "/b"),
                   slot(wednesdayText, Date, 590, 700, "Short", "/c") }
            << QStringList() << QStringList() << true << QTime(10, 0)
            << dateMap(wednesday, timed("9:00 - 17:00", "Late", "/b")) << noTrigger;
        // Both slots end at 1020. The one inserted first is expected even though the other starts
        // earlier.
        QTest::newRow("of equal ends the first row wins")
            << Rows { slot(wednesdayText, Date, 540, 1020, "First", "/a"),
                   slot(wednesdayText, Date, 480, 1020, "Second", "/b") }
            << QStringList() << QStringList() << true << QTime(10, 0)
            << dateMap(wednesday, timed("9:00 - 17:00", "First", "/a")) << noTrigger;
        // The slot runs from 540 to 600 and the query is at 600, so nothing covers it. The weekly
        // slot would, but the date's own row ends the search.
        QTest::newRow("the end minute is exclusive")
            << (Rows { slot(wednesdayText, Date, 540, 600, "Morning", "/a") } + fallbacks()) << QStringList()
            << QStringList() << true << QTime(10, 0) << dateNotScheduled << noTrigger;
        // The last millisecond of the day stands for the end of the day. It is counted as 1440
        // rather than 1439.99998, and the exclusive end then leaves it outside.
        QTest::newRow("23:59:59.999 is minute 1440, outside a slot ending at 1440")
            << Rows { slot(wednesdayText, Date, 1380, 1440, "Night", "/n") } << QStringList() << QStringList()
            << true << QTime(23, 59, 59, 999) << dateNotScheduled << noTrigger;
        // One millisecond earlier is minute 1439.99997, which is still below 1440. The stored end
        // 1440 is shown as 23:59 because a time of day cannot hold 24:00.
        QTest::newRow("23:59:59.998 is still inside it")
            << Rows { slot(wednesdayText, Date, 1380, 1440, "Night", "/n") } << QStringList() << QStringList()
            << true << QTime(23, 59, 59, 998) << dateMap(wednesday, timed("23:00 - 23:59", "Night", "/n"))
            << noTrigger;
        // The row's name must not appear in the answer; allDay() has no name key to match it.
        QTest::newRow("whole-day slot of the date")
            << (Rows { slot(wednesdayText, Date, -1, -1, "Ignored", "/shows/all-day") } + fallbacks())
            << QStringList() << QStringList() << true << QTime(10, 0)
            << dateMap(wednesday, allDay("/shows/all-day")) << noTrigger;
        // The whole-day row is inserted first, so the timed slot has to win by its kind and not by
        // its position.
        QTest::newRow("timed slot before the whole-day slot")
            << Rows { slot(wednesdayText, Date, -1, -1, "", "/shows/all-day"),
                   slot(wednesdayText, Date, 540, 660, "Timed", "/shows/timed") }
            << QStringList() << QStringList() << true << QTime(10, 0)
            << dateMap(wednesday, timed("9:00 - 11:00", "Timed", "/shows/timed")) << noTrigger;
        // Empty texts are replaced by a marked-up placeholder instead of being passed on as empty
        // strings.
        QTest::newRow("empty name and folder")
            << Rows { slot(wednesdayText, Date, 540, 660, "", "") } << QStringList() << QStringList() << true
            << QTime(10, 0) << dateMap(wednesday, timed("9:00 - 11:00", "<i>- None -</i>", "<i>- None -</i>"))
            << noTrigger;

        // The weekly slot also covers 10:00, so getting the holiday entry shows that holidays are
        // tried before weekdays.
        QTest::newRow("holiday by the file's copy")
            << fallbacks() << QStringList { "2026-07-15=US" } << QStringList() << true << QTime(10, 0)
            << holidayAllDay << noTrigger;
        QTest::newRow("file's copy of another territory is no holiday")
            << fallbacks() << QStringList { "2026-07-15=JP" } << QStringList() << true << QTime(10, 0)
            << weeklyAtTen << noTrigger;
        // The two sources are alternatives and are not combined. Here the holiday file lists the
        // day and the schedule file's copy does not, so the weekly answer shows that the copy
        // alone was asked.
        QTest::newRow("holiday file ignored while the file's copy decides")
            << fallbacks() << QStringList() << QStringList { wednesdayText } << true << QTime(10, 0)
            << weeklyAtTen << noTrigger;
        QTest::newRow("holiday by the territory's holiday file")
            << fallbacks() << QStringList() << QStringList { wednesdayText } << false << QTime(10, 0)
            << holidayAllDay << noTrigger;
        // The reverse case: the copy lists the day, while the holiday file exists but lists just
        // the day after.
        QTest::newRow("file's copy ignored while the holiday file decides")
            << fallbacks() << QStringList { "2026-07-15=US" } << QStringList { "2026-07-16" } << false
            << QTime(10, 0) << weeklyAtTen << noTrigger;
        // An empty date list means that no holiday file is written. That counts as "no holiday",
        // not as an error, and the copy does not step in for it.
        QTest::newRow("no holiday file: no holiday")
            << fallbacks() << QStringList { "2026-07-15=US" } << QStringList() << false << QTime(10, 0)
            << weeklyAtTen << noTrigger;
        // Leaves out at(1), the holiday row. A holiday without a schedule of its own is treated
        // like an ordinary Wednesday.
        QTest::newRow("holiday without holiday schedule goes on to the weekly one")
            << Rows { fallbacks().at(0), fallbacks().at(2) } << QStringList { "2026-07-15=US" }
            << QStringList() << true << QTime(10, 0) << weeklyAtTen << noTrigger;
        // The trigger's extra is empty, so the expected map has no executableInfo key. URL and
        // trigger both come from the holiday kind.
        QTest::newRow("holiday schedule with trigger")
            << (fallbacks() + Rows { trigger(holidayTemplate, HolidayKind, 600, "Restart", QByteArray()) })
            << QStringList { "2026-07-15=US" } << QStringList() << true << QTime(10, 0) << holidayAllDay
            << QVariant(kindMap("Holiday",
                   { { "scheduleType", "Trigger" }, { "scheduleTypeToolTip", QString() },
                       { "timeRangeText", "10:00" }, { "name", "Restart" }, { "isValid", true } }));

        // 9:00 is minute 540, exactly the slot's start, so the start is inclusive while the end is
        // not.
        QTest::newRow("weekday") << fallbacks() << QStringList() << QStringList() << true << QTime(9, 0)
                                 << weeklyMap("Wednesday", timed("9:00 - 17:00", "Weekly", "/shows/weekly"))
                                 << noTrigger;
        // 2006-07-13 is the template for Thursdays. It has the right kind and covers 9:00, but the
        // weekday does not match, so the default row answers.
        QTest::newRow("weekday of another day is not used")
            << Rows { slot("2006-07-13", Weekly, 540, 1020, "Thursday", "/t"), fallbacks().at(2) }
            << QStringList() << QStringList() << true << QTime(9, 0)
            << kindMap("Default", timed("0:00 - 23:59", "Default", "/shows/default")) << noTrigger;
        QTest::newRow("weekly trigger")
            << (fallbacks() + Rows { trigger(templateWednesday, Weekly, 540, "Wake", shutdownExtra()) })
            << QStringList() << QStringList() << true << QTime(9, 0)
            << weeklyMap("Wednesday", timed("9:00 - 17:00", "Weekly", "/shows/weekly"))
            << QVariant(weeklyMap("Wednesday",
                   { { "scheduleType", "Trigger" }, { "scheduleTypeToolTip", QString() },
                       { "timeRangeText", "9:00" }, { "name", "Wake" },
                       { "executableInfo", shutdownPrograms() }, { "isValid", true } }));
        QTest::newRow("weekly whole-day slot names the queried weekday")
            << Rows { slot(templateWednesday, Weekly, -1, -1, "", "/w") } << QStringList() << QStringList()
            << true << QTime(9, 0) << weeklyMap("Wednesday", allDay("/w")) << noTrigger;
        QTest::newRow("default") << Rows { fallbacks().at(2) } << QStringList() << QStringList() << true
                                 << QTime(18, 30)
                                 << kindMap("Default", timed("0:00 - 23:59", "Default", "/shows/default"))
                                 << noTrigger;
        // 18:30 is minute 1110, past the slot's end at 60. The view type stays "Default" because
        // that kind has a row; compare the next case, where the kind is "Unknown".
        QTest::newRow("default with rows but none covering")
            << Rows { slot(defaultTemplate, Default, 0, 60, "Night", "/n") } << QStringList() << QStringList()
            << true << QTime(18, 30) << kindMap("Default", notScheduled()) << noTrigger;
        // With no rows at all, the answer has both a url and a trigger entry, and neither carries
        // isValid. In the other cases without a match the trigger key is absent.
        QTest::newRow("nothing at all")
            << Rows() << QStringList() << QStringList() << true << QTime(10, 0)
            << QVariantMap { { "viewType", "Unknown" }, { "scheduleType", "Not Scheduled" },
                   { "scheduleTypeToolTip", notScheduledTip() } }
            << QVariant(QVariantMap { { "viewType", "Unknown" }, { "scheduleType", "Not Scheduled" },
                   { "scheduleTypeToolTip", notScheduledTip() } });
    }

    void resolvesByKindOfDay()
    {
        QFETCH(Rows, rows);
        QFETCH(QStringList, fileHolidays);
        QFETCH(QStringList, holidayFileDates);
        QFETCH(bool, useFileHolidays);
        QFETCH(QTime, time);
        QFETCH(QVariantMap, url);
        QFETCH(QVariant, trigger);

        const QString path = newPath();
        QVERIFY(writeScheduleFile(path, rows, fileHolidays));
        // No dates means no file, which is a different case from a file that does not list the
        // day.
        if (!holidayFileDates.isEmpty()) {
            QVERIFY(writeHolidayFile(holidayFilePath(), { "holidays_en_tbl|en|default" },
                { { "holidays_en_tbl", holidayFileDates } }));
        }

        KvDataInfo::ErrorInfo error;
        // Starts out as failed, so the check below passes only if a successful call resets the
        // flag.
        error.failed = true;
        const KvDataInfo::ScheduledItems items
            = KvDataInfo::resolveSchedule(QDateTime(wednesday, time), path, english, useFileHolidays, &error);
        QVERIFY2(!error.failed, qPrintable(error.message));
        // A URL item is expected even when nothing is scheduled, because the answer then says so
        // through this item.
        QVERIFY(items.contains(KvDefs::TIT_Url));

        const QVariantMap info = KvDataInfo::scheduleInfoMap(items, english);
        QCOMPARE(info.value("url").toMap(), url);
        // An invalid QVariant in the trigger column stands for "the key must be absent", which an
        // empty map could not express.
        QCOMPARE(info.contains("trigger"), trigger.isValid());
        if (trigger.isValid())
            QCOMPARE(info.value("trigger").toMap(), trigger.toMap());
        QVERIFY(!info.contains("error"));
        QVERIFY(!info.contains("dateTimeString"));
    }

    // Checks the raw items instead of the map made from them, above all that seconds survive,
    // since the map shows just hours and minutes.
    void itemsCarryTheirRowValues()
    {
        const QString path = newPath();
        QVERIFY(writeScheduleFile(path,
            { slot(templateWednesday, Weekly, 540.5, 1020.25, "W", "/w"),
                trigger(templateWednesday, Weekly, 600, "T", shutdownExtra()) }));
        const KvDataInfo::ScheduledItems items
            = KvDataInfo::resolveSchedule(QDateTime(wednesday, QTime(10, 0)), path, english, true, nullptr);
        const KvDataInfo::ScheduledItem url = items.value(KvDefs::TIT_Url);
        // The item keeps the stored template date, not the queried day 2026-07-15.
        QCOMPARE(url.date, QDate(2006, 7, 12));
        // 540.5 minutes is 9:00:30, and the end of 1020.25 is 17:00:15, a quarter of a minute past
        // 17:00.
        QCOMPARE(url.from, QTime(9, 0, 30));
        QCOMPARE(url.to, QTime(17, 0, 15));
        QCOMPARE(url.dateType, int(KvDefs::DIT_DayOfWeek));
        QCOMPARE(url.type, int(KvDefs::TIT_Url));
        QVERIFY(!url.isDefault);
        QVERIFY(!url.hasEntries);
        const KvDataInfo::ScheduledItem found = items.value(KvDefs::TIT_Trigger);
        QCOMPARE(found.executableInfos.size(), 1);
        QCOMPARE(found.executableInfos.first().path(), QStringLiteral("shutdown.exe"));
        QCOMPARE(found.from, QTime(10, 0));
    }

    void failures_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        // The placeholder is needed because this slot runs before init() has created the folder. A
        // message ending in a blank is a prefix, with the driver's own text expected after it.
        QTest::addColumn<QString>("path"); // "<dir>/..." is made inside the test folder
        QTest::addColumn<QString>("message");

        const QDateTime valid(wednesday, QTime(10, 0));
        QTest::newRow("invalid date and time") << QDateTime() << "<dir>/file.orvad"
                                               << "The specified date and time is invalid.";
        // February has no 30th, so the date is invalid although a time is given.
        QTest::newRow("invalid date") << QDateTime(QDate(2026, 2, 30), QTime(10, 0)) << "<dir>/file.orvad"
                                      << "The specified date and time is invalid.";
        QTest::newRow("empty path") << valid << ""
                                    << "The specified data path is empty.";
        QTest::newRow("missing file") << valid << "<dir>/missing.orvad"
                                      << "The specified data path does not exist. (<dir>/missing.orvad)";
        QTest::newRow("a folder cannot be opened") << valid << "<dir>/folder.orvad"
                                                   << "Unable to open the file. ";
    }

    void failures()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, path);
        QFETCH(QString, message);
        // Created for every row, so the rows with an invalid date point to a file that could be
        // read and can fail for the date alone.
        QVERIFY(writeScheduleFile(m_dir->filePath("file.orvad"), fallbacks()));
        // A folder passes a check for existence, so this case gets as far as opening the database.
        QVERIFY(QDir(m_dir->path()).mkdir("folder.orvad"));
        path.replace("<dir>", m_dir->path());
        message.replace("<dir>", m_dir->path());
        const QStringList connections = QSqlDatabase::connectionNames();

        KvDataInfo::ErrorInfo error;
        const KvDataInfo::ScheduledItems items
            = KvDataInfo::resolveSchedule(dateTime, path, english, true, &error);
        QVERIFY(items.isEmpty());
        QVERIFY(error.failed);
        if (message.endsWith(QLatin1Char(' '))) {
            // The driver's wording is not fixed here; it just has to be there, so the message must
            // be longer than its prefix.
            QVERIFY2(error.message.startsWith(message) && error.message.size() > message.size(),
                qPrintable(error.message));
        } else {
            QCOMPARE(error.message, message);
        }
        // Early returns must not leave a named connection behind. The next line also rules out one
        // registered under the path itself.
        QCOMPARE(QSqlDatabase::connectionNames(), connections);
        QVERIFY(!QSqlDatabase::contains(path));

        // No error record is fine too.
        QVERIFY(KvDataInfo::resolveSchedule(dateTime, path, english, true, nullptr).isEmpty());
    }

    void successClearsAnEarlierFailure()
    {
        const QString path = newPath();
        QVERIFY(writeScheduleFile(path, fallbacks()));
        // The flag and the text are both filled in, so a call that reset just one of them would be
        // noticed.
        KvDataInfo::ErrorInfo error { true, QStringLiteral("earlier") };
        QVERIFY(!KvDataInfo::resolveSchedule(QDateTime(wednesday, QTime(9, 0)), path, english, true, &error)
                     .isEmpty());
        QVERIFY(!error.failed);
        QVERIFY(error.message.isEmpty());
    }

    void sharedPathConnectionStaysOpenAndUsable()
    {
        const QString path = newPath();
        QVERIFY(writeScheduleFile(path, fallbacks()));
        // Stands for the connection a window keeps open on the same file while the resolver runs.
        QSqlDatabase shared = KvDataInfo::databaseForFile(path);
        QVERIFY(shared.open());
        const QStringList connections = QSqlDatabase::connectionNames();

        // Takes both ways of looking up holidays, since each could disturb the shared connection
        // differently. No holiday file exists here, so both end at the weekly row.
        for (const bool useFileHolidays : { true, false }) {
            const KvDataInfo::ScheduledItems items = KvDataInfo::resolveSchedule(
                QDateTime(wednesday, QTime(9, 0)), path, english, useFileHolidays, nullptr);
            QCOMPARE(items.value(KvDefs::TIT_Url).name, QStringLiteral("Weekly"));
        }

        QVERIFY2(shared.isOpen(), "the window's connection was closed by the resolver");
        QVERIFY(KvDataInfo::databaseForFile(path).isOpen());
        QCOMPARE(QSqlDatabase::connectionNames(), connections);
        // Being open is not enough: the connection must still read all 3 rows and, below, write a
        // new one. The insert would fail if a lock from the resolver were left on the file.
        QSqlQuery query(shared);
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM schedule_tbl")) && query.next());
        QCOMPARE(query.value(0).toInt(), 3);
        query.finish();
        QVERIFY(query.exec(QStringLiteral("INSERT INTO schedule_tbl (version, updatetime, date) "
                                          "VALUES ('3.0.0.0', '2026-01-01 00:00:00', '2026-07-16')")));
        KvDataInfo::closeDatabase(shared);
    }

    void resolvingWhileTheWindowHoldsATransaction()
    {
        // A window in the middle of saving: the resolver reads what is committed and leaves the
        // window's transaction alone.
        const QString path = newPath();
        QVERIFY(writeScheduleFile(path, fallbacks()));
        QSqlDatabase shared = KvDataInfo::databaseForFile(path);
        QVERIFY(shared.open());
        QVERIFY(shared.transaction());
        QSqlQuery query(shared);
        // Uncommitted, so other connections to the file still see the three rows. Finding "Weekly"
        // below shows that the resolver did not read through this connection.
        QVERIFY(query.exec(QStringLiteral("DELETE FROM schedule_tbl")));
        const KvDataInfo::ScheduledItems items
            = KvDataInfo::resolveSchedule(QDateTime(wednesday, QTime(9, 0)), path, english, true, nullptr);
        QCOMPARE(items.value(KvDefs::TIT_Url).name, QStringLiteral("Weekly"));
        // Rolling back succeeds just while a transaction is open, so this also shows that the
        // resolver neither committed nor ended it.
        QVERIFY(shared.rollback());
        KvDataInfo::closeDatabase(shared);
    }

    void missingHolidayFileIsNotCreated()
    {
        const QString path = newPath();
        QVERIFY(writeScheduleFile(path, fallbacks()));
        const QString holidayFile = holidayFilePath();
        const QString holidaysFolder = QFileInfo(holidayFile).absolutePath();

        // Without the holidays folder, and with it (where opening would create the file).
        for (const bool withFolder : { false, true }) {
            // The order false, then true is needed because the folder stays once it is made. The
            // first pass also checks, at the end, that the resolver does not create the folder.
            if (withFolder)
                QVERIFY(QDir().mkpath(holidaysFolder));
            QVERIFY(!QFileInfo::exists(holidayFile));
            QVERIFY(!KvDataInfo::isHolidayInHolidayDatabase(wednesday, english));
            const KvDataInfo::ScheduledItems items = KvDataInfo::resolveSchedule(
                QDateTime(wednesday, QTime(9, 0)), path, english, false, nullptr);
            // A missing file means no holiday, so the weekly row answers.
            QCOMPARE(items.value(KvDefs::TIT_Url).dateType, int(KvDefs::DIT_DayOfWeek));
            QVERIFY2(!QFileInfo::exists(holidayFile), qPrintable(holidayFile));
            QCOMPARE(QFileInfo::exists(holidaysFolder), withFolder);
        }
    }

    void hotJournalIsRolledBackBeforeResolving_data()
    {
        QTest::addColumn<bool>("inHolidayFile"); // the killed writer held the holiday file, not the schedule
        QTest::newRow("schedule file") << false;
        QTest::newRow("holiday file") << true;
    }

    void hotJournalIsRolledBackBeforeResolving()
    {
        // A save killed during its commit leaves a sound file with a hot journal: the answer must be the
        // one of the file before that save, never "Not Scheduled" because every statement failed.
        QFETCH(bool, inHolidayFile);
        const QString path = newPath();
        QVERIFY(writeScheduleFile(path, fallbacks()));
        QVERIFY(writeHolidayFile(holidayFilePath(), { "holidays_en_tbl|en|default" },
            { { "holidays_en_tbl", { wednesdayText } } }));
        const QDateTime at(wednesday, QTime(10, 0));
        // Makes the resolver read both files in one call: the schedule file for the rows and the
        // holiday file for the holiday check. Damage to either one can therefore change the
        // answer.
        const bool useFileHolidays = false;
        const QVariantMap expected = KvDataInfo::scheduleInfoMap(
            KvDataInfo::resolveSchedule(at, path, english, useFileHolidays, nullptr), english);
        // Pins the reference down first. Without this, two equally wrong answers would compare as
        // equal later on.
        QCOMPARE(expected.value("url").toMap(), holidayAllDay);

        const QString target = inHolidayFile ? holidayFilePath() : path;
        QString why;
        // Each statement would change the answer if its half-written state were read: an empty
        // holiday table leads to the weekly row, and the update puts "half-written" in place of
        // the URL.
        QVERIFY2(kvMakeHotJournal(target,
                     inHolidayFile ? QStringLiteral("DELETE FROM holidays_en_tbl")
                                   : QStringLiteral("UPDATE schedule_tbl SET url = 'half-written'"),
                     &why),
            qPrintable(why));

        // A copy as the crash left it resolves like the file after recovery (and the copy is recovered).
        const QString hotFile = inHolidayFile ? path : m_dir->filePath(QStringLiteral("hot-copy.orvad"));
        // SQLite finds a journal by its name next to the database, so file and journal have to be
        // copied together. A holiday file is read from its fixed place and cannot be swapped for a
        // copy.
        if (!inHolidayFile)
            QVERIFY(kvCopyWithJournal(path, hotFile));
        KvDataInfo::ErrorInfo error;
        const QVariantMap fromHotFile = KvDataInfo::scheduleInfoMap(
            KvDataInfo::resolveSchedule(at, hotFile, english, useFileHolidays, &error), english);
        QVERIFY2(!error.failed, qPrintable(error.message));
        QCOMPARE(fromHotFile, expected);
        // SQLite's rollback journal is named after the database with "-journal" added. It
        // disappears once the rollback is done, so its absence shows that recovery took place and
        // was not just skipped.
        const QString hotJournal = (inHolidayFile ? target : hotFile) + QStringLiteral("-journal");
        QVERIFY2(!QFileInfo::exists(hotJournal), "the journal was not rolled back");

        // The file itself, recovered by an ordinary connection, gives the same answer.
        QVERIFY(withConnection(target, [](QSqlDatabase& db) {
            QSqlQuery query(db);
            return query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next()
                && query.value(0).toString() == QLatin1String("ok");
        }));
        QCOMPARE(KvDataInfo::scheduleInfoMap(
                     KvDataInfo::resolveSchedule(at, path, english, useFileHolidays, nullptr), english),
            expected);
    }

    void readConnectionOpensAnyNameAndNeverCreatesAFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "plain.orvad";
        // If the name were put into a SQLite URI unescaped, "?" would start the options, "#" would
        // cut off the rest, "%20" would turn into a blank and "mode=ro" would be taken as an
        // option.
        QTest::newRow("URI characters") << "a?b#c%20d&mode=ro.orvad";
        QTest::newRow("blank and non-ASCII") << "予定 表.orvad";
    }

    void readConnectionOpensAnyNameAndNeverCreatesAFile()
    {
        QFETCH(QString, name);
        const QString path = m_dir->filePath(name);
        const QString connectionName = QStringLiteral("reader");
        {
            // The inner block makes sure that db and query are gone before removeDatabase() below.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
            KvSqlReadConnection::configure(db, path, QLatin1String(KvDataInfo::BusyTimeoutOption));
            QString error;
            // The file does not exist yet, and a plain SQLite open would create it. The connection
            // has to fail with a message and leave the folder empty.
            QVERIFY(!KvSqlReadConnection::open(db, &error));
            QVERIFY(!error.isEmpty());
            QVERIFY2(QDir(m_dir->path()).entryList(QDir::Files).isEmpty(), "opening created a file");

            QVERIFY(writeScheduleFile(path, fallbacks()));
            // The same connection object is opened again after its failure, now that the file is
            // there, without being configured a second time.
            QVERIFY2(KvSqlReadConnection::open(db, &error), qPrintable(error));
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM schedule_tbl")) && query.next());
            QCOMPARE(query.value(0).toInt(), 3);
            // Reading works and writing is refused, so the connection is read-only and not merely
            // unused for writing.
            QVERIFY2(!query.exec(QStringLiteral("DELETE FROM schedule_tbl")), "the connection can write");
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
        // The list must hold exactly the given name. A name cut short or decoded on the way would
        // show up as a second file.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { name });
    }

    void failingStatementsAreReportedAsFailures_data()
    {
        // Statements are separated by "; ", because exec() runs one at a time. The prefix
        // "holiday:" sends them to the holiday file.
        QTest::addColumn<QString>("damage"); // run on the schedule file, or on the holiday file ("holiday:")
        QTest::addColumn<bool>("useFileHolidays");
        QTest::addColumn<QString>("message");

        // The table exists and still has a date column, so the failure comes from the columns the
        // query cannot find.
        QTest::newRow("schedule table without its columns")
            << "DROP TABLE schedule_tbl; CREATE TABLE schedule_tbl (id INTEGER PRIMARY KEY, date TEXT)"
            << true << "Unable to read the schedule file. ";
        // The fixture has no row for the date itself, so the search has to reach the holiday
        // check, where the copy is missing.
        QTest::newRow("no holiday copy in the schedule file")
            << "DROP TABLE holidays_tbl" << true << "Unable to read the schedule file. ";
        QTest::newRow("holiday file without its language table")
            << "holiday:DROP TABLE holidays_en_tbl" << false << "Unable to read the holiday file. ";
        QTest::newRow("holiday file without its table list")
            << "holiday:DROP TABLE tables_tbl" << false << "Unable to read the holiday file. ";
        QTest::newRow("holiday file that is no database")
            << "holiday:garbage" << false << "Unable to read the holiday file. ";
    }

    void failingStatementsAreReportedAsFailures()
    {
        QFETCH(QString, damage);
        QFETCH(bool, useFileHolidays);
        QFETCH(QString, message);
        const QString path = newPath();
        QVERIFY(writeScheduleFile(path, fallbacks()));
        QVERIFY(writeHolidayFile(holidayFilePath(), { "holidays_en_tbl|en|default" },
            { { "holidays_en_tbl", { wednesdayText } } }));
        const bool inHolidayFile = damage.startsWith(QLatin1String("holiday:"));
        // 8 is the length of "holiday:".
        const QString statements = inHolidayFile ? damage.mid(8) : damage;
        const QString target = inHolidayFile ? holidayFilePath() : path;
        if (statements == QLatin1String("garbage")) {
            // 4096 bytes of "x" replace the content. The file can be opened, but it lacks the
            // SQLite header, so the first statement on it fails.
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.write(QByteArray(4096, 'x')) == 4096);
        } else {
            QVERIFY(withConnection(target, [&](QSqlDatabase& db) {
                for (const QString& statement : statements.split(QStringLiteral("; "))) {
                    if (!exec(db, statement))
                        return false;
                }
                return true;
            }));
        }
        const QStringList connections = QSqlDatabase::connectionNames();

        KvDataInfo::ErrorInfo error;
        const KvDataInfo::ScheduledItems items = KvDataInfo::resolveSchedule(
            QDateTime(wednesday, QTime(10, 0)), path, english, useFileHolidays, &error);
        // Some lookups may have worked before the failing one, but the answer must be a failure
        // with no items, not a partial result.
        QVERIFY2(error.failed, "a failed statement was answered as a schedule");
        QVERIFY(items.isEmpty());
        QVERIFY2(error.message.startsWith(message) && error.message.size() > message.size(),
            qPrintable(error.message));
        QCOMPARE(QSqlDatabase::connectionNames(), connections);
    }

    void holidayDatabasePathIsInTheConfigurationFolder()
    {
        // The file is chosen by the territory, US or JP, not by the language.
        QCOMPARE(KvDataInfo::holidayDatabasePath(english),
            KvConfig::configDirPath() + QStringLiteral("/holidays/holidays_US.db"));
        QCOMPARE(KvDataInfo::holidayDatabasePath(QLocale(QLocale::Japanese, QLocale::Japan)),
            KvConfig::configDirPath() + QStringLiteral("/holidays/holidays_JP.db"));
        QVERIFY(KvConfig::configDirPath().startsWith(QDir::homePath()));
    }

    void holidaysTableOfTheHolidayFile_data()
    {
        QTest::addColumn<QStringList>("languageRows");
        // These are tables that list the day. The others exist as well and list just 2026-01-01,
        // so a negative result does not come from a missing table.
        QTest::addColumn<QStringList>("listingTables"); // tables listing 2026-07-15
        QTest::addColumn<bool>("holiday");

        QTest::newRow("the language's table")
            << QStringList { "holidays_en_tbl|en|", "holidays_ja_tbl|ja|default" }
            << QStringList { "holidays_en_tbl" } << true;
        // The default table lists the day, but a row for the language exists and settles it. The
        // tables are not searched one after another.
        QTest::newRow("the language's table does not list it")
            << QStringList { "holidays_en_tbl|en|", "holidays_ja_tbl|ja|default" }
            << QStringList { "holidays_ja_tbl" } << false;
        QTest::newRow("the default language's table without a row of the language")
            << QStringList { "holidays_ja_tbl|ja|default" } << QStringList { "holidays_ja_tbl" } << true;
        // The recorded name is followed when it has the form holidays_xx_tbl, even if its language
        // part differs from the row's code.
        QTest::newRow("a recorded name the program writes, of another language")
            << QStringList { "holidays_fr_tbl|en|" } << QStringList { "holidays_fr_tbl" } << true;
        // Both tables list the day, yet with neither a row for "en" nor a default, no table is
        // chosen.
        QTest::newRow("no language row and no default")
            << QStringList { "holidays_ja_tbl|ja|" } << QStringList { "holidays_ja_tbl", "holidays_en_tbl" }
            << false;
        // other_tbl exists and lists the day, but its name is not of the accepted form. The
        // language's own table is asked instead, and it does not list the day.
        QTest::newRow("a foreign table name is not used")
            << QStringList { "other_tbl|en|default" } << QStringList { "other_tbl" } << false;
        QTest::newRow("a foreign table name falls back to the language's table")
            << QStringList { "other_tbl|en|default" } << QStringList { "other_tbl", "holidays_en_tbl" }
            << true;
        QTest::newRow("a name carrying SQL falls back to the language's table")
            << QStringList { "holidays_en_tbl\" WHERE 0 UNION SELECT 1 --|en|" }
            << QStringList { "holidays_en_tbl" } << true;
        // Pasted into a query, the quote in this name would end the table name, and UNION SELECT 1
        // would return a row for any date. Expecting false tells that apart from the row above,
        // where the right answer is true anyway.
        QTest::newRow("a name carrying SQL is never run")
            << QStringList { "holidays_en_tbl\" WHERE 0 UNION SELECT 1 --|en|" }
            << QStringList { "holidays_ja_tbl" } << false;
        // The substitute name is built from the language of the chosen row, "ja", and not from the
        // queried language "en".
        QTest::newRow("the default row's own language when its name is foreign")
            << QStringList { "x|ja|default" } << QStringList { "holidays_ja_tbl" } << true;
    }

    void holidaysTableOfTheHolidayFile()
    {
        QFETCH(QStringList, languageRows);
        QFETCH(QStringList, listingTables);
        QFETCH(bool, holiday);

        // All four tables are created in every case. A name in listingTables that is missing here
        // would add a fifth and upset the count of 6 below.
        QMap<QString, QStringList> tables {
            { "holidays_en_tbl", { "2026-01-01" } },
            { "holidays_ja_tbl", { "2026-01-01" } },
            { "holidays_fr_tbl", { "2026-01-01" } },
            { "other_tbl", { "2026-01-01" } },
        };
        for (const QString& table : listingTables)
            tables[table] << wednesdayText;
        QVERIFY(writeHolidayFile(holidayFilePath(), languageRows, tables));
        const qint64 size = QFileInfo(holidayFilePath()).size();
        const QStringList connections = QSqlDatabase::connectionNames();

        QCOMPARE(KvDataInfo::isHolidayInHolidayDatabase(wednesday, english), holiday);
        // No table lists this day, so an answer that ignored the date would be caught here.
        QVERIFY(!KvDataInfo::isHolidayInHolidayDatabase(QDate(2026, 7, 16), english));
        QVERIFY(!KvDataInfo::isHolidayInHolidayDatabase(QDate(), english));
        QCOMPARE(QSqlDatabase::connectionNames(), connections);
        // Asking must not write to the file, and an unchanged size is a cheap sign of that.
        QCOMPARE(QFileInfo(holidayFilePath()).size(), size);
        // The file's tables are untouched (nothing was dropped through a crafted name).
        QVERIFY(withConnection(holidayFilePath(), [&](QSqlDatabase& db) {
            QSqlQuery query(db);
            // Six tables: the four above plus info_tbl and tables_tbl. The indexes behind the
            // UNIQUE columns have another type in sqlite_master and are not counted.
            return query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table'"))
                && query.next() && query.value(0).toInt() == 6;
        }));
    }

    void holidayInScheduleFile()
    {
        const QString path = newPath();
        // Two neighbouring days with different territories, so date and territory both have to
        // match: the 16th is a holiday for the Japanese locale and none for the US one.
        QVERIFY(writeScheduleFile(path, {}, { "2026-07-15=US", "2026-07-16=JP" }));
        QVERIFY(withConnection(path, [](QSqlDatabase& db) {
            return KvDataInfo::isHolidayInScheduleFile(db, wednesday, english)
                && !KvDataInfo::isHolidayInScheduleFile(db, QDate(2026, 7, 16), english)
                && KvDataInfo::isHolidayInScheduleFile(
                    db, QDate(2026, 7, 16), QLocale(QLocale::Japanese, QLocale::Japan))
                && !KvDataInfo::isHolidayInScheduleFile(db, QDate(), english);
        }));
    }

    void executableInfosFromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("programs") << QByteArray(R"({"executableInfo":[{"name":"a"},{"name":"b","type":1}]})")
                                  << QStringList { "a", "b" };
        // Numbers, strings, null and nested arrays are passed over one by one, and the object
        // between them is still used.
        QTest::newRow("non-object elements skipped")
            << QByteArray(R"({"executableInfo":[1,"x",{"name":"c"},null,[]]})") << QStringList { "c" };
        QTest::newRow("member not an array")
            << QByteArray(R"({"executableInfo":{"name":"a"}})") << QStringList();
        QTest::newRow("no member") << QByteArray(R"({"programs":[{"name":"a"}]})") << QStringList();
        QTest::newRow("array document") << QByteArray(R"([{"name":"a"}])") << QStringList();
        // Cut off in the middle of the array. Broken, empty and differently shaped documents all
        // give an empty list rather than an error.
        QTest::newRow("not JSON") << QByteArray("{\"executableInfo\":[") << QStringList();
        QTest::newRow("empty") << QByteArray() << QStringList();
    }

    void executableInfosFromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, names);
        QStringList found;
        for (const KvExecutableInfo& info : KvDataInfo::executableInfosFromJson(json))
            found << info.name();
        QCOMPARE(found, names);
    }

    void storedTimesBecomeTimesOfDay_data()
    {
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QTime>("time");
        // Stored minutes can lie outside the range of a QTime. 1440 and above become the last
        // millisecond of the day, and negative values, which mark whole-day entries, become an
        // invalid time.
        QTest::newRow("midnight") << 0.0 << QTime(0, 0);
        QTest::newRow("fraction") << 600.5 << QTime(10, 0, 30);
        QTest::newRow("1440") << 1440.0 << QTime(23, 59, 59, 999);
        QTest::newRow("beyond") << 2000.0 << QTime(23, 59, 59, 999);
        QTest::newRow("negative") << -1.0 << QTime();
        // This is 0.000006 ms before midnight. Rounded to whole milliseconds it would be 86400000,
        // one more than a QTime can hold, so the upper limit has to apply here as well.
        QTest::newRow("just below 1440") << 1439.9999999999 << QTime(23, 59, 59, 999);
    }

    void storedTimesBecomeTimesOfDay()
    {
        QFETCH(double, minutes);
        QFETCH(QTime, time);
        QCOMPARE(KvDataInfo::timeFromMinutes(minutes), time);
    }

    void minuteOfTheQuery()
    {
        QCOMPARE(KvDataInfo::minuteOfDay(QTime(10, 0, 30)), 600.5);
        // The counterpart of timeFromMinutes(1440): the last millisecond maps back to 1440.0, so a
        // stored end of day survives the round trip. One millisecond earlier is converted plainly
        // and stays below.
        QCOMPARE(KvDataInfo::minuteOfDay(QTime(23, 59, 59, 999)), 1440.0);
        QCOMPARE(KvDataInfo::minuteOfDay(QTime(0, 0)), 0.0);
        QVERIFY(KvDataInfo::minuteOfDay(QTime(23, 59, 59, 998)) < 1440.0);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Comes before any test is run. Zero or more means that this process acted as the writer and
    // ends with that exit code; a negative value means an ordinary test run.
    const int writer = kvHotJournalChildMain();
    if (writer >= 0)
        return writer;
    TestKvDataResolver test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_kvdataresolver.moc"
