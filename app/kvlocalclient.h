#pragma once
// The sending side of the single-instance channel: hands messages to the first process, waits for its
// answers and confirms them.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

#include "kvipc.h"

class QDeadlineTimer;
class QLocalSocket;

class KvLocalClient : public QObject {
    Q_OBJECT

public:
    explicit KvLocalClient(QObject* parent = nullptr);

    // How long send() keeps trying to reach a server that is not listening yet (a first process that
    // is still starting), or that closed the connection without an answer (one that holds all the
    // connections it may). 0 makes one attempt.
    void setRetryTime(int milliseconds) { m_retryTime = milliseconds; }
    // How long send() waits for the server's answer once the frame is written.
    void setReplyTime(int milliseconds) { m_replyTime = milliseconds; }
    void setServerName(const QString& name) { m_serverName = name; }

    // Connects, writes the message's frame, reads the server's answer and confirms it; true only when the
    // server (a process of this user) answered in time that it took the whole message and got the
    // confirmation. Without it the server drops the message, so false means that nothing is carried out.
    bool send(const QByteArray& message);
    // The same for several messages, all or none: each is confirmed only once every one was answered.
    // Only when a confirmation can no longer be delivered (the server gave up waiting for it, or ended)
    // are the ones confirmed before it carried out; errorString() then says how many.
    bool sendAll(const QList<QByteArray>& messages);
    // Why the last send() failed.
    QString errorString() const { return m_errorString; }

private:
    enum class Delivery { Written, Closed, Failed };
    bool fail(const QString& reason);
    // Connects (trying again until the deadline while nobody listens) and writes the message's frame;
    // Closed when the server closed the connection first. The socket, when one was made, goes to `out`.
    Delivery deliver(
        const QByteArray& message, const QDeadlineTimer& retryDeadline, std::unique_ptr<QLocalSocket>* out);

    QString m_serverName;
    QString m_errorString;
    int m_retryTime = KvIpc::ConnectTime;
    // Generous: a first process that is busy building a window answers only when its event loop runs again.
    int m_replyTime = 30000;
};
