#include "kvlocalclient.h"
#include "kvipc.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace {
constexpr int ConnectWait = 500;
constexpr int WriteWait = 500;
constexpr int RetryPause = 100;
} // namespace

KvLocalClient::KvLocalClient(QObject* parent)
    : QObject(parent)
    , m_serverName(KvIpc::serverName())
{
}

bool KvLocalClient::send(const QByteArray& message)
{
    QLocalSocket socket;
    const QDeadlineTimer deadline(m_retryTime);
    for (;;) {
        socket.connectToServer(m_serverName, QIODevice::ReadWrite);
        if (socket.waitForConnected(ConnectWait))
            break;
        socket.abort();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(RetryPause);
    }

    const QByteArray frame = KvIpc::buildFrame(message);
    if (socket.write(frame) != frame.size())
        return false;
    socket.flush();
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(WriteWait))
            return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WriteWait);
    return true;
}
