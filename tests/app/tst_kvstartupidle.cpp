// The program's own start, as main() runs it (kvRunApplication), with the checks running inside its event
// loop: the start-up window makes way for the first main window and is gone once it has closed, and the
// program with that window and nothing to do stays idle. A start-up window kept hidden and alive goes on
// driving the animation timer with the busy icon it stopped.
#include "kvidletesting.h"
#include "kvmainwindow.h"
#include "kvsplashwindow.h"
#include "kvstartup.h"
#include "kvwindowlist.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
// The test program's own arguments (test functions, output options); the program gets none.
QStringList testArguments;

KvSplashWindow* startUpWindow()
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        if (auto* splash = qobject_cast<KvSplashWindow*>(window))
            return splash;
    }
    return nullptr;
}
} // namespace

class TestKvStartupIdle : public QObject {
    Q_OBJECT

private slots:
    void startUpWindowGoesAndTheProgramIdles()
    {
        const QPointer<KvSplashWindow> splash = startUpWindow();
        QVERIFY(splash);
        QSignalSpy hidden(splash.data(), &KvSplashWindow::windowHidden);
        QTRY_VERIFY_WITH_TIMEOUT(KvWindowList::instance()->count() == 1, 30000);
        const KvMainWindow* window = KvWindowList::instance()->windows().first();
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(hidden.count() == 1, 30000);
        QTRY_VERIFY2(splash.isNull(), "the closed start-up window is still there");
        expectIdle();
    }

    void cleanupTestCase()
    {
        for (const KvMainWindow* window : KvWindowList::instance()->windows())
            const_cast<KvMainWindow*>(window)->close();
        QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(0));
    }
};

// Runs the test functions once the program's event loop has started, then ends the program with their
// result.
static void runTestsInTheProgram()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            TestKvStartupIdle test;
            const int failures = QTest::qExec(&test, testArguments);
            QCoreApplication::exit(failures == 0 ? 0 : 1);
        },
        Qt::QueuedConnection);
}
Q_COREAPP_STARTUP_FUNCTION(runTestsInTheProgram)

int main(int argc, char* argv[])
{
    for (int i = 0; i < argc; ++i)
        testArguments << QString::fromLocal8Bit(argv[i]);
    // Without schedule files the program opens the default schedule, as a first start does.
    int programArgc = 1;
    char* programArgv[] = { argv[0], nullptr };
    return kvRunApplication(programArgc, programArgv);
}

#include "tst_kvstartupidle.moc"
