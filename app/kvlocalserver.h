#pragma once
// The receiving side of the single-instance channel: accepts one framed message per connection from
// later processes of the same user, answers each message it takes and reports its request (once the
// sender confirmed it, when the sender asks for that). Peers are not trusted: another user's connection
// is closed at once, sizes are checked, a frame is read only once it is complete, and a connection that
// does not finish in time is dropped. It holds only so many connections at once, and it keeps listening:
// when its socket is lost (a failed accept makes Qt close it, or the file is removed) it listens again, and
// only when that keeps failing does it give up and say so.

#include "kvipc.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

class QLocalSocket;

class KvLocalServer : public QObject {
    Q_OBJECT

public:
    // The connections held open at once; a further one is closed as soon as it is accepted, and its sender
    // fails at once. Each takes a file descriptor, of which a process usually may open 1,024, and the
    // program's windows and files need theirs as well. A later start opens one per 64 paths and holds all
    // until each is answered: this carries a start with 8,192 paths, or many starts at the same moment.
    static constexpr int MaxConnections = 128;
    // How often the server looks whether it still listens on its socket.
    static constexpr int WatchInterval = 1000;
    // How long a lost socket is tried again before the server gives up: less than a later start keeps
    // trying to connect, so that a start in the gap still gets through.
    static constexpr int ListenAgainTime = 3000;
    static_assert(ListenAgainTime + WatchInterval < KvIpc::ConnectTime);

    explicit KvLocalServer(QObject* parent = nullptr);
    ~KvLocalServer() override;

    bool isListening() const { return m_server.isListening(); }
    QString fullServerName() const { return m_server.fullServerName(); }
    // A connection that has not delivered its whole frame after this time is dropped.
    void setConnectionTimeout(int milliseconds) { m_connectionTimeout = milliseconds; }
    // A request that asks for confirmation and has none this long after its answer is dropped.
    void setConfirmationTimeout(int milliseconds) { m_confirmationTimeout = milliseconds; }
    // Why the last start() left the server without listening, or why it gave up listening.
    QString errorString() const { return m_errorString; }
    // The accepted connections that are still open.
    int openConnections() const;

public slots:
    // Listens under the name (owner-only). A socket file left by a dead process is removed, but only
    // after a connection attempt showed that nobody listens there.
    void start(const QString& name);
    void start();
    void stop();

signals:
    void requestReceived(KvIpc::Request request, QVariant data);
    // The socket was lost and listening again failed for ListenAgainTime: later processes cannot reach the
    // server any more. errorString() says why.
    void listeningLost();

private slots:
    void onNewConnection();
    void watchListening();
    void readClientData();
    void handleDisconnect();

private:
    enum FrameState { FrameIncomplete, FrameRefused, FrameComplete };
    bool listen(const QString& name);
    static FrameState takeFrame(
        QLocalSocket* socket, const char* sizeProperty, qint32 maxBlockSize, QByteArray* message);
    void readFrom(QLocalSocket* socket);
    void readConfirmation(QLocalSocket* socket);
    void finish(QLocalSocket* socket, KvIpc::Request request, const QVariant& data);
    void drop(QLocalSocket* socket);

    QLocalServer m_server;
    // The name given to start(), kept for listening again, and the socket file listened on under it.
    QString m_name;
    QByteArray m_socketFile;
    QTimer m_watch;
    QElapsedTimer m_lostFor;
    QString m_errorString;
    int m_connectionTimeout = KvIpc::SilentConnectionTime;
    // Outlasts the sender's wait for the answer: a sender that got the answer in time confirms at once.
    int m_confirmationTimeout = 60000;
};
