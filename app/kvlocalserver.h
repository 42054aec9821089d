#pragma once
// The receiving side of the single-instance channel: accepts one framed message per connection from
// later processes of the same user, answers each message it takes and reports its request (once the
// sender confirmed it, when the sender asks for that). Peers are not trusted: another user's connection
// is closed at once, sizes are checked, a frame is read only once it is complete, and a connection that
// does not finish in time is dropped.

#include "kvipc.h"

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QVariant>

class QLocalSocket;

class KvLocalServer : public QObject {
    Q_OBJECT

public:
    explicit KvLocalServer(QObject* parent = nullptr);
    ~KvLocalServer() override;

    bool isListening() const { return m_server.isListening(); }
    QString fullServerName() const { return m_server.fullServerName(); }
    // A connection that has not delivered its whole frame after this time is dropped.
    void setConnectionTimeout(int milliseconds) { m_connectionTimeout = milliseconds; }
    // A request that asks for confirmation and has none this long after its answer is dropped.
    void setConfirmationTimeout(int milliseconds) { m_confirmationTimeout = milliseconds; }
    // Why the last start() left the server without listening.
    QString errorString() const { return m_errorString; }

public slots:
    // Listens under the name (owner-only). A socket file left by a dead process is removed, but only
    // after a connection attempt showed that nobody listens there.
    void start(const QString& name);
    void start();
    void stop();

signals:
    void requestReceived(KvIpc::Request request, QVariant data);

private slots:
    void onNewConnection();
    void readClientData();
    void handleDisconnect();

private:
    enum FrameState { FrameIncomplete, FrameRefused, FrameComplete };
    static FrameState takeFrame(
        QLocalSocket* socket, const char* sizeProperty, qint32 maxBlockSize, QByteArray* message);
    void readFrom(QLocalSocket* socket);
    void readConfirmation(QLocalSocket* socket);
    void finish(QLocalSocket* socket, KvIpc::Request request, const QVariant& data);
    void drop(QLocalSocket* socket);

    QLocalServer m_server;
    QString m_errorString;
    int m_connectionTimeout = 5000;
    // Outlasts the sender's wait for the answer: a sender that got the answer in time confirms at once.
    int m_confirmationTimeout = 60000;
};
