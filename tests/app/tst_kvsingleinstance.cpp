// Two real processes of the program sharing one temporary folder: the later one hands its files to the
// first and ends; a killed first process's lock is taken over; an undeliverable hand-over fails loudly.
#include "kvipc.h"
#include "kvlargeschedule.h"
#include "kvlocalclient.h"
#include "kvlocalserver.h"
#include "kvqmlwarnings.h"
#include "kvotheruser.h"
#include "kvsingleinstanceplatform.h"

#include <QDir>
#include <QDirIterator>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

// Puts the folder variables that a test changes for its programs back as they were, when it goes.
struct SavedFolderVariables {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temp = qgetenv("TMPDIR");
    ~SavedFolderVariables()
    {
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("TMPDIR", temp);
    }
};

// Bounds, never expectations: on one core shared with other test programs a start of the program takes
// many times as long as alone, and every wait below ends as soon as its condition holds. A start, up to
// its idle main window or to the end of a later start that runs on its own:
constexpr int StartBound = 180000;
// A later start that hands over: its own start, then at most its connect time and its wait for the
// answer (30 s), whatever the first process does meanwhile.
constexpr int HandOverBound = StartBound + KvIpc::ConnectTime + 30000;

class TestKvSingleInstance : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_work;

    // `inChild` runs in the new process before the program is started in it.
    std::unique_ptr<QProcess> startProgram(const QStringList& arguments, const QString& folder,
        const QList<QPair<QString, QString>>& variables = {}, const std::function<void()>& inChild = {})
    {
        auto process = std::make_unique<QProcess>();
        if (inChild)
            process->setChildProcessModifier(inChild);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& variable : variables)
            environment.insert(variable.first, variable.second);
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
            QStringLiteral("orvalume.startup.debug=true;orvalume.ipc.debug=true"));
        // A locale without a web holiday source: start-up never reaches for the network.
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(folder);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        KvQmlWarnings::watchProcess(process.get());
        process->start(QStringLiteral(KV_PROGRAM), arguments);
        return process;
    }

    // The first process holds the lock and its server listens.
    static bool isFirstProcess(const QProcess& process)
    {
        qint64 owner = 0;
        QString host, application;
        if (!QLockFile(KvIpc::lockFilePath()).getLockInfo(&owner, &host, &application)
            || owner != process.processId())
            return false;
        QLocalSocket probe;
        probe.connectToServer(KvIpc::serverName());
        return probe.waitForConnected(200);
    }

    // Whether the server takes a request within `milliseconds`: one that nothing acts on, so that
    // asking changes nothing.
    static bool answers(int milliseconds)
    {
        KvLocalClient client;
        client.setRetryTime(0);
        client.setReplyTime(qMax(1, milliseconds));
        return client.send(KvIpc::buildMessage(KvIpc::Reserved200, QVariant()));
    }

    // Waits, within the bound, for the line a process writes once its start is done; `log` gathers its
    // standard error. False when it ends before.
    static bool waitForStartUp(QProcess& process, QByteArray* log, const QDeadlineTimer& deadline)
    {
        while (!log->contains("start-up done")) {
            if (process.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            process.waitForReadyRead(100);
            *log += process.readAllStandardError();
        }
        return true;
    }

    // The first process has started and is idle: its first main window shows, it holds the lock, and its
    // server answers a request (not merely listens: the system takes connections for a busy one too).
    // Everything after this may assume a first process that serves at once.
    static bool waitForFirstProcess(QProcess& first, QByteArray* log)
    {
        const QDeadlineTimer deadline(StartBound);
        return waitForStartUp(first, log, deadline) && isFirstProcess(first)
            && answers(int(deadline.remainingTime()));
    }

    // Starts a later process with `fileName` in `folder` and checks that it hands the file over: it exits 0,
    // and the first process names the file's full path in its log, which `log` gathers. Check
    // QTest::currentTestFailed() after it.
    void handsOver(QProcess& first, const QString& fileName, const QString& folder, QByteArray* log)
    {
        auto later = startProgram({ fileName }, folder);
        QVERIFY(later->waitForFinished(HandOverBound));
        QVERIFY2(later->exitCode() == 0, later->readAllStandardError().constData());
        const QByteArray expected = QDir(folder).absoluteFilePath(fileName).toUtf8();
        QTRY_VERIFY_WITH_TIMEOUT((*log += first.readAllStandardError()).contains(expected), StartBound);
    }

    // A folder of exactly `length` characters under `base`, made when missing, with the given mode.
    static QString folderOfLength(const QString& base, int length, QFile::Permissions permissions)
    {
        const QString path
            = base + QLatin1Char('/') + QString(length - int(base.size()) - 1, QLatin1Char('d'));
        if (length < base.size() + 2 || !QDir().mkpath(path) || !QFile::setPermissions(path, permissions))
            return QString();
        return path;
    }

    // Everything a test's programs leave of the socket outside the test's own folders.
    static void removeShortSocketFolder()
    {
        const QString name = KvIpc::serverName();
        const QString folder = QFileInfo(name).path();
        if (!name.isEmpty() && folder.startsWith(QLatin1String("/tmp/") + KvIpc::namePrefix())) {
            QFile::remove(name);
            QDir().rmdir(folder);
        }
    }

    static sockaddr_un socketAddress(const QString& name)
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(name);
        std::memcpy(
            address.sun_path, path.constData(), qMin(sizeof(address.sun_path) - 1, size_t(path.size())));
        return address;
    }

    // Up to `count` connections to the server, each sending a request that asks for confirmation and never
    // giving it: the server holds every connection it takes. Silent ones send nothing: the server holds
    // them until it drops them as unfinished. Stops early when nobody listens any more.
    static std::vector<int> flood(const QString& name, int count, bool silent = false)
    {
        const sockaddr_un address = socketAddress(name);
        const QByteArray frame = KvIpc::buildFrame(KvIpc::askingConfirmation(
            KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { QStringLiteral("/flood/f.orvad") })));
        std::vector<int> sockets;
        const QDeadlineTimer deadline(StartBound);
        while (int(sockets.size()) < count && !deadline.hasExpired()) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                break;
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
                const int error = errno;
                ::close(fd);
                if (error != EAGAIN)
                    break;
                ::poll(nullptr, 0, 5); // the server's queue is full: give it a moment to take them
                continue;
            }
            if (!silent)
                ::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL);
            sockets.push_back(fd);
        }
        return sockets;
    }

    // How many of the connections the server answered; the others it closed without a word. Waits until
    // each has had the one or the other.
    static int answered(const std::vector<int>& sockets)
    {
        std::vector<int> waiting = sockets;
        int count = 0;
        const QDeadlineTimer deadline(StartBound);
        while (!waiting.empty() && !deadline.hasExpired()) {
            std::vector<pollfd> waitFor;
            for (int fd : waiting)
                waitFor.push_back({ fd, POLLIN, 0 });
            ::poll(waitFor.data(), nfds_t(waitFor.size()), 100);
            waiting.clear();
            for (const pollfd& entry : waitFor) {
                char byte = 0;
                const ssize_t got = entry.revents ? ::recv(entry.fd, &byte, 1, MSG_DONTWAIT) : -1;
                if (got > 0)
                    ++count;
                else if (got < 0 && (errno == EAGAIN || !entry.revents))
                    waiting.push_back(entry.fd);
            }
        }
        return waiting.empty() ? count : -1;
    }

    static int openDescriptors(const QProcess& process)
    {
        return int(QDir(QStringLiteral("/proc/%1/fd").arg(process.processId()))
                       .entryList(QDir::Files | QDir::System)
                       .size());
    }

    static void stop(QProcess& process)
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(StartBound);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        QVERIFY(!QFileInfo::exists(KvIpc::lockFilePath()));
    }

    void laterProcessHandsOverAbsolutePathsAndEnds()
    {
        auto first = startProgram({}, m_work.path());
        QByteArray log;
        QVERIFY2(waitForFirstProcess(*first, &log), log.constData());
        // The lock lies in a folder of this user's only, and is private itself whatever the umask.
        QCOMPARE(QFileInfo(KvIpc::lockFilePath()).path(), KvIpc::folder());
        QCOMPARE(QFileInfo(KvIpc::lockFilePath()).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
            QFile::ReadOwner | QFile::WriteOwner);

        // Started from another folder with a relative path: the first process gets it made absolute.
        QVERIFY(QDir(m_work.path()).mkpath(QStringLiteral("other/rel")));
        const QString other = QDir(m_work.path()).filePath(QStringLiteral("other"));
        auto second = startProgram({ QStringLiteral("rel/b.orvad"), QString() }, other);
        QVERIFY(second->waitForFinished(HandOverBound));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        const QString expected = QDir(other).absoluteFilePath(QStringLiteral("rel/b.orvad"));
        QTRY_VERIFY_WITH_TIMEOUT(
            (log += first->readAllStandardError()).contains(expected.toUtf8()), StartBound);
        QVERIFY(first->state() == QProcess::Running);

        // A crashed first process leaves its lock file behind; the next start takes it over.
        ::kill(pid_t(first->processId()), SIGKILL);
        QVERIFY(first->waitForFinished(StartBound));
        QVERIFY(QFileInfo::exists(KvIpc::lockFilePath()));
        auto third = startProgram({}, m_work.path());
        log.clear();
        QVERIFY2(waitForFirstProcess(*third, &log), log.constData());
        QCOMPARE(third->state(), QProcess::Running);

        auto fourth = startProgram({ QStringLiteral("x.orvad") }, m_work.path());
        QVERIFY(fourth->waitForFinished(HandOverBound));
        QCOMPARE(fourth->exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT((log += third->readAllStandardError()).contains("x.orvad"), StartBound);
        stop(*third);
    }

    // More paths than one message may carry go in several; the first process gets every one of them.
    void manyFilesReachTheFirstProcess_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("65") << 65;
        QTest::newRow("200") << 200;
    }

    void manyFilesReachTheFirstProcess()
    {
        QFETCH(int, count);
        auto first = startProgram({}, m_work.path());
        auto cleanUp = qScopeGuard([&] { stop(*first); });
        QByteArray log;
        QVERIFY2(waitForFirstProcess(*first, &log), log.constData());
        QStringList files;
        for (int i = 0; i < count; ++i)
            files << QStringLiteral("many-%1.orvad").arg(i);
        auto later = startProgram(files, m_work.path());
        QVERIFY(later->waitForFinished(HandOverBound));
        QCOMPARE(later->exitCode(), 0);

        auto missing = [&] {
            log += first->readAllStandardError();
            QStringList notThere;
            for (const QString& file : std::as_const(files)) {
                const QString quoted
                    = QLatin1Char('"') + QDir(m_work.path()).absoluteFilePath(file) + QLatin1Char('"');
                if (!log.contains(quoted.toUtf8()))
                    notThere << file;
            }
            return notThere;
        };
        QTRY_VERIFY_WITH_TIMEOUT(missing().isEmpty(), StartBound);
        QCOMPARE(first->state(), QProcess::Running);
    }

    // A socket address holds at most 107 bytes; a long temporary or runtime folder must not break the
    // hand-over. The first process listens, and a later start's file reaches it.
    void handOverWorksWithLongFolders_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<int>("length");
        QTest::newRow("TMPDIR of 46") << "TMPDIR" << 46;
        QTest::newRow("TMPDIR of 120") << "TMPDIR" << 120;
        QTest::newRow("XDG_RUNTIME_DIR of 120") << "XDG_RUNTIME_DIR" << 120;
    }

    void handOverWorksWithLongFolders()
    {
        QFETCH(QString, variable);
        QFETCH(int, length);
        // Beside this test's temporary folder (which is short), so that nothing else is touched.
        const QString folder = folderOfLength(QDir::tempPath(), length,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
                | QFile::ExeUser);
        QVERIFY2(!folder.isEmpty(), qPrintable(QDir::tempPath()));
        QCOMPARE(folder.size(), length);
        const SavedFolderVariables saved;
        std::unique_ptr<QProcess> first;
        auto cleanUp = qScopeGuard([&] {
            if (first)
                stop(*first);
            removeShortSocketFolder();
        });
        if (variable == QLatin1String("TMPDIR"))
            qputenv("XDG_RUNTIME_DIR", QByteArray()); // no runtime folder: the own folder in TMPDIR
        qputenv(variable.toLatin1().constData(), QFile::encodeName(folder));
        QVERIFY(KvIpc::lockFilePath().startsWith(folder + QLatin1Char('/')));

        first = startProgram({}, m_work.path());
        QByteArray log;
        QVERIFY2(waitForFirstProcess(*first, &log), log.constData());
        handsOver(*first, QStringLiteral("long.orvad"), m_work.path(), &log);
        if (QTest::currentTestFailed())
            return;

        // Wherever the socket went, it lies in a folder of this user's only.
        struct stat info = {};
        QCOMPARE(::lstat(QFile::encodeName(QFileInfo(KvIpc::serverName()).path()).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::geteuid());
        QCOMPARE(int(info.st_mode & 077), 0);
    }

    // A first process that cannot listen (here another listener holds the name) must not keep the lock:
    // it says so, and a later start runs on its own instead of failing to hand its files over.
    void firstProcessThatCannotListenLeavesTheLock()
    {
        QFile::remove(KvIpc::lockFilePath());
        QFile::remove(KvIpc::serverName());
        QLocalServer squatter;
        QVERIFY(squatter.listen(KvIpc::serverName()));
        auto first = startProgram({}, m_work.path());
        auto cleanUp = qScopeGuard([&] { stop(*first); });
        QByteArray firstLog;
        QTRY_VERIFY_WITH_TIMEOUT((firstLog += first->readAllStandardError()).contains("run on their own")
                || first->state() == QProcess::NotRunning,
            StartBound);
        QVERIFY2(first->state() == QProcess::Running, firstLog.constData());
        {
            QLockFile lock(KvIpc::lockFilePath());
            QVERIFY2(lock.tryLock(0), "the first process still holds the lock");
        }

        auto later = startProgram({ QStringLiteral("own.orvad") }, m_work.path());
        auto stopLater = qScopeGuard([&] { stop(*later); });
        QByteArray laterLog;
        QTRY_VERIFY_WITH_TIMEOUT((laterLog += later->readAllStandardError()).contains("run on their own")
                || later->state() == QProcess::NotRunning,
            StartBound);
        QVERIFY2(later->state() == QProcess::Running, laterLog.constData());
        QVERIFY2(!laterLog.contains("could not be handed"), laterLog.constData());
    }

    // A first process stopped while a later start waits for its answer: the later start gives up and
    // says so, and then none of its files may open when the first process runs again.
    void failedHandOverOpensNothingLater()
    {
        auto first = startProgram({}, m_work.path());
        QByteArray log;
        QVERIFY2(waitForFirstProcess(*first, &log), log.constData());
        auto cleanUp = qScopeGuard([&] {
            ::kill(pid_t(first->processId()), SIGCONT);
            stop(*first);
        });
        QCOMPARE(::kill(pid_t(first->processId()), SIGSTOP), 0);
        QStringList files;
        for (int i = 0; i < 70; ++i)
            files << QStringLiteral("stopped-%1.orvad").arg(i);
        auto later = startProgram(files, m_work.path());
        // The program's own wait for an answer (30 s) runs out.
        QVERIFY(later->waitForFinished(HandOverBound));
        const QByteArray laterLog = later->readAllStandardError();
        QCOMPARE(later->exitCode(), 1);
        QVERIFY2(laterLog.contains("could not be handed"), laterLog.constData());

        QCOMPARE(::kill(pid_t(first->processId()), SIGCONT), 0);
        // The connections of the failed start are served before this one, which came after them.
        handsOver(*first, QStringLiteral("marker.orvad"), m_work.path(), &log);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!log.contains("stopped-"), log.constData());
    }

    // A live owner of the lock whose server cannot be reached, or takes the frame and closes without
    // answering: the later process gives up and says so.
    void undeliverableHandOverFails_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("nobody listens") << false;
        QTest::newRow("closed without an answer") << true;
    }

    void undeliverableHandOverFails()
    {
        QFETCH(bool, listening);
        QFile::remove(KvIpc::lockFilePath());
        QFile::remove(KvIpc::serverName());
        QLockFile lock(KvIpc::lockFilePath());
        QVERIFY(lock.tryLock(0));
        QLocalServer server;
        QByteArray received;
        if (listening) {
            QVERIFY(server.listen(KvIpc::serverName()));
            connect(&server, &QLocalServer::newConnection, this, [&] {
                QLocalSocket* socket = server.nextPendingConnection();
                connect(socket, &QLocalSocket::readyRead, this, [&received, socket] {
                    received += socket->readAll();
                    if (received.size() >= 8)
                        socket->abort();
                });
            });
        }
        auto later = startProgram({ QStringLiteral("a.orvad") }, m_work.path());
        QTRY_VERIFY_WITH_TIMEOUT(later->state() == QProcess::NotRunning, HandOverBound);
        QCOMPARE(later->exitCode(), 1);
        QVERIFY(!later->readAllStandardError().isEmpty());
        QCOMPARE(received.isEmpty(), !listening);
    }

    // Another user has taken the names in the shared temporary folder first, with a live-looking lock
    // and a listener (and, for a start without a runtime folder, the own folder's name as well). The
    // program keeps to its private folder: it runs as the first process, and a later start's files reach it.
    void listenerOfAnotherUserIsIgnored_data()
    {
        QTest::addColumn<bool>("runtimeFolder");
        QTest::newRow("runtime folder") << true;
        QTest::newRow("no runtime folder") << false;
    }

    void listenerOfAnotherUserIsIgnored()
    {
        QFETCH(bool, runtimeFolder);
        if (!KvOtherUser::canSwitchUser())
            QSKIP("running a listener as another user needs root");
        QTemporaryDir shared(QStringLiteral("/tmp/kvshared-XXXXXX"));
        QVERIFY(shared.isValid());
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);

        // What a live owner's lock holds (this process is alive, and its name is what the lock says).
        QByteArray lockBytes;
        {
            QLockFile probe(m_work.filePath(QStringLiteral("probe.lock")));
            QVERIFY(probe.tryLock(0));
            QFile file(m_work.filePath(QStringLiteral("probe.lock")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            lockBytes = file.readAll();
        }
        const QString prefix = KvIpc::namePrefix();
        const QString ownFolder = shared.filePath(prefix + ".OrvalumeScd");
        const QByteArray paths[] = {
            QFile::encodeName(shared.filePath(prefix + ".OrvalumeScd.lock")),
            QFile::encodeName(shared.filePath(prefix + ".OrvalumeScd.ipc.server")),
            QFile::encodeName(ownFolder),
            QFile::encodeName(ownFolder + "/" + prefix + ".OrvalumeScd.lock"),
            QFile::encodeName(ownFolder + "/" + prefix + ".OrvalumeScd.ipc.server"),
        };
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t squatter = KvOtherUser::forkAsNobody([&]() -> int {
            ::umask(0);
            if (::mkdir(paths[2].constData(), 0777) != 0)
                return 121;
            for (int lock : { 0, 3 }) {
                const int fd = ::open(paths[lock].constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                if (fd < 0
                    || ::write(fd, lockBytes.constData(), size_t(lockBytes.size())) != lockBytes.size())
                    return 122;
                ::close(fd);
            }
            for (int name : { 1, 4 }) {
                const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address = {};
                address.sun_family = AF_UNIX;
                std::memcpy(address.sun_path, paths[name].constData(), size_t(paths[name].size()));
                if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
                    || ::listen(server, 8) != 0)
                    return 123;
            }
            if (::write(ready[1], "r", 1) != 1)
                return 124;
            for (;;)
                ::pause(); // listens (the kernel queues whoever connects) until the test ends it
        });
        QVERIFY(squatter > 0);
        const SavedFolderVariables saved;
        std::unique_ptr<QProcess> first;
        auto cleanUp = qScopeGuard([&] {
            if (first)
                stop(*first);
            KvOtherUser::stop(squatter);
            ::close(ready[0]);
            ::close(ready[1]);
        });
        char signal = 0;
        pollfd waitFor = { ready[0], POLLIN, 0 };
        QCOMPARE(::poll(&waitFor, 1, StartBound), 1);
        QCOMPARE(::read(ready[0], &signal, 1), ssize_t(1));

        // The programs, and this test's own look at the names, share that temporary folder.
        qputenv("TMPDIR", QFile::encodeName(shared.path()));
        if (!runtimeFolder)
            qputenv("XDG_RUNTIME_DIR", QByteArray());
        first = startProgram({}, m_work.path());
        QByteArray log;
        QVERIFY2(waitForFirstProcess(*first, &log), log.constData());
        QVERIFY(!KvIpc::lockFilePath().startsWith(shared.path() + "/" + prefix + ".OrvalumeScd/"));
        QVERIFY(KvIpc::lockFilePath() != QFile::decodeName(paths[0]));

        auto later = startProgram({ QStringLiteral("mine.orvad") }, m_work.path());
        QVERIFY(later->waitForFinished(HandOverBound));
        QCOMPARE(later->exitCode(), 0);
        const QString expected = QDir(m_work.path()).absoluteFilePath(QStringLiteral("mine.orvad"));
        QTRY_VERIFY_WITH_TIMEOUT(
            (log += first->readAllStandardError()).contains(expected.toUtf8()), StartBound);

        // The other user's files are left alone.
        struct stat info = {};
        QCOMPARE(::lstat(paths[2].constData(), &info), 0);
        QCOMPARE(info.st_uid, KvOtherUser::NobodyId);
        QCOMPARE(int(info.st_mode & 07777), 0777);
        QVERIFY(QFileInfo::exists(QFile::decodeName(paths[0])));
    }

    // TMPDIR naming a folder that does not exist leaves Qt without a temporary path: the lock and the
    // socket go to /tmp as usual, never into a folder relative to where the program was started.
    void missingTemporaryFolderFallsBackToTmp()
    {
        QTemporaryDir started;
        QVERIFY(started.isValid());
        const QString missing = m_work.filePath(QStringLiteral("no-such-folder"));
        QVERIFY(!QFileInfo::exists(missing));
        const SavedFolderVariables saved;
        const QString savedCurrent = QDir::currentPath();
        std::unique_ptr<QProcess> first;
        QString folder;
        bool folderIsOurs = false; // no program of this user had its lock there
        // Other runs of this test share the folder in /tmp: one at a time.
        QLockFile oneAtATime(QStringLiteral("/tmp/%1.tst_kvsingleinstance.lock").arg(KvIpc::namePrefix()));
        QVERIFY(oneAtATime.tryLock(2 * HandOverBound));
        auto cleanUp = qScopeGuard([&] {
            if (first)
                stop(*first);
            QDir::setCurrent(savedCurrent);
            if (folderIsOurs && folder.startsWith(QLatin1String("/tmp/"))) {
                QFile::remove(KvIpc::lockFilePath());
                QFile::remove(KvIpc::serverName());
                QDir().rmdir(folder);
            }
        });
        // The programs, and this test's own look at the names, go without a runtime folder.
        qputenv("XDG_RUNTIME_DIR", QByteArray());
        qputenv("TMPDIR", QFile::encodeName(missing));
        QVERIFY(QDir::setCurrent(started.path()));
        folder = KvIpc::folder();
        QVERIFY2(
            folder.startsWith(QStringLiteral("/tmp/") + KvIpc::namePrefix() + QStringLiteral(".OrvalumeScd")),
            qPrintable(folder));
        {
            QLockFile lock(KvIpc::lockFilePath());
            if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError) {
                // Its folder and its lock are this test's too: whatever ran here would take the files.
                QSKIP("a program of this user runs without a runtime folder, with its lock in /tmp: it "
                      "is left alone");
            }
            QVERIFY2(lock.isLocked(), qPrintable(KvIpc::lockFilePath()));
        }
        folderIsOurs = true;

        first = startProgram({}, started.path());
        QByteArray log;
        QVERIFY2(waitForFirstProcess(*first, &log), log.constData());
        handsOver(*first, QStringLiteral("tmp.orvad"), started.path(), &log);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QDir(started.path())
                     .entryList({ KvIpc::namePrefix() + QLatin1Char('*') },
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
        QCOMPARE(QFileInfo(KvIpc::serverName()).path(), folder);
    }

    // Far more connections at once than the first process may open descriptors: it holds only so many and
    // closes the others at once, and keeps its socket. A start meanwhile is turned away at first, but tries
    // again and hands over once the flood goes; a start afterwards hands over as usual.
    void floodOfConnectionsLeavesTheServerListening()
    {
        // The program gets this many descriptors; the flood asks for more.
        constexpr rlim_t Descriptors = 512;
        constexpr int Connections = 700;
        rlimit own = {};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &own), 0);
        const rlimit savedOwn = own;
        own.rlim_cur = qMin<rlim_t>(own.rlim_max, 4096);
        QVERIFY2(
            own.rlim_cur > rlim_t(Connections) + 100, "the test needs more descriptors than it may have");
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &own), 0);
        std::vector<int> sockets;
        std::unique_ptr<QProcess> first;
        auto cleanUp = qScopeGuard([&] {
            for (int fd : sockets)
                ::close(fd);
            if (first)
                stop(*first);
            ::setrlimit(RLIMIT_NOFILE, &savedOwn);
        });
        first = startProgram({}, m_work.path(), {}, [] {
            const rlimit few = { Descriptors, Descriptors };
            ::setrlimit(RLIMIT_NOFILE, &few);
        });
        QByteArray log;
        QVERIFY2(waitForFirstProcess(*first, &log), log.constData());

        const int before = openDescriptors(*first);
        QVERIFY(before > 0);
        sockets = flood(KvIpc::serverName(), Connections);
        QCOMPARE(int(sockets.size()), Connections);
        QCOMPARE(answered(sockets), KvLocalServer::MaxConnections);
        QVERIFY(isFirstProcess(*first));

        // The first process says so for each connection it turns away: the flood's and the probe's so far.
        auto turnedAway = [&] {
            log += first->readAllStandardError();
            return int(log.count("closing a connection beyond the"));
        };
        const int turnedAwayBefore = Connections - KvLocalServer::MaxConnections + 1;
        QTRY_COMPARE_WITH_TIMEOUT(turnedAway(), turnedAwayBefore, StartBound);
        auto during = startProgram({ QStringLiteral("during-flood.orvad") }, m_work.path());
        QTRY_VERIFY_WITH_TIMEOUT(
            turnedAway() > turnedAwayBefore || during->state() == QProcess::NotRunning, HandOverBound);
        for (int fd : sockets)
            ::close(fd);
        sockets.clear();
        QVERIFY(during->waitForFinished(HandOverBound));
        QVERIFY2(during->exitCode() == 0, during->readAllStandardError().constData());
        QVERIFY(turnedAway() > turnedAwayBefore);
        const QByteArray duringPath
            = QDir(m_work.path()).absoluteFilePath(QStringLiteral("during-flood.orvad")).toUtf8();
        QTRY_VERIFY_WITH_TIMEOUT((log += first->readAllStandardError()).contains(duringPath), StartBound);

        // The first process has let go of the connections it held.
        QTRY_VERIFY_WITH_TIMEOUT(
            openDescriptors(*first) < before + KvLocalServer::MaxConnections / 2, StartBound);

        handsOver(*first, QStringLiteral("after-flood.orvad"), m_work.path(), &log);
        if (QTest::currentTestFailed())
            return;
        // None of the flood's requests was confirmed, so none was carried out.
        QVERIFY2(!log.contains("/flood/"), log.constData());
    }

    // A later start that comes while connections that send nothing take every place the first process
    // holds: it is turned away until the first process drops them, and then hands over its file. The
    // later start has a folder of its own (with its lock held here, as by a first process), and its
    // server name there leads to the first process only once the places are taken, a moment after it
    // began to try.
    void laterStartOutlastsSilentConnectionsHoldingEveryPlace()
    {
        constexpr int Connections = KvLocalServer::MaxConnections + 72;
        std::vector<int> sockets;
        std::unique_ptr<QProcess> first;
        std::unique_ptr<QProcess> later;
        QString laterName;
        auto cleanUp = qScopeGuard([&] {
            for (int fd : sockets)
                ::close(fd);
            if (later)
                stop(*later);
            if (first)
                stop(*first);
            if (!laterName.isEmpty())
                QFile::remove(laterName);
        });
        first = startProgram({}, m_work.path());
        QByteArray log;
        QVERIFY2(waitForFirstProcess(*first, &log), log.constData());
        const QString firstName = KvIpc::serverName();

        QTemporaryDir laterFolder;
        QVERIFY(laterFolder.isValid());
        QString laterLockPath;
        {
            const SavedFolderVariables saved;
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laterFolder.path()));
            laterName = KvIpc::serverName();
            laterLockPath = KvIpc::lockFilePath();
        }
        QVERIFY2(laterName.startsWith(laterFolder.path() + QLatin1Char('/')), qPrintable(laterName));
        QLockFile laterLock(laterLockPath);
        QVERIFY(laterLock.tryLock(0));

        // The later start's first connection says that it has begun to try; closing it unanswered, and
        // the name with it, leaves the later start trying on.
        QLocalServer doorbell;
        QVERIFY(doorbell.listen(laterName));
        later = startProgram({ QStringLiteral("held.orvad") }, m_work.path(),
            { { QStringLiteral("XDG_RUNTIME_DIR"), laterFolder.path() } });
        QVERIFY2(doorbell.waitForNewConnection(StartBound), later->readAllStandardError().constData());
        doorbell.close();
        QTest::qWait(500); // the silent connections come clearly after the later start began

        auto turnedAway = [&] {
            log += first->readAllStandardError();
            return int(log.count("closing a connection beyond the"));
        };
        const int turnedAwayBefore = turnedAway();
        sockets = flood(firstName, Connections, true);
        QCOMPARE(int(sockets.size()), Connections);
        QTRY_COMPARE_WITH_TIMEOUT(
            turnedAway(), turnedAwayBefore + Connections - KvLocalServer::MaxConnections, StartBound);
        QCOMPARE(later->state(), QProcess::Running);
        QVERIFY(QFile::link(firstName, laterName));

        QVERIFY(later->waitForFinished(HandOverBound));
        QVERIFY2(later->exitCode() == 0, later->readAllStandardError().constData());
        // It was turned away before it got a place.
        QTRY_VERIFY_WITH_TIMEOUT(
            turnedAway() > turnedAwayBefore + Connections - KvLocalServer::MaxConnections, StartBound);
        const QByteArray expected
            = QDir(m_work.path()).absoluteFilePath(QStringLiteral("held.orvad")).toUtf8();
        QTRY_VERIFY_WITH_TIMEOUT((log += first->readAllStandardError()).contains(expected), StartBound);
    }

    // The first process's socket file removed: it listens again, and a later start hands over. Something
    // in its place that keeps it from listening: it gives up the lock, and a later start runs on its own.
    void lostSocketOfTheFirstProcess_data()
    {
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::newRow("removed") << false;
        QTest::newRow("a folder in its place") << true;
    }

    void lostSocketOfTheFirstProcess()
    {
        QFETCH(bool, folderInItsPlace);
        auto first = startProgram({}, m_work.path());
        QByteArray log;
        QVERIFY2(waitForFirstProcess(*first, &log), log.constData());
        const QString name = KvIpc::serverName();
        std::unique_ptr<QProcess> later;
        auto cleanUp = qScopeGuard([&] {
            stop(*first);
            if (later)
                stop(*later);
            QDir().rmdir(name);
        });
        QVERIFY(QFile::remove(name));
        if (folderInItsPlace)
            QVERIFY(QDir().mkdir(name));

        if (!folderInItsPlace) {
            // Watched on the file: probes would pile up unaccepted if the program were busy.
            QTRY_VERIFY2_WITH_TIMEOUT(!KvSingleInstancePlatform::serverFileIdentity(name).isEmpty(),
                (log += first->readAllStandardError()).constData(), StartBound);
            QVERIFY(isFirstProcess(*first));
            handsOver(*first, QStringLiteral("again.orvad"), m_work.path(), &log);
            return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(
            (log += first->readAllStandardError()).contains("run on their own"), log.constData(), StartBound);
        QVERIFY2(first->state() == QProcess::Running, log.constData());
        {
            QLockFile lock(KvIpc::lockFilePath());
            QVERIFY2(lock.tryLock(0), "the first process still holds the lock");
        }
        later = startProgram({ QStringLiteral("own.orvad") }, m_work.path());
        QByteArray laterLog;
        QTRY_VERIFY_WITH_TIMEOUT((laterLog += later->readAllStandardError()).contains("run on their own")
                || later->state() == QProcess::NotRunning,
            StartBound);
        QVERIFY2(later->state() == QProcess::Running, laterLog.constData());
        QVERIFY2(!laterLog.contains("could not be handed"), laterLog.constData());
    }

    // Only a live owner of the lock makes a start hand its files over. A lock file that cannot even be
    // made (its folder is a plain file here) is reported, and the start runs as the first process: it
    // opens the default schedule file.
    void lockTroubleOtherThanALiveOwnerRunsAsTheFirst()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QFile notAFolder(home.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(notAFolder.open(QIODevice::WriteOnly));
        notAFolder.close();
        auto process = startProgram({}, m_work.path(),
            { { QStringLiteral("TMPDIR"), notAFolder.fileName() }, { QStringLiteral("HOME"), home.path() },
                { QStringLiteral("XDG_RUNTIME_DIR"), QString() } });
        auto defaultFileMade = [&home] {
            QDirIterator it(
                home.path(), { QStringLiteral("schedule.orvad") }, QDir::Files, QDirIterator::Subdirectories);
            return it.hasNext();
        };
        QTRY_VERIFY_WITH_TIMEOUT(defaultFileMade() || process->state() == QProcess::NotRunning, StartBound);
        const QByteArray log = process->readAllStandardError();
        QVERIFY2(process->state() == QProcess::Running, log.constData());
        QVERIFY2(defaultFileMade(), log.constData());
        QVERIFY2(log.contains("cannot take the lock file"), log.constData());
        stop(*process);
    }

    // Quit pressed in the first window handed over while the windows of a later start still load: the
    // windows close once the load has returned, the program ends with status 0 within a short bound (no
    // crash, no hang), and the next start is a first process again that shows its window. Needs the X
    // server and xdotool: runs as tst_kvsingleinstance_quit.
    void quitWhileHandedOverWindowsLoad()
    {
        if (qgetenv("QT_QPA_PLATFORM") != "xcb")
            QSKIP("needs the X server: run as tst_kvsingleinstance_quit");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool is not installed");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QString error;
        QVERIFY2(kvWriteLargeSchedule(folder.filePath(QStringLiteral("a.orvad")), 1, &error), qPrintable(error));
        for (const char* name : { "b.orvad", "c.orvad" })
            QVERIFY2(kvWriteLargeSchedule(folder.filePath(QLatin1String(name)), 24, &error), qPrintable(error));

        auto first = startProgram({ QStringLiteral("a.orvad") }, folder.path());
        auto cleanUp = qScopeGuard([&] { stop(*first); });
        QByteArray log;
        QVERIFY2(waitForFirstProcess(*first, &log), log.constData());
        auto later = startProgram({ QStringLiteral("b.orvad"), QStringLiteral("c.orvad") }, folder.path());
        QVERIFY(later->waitForFinished(HandOverBound));
        QCOMPARE(later->exitCode(), 0);

        // The first handed-over window on screen, still loading: Ctrl+Q there.
        auto xdotool = [](const QStringList& arguments) {
            QProcess process;
            process.start(QStringLiteral("xdotool"), arguments);
            process.waitForFinished(10000);
            return QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(first->state() == QProcess::NotRunning
                || !(window = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--name"), QStringLiteral("^b\\.orvad") })
                            .value(0))
                        .isEmpty(),
            StartBound);
        QVERIFY2(!window.isEmpty(), (log += first->readAllStandardError()).constData());
        xdotool({ QStringLiteral("windowfocus"), window, QStringLiteral("key"), QStringLiteral("ctrl+q") });

        // A few seconds on an idle machine; the bound leaves room for a loaded one.
        QVERIFY2(first->waitForFinished(60000), "the program did not end after Quit");
        log += first->readAllStandardError();
        QVERIFY2(first->exitStatus() == QProcess::NormalExit && first->exitCode() == 0,
            (first->exitStatus() == QProcess::CrashExit ? QByteArray("crashed: ") : QByteArray("status ")
                + QByteArray::number(first->exitCode()) + ": ")
                + log);
        QVERIFY2(!log.contains("ERROR: AddressSanitizer"), log.constData());

        auto next = startProgram({ QStringLiteral("a.orvad") }, folder.path());
        auto stopNext = qScopeGuard([&] { stop(*next); });
        QByteArray nextLog;
        QVERIFY2(waitForFirstProcess(*next, &nextLog), nextLog.constData());
    }
};

QTEST_GUILESS_MAIN(TestKvSingleInstance)
#include "tst_kvsingleinstance.moc"
