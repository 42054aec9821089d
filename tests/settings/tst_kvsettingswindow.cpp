// The settings window as "Settings..." opens it: its set-up, modality and closing (one holidaysUpdated
// per close, also during a stalled download), a second request, the category list and its page
// transitions, and the Basic page's delayed writes, what they store, and a store that fails.

#include "kvconfigmanager.h"
#include "settingswindowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QQmlContext>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)
Q_IMPORT_QML_PLUGIN(KvHolidayPlugin)
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

using SettingsTest::Session;

namespace {

// One value of the settings database, read on a connection of the test's own.
QVariant stored(const QString& path, const QString& statement)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(statement) && query.next())
                value = query.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return value;
}

bool execute(const QString& path, const QString& statement)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        ok = db.open() && QSqlQuery(db).exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return ok;
}

} // namespace

class TestKvSettingsWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void windowSetUp()
    {
        Session s;
        QVERIFY(s.open());
        TavikScheduler::SettingsWindow* window = s.window;
        QCOMPARE(window->size(), QSize(680, 480));
        QCOMPARE(window->title(), QStringLiteral("Orvalume Scheduler Settings"));
        QCOMPARE(window->modality(), Qt::ApplicationModal);
        QCOMPARE(window->flags() & Qt::WindowType_Mask, Qt::Dialog);
        QCOMPARE(window->resizeMode(), QQuickView::SizeRootObjectToView);
        QVERIFY(window->deleteOnClose());
        QCOMPARE(QGuiApplication::modalWindow(), window);
        QVERIFY(!window->icon().isNull());
        QCOMPARE(window->rootContext()->contextProperty("appConfig").value<QObject*>(), s.config);
        auto* manager = window->rootContext()->contextProperty("configManager").value<KvConfigManager*>();
        QVERIFY(manager);
        QCOMPARE(manager->parent(), window);
        // The document fills the window and opens on "Basic".
        QVERIFY(s.root());
        QCOMPARE(qobject_cast<QQuickItem*>(s.root())->size(), QSizeF(680, 480));
        QCOMPARE(s.item("titleLabel")->property("text").toString(), QStringLiteral("Basic"));
        QVERIFY(s.currentPage()->findChild<QObject*>("themeLight"));
    }

    void everyCloseSignalsOnceAndASecondRequestRaisesTheOpenWindow()
    {
        Session s;
        QSignalSpy updated(s.config, &KvConfig::holidaysUpdated);
        QVERIFY(s.open());
        QPointer<TavikScheduler::SettingsWindow> first = s.window;
        s.config->openSettingsWindow();
        int windows = 0;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            windows += qobject_cast<TavikScheduler::SettingsWindow*>(w) ? 1 : 0;
        QCOMPARE(windows, 1);
        s.close();
        QCOMPARE(updated.size(), 1);
        QVERIFY(s.open());
        QVERIFY(s.window != first);
        s.close();
        QCOMPARE(updated.size(), 2);
    }

    // Without the flag a close only hides the window.
    void withoutDeleteOnCloseTheWindowHides()
    {
        Session s;
        auto* window = new TavikScheduler::SettingsWindow;
        QPointer<TavikScheduler::SettingsWindow> guard(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->close();
        // A deletion on close would be a deferred one: carried out here, it would leave the guard empty.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard);
        QVERIFY(!window->isVisible());
        delete window;
    }

    void closingDuringAStalledDownloadStillSignals()
    {
        Session s;
        QVERIFY(s.serve());
        KvTestHttpServer::Route stall;
        stall.mode = KvTestHttpServer::Mode::Stall;
        s.server.setRoute(KvHoliday::ImportHolidaysUS::SourcePath, stall);
        QSignalSpy updated(s.config, &KvConfig::holidaysUpdated);
        QVERIFY(s.open());
        QSignalSpy requested(&s.server, &KvTestHttpServer::requestReceived);
        // The first holiday page makes the manager, which starts the United States import.
        QVERIFY(s.showCategory(2));
        QTRY_COMPARE(requested.size(), 1);
        QTRY_VERIFY(s.object("importButton"));
        s.close();
        QCOMPARE(updated.size(), 1);
        QTest::qWait(100);
    }

    // Further down the list the pages slide left (push), further up right (pop); each visit makes a
    // new page, and the selected category again does nothing.
    void categoryTransitions()
    {
        Session s;
        QVERIFY(s.serve());
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        QVERIFY(s.open());
        QQuickItem* basic = s.currentPage();
        QQuickItem* pane = s.item("categoryPane");
        QVERIFY(pane->width() >= 100);
        // Every title fits inside its row's focus frame, with room to spare before the frame.
        for (int index = 0; index < 3; ++index) {
            QQuickItem* row = s.item(QStringLiteral("categoryRow%1").arg(index));
            QVERIFY(row);
            QQuickItem* title = SettingsTest::findItem(row, QStringLiteral("categoryTitle"));
            QQuickItem* mark = SettingsTest::findItem(row, QStringLiteral("categoryFocusMark"));
            QVERIFY(title && mark);
            const qreal end = title->property("leftPadding").toReal() + title->property("contentWidth").toReal();
            const qreal frameInside
                = mark->x() + mark->width() - QQmlProperty(mark, QStringLiteral("border.width")).read().toReal();
            QVERIFY2(end + 4 <= frameInside,
                qPrintable(QStringLiteral("%1 ends at %2, its frame at %3")
                        .arg(title->property("text").toString()).arg(end).arg(frameInside)));
        }

        struct Step {
            int index;
            const char* title;
            const char* pageObject;
            int direction; // +1 the new page comes from the right, -1 from the left
        };
        const Step steps[] = { { 2, "Import Holiday", "importButton", 1 }, { 1, "Edit Holiday", "holidayListView", -1 },
            { 0, "Basic", "themeLight", -1 }, { 1, "Edit Holiday", "holidayListView", 1 } };
        QPointer<QQuickItem> previous = basic;
        for (const Step& step : steps) {
            QQuickItem* row = s.item(QStringLiteral("categoryRow%1").arg(step.index));
            QVERIFY(SettingsTest::atRest(s)); // the page that came in has settled
            QTest::mouseMove(s.window.data(), SettingsTest::centreOf(row));
            QTRY_VERIFY(row->property("hovered").toBool());
            SettingsTest::click(s.window.data(), row);
            // The click is handled on the next turns of the event loop on a busy machine.
            QTRY_VERIFY2(s.currentPage() != previous, step.title);
            QQuickItem* page = s.currentPage();
            QObject* stack = s.object("stack");
            QVERIFY(stack->property("busy").toBool());
            QCOMPARE(s.root()->property("lastTransition").toInt(), step.direction);
            QTRY_VERIFY(!stack->property("busy").toBool());
            QTRY_VERIFY(previous.isNull());
            QCOMPARE(s.item("titleLabel")->property("text").toString(), QLatin1String(step.title));
            QVERIFY2(page->findChild<QObject*>(step.pageObject), step.pageObject);
            QCOMPARE(stack->property("currentItemIndex").toInt(), step.index);
            previous = page;
        }
        // Clicking the selected category keeps its page.
        SettingsTest::click(s.window.data(), s.item("categoryRow1"));
        QTest::qWait(50);
        QCOMPARE(s.currentPage(), previous.data());
    }

    // Clicks within 100 ms write the last theme once; Monday then Friday within 200 ms write Friday
    // once; opening the page writes nothing.
    void basicPageDelaysItsWrites()
    {
        Session s;
        QVERIFY(s.config->load());
        const QString db = s.config->databasePath();
        QSignalSpy theme(s.config, &KvConfig::themeChanged);
        QSignalSpy firstDay(s.config, &KvConfig::firstDayOfWeekChanged);
        QVERIFY(s.open());
        QTest::qWait(250);
        QCOMPARE(theme.size(), 0);
        QCOMPARE(firstDay.size(), 0);

        QQuickItem* dark = s.item("themeDark");
        QQuickItem* light = s.item("themeLight");
        SettingsTest::click(s.window.data(), dark);
        SettingsTest::click(s.window.data(), light);
        QCOMPARE(theme.size(), 0);
        QTRY_COMPARE(theme.size(), 1);
        QCOMPARE(s.config->theme(), QStringLiteral("Light"));
        QCOMPARE(stored(db, "SELECT theme FROM Common_TBL WHERE id=1").toString(), QStringLiteral("Light"));

        QObject* box = s.object("firstDayBox");
        QCOMPARE(box->property("currentIndex").toInt(), 0); // Sunday, the stored 7
        box->setProperty("currentIndex", 1);
        QTest::qWait(20);
        box->setProperty("currentIndex", 5);
        QTest::qWait(100);
        QCOMPARE(firstDay.size(), 0);
        QTRY_COMPARE(firstDay.size(), 1);
        QCOMPARE(s.config->firstDayOfWeek(), Qt::Friday);
        QVERIFY(stored(db, "SELECT extra FROM Common_TBL WHERE id=1").toString().contains(QLatin1String("5")));

        QQuickItem* check = s.item("autoImportCheck");
        SettingsTest::click(s.window.data(), check);
        QCOMPARE(s.config->autoImportHolidays(), false);

        // A page opened again shows what is stored. (The territory's file exists: no start-up import.)
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        QVERIFY(s.showCategory(2));
        QVERIFY(s.showCategory(0));
        QCOMPARE(s.object("firstDayBox")->property("currentIndex").toInt(), 5);
        QCOMPARE(s.object("themeLight")->property("checked").toBool(), true);
        QCOMPARE(s.object("autoImportCheck")->property("checked").toBool(), false);
    }

    // A choice made just before the page goes is written when it goes.
    void pendingChoicesAreWrittenWhenThePageGoes()
    {
        Session s;
        QVERIFY(s.config->load());
        QVERIFY(s.open());
        SettingsTest::click(s.window.data(), s.item("themeDark"));
        s.object("firstDayBox")->setProperty("currentIndex", 2);
        s.close();
        QCOMPARE(s.config->theme(), QStringLiteral("Dark"));
        QCOMPARE(s.config->firstDayOfWeek(), Qt::Tuesday);
        QCOMPARE(stored(s.config->databasePath(), "SELECT theme FROM Common_TBL WHERE id=1").toString(),
            QStringLiteral("Dark"));
    }

    // A store the database refuses shows one warning, however often it fails while shown.
    void aFailedStoreShowsOneWarning()
    {
        Session s;
        QVERIFY(s.config->load());
        QVERIFY(execute(s.config->databasePath(),
            "CREATE TRIGGER refuse BEFORE UPDATE ON Common_TBL BEGIN SELECT RAISE(ABORT, 'read-only settings'); END"));
        QVERIFY(s.open());
        SettingsTest::click(s.window.data(), s.item("themeLight"));
        QTRY_VERIFY(s.object("storeWarning"));
        QObject* warning = s.object("storeWarning");
        QTRY_VERIFY(warning->property("visible").toBool());
        QVERIFY(warning->property("text").toString().contains(QLatin1String("read-only settings")));
        QCOMPARE(s.config->theme(), QStringLiteral("Light"));
        SettingsTest::click(s.window.data(), s.item("autoImportCheck"));
        QTest::qWait(50);
        QCOMPARE(s.root()->findChildren<QObject*>("storeWarning").size(), 1);
    }

    void copyButtonPutsThePathOnTheClipboard()
    {
        Session s;
        QVERIFY(s.open());
        QQuickItem* button = s.item("copyPathButton");
        SettingsTest::click(s.window.data(), button);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), s.config->getDefaultScheduleFilePathAsNative());
        QCOMPARE(s.item("defaultScheduleFilePathItem")->property("text").toString(),
            s.config->getDefaultScheduleFilePathAsNative());
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QApplication app(argc, argv);
    TestKvSettingsWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kvsettingswindow.moc"
