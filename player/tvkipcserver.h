#pragma once
// A local server of the player-control protocol: one request frame and one reply frame per connection,
// every accepted request raised as a signal. Connections are handled by events on the server's thread,
// each with a deadline, so a silent peer never holds up another one.

#include "tvkipccommand.h"

#include <QLocalServer>
#include <QMutex>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QLocalSocket;

namespace Tavik {

class TvkIpcServer : public QLocalServer {
    Q_OBJECT
public:
    static constexpr int DefaultConnectionTimeout = 30000;
    static constexpr int ListenAttempts = 5;
    static constexpr int ListenRetryDelay = 10;

    explicit TvkIpcServer(const QString& name = QString(), const QString& id = QString(),
        QObject* parent = nullptr);
    ~TvkIpcServer() override;

    bool isRunning() const;
    QString id() const { return m_id; }
    // How long a connection may take to deliver its request; a peer silent that long is closed.
    void setConnectionTimeout(int ms) { m_connectionTimeout = ms; }
    int connectionTimeout() const { return m_connectionTimeout; }

    TvkIpcMessage processCommand(const TvkIpcMessage& request);

public slots:
    bool startServer(const QString& name, const QString& id);
    bool startServer(const QString& name) { return startServer(name, QString()); }
    bool startServer() { return startServer(QString(), QString()); }
    void stopServer();

signals:
    void dataRecieved(QString data);
    void reqReload();
    void reqStart();
    void reqStop();
    void reqPause();
    void reqQuit();
    void reqSetPos(QPoint pos);
    void reqMoveToScreen(QPoint pos);
    void reqSetSize(QSize size);
    void reqSetRect(QRect rect);
    void reqSetWindowState(int state);
    void reqSetWindowPinning(bool pinning);
    void reqSetName(QString name);
    void reqSetDataDir(QString path);
    void reqSetAutoStart(bool isStart);
    void reqGetRect(QRect* rect);
    void reqGetName(QString* name);
    void reqGetDataDir(QString* path);
    void reqGetAutoStart(bool* isStart);
    void reqGetPlayingStatus(int* status);
    void serverStarted();
    void serverStartingFailed();
    void serverStopped();

private slots:
    void startServerWithRepeat(const QString& name, int counter);
    void onConnected();

private:
    void setRunning(bool running);
    void handleConnection(QLocalSocket* socket);
    void listenOrRetry(const QString& name, int counter);
    void retryOrFail(const QString& name, int counter);
    // Connects to the name without waiting; `done` learns whether nobody answered (a stale file).
    void probeName(const QString& name, std::function<void(bool stale)> done);

    QString m_name;
    QString m_id;
    bool m_running = false;
    mutable QMutex m_mutex;
    int m_connectionTimeout = DefaultConnectionTimeout;
};

} // namespace Tavik
