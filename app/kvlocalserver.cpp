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
const char AwaitingProperty[] = "kvAwaitingConfirmation";
const char ConfirmationSizeProperty[] = "kvConfirmationBlockSize";
const char RequestProperty[] = "kvRequest";
const char DataProperty[] = "kvRequestData";
// A confirmation is a handful of bytes; anything longer is not one.
constexpr qint32 MaxConfirmationBlock = 64;
} // namespace

KvLocalServer::KvLocalServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QLocalServer::newConnection, this, &KvLocalServer::onNewConnection);
    m_watch.setInterval(WatchInterval);
    connect(&m_watch, &QTimer::timeout, this, &KvLocalServer::watchListening);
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
    m_watch.stop();
    m_lostFor.invalidate();
    m_name = name;
    if (listen(name)) {
        m_socketFile = KvSingleInstancePlatform::serverFileIdentity(m_server.fullServerName());
        m_watch.start();
    }
}

bool KvLocalServer::listen(const QString& name)
{
    if (m_server.isListening())
        m_server.close();
    m_errorString.clear();
    if (name.isEmpty()) {
        m_errorString = QStringLiteral("no server name");
        return false;
    }
    // Listening with access options binds elsewhere and renames the socket into place, which would
    // replace a live server's socket: look for one first.
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200)) {
            probe.abort();
            m_errorString = QStringLiteral("another server already listens under %1").arg(name);
            qCWarning(lcIpc).noquote() << m_errorString;
            return false;
        }
    }
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(name))
        return true;
    if (m_server.serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered above: the name is left over from a process that died.
        QLocalServer::removeServer(name);
        if (m_server.listen(name))
            return true;
    }
    m_errorString = QStringLiteral("cannot listen under %1: %2").arg(name, m_server.errorString());
    qCWarning(lcIpc).noquote() << m_errorString;
    return false;
}

void KvLocalServer::start()
{
    QString problem;
    const QString name = KvIpc::serverName(&problem);
    start(name);
    if (name.isEmpty())
        m_errorString = problem;
}

void KvLocalServer::stop()
{
    m_watch.stop();
    m_lostFor.invalidate();
    m_name.clear();
    m_server.close();
}

int KvLocalServer::openConnections() const
{
    // Accepted connections are children of the QLocalServer; a dropped one stays until its deferred
    // deletion, but its descriptor is closed already.
    int count = 0;
    const auto sockets = m_server.findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly);
    for (const QLocalSocket* socket : sockets) {
        if (socket->state() != QLocalSocket::UnconnectedState)
            ++count;
    }
    return count;
}

void KvLocalServer::watchListening()
{
    // Qt closes the listening socket, and removes its file, when an accept fails (no descriptor left, for
    // one), and says nothing; the file may also be removed under the server. Later starts would then find
    // the lock held and nobody to take their files.
    if (m_server.isListening()
        && KvSingleInstancePlatform::serverFileIdentity(m_server.fullServerName()) == m_socketFile)
        return;
    if (!m_lostFor.isValid()) {
        m_lostFor.start();
        qCWarning(lcIpc).noquote() << "the server's socket under" << m_name << "is lost; listening again";
    }
    // Closing removes what is at the name now: at best nothing, else something in the way of listening.
    m_server.close();
    if (listen(m_name)) {
        m_socketFile = KvSingleInstancePlatform::serverFileIdentity(m_server.fullServerName());
        m_lostFor.invalidate();
        qCDebug(lcIpc).noquote() << "listening again under" << m_name;
        return;
    }
    if (m_lostFor.elapsed() < ListenAgainTime)
        return;
    m_watch.stop();
    m_lostFor.invalidate();
    qCWarning(lcIpc).noquote() << "giving up listening under" << m_name;
    emit listeningLost();
}

