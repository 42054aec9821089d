#pragma once
// What a window's calendar manager needs of the main window that owns it. The shell's main window
// implements it; the manager finds it as its QObject parent, so schedule/ never depends on the shell.

#include <QMetaObject>
#include <QRect>
#include <QtGlobal>
#include <functional>

class QObject;
class QString;
class QWidget;
class QWindow;

class KvMainWindowInterface {
public:
    virtual ~KvMainWindowInterface();

    // The window's widget geometry (frame excluded), in global coordinates.
    virtual QRect mainWindowGeometry() const = 0;
    // The native window of the main window (null before it has one).
    virtual QWindow* mainWindowHandle() const = 0;
    // A new invisible, frameless tool window centred on `window`, with `window` as parent; the caller shows
    // it, parents a file dialog to it and deletes it later.
    virtual QWidget* createDialogParent(QWidget* window) = 0;
    // The widget that is the main window itself (the argument the manager gives createDialogParent).
    virtual QWidget* mainWindowWidget() = 0;
    // Runs `slot` (in `context`'s thread, ended with `context`) each time the main window has been closed.
    virtual QMetaObject::Connection connectClosed(QObject* context, std::function<void()> slot) = 0;
    // Asks, before a save, whether the file at `path`, which is no longer the file the window opened, is
    // to be replaced with the window's schedule. May run the event loop. Without a user to ask (a host
    // that does not override it), nothing is replaced.
    virtual bool confirmReplacingOtherFile(const QString& path);

    // The number of open main windows of the process; the shell sets the function once at start-up.
    // Without it (a manager on its own, in tests) the count is 1.
    static void setOpenWindowCounter(std::function<qsizetype()> counter);
    static qsizetype openWindowCount();
};
