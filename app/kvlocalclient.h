#pragma once
// The sending side of the single-instance channel: hands one message to the first process.

#include <QByteArray>
#include <QObject>
#include <QString>

class KvLocalClient : public QObject {
    Q_OBJECT

public:
    explicit KvLocalClient(QObject* parent = nullptr);

    // How long send() keeps trying to reach a server that is not listening yet (a first process that
    // is still starting). 0 makes one attempt.
    void setRetryTime(int milliseconds) { m_retryTime = milliseconds; }
    void setServerName(const QString& name) { m_serverName = name; }

    // Connects, writes the message's frame and disconnects; true when the whole frame was written.
    bool send(const QByteArray& message);

private:
    QString m_serverName;
    int m_retryTime = 5000;
};
