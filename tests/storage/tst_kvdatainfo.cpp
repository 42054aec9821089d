/*
 * Runs KvDataInfo and KvSqlSavepoint against real SQLite files in a temporary directory that is
 * made anew for each test run. A test typically gets a connection from newScheduleFile() or
 * fileWithStatements(), calls the code under test, and then reads the file back with plain SQL
 * through select(), so results are not judged by the store's own readers alone. Connections are
 * shared by name through Qt's registry, so tests record the names in m_opened and cleanup() closes
 * them before the directory goes. Slots ending in _data supply the rows for the slot of the same
 * name. Failure cases compare the schema or the rows before and after the call, to show that a
 * refused write leaves no trace.
 */
#include "kvdatainfo.h"
#include "kvsqlsavepoint.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstring>
#include <memory>

using Rows = QList<QStringList>;
using Holidays = QMap<QDate, QString>;

// Readable failure output for row lists.
char* toString(const Rows& rows)
{
    // QCOMPARE prints this text for both sides of a mismatch. The rows { a, b } and { c } become
    // "(a, b) (c)".
    QStringList parts;
    for (const QStringList& row : rows)
        parts << QLatin1Char('(') + row.join(QLatin1String(", ")) + QLatin1Char(')');
    // QTest releases the text with delete[], and the buffer behind qPrintable() ends with this
    // statement, so the result has to be a copy made by qstrdup().
    return qstrdup(qPrintable(parts.join(QLatin1Char(' '))));
}

