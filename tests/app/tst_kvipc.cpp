// The single-instance channel: the codec, the exact frame bytes, and a server facing well-behaved and
// hostile peers over a loopback socket.
#include "kvipc.h"
#include "kvlocalclient.h"
#include "kvlocalserver.h"
#include "kvotheruser.h"
#include "kvremote.h"
#include "kvsingleinstanceplatform.h"
#include "tvkipcserver.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <QScopeGuard>
#include <QtEndian>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

// A bound, never an expectation: on one core shared with other test programs a turn of the other side
// may take many times as long as alone. The waits end as soon as their condition holds.
constexpr int WaitBound = 120000;

class TestKvIpc : public QObject {
    Q_OBJECT

private:
    QString uniqueName() const
    {
        return QStringLiteral("kvipc-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    }

    // A raw peer: connects and writes the bytes (in the given pieces, with event turns between them).
    static QLocalSocket* connectPeer(const QString& name)
    {
        auto* socket = new QLocalSocket;
        socket->connectToServer(name);
        if (!socket->waitForConnected(2000)) {
            delete socket;
            return nullptr;
        }
        return socket;
    }

    static void writeNow(QLocalSocket* socket, const QByteArray& bytes)
    {
        socket->write(bytes);
        socket->flush();
        socket->waitForBytesWritten(1000);
    }

private slots:
    void messageBytesMatchTheExampleFrame()
    {
        const QByteArray message = KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { QStringLiteral("C:/a.orvad") });
        QCOMPARE(message, QByteArray(R"({"100":["C:/a.orvad"]})"));
        const QByteArray frame = KvIpc::buildFrame(message);
        QCOMPARE(frame.toHex(' '),
            QByteArray("00 00 00 1a 00 00 00 16 7b 22 31 30 30 22 3a 5b 22 43 3a 2f 61 2e 6f 72 76 61 64 22 5d 7d"));
    }

    void emptyMessageIsFramedWithZeroLengthNotNull()
    {
        QCOMPARE(KvIpc::buildFrame(QByteArray()).toHex(' '), QByteArray("00 00 00 04 00 00 00 00"));
        QCOMPARE(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList()), QByteArray(R"({"100":[]})"));
    }

