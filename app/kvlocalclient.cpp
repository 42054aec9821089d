#include "kvlocalclient.h"
#include "kvipc.h"
#include "kvsingleinstanceplatform.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include <memory>
#include <vector>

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

bool writeAll(QLocalSocket& socket, const QByteArray& bytes)
{
    if (socket.write(bytes) != bytes.size())
        return false;
    socket.flush();
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(WriteWait))
            return false;
    }
    return socket.state() == QLocalSocket::ConnectedState;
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
    return sendAll({ message });
}

bool KvLocalClient::sendAll(const QList<QByteArray>& messages)
{
    m_errorString.clear();
    if (m_serverName.isEmpty())
        return fail(QStringLiteral("no server name"));

    // Every message goes out, on a connection of its own, before any is confirmed: a failure on the way
    // leaves all of them unconfirmed, and the server carries out none.
    std::vector<std::unique_ptr<QLocalSocket>> sockets;
    const QDeadlineTimer retryDeadline(m_retryTime);
    for (const QByteArray& message : messages) {
        auto socket = std::make_unique<QLocalSocket>();
        for (;;) {
            socket->connectToServer(m_serverName, QIODevice::ReadWrite);
            if (socket->waitForConnected(ConnectWait))
                break;
            const QString reason = socket->errorString();
            socket->abort();
            if (retryDeadline.hasExpired())
                return fail(QStringLiteral("cannot connect to %1: %2").arg(m_serverName, reason));
            QThread::msleep(RetryPause);
        }
        // The paths may name private files: they go to a process of this user only.
        if (!KvSingleInstancePlatform::isPeerOfThisUser(socket->socketDescriptor()))
            return fail(QStringLiteral("the server %1 runs as another user").arg(m_serverName));
        if (!writeAll(*socket, KvIpc::buildFrame(KvIpc::askingConfirmation(message))))
            return fail(QStringLiteral("cannot write to %1: %2").arg(m_serverName, socket->errorString()));
        sockets.push_back(std::move(socket));
    }

    const QDeadlineTimer replyDeadline(m_replyTime);
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        QByteArray reply;
        if (!readFrame(*sockets[i], replyDeadline, &reply))
            return fail(QStringLiteral("the server %1 did not take the message").arg(m_serverName));
        if (!KvIpc::isAcceptingReply(reply, messages.at(qsizetype(i))))
            return fail(QStringLiteral("the server %1 refused the message").arg(m_serverName));
    }

    const QByteArray confirmation = KvIpc::buildFrame(KvIpc::buildConfirmation());
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        if (!writeAll(*sockets[i], confirmation)) {
            // The server stopped waiting for it: the messages confirmed before this one are carried out.
            return fail(QStringLiteral("the server %1 took only %2 of %3 messages: %4")
                            .arg(m_serverName)
                            .arg(i)
                            .arg(sockets.size())
                            .arg(sockets[i]->errorString()));
        }
    }
    for (const auto& socket : sockets) {
        socket->disconnectFromServer();
        if (socket->state() != QLocalSocket::UnconnectedState)
            socket->waitForDisconnected(WriteWait);
    }
    return true;
}
