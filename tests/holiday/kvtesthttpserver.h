#pragma once
// A loopback HTTP server for the holiday download tests: serves fixed bodies by path, and can answer
// 404, stall without answering, or stream an endless body with or without a declared length.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

class KvTestHttpServer : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Serve, // status, headers and the whole body with its Content-Length
        Stall, // read the request and never answer
        StreamWithLength, // announce and send `declaredLength` bytes in chunks
        StreamWithoutLength, // send `declaredLength` bytes in chunks without announcing a length
    };
    struct Route {
        Mode mode = Mode::Serve;
        int status = 200;
        QByteArray body;
        qint64 declaredLength = 0;
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // lower-case names
    };

    explicit KvTestHttpServer(QObject* parent = nullptr);
    ~KvTestHttpServer() override;

    bool listen();
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    void setRoute(const QByteArray& path, const Route& route);
    QList<Request> requests() const { return m_requests; }
    // Answers every stalled request with `route` now.
    void releaseStalled(const Route& route);

signals:
    void requestReceived(const QByteArray& path);

private:
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Route& route);
    void streamMore(QTcpSocket* socket);

    QTcpServer* m_server;
    QHash<QByteArray, Route> m_routes;
    QList<Request> m_requests;
    QList<QPointer<QTcpSocket>> m_stalled;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QHash<QTcpSocket*, qint64> m_remaining;
};

// A route that serves `body` with `status`.
KvTestHttpServer::Route serve(const QByteArray& body, int status = 200);
