#pragma once
// Window management over the window list: Quit, opening schedule files in new windows without opening a
// file twice, and bringing a window to the front. Static functions only.

#include <QObject>
#include <QString>
#include <QStringList>

class KvMainWindow;

class KvWindowManager : public QObject {
    Q_OBJECT

public:
    KvWindowManager() = delete;

    // Quit: drops the paths still waiting to open and closes every listed window, each from its own 50 ms
    // timer, through its own close decision (which waits for work that turns the event loop to return).
    static void closeAllWindows();
    // Opens an existing file in a new, shown main window; a file already open in a window activates
    // that window instead. Returns the window that shows the file, or null.
    static KvMainWindow* openScheduleWindow(const QString& path);
    // Queues the paths; they open one after the other, 500 ms apart, from the event loop's top level (a
    // tick during a window's load or a dialog opens its window after it).
    static void openScheduleWindows(const QStringList& paths);
    // Leaves the minimized state (other state flags kept), raises and activates.
    static void activateWindow(KvMainWindow* window);

    // The listed window whose current schedule file is `path`, compared as the file system does
    // (canonical paths; letter case counts where the file system's does).
    static KvMainWindow* findWindowShowing(const QString& path, const KvMainWindow* except = nullptr);
    static bool isSameFile(const QString& a, const QString& b);

    // Paths still waiting to open (tests).
    static qsizetype pendingCount();
};
