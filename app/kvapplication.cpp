#include "kvipc.h"
#include "kvlocalclient.h"
#include "kvlocalserver.h"
#include "kvmainwindowinterface.h"
#include "kvdefsqmltype.h"
#include "kvsettingswindow.h"
#include "kvsplashwindow.h"
#include "kvstartup.h"
#include "kvwindowlist.h"
#include "kvwindowmanager.h"

#include <QApplication>
#include <QQmlExtensionPlugin>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QTextStream>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcStartup, "orvalume.startup", QtInfoMsg)

// A later process: hands every file argument to the first process, at most KvIpc::MaxPaths to a message.
// Paths go out absolute, so that the first process (whose working folder is another) finds them; empty
// ones stay empty. False, with the reason in `problem`, when the first process does not take them.
static bool sendToFirstProcess(const QStringList& files, QString* problem)
{
    QStringList paths;
    paths.reserve(files.size());
    for (const QString& file : files)
        paths.append(file.isEmpty() ? file : QFileInfo(file).absoluteFilePath());
    KvLocalClient client;
    if (client.sendAll(KvIpc::buildOpenMessages(paths)))
        return true;
    *problem = client.errorString();
    return false;
}

// The settings window's own engine loads these modules of the program's static libraries.
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)
Q_IMPORT_QML_PLUGIN(KvHolidayPlugin)

int kvRunApplication(int argc, char* argv[])
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
    QApplication app(argc, argv);
    const KvCommandLine commandLine = kvParseArguments(QCoreApplication::arguments());
    kvApplyLocaleAndFont(commandLine.locale);
    const auto translators = kvInstallTranslators();
    kvRegisterDefsType();
    TavikScheduler::SettingsWindow::install();
    KvMainWindowInterface::setOpenWindowCounter([] { return KvWindowList::instance()->count(); });

    const QString firstFile = commandLine.files.value(0);

    QString folderProblem;
    const bool haveFolder = !KvIpc::folder(&folderProblem).isEmpty();
    QLockFile lock(KvIpc::lockFilePath());
    lock.setStaleLockTime(0); // never stale by age; a dead owner is still noticed
    if (!haveFolder) {
        QTextStream(stderr) << "Orvalume Scheduler: cannot take the lock file: no private folder for it ("
                            << folderProblem << "); running without it.\n";
    } else if (lock.tryLock(0)) {
        // The lock file is made with the umask's mode; it is the user's own like everything here.
        QFile::setPermissions(KvIpc::lockFilePath(), QFile::ReadOwner | QFile::WriteOwner);
    } else if (lock.error() == QLockFile::LockFailedError) {
        QString problem;
        if (sendToFirstProcess(commandLine.files, &problem))
            return 0;
        // A first process that gave up its lock meanwhile (it could not listen, or it ended) leaves the
        // files to this one.
        if (!lock.tryLock(0)) {
            QTextStream(stderr) << QCoreApplication::translate("KvStartup",
                "Orvalume Scheduler is already running, but the files could not be handed to it.")
                                << '\n'
                                << "(" << problem << ")\n";
            return 1;
        }
        QFile::setPermissions(KvIpc::lockFilePath(), QFile::ReadOwner | QFile::WriteOwner);
    } else {
        // Anything but a live owner (no rights, a broken folder): run as the first process anyway.
        QTextStream(stderr) << "Orvalume Scheduler: cannot take the lock file " << KvIpc::lockFilePath()
                            << " (error " << int(lock.error()) << "); running without it.\n";
    }

    KvLocalServer server;
    // Holding the lock without a server would turn every later start away: let them run on their own
    // instead.
    auto leaveLaterStartsToThemselves = [&lock, &server] {
        lock.unlock();
        QTextStream(stderr) << "Orvalume Scheduler: cannot take files from later starts ("
                            << server.errorString() << "); they run on their own.\n";
    };
    if (lock.isLocked()) {
        server.start();
        if (!server.isListening())
            leaveLaterStartsToThemselves();
    }
    // The server listens again when its socket is lost; this is when it could not.
    QObject::connect(&server, &KvLocalServer::listeningLost, &app, [&lock, leaveLaterStartsToThemselves] {
        if (lock.isLocked())
            leaveLaterStartsToThemselves();
    });
    // Queued: the windows open after the server has finished with the connection.
    QObject::connect(
        &server, &KvLocalServer::requestReceived, &app,
        [](KvIpc::Request request, const QVariant& data) {
            if (request != KvIpc::OpenFiles)
                return;
            qCDebug(lcStartup) << "files from a later process:" << data.toStringList();
            KvWindowManager::openScheduleWindows(data.toStringList());
        },
        Qt::QueuedConnection);

    const QPointer<KvSplashWindow> splash = KvSplashWindow::showSelfDeleting(firstFile);
    if (commandLine.files.size() > 1) {
        const QStringList others = commandLine.files.mid(1);
        QObject::connect(
            splash, &KvSplashWindow::windowHidden, &app,
            [others] { KvWindowManager::openScheduleWindows(others); }, Qt::QueuedConnection);
    }
    // The start is over once the start-up window has made way for the first main window: from then on
    // the process only waits for its user and for later starts (tests wait for this line).
    QObject::connect(
        splash, &KvSplashWindow::windowHidden, &app, [] { qCDebug(lcStartup) << "start-up done"; },
        Qt::SingleShotConnection);
    const int result = QApplication::exec();
    delete splash; // still there when the loop ended before it closed
    server.stop();
    lock.unlock();
    return result;
}
