// The holiday manager behind the settings window's holiday pages, reached through the QML singleton
// HolidaySupervisor: published models, the start-up-style import against a loopback server, imports
// from the web and from files, holiday, territory and language commands with their messages, the copy
// on the thread pool (one at a time), and closing the window while an import or a copy runs.

#include "holidayfilefixture.h"
#include "kvholidayabstractimportholidays.h"
#include "kvholidaycountrylistmodel.h"
#include "kvholidayholidaylistmodel.h"
#include "kvholidayimportholidaysjp.h"
#include "kvholidayimportholidaysus.h"
#include "kvholidaylanguagelistmodel.h"
#include "kvholidaylocalelistmodel.h"
#include "kvholidaymanager.h"
#include "kvholidaysupervisor.h"
#include "kvholidaytesthelpers.h"
#include "kvqmlengine.h"
#include "kvtesthttpserver.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// The reference this macro creates keeps a statically linked module in the program; without it the
// linker may drop the plugin, and "import KvHoliday" in the pages below would fail. It has to
// stand at global scope, outside any namespace.
Q_IMPORT_QML_PLUGIN(KvHolidayPlugin)

using namespace KvHoliday;
using HolidayTest::DataFolder;
using HolidayTest::RawFile;
using KvHolidayTest::fixtureBytes;

namespace {

// The paths come from the importers themselves and serve twice: as routes on the loopback server
// and as the path expected in the recorded request.
const QByteArray JapanPath = ImportHolidaysJP::SourcePath;
const QByteArray UnitedStatesPath = ImportHolidaysUS::SourcePath;

// A page as the settings documents write it: asks the supervisor for the manager when it is made.
const QByteArray PageDocument = R"(
import QtQuick
import KvHoliday
Item {
    width: 100; height: 100
    property QtObject manager: null
    property int clicks: 0
    property int otherClicks: 0
    property bool otherPressed: elsewhere.pressed
    // The corner that the relayed click hits, and the rest of the page.
    MouseArea { width: 30; height: 30; onClicked: parent.clicks++ }
    MouseArea { id: elsewhere; x: 30; y: 30; width: 70; height: 70; onClicked: parent.otherClicks++ }
    Component.onCompleted: manager = HolidaySupervisor.manager(this)
}
)";

// Names of the manager's outcome signals (and of the territory model's current-code change), in order.
QStringList* track(Manager* manager, QObject* context)
{
    // The list belongs to the context object: it is freed when the context emits destroyed, so
    // callers hold a plain pointer and must not use it after the window's view is gone.
    auto* names = new QStringList;
    QObject::connect(context, &QObject::destroyed, [names]() { delete names; });
    // Builds a slot that appends a fixed name. The name is captured by value, because the argument
    // is gone by the time the signal fires, and the slot takes no parameters, so the signal's own
    // arguments are dropped.
    auto add = [names](const QString& name) { return [names, name]() { *names << name; }; };
    QObject::connect(manager, &Manager::importingHolidaysStarted, context, add("started"));
    QObject::connect(manager, &Manager::importingHolidaysErrorOccurred, context, add("error"));
    QObject::connect(manager, &Manager::importingHolidaysCompleted, context, add("completed"));
    QObject::connect(manager, &Manager::importingHolidaysFinished, context, add("finished"));
    QObject::connect(manager, &Manager::hideModalSpinnerRequested, context, add("hide"));
    QObject::connect(manager, &Manager::copyHolidaysCompleted, context, add("copied"));
    QObject::connect(manager, &Manager::copyHolidaysErrorOccurred, context, add("copyError"));
    QObject::connect(manager, &Manager::deleteCountrySucceeded, context, add("deleteCountrySucceeded"));
    // Model signals go into the same list as the manager's, so a test can check the order between
    // the two, such as the table being reset after "completed" and before "finished".
    QObject::connect(manager->holidayCountries(), &CountryListModel::currentCodeChanged, context,
        add("currentCodeChanged"));
    QObject::connect(manager->holidays(), &QAbstractItemModel::modelReset, context, add("holidaysReset"));
    return names;
}

// A settings window in small: a Quick view with one page whose script asks for the manager. If the
// page can't be made, page stays null and manager() returns null, which the tests catch with
// QVERIFY.
struct Window {
    std::unique_ptr<QQuickView> view;
    QQuickItem* page = nullptr;

