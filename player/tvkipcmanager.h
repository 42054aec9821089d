#pragma once
// The front a player program puts on the control server: starts the threaded server under
// "TvkServer_" + its window id, passes on six of the requests, and on quit stops server and thread in
// order before it reports finished.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

namespace Tavik {

class TvkIpcServerAsync;

class TvkIpcManager : public QObject {
    Q_OBJECT
public:
    explicit TvkIpcManager(const QString& id = QString(), QObject* parent = nullptr);
    ~TvkIpcManager() override;

    QString serverName() const;
    QString serverId() const;
    TvkIpcServerAsync* asyncServer() const { return m_asyncServer; }

public slots:
    void startServer();
    void quit();

signals:
    void finished();
    void reqGetPlayingStatus(int* status);
    void reqQuitApp();
    void reqSetRect(QRect rect);
    void reqMoveToScreen(QPoint pos);
    void reqSetWindowState(int state);
    void reqSetWindowPinning(bool pinning);

private slots:
    void onServerStopped();
    void onServerThreadDestroyed();

private:
    QString m_id;
    TvkIpcServerAsync* m_asyncServer = nullptr;
    bool m_quitting = false;
};

} // namespace Tavik
