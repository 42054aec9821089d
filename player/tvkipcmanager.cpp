/*
 * Owns the threaded control server and takes it down step by step through signals. While it runs,
 * quit() asks it to stop, serverStopped then ends the thread, and serverThreadDestroyed deletes
 * the object and reports finished; otherwise quit() reports finished directly. m_quitting starts
 * that chain once and is not reset.
 */
#include "tvkipcmanager.h"

#include "tvkipccommand.h"
#include "tvkipcserverasync.h"

namespace Tavik {

TvkIpcManager::TvkIpcManager(const QString& id, QObject* parent)
    : QObject(parent)
    , m_id(id)
{
}

TvkIpcManager::~TvkIpcManager()
{
    delete m_asyncServer;
}

QString TvkIpcManager::serverId() const
{
    return m_id.isEmpty() ? QString::fromLatin1(TvkIpcWords::DefaultWindowId) : m_id;
}

QString TvkIpcManager::serverName() const
{
    return QString::fromLatin1(TvkIpcWords::ServerNamePrefix) + serverId();
}

void TvkIpcManager::startServer()
{
    if (m_asyncServer)
        return;
    // Has no parent, so the destructor or the end of the quit chain must delete it.
    m_asyncServer = new TvkIpcServerAsync(serverName(), serverId());
    connect(m_asyncServer, &TvkIpcServerAsync::serverStopped, this, &TvkIpcManager::onServerStopped);
    connect(m_asyncServer, &TvkIpcServerAsync::serverThreadDestroyed, this,
        &TvkIpcManager::onServerThreadDestroyed);
    connect(m_asyncServer, &TvkIpcServerAsync::reqGetPlayingStatus, this, &TvkIpcManager::reqGetPlayingStatus);
    connect(m_asyncServer, &TvkIpcServerAsync::reqQuit, this, &TvkIpcManager::reqQuitApp);
    connect(m_asyncServer, &TvkIpcServerAsync::reqSetRect, this, &TvkIpcManager::reqSetRect);
    connect(m_asyncServer, &TvkIpcServerAsync::reqMoveToScreen, this, &TvkIpcManager::reqMoveToScreen);
    connect(m_asyncServer, &TvkIpcServerAsync::reqSetWindowState, this, &TvkIpcManager::reqSetWindowState);
    connect(m_asyncServer, &TvkIpcServerAsync::reqSetWindowPinning, this, &TvkIpcManager::reqSetWindowPinning);
    m_asyncServer->startServer();
}

void TvkIpcManager::quit()
{
    if (m_quitting)
        return;
    m_quitting = true;
    if (!m_asyncServer) {
        emit finished();
        return;
    }
    // Not listening yet or any more: the object is deleted at once, and its destructor asks the
    // thread to end without waiting for it.
    if (!m_asyncServer->isRunning()) {
        delete m_asyncServer;
        m_asyncServer = nullptr;
        emit finished();
        return;
    }
    m_asyncServer->stopServer();
}

void TvkIpcManager::onServerStopped()
{
    // A stop outside quit() leaves the thread alone.
    if (m_quitting && m_asyncServer)
        m_asyncServer->stopServerThread();
}

void TvkIpcManager::onServerThreadDestroyed()
{
    if (!m_asyncServer)
        return;
    // Called from the async object's last statement of its own slot: nothing touches it after this.
    TvkIpcServerAsync* server = m_asyncServer;
    // Cleared before finished goes out, so its handlers already find asyncServer() null.
    m_asyncServer = nullptr;
    delete server;
    emit finished();
}

} // namespace Tavik
