// The find window and the stored-schedule checker of a main window: one window each however often
// opened, the glide back to the main window's centre, raised and active, the context given before the
// document, the owner given before the window shows, the searcher kept across openings, closing with the
// main window and with the manager, the checker's late opening, the Find command's delay, and the
// stored-schedule query.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvfloatingwindow.h"
#include "kvsearcher.h"
#include "kvloadwatch.h"
#include "kvtesthostwindow.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QAction>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Where the QML modules are linked statically, nothing else refers to their plugins; these macros
// pull them in and register them so that the QML imports resolve.
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)

using KorvantaControl::KvFloatingWindow;

namespace {
// Collects the QML warnings (those that name a document) written while it lives; other messages pass on.
class QmlWarnings {
public:
    // Only one instance may live at a time: a message handler is a plain function, so the list and
    // the previous handler are static and shared.
    QmlWarnings()
    {
        s_list.clear();
        s_previous = qInstallMessageHandler(&QmlWarnings::handle);
    }
    // Puts the earlier handler back, which ends the collecting.
    ~QmlWarnings() { qInstallMessageHandler(s_previous); }
    QStringList list() const { return s_list; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // Takes warnings and worse whose text names a .qml document; debug and info output is left
        // out even if it does.
        if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String(".qml")))
            s_list << message;
        // Collected messages are forwarded as well, so they still appear in the test log.
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QStringList s_list;
    static inline QtMessageHandler s_previous = nullptr;
};
} // namespace

// Notes the transient parent each floating window has at the moment it is shown.
class ShowWatch : public QObject {
public:
    QList<QPointer<QWindow>> ownersAtShow;
    // A filter on the application object sees events before the object they are meant for, so the
    // owner is read before the window handles its own show event.
    ShowWatch() { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // The main window is shown too, but it is no KvFloatingWindow and is not noted.
            if (auto* window = qobject_cast<KvFloatingWindow*>(watched))
                ownersAtShow << window->transientParent();
        }
        // Nothing is swallowed; the window goes on to show as usual.
        return false;
    }
};

// Each test drives the manager of a KvTestHostWindow. The find window exists as soon as
// openFindDialog() returns, but the checker opens later from the event loop, so tests wait for it
// with QTRY_VERIFY before they use it.
class TestKvToolWindows : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Finds an item by its objectName below the window's root. The root itself is not searched,
    // and the result is null when there is no window or no loaded QML.
    static QObject* content(KvFloatingWindow* window, const char* name)
    {
        return window && window->rootObject() ? window->rootObject()->findChild<QObject*>(QLatin1String(name))
                                              : nullptr;
    }