namespace {
// Its codes are JP and ja, the pair under which tests insert the rows that belong to this locale.
// Rows with another territory or language count as foreign to it.
const QLocale japanese(QLocale::Japanese, QLocale::Japan);
// The store puts the driver's own text after these prefixes. Tests therefore check for the prefix
// plus something longer, and do not depend on SQLite's exact wording.
constexpr char HolidaysPrefix[] = "An error occurred while updating the schedule file (holidays).\n";
constexpr char InformationPrefix[] = "An error occurred while updating the schedule file (information).\n";

// Every result row as texts (NULL as "<null>"), in the order the statement gives.
Rows select(const QSqlDatabase& db, const QString& sql)
{
    // A failing statement yields the single row "<failed>" rather than an empty list, so it cannot
    // pass for a query that found nothing. Callers can also compare against that row to detect a
    // table that is not there.
    QSqlQuery query(db);
    Rows rows;
    if (!query.exec(sql)) {
        qWarning() << "query failed:" << sql << query.lastError().text();
        return { { QStringLiteral("<failed>") } };
    }
    while (query.next()) {
        QStringList row;
        // NULL and an empty string both give an empty toString(), so isNull() is asked first to
        // keep the two apart in comparisons.
        for (int i = 0; i < query.record().count(); ++i)
            row << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
        rows << row;
    }
    return rows;
}

bool exec(const QSqlDatabase& db, const QString& sql)
{
    // Logs the statement and the driver's text before returning false, because a caller's QVERIFY
    // would otherwise show just the expression that failed.
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    qWarning() << "statement failed:" << sql << query.lastError().text();
    return false;
}

QString schemaVersion(const QSqlDatabase& db)
{
    // SQLite raises this number with each schema change, so equal values before and after a call
    // show that no table or index was created or dropped, not even dropped and made again. An
    // empty result gives an empty string through value(0) instead of an assertion.
    return select(db, QStringLiteral("PRAGMA schema_version")).value(0).value(0);
}

Rows masterRows(const QSqlDatabase& db)
{
    // New objects are appended, so rowid order is creation order as long as nothing is dropped.
    // That lets a test compare the old rows as a prefix of the new list. The sql column is
    // included so that an altered definition shows up too.
    return select(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
}

Rows holidayRows(const QSqlDatabase& db, const QString& territory, const QString& language)
{
    // ISO dates sort as text in calendar order, which is also the order of a Holidays map, so the
    // result can be compared directly with rows built by iterating one.
    return select(db,
        QStringLiteral(
            "SELECT date, name FROM holidays_tbl WHERE territory_code = '%1' AND language_code = '%2' "
            "ORDER BY date")
            .arg(territory, language));
}

Holidays holidaysFrom(const QStringList& pairs)
{
    // Turns "2024-01-01=New Year" into the date 2024-01-01 with the name New Year. A text without
    // "=" gets an empty name, a second "=" would cut the name short, and a repeated date keeps the
    // last name.
    Holidays holidays;
    for (const QString& pair : pairs) {
        const QStringList parts = pair.split(QLatin1Char('='));
        holidays.insert(QDate::fromString(parts.at(0), Qt::ISODate), parts.value(1));
    }
    return holidays;
}

// Holds an exclusive lock on a file from a connection of its own for a moment, as a player reading
// (or another program writing) the schedule file would.
class LockHolder : public QThread {
public:
    // The semaphore is borrowed, so it has to outlive the thread. The caller waits for the thread
    // before its local semaphore goes out of scope.
    LockHolder(QString path, QSemaphore* locked)
        : m_path(std::move(path))
        , m_locked(locked)
    {
    }

protected:
    // A QSqlDatabase connection may be used only in the thread that created it, so the connection
    // is added, used and removed here and not in the constructor.
    void run() override
    {
        const QString name = QStringLiteral("lock_holder");
        {
            // The inner block ends the life of this handle before removeDatabase() is called.
            // Removing a connection that a handle still refers to makes Qt warn that it is in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_path);
            db.open();
            QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
            // Signals after BEGIN EXCLUSIVE has returned, so that the waiting thread starts its
            // write while the lock is held and not before it.
            m_locked->release();
            // Long enough for the other thread to run into the lock, and it must stay shorter than
            // the busy time-out of the connection under test, or the write there would give up.
            QThread::msleep(300);
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    QString m_path;
    QSemaphore* m_locked;
};
} // namespace

// QTest runs the private slots as tests, apart from init(), cleanup() and those ending in _data.
// The helpers stand in the plain private section so that they are not taken for tests. init() and
// cleanup() also run around each data row, so rows do not share a file.
class TestKvDataInfo : public QObject {
    Q_OBJECT
private:
    // Gives a path and creates nothing. Without a name the files are numbered file1.orvad,
    // file2.orvad and so on. The counter is not reset between tests, which keeps the generated
    // paths distinct, and a path is also the connection's name in Qt's process-wide registry.
    QString newPath(const QString& name = QString())
    {
        return m_dir->filePath(name.isEmpty() ? QStringLiteral("file%1.orvad").arg(++m_counter) : name);
    }
    // A verified, empty schedule file.
    QSqlDatabase newScheduleFile()
    {
        QSqlDatabase db = KvDataInfo::databaseForFile(newPath());
        // Recorded before verification, so cleanup() closes the connection even when that step
        // fails. The look-up leaves a new connection closed, and verifyScheduleFile() opens it.
        m_opened << db.connectionName();
        QString error;
        if (!KvDataInfo::verifyScheduleFile(db, &error))
            qWarning() << "verification failed:" << error;
        return db;
    }
    // Builds a file that holds just what the statements create, with none of the store's own
    // tables. The connection is returned open. A failing statement is logged and the rest still
    // run, so order matters where one statement needs another's table.
    QSqlDatabase fileWithStatements(const QStringList& statements)
    {
        QSqlDatabase db = KvDataInfo::databaseForFile(newPath());
        m_opened << db.connectionName();
        db.open();
        for (const QString& statement : statements)
            exec(db, statement);
        return db;
    }
    // The time stamp lies far in the past, so a row the store has rewritten can be told from one
    // it left alone. The columns user and extra are left out to take their default and NULL.
    void addHolidayRow(const QSqlDatabase& db, const QString& date, const QString& name,
        const QString& territory, const QString& language)
    {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO holidays_tbl (updatetime, date, name, territory_code, "
                                     "language_code) VALUES ('2000-01-01 00:00:00', ?, ?, ?, ?)"));
        // Bound values spare the callers any quoting of names such as "Children's Day".
        query.addBindValue(date);
        query.addBindValue(name);
        query.addBindValue(territory);
        query.addBindValue(language);
        // On failure this returns from the helper only. The test is marked as failed, but the
        // calling slot carries on with its next statement.
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    // Destroying the object deletes the directory with its files, so it has to outlast the
    // connections that have files open in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Names and not handles, because a stored QSqlDatabase copy would keep the connection in use.
    QStringList m_opened;
    int m_counter = 0;

private slots:
    void init()
    {
        // QVERIFY on the new directory stops the test at once if it could not be created, before
        // any path is built from it.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        // Connections are closed before the directory is deleted, since an open file cannot be
        // removed on some platforms and would be left behind.
        for (const QString& name : std::as_const(m_opened)) {
            // The false argument keeps the look-up from opening a closed connection just to close
            // it again. The handle is a named variable because closeDatabase() resets the one it
            // is given.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            KvDataInfo::closeDatabase(db);
        }
        m_opened.clear();
        m_dir.reset();
    }

    // ---- connections ----

    void connectionsAreNamedAfterTheExactPath()
    {
        // A space and non-ASCII characters in the name show that the path reaches both the
        // connection name and the SQLite database name unchanged.
        const QString japanesePath = newPath(QStringLiteral("予定表 2024.orvad"));
        QSqlDatabase db = KvDataInfo::databaseForFile(japanesePath);
        m_opened << japanesePath;
        QCOMPARE(db.connectionName(), japanesePath);
        QCOMPARE(db.databaseName(), japanesePath);
        QCOMPARE(db.driverName(), QStringLiteral("QSQLITE"));
        QVERIFY2(!db.isOpen(), "a new connection is not opened by the look-up");

        // The same path shares the connection; any other spelling is a connection of its own.
        QVERIFY(db.open());
        // Both handles refer to one registered connection, so the open() made through the first is
        // visible through the second.
        QSqlDatabase again = KvDataInfo::databaseForFile(japanesePath);
        QCOMPARE(again.connectionName(), japanesePath);
        QVERIFY(again.isOpen());
        // The inserted "/./" leads to the same file on disk, but the path text is the key and is
        // not normalised, so this look-up registers a second connection, which starts out closed.
        const QString otherSpelling = m_dir->path() + QStringLiteral("/./予定表 2024.orvad");
        QSqlDatabase other = KvDataInfo::databaseForFile(otherSpelling);
        m_opened << otherSpelling;
        QCOMPARE(other.connectionName(), otherSpelling);
        QVERIFY(!other.isOpen());

        // Closing keeps the name registered; the next look-up opens it again.
        KvDataInfo::closeDatabase(db);
        // closeDatabase() invalidates the handle passed to it, while the second handle stays
        // attached to the connection and sees it closed.
        QVERIFY(!db.isValid());
        QVERIFY(!again.isOpen());
        QVERIFY(QSqlDatabase::contains(japanesePath));
        QVERIFY(KvDataInfo::databaseForFile(japanesePath).isOpen());
    }

    void everyConnectionWaitsForABusyFile()
    {
        const QString path = newPath();
        QSqlDatabase db = KvDataInfo::databaseForFile(path);
        m_opened << path;
        QVERIFY2(db.connectOptions().contains(QLatin1String("QSQLITE_BUSY_TIMEOUT=")),
            qPrintable(db.connectOptions()));
        // Creates the tables up front, so that the later write into info_tbl meets the lock and
        // nothing else.
        QVERIFY(KvDataInfo::verifyScheduleFile(db));

        // A connection some other code registered under the path without options gets the time-out too.
        const QString foreignPath = newPath();
        // Registers a connection by hand, as code that bypasses databaseForFile() would. The
        // look-up has to add the option to this existing connection and not only to those it
        // creates itself.
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), foreignPath).setDatabaseName(foreignPath);
        m_opened << foreignPath;
        QVERIFY(KvDataInfo::databaseForFile(foreignPath)
                    .connectOptions()
                    .contains(QLatin1String("QSQLITE_BUSY_TIMEOUT=")));

        // While another connection holds the file locked, a write waits instead of failing at once.
        QSemaphore locked;
        // The semaphore starts at zero, so acquire() blocks until the other thread has its
        // exclusive lock. Without this handshake the write could finish before the lock is taken
        // and prove nothing.
        LockHolder holder(path, &locked);
        holder.start();
        locked.acquire();
        QString error;
        // The values are version, name, user, locale and the extra information, in that order. The
        // name here is a null string.
        KvDataInfo::ScheduleFileInfo info { QStringLiteral("3.0.0.0"), QString(), QStringLiteral("unknown"),
            japanese, {} };
        // The outcome is kept in a variable because a failing QVERIFY2 returns from the slot at
        // once. That would destroy the QThread while it is still running, which aborts the
        // program, so holder.wait() has to come first.
        const bool written = KvDataInfo::writeInformation(db, info, &error);
        holder.wait();
        QVERIFY2(written, qPrintable(error));
        QCOMPARE(select(db, QStringLiteral("SELECT count(*) FROM info_tbl")), Rows { { "1" } });
    }

    // ---- schema ----

    void newFileGetsTablesThenIndexesInOrder()
    {
        QSqlDatabase db = KvDataInfo::databaseForFile(newPath());
        m_opened << db.connectionName();
        // A text set beforehand shows that a successful verification does not write to the
        // caller's error string.
        QString error = QStringLiteral("untouched");
        QVERIFY2(KvDataInfo::verifyScheduleFile(db, &error), qPrintable(error));
        QCOMPARE(error, QStringLiteral("untouched"));
        // The index rows follow the last table row because tables are created first. No automatic
        // index is listed, since an INTEGER PRIMARY KEY is the rowid itself and needs none.
        QCOMPARE(select(db, QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master ORDER BY rowid")),
            (Rows { { "table", "schedule_tbl", "schedule_tbl" }, { "table", "info_tbl", "info_tbl" },
                { "table", "holidays_tbl", "holidays_tbl" }, { "index", "schedule_idx", "schedule_tbl" },
                { "index", "info_idx", "info_tbl" }, { "index", "holidays_idx", "holidays_tbl" } }));
    }

    void tablesHaveTheirColumns_data()
    {
        // The expected values are what SQLite reports, all as text. A default appears as its
        // source text, so 'unknown' keeps its quotes. The id column shows 0 for not null because
        // SQLite reports that flag only where NOT NULL is written out.
        QTest::addColumn<QString>("table");
        QTest::addColumn<Rows>("columns"); // name, type, not null, default, primary key
        QTest::newRow("schedule_tbl")
            << "schedule_tbl"
            << Rows { { "id", "INTEGER", "0", "<null>", "1" }, { "version", "TEXT", "1", "<null>", "0" },
                   { "updatetime", "TEXT", "1", "<null>", "0" }, { "user", "TEXT", "1", "'unknown'", "0" },
                   { "date", "TEXT", "1", "<null>", "0" }, { "date_type", "INTEGER", "1", "0", "0" },
                   { "name", "TEXT", "0", "<null>", "0" }, { "start_time", "REAL", "1", "0", "0" },
                   { "end_time", "REAL", "1", "-1", "0" }, { "type", "INTEGER", "1", "0", "0" },
                   { "url", "TEXT", "0", "<null>", "0" }, { "extra", "TEXT", "0", "<null>", "0" } };
        QTest::newRow("info_tbl")
            << "info_tbl"
            << Rows { { "id", "INTEGER", "0", "<null>", "1" }, { "version", "TEXT", "1", "<null>", "0" },
                   { "updatetime", "TEXT", "1", "<null>", "0" }, { "user", "TEXT", "1", "'unknown'", "0" },
                   { "name", "TEXT", "0", "<null>", "0" }, { "territory_code", "TEXT", "0", "<null>", "0" },
                   { "language_code", "TEXT", "0", "<null>", "0" }, { "info", "TEXT", "0", "<null>", "0" } };
        QTest::newRow("holidays_tbl")
            << "holidays_tbl"
            << Rows { { "id", "INTEGER", "0", "<null>", "1" }, { "updatetime", "TEXT", "1", "<null>", "0" },
                   { "user", "TEXT", "1", "'unknown'", "0" }, { "date", "TEXT", "1", "<null>", "0" },
                   { "name", "TEXT", "0", "<null>", "0" }, { "territory_code", "TEXT", "1", "<null>", "0" },
                   { "language_code", "TEXT", "1", "<null>", "0" }, { "extra", "TEXT", "0", "<null>", "0" } };
    }
    void tablesHaveTheirColumns()
    {
        QFETCH(QString, table);
        QFETCH(Rows, columns);
        QSqlDatabase db = newScheduleFile();
        QCOMPARE(
            select(db,
                QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('%1') "
                               "ORDER BY cid")
                    .arg(table)),
            columns);

        // The schema the store hands out is the one it created.
        const QList<KvTableColumn> schema = KvDataInfo::tableSchema(table);
        QCOMPARE(schema.size(), columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            const QStringList& column = columns.at(i);
            // Rebuilds the constraint text from the reported flags. For end_time, with not null 1
            // and default -1, it gives "NOT NULL DEFAULT -1". For id it gives "PRIMARY KEY", and
            // for name an empty text. The schema entry must match this to the character.
            QString constraint = column.at(4) == "1" ? "PRIMARY KEY" : column.at(2) == "1" ? "NOT NULL" : "";
            if (column.at(3) != "<null>")
                constraint += " DEFAULT " + column.at(3);
            QCOMPARE(schema.at(i), (KvTableColumn { column.at(0), column.at(1), constraint }));
        }
    }

    void indexesHaveTheirColumns_data()
    {
        // The order of the listed columns is part of the expectation, because it decides which
        // look-ups an SQLite index can serve.
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("schedule_idx") << "schedule_idx"
                                      << "schedule_tbl" << QStringList { "date" };
        QTest::newRow("info_idx") << "info_idx"
                                  << "info_tbl" << QStringList { "name" };
        // In string order of the names, not in the table's column order.
        QTest::newRow("holidays_idx")
            << "holidays_idx"
            << "holidays_tbl" << QStringList { "date", "language_code", "name", "territory_code" };
    }
    void indexesHaveTheirColumns()
    {
        QFETCH(QString, index);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QSqlDatabase db = newScheduleFile();
        QCOMPARE(
            select(db, QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE name = '%1'").arg(index)),
            Rows { { table } });
        // The second value is the descending flag, so each index column is expected to be
        // ascending.
        Rows expected;
        for (const QString& column : columns)
            expected << QStringList { column, "0" };
        QCOMPARE(select(db,
                     QStringLiteral(
                         "SELECT name, \"desc\" FROM pragma_index_xinfo('%1') WHERE key = 1 ORDER BY seqno")
                         .arg(index)),
            expected);

        const KvDataInfo::IndexDefinition definition = KvDataInfo::indexDefinition(index);
        QVERIFY(definition.valid);
        QCOMPARE(definition.name, index);
        QCOMPARE(definition.tableName, table);
        // The keys are compared in order with the same list that the index in the file was checked
        // against, so the definition and the created index have to agree on column order as well.
        QCOMPARE(definition.columns.keys(), columns);
    }

    void unknownNamesHaveNoDefinition()
    {
        // Names are matched by exact case although SQLite itself ignores case, so "Schedule_tbl"
        // counts as unknown, like "other".
        QVERIFY(KvDataInfo::tableSchema(QStringLiteral("Schedule_tbl")).isEmpty());
        QVERIFY(KvDataInfo::tableSchema(QStringLiteral("other")).isEmpty());
        QVERIFY(!KvDataInfo::indexDefinition(QStringLiteral("HOLIDAYS_IDX")).valid);

        QSqlDatabase db = newScheduleFile();
        // Taken before the refused calls and compared after the last of them, to show that none of
        // them changed the schema.
        const QString before = schemaVersion(db);
        QString error;
        QVERIFY(!KvDataInfo::createTable(QStringLiteral("other"), db, &error));
        QCOMPARE(error, QStringLiteral("Unable to retrieve the schema of the schedule file."));
        // The error string still holds the message of the previous call, so the exact comparison
        // also shows that a new message replaces the old one and is not appended.
        QVERIFY(!KvDataInfo::createIndex(QStringLiteral("other_idx"), db, &error));
        QCOMPARE(error, QStringLiteral("Unable to retrieve the parameters of index."));
        // Passing no error string is allowed and must give the same refusal.
        QVERIFY(!KvDataInfo::createTable(QStringLiteral("other"), db, nullptr));
        QVERIFY(!KvDataInfo::createIndex(QStringLiteral("other_idx"), db, nullptr));
        QCOMPARE(schemaVersion(db), before);
    }

    void secondVerificationCreatesNothing()
    {
        QSqlDatabase db = newScheduleFile();
        const Rows master = masterRows(db);
        // The schema version is compared in addition to the rows, since a table dropped and
        // created again with the same text could leave identical rows.
        const QString version = schemaVersion(db);
        QVERIFY(KvDataInfo::verifyScheduleFile(db, nullptr));
        QCOMPARE(schemaVersion(db), version);
        QCOMPARE(masterRows(db), master);
    }

    void partialFileGetsOnlyWhatItLacks_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("created");
        // The order is the creation order: first the tables, then the indexes that need them.
        const QStringList all { "schedule_tbl", "info_tbl", "holidays_tbl", "schedule_idx", "info_idx",
            "holidays_idx" };
        QTest::newRow("empty file") << QStringList() << all;
        // These tables lack most of the standard columns, yet they count as present, because
        // verification goes by name. Their few columns are just enough for the indexes, so
        // holidays_idx can be built on what is there.
        QTest::newRow("lacks holidays_idx") << QStringList {
            "CREATE TABLE schedule_tbl (id INTEGER PRIMARY KEY, date TEXT)",
            "CREATE TABLE info_tbl (id INTEGER PRIMARY KEY, name TEXT)",
            "CREATE TABLE holidays_tbl (id INTEGER PRIMARY KEY, date TEXT, language_code TEXT, name TEXT, "
            "territory_code TEXT)",
            "CREATE INDEX schedule_idx ON schedule_tbl (date)", "CREATE INDEX info_idx ON info_tbl (name)"
        } << QStringList { "holidays_idx" };
        // A schedule_tbl of different shape is kept with its row and still receives schedule_idx,
        // which works because it has a date column. A table the store does not know is left alone.
        QTest::newRow("foreign schedule_tbl and other tables")
            << QStringList { "CREATE TABLE schedule_tbl (id INTEGER, date TEXT, note TEXT)",
                   "INSERT INTO schedule_tbl VALUES (7, '2024-01-01', 'kept')", "CREATE TABLE other (x)",
                   "INSERT INTO other VALUES ('mine')" }
            << QStringList { "info_tbl", "holidays_tbl", "schedule_idx", "info_idx", "holidays_idx" };
    }
    void partialFileGetsOnlyWhatItLacks()
    {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, created);
        QSqlDatabase db = fileWithStatements(setup);
        const Rows before = masterRows(db);
        // Looks for the table in sqlite_master first, since selecting from one that does not exist
        // would log a warning and return the "<failed>" row.
        const Rows beforeData
            = select(db, QStringLiteral("SELECT * FROM sqlite_master WHERE name = 'other'")).isEmpty()
            ? Rows()
            : select(db, QStringLiteral("SELECT * FROM other"));
        // The non-empty setups all create schedule_tbl, so an empty setup is the one case where it
        // cannot be read yet.
        const Rows scheduleRows
            = setup.isEmpty() ? Rows() : select(db, QStringLiteral("SELECT * FROM schedule_tbl"));

        QString error;
        QVERIFY2(KvDataInfo::verifyScheduleFile(db, &error), qPrintable(error));

        const Rows after = masterRows(db);
        QCOMPARE(after.mid(0, before.size()), before); // nothing existing was altered
        // What follows the old rows was created by the verification, and column 1 is its name.
        // With the foreign schedule_tbl, two objects exist beforehand and seven afterwards, which
        // leaves five new names in creation order.
        QStringList added;
        for (const QStringList& row : after.mid(before.size()))
            added << row.at(1);
        QCOMPARE(added, created);
        if (!beforeData.isEmpty())
            QCOMPARE(select(db, QStringLiteral("SELECT * FROM other")), beforeData);
        if (!setup.isEmpty())
            QCOMPARE(select(db, QStringLiteral("SELECT * FROM schedule_tbl")), scheduleRows);
    }

