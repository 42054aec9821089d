/*
 * Checks a single KvTimeInfo without any window: its conversions between numbers and clock times,
 * its reading from a database row, its rules for short ranges, its copies, and its programs as
 * JSON and variant lists. The row tests share one in-memory SQLite table, created before the first
 * test; the helper empties it, inserts one row and hands the positioned query to fromSqlRecord().
 * Tests with a _data partner run once for each row of that partner. Refused input is expected to
 * leave a slot as it was, so many tests check the old values as well as the result.
 */
#include "kvtimeinfo.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <limits>

class TestKvTimeInfo : public QObject {
    Q_OBJECT
private:
    // An in-memory SQLite database lives as long as its connection, so this one stays open for the
    // whole run and keeps the table between tests.
    QSqlDatabase m_db;

    // One row of schedule_tbl read back through a query positioned on it.
    void readRow(KvTimeInfo& info, const QString& values, bool* read = nullptr)
    {
        // The values are inserted as raw SQL text, so a test can write literals such as 1e999 or
        // 'nan' and have SQLite store them by its own rules.
        QSqlQuery q(m_db);
        // Emptying the table first lets the tests use the same id again and makes next() land on
        // the new row.
        QVERIFY(q.exec(QStringLiteral("DELETE FROM schedule_tbl")));
        QVERIFY2(q.exec(QStringLiteral(
                     "INSERT INTO schedule_tbl (id, date, date_type, name, start_time, end_time, "
                     "type, url, extra) VALUES (%1)")
                            .arg(values)),
            qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM schedule_tbl")));
        QVERIFY(q.next());
        const bool made = info.fromSqlRecord(q);
        if (read)
            *read = made;
    }

private slots:
    void initTestCase()
    {
        // A connection name of its own keeps this database apart from the default connection.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("timeinfo"));
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(m_db.open());
        QSqlQuery q(m_db);
        // The column types matter to the tests: SQLite stores 2.0 in an INTEGER column as the
        // integer 2, but keeps 1.5 as a float and 'url' as text.
        QVERIFY(q.exec(
            QStringLiteral("CREATE TABLE schedule_tbl (id INTEGER PRIMARY KEY, date TEXT, date_type "
                           "INTEGER, name TEXT, start_time REAL, end_time REAL, type INTEGER, url TEXT, "
                           "extra TEXT)")));
    }

    void conversions()
    {
        // QTime cannot hold 24:00, so minute 1440 becomes the last millisecond of the day, and the
        // way back turns that millisecond into exactly 1440.
        QCOMPARE(KvTimeInfo::minutesToTime(1440), QTime(23, 59, 59, 999));
        // 570 minutes are 9:30, and the remaining half minute becomes 30 seconds.
        QCOMPARE(KvTimeInfo::minutesToTime(570.5), QTime(9, 30, 30));
        QVERIFY(!KvTimeInfo::minutesToTime(-1).isValid());
        QVERIFY(KvTimeInfo::minutesToTime(-1).isNull()); // no time at all, the value of a whole-day slot
        QCOMPARE(KvTimeInfo::timeToMinutes(QTime(23, 59, 59, 999)), 1440.0);
        // The milliseconds are dropped: with them, 09:30:30.500 would give about 570.508 instead
        // of 570.5.
        QCOMPARE(KvTimeInfo::timeToMinutes(QTime(9, 30, 30, 500)), 570.5);
        QCOMPARE(KvTimeInfo::secondsToTime(86400), QTime(23, 59, 59, 999));
        QCOMPARE(KvTimeInfo::secondsToTime(5400), QTime(1, 30));
        QCOMPARE(KvTimeInfo::timeToSeconds(QTime(23, 59, 59, 999)), 86400.0);
    }

    void conversionsOfValuesBeyondTheDay_data()
    {
        // Values no editing produces but a file or another program can hold; none may reach the int
        // conversion out of its range.
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QTime>("time");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << QTime();
        QTest::newRow("minus infinity") << -inf << QTime();
        QTest::newRow("infinity") << inf << QTime(23, 59, 59, 999);
        QTest::newRow("far below the day") << -1e10 << QTime();
        QTest::newRow("far beyond the day") << 1e10 << QTime(23, 59, 59, 999);
        QTest::newRow("below int range") << -1e300 << QTime();
        // -0.00001 minutes are -0.6 milliseconds, less than one whole millisecond, and count as
        // 00:00. The next row, -0.001 minutes, is 60 milliseconds before midnight and gives no
        // time.
        QTest::newRow("less than a millisecond before midnight") << -0.00001 << QTime(0, 0);
        QTest::newRow("milliseconds before midnight") << -0.001 << QTime();
    }

    void conversionsOfValuesBeyondTheDay()
    {
        QFETCH(double, minutes);
        QFETCH(QTime, time);
        QCOMPARE(KvTimeInfo::minutesToTime(minutes), time);
        // The same rows serve the conversion from seconds. Multiplying by 60 leaves NaN and the
        // infinities as they are, and even -1e300 stays finite.
        QCOMPARE(KvTimeInfo::secondsToTime(minutes * 60.0), time);
    }

    // Refused rows expect null times and an invalid date, accepted ones the times and type as
    // read. The type column is not compared for refused rows.
    void rowsThatAreNoSlot_data()
    {
        // id, date, date_type, name, start_time, end_time, type, url, extra
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<int>("type");

        QTest::newRow("type no kind of slot")
            << "1, '2026-03-01', 1, 'x', 60, 120, 9, 'u', ''" << false << QTime() << QTime() << 0;
        QTest::newRow("negative type")
            << "1, '2026-03-01', 1, 'x', 60, 120, -3, 'u', ''" << false << QTime() << QTime() << 0;
        QTest::newRow("fractional type")
            << "1, '2026-03-01', 1, 'x', 60, 120, 1.5, 'u', ''" << false << QTime() << QTime() << 0;
        QTest::newRow("huge type") << "1, '2026-03-01', 1, 'x', 60, 120, 1e300, 'u', ''" << false << QTime()
                                   << QTime() << 0;
        QTest::newRow("kind of day no kind")
            << "1, '2026-03-01', 77, 'x', 60, 120, 1, 'u', ''" << false << QTime() << QTime() << 0;
        // 'nan' is not a number to SQLite, so even the REAL column keeps it as text, and the row
        // is refused.
        QTest::newRow("start NaN as text")
            << "1, '2026-03-01', 1, 'x', 'nan', 120, 1, 'u', ''" << false << QTime() << QTime() << 0;
        // 1e999 is too large for a double and becomes infinity. Reading a row is stricter here
        // than minutesToTime(), which turns infinity into the end of the day.
        QTest::newRow("end infinite")
            << "1, '2026-03-01', 1, 'x', 60, 1e999, 1, 'u', ''" << false << QTime() << QTime() << 0;
        QTest::newRow("start minus infinity")
            << "1, '2026-03-01', 1, 'x', -1e999, 120, 1, 'u', ''" << false << QTime() << QTime() << 0;
        // Unlike a number that names no kind, text in the type column does not refuse the row; it
        // reads as type 0.
        QTest::newRow("type as text keeps its old meaning")
            << "1, '2026-03-01', 1, 'x', 60, 120, 'url', 'u', ''" << true << QTime(1, 0) << QTime(2, 0) << 0;
        QTest::newRow("start far below the day is whole-day")
            << "1, '2026-03-01', 1, 'x', -1e10, -1e10, 1, 'u', ''" << true << QTime() << QTime() << 1;
        // 1e10 is finite, so it is limited to the end of the day instead of refusing the row.
        QTest::newRow("end far beyond the day is its end")
            << "1, '2026-03-01', 1, 'x', 60, 1e10, 1, 'u', ''" << true << QTime(1, 0)
            << QTime(23, 59, 59, 999) << 1;
        QTest::newRow("integral float type")
            << "1, '2026-03-01', 1, 'x', 60, 120, 2.0, 'u', ''" << true << QTime(1, 0) << QTime(2, 0) << 2;
    }

    void rowsThatAreNoSlot()
    {
        QFETCH(QString, values);
        QFETCH(bool, read);
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(int, type);
        KvTimeInfo info;
        // Starts as the opposite of the expected result. A failed check inside readRow() returns
        // from the helper alone and leaves this variable unset, and the comparison below then
        // fails.
        bool made = !read;
        readRow(info, values, &made);
        QCOMPARE(made, read);
        QCOMPARE(info.from(), from);
        QCOMPARE(info.to(), to);
        if (read)
            QCOMPARE(int(info.type()), type);
        else
            QVERIFY(!info.date().isValid());
    }

    void sixtySecondRule_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QTime>("newEnd");
        QTest::addColumn<bool>("taken");
        // All rows start from a slot of 09:00 to 10:00. A url slot needs at least 60 seconds, so
        // 09:00:59 is refused and 09:01 taken, while a trigger may be shorter.
        QTest::newRow("url 59 s") << int(KvDefs::TIT_Url) << QTime(9, 0, 59) << false;
        QTest::newRow("url 60 s") << int(KvDefs::TIT_Url) << QTime(9, 1) << true;
        QTest::newRow("url before start") << int(KvDefs::TIT_Url) << QTime(8, 0) << false;
        QTest::newRow("trigger 59 s") << int(KvDefs::TIT_Trigger) << QTime(9, 0, 59) << true;
    }

