#include "kvremote.h"

#include "tvkipccommand.h"

#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTimer>
#include <memory>

Q_LOGGING_CATEGORY(lcPlayer, "orvalume.player", QtInfoMsg)

KvRemote::KvRemote(QObject* parent)
    : QObject(parent)
{
}

QString KvRemote::playerServerName()
{
    return QString::fromLatin1(Tavik::TvkIpcWords::ServerNamePrefix)
        + QString::fromLatin1(Tavik::TvkIpcWords::DefaultWindowId);
}

void KvRemote::checkAlive()
{
    auto* socket = new QLocalSocket;
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    // One outcome per probe: a socket that reports an error after it connected is already gone. The
    // outcome is told from the event loop, never from inside the socket's own signal: its receivers may
    // run a modal box.
    auto finish = [this, socket, timer](void (KvRemote::*outcome)()) {
        timer->stop();
        socket->disconnect(this);
        socket->deleteLater();
        QMetaObject::invokeMethod(this, [this, outcome] { emit(this->*outcome)(); }, Qt::QueuedConnection);
    };
    connect(socket, &QLocalSocket::connected, this, [finish] {
        qCDebug(lcPlayer) << "Process is already running.";
        finish(&KvRemote::orvalumeIsAlive);
    });
    connect(socket, &QLocalSocket::errorOccurred, this, [finish](QLocalSocket::LocalSocketError error) {
        qCDebug(lcPlayer) << "Error: " << error;
        finish(&KvRemote::orvalumeIsNotAlive);
    });
    connect(timer, &QTimer::timeout, this, [finish] { finish(&KvRemote::orvalumeProbeTimedOut); });
    // The socket is parentless: should this object go first, the probe still cleans up after itself.
    connect(this, &QObject::destroyed, socket, &QObject::deleteLater);
    timer->start(m_probeTimeout);
    socket->connectToServer(Tavik::serverSocketPath(playerServerName()), QIODevice::ReadWrite);
}