    void verificationFailures_data()
    {
        QTest::addColumn<QByteArray>("fileBytes"); // written to the file first unless empty
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("message"); // the message up to the driver's text
        QTest::addColumn<bool>("driverText"); // whether the driver's text follows
        // SQLite opens a file without reading it, so open() succeeds on plain text and the first
        // statement fails. That is why the message is about checking the tables and not about
        // opening.
        QTest::newRow("not a database") << QByteArray("Date,Name\n2024-01-01,New Year\n") << QStringList()
                                        << "An error occurred while checking the table of the schedule file.\n"
                                        << true;
        // Tables and views share one set of names. The view is not accepted as the table, so the
        // table is taken as absent and its creation then fails on the name already in use.
        QTest::newRow("view in place of a table")
            << QByteArray() << QStringList { "CREATE VIEW info_tbl AS SELECT 1 AS x" }
            << "Unable to create the table of info_tbl in the schedule file.\n"
            << true;
        // The store compares names by case and finds no info_tbl, but SQLite treats Info_TBL as
        // the same name and refuses to create it.
        QTest::newRow("names compared case-sensitively")
            << QByteArray() << QStringList { "CREATE TABLE \"Info_TBL\" (x)" }
            << "Unable to create the table of info_tbl in the schedule file.\n"
            << true;
        // Index names must differ from table names too, so this goes wrong only in the second
        // stage, after the tables have been created.
        QTest::newRow("table in place of an index")
            << QByteArray() << QStringList { "CREATE TABLE schedule_idx (x)" }
            << "Unable to create the index of schedule_idx in the schedule file.\n"
            << true;
    }
    void verificationFailures()
    {
        QFETCH(QByteArray, fileBytes);
        QFETCH(QStringList, setup);
        QFETCH(QString, message);
        QFETCH(bool, driverText);
        const QString path = newPath();
        // The bytes have to be on disk before SQLite touches the path. Leaving the block closes
        // the QFile, which flushes them.
        if (!fileBytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileBytes);
        }
        QSqlDatabase db = KvDataInfo::databaseForFile(path);
        m_opened << path;
        QVERIFY(db.open());
        for (const QString& statement : setup)
            QVERIFY(exec(db, statement));

