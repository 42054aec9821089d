// The single-instance channel: the codec, the exact frame bytes, and a server facing well-behaved and
// hostile peers over a loopback socket.
#include "kvipc.h"
#include "kvlocalclient.h"
#include "kvlocalserver.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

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

    void namesArePerUserAndInTheTemporaryFolder()
    {
        QVERIFY(KvIpc::serverName().endsWith(QLatin1String(".OrvalumeScd.ipc.server")));
        QVERIFY(KvIpc::lockFilePath().endsWith(QLatin1String(".OrvalumeScd.lock")));
        QVERIFY(KvIpc::lockFilePath().startsWith(QDir::tempPath() + QLatin1Char('/')));
        QVERIFY(KvIpc::namePrefix().contains(QRegularExpression(QStringLiteral("^com\\.tavik\\.[A-Za-z0-9_-]+$"))));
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
