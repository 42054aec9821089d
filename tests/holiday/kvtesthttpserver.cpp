/*
 * Answers HTTP requests on the loopback interface from a table of prepared routes. Bytes are
 * collected per socket until the request head is complete; the request is then recorded and its
 * route answered at once, streamed in chunks, or held back until releaseStalled(). The per-socket
 * maps are keyed by raw pointer and lose their entries when the socket is destroyed. All of it
 * runs on socket signals, so the server's thread needs a running event loop.
 */
#include "kvtesthttpserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr qint64 StreamChunkSize = 16 * 1024;

// Statuses other than 200 and 404 get a filler phrase, for example "500 Status"; clients go by the
// number.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

KvTestHttpServer::KvTestHttpServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this]() {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { readRequest(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QObject::destroyed, this, [this, socket]() {
                m_buffers.remove(socket);
                m_remaining.remove(socket);
            });
        }
    });
}

KvTestHttpServer::~KvTestHttpServer() = default;

bool KvTestHttpServer::listen()
{
    // Port 0 lets the system pick a free port, so baseUrl() is only useful after this has
    // succeeded.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString KvTestHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

void KvTestHttpServer::setRoute(const QByteArray& path, const Route& route)
{
    m_routes.insert(path, route);
}

void KvTestHttpServer::releaseStalled(const Route& route)
{
    // Works on a copy with the member already cleared, so each socket is released once. Clients
    // that have gone meanwhile show up as null or unconnected and are skipped.
    const auto stalled = m_stalled;
    m_stalled.clear();
    for (const QPointer<QTcpSocket>& socket : stalled) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            answer(socket, route);
    }
}

void KvTestHttpServer::readRequest(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // A head may arrive in several pieces; what came so far stays in the buffer for the next
    // readyRead.
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // Drops whatever followed the head too, so a request body is not kept.
    buffer.clear();
    Request request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Splits at the first colon only, so a value may contain more of them: "X-Key: a:b" is
        // stored as "x-key" with "a:b". Lower-case names make lookups independent of the client's
        // spelling.
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    m_requests.append(request);
    // Emitted before the route is looked up, so a directly connected slot can still set the route
    // for this very request.
    emit requestReceived(request.path);

    const auto route = m_routes.constFind(request.path);
    if (route == m_routes.cend()) {
        Route notFound;
        notFound.status = 404;
        notFound.body = "not found";
        answer(socket, notFound);
        return;
    }
    if (route->mode == Mode::Stall) {
        m_stalled.append(socket);
        return;
    }
    answer(socket, *route);
}

void KvTestHttpServer::answer(QTcpSocket* socket, const Route& route)
{
    QByteArray head
        = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) + "\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    switch (route.mode) {
    case Mode::Serve:
    // A stalled socket can be released with a route whose mode is Stall; it is then served like a
    // normal one.
    case Mode::Stall:
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n\r\n";
        socket->write(head + route.body);
        // Closes only after the pending data has been written.
        socket->disconnectFromHost();
        return;
    case Mode::StreamWithLength:
        head += "Content-Length: " + QByteArray::number(route.declaredLength) + "\r\n";
        break;
    case Mode::StreamWithoutLength:
        // With no length in the head, the client can tell the end of the body only by the closed
        // connection.
        break;
    }
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    // Feed the body in chunks as the socket drains, so the client sees it arrive over time.
    m_remaining.insert(socket, route.declaredLength);
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket]() {
        if (socket->bytesToWrite() == 0)
            streamMore(socket);
    });
    streamMore(socket);
}

void KvTestHttpServer::streamMore(QTcpSocket* socket)
{
    if (socket->state() != QAbstractSocket::ConnectedState || !m_remaining.contains(socket))
        return;
    qint64& remaining = m_remaining[socket];
    if (remaining <= 0) {
        m_remaining.remove(socket);
        socket->disconnectFromHost();
        return;
    }
    // A declared length of 40000 goes out as 16384, 16384 and 7232 bytes; the next call finds 0
    // left and closes the connection.
    const qint64 size = qMin(remaining, StreamChunkSize);
    remaining -= size;
    socket->write(QByteArray(size, 'x'));
}

// The mode is left at the default of Route.
KvTestHttpServer::Route serve(const QByteArray& body, int status)
{
    KvTestHttpServer::Route route;
    route.body = body;
    route.status = status;
    return route;
}
