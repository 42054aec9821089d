#include "kvwindowmanager.h"
#include "kvcalendarmanager.h"
#include "kveventpump.h"
#include "kvmainwindow.h"
#include "kvwindowlist.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QQueue>
#include <QTimer>

namespace {
constexpr int OpenInterval = 500;
constexpr int CloseDelay = 50;

// Paths from the command line and from later processes, opened one per tick: no nested event loops,
// so a request that arrives meanwhile simply joins the queue. A tick that comes while the event loop
// turns inside some work (a window's load among them) opens its window after that work has returned.
struct OpenQueue {
    QQueue<QString> paths;
    QTimer* timer = nullptr;
    bool opening = false; // a window waits for the event loop's top level to open
};

OpenQueue& openQueue()
{
    static OpenQueue queue;
    return queue;
}

void openNext()
{
    OpenQueue& queue = openQueue();
    if (queue.paths.isEmpty()) {
        queue.timer->stop();
        return;
    }
    if (queue.opening)
        return;
    queue.opening = true;
    KvEventPump::whenIdle(queue.timer, [] {
        OpenQueue& queue = openQueue();
        queue.opening = false;
        if (!queue.paths.isEmpty())
            KvWindowManager::openScheduleWindow(queue.paths.dequeue());
    });
}
} // namespace

void KvWindowManager::closeAllWindows()
{
    // Quit takes the files still waiting to open with it: they would open after the windows closed.
    openQueue().paths.clear();
    const QList<const KvMainWindow*> windows = KvWindowList::instance()->windows();
    for (const KvMainWindow* window : windows) {
        auto* target = const_cast<KvMainWindow*>(window);
        QTimer::singleShot(CloseDelay, target, [target] { target->close(); });
    }
}

bool KvWindowManager::isSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    QString pathA = infoA.canonicalFilePath();
    QString pathB = infoB.canonicalFilePath();
    // A file not created yet has no canonical path: compare the cleaned absolute paths instead.
    if (pathA.isEmpty())
        pathA = QDir::cleanPath(infoA.absoluteFilePath());
    if (pathB.isEmpty())
        pathB = QDir::cleanPath(infoB.absoluteFilePath());
#ifdef Q_OS_WIN
    return pathA.compare(pathB, Qt::CaseInsensitive) == 0;
#else
    return pathA == pathB;
#endif
}

KvMainWindow* KvWindowManager::findWindowShowing(const QString& path, const KvMainWindow* except)
{
    const QList<const KvMainWindow*> windows = KvWindowList::instance()->windows();
    for (const KvMainWindow* window : windows) {
        if (window == except)
            continue;
        if (isSameFile(window->currentSchedulePath(), path))
            return const_cast<KvMainWindow*>(window);
    }
    return nullptr;
}

KvMainWindow* KvWindowManager::openScheduleWindow(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return nullptr;
    const QString absolute = info.absoluteFilePath();
    if (KvMainWindow* open = findWindowShowing(absolute)) {
        activateWindow(open);
        return open;
    }
    auto* window = new KvMainWindow(absolute, nullptr);
    window->show();
    return window;
}

void KvWindowManager::openScheduleWindows(const QStringList& paths)
{
    OpenQueue& queue = openQueue();
    if (!queue.timer) {
        queue.timer = new QTimer;
        queue.timer->setInterval(OpenInterval);
        QObject::connect(queue.timer, &QTimer::timeout, openNext);
    }
    for (const QString& path : paths)
        queue.paths.enqueue(path);
    if (!queue.timer->isActive() && !queue.paths.isEmpty()) {
        queue.timer->start();
        openNext();
    }
}

qsizetype KvWindowManager::pendingCount()
{
    return openQueue().paths.size();
}

void KvWindowManager::activateWindow(KvMainWindow* window)
{
    if (!window)
        return;
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}
