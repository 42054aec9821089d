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
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QTextStream>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcStartup, "orvalume.startup")

// A later process: hands every file argument to the first process. Paths go out absolute, so that
// the first process (whose working folder is another) finds them; empty ones stay empty.
static int sendToFirstProcess(const QStringList& files)
{
    QStringList paths;
    paths.reserve(files.size());
    for (const QString& file : files)
        paths.append(file.isEmpty() ? file : QFileInfo(file).absoluteFilePath());
    KvLocalClient client;
    if (client.send(KvIpc::buildMessage(KvIpc::OpenFiles, paths)))
        return 0;
    QTextStream(stderr) << QCoreApplication::translate("KvStartup",
        "Orvalume Scheduler is already running, but the files could not be handed to it.")
                        << '\n';
    return 1;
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

    QLockFile lock(KvIpc::lockFilePath());
    lock.setStaleLockTime(0); // never stale by age; a dead owner is still noticed
    if (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::LockFailedError)
            return sendToFirstProcess(commandLine.files);
        // Anything but a live owner (no rights, a broken folder): run as the first process anyway.
        QTextStream(stderr) << "Orvalume Scheduler: cannot take the lock file " << KvIpc::lockFilePath()
                            << " (error " << int(lock.error()) << "); running without it.\n";
    }

    KvLocalServer server;
    server.start();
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

    int result = 0;
    {
        KvSplashWindow splash(firstFile);
        if (commandLine.files.size() > 1) {
            const QStringList others = commandLine.files.mid(1);
            QObject::connect(
                &splash, &KvSplashWindow::windowHidden, &app,
                [others] { KvWindowManager::openScheduleWindows(others); }, Qt::QueuedConnection);
        }
        splash.show();
        result = QApplication::exec();
    }
    server.stop();
    lock.unlock();
    return result;
}
