/*
 * Runs a TvkIpcServer on its own thread and repeats its signals on the thread that owns this
 * object. Plain requests cross over queued; for a getter the server thread waits a limited time
 * for the owner's answer. The shared link outlives both sides and tells the server thread whether
 * the owner still exists. stopServer() is queued and needs the thread's event loop, so
 * stopServerThread() belongs after serverStopped. Then server and thread object are deleted in
 * turn, and serverThreadDestroyed reports it.
 */
#include "tvkipcserverasync.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace Tavik {

// owner is read and cleared under the mutex; running is atomic, so isRunning() needs no lock.
struct TvkIpcServerAsync::Link {
    QMutex mutex;
    TvkIpcServerAsync* owner = nullptr;
    std::atomic_bool running { false };
};

TvkIpcServerAsync::TvkIpcServerAsync(const QString& name, const QString& id, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_id(id)
{
    m_link = std::make_shared<Link>();
    m_link->owner = this;
}

TvkIpcServerAsync::~TvkIpcServerAsync()
{
    {
        // Waits for a getter that is just posting to this object; later ones find owner null and
        // keep their default.
        QMutexLocker lock(&m_link->mutex);
        m_link->owner = nullptr;
    }
    // Never waits: the thread ends on its own, and its finished chain deletes server and thread.
    if (m_thread)
        m_thread->quit();
}

bool TvkIpcServerAsync::isRunning() const
{
    return m_link->running.load();
}

namespace {
// What a getter's answer travels in between the two threads; shared, so that an answer arriving after
// the server thread gave up writes into memory that still exists.
template <typename T>
struct GetterAnswer {
    QMutex mutex;
    QWaitCondition ready;
    bool answered = false;
    T value {};
};
} // namespace

template <typename T>
void TvkIpcServerAsync::relayGetter(void (TvkIpcServer::*request)(T*), void (TvkIpcServerAsync::*relay)(T*))
{
    // Runs on the server thread, inside the server's emission: the default is already in *value.
    const int timeout = m_getterTimeout;
    std::shared_ptr<Link> link = m_link;
    connect(m_server, request, m_server, [link, relay, timeout](T* value) {
        auto answer = std::make_shared<GetterAnswer<T>>();
        answer->value = *value;
        // Held from the check to the post, so the owner cannot be destroyed in between.
        QMutexLocker ownerLock(&link->mutex);
        TvkIpcServerAsync* target = link->owner;
        if (!target)
            return;
        const bool posted = QMetaObject::invokeMethod(target, [target, relay, answer] {
            T result;
            {
                QMutexLocker lock(&answer->mutex);
                result = answer->value;
            }
            // Emitted without the mutex, because the waiting thread must retake it to give up in
            // time.
            emit(target->*relay)(&result);
            QMutexLocker lock(&answer->mutex);
            answer->value = result;
            answer->answered = true;
            answer->ready.wakeAll();
        }, Qt::QueuedConnection);
        // Released before the wait, or the owner's destructor would block on it for up to the
        // timeout.
        ownerLock.unlock();
        if (!posted)
            return;
        QMutexLocker lock(&answer->mutex);
        // The answer may be there already, and its wake-up gone by. After a timeout *value keeps
        // the default.
        if (!answer->answered)
            answer->ready.wait(&answer->mutex, QDeadlineTimer(timeout));
        if (answer->answered)
            *value = answer->value;
    }, Qt::DirectConnection);
}

void TvkIpcServerAsync::startServer()
{
    // Not cleared when the thread ends, so one object starts its server once.
    if (m_started)
        return;
    m_started = true;
    m_thread = new QThread;
    // No parent, since an object with a parent cannot move to another thread.
    m_server = new TvkIpcServer(m_name, m_id);
    m_server->setConnectionTimeout(m_connectionTimeout);

    TvkIpcServer* server = m_server;
    // The server as context makes this run on its thread, where the listening socket must be
    // created.
    connect(m_thread, &QThread::started, server, [server] { server->startServer(); });
    connect(m_thread, &QThread::finished, server, &QObject::deleteLater);
    QThread* thread = m_thread;
    connect(server, &QObject::destroyed, thread, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, &TvkIpcServerAsync::onServerThreadDestroyed);

    std::shared_ptr<Link> link = m_link;
    // Runs directly on the server thread, so the flag is set before the queued serverStarted is
    // delivered to the owner.
    connect(server, &TvkIpcServer::serverStarted, server, [link] { link->running = true; }, Qt::DirectConnection);
    connect(server, &TvkIpcServer::serverStopped, server, [link] { link->running = false; }, Qt::DirectConnection);
    connect(server, &QObject::destroyed, server, [link] { link->running = false; }, Qt::DirectConnection);

    // Getters cannot be queued like the rest: their pointer leads to a variable on the server
    // thread's stack.
    relayGetter<bool>(&TvkIpcServer::reqGetAutoStart, &TvkIpcServerAsync::reqGetAutoStart);
    relayGetter<QString>(&TvkIpcServer::reqGetDataDir, &TvkIpcServerAsync::reqGetDataDir);
    relayGetter<QString>(&TvkIpcServer::reqGetName, &TvkIpcServerAsync::reqGetName);
    relayGetter<int>(&TvkIpcServer::reqGetPlayingStatus, &TvkIpcServerAsync::reqGetPlayingStatus);
    relayGetter<QRect>(&TvkIpcServer::reqGetRect, &TvkIpcServerAsync::reqGetRect);

    // Everything else reaches the owner thread queued, in the order the server emitted it.
    const auto q = Qt::QueuedConnection;
    connect(server, &TvkIpcServer::dataRecieved, this, &TvkIpcServerAsync::dataRecieved, q);
    connect(server, &TvkIpcServer::reqReload, this, &TvkIpcServerAsync::reqReload, q);
    connect(server, &TvkIpcServer::reqStart, this, &TvkIpcServerAsync::reqStart, q);
    connect(server, &TvkIpcServer::reqStop, this, &TvkIpcServerAsync::reqStop, q);
    connect(server, &TvkIpcServer::reqPause, this, &TvkIpcServerAsync::reqPause, q);
    connect(server, &TvkIpcServer::reqQuit, this, &TvkIpcServerAsync::reqQuit, q);
    connect(server, &TvkIpcServer::reqSetPos, this, &TvkIpcServerAsync::reqSetPos, q);
    connect(server, &TvkIpcServer::reqMoveToScreen, this, &TvkIpcServerAsync::reqMoveToScreen, q);
    connect(server, &TvkIpcServer::reqSetSize, this, &TvkIpcServerAsync::reqSetSize, q);
    connect(server, &TvkIpcServer::reqSetRect, this, &TvkIpcServerAsync::reqSetRect, q);
    connect(server, &TvkIpcServer::reqSetWindowState, this, &TvkIpcServerAsync::reqSetWindowState, q);
    connect(server, &TvkIpcServer::reqSetWindowPinning, this, &TvkIpcServerAsync::reqSetWindowPinning, q);
    connect(server, &TvkIpcServer::reqSetName, this, &TvkIpcServerAsync::reqSetName, q);
    connect(server, &TvkIpcServer::reqSetDataDir, this, &TvkIpcServerAsync::reqSetDataDir, q);
    connect(server, &TvkIpcServer::reqSetAutoStart, this, &TvkIpcServerAsync::reqSetAutoStart, q);
    connect(server, &TvkIpcServer::serverStarted, this, &TvkIpcServerAsync::serverStarted, q);
    connect(server, &TvkIpcServer::serverStartingFailed, this, &TvkIpcServerAsync::serverStartingFailed, q);
    connect(server, &TvkIpcServer::serverStopped, this, &TvkIpcServerAsync::serverStopped, q);
    connect(this, &TvkIpcServerAsync::_stopServer, server, &TvkIpcServer::stopServer, q);

    server->moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
}

void TvkIpcServerAsync::stopServer()
{
    // A signal instead of a call, as the server must close on its own thread. Before startServer()
    // nothing is connected and it has no effect.
    emit _stopServer();
}

void TvkIpcServerAsync::stopServerThread()
{
    if (m_thread)
        m_thread->quit();
}

void TvkIpcServerAsync::onServerThreadDestroyed()
{
    // Both objects are already deleted, so the pointers are cleared first; a handler of the signal
    // may delete this object.
    m_thread = nullptr;
    m_server = nullptr;
    emit serverThreadDestroyed();
}

} // namespace Tavik
