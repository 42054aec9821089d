// The tool windows of real main windows under a window manager (openbox, which raises a clicked window and
// focuses new ones): the find window and the stored-schedule checker, asked for by key and by menu, stay
// above the main window they belong to when that window is clicked, and asking for an open one again
// raises and activates it; with two main windows each keeps its own. The About window and the licence
// notices belong to the window that opened them. Stacking and activation are read from the X server.
#include "kvaboutview.h"
#include "kvcalendarmanager.h"
#include "kvfloatingwindow.h"
#include "kvlicenseview.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

using namespace KvDefs;
using namespace KvRealWindow;
using KorvantaControl::KvFloatingWindow;

namespace {

// The window ids an xprop query printed ("window id # 0x..., 0x..."), in their order.
QList<WId> windowIds(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral("xprop"), args);
    QList<WId> ids;
    if (!process.waitForFinished(10000))
        return ids;
    const QString text = QString::fromLocal8Bit(process.readAllStandardOutput());
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return ids;
    QRegularExpressionMatchIterator it
        = QRegularExpression(QStringLiteral("0x[0-9a-fA-F]+")).globalMatch(text, hash);
    while (it.hasNext())
        ids << WId(it.next().captured().toULongLong(nullptr, 16));
    return ids;
}

QList<WId> rootProperty(const char* name)
{
    return windowIds({ QStringLiteral("-root"), QLatin1String(name) });
}