    void sixtySecondRule()
    {
        QFETCH(int, type);
        QFETCH(QTime, newEnd);
        QFETCH(bool, taken);
        KvTimeInfo info(
            QDate(2026, 1, 5), QTime(9, 0), QTime(10, 0), KvDefs::TimeInfoTypes(type), KvDefs::DIT_Date);
        QSignalSpy toSpy(&info, &KvTimeInfo::toChanged);
        QSignalSpy textSpy(&info, &KvTimeInfo::timeRangeTextChanged);
        info.setTo(newEnd);
        QCOMPARE(info.to(), taken ? newEnd : QTime(10, 0));
        // A refused end must stay silent, and a taken one must announce the end and the text once
        // each.
        QCOMPARE(toSpy.count(), taken ? 1 : 0);
        QCOMPARE(textSpy.count(), taken ? 1 : 0);
    }

    void setRangeRefusesShortRangesOfAnyType()
    {
        KvTimeInfo info(QDate(2026, 1, 5), 540.0, 600.0, KvDefs::TIT_Trigger, KvDefs::DIT_Date);
        // 600 to 600.5 is 30 seconds. setTo() would accept that for a trigger, but setRange()
        // refuses it for any type and leaves the start at 540.
        info.setRange(600, 600.5);
        QCOMPARE(info.fromTimeToMinutes(), 540.0);
        info.setRange(600, 1440);
        // The end is held as the last millisecond of the day but shown as 24:00.
        QCOMPARE(info.timeRangeText(), QStringLiteral("10:00 - 24:00"));
    }

