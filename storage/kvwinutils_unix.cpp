#include "kvcommandlinesplitter.h"
#include "kvregistry.h"
#include "kvwinutils.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

// Only windows that already have a native window can carry the id asked for; winId() is not called on
// the others, since that would create native windows as a side effect.
QWindow* windowById(WId id)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        if (window->handle() && window->winId() == id)
            return window;
    }
    return nullptr;
}

} // namespace

namespace KvWinUtils {

bool isSystemDarkMode()
{
    return KvPlatform::isSystemDarkMode();
}

QStringList commandLineToArgv(const QString& commandLine)
{
    return KvCommandLineSplitter::split(commandLine);
}

bool setWindowOwner(WId owner, WId window)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QWindow* ownerWindow = windowById(owner);
    QWindow* ownedWindow = windowById(window);
    if (!ownerWindow || !ownedWindow || ownerWindow == ownedWindow)
        return false;
    ownedWindow->setTransientParent(ownerWindow);
    return true;
}

} // namespace KvWinUtils