    Window()
        : view(std::make_unique<QQuickView>())
    {
        // The engine is prepared before the component gets its text, since setData() already
        // resolves the document's imports.
        KorvantaControl::prepareEngine(view->engine());
        auto* component = new QQmlComponent(view->engine(), view.get());
        // The document comes from memory. The URL is just its name and base, so nothing has to
        // exist there, and each page made from this text gets a URL of its own.
        component->setData(PageDocument, QUrl(QStringLiteral("qrc:/tst_kvholidaymanager/Page.qml")));
        // create() runs Component.onCompleted before it returns, so the page has already asked for
        // the manager here, before setContent() puts the page into the view.
        page = qobject_cast<QQuickItem*>(component->create());
        if (!page) {
            qWarning() << component->errorString();
            return;
        }
        // From here on the view owns the page and deletes it in its destructor, so resetting the
        // view is enough to close everything.
        view->setContent(component->url(), component, page);
    }
    Manager* manager() const
    {
        return page ? qobject_cast<Manager*>(page->property("manager").value<QObject*>()) : nullptr;
    }
    // A further page of the same window.
    QQuickItem* addPage()
    {
        // The component is a child of the view and goes with it, as nothing here keeps a pointer
        // to it.
        auto* component = new QQmlComponent(view->engine(), view.get());
        component->setData(PageDocument, QUrl(QStringLiteral("qrc:/tst_kvholidaymanager/Page2.qml")));
        auto* item = qobject_cast<QQuickItem*>(component->create());
        if (item) {
            // Owned by the first page too, so that it goes with the window.
            item->setParent(page);
            // QObject parenthood settles lifetime, while the parent item settles where the page is
            // shown; setting one does not set the other.
            item->setParentItem(page);
        }
        return item;
    }
};

} // namespace

