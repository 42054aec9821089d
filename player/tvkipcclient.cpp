/*
 * Sends queued messages one at a time, each over its own connection, and reports the reply. send()
 * queues, startNext() connects, onConnected() writes the frame and onRecieved() collects the
 * answer. Success and failure both pass through finishCurrent(), which closes the connection and
 * schedules the next request. m_busy marks a request in progress, and handlers that find it false
 * ignore what they get.
 */
#include "tvkipcclient.h"

#include <QTimer>

namespace Tavik {

TvkIpcClient::TvkIpcClient(const QString& serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(serverName)
    , m_socket(new QLocalSocket(this))
    , m_deadline(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] { fail(QLocalSocket::SocketTimeoutError); });
    connect(m_socket, &QLocalSocket::connected, this, &TvkIpcClient::onConnected);
    connect(m_socket, &QLocalSocket::readyRead, this, &TvkIpcClient::onRecieved);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &TvkIpcClient::onErrorOccured);
    connect(m_socket, &QLocalSocket::stateChanged, this, &TvkIpcClient::onStateChanged);
}

TvkIpcClient::~TvkIpcClient()
{
    // Disconnected first, so that abort() cannot call back into an object being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

// True means queued, not delivered. Starting from the event loop keeps the outcome from being
// signalled inside this call.
bool TvkIpcClient::send(const QString& message, const QString& name)
{
    const QString target = name.isEmpty() ? m_serverName : name;
    if (target.isEmpty())
        return false;
    m_queue.append({ message, target });
    if (!m_busy)
        QTimer::singleShot(0, this, &TvkIpcClient::startNext);
    return true;
}

void TvkIpcClient::startNext()
{
    // Several calls to send() in one turn each schedule a start; the extra ones end here.
    if (m_busy || m_queue.isEmpty())
        return;
    m_current = m_queue.takeFirst();
    m_busy = true;
    m_reader = TvkIpcFrame::Reader();
    // Started before connecting, because a connection can fail within the call, and
    // finishCurrent() must then find the timer to stop. It covers the whole request, up to the
    // complete reply.
    m_deadline->start(m_timeout);
    m_socket->connectToServer(serverSocketPath(m_current.target), QIODevice::ReadWrite);
}

void TvkIpcClient::onConnected()
{
    if (!m_busy)
        return;
    const QByteArray frame = TvkIpcFrame::encode(m_current.message);
    if (m_socket->write(frame) != frame.size()) {
        fail(QLocalSocket::OperationError);
        return;
    }
    m_socket->flush();
}

void TvkIpcClient::onRecieved()
{
    if (!m_busy)
        return;
    // A reply may arrive in pieces, so the reader keeps them until the frame is complete.
    const auto state = m_reader.feed(m_socket->readAll());
    if (state == TvkIpcFrame::Reader::State::Incomplete)
        return;
    if (state == TvkIpcFrame::Reader::State::Invalid) {
        fail(QLocalSocket::OperationError);
        return;
    }
    const QString reply = m_reader.text();
    // Finished before the signal, so a receiver can call send() again.
    finishCurrent();
    emit recieved(reply);
}

void TvkIpcClient::onErrorOccured(QLocalSocket::LocalSocketError error)
{
    // The server closing after its reply is the normal end of a request, not a failure.
    if (error == QLocalSocket::PeerClosedError && !m_busy)
        return;
    if (m_busy)
        fail(error);
}

void TvkIpcClient::onStateChanged(QLocalSocket::LocalSocketState state)
{
    emit stateChanged(state);
}

void TvkIpcClient::fail(QLocalSocket::LocalSocketError error)
{
    if (!m_busy)
        return;
    finishCurrent();
    emit errorOccured(error);
}

void TvkIpcClient::finishCurrent()
{
    m_deadline->stop();
    m_busy = false;
    m_socket->disconnect(this, nullptr);
    m_socket->abort();
    // Re-attach after abort so the closing of this request reports nothing.
    connect(m_socket, &QLocalSocket::connected, this, &TvkIpcClient::onConnected);
    connect(m_socket, &QLocalSocket::readyRead, this, &TvkIpcClient::onRecieved);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &TvkIpcClient::onErrorOccured);
    connect(m_socket, &QLocalSocket::stateChanged, this, &TvkIpcClient::onStateChanged);
    if (!m_queue.isEmpty())
        QTimer::singleShot(0, this, &TvkIpcClient::startNext);
}

} // namespace Tavik
