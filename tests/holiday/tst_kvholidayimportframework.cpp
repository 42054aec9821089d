// The holiday import framework: delta and overwrite modes, the target file and language, one
// transaction per import, every refusal, downloads from a loopback server (success, 404, time-out,
// size cap), the temporary download file, abort, and the worker-thread protocol of the runners.

#include "kvholidayabstractimportholidays.h"
#include "kvholidayconfig.h"
#include "kvholidaydatabase.h"
#include "kvholidayimportholidaysincsv.h"
#include "kvholidayimportholidaysjp.h"
#include "kvholidayimportholidaysus.h"
#include "kvholidaytesthelpers.h"
#include "kvregistry.h"
#include "kvtesthttpserver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace KvHoliday;
using namespace KvHolidayTest;

// Importers run here against fixture files or a loopback server, their signals are recorded in an
// ImportRun, and the database is then read back. Base address, time-out and size cap are static
// settings shared by the tests, so a test that changes the base address must put it back, while
// init resets the other two and the routes. Tests that need a download in progress keep one order:
// set a stalling route, create the request spy, start, wait for the request, act, then release the
// reply. Database files and temporary downloads must be gone before the next test.
Q_DECLARE_METATYPE(KvTestHttpServer::Route)

namespace {

// These must match the paths the preset importers append to their base address, because the routes
// are registered under them.
const QByteArray JapanPath = "/chosei/shukujitsu/syukujitsu.csv";
const QByteArray UnitedStatesPath = "/policy-data-oversight/pay-leave/federal-holidays/holidays.ics";

// The length matters to the streaming modes in this file; a stalling route leaves it at 0.
KvTestHttpServer::Route routeOf(KvTestHttpServer::Mode mode, qint64 length = 0)
{
    KvTestHttpServer::Route route;
    route.mode = mode;
    route.declaredLength = length;
    return route;
}

} // namespace

