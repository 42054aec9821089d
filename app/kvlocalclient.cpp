#include "kvlocalclient.h"
#include "kvipc.h"
#include "kvsingleinstanceplatform.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace {
constexpr int ConnectWait = 500;
constexpr int WriteWait = 500;
constexpr int RetryPause = 100;
// An answer is a handful of bytes; anything longer is not one.
constexpr qint32 MaxReplyBlock = 4096;

// Reads one frame from the socket until the deadline; false when the server closes or stays silent.
bool readFrame(QLocalSocket& socket, const QDeadlineTimer& deadline, QByteArray* message)
{
    qint32 blockSize = -1;
    for (;;) {
        if (blockSize < 0 && socket.bytesAvailable() >= qint64(sizeof(qint32))) {
            QDataStream in(&socket);
            in.setVersion(KvIpc::StreamVersion);
            in >> blockSize;
            if (blockSize < qint32(sizeof(quint32)) || blockSize > MaxReplyBlock)
                return false;
        }
        if (blockSize >= 0 && socket.bytesAvailable() >= blockSize) {
            const QByteArray block = socket.read(blockSize);
            QDataStream in(block);
            in.setVersion(KvIpc::StreamVersion);
            quint32 length = 0;
            in >> length;
            if (length != quint32(blockSize) - sizeof(quint32))
                return false;
            *message = block.mid(sizeof(quint32));
            return true;
        }
        if (socket.state() != QLocalSocket::ConnectedState || deadline.hasExpired())
            return false;
        socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}
} // namespace

KvLocalClient::KvLocalClient(QObject* parent)
    : QObject(parent)
    , m_serverName(KvIpc::serverName())
{
}

bool KvLocalClient::fail(const QString& reason)
{
    m_errorString = reason;
    return false;
}

bool KvLocalClient::send(const QByteArray& message)
{
    m_errorString.clear();
    if (m_serverName.isEmpty())
        return fail(QStringLiteral("no server name"));
    QLocalSocket socket;
    const QDeadlineTimer retryDeadline(m_retryTime);
    for (;;) {
        socket.connectToServer(m_serverName, QIODevice::ReadWrite);
        if (socket.waitForConnected(ConnectWait))
            break;
        const QString reason = socket.errorString();
        socket.abort();
        if (retryDeadline.hasExpired())
            return fail(QStringLiteral("cannot connect to %1: %2").arg(m_serverName, reason));
        QThread::msleep(RetryPause);
    }
    // The paths may name private files: they go to a process of this user only.
    if (!KvSingleInstancePlatform::isPeerOfThisUser(socket.socketDescriptor())) {
        socket.abort();
        return fail(QStringLiteral("the server %1 runs as another user").arg(m_serverName));
    }

    const QByteArray frame = KvIpc::buildFrame(message);
    if (socket.write(frame) != frame.size())
        return fail(QStringLiteral("cannot write to %1: %2").arg(m_serverName, socket.errorString()));
    socket.flush();
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(WriteWait))
            return fail(QStringLiteral("cannot write to %1: %2").arg(m_serverName, socket.errorString()));
    }

    QByteArray reply;
    if (!readFrame(socket, QDeadlineTimer(m_replyTime), &reply))
        return fail(QStringLiteral("the server %1 did not take the message").arg(m_serverName));
    if (!KvIpc::isAcceptingReply(reply, message))
        return fail(QStringLiteral("the server %1 refused the message").arg(m_serverName));
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WriteWait);
    return true;
}
