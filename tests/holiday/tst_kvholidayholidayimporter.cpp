// The start-up holiday importer for the system locale. Registered once per locale (ja_JP, en_US and an
// unsupported one); each run checks what its locale must do, against a loopback server.

#include "kvholidayabstractimportholidays.h"
#include "kvholidayconfig.h"
#include "kvholidayholidayimporter.h"
#include "kvholidayimportholidaysjp.h"
#include "kvholidayimportholidaysus.h"
#include "kvholidaytesthelpers.h"
#include "kvtesthttpserver.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace KvHoliday;
using namespace KvHolidayTest;

namespace {

// Runs the start-up HolidayImporter under the process's system locale and checks its signals, its
// web requests and the stored rows. initTestCase points both web importers at the local server and
// picks the expected path, body and count from that locale; an empty m_path afterwards marks an
// unsupported locale, on which the tests branch or skip. init restores the normal reply before
// each test, so one test may replace it with an error or a stalled reply. The importers delete
// themselves, which is why the tests usually wait for "destroyed" in the event list.
const QByteArray JapanPath = "/chosei/shukujitsu/syukujitsu.csv";
const QByteArray UnitedStatesPath = "/policy-data-oversight/pay-leave/federal-holidays/holidays.ics";

// What the importer reports, in order, up to and including its destruction.
QStringList* recordImporter(HolidayImporter* importer, QStringList* events)
{
    // The lambdas hold the bare list pointer and no context object, so the list must live until
    // the importer is gone.
    QObject::connect(
        importer, &HolidayImporter::importingHolidaysStarted, [events]() { *events << "started"; });
    QObject::connect(importer, &HolidayImporter::importingHolidaysErrorOccurred,
        [events](const QString& message) { *events << "error: " + message; });
    QObject::connect(importer, &HolidayImporter::importingHolidaysCompleted,
        [events](qsizetype count) { *events << QStringLiteral("completed: %1").arg(count); });
    QObject::connect(
        importer, &HolidayImporter::importingHolidaysFinished, [events]() { *events << "finished"; });
    // QObject emits this from its destructor, when the derived part no longer exists, so the
    // lambda touches only the list.
    QObject::connect(importer, &QObject::destroyed, [events]() { *events << "destroyed"; });
    return events;
}

} // namespace