// One server serves the whole run, while each test gets a fresh data folder. init() and cleanup()
// run around each test function and each data row, so tests must make the holiday files they need
// themselves.
class TestKvHolidayManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The server has to listen first, because the importers are pointed at the base URL it
        // reports. From then on their downloads go to the loopback server.
        QVERIFY(m_server.listen());
        ImportHolidaysJP::setBaseUrl(m_server.baseUrl());
        ImportHolidaysUS::setBaseUrl(m_server.baseUrl());
        // Larger than the longest wait in the tests (15000), so that a stalled download which ends
        // during a wait was ended by what the test did and not by this timeout.
        AbstractImportHolidays::setDownloadTimeout(20000);
    }

    void init()
    {
        // The default locale is shared by the whole process and some tests change it. It decides
        // which territory a new manager opens, so it is put back before each test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_folder = std::make_unique<DataFolder>();
        QVERIFY(m_folder->isValid());
        // Both routes are set again each time, because the test that closes the window during an
        // import replaces Japan's route with one that stalls.
        m_server.setRoute(JapanPath, serve(fixtureBytes("syukujitsu_cp932.csv")));
        m_server.setRoute(UnitedStatesPath, serve(fixtureBytes("federal_holidays.ics")));
    }

    // The test's Window is a local variable and is already destroyed here; what may remain is work
    // that needs the event loop, which the wait below keeps running for 50 ms.
    void cleanup()
    {
        // Let deferred deletions and finished import threads go before the folder does.
        QTest::qWait(50);
        m_folder.reset();
    }

    void oneManagerPerEngineWithItsModelsPublished()
    {
        // The file is made before the window. With the default locale's file missing, a new
        // manager creates it and starts a web import, as startupStyleImportOfTheDefaultLocale()
        // shows, and that would disturb the other tests.
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Window window;
        Manager* manager = window.manager();
        QVERIFY(manager);
        QCOMPARE(manager->view(), window.view.get());
        // The second page makes its own request from onCompleted and must get the manager the
        // first page got, since both live in one engine.
        QQuickItem* second = window.addPage();
        QVERIFY(second);
        QCOMPARE(qobject_cast<Manager*>(second->property("manager").value<QObject*>()), manager);

        QQmlContext* root = window.view->rootContext();
        // The names are what the QML pages use, so renaming one breaks the pages.
        // "countryLanguages" is not a model of its own but the language model inside
        // "holidayCountries", published under a second name.
        const QList<QPair<const char*, QObject*>> published {
            { "countries", manager->countries() },
            { "languages", manager->languages() },
            { "holidays", manager->holidays() },
            { "holidayCountries", manager->holidayCountries() },
            { "countryLanguages", manager->holidayCountries()->languageModel() },
        };
        for (const auto& entry : published) {
            QVERIFY2(entry.second, entry.first);
            QCOMPARE(root->contextProperty(QLatin1String(entry.first)).value<QObject*>(), entry.second);
            // With C++ ownership the QML garbage collector leaves these objects alone. Otherwise a
            // model without a parent that was handed to a script could be deleted while the
            // manager still uses it.
            QCOMPARE(QQmlEngine::objectOwnership(entry.second), QQmlEngine::CppOwnership);
        }
        QCOMPARE(QQmlEngine::objectOwnership(manager), QQmlEngine::CppOwnership);
        QCOMPARE(manager->countries()->kind(), int(LocaleListModel::Territories));
        QCOMPARE(manager->languages()->kind(), int(LocaleListModel::Languages));
        QVERIFY(manager->holidays()->matches(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(manager->holidayCountries()->currentCode(), QStringLiteral("US"));
        QVERIFY(manager->countryExists(QStringLiteral("US")));
        QVERIFY(manager->languageExists(QStringLiteral("en")));
        // Codes are compared with case: "en" is found and "EN" is not.
        QVERIFY(!manager->languageExists(QStringLiteral("EN")));

        // Each tester checks the model's structure as soon as it is made and reports through
        // QtTest. Both are declared after the window, so they go before the models they watch.
        QAbstractItemModelTester holidays(
            manager->holidays(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester countries(
            manager->holidayCountries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void aManagerWithoutViewStillWorks()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        // A supervisor made directly, without a QML engine, has no view to find. It still has to
        // give a working manager, and the same one on the second call.
        KvHolidaySupervisor supervisor;
        Manager* manager = supervisor.manager();
        QVERIFY(manager);
        QCOMPARE(manager->view(), nullptr);
        QCOMPARE(supervisor.manager(), manager);
        QVERIFY(manager->countryExists(QStringLiteral("US")));

        // An engine that no Quick view owns: the models are still published on it.
        QQmlEngine engine;
        KorvantaControl::prepareEngine(&engine);
        QQmlComponent component(&engine);
        component.setData(PageDocument, QUrl(QStringLiteral("qrc:/tst_kvholidaymanager/Plain.qml")));
        // Declared after the engine and the component, so the page is destroyed before both of
        // them.
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        auto* plain = qobject_cast<Manager*>(page->property("manager").value<QObject*>());
        QVERIFY(plain);
        QCOMPARE(plain->view(), nullptr);
        QCOMPARE(engine.rootContext()->contextProperty(QStringLiteral("holidays")).value<QObject*>(),
            plain->holidays());
    }

    // Each row gives the default locale, the codes expected for its file and table, and whether a
    // web import should follow.
    void startupStyleImportOfTheDefaultLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("territory");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("preset");
        QTest::newRow("Japan") << QLocale(QLocale::Japanese, QLocale::Japan) << "JP"
                               << "ja" << true;
        QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << "US"
                                       << "en" << true;
        QTest::newRow("Germany has no web source") << QLocale(QLocale::German, QLocale::Germany) << "DE"
                                                   << "de" << false;
    }
    void startupStyleImportOfTheDefaultLocale()
    {
        // No holiday file is made in this test: its absence is what makes the manager create the
        // file and, where there is a web source, start the import.
        QFETCH(QLocale, locale);
        QFETCH(QString, territory);
        QFETCH(QString, language);
        QFETCH(bool, preset);
        QLocale::setDefault(locale);
        // The server keeps its requests across tests, so the check has to compare with the count
        // from before the window opened and not with zero.
        const qsizetype requestsBefore = m_server.requests().size();

        Window window;
        Manager* manager = window.manager();
        QVERIFY(manager);
        // Tracking can only begin once the manager exists, yet "started" is expected in the list
        // below. The import therefore has to announce itself from the event loop and not while the
        // page is being made.
        QStringList* names = track(manager, window.view.get());
        const QLocale::Territory qterritory = QLocale::codeToTerritory(territory);
        const QLocale::Language qlanguage = QLocale::codeToLanguage(language);
        // Nothing has been waited for yet: the file, its one language table and the current
        // territory have to be there as soon as the manager is.
        QVERIFY(QFile::exists(m_folder->file(territory)));
        QCOMPARE(KvHolidayTest::registeredLanguages(qterritory), QStringList { language });
        QCOMPARE(manager->holidayCountries()->currentCode(), territory);
        QCOMPARE(manager->holidayCountries()->languageModel()->rowCount(), 1);

        if (!preset) {
            // There is no signal to wait for when nothing should happen, so an import started by
            // mistake gets 300 ms to show itself in the list or on the server.
            QTest::qWait(300);
            QCOMPARE(*names, QStringList());
            QCOMPARE(m_server.requests().size(), requestsBefore);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(names->contains(QStringLiteral("finished")), 15000);
        // The table is reloaded before "finished", so whoever reacts to "finished" already sees
        // the new rows.
        QCOMPARE(*names, QStringList({ "started", "completed", "holidaysReset", "finished" }));
        const QMap<QString, QString> stored = KvHolidayTest::readHolidays(qterritory, qlanguage);
        QVERIFY(!stored.isEmpty());
        QCOMPARE(manager->holidays()->rowCount(), stored.size());
        // QMap sorts its keys, and ISO dates sort as text in the order of time, so firstKey() is
        // the earliest date. The model has to show that one in row 0.
        QCOMPARE(
            manager->holidays()->index(0).data(HolidayListModel::DateRole).toString(), stored.firstKey());
    }

    void webImportsRefreshOnlyTheShownTable()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Window window;
        Manager* manager = window.manager();
        QStringList* names = track(manager, window.view.get());
        QSignalSpy completed(manager, &Manager::importingHolidaysCompleted);
        const qsizetype requestsBefore = m_server.requests().size();

        // Germany has no web source, and Japan's source goes with Japanese and not with English.
        // Both calls have to end without a signal and without a request.
        manager->importHolidaysFromWeb(QStringLiteral("DE"), QStringLiteral("de"));
        manager->importHolidaysFromWeb(QStringLiteral("JP"), QStringLiteral("en"));
        QTest::qWait(200);
        QCOMPARE(*names, QStringList());
        QCOMPARE(m_server.requests().size(), requestsBefore);

        // Japan's list into Japan's file: the editor shows the United States and stays as it is.
        manager->importHolidaysFromWeb(QStringLiteral("JP"), QStringLiteral("ja"));
        QTRY_VERIFY_WITH_TIMEOUT(names->contains(QStringLiteral("finished")), 15000);
        QCOMPARE(*names, QStringList({ "started", "completed", "finished" }));
        QCOMPARE(m_server.requests().last().path, JapanPath);
        QCOMPARE(m_server.requests().last().headers.value("user-agent"), QByteArray("OVScheduler 1.0"));
        // The signal's first argument is the number of holidays imported. It has to match the rows
        // found in a table that did not exist before this import.
        QVERIFY(completed.last().first().value<qsizetype>() > 0);
        QCOMPARE(qsizetype(KvHolidayTest::readHolidays(QLocale::Japan, QLocale::Japanese).size()),
            completed.last().first().value<qsizetype>());

        names->clear();
        // This time the target is the table being shown, so "holidaysReset" appears between
        // "completed" and "finished".
        manager->importHolidaysFromWeb(QStringLiteral("US"), QStringLiteral("en"), true);
        QTRY_VERIFY_WITH_TIMEOUT(names->contains(QStringLiteral("finished")), 15000);
        QCOMPARE(*names, QStringList({ "started", "completed", "holidaysReset", "finished" }));
        QVERIFY(manager->holidays()->rowCount() > 0);
    }

    void fileImports()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Window window;
        Manager* manager = window.manager();
        QStringList* names = track(manager, window.view.get());
        QSignalSpy errors(manager, &Manager::importingHolidaysErrorOccurred);

        // A missing file is reported without "started", but "finished" still follows the error.
        // Code that waits for the end of an import can rely on "finished" in both cases.
        manager->importHolidaysFromFile(
            QStringLiteral("US"), QStringLiteral("en"), m_folder->path() + QStringLiteral("/none.csv"));
        QTRY_VERIFY_WITH_TIMEOUT(names->contains(QStringLiteral("finished")), 10000);
        QCOMPARE(*names, QStringList({ "error", "finished" }));
        QCOMPARE(errors.last().first().toString(), QStringLiteral("The file you specified does not exist."));

        names->clear();
        // KV_TEST_DATA is a string macro set by the build and is joined with the path at compile
        // time, so the fixture is read from the test data folder and not from the temporary one.
        manager->importHolidaysFromFile(QStringLiteral("US"), QStringLiteral("en"),
            QStringLiteral(KV_TEST_DATA "/holiday/holidays_utf8.csv"));
        QTRY_VERIFY_WITH_TIMEOUT(names->contains(QStringLiteral("finished")), 10000);
        QCOMPARE(*names, QStringList({ "started", "completed", "holidaysReset", "finished" }));
        const QMap<QString, QString> stored
            = KvHolidayTest::readHolidays(QLocale::UnitedStates, QLocale::English);
        QCOMPARE(stored.value(QStringLiteral("2025-07-04")), QStringLiteral("Independence Day"));
        QCOMPARE(manager->holidays()->rowCount(), stored.size());
    }

    void holidayCommands()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Window window;
        Manager* manager = window.manager();
        HolidayListModel* holidays = manager->holidays();
        QSignalSpy addFailed(manager, &Manager::addingHolidayFailed);
        QSignalSpy deleteFailed(manager, &Manager::deletingHolidaysFailed);
        QSignalSpy added(holidays, &HolidayListModel::holidayAdded);

        manager->addHoliday(QDate(2030, 7, 4), QStringLiteral("Independence Day"));
        manager->addHoliday(QDate(2030, 12, 25), QStringLiteral("Christmas Day"));
        QCOMPARE(addFailed.size(), 0);
        QCOMPARE(holidays->rowCount(), 2);
        // The signal carries the stored date and its row. 2030-12-25 sorts after 2030-07-04, so it
        // lands in row 1.
        QCOMPARE(added.last(), QVariantList({ QStringLiteral("2030-12-25"), 1LL }));
        QVERIFY(manager->holidayExists(QStringLiteral("2030-07-04")));
        // Month 13 is no date at all, while 5 July is a good date with nothing stored; both have
        // to answer false.
        QVERIFY(!manager->holidayExists(QStringLiteral("2030-13-04")));
        QVERIFY(!manager->holidayExists(QStringLiteral("2030-07-05")));

        // A date can be stored once per table, so the same day with another title is refused. Only
        // the fixed start of the message is compared here.
        manager->addHoliday(QDate(2030, 7, 4), QStringLiteral("Again"));
        QCOMPARE(addFailed.size(), 1);
        QVERIFY(addFailed.last().first().toString().startsWith(QLatin1String("Unable to add new holiday. ")));
        // A null date gets a message of its own, without the "Unable to add" prefix used for the
        // duplicate above.
        manager->addHoliday(QDate(), QStringLiteral("Nothing"));
        QCOMPARE(addFailed.last().first().toString(), QStringLiteral("The specified date is not valid."));

        {
            // The inner block closes this direct access to the database file before the manager
            // works on it again.
            RawFile file(m_folder->file(QStringLiteral("US")));
            // The trigger makes SQLite abort each DELETE on this table, which gives a failure on
            // demand. Its text "held" has to turn up in the manager's message, so the database's
            // reason is passed on to the user.
            QVERIFY(file.exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON holidays_en_tbl "
                                             "BEGIN SELECT RAISE(ABORT, 'held'); END")));
        }
        holidays->setSelectedAll(true);
        manager->deleteSelectedHolidays();
        QCOMPARE(deleteFailed.size(), 1);
        QVERIFY(
            deleteFailed.last().first().toString().startsWith(QLatin1String("Failed to delete holiday. ")));
        QVERIFY(deleteFailed.last().first().toString().contains(QLatin1String("held")));
        QCOMPARE(holidays->rowCount(), 2);
        {
            RawFile file(m_folder->file(QStringLiteral("US")));
            QVERIFY(file.exec(QStringLiteral("DROP TRIGGER keep")));
        }
        // Nothing is selected again: the two rows have to stay selected through the failed
        // attempt, so the second call removes both once the trigger is gone.
        manager->deleteSelectedHolidays();
        QCOMPARE(deleteFailed.size(), 1);
        QCOMPARE(holidays->rowCount(), 0);
        QCOMPARE(KvHolidayTest::readHolidays(QLocale::UnitedStates, QLocale::English).size(), 0);

        // The codes come in the order language, territory, the reverse of the import and copy
        // commands. The editor's model has to move to the new pair at once.
        manager->changeLocale(QStringLiteral("ja"), QStringLiteral("JP"));
        QVERIFY(holidays->matches(QLocale::Japanese, QLocale::Japan));
    }

    void territoryAndLanguageCommands()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Window window;
        Manager* manager = window.manager();
        CountryListModel* countries = manager->holidayCountries();
        QStringList* names = track(manager, window.view.get());
        QSignalSpy addCountryFailed(manager, &Manager::addCountryFailed);
        QSignalSpy addLanguageFailed(manager, &Manager::addLanguageFailed);
        QSignalSpy deleteCountryFailed(manager, &Manager::deleteCountryFailed);
        QSignalSpy deleteLanguageFailed(manager, &Manager::deleteLanguageFailed);
        QSignalSpy defaultFailed(manager, &Manager::setDefaultLanguageFailed);
        // The language model is fetched while the United States is current, and the same object
        // has to report the selection after the territory changes to Germany.
        QSignalSpy selected(countries->languageModel(), &LanguageListModel::currentIndexChanged);

        manager->addCountry(QStringLiteral("ZZ"));
        QCOMPARE(addCountryFailed.last().first().toString(),
            QStringLiteral("This country/region is not supported. (code: ZZ)"));

        // Adding a territory also makes it the current one. The language commands below take no
        // territory code, so all of them work on Germany's file.
        manager->addCountry(QStringLiteral("DE"));
        QCOMPARE(addCountryFailed.size(), 1);
        QVERIFY(manager->countryExists(QStringLiteral("DE")));
        QCOMPARE(countries->currentCode(), QStringLiteral("DE"));
        // The new file starts with the default locale's language as its default.
        QVERIFY(manager->languageExists(QStringLiteral("en")));

        manager->addLanguage(QStringLiteral("de"));
        QVERIFY(manager->languageExists(QStringLiteral("de")));
        QCOMPARE(selected.last().first().toLongLong(), 1LL); // "German" sorts after "English"
        manager->addLanguage(QStringLiteral("qqq"));
        QCOMPARE(addLanguageFailed.last().first().toString(),
            QStringLiteral("This language is not supported. (code: qqq)"));

        // The result is given twice: as the return value, and on failure also as a signal with the
        // message to show.
        QVERIFY(manager->setDefaultLanguage(QStringLiteral("de")));
        QCOMPARE(countries->languageModel()->defaultIndex(), 1LL);
        QVERIFY(!manager->setDefaultLanguage(QStringLiteral("qqq")));
        QCOMPARE(defaultFailed.last().first().toString(),
            QStringLiteral("This language is not supported. (code: qqq)"));

        manager->deleteLanguage(QStringLiteral("C"));
        QVERIFY(deleteLanguageFailed.last().first().toString().startsWith(
            QLatin1String("Unable to delete the language. ")));
        // English was the default until German took over above, so this removes a language that is
        // not the default. The failure count staying at 1 shows that it succeeded.
        manager->deleteLanguage(QStringLiteral("en"));
        QCOMPARE(deleteLanguageFailed.size(), 1);
        QVERIFY(!manager->languageExists(QStringLiteral("en")));

        manager->deleteCountry(QStringLiteral("ZZ"));
        QCOMPARE(deleteCountryFailed.last().first().toString(),
            QStringLiteral("The specified code \"ZZ\" is not supported."));
        // FR is a real territory code but has no file in this folder, so the message differs from
        // the one for the unknown code ZZ.
        manager->deleteCountry(QStringLiteral("FR"));
        QCOMPARE(deleteCountryFailed.last().first().toString(),
            QStringLiteral("Unable to delete the country/region file."));

        names->clear();
        manager->deleteCountry(QStringLiteral("DE"));
        // Still the two failures from ZZ and FR, so deleting Germany added none.
        QCOMPARE(deleteCountryFailed.size(), 2);
        QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("DE"))));
        // The model leaves Germany before success is reported, so a page that reacts to the
        // success signal already finds the United States as the current territory.
        QCOMPARE(*names, QStringList({ "currentCodeChanged", "deleteCountrySucceeded" }));
        QCOMPARE(countries->currentCode(), QStringLiteral("US"));
        QVERIFY(!manager->countryExists(QStringLiteral("DE")));
    }

    void deletingTheShownTerritoryClosesItsFileFirst()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Window window;
        Manager* manager = window.manager();
        // Adding a row first makes sure that the manager has really worked with the file it is
        // about to delete.
        manager->addHoliday(QDate(2030, 1, 1), QStringLiteral("New Year"));
        QCOMPARE(manager->holidays()->rowCount(), 1);
        QStringList* names = track(manager, window.view.get());
        // This is the sole territory in the folder, so there is no other file to move to. The
        // shown table has to let go of it and end up empty.
        manager->deleteCountry(QStringLiteral("US"));
        QVERIFY(names->contains(QStringLiteral("deleteCountrySucceeded")));
        QVERIFY(names->contains(QStringLiteral("holidaysReset")));
        QCOMPARE(manager->holidays()->rowCount(), 0);
        QVERIFY(!manager->countryExists(QStringLiteral("US")));
    }

    void copies()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
        {
            RawFile file(m_folder->file(QStringLiteral("US")));
            // Filled directly before the window opens, so the rows are there without passing
            // through the manager and without any signal.
            QVERIFY(file.exec({ "INSERT INTO holidays_en_tbl (date, title) VALUES ('2030-01-01', 'New Year')",
                "INSERT INTO holidays_en_tbl (date, title) VALUES ('2030-07-04', 'Independence Day')",
                "INSERT INTO holidays_en_tbl (date, title) VALUES ('2030-12-25', 'Christmas Day')" }));
        }
        Window window;
        Manager* manager = window.manager();
        QStringList* names = track(manager, window.view.get());
        QSignalSpy completed(manager, &Manager::copyHolidaysCompleted);
        QSignalSpy failed(manager, &Manager::copyHolidaysErrorOccurred);

        // Identical source and destination are refused inside the call itself: both signals are in
        // the list before any events are processed, with "hide" first so that the spinner is gone
        // when the message comes.
        manager->copyHolidays(
            QStringLiteral("US"), QStringLiteral("en"), QStringLiteral("US"), QStringLiteral("en"));
        QCOMPARE(*names, QStringList({ "hide", "copyError" }));
        QCOMPARE(failed.last().first().toString(),
            QStringLiteral("The source and destination are identical, so copying cannot be performed."));
        QVERIFY(!manager->isCopying());
        // Gives a copy started in spite of the error time to report; the list has to stay as it
        // is.
        QTest::qWait(200);
        QCOMPARE(*names, QStringList({ "hide", "copyError" }));

        // A second copy while one runs is refused; the first one goes on.
        names->clear();
        manager->copyHolidays(
            QStringLiteral("US"), QStringLiteral("en"), QStringLiteral("JP"), QStringLiteral("ja"));
        // No events are processed between the two calls, and the test counts on the first copy
        // still being marked as running when the second one is asked for.
        QVERIFY(manager->isCopying());
        manager->copyHolidays(
            QStringLiteral("US"), QStringLiteral("en"), QStringLiteral("JP"), QStringLiteral("ja"), true);
        QCOMPARE(*names, QStringList({ "hide", "copyError" }));
        QVERIFY(failed.last().first().toString().startsWith(
            QLatin1String("Another copy of holidays is still running.")));
        // "holidaysReset" is the last entry expected, so it is the one to wait for. The first
        // "hide" and "copyError" belong to the refused copy, the other three to the one that ran.
        QTRY_VERIFY_WITH_TIMEOUT(names->contains(QStringLiteral("holidaysReset")), 10000);
        QCOMPARE(*names, QStringList({ "hide", "copyError", "hide", "copied", "holidaysReset" }));
        // The numbers are the holidays found in the source and those written: 3 and 3 into the
        // empty table here, 3 and 0 when the same copy is repeated below.
        QCOMPARE(completed.last(), QVariantList({ QVariant::fromValue(3L), QVariant::fromValue(3L) }));
        QCOMPARE(KvHolidayTest::readHolidays(QLocale::Japan, QLocale::Japanese)
                     .value(QStringLiteral("2030-07-04")),
            QStringLiteral("Independence Day"));
        QVERIFY(!manager->isCopying());

        // Again without overwrite: every date is there already.
        manager->copyHolidays(
            QStringLiteral("US"), QStringLiteral("en"), QStringLiteral("JP"), QStringLiteral("ja"));
        // wait() sees only signals sent after it is called. That works because the copy reports
        // through the event loop and not from inside copyHolidays().
        QVERIFY(completed.wait(10000));
        QCOMPARE(completed.last(), QVariantList({ QVariant::fromValue(3L), QVariant::fromValue(0L) }));

        // A destination table that does not exist.
        manager->copyHolidays(
            QStringLiteral("US"), QStringLiteral("en"), QStringLiteral("JP"), QStringLiteral("de"));
        // Japan's file has a Japanese table and no German one. Unlike identical codes, this is
        // found out by the running copy, so the error has to be waited for.
        QVERIFY(failed.wait(10000));
        QCOMPARE(failed.last().first().toString(),
            QStringLiteral("An error occurred while copying the holidays.\nThe destination holidays table "
                           "does not exist."));
    }

    void closingTheWindowDuringAnImport()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        // In this mode the server accepts the request but holds the answer back until
        // releaseStalled(), which keeps the import running for as long as the test needs.
        KvTestHttpServer::Route stall;
        stall.mode = KvTestHttpServer::Mode::Stall;
        m_server.setRoute(JapanPath, stall);
        QSignalSpy requested(&m_server, &KvTestHttpServer::requestReceived);

        auto window = std::make_unique<Window>();
        Manager* manager = window->manager();
        QSignalSpy started(manager, &Manager::importingHolidaysStarted);
        manager->importHolidaysFromWeb(QStringLiteral("JP"), QStringLiteral("ja"));
        // Closing earlier could hit the import before it had sent anything. Once the server has
        // the request and a temporary file exists, the download is known to be under way.
        QVERIFY(requested.wait(10000));
        QVERIFY(!KvHolidayTest::temporaryDownloadFiles().isEmpty());

        // Destroys the view and, with it, the page, the engine and the manager. The plain manager
        // pointer above must not be used after this line.
        window.reset();
        // The import is told to stop: its importer goes (with its download file) and its thread ends.
        QTRY_VERIFY_WITH_TIMEOUT(KvHolidayTest::temporaryDownloadFiles().isEmpty(), 10000);
        // The answer is let out after the window has gone. Japan's file must not appear even then,
        // so nothing of the import may be stored late.
        m_server.releaseStalled(serve(fixtureBytes("syukujitsu_cp932.csv")));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("JP"))));
    }

    void closingTheWindowDuringACopy()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
        {
            RawFile file(m_folder->file(QStringLiteral("US")));
            // One transaction around all the inserts; otherwise SQLite would commit each of the
            // 300 rows separately, which is much slower.
            QStringList statements { "BEGIN" };
            // Counts on from 2030-01-01 one day at a time up to 2030-10-27 for i = 299. All dates
            // differ, so none is refused and the final count has to be exactly 300.
            for (int i = 0; i < 300; ++i) {
                statements << QStringLiteral(
                    "INSERT INTO holidays_en_tbl (date, title) VALUES ('%1', 'Day %2')")
                                  .arg(QDate(2030, 1, 1).addDays(i).toString(Qt::ISODate))
                                  .arg(i);
            }
            statements << "COMMIT";
            QVERIFY(file.exec(statements));
        }
        auto window = std::make_unique<Window>();
        Manager* manager = window->manager();
        manager->copyHolidays(
            QStringLiteral("US"), QStringLiteral("en"), QStringLiteral("JP"), QStringLiteral("ja"));
        QVERIFY(manager->isCopying());
        // Closing has to block until the copy is done. This is the opposite of an import, which is
        // told to stop and leaves nothing behind.
        window.reset();
        // The manager waited for the copy: it is complete without any further event processing.
        QCOMPARE(KvHolidayTest::readHolidays(QLocale::Japan, QLocale::Japanese).size(), 300);
    }

    void namesAndTexts()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Window window;
        Manager* manager = window.manager();
        QCOMPARE(manager->yearName(2025), QStringLiteral("2025"));
        QCOMPARE(manager->dateName(5), QStringLiteral("5"));
        QCOMPARE(manager->dayOfWeekName(QDate(2025, 7, 14)), QStringLiteral("Monday"));
        // The manager is not made again: its names have to follow the default locale at the time
        // of each call, so the same calls now give Japanese texts.
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        QCOMPARE(manager->yearName(2025), QString::fromUtf8("2025年"));
        QCOMPARE(manager->dateName(5), QString::fromUtf8("5日"));
        QCOMPARE(manager->dayOfWeekName(QDate(2025, 7, 14)), QString::fromUtf8("月曜日"));
        // The system locale (en_US from the environment), not the default one.
        QCOMPARE(manager->systemRegionLanguageName(), QStringLiteral("United States / English"));

        // A missing file and an empty name both give an empty text instead of an error.
        QCOMPARE(manager->readTextFile(m_folder->path() + QStringLiteral("/missing.txt")), QString());
        QCOMPARE(manager->readTextFile(QString()), QString());
        QFile text(m_folder->path() + QStringLiteral("/note.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        // Holds markup, characters beyond ASCII and a line end, all of which have to come back
        // unchanged when the file is read as UTF-8.
        text.write(QString::fromUtf8("<b>祝日</b>\n").toUtf8());
        text.close();
        QCOMPARE(manager->readTextFile(text.fileName()), QString::fromUtf8("<b>祝日</b>\n"));
        // The module's own qmldir serves as a resource sure to be there. QFile understands the
        // ":/" form but not a "qrc:" URL, so the manager has to accept both spellings.
        QVERIFY(manager->readTextFile(QStringLiteral("qrc:/qt/qml/KvHoliday/qmldir"))
                    .contains(QLatin1String("module KvHoliday")));
        QVERIFY(manager->readTextFile(QStringLiteral(":/qt/qml/KvHoliday/qmldir"))
                    .contains(QLatin1String("module KvHoliday")));
    }

    void thePagesReachEverythingFromQml()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Window window;
        QVERIFY(window.manager());
        auto evaluate = [&window](const QString& expression) {
            // The page is the scope object, so "manager" is found as its property, while
            // "holidays", "countries" and the others come from the root context where the manager
            // published them.
            QQmlExpression script(qmlContext(window.page), window.page, expression);
            const QVariant value = script.evaluate();
            // A script that fails gives an invalid value, and the comparison after it would not
            // tell why, so the expression and its error are printed.
            if (script.hasError())
                qWarning() << expression << script.error().toString();
            return value;
        };
        // JavaScript counts months from 0, so month 6 is July and the stored date is 2030-07-04.
        evaluate(QStringLiteral("manager.addHoliday(new Date(2030, 6, 4), \"Independence Day\")"));
        evaluate(QStringLiteral("manager.addHoliday(new Date(2030, 0, 1), \"New Year\")"));
        QCOMPARE(evaluate(QStringLiteral("holidays.length")).toInt(), 2);
        QCOMPARE(evaluate(QStringLiteral("manager.holidayExists(\"2030-07-04\")")).toBool(), true);
        // Row 0 is selected first, then row 1 is toggled with Ctrl held, which keeps the first
        // selection: two rows in all.
        evaluate(
            QStringLiteral("holidays.setSelected(0, true); holidays.toggleSelected(1, Qt.ControlModifier)"));
        QCOMPARE(evaluate(QStringLiteral("holidays.selectionCount")).toInt(), 2);
        // New Year was added second but sorts first, which puts 4 July in row 1.
        QCOMPARE(evaluate(QStringLiteral("holidays.getDateIndex(\"2030-07-04\")")).toInt(), 1);
        QCOMPARE(evaluate(QStringLiteral("holidayCountries.dataFromRoleName(0, \"displayText\")")).toString(),
            QStringLiteral("United States"));
        QCOMPARE(
            evaluate(QStringLiteral("holidayCountries.languageModel() === countryLanguages")).toBool(), true);
        QCOMPARE(evaluate(QStringLiteral("countryLanguages.defaultIndex")).toInt(), 0);
        // Lower bounds and not exact counts, because the lists may differ between Qt releases.
        QCOMPARE(evaluate(QStringLiteral("countries.count > 200 && languages.count > 100")).toBool(), true);
        // The search ignores case: "JAP" has to find the same row as "Japan".
        QCOMPARE(evaluate(QStringLiteral("countries.getIndexStartsWith(\"JAP\", 0)")).toInt(),
            window.manager()->countries()->getIndexStartsWith(QStringLiteral("Japan")));
        // The pages pass themselves to manager(), but a call without an argument has to reach the
        // same object.
        QCOMPARE(evaluate(QStringLiteral("HolidaySupervisor.manager() === manager")).toBool(), true);
        // Written without parentheses, so QML reads it as a property, while C++ calls a method of
        // the same name.
        QCOMPARE(evaluate(QStringLiteral("manager.systemRegionLanguageName")).toString(),
            QStringLiteral("United States / English"));
    }

    void handedOutCountryModelsAndTheClickRelay()
    {
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Window window;
        Manager* manager = window.manager();
        // The guarded pointer turns null when the model is deleted, which is how the test sees
        // destroyObject() take effect below.
        QPointer<CountryListModel> model = manager->createHolidayCountryModel();
        QVERIFY(model);
        // Without a parent and under C++ ownership nothing deletes this model by itself, so
        // whoever asked for it has to hand it back through destroyObject().
        QCOMPARE(model->parent(), nullptr);
        QCOMPARE(QQmlEngine::objectOwnership(model), QQmlEngine::CppOwnership);
        QCOMPARE(QQmlEngine::objectOwnership(model->languageModel()), QQmlEngine::CppOwnership);
        QCOMPARE(model->currentCode(), QStringLiteral("US"));
        QCOMPARE(model->languageModel()->rowCount(), 1);
        manager->destroyObject(model);
        // A null pointer has to be accepted without any effect.
        manager->destroyObject(nullptr);
        // The test allows for a deletion that happens later in the event loop, so it waits instead
        // of checking at once.
        QTRY_VERIFY(model.isNull());

        // The window has to be shown and exposed before mouse events can reach its items.
        window.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.view.get()));
        // The relayed click lands at (10, 10) even when the real pointer was pressed and moved elsewhere
        // before it is delivered.
        QTest::mouseClick(window.view.get(), Qt::LeftButton, {}, QPoint(60, 70));
        QCOMPARE(window.page->property("otherClicks").toInt(), 1);
        manager->sendMouseEvent();
        // The relayed click is delivered through the event loop, so the counter is waited for. The
        // point (10, 10) lies inside the corner area of 30 by 30.
        QTRY_COMPARE(window.page->property("clicks").toInt(), 1);
        QTest::qWait(50);
        // Nothing reached the area under the real pointer, which is left unpressed.
        QCOMPARE(window.page->property("otherClicks").toInt(), 1);
        QVERIFY(!window.page->property("otherPressed").toBool());
    }

private:
    // The server lives as long as the test object, since the importers keep its base URL; the
    // folder is replaced before each test and removed after it.
    KvTestHttpServer m_server;
    std::unique_ptr<DataFolder> m_folder;
};

// The views need a GUI application, which this macro creates when the test is linked with Qt Gui.
// The include after it brings in the moc code, needed because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(TestKvHolidayManager)
#include "tst_kvholidaymanager.moc"
