#include "kvlocalserver.h"
#include "kvsingleinstanceplatform.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcIpc, "orvalume.ipc", QtInfoMsg)

namespace {
const char BlockSizeProperty[] = "currentBlockSize";
const char DoneProperty[] = "kvMessageRead";
} // namespace

KvLocalServer::KvLocalServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QLocalServer::newConnection, this, &KvLocalServer::onNewConnection);
}

KvLocalServer::~KvLocalServer()
{
    if (m_server.isListening())
        m_server.close();
}

void KvLocalServer::start(const QString& name)
{
    if (m_server.isListening() && m_server.serverName() == name)
        return;
    if (m_server.isListening())
        m_server.close();
    // Listening with access options binds elsewhere and renames the socket into place, which would
    // replace a live server's socket: look for one first.
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200)) {
            probe.abort();
            qCWarning(lcIpc) << "another server already listens under" << name;
            return;
        }
    }
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(name))
        return;
    if (m_server.serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered above: the name is left over from a process that died.
        QLocalServer::removeServer(name);
        if (m_server.listen(name))
            return;
    }
    qCWarning(lcIpc) << "cannot listen under" << name << ':' << m_server.errorString();
}

void KvLocalServer::start()
{
    start(KvIpc::serverName());
}

void KvLocalServer::stop()
{
    m_server.close();
}

void KvLocalServer::onNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!KvSingleInstancePlatform::isPeerOfThisUser(socket->socketDescriptor())) {
            qCWarning(lcIpc) << "refusing a connection from a process of another user";
            drop(socket);
            continue;
        }
        socket->setProperty(BlockSizeProperty, quint32(0));
        connect(socket, &QLocalSocket::readyRead, this, &KvLocalServer::readClientData);
        connect(socket, &QLocalSocket::disconnected, this, &KvLocalServer::handleDisconnect);
        QTimer::singleShot(m_connectionTimeout, socket, [this, socket] {
            if (!socket->property(DoneProperty).toBool()) {
                qCDebug(lcIpc) << "dropping a connection that did not finish its message";
                drop(socket);
            }
        });
        if (socket->bytesAvailable() > 0)
            QMetaObject::invokeMethod(socket, "readyRead", Qt::QueuedConnection);
    }
}

void KvLocalServer::drop(QLocalSocket* socket)
{
    socket->setProperty(DoneProperty, true);
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

void KvLocalServer::readClientData()
{
    auto* socket = qobject_cast<QLocalSocket*>(sender());
    if (!socket)
        return;
    if (socket->property(DoneProperty).toBool()) {
        // One message per connection: anything after it is discarded.
        socket->readAll();
        return;
    }

    quint32 blockSize = socket->property(BlockSizeProperty).toUInt();
    if (blockSize == 0) {
        if (socket->bytesAvailable() < qint64(sizeof(qint32)))
            return;
        QDataStream in(socket);
        in.setVersion(KvIpc::StreamVersion);
        qint32 size = 0;
        in >> size;
        // The block holds at least the message length; anything bigger than the limit is refused.
        if (size < qint32(sizeof(quint32)) || size > KvIpc::MaxBlockSize) {
            qCDebug(lcIpc) << "refusing a frame with block size" << size;
            drop(socket);
            return;
        }
        blockSize = quint32(size);
        socket->setProperty(BlockSizeProperty, blockSize);
    }
    if (socket->bytesAvailable() < qint64(blockSize))
        return;

    const QByteArray block = socket->read(blockSize);
    socket->setProperty(DoneProperty, true);
    QDataStream in(block);
    in.setVersion(KvIpc::StreamVersion);
    quint32 length = 0;
    in >> length;
    KvIpc::Request request = KvIpc::NoRequest;
    QVariant data;
    if (length == blockSize - sizeof(quint32))
        request = KvIpc::parseMessage(block.mid(sizeof(quint32)), &data);
    else
        qCDebug(lcIpc) << "refusing a frame whose message length" << length << "does not fit its block";
    if (request == KvIpc::NoRequest) {
        drop(socket);
        return;
    }
    // The answer tells the sender that its paths arrived; a refused message gets none.
    disconnect(socket, &QLocalSocket::readyRead, this, &KvLocalServer::readClientData);
    socket->write(KvIpc::buildFrame(
        KvIpc::buildReply(request, request == KvIpc::OpenFiles ? int(data.toStringList().size()) : 0)));
    socket->disconnectFromServer();
    if (socket->state() == QLocalSocket::UnconnectedState)
        socket->deleteLater();
    emit requestReceived(request, data);
}

void KvLocalServer::handleDisconnect()
{
    if (auto* socket = qobject_cast<QLocalSocket*>(sender()))
        socket->deleteLater();
}