    void copiesDrawNewUuidsAndAssignmentKeepsTheTargets()
    {
        KvTimeInfo source(QDate(2026, 1, 5), 60.0, 120.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
        source.setId(42);
        source.setName(QStringLiteral("a"));
        // 32 hex digits and four hyphens, so the uuid is kept without braces.
        QCOMPARE(source.uuid().size(), 36);
        KvTimeInfo copy(source);
        QVERIFY(copy.uuid() != source.uuid());
        QVERIFY(copy.parent() == nullptr);
        QCOMPARE(copy.id(), 42);
        // Equal although the uuids differ: the comparison looks at the content and not at the
        // identity of the object.
        QVERIFY(copy == source);
        KvTimeInfo target(QDate(), 0.0, 10.0, KvDefs::TIT_Trigger, KvDefs::DIT_Holiday);
        const QString uuid = target.uuid();
        // Assignment takes over the content but keeps the target's uuid, so whoever knows the
        // target by its uuid still finds it.
        target = source;
        QCOMPARE(target.uuid(), uuid);
        QCOMPARE(target.name(), QStringLiteral("a"));
        KvTimeInfo plain;
        QVERIFY(plain.uuid().isEmpty());
    }

    void urlKeepsSlashes()
    {
        KvTimeInfo info;
        QSignalSpy native(&info, &KvTimeInfo::nativePathChanged);
        info.setUrl(QStringLiteral("C:\\data\\show"));
        QCOMPARE(info.url(), QStringLiteral("C:/data/show"));
        QCOMPARE(native.count(), 1);
        // The first call already stored this path with forward slashes, so nothing changes and no
        // second signal is sent.
        info.setUrl(QStringLiteral("C:/data/show"));
        QCOMPARE(native.count(), 1);
    }

    void rowOfWholeDay()
    {
        KvTimeInfo info;
        // A start and end of -1 mark a whole-day slot. It is a default slot yet not valid, so
        // isValid() alone must not be used to reject rows. NULL as extra is accepted.
        readRow(info, QStringLiteral("7, '2026-03-01', 1, 'all', -1, -1, 1, 'D:\\\\x', NULL"));
        QVERIFY(info.isDefault());
        QVERIFY(!info.isValid());
        QCOMPARE(info.timeRangeText(), QStringLiteral(" - "));
        QCOMPARE(info.id(), 7);
        // Reading a row draws no uuid; the id identifies the slot here.
        QVERIFY(info.uuid().isEmpty());
    }

    void rowEndingAt1440()
    {
        KvTimeInfo info;
        readRow(info, QStringLiteral("8, '2006-07-10', 8, 'late', 1380, 1440, 1, 'u', ''"));
        QCOMPARE(info.to(), QTime(23, 59, 59, 999));
        QCOMPARE(info.toTimeToMinutes(), 1440.0);
        QVERIFY(info.timeRangeText().endsWith(QStringLiteral("24:00")));
        QCOMPARE(info.dateType(), KvDefs::DIT_DayOfWeek);
    }

    void rowWithBadDateStaysEmpty()
    {
        KvTimeInfo info;
        bool made = true;
        readRow(info, QStringLiteral("9, 'yesterday', 1, 'x', 60, 120, 1, 'u', ''"), &made);
        QVERIFY(!made);
        QVERIFY(!info.isValid());
        // The row has id 9, but the date cannot be read, so not even the id is taken over.
        QCOMPARE(info.id(), -1);
    }

    void extra_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("broken") << QByteArray("{\"executableInfo\": [") << 0;
        QTest::newRow("number") << QByteArray("{\"executableInfo\": 3}") << 0;
        // The bare 5 is skipped, and both objects count although each has just one of the keys,
        // which gives 2.
        QTest::newRow("mixed") << QByteArray("{\"executableInfo\": [{\"type\":1}, 5, {\"name\":\"x\"}]}")
                               << 2;
    }

