// What arrives while a real main window lets the event loop turn in the middle of its work: Quit pressed
// on the keyboard (xdotool), the window's own close, another window's close and a file handed over, each
// during the load of a large file, a remove-all, the Save As dialog and the Yes/No question. Nothing of a
// window runs after it has gone; each close, with its "Confirm Save", and each handed-over window waits
// until the work has returned; the program then ends, or goes on, as it would have without the work.
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvlargeschedule.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvshelldialogs.h"
#include "kvwindowlist.h"
#include "kvwindowmanager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>

using namespace KvRealWindow;

namespace {
constexpr int kWait = 60000;

// Counts the close requests that reach the windows it watches, carried out or put off.
class CloseRequests : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
};
} // namespace

class TestKvWindowPumps : public MainWindowTest {
    Q_OBJECT

private:
    // The window whose work lets the event loop turn.
    QPointer<KvMainWindow> m_worker;
    QString m_pump;
    QString m_action;
    bool m_acted = false;
    CloseRequests m_closeRequests;
    bool m_inSaveDialog = false;
    bool m_inQuestion = false;
    // What the test saw, each with whether the work was still under way then.
    QStringList m_events;
    QStringList m_inside;

    // The work as a user sees it: the load until the window has its data, the remove-all until the last
    // slot has gone, each dialog until it has returned.
    bool working() const
    {
        if (m_pump == QLatin1String("saveAs"))
            return m_inSaveDialog;
        if (m_pump == QLatin1String("question"))
            return m_inQuestion;
        if (!m_worker || !m_worker->calendarManager()->isBusy())
            return false;
        if (m_pump == QLatin1String("load"))
            return true;
        const KvDateInfoContainer* dates = m_worker->calendarManager()->getDateInfoContainer(KvDefs::DIT_Date);
        return dates && std::any_of(dates->dateInfos().cbegin(), dates->dateInfos().cend(),
            [](const KvDateInfo* info) { return info->scheduleCount() > 0; });
    }
    // What the row sends has reached the program: Quit's closes have come to both windows, a close to
    // its window; a hand-over is taken at once. A dialog is answered only then, so that what arrived
    // would run inside it if it were not put off.
    bool arrived() const
    {
        if (!m_acted)
            return false;
        if (m_action == QLatin1String("quit"))
            return m_closeRequests.count >= 2;
        if (m_action == QLatin1String("handOver"))
            return true;
        return m_closeRequests.count >= 1;
    }
    void note(const QString& event)
    {
        m_events << event;
        if (working())
            m_inside << event;
    }

    // Every window, also one handed over, answers its questions as the test asks, a turn later as the
    // document does; its start and its close are noted.
    void watch(KvMainWindow* window)
    {
        const QString name = QFileInfo(window->creationPath()).fileName();
        KvCalendarManager* manager = window->calendarManager();
        window->installEventFilter(&m_closeRequests);
        connect(manager, &KvCalendarManager::requestToOpenDialog, manager,
            [this, manager, name](const QString& title, const QString&, QDialogButtonBox::StandardButtons,
                const QString&, ulong id, int) {
                note(title + QLatin1Char(' ') + name);
                const int role = title == QLatin1String("Confirm Save") ? QDialogButtonBox::DestructiveRole
                                                                         : QDialogButtonBox::YesRole;
                QTimer::singleShot(0, manager, [manager, id, role] { manager->onDialogResultRecieved(id, role); });
            });
        connect(window, &KvMainWindow::windowCreated, this, [this, name] { note(QStringLiteral("start ") + name); });
        connect(window, &KvMainWindow::closed, this, [this, name] { note(QStringLiteral("closed ") + name); });
    }

    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    // Does what the row asks, while the work runs. Quit is pressed in the other window, which is active.
    void act(const QString& action)
    {
        note(QStringLiteral("act"));
        if (action == QLatin1String("quit"))
            key(QStringLiteral("ctrl+q"));
        else if (action == QLatin1String("closeThis"))
            m_worker->close();
        else if (action == QLatin1String("closeOther"))
            m_window->close();
        else if (action == QLatin1String("handOver"))
            KvWindowManager::openScheduleWindows({ path("handed.orvad") });
    }

    static bool loaded(const KvMainWindow* window)
    {
        QQuickItem* waiting = itemIn(window->quickWidget()->quickWindow()->contentItem(), QStringLiteral("waitingScreen"));
        return waiting && !waiting->isVisible() && !window->calendarManager()->isBusy();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QString error;
        QVERIFY2(kvWriteLargeSchedule(path("large.orvad"), 12, &error), qPrintable(error));
        QVERIFY2(kvWriteLargeSchedule(path("handed.orvad"), 1, &error), qPrintable(error));
    }

    void cleanup()
    {
        KvShellDialogs::setSaveFileDialog({});
        for (const KvMainWindow* window : KvWindowList::instance()->windows()) {
            auto* open = const_cast<KvMainWindow*>(window);
            open->calendarManager()->setClosing(true);
            open->close();
        }
        QTRY_VERIFY2_WITH_TIMEOUT(KvWindowList::instance()->count() == 0, qPrintable(m_events.join(", ")), kWait);
        m_window = nullptr;
        m_events.clear();
        m_inside.clear();
        m_closeRequests.count = 0;
        QFile::remove(path("saved.orvad"));
        QFile::remove(path("other.orvad"));
    }

    void arrivalsWaitForTheWork_data()
    {
        QTest::addColumn<QString>("pump");
        QTest::addColumn<QString>("action");
        for (const char* pump : { "load", "removeAll", "saveAs", "question" }) {
            for (const char* action : { "quit", "closeThis", "closeOther", "handOver" })
                QTest::addRow("%s %s", pump, action) << QString::fromLatin1(pump) << QString::fromLatin1(action);
        }
    }