        QString error;
        QVERIFY(!KvDataInfo::verifyScheduleFile(db, &error));
        QVERIFY2(error.startsWith(message), qPrintable(error));
        // A message longer than the fixed part means that the driver's text follows, and this is
        // compared with what the data row expects.
        QCOMPARE(error.size() > message.size(), driverText);
        // The state that caused the failure is still there, so a second attempt fails as well,
        // this time without an error string to fill.
        QVERIFY(!KvDataInfo::verifyScheduleFile(db, nullptr));
        if (!fileBytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), fileBytes); // a foreign file is left as it was
        }
    }

    void operationsOnAnUnopenableFileFail()
    {
        // SQLite creates an absent file but not its folders, so opening this path has to fail.
        QSqlDatabase db
            = KvDataInfo::databaseForFile(m_dir->filePath(QStringLiteral("missing/folder/x.orvad")));
        m_opened << db.connectionName();
        QString error;
        QVERIFY(!KvDataInfo::verifyScheduleFile(db, &error));
        // Verification reports the fixed sentence alone, unlike the write methods below, which add
        // a line break and the driver's text.
        QCOMPARE(error, QStringLiteral("Unable to open the schedule file."));
        QVERIFY(!KvDataInfo::clearSchedules(db));

        const QString openPrefix = QStringLiteral("Unable to open the schedule file.\n");
        error.clear();
        QVERIFY(!KvDataInfo::writeHolidays(db, holidaysFrom({ "2024-01-01=New Year" }), japanese, &error));
        QVERIFY2(error.startsWith(openPrefix) && error.size() > openPrefix.size(), qPrintable(error));
        // What follows the prefix must be the connection's own last error, unchanged.
        QCOMPARE(error.mid(openPrefix.size()), db.lastError().text());
        error.clear();
        QVERIFY(!KvDataInfo::writeInformation(db, {}, &error));
        QVERIFY2(error.startsWith(openPrefix) && error.size() > openPrefix.size(), qPrintable(error));
        // An empty list would equal an empty copy, but a file that cannot be opened must not count
        // as one, so the answer is false even here.
        QVERIFY(!KvDataInfo::holidaysEqual(db, {}, japanese));
        QVERIFY(!KvDataInfo::writeHolidays(db, {}, japanese, nullptr));
        QVERIFY(!KvDataInfo::writeInformation(db, {}, nullptr));
        QVERIFY(!db.isOpen()); // registered and closed: the next call tries again
        QVERIFY(QSqlDatabase::contains(db.connectionName()));
    }

    // ---- clearing ----

    void clearDeletesOnlyScheduleRows()
    {
        QSqlDatabase db = newScheduleFile();
        // The two dates lie years apart to show that clearing is not limited to a period, and the
        // holiday row added below shows that other tables keep their content.
        QVERIFY(exec(db,
            "INSERT INTO schedule_tbl (version, updatetime, date) VALUES ('3.0.0.0', 'x', '2024-01-01')"));
        QVERIFY(exec(db,
            "INSERT INTO schedule_tbl (version, updatetime, date) VALUES ('3.0.0.0', 'x', '2006-07-01')"));
        addHolidayRow(db, "2024-01-01", "New Year", "JP", "ja");
        QVERIFY(KvDataInfo::clearSchedules(db));
        QCOMPARE(select(db, "SELECT count(*) FROM schedule_tbl"), Rows { { "0" } });
        QCOMPARE(select(db, "SELECT count(*) FROM holidays_tbl"), Rows { { "1" } });

        // Without a schedule_tbl the delete statement fails, and clearSchedules() has to report
        // that instead of treating it as nothing to delete.
        QSqlDatabase foreign = fileWithStatements({ "CREATE TABLE other (x)" });
        QVERIFY(!KvDataInfo::clearSchedules(foreign));
    }

    // ---- holiday copy ----

    void holidayCopyFollowsTheHolidays_data()
    {
        QTest::addColumn<QStringList>("stored"); // rows of the locale's pair, "date=name"
        QTest::addColumn<QStringList>("holidays");
        QTest::addColumn<QStringList>("untouched"); // dates whose rows keep id and time
        QTest::addColumn<QStringList>("renamed"); // dates whose rows keep id, new name and time
        // New Year matches and stays, 2024-01-08 gets its new name in place, and 2024-02-11 is
        // inserted. The rows for 2023-12-31, 2024-02-10 and the unreadable date "garbage" are
        // deleted, so the cleaning up cannot rely on dates that parse.
        QTest::newRow("inserts, updates and deletes")
            << QStringList { "2023-12-31=Old Year's", "2024-01-01=New Year", "2024-01-08=Coming of Age",
                   "2024-02-10=Not a holiday", "garbage=Bad date" }
            << QStringList { "2024-01-01=New Year", "2024-01-08=Coming-of-Age Day",
                   "2024-02-11=Foundation Day" }
            << QStringList { "2024-01-01" } << QStringList { "2024-01-08" };
        QTest::newRow("empty holidays delete the pair")
            << QStringList { "2024-01-01=New Year", "2024-05-03=Constitution Day" } << QStringList()
            << QStringList() << QStringList();
        // Nothing needs inserting or renaming here, so the deletion must not depend on an earlier
        // change. The surplus dates lie before and between the wanted ones.
        QTest::newRow("matching names still delete the rest")
            << QStringList { "2023-11-23=Labour Thanksgiving", "2024-01-01=New Year",
                   "2024-03-20=Vernal Equinox", "2024-05-05=Children's Day" }
            << QStringList { "2024-01-01=New Year", "2024-05-05=Children's Day" }
            << QStringList { "2024-01-01", "2024-05-05" } << QStringList();
        // Japanese names have to come back from the file unchanged.
        QTest::newRow("into an empty copy")
            << QStringList() << QStringList { "2024-01-01=元日", "2024-01-08=成人の日" } << QStringList()
            << QStringList();
    }
    void holidayCopyFollowsTheHolidays()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, holidays);
        QFETCH(QStringList, untouched);
        QFETCH(QStringList, renamed);
        QSqlDatabase db = newScheduleFile();
        // Rows of other pairs, some on the same dates, must come through untouched.
        addHolidayRow(db, "2024-01-01", "New Year's Day", "US", "en");
        // Shares the territory with the tested pair but not the language, so a statement that
        // filtered by territory alone would damage this row.
        addHolidayRow(db, "2024-01-01", "New Year's Day", "JP", "en");
        addHolidayRow(db, "2024-02-10", "Something", "JP", "en");
        for (const QString& row : stored)
            addHolidayRow(db, row.section('=', 0, 0), row.section('=', 1), "JP", "ja");
        const QString others
            = "SELECT * FROM holidays_tbl WHERE NOT (territory_code = 'JP' AND language_code = "
              "'ja') ORDER BY id";
        const Rows otherRows = select(db, others);
        const QString byDate = "SELECT id, updatetime FROM holidays_tbl WHERE territory_code = 'JP' AND "
                               "language_code = 'ja' AND date = '%1'";
        // Keeps id and time stamp by date from before the write. The same id afterwards means a
        // row was updated in place, and the same time means it was not touched.
        QMap<QString, QStringList> before;
        for (const QString& row : stored)
            before.insert(
                row.section('=', 0, 0), select(db, QString(byDate).arg(row.section('=', 0, 0))).value(0));
        // SQLite gives a new row the highest id plus one, so this also pins the order of steps. In
        // the first data row the ids run to 8, and the deleted "garbage" row holds 8. Inserting
        // first gives 9, while deleting first would leave 6 as the highest and give 7, which is
        // not above 8.
        const QString maxId = select(db, "SELECT max(id) FROM holidays_tbl").value(0).value(0);

        const Holidays wanted = holidaysFrom(holidays);
        // Stored times have whole seconds, so the window from start to end includes both ends. The
        // format sorts as text in time order, which makes the string comparisons below valid.
        const QString start = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
        QString error;
        QVERIFY2(KvDataInfo::writeHolidays(db, wanted, japanese, &error), qPrintable(error));
        const QString end = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");

        Rows expected;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            expected << QStringList { it.key().toString(Qt::ISODate), it.value() };
        QCOMPARE(holidayRows(db, "JP", "ja"), expected);
        QCOMPARE(select(db, others), otherRows);
        // The comparison method must agree with what the write has just produced, including for an
        // empty list.
        QVERIFY(KvDataInfo::holidaysEqual(db, wanted, japanese));

        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            const QString date = it.key().toString(Qt::ISODate);
            const QStringList now = select(db, QString(byDate).arg(date)).value(0);
            if (untouched.contains(date)) {
                // Compares id and time together, so rewriting a row with the name it already has
                // would fail here.
                QCOMPARE(now, before.value(date));
            } else if (renamed.contains(date)) {
                // The id stays while the time moves into the window, which tells an update from a
                // delete followed by an insert.
                QCOMPARE(now.at(0), before.value(date).at(0));
                QVERIFY2(now.at(1) >= start && now.at(1) <= end, qPrintable(now.at(1)));
            } else {
                QVERIFY2(now.at(0).toLongLong() > maxId.toLongLong(), "a missing date is inserted");
                QVERIFY2(now.at(1) >= start && now.at(1) <= end, qPrintable(now.at(1)));
            }
        }
        // Never written by the copy: user keeps its default, extra stays null.
        QCOMPARE(select(db,
                     "SELECT DISTINCT user, extra FROM holidays_tbl WHERE territory_code = 'JP' AND "
                     "language_code = 'ja'"),
            wanted.isEmpty() ? Rows() : (Rows { { "unknown", "<null>" } }));
    }

    void holidaysEqual_data()
    {
        QTest::addColumn<QStringList>("stored"); // rows of the locale's pair
        QTest::addColumn<QStringList>("holidays");
        QTest::addColumn<bool>("equal");
        QTest::newRow("both empty") << QStringList() << QStringList() << true;
        QTest::newRow("same") << QStringList { "2024-01-01=New Year", "2024-02-11=Foundation Day" }
                              << QStringList { "2024-01-01=New Year", "2024-02-11=Foundation Day" } << true;
        // The wanted dates are all present here, so a check that only looked each of them up would
        // say equal. Surplus rows have to count as well.
        QTest::newRow("extra date in the file") << QStringList { "2024-01-01=New Year", "2024-01-02=Extra" }
                                                << QStringList { "2024-01-01=New Year" } << false;
        QTest::newRow("extra row for an empty list")
            << QStringList { "2024-01-01=New Year" } << QStringList() << false;
        QTest::newRow("date missing from the file")
            << QStringList { "2024-01-01=New Year" }
            << QStringList { "2024-01-01=New Year", "2024-02-11=Foundation Day" } << false;
        // The names differ in the case of one letter, so the comparison has to be exact.
        QTest::newRow("name differs")
            << QStringList { "2024-01-01=New Year" } << QStringList { "2024-01-01=New year" } << false;
    }
    void holidaysEqual()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, holidays);
        QFETCH(bool, equal);
        QSqlDatabase db = newScheduleFile();
        addHolidayRow(db, "2024-03-20", "Vernal Equinox Day", "JP", "en"); // another pair never matters
        // Together with the row above, each half of the JP and ja pair occurs once in a foreign
        // row, so filtering by just one of the codes would find a surplus date.
        addHolidayRow(db, "2024-03-20", "Vernal Equinox Day", "US", "ja");
        for (const QString& row : stored)
            addHolidayRow(db, row.section('=', 0, 0), row.section('=', 1), "JP", "ja");
        QCOMPARE(KvDataInfo::holidaysEqual(db, holidaysFrom(holidays), japanese), equal);
    }

    void holidayStatementsThatFailReportFailure_data()
    {
        QTest::addColumn<QStringList>("setup"); // run on a verified file
        QTest::addColumn<QStringList>("holidays");
        // This table has no code columns, so statements that filter by the pair fail. With an
        // empty list there is no date to look up, which leaves the final select as the first
        // statement to go wrong.
        QTest::newRow("final select fails") << QStringList { "DROP TABLE holidays_tbl",
            "CREATE TABLE holidays_tbl (id INTEGER PRIMARY KEY, date TEXT, "
            "name TEXT)",
            "INSERT INTO holidays_tbl (date, name) VALUES ('2024-01-01', 'kept')" }
                                            << QStringList();
        // The same table with one holiday fails earlier, at the look-up of that date.
        QTest::newRow("select per date fails") << QStringList { "DROP TABLE holidays_tbl",
            "CREATE TABLE holidays_tbl (id INTEGER PRIMARY KEY, date TEXT, "
            "name TEXT)",
            "INSERT INTO holidays_tbl (date, name) VALUES ('2024-01-01', 'kept')" }
                                               << QStringList { "2024-01-01=New Year" };
        QTest::newRow("no holiday table")
            << QStringList { "DROP TABLE holidays_tbl" } << QStringList { "2024-01-01=New Year" };
        // The new dates go in first, then removing 2023-01-01 hits the trigger. RAISE(ABORT)
        // undoes just the failing statement and keeps the transaction open, so it is up to the
        // store to take the finished inserts back.
        QTest::newRow("delete refused after inserts") << QStringList {
            "INSERT INTO holidays_tbl (updatetime, date, name, territory_code, language_code) VALUES "
            "('2000-01-01 00:00:00', '2023-01-01', 'Old', 'JP', 'ja')",
            "CREATE TRIGGER no_delete BEFORE DELETE ON holidays_tbl BEGIN SELECT RAISE(ABORT, 'refused'); END"
        } << QStringList { "2024-01-01=New Year", "2024-01-08=Coming of Age Day" };
        // 2024-01-01 is inserted, and then the stored "Old name" for 2024-01-08 needs an update,
        // which the trigger refuses. The insert has to vanish with it.
        QTest::newRow("update refused after an insert") << QStringList {
            "INSERT INTO holidays_tbl (updatetime, date, name, territory_code, language_code) VALUES "
            "('2000-01-01 00:00:00', '2024-01-08', 'Old name', 'JP', 'ja')",
            "CREATE TRIGGER no_update BEFORE UPDATE ON holidays_tbl BEGIN SELECT RAISE(ABORT, 'refused'); END"
        } << QStringList { "2024-01-01=New Year", "2024-01-08=Coming of Age Day" };
    }
    void holidayStatementsThatFailReportFailure()
    {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, holidays);
        QSqlDatabase db = newScheduleFile();
        for (const QString& statement : setup)
            QVERIFY(exec(db, statement));
        const Rows before = select(db, "SELECT * FROM sqlite_master");
        // When the setup has dropped the table this is the "<failed>" row, and the comparison of
        // rows below is then skipped.
        const Rows rows = select(db, "SELECT * FROM holidays_tbl ORDER BY id");

        QString error;
        QVERIFY(!KvDataInfo::writeHolidays(db, holidaysFrom(holidays), japanese, &error));
        QVERIFY2(error.startsWith(HolidaysPrefix) && error.size() > int(strlen(HolidaysPrefix)),
            qPrintable(error));
        // Repeating the call also shows that the first failure left the connection usable and did
        // not clear the way for a later success.
        QVERIFY(!KvDataInfo::writeHolidays(db, holidaysFrom(holidays), japanese, nullptr));
        // The write is one transaction: whatever it wrote before the failure is gone again.
        if (rows != Rows { { "<failed>" } })
            QCOMPARE(select(db, "SELECT * FROM holidays_tbl ORDER BY id"), rows);
        QCOMPARE(select(db, "SELECT * FROM sqlite_master"), before);
        // SQLite refuses BEGIN while a transaction or savepoint is open, so its success here
        // proves that the failed writes ended theirs.
        QVERIFY2(exec(db, "BEGIN"), "the connection is not left inside a transaction");
        QVERIFY(exec(db, "ROLLBACK"));

        // A copy that cannot be read is never reported as current.
        QVERIFY(!KvDataInfo::holidaysEqual(db, holidaysFrom(holidays), japanese));
    }

    void localeWithoutTerritoryStoresEmptyCodes()
    {
        QSqlDatabase db = newScheduleFile();
        QString error;
        const Holidays holidays = holidaysFrom({ "2024-01-01=New Year" });
        QVERIFY2(KvDataInfo::writeHolidays(db, holidays, QLocale::c(), &error), qPrintable(error));
        // The C locale has no territory. Its code must be stored as an empty string and not as
        // NULL, since the comparison with '' in this query does not match NULL.
        QCOMPARE(holidayRows(db, "", "C"), (Rows { { "2024-01-01", "New Year" } }));
        QVERIFY(KvDataInfo::holidaysEqual(db, holidays, QLocale::c()));
    }

    // ---- file information ----

    void informationWrittenTwiceLeavesOneRow()
    {
        QSqlDatabase db = newScheduleFile();
        KvDataInfo::ScheduleFileInfo info { "3.0.0.0", QString(), "unknown", japanese, {} };
        QString error;
        QVERIFY2(KvDataInfo::writeInformation(db, info, &error), qPrintable(error));
        // The JSON is stored as a blob, which a TEXT column keeps as it is. The cast makes it
        // readable for the comparison, and typeof() confirms how it was stored.
        const QString columns
            = "SELECT version, user, name, territory_code, language_code, CAST(info AS TEXT), "
              "typeof(info) FROM info_tbl";
        // The null name arrives as an empty string, since a NULL would show as "<null>", and an
        // empty map is written as "{}".
        QCOMPARE(select(db, columns), (Rows { { "3.0.0.0", "unknown", "", "JP", "ja", "{}", "blob" } }));
        const QString firstId = select(db, "SELECT id FROM info_tbl").value(0).value(0);

        // Everything but the locale changes. The row is found by its territory and language codes,
        // so the second write has to reach the first row even with a new name and user.
        info.version = "3.0.0.1";
        info.user = "someone";
        info.name = "second";
        // Nested lists and maps have to survive. The keys come out in sorted order, "list" before
        // "text", which makes the exact comparison below possible.
        info.info
            = QVariantMap { { "list", QVariantList { 1, QVariantMap { { "on", true } } } }, { "text", "x" } };
        const QString start = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
        QVERIFY2(KvDataInfo::writeInformation(db, info, &error), qPrintable(error));
        const QString end = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(select(db, columns),
            (Rows { { "3.0.0.1", "someone", "second", "JP", "ja", R"({"list":[1,{"on":true}],"text":"x"})",
                "blob" } }));
        // An unchanged id shows that the row was updated and not replaced by a new one.
        QCOMPARE(select(db, "SELECT id FROM info_tbl").value(0).value(0), firstId);
        const QString time = select(db, "SELECT updatetime FROM info_tbl").value(0).value(0);
        QVERIFY2(time >= start && time <= end, qPrintable(time));

        // Another pair has a row of its own.
        info.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QVERIFY(KvDataInfo::writeInformation(db, info, nullptr));
        QCOMPARE(select(db, "SELECT territory_code, language_code FROM info_tbl ORDER BY id"),
            (Rows { { "JP", "ja" }, { "US", "en" } }));
    }

    void informationFailures_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::newRow("no info table") << QStringList { "DROP TABLE info_tbl" };
        // The verified file has no row for the pair yet, so the write takes the insert path and
        // meets this trigger.
        QTest::newRow("insert refused") << QStringList {
            "CREATE TRIGGER no_insert BEFORE INSERT ON info_tbl BEGIN SELECT RAISE(ABORT, 'refused'); END"
        };
        // A row for JP and ja exists already, which steers the write to the update path instead.
        QTest::newRow("update refused") << QStringList {
            "INSERT INTO info_tbl (version, updatetime, territory_code, language_code) VALUES "
            "('1', 'x', 'JP', 'ja')",
            "CREATE TRIGGER no_update BEFORE UPDATE ON info_tbl BEGIN SELECT RAISE(ABORT, 'refused'); END"
        };
        // The table exists, but a row cannot be looked up by codes that it has no columns for.
        QTest::newRow("foreign info table without codes") << QStringList { "DROP TABLE info_tbl",
            "CREATE TABLE info_tbl (id INTEGER PRIMARY KEY, version TEXT)" };
    }
    void informationFailures()
    {
        QFETCH(QStringList, setup);
        QSqlDatabase db = newScheduleFile();
        for (const QString& statement : setup)
            QVERIFY(exec(db, statement));
        // The schema, triggers included, must be the same after both failed writes, so a dropped
        // or foreign table is not recreated or repaired on the way.
        const Rows before = select(db, "SELECT * FROM sqlite_master");
        QString error;
        QVERIFY(!KvDataInfo::writeInformation(db, { "3.0.0.0", QString(), "unknown", japanese, {} }, &error));
        QVERIFY2(error.startsWith(InformationPrefix) && error.size() > int(strlen(InformationPrefix)),
            qPrintable(error));
        QVERIFY(
            !KvDataInfo::writeInformation(db, { "3.0.0.0", QString(), "unknown", japanese, {} }, nullptr));
        QCOMPARE(select(db, "SELECT * FROM sqlite_master"), before);
    }

    void variantToJsonValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("json"); // wrapped in an array to print scalars too
        QTest::newRow("empty map") << QVariant(QVariantMap()) << QByteArray("[{}]");
        // Lists, maps and hashes are nested in one another, so the conversion has to descend into
        // each kind of container.
        QTest::newRow("nested") << QVariant(
            QVariantMap { { "a", QVariantList { 1, "two", QVariantMap { { "b", 2.5 } } } },
                { "h", QVariantHash { { "k", false } } } })
                                << QByteArray(R"([{"a":[1,"two",{"b":2.5}],"h":{"k":false}}])");
        // An invalid QVariant inside a list becomes null and keeps its place, while an empty list
        // stays an empty array.
        QTest::newRow("list") << QVariant(QVariantList { QVariantList(), QVariant() })
                              << QByteArray("[[[],null]]");
        QTest::newRow("text") << QVariant(QStringLiteral("日本")) << QByteArray("[\"日本\"]");
        QTest::newRow("number") << QVariant(42) << QByteArray("[42]");
    }
    void variantToJsonValue()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, json);
        QJsonArray wrapper { KvDataInfo::variantToJsonValue(value) };
        // The compact form has no white space, so the bytes can be compared exactly. Non-ASCII
        // text is expected as UTF-8 and not as escape sequences.
        QCOMPARE(QJsonDocument(wrapper).toJson(QJsonDocument::Compact), json);
    }

    // ---- transactions ----

    void writesJoinTheCallersTransaction()
    {
        QSqlDatabase db = newScheduleFile();
        const KvDataInfo::ScheduleFileInfo info { "3.0.0.0", QString(), "unknown", japanese, {} };
        const Holidays holidays = holidaysFrom({ "2024-01-01=New Year" });

        // Rolled back by the caller: nothing stays.
        QVERIFY(db.transaction());
        // SQLite refuses a second BEGIN inside an open transaction, so these writes can succeed
        // only if they join the one the caller has started.
        QVERIFY(KvDataInfo::clearSchedules(db));
        QVERIFY(KvDataInfo::writeHolidays(db, holidays, japanese));
        QVERIFY(KvDataInfo::writeInformation(db, info));
        QVERIFY(db.rollback());
        // Adds the two counts into one value, which is zero only when neither table kept a row.
        QCOMPARE(select(db, "SELECT (SELECT count(*) FROM holidays_tbl) + (SELECT count(*) FROM info_tbl)"),
            Rows { { "0" } });

        // A write that fails inside the caller's transaction undoes only itself; the caller decides.
        QVERIFY(exec(db,
            "CREATE TRIGGER no_delete BEFORE DELETE ON holidays_tbl BEGIN SELECT RAISE(ABORT, 'x'); END"));
        // Gives the next holiday write something to delete, and with it a reason to run into the
        // trigger.
        addHolidayRow(db, "2023-01-01", "Old", "JP", "ja");
        QVERIFY(db.transaction());
        QVERIFY(KvDataInfo::writeInformation(db, info));
        // The new date is inserted before the deletion is refused, so this write has to undo its
        // own insert without losing the information row written just before it in the same
        // transaction.
        QVERIFY(!KvDataInfo::writeHolidays(db, holidays, japanese));
        // Succeeds only if the failed write left the caller's transaction open. After it the
        // information row is stored and the holidays are as they were.
        QVERIFY(db.commit());
        QCOMPARE(select(db, "SELECT count(*) FROM info_tbl"), Rows { { "1" } });
        QCOMPARE(holidayRows(db, "JP", "ja"), (Rows { { "2023-01-01", "Old" } }));
    }

    void savepointsNest()
    {
        QSqlDatabase db = newScheduleFile();
        const QString insert = "INSERT INTO info_tbl (version, updatetime, name) VALUES ('1', 'x', '%1')";
        {
            // SQLite starts a transaction when a savepoint is set outside one, so this outermost
            // savepoint plays the part of BEGIN, and releasing it commits.
            KvSqlSavepoint outer(db);
            QVERIFY(outer.isActive());
            QVERIFY(exec(db, insert.arg("outer")));
            {
                KvSqlSavepoint kept(db);
                QVERIFY(exec(db, insert.arg("kept")));
                // Releasing an inner savepoint merges its changes into the outer one. They reach
                // the file when the outer is released and would be lost if that were rolled back.
                QVERIFY(kept.release());
                QVERIFY(!kept.isActive());
            }
            {
                KvSqlSavepoint undone(db);
                QVERIFY(exec(db, insert.arg("undone")));
                // Takes back the row inserted since this savepoint and leaves the earlier "outer"
                // and "kept" rows in place.
                QVERIFY(undone.rollback());
            }
            {
                KvSqlSavepoint dropped(db); // never released: rolled back when it goes
                QVERIFY(exec(db, insert.arg("dropped")));
            }
            QVERIFY(outer.release());
        }
        // Two of the four inserts remain. The names in id order show which ones, and that both
        // undone blocks left the enclosing savepoint working.
        QCOMPARE(select(db, "SELECT name FROM info_tbl ORDER BY id"), (Rows { { "outer" }, { "kept" } }));
        {
            // An outermost savepoint that goes out of scope unreleased must undo its row and also
            // end the transaction it started, which the BEGIN below confirms.
            KvSqlSavepoint whole(db);
            QVERIFY(exec(db, insert.arg("gone")));
        }
        QCOMPARE(select(db, "SELECT count(*) FROM info_tbl"), Rows { { "2" } });
        QVERIFY2(exec(db, "BEGIN") && exec(db, "ROLLBACK"), "no transaction is left open");

        QSqlDatabase closed;
        // Has to be announced before the savepoint is constructed, because the constructor's
        // statement triggers the warning. The test also fails if the message does not appear.
        QTest::ignoreMessage(QtWarningMsg, "QSqlQuery::exec: database not open");
        KvSqlSavepoint invalid(closed);
        // Without a usable connection the object stays inactive and keeps the error for the
        // caller, and releasing it reports failure.
        QVERIFY(!invalid.isActive());
        QVERIFY(invalid.lastError().isValid());
        QVERIFY(!invalid.release());
    }
};

// Provides a main() with a QCoreApplication, which Qt needs for loading the SQL driver plugin, and
// does without a display.
QTEST_GUILESS_MAIN(TestKvDataInfo)
#include "tst_kvdatainfo.moc"
