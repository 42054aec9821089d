// The player-control endpoints over real local sockets in the test's own TMPDIR: requests and replies
// through client and server, frames that arrive split, slowly, lying or oversized, a silent peer beside
// a live client, two servers, a stale socket file, a live server in another process whose name must
// survive, the threaded server's relays, the manager's quit handshake and the player probe.
#include "kvhangingplayer.h"
#include "kvremote.h"
#include "tvkipcclient.h"
#include "tvkipccommand.h"
#include "tvkipcmanager.h"
#include "tvkipcserver.h"
#include "tvkipcserverasync.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Tavik;

namespace {
// Runs servers and clients against each other, with the test thread's event loop driving most of
// both sides. Signals are gathered by spies, and the QTRY macros turn the loop until the expected
// count is reached, while a plain comparison states what must already hold at that moment. Where
// the client class would hide the bytes, a raw socket sends them instead. The executable has a
// second role: started with this flag and a server name, it becomes a live server for the case
// that needs one in another process.
const char kChildFlag[] = "--serve-child";

// Joins the stem, the process id and a running number, as in pair_4242_1. Neither two cases nor
// two runs at the same time then meet under one socket name. The counter has no lock, so call this
// from the test thread.
QString uniqueName(const char* stem)
{
    static int n = 0;
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(stem)).arg(QCoreApplication::applicationPid()).arg(++n);
}

// Writes raw bytes to a server and collects what comes back until the server closes.
struct RawPeer {
    QLocalSocket socket;
    QByteArray received;
    // Set from the disconnected signal, so it changes while the event loop turns. Wait for it with
    // QTRY_VERIFY.
    bool closed = false;
    // Both handlers are connected before the socket is opened, so no early data or close is
    // missed. They capture this, so the peer has to stay where it was built.
    explicit RawPeer(const QString& name)
    {
        QObject::connect(&socket, &QLocalSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QLocalSocket::disconnected, [this] { closed = true; });
        socket.connectToServer(name);
    }
    // Blocks for at most five seconds. Check it before writing, so that a failed connection shows
    // up here and not as a missing reply.
    bool connected() { return socket.waitForConnected(5000); }
};

QString replyText(const QByteArray& bytes)
{
    TvkIpcFrame::Reader reader;
    return reader.feed(bytes) == TvkIpcFrame::Reader::State::Complete ? reader.text() : QStringLiteral("<none>");
}

// A socket file that nobody listens on, as a killed player leaves behind.
bool makeStaleSocketFile(const QString& path)
{
    // Binding creates the file and closing the descriptor does not remove it. As listen() is not
    // called, a later connect to the path is refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // The >= leaves room for the terminating zero, which the cleared structure supplies: with a
    // sun_path of 108 bytes the longest path is 107.
    if (size_t(encoded.size()) >= sizeof(address.sun_path)) {
        ::close(fd);
        return false;
    }
    memcpy(address.sun_path, encoded.constData(), encoded.size());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}
} // namespace