// The window the X property WM_TRANSIENT_FOR of `window` names, or 0.
WId transientFor(WId window)
{
    return windowIds({ QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_TRANSIENT_FOR") })
        .value(0, 0);
}

// The window the window manager holds active, or 0.
WId activeWindow()
{
    return rootProperty("_NET_ACTIVE_WINDOW").value(0, 0);
}

// Whether the window manager stacks `upper` above `lower` (both managed by it).
bool stackedAbove(WId upper, WId lower)
{
    const QList<WId> stacking = rootProperty("_NET_CLIENT_LIST_STACKING");
    const qsizetype up = stacking.indexOf(upper);
    const qsizetype low = stacking.indexOf(lower);
    return up >= 0 && low >= 0 && up > low;
}

} // namespace

class TestKvWindowToolWindows : public MainWindowTest {
    Q_OBJECT

private:
    QProcess m_windowManager;
    KvMainWindow* m_second = nullptr;

    // A point of the title bar the window manager gives `main`, clear of its buttons at the right end, that
    // no other window of the program covers; null when there is none.
    static QPoint pointOnTitleBar(const QWidget* main)
    {
        const QRect frame = main->frameGeometry();
        const int y = (frame.top() + main->geometry().top()) / 2;
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (int x = frame.left() + 40; x < frame.right() - 100; x += 20) {
            const QPoint point(x, y);
            if (std::none_of(windows.cbegin(), windows.cend(), [main, point](const QWindow* window) {
                    return window != main->windowHandle() && window->isVisible()
                        && window->frameGeometry().contains(point);
                }))
                return point;
        }
        return QPoint();
    }

    // Clicks the title bar of `main` and waits until the window manager has made it the active window.
    bool clickMainWindow(KvMainWindow* main)
    {
        const QPoint point = pointOnTitleBar(main);
        if (point.isNull() || main->frameGeometry() == main->geometry() || !click(point))
            return false;
        return QTest::qWaitFor([main] { return activeWindow() == main->winId(); });
    }

    // Waits until `window` is the active window, for the program and for the window manager.
    static bool becomesActive(const QWindow* window)
    {
        return QTest::qWaitFor([window] {
            return QGuiApplication::focusWindow() == window && activeWindow() == window->winId();
        });
    }

    static KvFloatingWindow* toolOf(KvMainWindow* main, bool find)
    {
        KvCalendarManager* manager = main->calendarManager();
        return find ? manager->findDialog() : manager->scheduleChecker();
    }

    // Asks `main` for its find window or its checker, by the command's key or by its menu entry.
    bool askFor(KvMainWindow* main, bool find, bool byKey)
    {
        if (byKey)
            return key(find ? QStringLiteral("ctrl+f") : QStringLiteral("F7"));
        QAction* action = main->action(find ? Act_Find : Act_CheckStoredSchedule);
        if (!action)
            return false;
        action->trigger();
        return true;
    }

    // Opens the tool window of `main` and checks that it belongs to it, for the program and for the X
    // server. Null when it never showed.
    KvFloatingWindow* openTool(KvMainWindow* main, bool find, bool byKey)
    {
        if (!askFor(main, find, byKey))
            return nullptr;
        if (!QTest::qWaitFor([main, find] { return toolOf(main, find) && toolOf(main, find)->isExposed(); }))
            return nullptr;
        KvFloatingWindow* tool = toolOf(main, find);
        if (tool->transientParent() != main->windowHandle()) {
            qWarning() << "the tool window's transient parent is" << tool->transientParent();
            return nullptr;
        }
        if (!QTest::qWaitFor([tool, main] { return transientFor(tool->winId()) == main->winId(); })) {
            qWarning() << "the tool window is transient for" << Qt::hex << transientFor(tool->winId())
                       << "instead of" << main->winId();
            return nullptr;
        }
        return tool;
    }

    // A picture of the whole screen for looking at, when KV_TEST_OUTPUT names a folder: <name>.png there.
    static void screenPicture(const QString& name)
    {
        const QString folder = qEnvironmentVariable("KV_TEST_OUTPUT");
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return;
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    // The shown window of type T, or null.
    template <typename T> static T* shown()
    {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (auto* view = qobject_cast<T*>(window); view && view->isExposed())
                return view;
        }
        return nullptr;
    }

    // Makes `main` the active window by a click, and waits until the program knows it too.
    bool activateMain(KvMainWindow* main)
    {
        if (activeWindow() != main->winId() && !clickMainWindow(main))
            return false;
        return QTest::qWaitFor([main] { return QGuiApplication::focusWindow() == main->windowHandle(); });
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs under an X server (Xvfb)");
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            QSKIP(
                "openbox is not installed (scripts/packages.sh installs it): no window manager to raise and "
                "activate the windows");
        QVERIFY2(
            !QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty(), "xprop is not installed");
        // Its own settings, whatever the system's are: new windows take the focus, a press on a window or
        // its title bar raises and activates it.
        QVERIFY(m_dir.isValid());
        const QString config = m_dir.filePath(QStringLiteral("openbox.xml"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                   "<focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>\n"
                   "<desktops><number>1</number></desktops>\n"
                   "<mouse>\n"
                   "<context name=\"Titlebar\"><mousebind button=\"Left\" action=\"Press\">"
                   "<action name=\"Focus\"/><action name=\"Raise\"/></mousebind></context>\n"
                   "<context name=\"Client\"><mousebind button=\"Left\" action=\"Press\">"
                   "<action name=\"Focus\"/><action name=\"Raise\"/></mousebind></context>\n"
                   "</mouse>\n"
                   "</openbox_config>\n");
        file.close();
        m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_windowManager.start(QStringLiteral("openbox"),
            { QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), config });
        QVERIFY(m_windowManager.waitForStarted());
        QVERIFY2(QTest::qWaitFor([] { return !rootProperty("_NET_SUPPORTING_WM_CHECK").isEmpty(); }, 20000),
            "openbox never took over the screen");

        openWindow(QStringLiteral("first.orvad"));
        if (QTest::currentTestFailed())
            return;
        m_window->setGeometry(40, 60, qMax(1100, m_window->minimumWidth()), 760);
        QTRY_COMPARE(m_window->geometry().topLeft(), QPoint(40, 60));
    }

    void cleanupTestCase()
    {
        if (m_second) {
            m_second->calendarManager()->setClosing(true);
            m_second->close();
            m_second = nullptr;
        }
        QVERIFY(closeMainWindow(m_window));
        if (m_windowManager.state() != QProcess::NotRunning) {
            m_windowManager.terminate();
            if (!m_windowManager.waitForFinished(10000)) {
                m_windowManager.kill();
                m_windowManager.waitForFinished();
            }
        }
    }

    void toolWindowStaysAboveItsMainWindow_data()
    {
        QTest::addColumn<bool>("find");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("find, by key") << true << true;
        QTest::newRow("find, by menu") << true << false;
        QTest::newRow("checker, by key") << false << true;
        QTest::newRow("checker, by menu") << false << false;
    }

    void toolWindowStaysAboveItsMainWindow()
    {
        QFETCH(bool, find);
        QFETCH(bool, byKey);
        QVERIFY(activateMain(m_window));
        QPointer<KvFloatingWindow> tool = openTool(m_window, find, byKey);
        QVERIFY(tool);
        QVERIFY(becomesActive(tool));

        // A click on the main window makes it active; the tool window stays above it.
        QVERIFY(activateMain(m_window));
        QVERIFY(stackedAbove(tool->winId(), m_window->winId()));
        screenPicture(QStringLiteral("toolwindow-%1")
                          .arg(QString::fromLatin1(QTest::currentDataTag()))
                          .replace(QLatin1String(", "), QLatin1String("-")));

        // Asked for again, the same window comes back active, still above its main window.
        QVERIFY(askFor(m_window, find, byKey));
        QVERIFY(becomesActive(tool));
        QCOMPARE(toolOf(m_window, find), tool.data());
        QVERIFY(stackedAbove(tool->winId(), m_window->winId()));
        // ... and glides back to its centre.
        const QRect main = m_window->geometry();
        QTRY_COMPARE(tool->position(),
            QPoint(main.x() + (main.width() - tool->width()) / 2,
                main.y() + (main.height() - tool->height()) / 2));

        if (find)
            m_window->calendarManager()->closeFindDialog();
        else
            m_window->calendarManager()->closeScheduleChecker();
        QTRY_VERIFY(tool.isNull());
    }

    void eachMainWindowKeepsItsOwn()
    {
        m_second = new KvMainWindow(m_dir.filePath(QStringLiteral("second.orvad")));
        m_second->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy initialized(m_second, &KvMainWindow::initialized);
        QVERIFY(initialized.wait(120000));
        QVERIFY(showAndActivate(m_second));
        // Side by side, overlapping a little; their tool windows are moved off the title bars the test
        // clicks.
        const QList<KvMainWindow*> mains { m_window, m_second };
        for (int i = 0; i < 2; ++i) {
            KvMainWindow* main = mains.at(i);
            // The minimum width follows the header's title, which depends on the date.
            const int width = qMax(1000, main->minimumWidth());
            const QRect place(i == 0 ? 10 : 1590 - width, 60 + 140 * i, width, 700);
            main->setGeometry(place);
            QTRY_COMPARE(main->geometry().topLeft(), place.topLeft());
        }

        QList<QPointer<KvFloatingWindow>> tools;
        for (KvMainWindow* main : mains) {
            for (bool find : { true, false }) {
                QVERIFY(activateMain(main));
                QPointer<KvFloatingWindow> tool = openTool(main, find, true);
                QVERIFY(tool);
                QVERIFY(becomesActive(tool));
                const QPoint place(main->x() + (find ? 20 : 300), main->y() + 300);
                tool->setPosition(place);
                QTRY_COMPARE(tool->position(), place);
                tools << tool;
            }
        }
        // Each pair stays with its main window when that one is clicked.
        for (int i = 0; i < 2; ++i) {
            KvMainWindow* main = mains.at(i);
            QVERIFY(activateMain(main));
            for (int j = 2 * i; j < 2 * i + 2; ++j) {
                QVERIFY(tools.at(j));
                QCOMPARE(tools.at(j)->transientParent(), main->windowHandle());
                QVERIFY2(stackedAbove(tools.at(j)->winId(), main->winId()), qPrintable(QString::number(j)));
            }
        }
        m_second->calendarManager()->setClosing(true);
        m_second->close();
        m_second = nullptr;
        QTRY_VERIFY(tools.at(2).isNull() && tools.at(3).isNull());
        QVERIFY(tools.at(0) && tools.at(1));
        m_window->calendarManager()->closeFindDialog();
        m_window->calendarManager()->closeScheduleChecker();
        QTRY_VERIFY(tools.at(0).isNull() && tools.at(1).isNull());
    }

    void aboutAndNoticesBelongToTheirOpener()
    {
        QVERIFY(activateMain(m_window));
        QAction* action = m_window->action(Act_About);
        QVERIFY(action);
        action->trigger();
        QPointer<KvAboutView> about;
        QTRY_VERIFY((about = shown<KvAboutView>()));
        QCOMPARE(about->transientParent(), m_window->windowHandle());
        QTRY_COMPARE(transientFor(about->winId()), m_window->winId());
        QVERIFY(becomesActive(about));
        QVERIFY(stackedAbove(about->winId(), m_window->winId()));

        QVERIFY(QMetaObject::invokeMethod(about, "openDetails"));
        QPointer<KvLicenseView> notices;
        QTRY_VERIFY((notices = shown<KvLicenseView>()));
        QCOMPARE(notices->transientParent(), about.data());
        QTRY_COMPARE(transientFor(notices->winId()), about->winId());
        QVERIFY(becomesActive(notices));
        QVERIFY(stackedAbove(notices->winId(), about->winId()));
        QVERIFY(stackedAbove(about->winId(), m_window->winId()));
        notices->close();
        QTRY_VERIFY(notices.isNull());
        about->close();
        QTRY_VERIFY(about.isNull());
    }
};

QTEST_MAIN(TestKvWindowToolWindows)
#include "tst_kvwindowtoolwindows.moc"
