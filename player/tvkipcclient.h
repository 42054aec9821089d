#pragma once
// Sends player-control requests, one per local-socket connection, and reports each reply. Requests
// go out in the order they were sent, each to the server it was sent to; one that fails is reported
// and dropped. Nothing blocks the thread that owns the client.

#include "tvkipccommand.h"

#include <QList>
#include <QLocalSocket>
#include <QObject>
#include <QString>

class QTimer;

namespace Tavik {

class TvkIpcClient : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeout = 30000;

    explicit TvkIpcClient(const QString& serverName = QString(), QObject* parent = nullptr);
    ~TvkIpcClient() override;

    // How long one request may take from connecting to the complete reply.
    void setTimeout(int ms) { m_timeout = ms; }
    int pendingCount() const { return int(m_queue.size()) + (m_busy ? 1 : 0); }

public slots:
    bool send(const QString& message, const QString& name);
    bool send(const QString& message) { return send(message, QString()); }

signals:
    void recieved(QString message);
    void errorOccured(QLocalSocket::LocalSocketError error);
    void stateChanged(QLocalSocket::LocalSocketState state);

private slots:
    void onConnected();
    void onRecieved();
    void onErrorOccured(QLocalSocket::LocalSocketError error);
    void onStateChanged(QLocalSocket::LocalSocketState state);

private:
    struct Request {
        QString message;
        QString target;
    };
    void startNext();
    void fail(QLocalSocket::LocalSocketError error);
    void finishCurrent();

    QString m_serverName;
    QLocalSocket* m_socket = nullptr;
    QTimer* m_deadline = nullptr;
    QList<Request> m_queue;
    Request m_current;
    bool m_busy = false;
    TvkIpcFrame::Reader m_reader;
    int m_timeout = DefaultTimeout;
};

} // namespace Tavik