// Qt Test runs the private slots in the order they are declared. Most cases take a fresh name from
// uniqueName(). The manager and probe cases use the fixed names of the program, so their servers
// must be gone before the next case that uses the same name.
class TestTvkIpcEndpoints : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Socket files live in the test's own temporary folder.
        QVERIFY(!QDir::tempPath().isEmpty());
        // QLocalServer puts a plain name into this folder. In the shared /tmp the fixed names
        // could meet a running player or another test run, so TMPDIR has to be set for the test. A
        // failure here keeps all the cases from running.
        QVERIFY(QDir::tempPath() != QStringLiteral("/tmp"));
    }

    void clientAndServerExchangeOneRequestEach()
    {
        const QString name = uniqueName("pair");
        TvkIpcServer server(name, QStringLiteral("ENE879533518"));
        QSignalSpy started(&server, &TvkIpcServer::serverStarted);
        QSignalSpy names(&server, &TvkIpcServer::reqSetName);
        QVERIFY(server.startServer());
        // When the name is free, the signal comes from within startServer(), so no waiting is
        // needed. Anyone who wants it must connect before the call.
        QCOMPARE(started.count(), 1);
        QVERIFY(server.isRunning());

        TvkIpcClient client(name);
        QSignalSpy replies(&client, &TvkIpcClient::recieved);
        QSignalSpy errors(&client, &TvkIpcClient::errorOccured);
        // Both requests are handed over before the event loop turns, so the second has to wait in
        // the client until its turn comes.
        QVERIFY(client.send(QStringLiteral("(me)[SET_NAME]Lobby screen")));
        QVERIFY(client.send(QStringLiteral("(me)[GET_RUNNING]")));
        QTRY_COMPARE(replies.count(), 2);
        QCOMPARE(replies.at(0).at(0).toString(), QStringLiteral("(ENE879533518)[RES_NAME]ACT"));
        QCOMPARE(replies.at(1).at(0).toString(), QStringLiteral("(ENE879533518)[RET_RUNNING]true"));
        // Only SET_NAME raises this signal, and the argument arrives without the id and the code.
        QCOMPARE(names.count(), 1);
        QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("Lobby screen"));
        QCOMPARE(errors.count(), 0);
        // A client without a server name refuses a message that names no server either.
        QVERIFY(!TvkIpcClient().send(QStringLiteral("(x)[START]")));

        server.stopServer();
        QVERIFY(!server.isRunning());
    }

    // One client holds messages for different servers and works through them in the order of the
    // calls, whichever server each is meant for.
    void eachMessageGoesToItsOwnServerInOrder()
    {
        TvkIpcServer first(uniqueName("one"), QStringLiteral("FIRST"));
        TvkIpcServer second(uniqueName("two"), QStringLiteral("SECOND"));
        QVERIFY(first.startServer());
        QVERIFY(second.startServer());
        TvkIpcClient client;
        QSignalSpy replies(&client, &TvkIpcClient::recieved);
        QSignalSpy errors(&client, &TvkIpcClient::errorOccured);
        // The first send goes to a server that does not exist: it is reported and dropped.
        QVERIFY(client.send(QStringLiteral("(c)[START]"), uniqueName("nobody")));
        // The name given with the call decides the server, as this client was built without one.
        QVERIFY(client.send(QStringLiteral("(c)[GET_NAME]"), first.serverName()));
        QVERIFY(client.send(QStringLiteral("(c)[STOP]"), second.serverName()));
        QVERIFY(client.send(QStringLiteral("(c)[PAUSE]"), first.serverName()));
        QTRY_COMPARE(replies.count(), 3);
        // The dead server costs one error and does not stop the three messages behind it.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).value<QLocalSocket::LocalSocketError>(), QLocalSocket::ServerNotFoundError);
        QCOMPARE(replies.at(0).at(0).toString(), QStringLiteral("(FIRST)[RET_NAME]"));
        QCOMPARE(replies.at(1).at(0).toString(), QStringLiteral("(SECOND)[RES_STOP]ACT"));
        QCOMPARE(replies.at(2).at(0).toString(), QStringLiteral("(FIRST)[RES_PAUSE]ACT"));
        // The failed message is not kept for another attempt.
        QCOMPARE(client.pendingCount(), 0);
    }

    void framesInPiecesAndSlowFramesAreAnswered()
    {
        const QString name = uniqueName("split");
        TvkIpcServer server(name, QStringLiteral("ID"));
        QVERIFY(server.startServer());
        const QByteArray frame = TvkIpcFrame::encode(QStringLiteral("(x)[SET_NAME]slow"));
        RawPeer peer(name);
        QVERIFY(peer.connected());
        // One byte at a time, with the event loop turning in between.
        for (char byte : frame) {
            peer.socket.write(&byte, 1);
            peer.socket.flush();
            QTest::qWait(2);
        }
        // The server closes the connection once it has answered, so the close marks the end of the
        // reply.
        QTRY_VERIFY(peer.closed);
        QCOMPARE(replyText(peer.received), QStringLiteral("(ID)[RES_NAME]ACT"));
    }

    void lyingOrOversizedFramesAreClosedWithoutAReply_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Four text bytes need a count of 8. This row claims 32 and the next one 6.
        QTest::newRow("count larger than the text") << QByteArray::fromHex("000000000000002000000004") + "abcd";
        QTest::newRow("count smaller than the text") << QByteArray::fromHex("000000000000000600000004") + "abcd";
        // Count and length agree, 1048576 + 4 = 1048580, so the size is the ground for refusal.
        // Just 64 bytes of the text are sent.
        QTest::newRow("over one mebibyte") << QByteArray::fromHex("000000000010000400100000") + QByteArray(64, 'a');
        // The top bit alone makes the lowest 64-bit number, which must not pass as a small or a
        // huge count.
        QTest::newRow("negative count") << QByteArray::fromHex("800000000000000000000004");
    }

    void lyingOrOversizedFramesAreClosedWithoutAReply()
    {
        QFETCH(QByteArray, bytes);
        const QString name = uniqueName("bad");
        TvkIpcServer server(name);
        QVERIFY(server.startServer());
        QSignalSpy data(&server, &TvkIpcServer::dataRecieved);
        RawPeer peer(name);
        QVERIFY(peer.connected());
        peer.socket.write(bytes);
        peer.socket.flush();
        QTRY_VERIFY(peer.closed);
        QVERIFY(peer.received.isEmpty());
        // A refused frame is not reported as received data either, so no handler gets to see its
        // contents.
        QCOMPARE(data.count(), 0);
    }

    void aSilentPeerIsClosedAtItsDeadlineWithoutHoldingUpOthers()
    {
        const QString name = uniqueName("silent");
        TvkIpcServer server(name, QStringLiteral("ID"));
        // The deadline lies above the 1000 ms allowed to the live client below. An answer within
        // that limit therefore cannot be owed to the silent peer having been closed first.
        server.setConnectionTimeout(1500);
        QVERIFY(server.startServer());
        RawPeer silent(name);
        QVERIFY(silent.connected());
        silent.socket.write(QByteArray::fromHex("00000000")); // half a count, then nothing

        QElapsedTimer clock;
        clock.start();
        TvkIpcClient client(name);
        QSignalSpy replies(&client, &TvkIpcClient::recieved);
        QVERIFY(client.send(QStringLiteral("(c)[GET_RUNNING]")));
        QTRY_COMPARE(replies.count(), 1);
        QVERIFY2(clock.elapsed() < 1000, "the live client waited for the silent peer");
        // Still open after the live client was served, so both connections existed side by side.
        QVERIFY(!silent.closed);
        // The close is due 1500 ms after the start of the silence. The longer limit leaves room
        // for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(silent.closed, 5000);
        QVERIFY(silent.received.isEmpty());
    }

    void aClientGivesUpOnAServerThatNeverReplies()
    {
        const QString name = uniqueName("mute");
        // This server listens but nobody reads or writes on its connections. Connecting works, so
        // the client's own time limit has to end the wait.
        QLocalServer mute;
        QVERIFY(mute.listen(name));
        TvkIpcClient client(name);
        client.setTimeout(500);
        QSignalSpy replies(&client, &TvkIpcClient::recieved);
        QSignalSpy errors(&client, &TvkIpcClient::errorOccured);
        QVERIFY(client.send(QStringLiteral("(c)[GET_NAME]")));
        QTRY_COMPARE(errors.count(), 1);
        // The kind of error matters: a missing server would give ServerNotFoundError, as in the
        // case with several servers.
        QCOMPARE(errors.at(0).at(0).value<QLocalSocket::LocalSocketError>(), QLocalSocket::SocketTimeoutError);
        QCOMPARE(replies.count(), 0);
        // A message that timed out leaves the queue and does not block later ones.
        QCOMPARE(client.pendingCount(), 0);
    }

    void aLyingReplyIsAnErrorNotAMessage()
    {
        const QString name = uniqueName("liar");
        QLocalServer liar;
        QVERIFY(liar.listen(name));
        // The count says 16 while a text of 32 bytes would need 36. As the connection stays open,
        // the client has to find the contradiction itself and cannot rely on a close.
        connect(&liar, &QLocalServer::newConnection, this, [&liar] {
            QLocalSocket* socket = liar.nextPendingConnection();
            // A count that disagrees with the text length, and the connection kept open.
            socket->write(QByteArray::fromHex("000000000000001000000020") + "abcd");
        });
        TvkIpcClient client(name);
        QSignalSpy replies(&client, &TvkIpcClient::recieved);
        QSignalSpy errors(&client, &TvkIpcClient::errorOccured);
        QVERIFY(client.send(QStringLiteral("(c)[GET_NAME]")));
        QTRY_COMPARE(errors.count(), 1);
        // OperationError and not SocketTimeoutError: the reply is judged when it arrives, without
        // waiting for the time limit.
        QCOMPARE(errors.at(0).at(0).value<QLocalSocket::LocalSocketError>(), QLocalSocket::OperationError);
        QCOMPARE(replies.count(), 0);
    }

    void aStaleSocketFileIsRemovedAndTheNameTaken()
    {
        const QString name = uniqueName("stale");
        // The path has to be the one QLocalServer makes from the name, otherwise the server would
        // find the name free and the case would prove nothing.
        QVERIFY(makeStaleSocketFile(QDir::temp().filePath(name)));
        TvkIpcServer server(name, QStringLiteral("ID"));
        QSignalSpy started(&server, &TvkIpcServer::serverStarted);
        QVERIFY(server.startServer());
        // Taking over a stale file may finish after startServer() has returned, so the case waits
        // for the signal.
        QTRY_COMPARE(started.count(), 1);
        QVERIFY(server.isRunning());
        TvkIpcClient client(name);
        QSignalSpy replies(&client, &TvkIpcClient::recieved);
        client.send(QStringLiteral("(c)[GET_RUNNING]"));
        // A reply shows that the new socket can be reached under the name, not just that the
        // server believes it is listening.
        QTRY_COMPARE(replies.count(), 1);
    }

    void aLiveServerInAnotherProcessKeepsItsName()
    {
        const QString name = uniqueName("live");
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Starts this same executable, whose main() recognises the flag and serves under the given
        // name.
        child.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(kChildFlag), name });
        // The child writes its line after its server has started, so the name is taken before the
        // intruder tries it. Its error output is forwarded separately and cannot mix with this
        // line.
        QVERIFY(child.waitForReadyRead(10000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));

        TvkIpcServer intruder(name, QStringLiteral("INTRUDER"));
        QSignalSpy failed(&intruder, &TvkIpcServer::serverStartingFailed);
        QSignalSpy started(&intruder, &TvkIpcServer::serverStarted);
        // The result true means that the start was begun. That the name is taken is reported later
        // by serverStartingFailed.
        QVERIFY(intruder.startServer());
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(started.count(), 0);
        QVERIFY(!intruder.isRunning());

        // The child still answers under its name.
        TvkIpcClient client(name);
        QSignalSpy replies(&client, &TvkIpcClient::recieved);
        client.send(QStringLiteral("(c)[GET_NAME]"));
        QTRY_COMPARE(replies.count(), 1);
        // The id CHILD proves that the intruder neither removed the socket file nor took its
        // place.
        QCOMPARE(replies.at(0).at(0).toString(), QStringLiteral("(CHILD)[RET_NAME]"));
        // The child sits in its event loop without an end of its own, so it has to be killed.
        child.kill();
        child.waitForFinished(5000);
    }

    void aNameThatCanNeverBeListenedUnderFailsAfterFiveAttempts()
    {
        // The slashes make this a path through folders that do not exist, so listening fails
        // however often it is tried.
        TvkIpcServer server(QStringLiteral("no/such/folder/name"));
        QSignalSpy failed(&server, &TvkIpcServer::serverStartingFailed);
        QVERIFY(server.startServer());
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(!server.isRunning());
        // An empty name is refused by the call itself, while the bad path above is accepted first
        // and fails through the signal.
        QVERIFY(!TvkIpcServer().startServer());
    }

    // The server works on a thread of its own while its signals are meant for the owner. The case
    // checks that a getter's handler runs on the owner's thread and that its answer still reaches
    // the client.
    void theThreadedServerRelaysRequestsAndGetters()
    {
        const QString name = uniqueName("async");
        TvkIpcServerAsync async(name, QStringLiteral("WID000000002"));
        QSignalSpy started(&async, &TvkIpcServerAsync::serverStarted);
        QSignalSpy reloads(&async, &TvkIpcServerAsync::reqReload);
        QSignalSpy data(&async, &TvkIpcServerAsync::dataRecieved);
        QThread* owner = QThread::currentThread();
        bool answeredOnOwner = false;
        connect(&async, &TvkIpcServerAsync::reqGetName, this, [&](QString* value) {
            // Records the thread here and checks it later, as the handler runs in the middle of a
            // request.
            answeredOnOwner = QThread::currentThread() == owner;
            *value = QStringLiteral("Lobby");
        });
        async.startServer();
        // The start happens on the other thread, so the signal arrives while the owner's event
        // loop turns.
        QTRY_COMPARE(started.count(), 1);
        QVERIFY(async.isRunning());

        TvkIpcClient client(name);
        QSignalSpy replies(&client, &TvkIpcClient::recieved);
        client.send(QStringLiteral("(c)[RELOAD]"));
        client.send(QStringLiteral("(c)[GET_NAME]"));
        QTRY_COMPARE(replies.count(), 2);
        QCOMPARE(replies.at(0).at(0).toString(), QStringLiteral("(WID000000002)[RES_RELOAD]ACT"));
        QCOMPARE(replies.at(1).at(0).toString(), QStringLiteral("(WID000000002)[RET_NAME]Lobby"));
        QVERIFY(answeredOnOwner);
        // The reply and the relayed signal take different ways to this thread, so the signal may
        // come after the reply.
        QTRY_COMPARE(reloads.count(), 1);
        QCOMPARE(data.count(), 2);

        // The order matters: first the server stops, then its thread is ended, and the signal
        // confirms that the thread is gone. The spy has to exist before the first of these calls.
        QSignalSpy gone(&async, &TvkIpcServerAsync::serverThreadDestroyed);
        async.stopServer();
        QTRY_VERIFY(!async.isRunning());
        async.stopServerThread();
        QTRY_COMPARE(gone.count(), 1);
    }

    void aGetterTheOwnerCannotAnswerInTimeGetsTheDefault()
    {
        const QString name = uniqueName("busy");
        TvkIpcServerAsync async(name, QStringLiteral("ID"));
        // Shorter than the 800 ms of sleep below, so the limit passes while the owner is still
        // blocked.
        async.setGetterTimeout(300);
        QSignalSpy started(&async, &TvkIpcServerAsync::serverStarted);
        connect(&async, &TvkIpcServerAsync::reqGetPlayingStatus, this, [](int* status) { *status = 7; });
        async.startServer();
        QTRY_COMPARE(started.count(), 1);

        // A raw peer, so the owner thread can stay busy while the request runs.
        RawPeer peer(name);
        QVERIFY(peer.connected());
        peer.socket.write(TvkIpcFrame::encode(QStringLiteral("(c)[GET_PLAYINGSTATUS]")));
        // Pushes the request out now. No event loop turns during the sleep, so bytes left in the
        // buffer would go out after it, when the owner is free again.
        peer.socket.flush();
        QThread::msleep(800); // the owner thread does not turn its event loop
        QTRY_VERIFY(peer.closed);
        // The handler would have written 7. The 0 is the default sent when the 300 ms were over,
        // even though the owner was free again before the reply was read.
        QCOMPARE(replyText(peer.received), QStringLiteral("(ID)[RET_PLAYINGSTATUS]0"));

        // With the owner free again, the answer comes through.
        RawPeer again(name);
        QVERIFY(again.connected());
        again.socket.write(TvkIpcFrame::encode(QStringLiteral("(c)[GET_PLAYINGSTATUS]")));
        // No flush is needed this time: the waiting turns the event loop, which sends the request
        // and also lets the handler answer.
        QTRY_VERIFY(again.closed);
        QCOMPARE(replyText(again.received), QStringLiteral("(ID)[RET_PLAYINGSTATUS]7"));

        QSignalSpy gone(&async, &TvkIpcServerAsync::serverThreadDestroyed);
        async.stopServer();
        QTRY_VERIFY(!async.isRunning());
        async.stopServerThread();
        QTRY_COMPARE(gone.count(), 1);
    }

    // The server name is TvkServer_ followed by the id. An empty id falls back to ENE879533518,
    // and replies carry the id without the prefix.
    void theManagerListensUnderItsWindowId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("replyId");
        QTest::newRow("default") << QString() << "TvkServer_ENE879533518" << "ENE879533518";
        QTest::newRow("given") << "WID000000002" << "TvkServer_WID000000002" << "WID000000002";
    }

    void theManagerListensUnderItsWindowId()
    {
        QFETCH(QString, id);
        QFETCH(QString, serverName);
        TvkIpcManager manager(id);
        QCOMPARE(manager.serverName(), serverName);
        connect(&manager, &TvkIpcManager::reqGetPlayingStatus, this, [](int* status) { *status = 3; });
        QSignalSpy quitApp(&manager, &TvkIpcManager::reqQuitApp);
        manager.startServer();
        // The server object may not exist yet, so the pointer is tested before it is asked.
        QTRY_VERIFY(manager.asyncServer() && manager.asyncServer()->isRunning());

        TvkIpcClient client(serverName);
        QSignalSpy replies(&client, &TvkIpcClient::recieved);
        client.send(QStringLiteral("(c)[GET_PLAYINGSTATUS]"));
        client.send(QStringLiteral("(c)[GET_NAME]"));
        client.send(QStringLiteral("(c)[QUIT]"));
        QTRY_COMPARE(replies.count(), 3);
        QFETCH(QString, replyId);
        QCOMPARE(replies.at(0).at(0).toString(), QStringLiteral("(%1)[RET_PLAYINGSTATUS]3").arg(replyId));
        // No handler is connected for the name, so the manager's reply has an empty value.
        QCOMPARE(replies.at(1).at(0).toString(), QStringLiteral("(%1)[RET_NAME]").arg(replyId));
        QCOMPARE(replies.at(2).at(0).toString(), QStringLiteral("(%1)[RES_QUIT]ACT").arg(replyId));
        // The request crosses from the server thread, so it may arrive after the client has its
        // reply.
        QTRY_COMPARE(quitApp.count(), 1);
        // A quit request is only passed on: the server keeps running until quit() is called.
        QVERIFY(manager.asyncServer()->isRunning());

        QSignalSpy finished(&manager, &TvkIpcManager::finished);
        // The QPointer turns null when the object is destroyed, so it can tell destruction apart
        // from the manager merely forgetting its pointer.
        QPointer<TvkIpcServerAsync> async = manager.asyncServer();
        manager.quit();
        // With a running server quit() returns before the work is done. Callers have to wait for
        // finished, and by then the server object is gone.
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(async.isNull());
        QCOMPARE(manager.asyncServer(), nullptr);
        // The name is free again.
        QLocalSocket probe;
        probe.connectToServer(serverName);
        QVERIFY(!probe.waitForConnected(1000));
        // A second call after the end does not report finished again.
        manager.quit();
        QCOMPARE(finished.count(), 1);
    }

    void quitWithoutAServerFinishesAtOnce()
    {
        TvkIpcManager manager;
        QSignalSpy finished(&manager, &TvkIpcManager::finished);
        manager.quit();
        // With nothing to shut down the signal comes from within quit(), so it must be connected
        // beforehand.
        QCOMPARE(finished.count(), 1);
    }

    void theProbeTellsWhetherThePlayerRuns()
    {
        KvRemote remote;
        QSignalSpy alive(&remote, &KvRemote::orvalumeIsAlive);
        QSignalSpy notAlive(&remote, &KvRemote::orvalumeIsNotAlive);
        remote.checkAlive();
        // Nobody listens under the player's name yet, so the probe must report the player as
        // absent.
        QTRY_COMPARE(notAlive.count(), 1);
        QCOMPARE(alive.count(), 0);

        QLocalServer player;
        QVERIFY(player.listen(KvRemote::playerServerName()));
        QSignalSpy incoming(&player, &QLocalServer::newConnection);
        remote.checkAlive();
        QTRY_COMPARE(alive.count(), 1);
        // Still the one report from the first probe: a probe gives one verdict, not both.
        QCOMPARE(notAlive.count(), 1);
        QTRY_COMPARE(incoming.count(), 1);
        // Nothing was sent to the player.
        QLocalSocket* seen = player.nextPendingConnection();
        QVERIFY(seen);
        // Gives stray bytes time to arrive before the count is taken.
        QTest::qWait(50);
        QCOMPARE(seen->bytesAvailable(), 0);
    }

    void aProbeThatHangsIsGivenUp()
    {
        // A player whose accept queue is full: connecting neither succeeds nor fails.
        KvHangingPlayer player(QDir::temp().filePath(KvRemote::playerServerName()));
        QVERIFY(player.isHanging());
        KvRemote remote;
        remote.setProbeTimeout(300);
        QSignalSpy alive(&remote, &KvRemote::orvalumeIsAlive);
        QSignalSpy notAlive(&remote, &KvRemote::orvalumeIsNotAlive);
        QSignalSpy timedOut(&remote, &KvRemote::orvalumeProbeTimedOut);
        remote.checkAlive();
        QTRY_COMPARE(timedOut.count(), 1);
        // Waits past the time-out to see that the abandoned connection does not lead to a verdict
        // afterwards: the hanging player is reported neither as alive nor as absent.
        QTest::qWait(100);
        QCOMPARE(alive.count() + notAlive.count(), 0);
    }
};

// Written by hand because the ready-made test macros leave no room for the child role.
int main(int argc, char** argv)
{
    // Both the number of arguments and the flag must match, so ordinary Qt Test options such as -o
    // with a file name still reach qExec() below.
    if (argc == 3 && qstrcmp(argv[1], kChildFlag) == 0) {
        // A stand-in player in its own process: a live server under the given name.
        QCoreApplication app(argc, argv);
        TvkIpcServer server(QString::fromLocal8Bit(argv[2]), QStringLiteral("CHILD"));
        // Connected before startServer(), because the signal can come from within that call. The
        // flush matters as well: the output is a pipe, and the parent waits for this line.
        QObject::connect(&server, &TvkIpcServer::serverStarted, [] {
            QFile out;
            out.open(stdout, QIODevice::WriteOnly);
            out.write("ready\n");
            out.flush();
        });
        server.startServer();
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    TestTvkIpcEndpoints test;
    // The result is the exit code: zero when all cases pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tvkipcendpoints.moc"