void KvLocalServer::onNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!KvSingleInstancePlatform::isPeerOfThisUser(socket->socketDescriptor())) {
            qCWarning(lcIpc) << "refusing a connection from a process of another user";
            drop(socket);
            continue;
        }
        if (openConnections() > MaxConnections) {
            qCDebug(lcIpc) << "closing a connection beyond the" << MaxConnections << "held at once";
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
    socket->setProperty(AwaitingProperty, false);
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

KvLocalServer::FrameState KvLocalServer::takeFrame(
    QLocalSocket* socket, const char* sizeProperty, qint32 maxBlockSize, QByteArray* message)
{
    quint32 blockSize = socket->property(sizeProperty).toUInt();
    if (blockSize == 0) {
        if (socket->bytesAvailable() < qint64(sizeof(qint32)))
            return FrameIncomplete;
        QDataStream in(socket);
        in.setVersion(KvIpc::StreamVersion);
        qint32 size = 0;
        in >> size;
        // The block holds at least the message length; anything bigger than the limit is refused.
        if (size < qint32(sizeof(quint32)) || size > maxBlockSize) {
            qCDebug(lcIpc) << "refusing a frame with block size" << size;
            return FrameRefused;
        }
        blockSize = quint32(size);
        socket->setProperty(sizeProperty, blockSize);
    }
    if (socket->bytesAvailable() < qint64(blockSize))
        return FrameIncomplete;

    const QByteArray block = socket->read(blockSize);
    QDataStream in(block);
    in.setVersion(KvIpc::StreamVersion);
    quint32 length = 0;
    in >> length;
    if (length != blockSize - sizeof(quint32)) {
        qCDebug(lcIpc) << "refusing a frame whose message length" << length << "does not fit its block";
        return FrameRefused;
    }
    *message = block.mid(sizeof(quint32));
    return FrameComplete;
}

void KvLocalServer::readClientData()
{
    if (auto* socket = qobject_cast<QLocalSocket*>(sender()))
        readFrom(socket);
}

void KvLocalServer::readFrom(QLocalSocket* socket)
{
    if (socket->property(AwaitingProperty).toBool()) {
        readConfirmation(socket);
        return;
    }
    if (socket->property(DoneProperty).toBool()) {
        // One message per connection: anything after it is discarded.
        socket->readAll();
        return;
    }

    QByteArray message;
    const FrameState state = takeFrame(socket, BlockSizeProperty, KvIpc::MaxBlockSize, &message);
    if (state == FrameIncomplete)
        return;
    socket->setProperty(DoneProperty, true);
    QVariant data;
    const KvIpc::Request request
        = state == FrameComplete ? KvIpc::parseMessage(message, &data) : KvIpc::NoRequest;
    if (request == KvIpc::NoRequest) {
        drop(socket);
        return;
    }
    // The answer tells the sender that its paths arrived; a refused message gets none.
    socket->write(KvIpc::buildFrame(
        KvIpc::buildReply(request, request == KvIpc::OpenFiles ? int(data.toStringList().size()) : 0)));
    if (KvIpc::asksConfirmation(message)) {
        socket->setProperty(AwaitingProperty, true);
        socket->setProperty(RequestProperty, int(request));
        socket->setProperty(DataProperty, data);
        QTimer::singleShot(m_confirmationTimeout, socket, [this, socket] {
            if (!socket->property(AwaitingProperty).toBool())
                return;
            // What the sender wrote in time is still read (and confirms the request); a confirmation
            // sent from now on fails on the sender's side, so that both sides agree it was too late.
            if (!KvSingleInstancePlatform::closeForReading(socket->socketDescriptor()))
                drop(socket);
        });
        if (socket->bytesAvailable() > 0)
            readConfirmation(socket);
        return;
    }
    finish(socket, request, data);
}

void KvLocalServer::readConfirmation(QLocalSocket* socket)
{
    QByteArray message;
    const FrameState state = takeFrame(socket, ConfirmationSizeProperty, MaxConfirmationBlock, &message);
    if (state == FrameIncomplete)
        return;
    if (state == FrameRefused || message != KvIpc::buildConfirmation()) {
        drop(socket);
        return;
    }
    socket->setProperty(AwaitingProperty, false);
    finish(socket, KvIpc::Request(socket->property(RequestProperty).toInt()), socket->property(DataProperty));
}

void KvLocalServer::finish(QLocalSocket* socket, KvIpc::Request request, const QVariant& data)
{
    disconnect(socket, &QLocalSocket::readyRead, this, &KvLocalServer::readClientData);
    socket->disconnectFromServer();
    if (socket->state() == QLocalSocket::UnconnectedState)
        socket->deleteLater();
    emit requestReceived(request, data);
}

void KvLocalServer::handleDisconnect()
{
    auto* socket = qobject_cast<QLocalSocket*>(sender());
    if (!socket)
        return;
    if (socket->property(AwaitingProperty).toBool()) {
        // A confirmation that came with the end of the connection still counts.
        readConfirmation(socket);
        if (socket->property(AwaitingProperty).toBool()) {
            qCDebug(lcIpc) << "dropping a request whose sender did not confirm it";
            drop(socket);
            return;
        }
    }
    socket->deleteLater();
}