class TestKvHolidayImportFramework : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The server has to be listening before its base address is handed to the importers.
        QVERIFY(m_server.listen());
        ImportHolidaysJP::setBaseUrl(m_server.baseUrl());
        ImportHolidaysUS::setBaseUrl(m_server.baseUrl());
    }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // The download failure test lowers both limits, and as static values they would stay
        // lowered for the tests after it.
        AbstractImportHolidays::setDownloadTimeout(AbstractImportHolidays::DefaultDownloadTimeout);
        AbstractImportHolidays::setMaxDownloadSize(AbstractImportHolidays::DefaultMaxDownloadSize);
        // Routes are put back too, since several tests replace the Japanese one with a stalling or
        // failing route.
        m_server.setRoute(JapanPath, serve(fixtureBytes("syukujitsu_cp932.csv")));
        m_server.setRoute(UnitedStatesPath, serve(fixtureBytes("federal_holidays.ics")));
    }

    void cleanup()
    {
        QDir(Config::holidaysDirPath()).removeRecursively();
        // Importers are local to the test functions and are destroyed by now, so a download file
        // still present was left behind by one of them.
        QVERIFY2(temporaryDownloadFiles().isEmpty(), qPrintable(temporaryDownloadFiles().join(", ")));
    }

    void presetBaseAddressComesFromOverrideThenRegistry()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ini = dir.filePath("registry.ini");
        {
            // The inner block destroys the QSettings object, so the file is complete before it is
            // used as the registry. The key's backslashes become slashes because QSettings
            // separates groups with a slash.
            QSettings registry(ini, QSettings::IniFormat);
            registry.setValue(QString(KvPlatform::ProgramKey).replace('\\', '/') + "/HolidaySourceJP",
                "http://127.0.0.1:8/");
            registry.sync();
        }
        KvPlatform::setRegistryFileForTest(ini);
        // The overrides set in initTestCase would hide the registry value, so they are dropped
        // first.
        ImportHolidaysJP::setBaseUrl(QString());
        ImportHolidaysUS::setBaseUrl(QString());
        // Addresses are collected now and compared at the end. A failing QCOMPARE returns at once,
        // and returning before the settings are restored would leave later tests pointed at the
        // public sites.
        const QString fromRegistry = ImportHolidaysJP().url();
        // The registry file has no value for this source, so the built-in address is expected even
        // while that file is in use.
        const QString usDefault = ImportHolidaysUS().url();
        // The registry still names port 8 here, so getting port 7 shows that the override wins.
        // This base has no trailing slash while the registry's has one, and both must give a
        // single slash before the path.
        ImportHolidaysJP::setBaseUrl("http://127.0.0.1:7");
        const QString fromOverride = ImportHolidaysJP().url();
        KvPlatform::setRegistryFileForTest(QString());
        ImportHolidaysJP::setBaseUrl(QString());
        const QString jpDefault = ImportHolidaysJP().url();
        ImportHolidaysJP::setBaseUrl(m_server.baseUrl());
        ImportHolidaysUS::setBaseUrl(m_server.baseUrl());

        QCOMPARE(fromRegistry, QStringLiteral("http://127.0.0.1:8/chosei/shukujitsu/syukujitsu.csv"));
        QCOMPARE(fromOverride, QStringLiteral("http://127.0.0.1:7/chosei/shukujitsu/syukujitsu.csv"));
        QCOMPARE(jpDefault, QStringLiteral("https://www8.cao.go.jp/chosei/shukujitsu/syukujitsu.csv"));
        QCOMPARE(usDefault,
            QStringLiteral(
                "https://www.opm.gov/policy-data-oversight/pay-leave/federal-holidays/holidays.ics"));
    }

    void deltaKeepsRowsAndOverwriteReplacesTitles()
    {
        const QString list = fixture("holidays_utf8.csv");
        {
            ImportHolidaysInCsv importer;
            configureFileImport(&importer, list, QLocale::UnitedStates, QLocale::English);
            QCOMPARE(runImport(&importer).completedCount, 5);
        }
        // The edited texts and the old timestamp are markers: whichever of them survives an import
        // shows which columns it left alone.
        QVERIFY(execute(QLocale::UnitedStates,
            "UPDATE holidays_en_tbl SET title = 'Edited', sub_title = 'Sub', note = 'Note', "
            "updated = '2000-01-01 00:00:00' WHERE date = '2025-01-01'"));
        {
            // A date already present still counts: its statement executed.
            ImportHolidaysInCsv importer;
            configureFileImport(&importer, list, QLocale::UnitedStates, QLocale::English);
            QCOMPARE(runImport(&importer).completedCount, 5);
        }
        // In delta mode neither the title nor the timestamp of an existing date may change.
        QCOMPARE(readHolidays(QLocale::UnitedStates, QLocale::English).value("2025-01-01"),
            QStringLiteral("Edited"));
        QCOMPARE(readColumn(QLocale::UnitedStates, QLocale::English, "updated").value("2025-01-01"),
            QStringLiteral("2000-01-01 00:00:00"));
        {
            ImportHolidaysInCsv importer;
            // The last argument switches to overwrite mode.
            configureFileImport(&importer, list, QLocale::UnitedStates, QLocale::English, true);
            QCOMPARE(runImport(&importer).completedCount, 5);
        }
        QCOMPARE(readHolidays(QLocale::UnitedStates, QLocale::English).value("2025-01-01"),
            QStringLiteral("New Year's Day"));
        // Overwriting replaces the title and the timestamp but must keep the subtitle and the
        // note, which the import list doesn't supply.
        QCOMPARE(readColumn(QLocale::UnitedStates, QLocale::English, "sub_title").value("2025-01-01"),
            QStringLiteral("Sub"));
        QCOMPARE(readColumn(QLocale::UnitedStates, QLocale::English, "note").value("2025-01-01"),
            QStringLiteral("Note"));
        const QDateTime updated = QDateTime::fromString(
            readColumn(QLocale::UnitedStates, QLocale::English, "updated").value("2025-01-01"),
            "yyyy-MM-dd HH:mm:ss");
        QVERIFY(updated.isValid());
        // The marker was in the year 2000, so a later year proves the timestamp was written anew.
        QVERIFY(updated.date().year() > 2000);
    }

    void targetFileIsVerifiedWithTheImportedLanguage()
    {
        // The interface language (English here) must not be registered in another territory's file.
        ImportHolidaysJP importer;
        configureFileImport(&importer, fixture("syukujitsu_cp932.csv"), QLocale::Japan, QLocale::Japanese);
        QCOMPARE(runImport(&importer).completedCount, 14);
        // Only the imported language may be registered. An "en" entry here would come from the
        // default locale set in initTestCase.
        QCOMPARE(registeredLanguages(QLocale::Japan), QStringList({ "ja" }));
        QVERIFY(!QFile::exists(Database::filePath(QLocale::UnitedStates)));
    }

    void missingLanguageTableIsAddedBeforeInserting()
    {
        const QString list = fixture("holidays_utf8.csv");
        ImportHolidaysInCsv english;
        configureFileImport(&english, list, QLocale::UnitedStates, QLocale::English);
        QCOMPARE(runImport(&english).completedCount, 5);
        // The first import has already created the territory's file, so this one meets an existing
        // file that lacks the Spanish table.
        ImportHolidaysInCsv spanish;
        configureFileImport(&spanish, list, QLocale::UnitedStates, QLocale::Spanish);
        QCOMPARE(runImport(&spanish).completedCount, 5);
        QCOMPARE(registeredLanguages(QLocale::UnitedStates), QStringList({ "en", "es" }));
        QCOMPARE(readHolidays(QLocale::UnitedStates, QLocale::Spanish).size(), 5);
    }

    void importWritesInOneTransaction()
    {
        const QString list = fixture("syukujitsu_cp932.csv");
        {
            ImportHolidaysJP importer;
            configureFileImport(&importer, list, QLocale::Japan, QLocale::Japanese);
            QCOMPARE(runImport(&importer).completedCount, 14);
        }
        // Rows equal to what is stored are not rewritten by SQLite: make every title differ first.
        QVERIFY(execute(QLocale::Japan, "UPDATE holidays_ja_tbl SET title = 'x'"));
        // SQLite keeps a change counter in the file header and raises it when a write transaction
        // commits. It is read after the UPDATE so that the UPDATE's own commit isn't counted; a
        // commit per row would end at before + 14 instead of before + 1.
        const quint32 before = fileChangeCounter(Database::filePath(QLocale::Japan));
        QVERIFY(before > 0);
        {
            ImportHolidaysJP importer;
            configureFileImport(&importer, list, QLocale::Japan, QLocale::Japanese, true);
            QCOMPARE(runImport(&importer).completedCount, 14);
        }
        // 14 overwritten rows, one write transaction.
        QCOMPARE(fileChangeCounter(Database::filePath(QLocale::Japan)), before + 1);
    }

    void fileModeRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // The kind tells the test what to place at the path. A folder is expected to give the same
        // text as a missing file, not a message of its own.
        QTest::newRow("empty file") << "empty"
                                    << "The specified data file is empty.";
        QTest::newRow("missing file") << "missing"
                                      << "Unable to open the specified data file.";
        QTest::newRow("folder") << "folder"
                                << "Unable to open the specified data file.";
    }

    void fileModeRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath("list.csv");
        // "missing" matches neither branch, so nothing is created at the path. For "empty" the
        // file object closes at the end of its block and leaves a file of length 0.
        if (kind == "empty") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("list.csv"));
        }
        ImportHolidaysInCsv importer;
        configureFileImport(&importer, path, QLocale::UnitedStates, QLocale::English);
        const ImportRun run = runImport(&importer);
        // File problems come to light after the start, so "started" precedes the error, and
        // "finished" still ends the run.
        QCOMPARE(run.signalNames, QStringList({ "started", "errorOccurred", "finished" }));
        QCOMPARE(run.errors, QStringList({ message }));
        QVERIFY(readHolidays(QLocale::UnitedStates, QLocale::English).isEmpty());
    }

    void databaseRefusalCarriesItsText()
    {
        ImportHolidaysInCsv importer;
        // AnyTerritory names no country, so no database file can be chosen although the list
        // itself is readable.
        configureFileImport(&importer, fixture("holidays_utf8.csv"), QLocale::AnyTerritory, QLocale::English);
        const ImportRun run = runImport(&importer);
        QCOMPARE(run.signalNames, QStringList({ "started", "errorOccurred", "finished" }));
        QVERIFY(!run.errors.value(0).isEmpty());
        // An empty territory code must not end up in a file name.
        QVERIFY(!QFile::exists(Config::holidaysDirPath() + "/holidays_.db"));
    }

    void unusableTemporaryFolderIsRefusedBeforeStarting()
    {
        // A temporary "folder" that is a plain file: nothing can be created inside it.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString notAFolder = dir.filePath("file");
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // QDir::tempPath reads TMPDIR at the time of the call, so the variable can be changed
        // inside the process. It is put back before the results are compared.
        const QByteArray savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", notAFolder.toLocal8Bit());
        // Confirms that Qt really uses the plain file as its temporary folder; otherwise the
        // import would run normally and the test would check nothing.
        QCOMPARE(QDir::tempPath(), notAFolder);
        ImportHolidaysJP importer;
        const ImportRun run = runImport(&importer);
        qputenv("TMPDIR", savedTemp);
        // There is no "started" here, unlike the file refusals, yet "finished" still comes, so a
        // caller can rely on it for its own cleanup.
        QCOMPARE(run.signalNames, QStringList({ "errorOccurred", "finished" }));
        QCOMPARE(run.errors, QStringList({ "Unable to open the temporary file." }));
    }

    void downloadImportsThePresetSource_data()
    {
        QTest::addColumn<bool>("japan");
        QTest::newRow("Japan, CSV in CP932") << true;
        QTest::newRow("United States, iCalendar") << false;
    }

    void downloadImportsThePresetSource()
    {
        QFETCH(bool, japan);
        // The server is shared and its request list also holds what earlier tests sent, so only
        // the difference is meaningful.
        const qsizetype requestsBefore = m_server.requests().size();
        // Declared outside the block because the path is needed after the importer is destroyed.
        QString temporaryPath;
        {
            std::unique_ptr<AbstractImportHolidays> importer;
            if (japan)
                importer = std::make_unique<ImportHolidaysJP>();
            else
                importer = std::make_unique<ImportHolidaysUS>();
            const ImportRun run = runImport(importer.get());
            QCOMPARE(run.signalNames, QStringList({ "started", "completed", "finished" }));
            QCOMPARE(run.completedCount, japan ? 14 : 9);
            temporaryPath = importer->tempFilePath();
            QVERIFY(temporaryPath.startsWith(QDir::temp().absoluteFilePath("kvholiday_tmp_")));
            // The download file stays after "finished"; it goes away with the importer, as checked
            // below the block.
            QVERIFY(QFile::exists(temporaryPath));
        }
        QVERIFY2(!QFile::exists(temporaryPath), "the download file outlives its importer");

        // A single request per import: no retry and no preliminary query.
        QCOMPARE(m_server.requests().size(), requestsBefore + 1);
        const KvTestHttpServer::Request request = m_server.requests().constLast();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, japan ? JapanPath : UnitedStatesPath);
        QCOMPARE(request.headers.value("user-agent"), QByteArray("OVScheduler 1.0"));
        if (japan)
            QCOMPARE(readHolidays(QLocale::Japan, QLocale::Japanese).value("2024-05-06"),
                QStringLiteral("振替休日"));
        else
            QCOMPARE(readHolidays(QLocale::UnitedStates, QLocale::English).value("2025-11-27"),
                QStringLiteral("Thanksgiving Day"));
    }

    void downloadFailuresEndTheImportOnce_data()
    {
        QTest::addColumn<KvTestHttpServer::Route>("route");
        QTest::addColumn<QString>("message");
        using Mode = KvTestHttpServer::Mode;
        // 203 is Qt's ContentNotFoundError. The body sent with the 404 must not be taken for a
        // holiday list.
        QTest::newRow("404") << serve("<html>gone</html>", 404) << "Network error occurred. (code: 203)";
        // 5 is Qt's OperationCanceledError. The time-out and the size cap both cancel the reply,
        // so they share this code and text.
        QTest::newRow("stalled server") << routeOf(Mode::Stall) << "Network error occurred. (code: 5)";
        // 256 KiB is four times the 64 KiB cap set in the test. With an announced length the
        // header alone can reveal the excess; without one, only the bytes received can.
        QTest::newRow("oversized, announced")
            << routeOf(Mode::StreamWithLength, 256 * 1024) << "Network error occurred. (code: 5)";
        QTest::newRow("oversized, not announced")
            << routeOf(Mode::StreamWithoutLength, 256 * 1024) << "Network error occurred. (code: 5)";
        // An empty body is no network error, so it has a message of its own.
        QTest::newRow("empty body") << serve(QByteArray()) << "The downloaded file is empty.";
    }

    void downloadFailuresEndTheImportOnce()
    {
        QFETCH(KvTestHttpServer::Route, route);
        QFETCH(QString, message);
        m_server.setRoute(JapanPath, route);
        // Both limits are set before the importer starts. 400 ms keeps the stalled row short, and
        // init restores the defaults afterwards.
        AbstractImportHolidays::setDownloadTimeout(400);
        AbstractImportHolidays::setMaxDownloadSize(64 * 1024);

        ImportHolidaysJP importer;
        const ImportRun run = runImport(&importer);
        QCOMPARE(run.signalNames, QStringList({ "started", "errorOccurred", "finished" }));
        QCOMPARE(run.errors, QStringList({ message }));
        // Nothing more arrives once the import has ended.
        QSignalSpy later(&importer, &AbstractImportHolidays::finished);
        // Turns the event loop for a while so that a second, delayed end of the import would be
        // seen by the spy.
        QTest::qWait(200);
        QCOMPARE(later.size(), 0);
        QVERIFY(readHolidays(QLocale::Japan, QLocale::Japanese).isEmpty());
        // In the stalled row a request is still waiting at the server; this answers it after the
        // import has given up.
        m_server.releaseStalled(serve("late"));
    }

    void temporaryFileIsCreatedExclusively()
    {
        // Held by pointer because its address is needed before the start and it must be destroyed
        // in the middle of the test.
        auto importer = std::make_unique<ImportHolidaysJP>();
        // Rebuilds the file name from the importer's address as 16 hex digits, padded with zeros:
        // address 0x7f00 gives kvholiday_tmp_0000000000007f00.
        const QString base = QDir::temp().absoluteFilePath(
            QStringLiteral("kvholiday_tmp_%1")
                .arg(reinterpret_cast<quintptr>(importer.get()), 16, 16, QLatin1Char('0')));
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        // This file is deliberately not created, so the link to it dangles. Opening the link
        // without exclusive creation would create the target, which is checked below.
        const QString linkTarget = elsewhere.filePath("target");
        {
            // With the base name taken by a file and "_1" taken by the link, "_2" is the first
            // free name.
            QFile planted(base);
            QVERIFY(planted.open(QIODevice::WriteOnly));
            planted.write("someone else's");
        }
        QVERIFY(QFile::link(linkTarget, base + "_1"));

        // A stalled reply holds the download open, so the temporary file can be examined while it
        // is in use.
        m_server.setRoute(JapanPath, routeOf(KvTestHttpServer::Mode::Stall));
        // The spy must exist before the start, or a request could arrive unnoticed. Its wait also
        // turns the event loop, which the importer and the server both need in this thread.
        QSignalSpy requested(&m_server, &KvTestHttpServer::requestReceived);
        ImportRun run;
        recordSignals(importer.get(), &run);
        importer->start();
        QVERIFY(requested.wait());

        QCOMPARE(importer->tempFilePath(), base + "_2");
        const QFile::Permissions permissions = QFile::permissions(base + "_2");
        QVERIFY(permissions.testFlag(QFile::ReadOwner) && permissions.testFlag(QFile::WriteOwner));
        // The file sits in a folder shared with other users, so group and others must get no
        // access to it.
        QVERIFY(
            !(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
        QVERIFY2(!QFile::exists(linkTarget), "a planted link was followed");

        m_server.releaseStalled(serve(fixtureBytes("syukujitsu_cp932.csv")));
        QTRY_VERIFY(run.finished);
        QCOMPARE(run.completedCount, 14);
        // Destroying the importer must remove its own "_2" file and leave the names it found
        // occupied alone.
        importer.reset();
        QVERIFY(!QFile::exists(base + "_2"));
        QFile planted(base);
        QVERIFY(planted.open(QIODevice::ReadOnly));
        QCOMPARE(planted.readAll(), QByteArray("someone else's"));
        planted.close();
        // The planted entries are removed here by hand because the importer must not do it.
        // Removing "_1" deletes the link itself.
        QVERIFY(QFile::remove(base));
        QVERIFY(QFile::remove(base + "_1"));
    }

    // A temporary-folder variable that names a missing folder, or a relative one, counts as unset: the
    // download goes to /tmp, never into the working folder or a folder under it.
    void temporaryFileIgnoresAnUnusableTemporaryVariable_data()
    {
        QTest::addColumn<QString>("variable");
        // "missing" becomes an absolute path that doesn't exist, while "relative" is used as it
        // stands and names a folder that does exist below the current one.
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("relative folder") << "relative";
    }

    void temporaryFileIgnoresAnUnusableTemporaryVariable()
    {
        QFETCH(QString, variable);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("relative")));
        const QString variableValue
            = variable == QLatin1String("missing") ? work.filePath(QStringLiteral("missing")) : variable;
        const QString savedFolder = QDir::currentPath();
        const QByteArray savedTemp = qgetenv("TMPDIR");
        // A failed check returns early, so the guard restores the folder and the variable on that
        // path too. It is declared after the temporary folder and therefore runs before it, which
        // moves the process out of that folder before its removal.
        auto restore = qScopeGuard([&] {
            QDir::setCurrent(savedFolder);
            qputenv("TMPDIR", savedTemp);
        });
        // Inside this folder the name "relative" resolves to a real folder, so an importer that
        // accepted it would succeed and leave its file there.
        QVERIFY(QDir::setCurrent(work.path()));
        qputenv("TMPDIR", variableValue.toLocal8Bit());

        m_server.setRoute(JapanPath, routeOf(KvTestHttpServer::Mode::Stall));
        QSignalSpy requested(&m_server, &KvTestHttpServer::requestReceived);
        auto importer = std::make_unique<ImportHolidaysJP>();
        ImportRun run;
        recordSignals(importer.get(), &run);
        importer->start();
        QVERIFY(requested.wait());

        const QString path = importer->tempFilePath();
        QCOMPARE(QFileInfo(path).path(), QStringLiteral("/tmp"));
        QVERIFY2(QFileInfo(path).fileName().startsWith(QLatin1String("kvholiday_tmp_")), qPrintable(path));
        QVERIFY(QFile::exists(path));
        // Hidden entries and dangling links are listed as well, down through the subfolders, so a
        // stray file can't be missed. Just the folder made above may turn up.
        QDirIterator left(work.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        QStringList leftover;
        while (left.hasNext())
            leftover << left.next();
        QCOMPARE(leftover, QStringList { work.filePath(QStringLiteral("relative")) });

        // The download must still complete from the fallback folder, not merely choose the right
        // path.
        m_server.releaseStalled(serve(fixtureBytes("syukujitsu_cp932.csv")));
        QTRY_VERIFY(run.finished);
        QCOMPARE(run.signalNames, QStringList({ "started", "completed", "finished" }));
        QCOMPARE(run.completedCount, 14);
        importer.reset();
        QVERIFY2(!QFile::exists(path), "the download file outlives its importer");
    }

    void abortEndsWithoutWriting()
    {
        ImportHolidaysInCsv importer;
        configureFileImport(&importer, fixture("holidays_utf8.csv"), QLocale::UnitedStates, QLocale::English);
        ImportRun run;
        recordSignals(&importer, &run);
        importer.start();
        // No turn of the event loop lies between start and abort, so this covers an import stopped
        // right after it was started.
        importer.abort();
        // Gives work already queued by the start a chance to run; it must not add rows or further
        // signals.
        QTest::qWait(100);
        QCOMPARE(run.signalNames, QStringList({ "started", "aborted", "finished" }));
        QVERIFY(readHolidays(QLocale::UnitedStates, QLocale::English).isEmpty());
    }

    void abortDuringDownloadEndsWithoutWriting()
    {
        m_server.setRoute(JapanPath, routeOf(KvTestHttpServer::Mode::Stall));
        QSignalSpy requested(&m_server, &KvTestHttpServer::requestReceived);
        auto importer = std::make_unique<ImportHolidaysJP>();
        ImportRun run;
        recordSignals(importer.get(), &run);
        importer->start();
        // The request has reached the server, so the abort falls in the middle of a download and
        // not before it.
        QVERIFY(requested.wait());
        importer->abort();
        QTest::qWait(50);
        QCOMPARE(run.signalNames, QStringList({ "started", "aborted", "finished" }));
        importer.reset(); // with its reply still waiting
        m_server.releaseStalled(serve(fixtureBytes("syukujitsu_cp932.csv")));
        QTest::qWait(100);
        // The recorder outlives the importer, so a late reply that still caused a signal would
        // raise the count above 3.
        QCOMPARE(run.signalNames.size(), 3);
        QVERIFY(readHolidays(QLocale::Japan, QLocale::Japanese).isEmpty());
    }

    void sslErrorEndsTheImport()
    {
        ImportHolidaysUS importer;
        ImportRun run;
        recordSignals(&importer, &run);
        // The slot is called by its name, with no server that has a bad certificate. The call
        // fails if the slot's name or argument types change. The null reply means the message
        // can't depend on the reply, and "started" is missing because start was not called.
        QVERIFY(QMetaObject::invokeMethod(
            &importer, "sslErrorOccurred", Q_ARG(QNetworkReply*, nullptr), Q_ARG(QList<QSslError>, {})));
        QCOMPARE(run.signalNames, QStringList({ "errorOccurred", "finished" }));
        QCOMPARE(run.errors, QStringList({ "SSL error occurred." }));
    }

    void workerThreadRunsTheImportAndCleansUp()
    {
        auto* importer = new ImportHolidaysUS;
        // Guarded pointers turn null when their object is destroyed, which lets the test watch the
        // importer and the thread go without owning them.
        QPointer<AbstractImportHolidays> importerAlive(importer);
        ImportRun run;
        // Signals are connected before the thread starts, so "started" can't be missed.
        recordSignals(importer, &run);
        QPointer<QThread> thread = AbstractImportHolidays::runOnWorkerThread(importer);
        QVERIFY(thread);
        // Without a parent the thread isn't destroyed along with some window while it is still
        // running.
        QCOMPARE(thread->parent(), nullptr);
        // The server lives in this thread, so the waiting loop must process events or the worker's
        // download would get no answer.
        QTRY_VERIFY(run.finished);
        QCOMPARE(run.signalNames, QStringList({ "started", "completed", "finished" }));
        QCOMPARE(run.completedCount, 9);
        // The thread ends some time after "finished", hence a second wait. Once it is gone, the
        // importer must be gone as well.
        QTRY_VERIFY(thread.isNull());
        QVERIFY(importerAlive.isNull());
    }

    void runnerDestroyedDuringImportIsHarmless()
    {
        m_server.setRoute(JapanPath, routeOf(KvTestHttpServer::Mode::Stall));
        auto* runner = new QObject;
        int forwarded = 0;
        auto* importer = new ImportHolidaysJP;
        // The runner is the context object: queued calls run in its thread, and destroying it
        // breaks the connection and discards calls still pending.
        connect(
            importer, &AbstractImportHolidays::completed, runner, [&forwarded]() { ++forwarded; },
            Qt::QueuedConnection);
        connect(
            importer, &AbstractImportHolidays::finished, runner, [&forwarded]() { ++forwarded; },
            Qt::QueuedConnection);
        QSignalSpy requested(&m_server, &KvTestHttpServer::requestReceived);
        QPointer<QThread> thread = AbstractImportHolidays::runOnWorkerThread(importer);
        QVERIFY(requested.wait());

        delete runner; // as a window closing during the import
        QVERIFY(thread);
        m_server.releaseStalled(serve(fixtureBytes("syukujitsu_cp932.csv")));
        // The end of the thread, not "finished", marks the point from which the counter and the
        // database can be checked.
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(forwarded, 0);
        // The import is independent of its runner: the 14 rows are stored although nobody was left
        // to be told.
        QCOMPARE(readHolidays(QLocale::Japan, QLocale::Japanese).size(), 14);
    }

private:
    // One server serves the whole test object, so routes and the request list carry over from test
    // to test unless reset.
    KvTestHttpServer m_server;
};

// Runs with a core application: there is an event loop for network and timers, but no display is
// needed.
QTEST_GUILESS_MAIN(TestKvHolidayImportFramework)
#include "tst_kvholidayimportframework.moc"
