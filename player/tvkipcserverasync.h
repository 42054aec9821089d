#pragma once
// Runs a TvkIpcServer on a thread of its own and re-emits its signals on the thread that owns this
// object. A getter is answered on the owner thread while the server thread waits for the answer, at
// most a bounded time, after which the request gets the default; the owner thread never waits.

#include "tvkipcserver.h"

#include <QObject>

#include <memory>

class QThread;

namespace Tavik {

class TvkIpcServerAsync : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultGetterTimeout = 5000;

    explicit TvkIpcServerAsync(const QString& name = QString(), const QString& id = QString(),
        QObject* parent = nullptr);
    ~TvkIpcServerAsync() override;

    bool isRunning() const;
    // How long the server thread waits for the owner thread to answer a getter.
    void setGetterTimeout(int ms) { m_getterTimeout = ms; }
    // Passed to the server this object creates.
    void setConnectionTimeout(int ms) { m_connectionTimeout = ms; }

public slots:
    void startServer();
    void stopServer();
    void stopServerThread();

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
    void _stopServer();
    void serverThreadDestroyed();

protected slots:
    void onServerThreadDestroyed();

private:
    template <typename T>
    void relayGetter(void (TvkIpcServer::*request)(T*), void (TvkIpcServerAsync::*relay)(T*));

    struct Link;

    // What the server thread may read of this object; the destructor cuts it under its mutex.
    std::shared_ptr<Link> m_link;
    TvkIpcServer* m_server = nullptr;
    QThread* m_thread = nullptr;
    bool m_started = false;
    QString m_name;
    QString m_id;
    int m_getterTimeout = DefaultGetterTimeout;
    int m_connectionTimeout = TvkIpcServer::DefaultConnectionTimeout;
};

} // namespace Tavik