class TestKvHolidayHolidayImporter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        // A static setting, so it also reaches the import objects that HolidayImporter creates out
        // of the test's reach.
        ImportHolidaysJP::setBaseUrl(m_server.baseUrl());
        ImportHolidaysUS::setBaseUrl(m_server.baseUrl());
        AbstractImportHolidays::setDownloadTimeout(5000);
        const QLocale system = QLocale::system();
        // Language and territory must both match. Japanese in another territory, for example,
        // leaves m_path empty and counts as unsupported.
        if (system.language() == QLocale::Japanese && system.territory() == QLocale::Japan) {
            m_territory = QLocale::Japan;
            m_language = QLocale::Japanese;
            m_path = JapanPath;
            m_body = fixtureBytes("syukujitsu_cp932.csv");
            m_count = 14;
        } else if (system.language() == QLocale::English && system.territory() == QLocale::UnitedStates) {
            m_territory = QLocale::UnitedStates;
            m_language = QLocale::English;
            m_path = UnitedStatesPath;
            m_body = fixtureBytes("federal_holidays.ics");
            m_count = 9;
        }
        // Later checks read the absence of this folder as proof that nothing was stored, so it
        // must not exist beforehand.
        QVERIFY(!QFile::exists(Config::holidaysDirPath()));
        qInfo() << "system locale" << system.name();
    }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Installed again for each test because some tests replace the route with their own reply.
        if (!m_path.isEmpty())
            m_server.setRoute(m_path, serve(m_body));
    }

    void cleanup()
    {
        QDir(Config::holidaysDirPath()).removeRecursively();
        // Every test, including those with a failed or orphaned download, must have removed its
        // temporary file by now.
        QVERIFY2(temporaryDownloadFiles().isEmpty(), qPrintable(temporaryDownloadFiles().join(", ")));
    }

    void importsForTheSystemLocaleAndDeletesItself()
    {
        QObject owner;
        QStringList events;
        auto* importer = new HolidayImporter(&owner);
        QCOMPARE(importer->locale(), QLocale::system());
        QVERIFY(importer->autoDelete());
        QVERIFY(!importer->overwrite());
        recordImporter(importer, &events);
        // The server's request list grows over the whole run, so tests compare with the count
        // taken just before the import.
        const qsizetype requestsBefore = m_server.requests().size();
        importer->importHolidays();
        QTRY_VERIFY(events.contains("destroyed"));

        if (m_path.isEmpty()) {
            const QString message = QStringLiteral(
                "error: The locale \"%1\" is not supported for holiday import from the web at this time.")
                                        .arg(QLocale::system().name());
            // An unsupported locale gives no "started", yet "finished" and the self-deletion still
            // follow the error.
            QCOMPARE(events, QStringList({ message, "finished", "destroyed" }));
            // Requires the language_TERRITORY form, such as "de_DE"; a bare name like "C" would
            // not match.
            QVERIFY(message.contains(QRegularExpression("\"[a-z]{2}_[A-Z]{2}\"")));
            QCOMPARE(m_server.requests().size(), requestsBefore);
            QVERIFY(!QFile::exists(Config::holidaysDirPath()));
            return;
        }
        QCOMPARE(events,
            QStringList(
                { "started", QStringLiteral("completed: %1").arg(m_count), "finished", "destroyed" }));
        QCOMPARE(m_server.requests().size(), requestsBefore + 1);
        QCOMPARE(m_server.requests().constLast().path, m_path);
        QCOMPARE(readHolidays(m_territory, m_language).size(), m_count);
    }

    void startUpImportOnlyAddsMissingDates()
    {
        if (m_path.isEmpty())
            QSKIP("no web source for this locale");
        QStringList events;
        auto* first = new HolidayImporter;
        recordImporter(first, &events);
        first->importHolidays();
        QTRY_VERIFY(events.contains("destroyed"));
        const QString table = m_territory == QLocale::Japan ? "holidays_ja_tbl" : "holidays_en_tbl";
        QVERIFY(execute(m_territory, "UPDATE " + table + " SET title = 'Edited by the user'"));
        // ISO dates sort as text in calendar order, so MAX(date) is the latest holiday.
        QVERIFY(execute(
            m_territory, "DELETE FROM " + table + " WHERE date = (SELECT MAX(date) FROM " + table + ")"));

        // Without this the old "destroyed" entry would end the next wait at once, before the
        // second import had run.
        events.clear();
        auto* second = new HolidayImporter;
        recordImporter(second, &events);
        second->importHolidays();
        QTRY_VERIFY(events.contains("destroyed"));
        const QMap<QString, QString> rows = readHolidays(m_territory, m_language);
        QCOMPARE(rows.size(), m_count);
        // Only the deleted date comes back with its source title. Of Japan's 14 rows 13 keep the
        // edit, of the United States' 9 rows 8.
        QCOMPARE(rows.values().count("Edited by the user"), m_count - 1);
    }

    void failedDownloadReportsOneErrorBeforeTheEnd()
    {
        if (m_path.isEmpty())
            QSKIP("no web source for this locale");
        m_server.setRoute(m_path, serve("missing", 404));
        QStringList events;
        auto* importer = new HolidayImporter;
        recordImporter(importer, &events);
        importer->importHolidays();
        QTRY_VERIFY(events.contains("destroyed"));
        // 203 is Qt's ContentNotFoundError, which the network reply reports for the 404 set above.
        QCOMPARE(events,
            QStringList(
                { "started", "error: Network error occurred. (code: 203)", "finished", "destroyed" }));
    }

    void ownerDestroyedDuringImportIsHarmless()
    {
        auto* owner = new QObject;
        QPointer<HolidayImporter> importer = new HolidayImporter(owner);
        if (m_path.isEmpty()) {
            importer->importHolidays();
            // Deleting the owner deletes the importer as its child. Qt discards events still
            // posted to a destroyed object, so the wait that follows must not delete it again.
            delete owner; // before the deferred self-deletion
            QTest::qWait(20);
            QVERIFY(importer.isNull());
            return;
        }
        // The lambda is called on the spot and yields a route that withholds its reply, which
        // keeps the download open until releaseStalled.
        m_server.setRoute(m_path, [] {
            KvTestHttpServer::Route route;
            route.mode = KvTestHttpServer::Mode::Stall;
            return route;
        }());
        // Created before the import starts so that the request cannot arrive unnoticed.
        QSignalSpy requested(&m_server, &KvTestHttpServer::requestReceived);
        importer->importHolidays();
        QVERIFY(requested.wait());
        delete owner; // a main window closing during the start-up import
        QVERIFY(importer.isNull());
        m_server.releaseStalled(serve(m_body));
        // The import still ends on its own thread: the rows arrive and the download file goes.
        QTRY_COMPARE(readHolidays(m_territory, m_language).size(), m_count);
        // Waited for separately because the file may go slightly later than the rows appear, and
        // cleanup fails if it is still there.
        QTRY_VERIFY(temporaryDownloadFiles().isEmpty());
    }

private:
    KvTestHttpServer m_server;
    QLocale::Territory m_territory = QLocale::AnyTerritory;
    QLocale::Language m_language = QLocale::AnyLanguage;
    // Empty for an unsupported locale; the tests use this as their only sign of that case.
    QByteArray m_path;
    QByteArray m_body;
    // Rows expected from m_body, used for both the reported count and the stored table.
    qsizetype m_count = 0;
};

QTEST_GUILESS_MAIN(TestKvHolidayHolidayImporter)
#include "tst_kvholidayholidayimporter.moc"