    void extra()
    {
        QFETCH(QByteArray, extra);
        QFETCH(int, count);
        KvTimeInfo info;
        info.setExecutableInfoFromJson(extra);
        QCOMPARE(info.executableInfo().size(), count);
    }

    void extraRoundTripAndNames()
    {
        KvTimeInfo info;
        // Without programs there is no text at all, not an object with an empty list.
        QVERIFY(info.extraJson().isEmpty());
        KvExecutableInfo named;
        named.setName(QStringLiteral("Backup"));
        named.setType(KvDefs::TRG_UserDefined);
        KvExecutableInfo shutdown;
        shutdown.setType(KvDefs::TRG_Shutdown);
        info.setExecutableInfo({ named, shutdown });
        const QByteArray json = info.extraJson();
        QVERIFY(json.startsWith("{\"executableInfo\":["));
        QVERIFY(!json.contains(' ') && !json.contains('\n')); // compact: no text holds a space here
        KvTimeInfo back;
        back.setExecutableInfoFromJson(json);
        QCOMPARE(back.executableInfo(), info.executableInfo());
        // A user-defined program appears by its name in square brackets, a built-in one by its
        // kind in angle brackets.
        QCOMPARE(info.executableInfoNames(), QStringLiteral("[Backup], <Shutdown>"));
    }

    void variantListForm()
    {
        KvTimeInfo info;
        QSignalSpy spy(&info, &KvTimeInfo::executableInfoChanged);
        // The empty map is dropped, so one program remains, and the whole list is announced with
        // one signal.
        info.setExecutableInfoFromVariantList(
            { QVariantMap(), QVariantMap { { "type", 2 }, { "name", "r" }, { "innerFunction", true } } });
        QCOMPARE(info.executableInfo().size(), 1);
        QCOMPARE(info.executableInfo().first().type(), KvDefs::TRG_Restart);
        QCOMPARE(spy.count(), 1);
    }

    void triggerKindsFromClipboardData_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<int>("expected");
        QTest::newRow("user-defined") << QVariant(qint64(127)) << int(KvDefs::TRG_UserDefined);
        QTest::newRow("suspend as a double") << QVariant(4.0) << int(KvDefs::TRG_Suspend);
        QTest::newRow("missing") << QVariant() << int(KvDefs::TRG_Undefined);
        QTest::newRow("5 names no kind") << QVariant(qint64(5)) << int(KvDefs::TRG_Undefined);
        QTest::newRow("negative") << QVariant(qint64(-1)) << int(KvDefs::TRG_Undefined);
        // 0x100000001 is 2^32 + 1. Cut to 32 bits it would be 1 and pass for a real kind, so the
        // range has to be checked before narrowing.
        QTest::newRow("wraps to 1 as a 32-bit int")
            << QVariant(qint64(0x100000001)) << int(KvDefs::TRG_Undefined);
        QTest::newRow("fraction") << QVariant(1.5) << int(KvDefs::TRG_Undefined);
        // QVariant could convert this text to 1, but only numbers are accepted as a kind.
        QTest::newRow("text") << QVariant(QStringLiteral("1")) << int(KvDefs::TRG_Undefined);
    }

    void triggerKindsFromClipboardData()
    {
        QFETCH(QVariant, type);
        QFETCH(int, expected);
        KvTimeInfo info;
        info.setExecutableInfoFromVariantList({ QVariantMap { { "type", type }, { "name", "p" } } });
        // An unknown kind does not remove the program: it stays in the list as undefined.
        QCOMPARE(info.executableInfo().size(), 1);
        QCOMPARE(int(info.executableInfo().first().type()), expected);
    }
};

// No window or clipboard is used here, so an application object without GUI is enough.
QTEST_GUILESS_MAIN(TestKvTimeInfo)
#include "tst_kvtimeinfo.moc"