private slots:
    // All calendar files live in this directory; if it cannot be made, the run stops here.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void theFindWindowOpensOnceAndGlidesBack()
    {
        KvTestHostWindow host(path(QStringLiteral("find.orvad")));
        host.setGeometry(100, 50, 700, 600);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        KvCalendarManager* manager = host.manager();
        manager->openFindDialog();
        QPointer<KvFloatingWindow> window = manager->findDialog();
        QVERIFY(window);
        // The window has no QObject parent; the main window is only its transient parent, so
        // neither deletes the other through QObject ownership.
        QCOMPARE(window->parent(), nullptr);
        QCOMPARE(window->title(), QStringLiteral("Search Current View"));
        QCOMPARE(window->size(), QSize(480, 352));
        QCOMPARE(window->minimumSize(), QSize(240, 240));
        QVERIFY(window->isVisible());
        QCOMPARE(window->transientParent(), host.windowHandle());
        QObject* find = content(window, "findDialog");
        QVERIFY(find);
        QCOMPARE(find->property("hostSearcher").value<QObject*>(), manager->searcher());
        QVERIFY(manager->searcher());
        // Being a child of the manager and not of the window is what lets the searcher survive the
        // window's closing.
        QCOMPARE(manager->searcher()->parent(), manager);

        // Moved away from the centre, so that the second opening has a distance to glide.
        window->setPosition(0, 0);
        manager->openFindDialog();
        QCOMPARE(manager->findDialog(), window.data());
        // The same QML item as before: the second call must not load the content again.
        QCOMPARE(content(window, "findDialog"), find);
        const QRect main = host.geometry();
        // Centres one rectangle in the other. For a main window at 100,50 of 700x600 and a find
        // window of 480x352 this gives 210,174.
        const QPoint target(main.x() + (main.width() - window->width()) / 2,
            main.y() + (main.height() - window->height()) / 2);
        // Waits, because the glide takes time to arrive.
        QTRY_COMPARE(window->position(), target);
    }

    void theOwnerIsGivenBeforeTheWindowShows_data()
    {
        QTest::addColumn<bool>("find");
        QTest::newRow("find") << true;
        QTest::newRow("checker") << false;
    }

    // The window manager reads a window's owner when the window is mapped: a later one stays unknown to it.
    void theOwnerIsGivenBeforeTheWindowShows()
    {
        QFETCH(bool, find);
        KvTestHostWindow host(path(QStringLiteral("owner.orvad")));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Installed before the opening call, since the find window shows within that call.
        ShowWatch watch;
        KvCalendarManager* manager = host.manager();
        if (find)
            manager->openFindDialog();
        else
            manager->openScheduleChecker();
        QTRY_VERIFY(find ? manager->findDialog() : manager->scheduleChecker());
        // Exactly one show: a window shown first and shown again once it has its owner would fail
        // here.
        QCOMPARE(watch.ownersAtShow.size(), 1);
        QCOMPARE(watch.ownersAtShow.first(), host.windowHandle());
    }

    // Runs the test below with the same two rows, "find" and "checker".
    void askingAgainRaisesAndActivates_data() { theOwnerIsGivenBeforeTheWindowShows_data(); }

    void askingAgainRaisesAndActivates()
    {
        QFETCH(bool, find);
        KvTestHostWindow host(path(QStringLiteral("again.orvad")));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        KvCalendarManager* manager = host.manager();
        // Both openings go through this lambda, so the first and the second request are the same
        // call.
        auto open = [manager, find] {
            if (find)
                manager->openFindDialog();
            else
                manager->openScheduleChecker();
        };
        open();
        QTRY_VERIFY(find ? manager->findDialog() : manager->scheduleChecker());
        QPointer<KvFloatingWindow> window = find ? manager->findDialog() : manager->scheduleChecker();
        // The window system grants activation asynchronously, so the focus is waited for here and
        // after each later request.
        QTRY_COMPARE(QGuiApplication::focusWindow(), window.data());
        // Gives the focus back to the main window; otherwise the second opening would have nothing
        // to prove.
        host.windowHandle()->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), host.windowHandle());
        open();
        QTRY_COMPARE(QGuiApplication::focusWindow(), window.data());
        QCOMPARE(find ? manager->findDialog() : manager->scheduleChecker(), window.data());
    }

    void theSearcherOutlivesItsWindow()
    {
        KvTestHostWindow host(path(QStringLiteral("keep.orvad")));
        host.show();
        KvCalendarManager* manager = host.manager();
        manager->openFindDialog();
        // A QPointer turns null if the searcher is deleted, so the comparison at the end cannot
        // pass on a stale address.
        QPointer<KvSearcher> searcher = manager->searcher();
        // Serves as a mark: the option must still be set when the window is opened again.
        searcher->setCaseSensitiveEnabled(true);
        QPointer<KvFloatingWindow> first = manager->findDialog();
        manager->closeFindDialog();
        // The window is not just hidden but deleted, and not at once, so this waits for the
        // pointer to clear.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(manager->findDialog(), nullptr);
        manager->openFindDialog();
        QVERIFY(manager->findDialog());
        QCOMPARE(manager->searcher(), searcher.data());
        QVERIFY(manager->searcher()->caseSensitiveEnabled());
    }

    void theCheckerOpensLateWithTheManagerInItsContext()
    {
        KvTestHostWindow host(path(QStringLiteral("check.orvad")));
        host.show();
        KvCalendarManager* manager = host.manager();
        manager->test();
        // Nothing may exist yet right after the call; the opening waits for the event loop.
        QCOMPARE(manager->scheduleChecker(), nullptr);
        QTRY_VERIFY(manager->scheduleChecker());
        KvFloatingWindow* window = manager->scheduleChecker();
        QCOMPARE(window->title(), QStringLiteral("Check Stored Schedule"));
        QCOMPARE(window->size(), QSize(480, 420));
        QObject* checker = content(window, "scheduleChecker");
        QVERIFY(checker);
        // The QML content received the manager as its hostManager.
        QCOMPARE(checker->property("hostManager").value<QObject*>(), manager);
        // The file is not on disk yet: an error and the date, nothing else.
        QVERIFY(QMetaObject::invokeMethod(checker, "checkSchedule"));
        const QVariantMap answer = checker->property("preservedTimeInfo").toMap();
        QVERIFY(answer.contains(QStringLiteral("error")));
        QVERIFY(answer.contains(QStringLiteral("dateTimeString")));
        QCOMPARE(answer.size(), 2);
        // Asked again while the checker is open. The wait below gives a delayed second window time
        // to appear before the pointers are compared.
        manager->openScheduleChecker();
        QTest::qWait(300);
        QCOMPARE(manager->scheduleChecker(), window);
    }

    void aManagerGoneBeforeTheCheckerOpensShowsNothing()
    {
        // On the heap so that the test can delete it between the request and the late opening.
        auto* host = new KvTestHostWindow(path(QStringLiteral("late.orvad")));
        host->manager()->openScheduleChecker();
        delete host;
        // Lets the time of the pending opening pass with the manager already gone; it must neither
        // run on the dead manager nor leave a window.
        QTest::qWait(300);
        for (QWindow* window : QGuiApplication::topLevelWindows())
            QVERIFY(!qobject_cast<KvFloatingWindow*>(window));
    }

    void closingTheMainWindowClosesBoth()
    {
        KvTestHostWindow host(path(QStringLiteral("close.orvad")));
        host.show();
        host.manager()->openFindDialog();
        host.manager()->openScheduleChecker();
        QTRY_VERIFY(host.manager()->scheduleChecker());
        QPointer<KvFloatingWindow> find = host.manager()->findDialog();
        QPointer<KvFloatingWindow> checker = host.manager()->scheduleChecker();
        // Only closes the main window: the host and its manager still live, so the tool windows
        // must go because of the close itself and not by destruction.
        host.close();
        QTRY_VERIFY(find.isNull() && checker.isNull());
    }

    // A tool window closes without a QML warning: closed with its animation (as by its keys or its close
    // button) or at once with its main window.
    void closingWritesNoQmlWarning_data()
    {
        // The two flags give all four combinations of window and way of closing.
        QTest::addColumn<bool>("checker");
        QTest::addColumn<bool>("withMainWindow");
        QTest::newRow("find, animated") << false << false;
        QTest::newRow("checker, animated") << true << false;
        QTest::newRow("find, with the main window") << false << true;
        QTest::newRow("checker, with the main window") << true << true;
    }
    void closingWritesNoQmlWarning()
    {
        QFETCH(bool, checker);
        QFETCH(bool, withMainWindow);
        auto* host
            = new KvTestHostWindow(path(QStringLiteral("quiet%1%2.orvad").arg(checker).arg(withMainWindow)));
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host));
        KvCalendarManager* manager = host->manager();
        if (checker)
            manager->openScheduleChecker();
        else
            manager->openFindDialog();
        // Asks the manager anew on each call, because the checker is still null when the wait
        // begins. It must not be called once the host is deleted.
        const auto window
            = [manager, checker] { return checker ? manager->scheduleChecker() : manager->findDialog(); };
        QTRY_VERIFY(window());
        QPointer<KvFloatingWindow> shown = window();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY(content(shown, checker ? "scheduleChecker" : "findDialog"));
        // Its opening animation has run.
        QTRY_VERIFY(!shown->rootObject()->property("animating").toBool());
        {
            // Starts only now, so that warnings from loading or from the opening animation do not
            // count, and ends before the host is deleted at the bottom.
            QmlWarnings warnings;
            if (withMainWindow) {
                delete host;
                // Makes the delete at the end of the test a no-op for this branch.
                host = nullptr;
            } else {
                shown->closeWithAnimation();
            }
            QTRY_VERIFY(shown.isNull());
            // Carries out deletions still queued by deleteLater() while the handler is installed,
            // so warnings from tearing down QML objects are caught too.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            QVERIFY2(warnings.list().isEmpty(), qPrintable(warnings.list().join(u'\n')));
        }
        delete host;
    }

    void theManagerTakesItsWindowsWithIt()
    {
        auto* host = new KvTestHostWindow(path(QStringLiteral("gone.orvad")));
        host->show();
        host->manager()->openFindDialog();
        host->manager()->openScheduleChecker();
        QTRY_VERIFY(host->manager()->scheduleChecker());
        QPointer<KvFloatingWindow> find = host->manager()->findDialog();
        QPointer<KvFloatingWindow> checker = host->manager()->scheduleChecker();
        delete host;
        // Checked without waiting: the windows must be destroyed within the deletion of the host,
        // not by a later event.
        QVERIFY(find.isNull());
        QVERIFY(checker.isNull());
    }

    void theFindCommandOpensTheWindowAfterItsMenuCloses()
    {
        KvTestHostWindow host(path(QStringLiteral("command.orvad")));
        host.show();
        // Triggers the command itself, as a menu would, rather than calling openFindDialog().
        host.action(KvDefs::Act_Find)->trigger();
        QCOMPARE(host.manager()->findDialog(), nullptr);
        QTest::qWait(100);
        // Still nothing after 100 ms, so the delay has to be longer than that.
        QCOMPARE(host.manager()->findDialog(), nullptr);
        QTRY_VERIFY(host.manager()->findDialog());
    }

    void theStoredScheduleIsAskedFromTheFile()
    {
        const QString file = path(QStringLiteral("stored.orvad"));
        KvTestHostWindow host(file);
        KvCalendarManager* manager = host.manager();
        // The dates have to be loaded and the manager idle before a slot is added and saved.
        QVERIFY(kvLoadAndWaitForToday(manager));
        QTRY_VERIFY(!manager->isBusy());
        const QDate day = QDate::currentDate().addDays(10);
        KvTimeModel* model = manager->getTimeModel(day, KvDefs::DIT_Date);
        QVERIFY(model);
        // Minutes 540 to 600 are 9:00-10:00; the questions below ask for 9:30, inside the slot.
        KvTimeInfo slot(day, 540, 600, KvDefs::TIT_Url, KvDefs::DIT_Date);
        slot.setName(QStringLiteral("Lobby"));
        slot.setUrl(QStringLiteral("/media/lobby"));
        QVERIFY(model->insertInStartOrder(slot));
        // Unsaved: the file knows nothing of it.
        QVariantMap answer = manager->getScheduleInfo(QDateTime(day, QTime(9, 30)));
        QVERIFY(answer.contains(QStringLiteral("dateTimeString")));
        // A missing "url" entry reads as an empty map and an empty name, so this also holds when
        // nothing is scheduled at that time.
        QVERIFY(!answer.value(QStringLiteral("url")).toMap().value(QStringLiteral("name")).toString().contains(
            QStringLiteral("Lobby")));
        // Saving is the only change between the two questions, so the new answer shows that the
        // file is asked and not the model.
        QVERIFY(manager->saveAll());
        answer = manager->getScheduleInfo(QDateTime(day, QTime(9, 30)));
        QVERIFY2(!answer.contains(QStringLiteral("error")), qPrintable(answer.value("error").toString()));
        QCOMPARE(answer.value(QStringLiteral("url")).toMap().value(QStringLiteral("name")).toString(),
            QStringLiteral("Lobby"));
        // The date comes back as text, in the manager's own locale and its long format.
        QCOMPARE(answer.value(QStringLiteral("dateTimeString")).toString(),
            manager->locale().toString(QDateTime(day, QTime(9, 30)), QLocale::LongFormat));
        // An invalid date and time must give an error entry rather than some schedule.
        answer = manager->getScheduleInfo(QDateTime());
        QVERIFY(answer.contains(QStringLiteral("error")));
    }

    void aUserDefinedDateFallsBackToNothing()
    {
        KvTestHostWindow host(path(QStringLiteral("user.orvad")));
        // Stands alone, outside the manager's containers: its type and its slots are what the
        // result depends on.
        KvDateInfo info(QDate(2026, 7, 15));
        info.setType(KvDefs::DIT_UserDefined);
        // No slots yet, so a user-defined date counts as blank and does not take over a schedule
        // from elsewhere.
        QCOMPARE(host.manager()->effectiveScheduleType(&info), KvDefs::SCT_Blank);
        info.createDefaultTimeInfo(QStringLiteral("/media/all"), false);
        QCOMPARE(host.manager()->effectiveScheduleType(&info), KvDefs::SCT_UserDefined);
        // A null date is permitted and answered with its own value, distinct from blank.
        QCOMPARE(host.manager()->effectiveScheduleType(nullptr), KvDefs::SCT_Unknown);
    }
};

QTEST_MAIN(TestKvToolWindows)
#include "tst_kvtoolwindows.moc"