    void arrivalsWaitForTheWork()
    {
        QFETCH(QString, pump);
        QFETCH(QString, action);
        m_pump = pump;
        m_action = action;
        // The other window holds an unsaved change: its close asks "Confirm Save".
        openWindow(QStringLiteral("other.orvad"));
        QVERIFY(!QTest::currentTestFailed());
        watch(m_window);
        m_window->calendarManager()->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
        QVERIFY(m_window->calendarManager()->hasUnsavedChanges());
        connect(KvWindowList::instance(), &KvWindowList::appended, this, [this](const KvMainWindow* window) {
            if (window->creationPath() == path("handed.orvad")) {
                note(QStringLiteral("opened handed.orvad"));
                watch(const_cast<KvMainWindow*>(window));
            }
        });
        auto disconnectList = qScopeGuard([this] { KvWindowList::instance()->disconnect(this); });

        // Acts at the first turn of the event loop inside the work.
        m_acted = false;
        bool& acted = m_acted;
        QTimer inside;
        inside.setInterval(1);
        connect(&inside, &QTimer::timeout, this, [&] {
            if (acted || !m_worker || !working())
                return;
            acted = true;
            act(action);
        });

        if (pump == QLatin1String("load")) {
            inside.start();
            m_worker = new KvMainWindow(path("large.orvad"));
            watch(m_worker);
            m_worker->show();
        } else {
            m_worker = new KvMainWindow(path("large.orvad"));
            watch(m_worker);
            QVERIFY(showAndActivate(m_worker));
            // Quit is pressed in the other window: a window at work has its menus off.
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window));
            inside.start();
            if (pump == QLatin1String("removeAll")) {
                m_worker->action(KvDefs::Act_RemoveAllSchedules)->trigger();
            } else if (pump == QLatin1String("saveAs")) {
                // The dialog turns the event loop until it is answered; the work goes on after it.
                KvShellDialogs::setSaveFileDialog([this](QWidget*, const QString&, const QString&, const QString&) {
                    m_inSaveDialog = true;
                    // Answered once the row's arrival has reached the program, and a turn of the loop later.
                    // A timeout shows in the checks after the work.
                    (void)QTest::qWaitFor([this] { return arrived(); }, kWait);
                    QCoreApplication::processEvents();
                    m_inSaveDialog = false;
                    return path("saved.orvad");
                });
                m_worker->saveAs();
            } else {
                QTimer::singleShot(0, m_worker->calendarManager(), [this] {
                    // Answered once the row's arrival has reached the program, and a turn of the loop later.
                    QObject* question = m_worker->quickWidget()->rootObject()->findChild<QObject*>(
                        QStringLiteral("messageDialog"));
                    auto* answer = new QTimer(question);
                    answer->setInterval(10);
                    connect(answer, &QTimer::timeout, question, [this, question, answer] {
                        if (!arrived())
                            return;
                        answer->stop();
                        QTimer::singleShot(0, question, [question] { QMetaObject::invokeMethod(question, "close"); });
                    });
                    answer->start();
                    m_inQuestion = true;
                    m_worker->calendarManager()->openTestDialog();
                    m_inQuestion = false;
                });
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(acted, kWait);
        const QString worker = QStringLiteral("large.orvad");
        if (action == QLatin1String("quit")) {
            QTRY_VERIFY2_WITH_TIMEOUT(KvWindowList::instance()->count() == 0, qPrintable(m_events.join(", ")), kWait);
            QVERIFY2(m_events.contains(QStringLiteral("Confirm Save other.orvad")), qPrintable(m_events.join(", ")));
            QVERIFY2(m_events.contains(QStringLiteral("closed other.orvad")), qPrintable(m_events.join(", ")));
            QVERIFY2(m_events.contains(QStringLiteral("closed ") + worker), qPrintable(m_events.join(", ")));
        } else if (action == QLatin1String("closeThis")) {
            QTRY_VERIFY2_WITH_TIMEOUT(KvWindowList::instance()->count() == 1, qPrintable(m_events.join(", ")), kWait);
            QVERIFY2(m_events.contains(QStringLiteral("closed ") + worker), qPrintable(m_events.join(", ")));
            QVERIFY(loaded(m_window));
        } else if (action == QLatin1String("closeOther")) {
            QTRY_VERIFY2_WITH_TIMEOUT(KvWindowList::instance()->count() == 1, qPrintable(m_events.join(", ")), kWait);
            QVERIFY2(m_events.contains(QStringLiteral("closed other.orvad")), qPrintable(m_events.join(", ")));
            QVERIFY(m_worker);
            QTRY_VERIFY_WITH_TIMEOUT(loaded(m_worker), kWait);
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(KvWindowList::instance()->count() == 3, qPrintable(m_events.join(", ")), kWait);
            const KvMainWindow* handed = KvWindowManager::findWindowShowing(path("handed.orvad"));
            QVERIFY(handed);
            QTRY_VERIFY_WITH_TIMEOUT(loaded(handed), kWait);
            QTRY_VERIFY_WITH_TIMEOUT(loaded(m_worker), kWait);
            QVERIFY2(m_events.contains(QStringLiteral("start handed.orvad")), qPrintable(m_events.join(", ")));
        }
        // Only the arrival itself came inside the work.
        QVERIFY2(m_inside == QStringList { QStringLiteral("act") },
            qPrintable(QStringLiteral("inside the work: %1; all: %2").arg(m_inside.join(", "), m_events.join(", "))));
    }
};

QTEST_MAIN(TestKvWindowPumps)
#include "tst_kvwindowpumps.moc"
