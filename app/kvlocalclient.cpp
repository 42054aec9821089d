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

enum class ReadResult { Read, Closed, Failed };

// Reads one frame from the socket until the deadline. Closed: the server closed the connection before a
// byte of an answer came; Failed: anything else that is no answer (silence, a broken frame).
ReadResult readFrame(QLocalSocket& socket, const QDeadlineTimer& deadline, QByteArray* message)
{
    qint32 blockSize = -1;
    for (;;) {
        if (blockSize < 0 && socket.bytesAvailable() >= qint64(sizeof(qint32))) {
            QDataStream in(&socket);
            in.setVersion(KvIpc::StreamVersion);
            in >> blockSize;
            if (blockSize < qint32(sizeof(quint32)) || blockSize > MaxReplyBlock)
                return ReadResult::Failed;
        }
        if (blockSize >= 0 && socket.bytesAvailable() >= blockSize) {
            const QByteArray block = socket.read(blockSize);
            QDataStream in(block);
            in.setVersion(KvIpc::StreamVersion);
            quint32 length = 0;
            in >> length;
            if (length != quint32(blockSize) - sizeof(quint32))
                return ReadResult::Failed;
            *message = block.mid(sizeof(quint32));
            return ReadResult::Read;
        }
        if (socket.state() != QLocalSocket::ConnectedState) {
            return blockSize < 0 && socket.bytesAvailable() == 0 ? ReadResult::Closed : ReadResult::Failed;
        }
        if (deadline.hasExpired())
            return ReadResult::Failed;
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

KvLocalClient::Delivery KvLocalClient::deliver(
    const QByteArray& message, const QDeadlineTimer& retryDeadline, std::unique_ptr<QLocalSocket>* out)
{
    auto socket = std::make_unique<QLocalSocket>();
    for (;;) {
        socket->connectToServer(m_serverName, QIODevice::ReadWrite);
        if (socket->waitForConnected(ConnectWait))
            break;
        const QString reason = socket->errorString();
        socket->abort();
        if (retryDeadline.hasExpired()) {
            fail(QStringLiteral("cannot connect to %1: %2").arg(m_serverName, reason));
            return Delivery::Failed;
        }
        QThread::msleep(RetryPause);
    }
    // The paths may name private files: they go to a process of this user only.
    if (!KvSingleInstancePlatform::isPeerOfThisUser(socket->socketDescriptor())) {
        fail(QStringLiteral("the server %1 runs as another user").arg(m_serverName));
        return Delivery::Failed;
    }
    const bool written = writeAll(*socket, KvIpc::buildFrame(KvIpc::askingConfirmation(message)));
    const QString reason = socket->errorString();
    *out = std::move(socket);
    if (written)
        return Delivery::Written;
    if ((*out)->state() != QLocalSocket::ConnectedState)
        return Delivery::Closed;
    fail(QStringLiteral("cannot write to %1: %2").arg(m_serverName, reason));
    return Delivery::Failed;
}

bool KvLocalClient::sendAll(const QList<QByteArray>& messages)
{
    m_errorString.clear();
    if (m_serverName.isEmpty())
        return fail(QStringLiteral("no server name"));

    // A server that holds all the connections it may closes a further one at once, without an answer and
    // without carrying anything out; so does one that is just going. Within the connect time such a
    // connection is made anew, as one to a server that is not listening yet: a start that comes while a
    // flood of connections is being dropped still hands over.
    const QDeadlineTimer retryDeadline(m_retryTime);
    auto deliverAgain = [&](const QByteArray& message, std::unique_ptr<QLocalSocket>* socket) {
        for (;;) {
            switch (deliver(message, retryDeadline, socket)) {
            case Delivery::Written:
                return true;
            case Delivery::Failed:
                return false;
            case Delivery::Closed:
                if (retryDeadline.hasExpired())
                    return fail(QStringLiteral("the server %1 closed the connection").arg(m_serverName));
                QThread::msleep(RetryPause);
                break;
            }
        }
    };

    // Every message goes out, on a connection of its own, before any is confirmed: a failure on the way
    // leaves all of them unconfirmed, and the server carries out none.
    std::vector<std::unique_ptr<QLocalSocket>> sockets(std::size_t(messages.size()));
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        if (!deliverAgain(messages.at(qsizetype(i)), &sockets[i]))
            return false;
    }

    QDeadlineTimer replyDeadline(m_replyTime);
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        const QByteArray& message = messages.at(qsizetype(i));
        QByteArray reply;
        for (;;) {
            const ReadResult result = readFrame(*sockets[i], replyDeadline, &reply);
            if (result == ReadResult::Read)
                break;
            if (result == ReadResult::Failed || retryDeadline.hasExpired())
                return fail(QStringLiteral("the server %1 did not take the message").arg(m_serverName));
            QThread::msleep(RetryPause);
            if (!deliverAgain(message, &sockets[i]))
                return false;
            replyDeadline = QDeadlineTimer(m_replyTime);
        }
        if (!KvIpc::isAcceptingReply(reply, message))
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