    void parseMessage_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("request");
        QTest::addColumn<QVariant>("data");
        const QVariant untouched = QStringLiteral("untouched");
        QTest::newRow("paths") << QByteArray(R"({"100":["a","b"]})") << 100 << QVariant(QStringList { "a", "b" });
        QTest::newRow("empty list") << QByteArray(R"({"100":[]})") << 100 << QVariant(QStringList());
        QTest::newRow("100 sorts before 900") << QByteArray(R"({"900":0,"100":["a"]})") << 100
                                              << QVariant(QStringList { "a" });
        QTest::newRow("asking confirmation")
            << KvIpc::askingConfirmation(R"({"100":["a"]})") << 100 << QVariant(QStringList { "a" });
        QTest::newRow("200 after a non-number") << QByteArray(R"({"abc":1,"200":null})") << 200 << untouched;
        QTest::newRow("900") << QByteArray(R"({"900":true})") << 900 << untouched;
        QTest::newRow("unknown code") << QByteArray(R"({"150":["a"]})") << 0 << untouched;
        QTest::newRow("not json") << QByteArray("{100:") << 0 << untouched;
        QTest::newRow("array document") << QByteArray(R"([100])") << 0 << untouched;
        QTest::newRow("paths not an array") << QByteArray(R"({"100":"a"})") << 0 << untouched;
        QTest::newRow("a path that is no text") << QByteArray(R"({"100":["a",1]})") << 0 << untouched;
        QStringList many;
        for (int i = 0; i < KvIpc::MaxPaths; ++i)
            many << QString::number(i);
        QTest::newRow("64 paths") << KvIpc::buildMessage(KvIpc::OpenFiles, many) << 100 << QVariant(many);
        QTest::newRow("65 paths") << KvIpc::buildMessage(KvIpc::OpenFiles, many + QStringList { "x" }) << 0
                                  << untouched;
    }

    void parseMessage()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, request);
        QFETCH(QVariant, data);
        QVariant out = QStringLiteral("untouched");
        QCOMPARE(int(KvIpc::parseMessage(message, &out)), request);
        QCOMPARE(out, data);
    }

    void namesArePerUserInThePrivateFolder()
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QVERIFY2(!runtime.isEmpty(), "the test runs with a runtime folder of its own");
        QCOMPARE(KvIpc::folder(), QDir::cleanPath(runtime));
        QCOMPARE(KvIpc::serverName(), KvIpc::folder() + "/" + KvIpc::namePrefix() + ".OrvalumeScd.ipc.server");
        QCOMPARE(KvIpc::lockFilePath(), KvIpc::folder() + "/" + KvIpc::namePrefix() + ".OrvalumeScd.lock");
        QVERIFY(KvIpc::namePrefix().contains(QRegularExpression(QStringLiteral("^com\\.tavik\\.[A-Za-z0-9_-]+$"))));
    }

    // Which folder holds the lock and the socket, for the states a session's runtime folder and the
    // temporary folder can be found in. Another user's folders need root to be made.
    void privateFolder_data()
    {
        QTest::addColumn<QString>("runtimeSetUp");
        QTest::addColumn<QString>("ownSetUp");
        QTest::addColumn<QString>("expected");
        QTest::newRow("runtime folder") << "private" << "" << "runtime";
        QTest::newRow("runtime folder open to others") << "mode 755" << "" << "own";
        QTest::newRow("runtime folder of another user") << "other user" << "" << "own";
        QTest::newRow("runtime folder given relative") << "relative" << "" << "own";
        QTest::newRow("no runtime folder") << "unset" << "" << "own";
        QTest::newRow("own folder exists, private") << "unset" << "private" << "own";
        QTest::newRow("own folder open to others") << "unset" << "mode 777" << "own.1";
        QTest::newRow("own folder of another user") << "unset" << "other user" << "own.1";
        QTest::newRow("own folder is a link") << "unset" << "link" << "own.1";
        QTest::newRow("own folder is a file") << "unset" << "file" << "own.1";
    }

    void privateFolder()
    {
        QFETCH(QString, runtimeSetUp);
        QFETCH(QString, ownSetUp);
        QFETCH(QString, expected);
        if ((runtimeSetUp == "other user" || ownSetUp == "other user") && !KvOtherUser::canSwitchUser())
            QSKIP("making a folder of another user needs root");

        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString runtime = scratch.filePath("run");
        const QString temp = scratch.filePath("tmp");
        QVERIFY(QDir().mkdir(temp));
        const QString own = temp + "/" + KvIpc::namePrefix() + ".OrvalumeScd";
        QVERIFY(QDir().mkdir(runtime));
        QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), runtimeSetUp == "mode 755" ? 0755 : 0700), 0);
        if (runtimeSetUp == "other user")
            QCOMPARE(::chown(QFile::encodeName(runtime).constData(), KvOtherUser::NobodyId, KvOtherUser::NobodyId), 0);

        if (ownSetUp == "private" || ownSetUp == "mode 777" || ownSetUp == "other user") {
            QVERIFY(QDir().mkdir(own));
            QCOMPARE(::chmod(QFile::encodeName(own).constData(), ownSetUp == "mode 777" ? 0777 : 0700), 0);
            if (ownSetUp == "other user")
                QCOMPARE(::chown(QFile::encodeName(own).constData(), KvOtherUser::NobodyId, KvOtherUser::NobodyId), 0);
        } else if (ownSetUp == "link") {
            QVERIFY(QFile::link(runtime, own));
        } else if (ownSetUp == "file") {
            QFile file(own);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedTemp = qgetenv("TMPDIR");
        const QString savedCurrent = QDir::currentPath();
        const mode_t savedMask = ::umask(0); // the most open mask: the folder made must still be private
        auto restore = qScopeGuard([&] {
            ::umask(savedMask);
            QDir::setCurrent(savedCurrent);
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
            qputenv("TMPDIR", savedTemp);
        });
        if (runtimeSetUp == "unset")
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtimeSetUp == "relative" ? QByteArray("run") : QFile::encodeName(runtime));
        qputenv("TMPDIR", QFile::encodeName(temp));
        QDir::setCurrent(scratch.path()); // "run" is found relative to here, and must not be taken

        QString problem;
        const QString folder = KvIpc::folder(&problem);
        const QString wanted = expected == "runtime" ? runtime : expected == "own" ? own : own + ".1";
        QCOMPARE(folder, wanted);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        struct stat info = {};
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::geteuid());
        QCOMPARE(int(info.st_mode & 07777), 0700);
        QCOMPARE(KvIpc::lockFilePath(), folder + "/" + KvIpc::namePrefix() + ".OrvalumeScd.lock");
        // What was found in the way is left as it was.
        if (ownSetUp == "mode 777") {
            QCOMPARE(::lstat(QFile::encodeName(own).constData(), &info), 0);
            QCOMPARE(int(info.st_mode & 07777), 0777);
        }
    }

    // The hand-over's own folder and the player's control socket lie in the one temporary folder, whatever
    // TMPDIR holds: never at the root, and never in whatever folder the process was started from. The
    // scheduler's probe finds a player there.
    void handOverAndPlayerShareTheTemporaryFolder_data()
    {
        // "<scratch>" stands for a folder of the test's own, which holds the folders "tmp" and "rel" and is
        // the working folder meanwhile.
        QTest::addColumn<QString>("tmpdir");
        QTest::addColumn<bool>("inTmp");
        QTest::newRow("missing") << "<scratch>/missing" << true;
        QTest::newRow("relative, existing") << "rel" << true;
        QTest::newRow("relative, missing") << "missing" << true;
        QTest::newRow("absolute") << "<scratch>/tmp" << false;
    }

    void handOverAndPlayerShareTheTemporaryFolder()
    {
        QFETCH(QString, tmpdir);
        QFETCH(bool, inTmp);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString absolute = scratch.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkdir(absolute));
        QVERIFY(QDir().mkdir(scratch.filePath(QStringLiteral("rel"))));
        const QString expected = inTmp ? QStringLiteral("/tmp") : absolute;
        const QString playerSocket = expected + QLatin1Char('/') + KvRemote::playerServerName();

        // The player's name in /tmp is every test run's and every player's of this user: one run at a
        // time, and none while a player of the user listens there.
        QLockFile oneAtATime(QStringLiteral("/tmp/%1.tst_kvipc.lock").arg(KvIpc::namePrefix()));
        if (inTmp) {
            QVERIFY(oneAtATime.tryLock(WaitBound));
            QLocalSocket player;
            player.connectToServer(playerSocket);
            if (player.waitForConnected(1000))
                QSKIP("a player of this user listens in /tmp: it is left alone");
        }

        const QString ownName = uniqueName();
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedTemp = qgetenv("TMPDIR");
        const QString savedCurrent = QDir::currentPath();
        QString folder;
        auto restore = qScopeGuard([&] {
            QDir::setCurrent(savedCurrent);
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
            qputenv("TMPDIR", savedTemp);
            if (!folder.isEmpty())
                QDir().rmdir(folder);
        });
        qunsetenv("XDG_RUNTIME_DIR"); // the hand-over's own folder then lies in the temporary folder
        QVERIFY(QDir::setCurrent(scratch.path()));
        qputenv("TMPDIR",
            QFile::encodeName(QString(tmpdir).replace(QStringLiteral("<scratch>"), scratch.path())));

        QString problem;
        folder = KvSingleInstancePlatform::privateFolder(ownName, &problem);
        QCOMPARE(folder, expected + QLatin1Char('/') + ownName);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        // A player as the manager starts it, under the default window id.
        Tavik::TvkIpcServer player(KvRemote::playerServerName(), QStringLiteral("TEST"));
        QSignalSpy started(&player, &Tavik::TvkIpcServer::serverStarted);
        QSignalSpy failed(&player, &Tavik::TvkIpcServer::serverStartingFailed);
        QVERIFY(player.startServer());
        QTRY_COMPARE_WITH_TIMEOUT(started.count() + failed.count(), 1, WaitBound);
        QCOMPARE(started.count(), 1);
        auto stopPlayer = qScopeGuard([&] { player.stopServer(); });
        QCOMPARE(player.fullServerName(), playerSocket);
        QVERIFY(QFileInfo::exists(playerSocket));

        KvRemote remote;
        remote.setProbeTimeout(WaitBound);
        QSignalSpy alive(&remote, &KvRemote::orvalumeIsAlive);
        QSignalSpy notAlive(&remote, &KvRemote::orvalumeIsNotAlive);
        remote.checkAlive();
        QTRY_COMPARE_WITH_TIMEOUT(alive.count() + notAlive.count(), 1, WaitBound);
        QCOMPARE(alive.count(), 1);
    }

    void openMessagesCarryAtMost64Paths_data()
    {
        QTest::addColumn<int>("pathCount");
        QTest::addColumn<int>("messageCount");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("64") << 64 << 1;
        QTest::newRow("65") << 65 << 2;
        QTest::newRow("200") << 200 << 4;
    }

    void openMessagesCarryAtMost64Paths()
    {
        QFETCH(int, pathCount);
        QFETCH(int, messageCount);
        QStringList paths;
        for (int i = 0; i < pathCount; ++i)
            paths << QStringLiteral("/files/%1.orvad").arg(i);
        const QList<QByteArray> messages = KvIpc::buildOpenMessages(paths);
        QCOMPARE(messages.size(), messageCount);
        QStringList carried;
        for (const QByteArray& message : messages) {
            QVariant data;
            QCOMPARE(KvIpc::parseMessage(message, &data), KvIpc::OpenFiles);
            carried += data.toStringList();
        }
        QCOMPARE(carried, paths);
    }

    void clientDeliversToServer()
    {
        const QString name = uniqueName();
        KvLocalServer server;
        server.start(name);
        QVERIFY(server.isListening());
        QVERIFY(QFileInfo(server.fullServerName()).permissions() & QFile::ReadOwner);
        QCOMPARE(QFileInfo(server.fullServerName()).permissions() & (QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions());
        QSignalSpy spy(&server, &KvLocalServer::requestReceived);

        // The client blocks; let it run on another thread while this one serves.
        KvLocalClient client;
        client.setServerName(name);
        bool sent = false;
        QThread* thread = QThread::create([&] {
            sent = client.send(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/tmp/a.orvad", "" }));
        });
        thread->start();
        QTRY_COMPARE(spy.count(), 1);
        thread->wait();
        delete thread;
        QVERIFY(sent);
        QCOMPARE(spy.at(0).at(0).value<KvIpc::Request>(), KvIpc::OpenFiles);
        QCOMPARE(spy.at(0).at(1).toStringList(), (QStringList { "/tmp/a.orvad", "" }));
    }

    // A server that takes the frame but never answers (hung, or not ours to judge) is no hand-over.
    void clientWithoutAnswerFails()
    {
        QLocalServer silent;
        QVERIFY(silent.listen(uniqueName()));
        QByteArray received;
        connect(&silent, &QLocalServer::newConnection, this, [&] {
            QLocalSocket* socket = silent.nextPendingConnection();
            connect(socket, &QLocalSocket::readyRead, this, [&received, socket] { received += socket->readAll(); });
        });
        KvLocalClient client;
        client.setServerName(silent.fullServerName());
        client.setReplyTime(300);
        const QByteArray message = KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/a.orvad" });
        std::atomic<int> sent { -1 };
        QThread* thread = QThread::create([&] { sent = client.send(message) ? 1 : 0; });
        thread->start();
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 10000);
        thread->wait();
        delete thread;
        QCOMPARE(received, KvIpc::buildFrame(KvIpc::askingConfirmation(message)));
        QCOMPARE(int(sent), 0);
        QVERIFY(client.errorString().contains("did not take"));
    }

    // A sender that gives up before the server answers (the server's process was stopped, here its event
    // loop is not running) has reported failure: when the server gets to the message later, it must not
    // carry it out. A later message is carried out as usual.
    void messageOfASenderThatGaveUpIsDropped()
    {
        const QString name = uniqueName();
        KvLocalServer server;
        server.start(name);
        QVERIFY(server.isListening());
        QSignalSpy spy(&server, &KvLocalServer::requestReceived);

        KvLocalClient client;
        client.setServerName(name);
        client.setReplyTime(300);
        bool sent = true;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            sent = client.send(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/late/a.orvad" }));
        }));
        thread->start();
        QVERIFY(thread->wait(20000)); // no events here meanwhile: the server stays silent
        QVERIFY(!sent);
        QVERIFY2(client.errorString().contains("did not take"), qPrintable(client.errorString()));

        KvLocalClient next;
        next.setServerName(name);
        bool nextSent = false;
        thread.reset(QThread::create([&] {
            nextSent = next.send(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/on-time/b.orvad" }));
        }));
        thread->start();
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 20000);
        QVERIFY2(nextSent, qPrintable(next.errorString()));
        // The connections are served in the order they came: the first one has been dealt with by now.
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toStringList(), QStringList { "/on-time/b.orvad" });
    }

    // A confirmed request that did not come in time is dropped; one that did is carried out; a sender of
    // the plain format (it sends and closes, reading nothing back) is served at once.
    void requestWaitsForItsConfirmation_data()
    {
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("confirms");
        QTest::addColumn<bool>("carriedOut");
        QTest::newRow("plain sender") << false << false << true;
        QTest::newRow("confirmed") << true << true << true;
        QTest::newRow("never confirmed") << true << false << false;
    }

    void requestWaitsForItsConfirmation()
    {
        QFETCH(bool, asks);
        QFETCH(bool, confirms);
        QFETCH(bool, carriedOut);
        const QString name = uniqueName();
        KvLocalServer server;
        server.setConfirmationTimeout(300);
        server.start(name);
        QSignalSpy spy(&server, &KvLocalServer::requestReceived);
        std::unique_ptr<QLocalSocket> peer(connectPeer(name));
        QVERIFY(peer);
        const QByteArray message = KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/c.orvad" });
        writeNow(peer.get(), KvIpc::buildFrame(asks ? KvIpc::askingConfirmation(message) : message));
        if (!asks) {
            peer->abort();
        } else {
            const QByteArray reply = KvIpc::buildFrame(KvIpc::buildReply(KvIpc::OpenFiles, 1));
            QTRY_COMPARE(peer->bytesAvailable(), qint64(reply.size()));
            QCOMPARE(peer->readAll(), reply);
            QCOMPARE(spy.count(), 0);
            if (confirms)
                writeNow(peer.get(), KvIpc::buildFrame(KvIpc::buildConfirmation()));
            // Either way the server ends the connection: after the confirmation, or when it gives up.
            QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QLocalSocket::UnconnectedState, 5000);
        }
        QTRY_COMPARE(spy.count(), carriedOut ? 1 : 0);
        if (carriedOut)
            QCOMPARE(spy.at(0).at(1).toStringList(), QStringList { "/c.orvad" });
    }

    // The paths may name private files: a listener of another user (which has taken the name in a
    // shared folder) gets nothing, however well it plays the server.
    void clientRefusesAServerOfAnotherUser()
    {
        if (!KvOtherUser::canSwitchUser())
            QSKIP("running a listener as another user needs root");
        QTemporaryDir shared(QStringLiteral("/tmp/kvipc-XXXXXX"));
        QVERIFY(shared.isValid());
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        const QByteArray socketPath = QFile::encodeName(shared.filePath("listener"));
        const QByteArray message = KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/private/a.orvad" });
        const QByteArray frame = KvIpc::buildFrame(message);
        const QByteArray reply = KvIpc::buildFrame(KvIpc::buildReply(KvIpc::OpenFiles, 1));
        int ready[2];
        QCOMPARE(::pipe(ready), 0);

        // Listens, tells the test it does, then answers one connection as the real server would; its exit
        // code is the number of bytes the connection brought (at most 100).
        const pid_t listener = KvOtherUser::forkAsNobody([&]() -> int {
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
            ::umask(0);
            if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
                || ::listen(server, 4) != 0)
                return 121;
            if (::write(ready[1], "r", 1) != 1)
                return 122;
            const int peer = ::accept(server, nullptr, nullptr);
            if (peer < 0)
                return 123;
            char buffer[256];
            qsizetype total = 0;
            for (;;) {
                pollfd waitFor = { peer, POLLIN, 0 };
                if (::poll(&waitFor, 1, 5000) <= 0)
                    break;
                const ssize_t got = ::read(peer, buffer, sizeof(buffer));
                if (got <= 0)
                    break;
                total += got;
                if (total >= frame.size()) {
                    if (::write(peer, reply.constData(), size_t(reply.size())) != reply.size())
                        return 124;
                    break;
                }
            }
            // Held open until the client closes, so that it may read the answer.
            pollfd waitFor = { peer, POLLIN, 0 };
            ::poll(&waitFor, 1, 5000);
            return int(qMin<qsizetype>(total, 100));
        });
        QVERIFY(listener > 0);
        auto cleanUp = qScopeGuard([&] {
            KvOtherUser::stop(listener);
            ::close(ready[0]);
            ::close(ready[1]);
        });
        char signal = 0;
        pollfd waitFor = { ready[0], POLLIN, 0 };
        QCOMPARE(::poll(&waitFor, 1, 10000), 1);
        QCOMPARE(::read(ready[0], &signal, 1), ssize_t(1));

        KvLocalClient client;
        client.setServerName(QFile::decodeName(socketPath));
        client.setRetryTime(0);
        client.setReplyTime(2000);
        QVERIFY(!client.send(message));
        QVERIFY2(client.errorString().contains("another user"), qPrintable(client.errorString()));
        QCOMPARE(KvOtherUser::waitForExit(listener), 0);
    }

    // A process of another user that reaches the socket (root could open it to them) is sent away
    // before it is read, and gets no answer; the server goes on serving its own user.
    void serverRefusesAPeerOfAnotherUser()
    {
        if (!KvOtherUser::canSwitchUser())
            QSKIP("running a peer as another user needs root");
        QTemporaryDir shared(QStringLiteral("/tmp/kvipc-XXXXXX"));
        QVERIFY(shared.isValid());
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 0755), 0);
        KvLocalServer server;
        server.start(shared.filePath("server"));
        QVERIFY(server.isListening());
        QCOMPARE(::chmod(QFile::encodeName(server.fullServerName()).constData(), 0777), 0);
        QSignalSpy spy(&server, &KvLocalServer::requestReceived);

        const QByteArray socketPath = QFile::encodeName(server.fullServerName());
        const QByteArray frame = KvIpc::buildFrame(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/x.orvad" }));
        // Exit code: 0 when the server closed without a word, the bytes of its answer otherwise.
        const pid_t peer = KvOtherUser::forkAsNobody([&]() -> int {
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
            if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
                return 121;
            ::send(socket, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL);
            char buffer[256];
            qsizetype total = 0;
            for (;;) {
                pollfd waitFor = { socket, POLLIN, 0 };
                if (::poll(&waitFor, 1, 10000) <= 0)
                    return 125; // neither an answer nor a close
                const ssize_t got = ::read(socket, buffer, sizeof(buffer));
                if (got <= 0)
                    break;
                total += got;
            }
            return int(qMin<qsizetype>(total, 100));
        });
        QVERIFY(peer > 0);
        auto cleanUp = qScopeGuard([&] { KvOtherUser::stop(peer); });
        QCOMPARE(KvOtherUser::waitForExit(peer), 0);
        QCOMPARE(spy.count(), 0);

        // The same frame from this user is taken and answered.
        KvLocalClient client;
        client.setServerName(server.fullServerName());
        bool sent = false;
        QThread* thread = QThread::create([&] { sent = client.send(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/x.orvad" })); });
        thread->start();
        QTRY_COMPARE(spy.count(), 1);
        QTRY_VERIFY(thread->isFinished());
        thread->wait();
        delete thread;
        QVERIFY2(sent, qPrintable(client.errorString()));
    }

    // A server that closes a connection without an answer has carried nothing out (one that holds all the
    // connections it may closes a further one at once, before reading it): the client makes the
    // connection anew within its connect time, and the message goes through once a server takes it.
    void clientTriesAgainWhenClosedWithoutAnAnswer_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("closed at once") << true;
        QTest::newRow("closed after the frame") << false;
    }

    void clientTriesAgainWhenClosedWithoutAnAnswer()
    {
        QFETCH(bool, atOnce);
        const QString name = uniqueName();
        QLocalServer bouncer;
        QVERIFY(bouncer.listen(name));
        int turnedAway = 0;
        connect(&bouncer, &QLocalServer::newConnection, this, [&] {
            while (QLocalSocket* socket = bouncer.nextPendingConnection()) {
                auto close = [&turnedAway, socket] {
                    socket->abort();
                    socket->deleteLater();
                    ++turnedAway;
                };
                if (atOnce) {
                    close();
                    continue;
                }
                auto received = std::make_shared<QByteArray>();
                connect(socket, &QLocalSocket::readyRead, this, [socket, received, close] {
                    *received += socket->readAll();
                    if (received->size() >= 4
                        && received->size() >= 4 + qFromBigEndian<qint32>(received->constData()))
                        close();
                });
            }
        });

        KvLocalClient client;
        client.setServerName(bouncer.fullServerName());
        // The connect time of this test: as long as the turning away may take on a busy machine.
        client.setRetryTime(WaitBound);
        bool sent = false;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            sent = client.send(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/again/a.orvad" }));
        }));
        thread->start();
        QTRY_VERIFY_WITH_TIMEOUT(turnedAway >= 2 || thread->isFinished(), WaitBound);
        QVERIFY2(!thread->isFinished(), qPrintable(client.errorString()));

        const QString path = bouncer.fullServerName();
        bouncer.close();
        KvLocalServer server;
        server.start(path);
        QVERIFY(server.isListening());
        QSignalSpy spy(&server, &KvLocalServer::requestReceived);
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), WaitBound);
        QVERIFY2(sent, qPrintable(client.errorString()));
        // The confirmation may still be on its way.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, WaitBound);
        QCOMPARE(spy.at(0).at(1).toStringList(), QStringList { "/again/a.orvad" });
    }

    // A later start that begins while connections that send nothing come in and take every place the
    // server holds: it is turned away until the server drops them, and then hands over. Server and client
    // keep their own times. The silent connections are taken a moment after the client began; until the
    // server is full the client finds nobody at its name.
    void clientOutlastsSilentConnectionsHoldingEveryPlace()
    {
        const QString name = uniqueName();
        KvLocalServer server;
        server.start(name);
        QVERIFY(server.isListening());
        const QString laterName = QFileInfo(server.fullServerName()).path() + QLatin1Char('/') + uniqueName();
        auto removeLink = qScopeGuard([&] { QFile::remove(laterName); });
        QSignalSpy spy(&server, &KvLocalServer::requestReceived);

        KvLocalClient client;
        client.setServerName(laterName);
        std::atomic<bool> sending { false };
        std::atomic<int> sent { -1 };
        std::unique_ptr<QThread> thread(QThread::create([&] {
            sending = true;
            sent
                = client.send(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/held/a.orvad" })) ? 1 : 0;
        }));
        thread->start();
        QTRY_VERIFY_WITH_TIMEOUT(sending, WaitBound);
        // Not a wait for anything: the flood comes clearly after the client began, as it does for a later
        // start, so the client has less of its trying time left than the server holds the flood.
        QTest::qWait(500);

        // More silent connections than the server holds; those beyond its places it closes at once.
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        for (int i = 0; i < KvLocalServer::MaxConnections + 72; ++i) {
            silent.push_back(std::make_unique<QLocalSocket>());
            silent.back()->connectToServer(name);
        }
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), KvLocalServer::MaxConnections, WaitBound);
        QVERIFY2(!thread->isFinished(), qPrintable(client.errorString()));
        QVERIFY(QFile::link(server.fullServerName(), laterName));

        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), WaitBound);
        QVERIFY2(sent == 1, qPrintable(client.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, WaitBound);
        QCOMPARE(spy.at(0).at(1).toStringList(), QStringList { "/held/a.orvad" });
    }

    void clientWithoutServerFailsWithinItsRetryTime()
    {
        KvLocalClient client;
        client.setServerName(uniqueName());
        client.setRetryTime(300);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!client.send(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList())));
        QVERIFY2(timer.elapsed() < 3000, QByteArray::number(timer.elapsed()));
    }

    void frameSplitAtEveryOffsetGivesOneRequest()
    {
        const QString name = uniqueName();
        KvLocalServer server;
        server.start(name);
        QSignalSpy spy(&server, &KvLocalServer::requestReceived);
        const QByteArray frame = KvIpc::buildFrame(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/x/y.orvad" }));
        for (int split = 1; split < frame.size(); ++split) {
            std::unique_ptr<QLocalSocket> peer(connectPeer(name));
            QVERIFY(peer);
            writeNow(peer.get(), frame.left(split));
            QTest::qWait(5);
            QCOMPARE(spy.count(), split - 1);
            writeNow(peer.get(), frame.mid(split));
            QTRY_COMPARE(spy.count(), split);
            QCOMPARE(spy.last().at(1).toStringList(), QStringList { "/x/y.orvad" });
        }
    }

    void hostilePeersAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        auto frameWith = [](qint32 blockSize, quint32 length, const QByteArray& body) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << blockSize << length;
            out.writeRawData(body.constData(), int(body.size()));
            return bytes;
        };
        const QByteArray body = KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "a" });
        QTest::newRow("negative block size") << frameWith(-5, quint32(body.size()), body);
        QTest::newRow("block size over 1 MiB") << frameWith(KvIpc::MaxBlockSize + 1, quint32(body.size()), body);
        QTest::newRow("inner length too small") << frameWith(qint32(body.size() + 4), quint32(body.size() - 1), body + "x");
        QTest::newRow("inner length too large") << frameWith(qint32(body.size() + 4), quint32(body.size() + 10), body);
        QTest::newRow("null byte array") << frameWith(4, 0xFFFFFFFFu, QByteArray());
        QTest::newRow("not json") << frameWith(8, 4, QByteArray("abcd"));
        QTest::newRow("object of numbers") << frameWith(15, 11, QByteArray(R"({"100":[1]})"));
    }

    void hostilePeersAreRefused()
    {
        QFETCH(QByteArray, bytes);
        const QString name = uniqueName();
        KvLocalServer server;
        server.start(name);
        QSignalSpy spy(&server, &KvLocalServer::requestReceived);
        std::unique_ptr<QLocalSocket> peer(connectPeer(name));
        QVERIFY(peer);
        writeNow(peer.get(), bytes);
        QTest::qWait(100);
        QCOMPARE(spy.count(), 0);

        // The server goes on serving.
        std::unique_ptr<QLocalSocket> good(connectPeer(name));
        QVERIFY(good);
        writeNow(good.get(), KvIpc::buildFrame(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "ok" })));
        QTRY_COMPARE(spy.count(), 1);
    }

    void oneMessagePerConnection()
    {
        const QString name = uniqueName();
        KvLocalServer server;
        server.start(name);
        QSignalSpy spy(&server, &KvLocalServer::requestReceived);
        std::unique_ptr<QLocalSocket> peer(connectPeer(name));
        QVERIFY(peer);
        const QByteArray frame = KvIpc::buildFrame(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "a" }));
        writeNow(peer.get(), frame + frame);
        QTRY_COMPARE(spy.count(), 1);
        QTest::qWait(100);
        QCOMPARE(spy.count(), 1);
    }

    void unfinishedConnectionIsDropped()
    {
        const QString name = uniqueName();
        KvLocalServer server;
        server.setConnectionTimeout(200);
        server.start(name);
        std::unique_ptr<QLocalSocket> peer(connectPeer(name));
        QVERIFY(peer);
        writeNow(peer.get(), QByteArray::fromHex("0000001a0000"));
        QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QLocalSocket::UnconnectedState, 3000);
    }

    void startTwiceKeepsTheServerAndAnotherNameMovesIt()
    {
        const QString first = uniqueName();
        const QString second = uniqueName();
        KvLocalServer server;
        server.start(first);
        const QString path = server.fullServerName();
        server.start(first);
        QCOMPARE(server.fullServerName(), path);
        std::unique_ptr<QLocalSocket> peer(connectPeer(first));
        QVERIFY(peer);
        server.start(second);
        QVERIFY(server.isListening());
        QVERIFY(server.fullServerName().endsWith(second));
        QLocalSocket old;
        old.connectToServer(first);
        QVERIFY(!old.waitForConnected(200));
    }

    // A server whose socket is lost listens again: Qt closes the listening socket (and removes its file)
    // when an accept fails, here for want of a descriptor, and the file may be removed under it. When
    // something in the way keeps it from listening again, it gives up and says so.
    void lostSocketIsListenedOnAgain_data()
    {
        QTest::addColumn<QString>("loss");
        QTest::addColumn<bool>("listensAgain");
        QTest::newRow("an accept fails") << "no descriptors" << true;
        QTest::newRow("socket file removed") << "removed" << true;
        QTest::newRow("a folder in its place") << "folder" << false;
    }

    void lostSocketIsListenedOnAgain()
    {
        QFETCH(QString, loss);
        QFETCH(bool, listensAgain);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString name = folder.filePath(QStringLiteral("server"));
        KvLocalServer server;
        server.start(name);
        QVERIFY(server.isListening());
        QSignalSpy lost(&server, &KvLocalServer::listeningLost);
        const QByteArray before = KvSingleInstancePlatform::serverFileIdentity(name);
        QVERIFY(!before.isEmpty());

        if (loss == "no descriptors") {
            rlimit saved = {};
            QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
            std::vector<int> taken;
            auto restore = qScopeGuard([&] {
                for (int fd : taken)
                    ::close(fd);
                ::setrlimit(RLIMIT_NOFILE, &saved);
            });
            int highest = 0;
            const QStringList open
                = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
            for (const QString& fd : open)
                highest = qMax(highest, fd.toInt());
            rlimit low = saved;
            low.rlim_cur = rlim_t(highest) + 32;
            QCOMPARE(::setrlimit(RLIMIT_NOFILE, &low), 0);
            // Every descriptor is taken but the one a peer then connects with: the server cannot accept it.
            for (int fd; taken.size() < 4096 && (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                taken.push_back(fd);
            QCOMPARE(errno, EMFILE);
            QVERIFY(!taken.empty());
            ::close(taken.back());
            taken.pop_back();
            const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            QVERIFY(peer >= 0);
            taken.push_back(peer);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(name);
            std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
            QCOMPARE(::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
            // Qt's failed accept closes the listening socket, which resets the connection it left waiting.
            auto reset = [peer] {
                QCoreApplication::processEvents();
                pollfd waitFor = { peer, POLLIN, 0 };
                return ::poll(&waitFor, 1, 0) == 1 && (waitFor.revents & (POLLHUP | POLLERR));
            };
            QTRY_VERIFY_WITH_TIMEOUT(reset(), 5000);
        } else {
            QVERIFY(QFile::remove(name));
            if (loss == "folder")
                QVERIFY(QDir().mkdir(name));
        }

        if (listensAgain) {
            QTRY_VERIFY_WITH_TIMEOUT(
                server.isListening() && !KvSingleInstancePlatform::serverFileIdentity(name).isEmpty(), 5000);
            QSignalSpy spy(&server, &KvLocalServer::requestReceived);
            KvLocalClient client;
            client.setServerName(name);
            bool sent = false;
            std::unique_ptr<QThread> thread(QThread::create([&] {
                sent = client.send(KvIpc::buildMessage(KvIpc::OpenFiles, QStringList { "/again.orvad" }));
            }));
            thread->start();
            QTRY_COMPARE(spy.count(), 1);
            QTRY_VERIFY(thread->isFinished());
            QVERIFY2(sent, qPrintable(client.errorString()));
            QCOMPARE(spy.at(0).at(1).toStringList(), QStringList { "/again.orvad" });
            QCOMPARE(lost.count(), 0);
        } else {
            QVERIFY(lost.wait(KvLocalServer::WatchInterval * 2 + KvLocalServer::ListenAgainTime + 5000));
            QVERIFY(!server.isListening());
            QVERIFY(!server.errorString().isEmpty());
            // It has given up: nothing is tried any more, and what was in the way stays.
            QTest::qWait(KvLocalServer::WatchInterval * 2);
            QCOMPARE(lost.count(), 1);
            QVERIFY(QFileInfo(name).isDir());
        }
    }

    void liveServerIsNotRemovedButStaleSocketIs()
    {
        const QString name = uniqueName();
        KvLocalServer live;
        live.start(name);
        QVERIFY(live.isListening());
        KvLocalServer second;
        second.start(name); // someone answers there: the live socket file must survive
        QVERIFY(!second.isListening());
        QVERIFY(QFileInfo::exists(live.fullServerName()));
        std::unique_ptr<QLocalSocket> peer(connectPeer(name));
        QVERIFY(peer);

        // A socket file nobody listens on (left by a killed process) is taken over.
        const QString stalePath = QDir(QDir::tempPath()).filePath(uniqueName());
        {
            QLocalServer raw;
            QVERIFY(raw.listen(stalePath));
        }
        // Closing removes the file; recreate a dead socket file by hand.
        QFile file(stalePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        KvLocalServer taker;
        taker.start(stalePath);
        QVERIFY(taker.isListening());
    }
};

QTEST_GUILESS_MAIN(TestKvIpc)
#include "tst_kvipc.moc"
