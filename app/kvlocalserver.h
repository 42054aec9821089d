#pragma once
// The receiving side of the single-instance channel: accepts one framed message per connection from
// later processes of the same user, answers each message it takes and reports its request. Peers are not
// trusted: another user's connection is closed at once, sizes are checked, a frame is read only once it
// is complete, and a connection that does not finish in time is dropped.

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
    void drop(QLocalSocket* socket);

    QLocalServer m_server;
    int m_connectionTimeout = 5000;
};
