#pragma once
// The common functions that need the Windows platform: the system dark-mode setting, argument
// splitting and the owner of a tool window. Other systems get equivalents with the same rules.

#include <QStringList>
#include <QtGui/qwindowdefs.h>

namespace KvWinUtils {

// True when the system setting AppsUseLightTheme is 0 or missing (the stand-in registry elsewhere).
bool isSystemDarkMode();

// Splits the text by the rules of CommandLineToArgvW; a failing split gives the empty list.
QStringList commandLineToArgv(const QString& commandLine);

// Makes `owner` the owner of the top-level window `window` so that it stays above it. Elsewhere the
// owner relation is the transient parent, which an X11 window manager reads only when the window is
// shown: there the owner must already be the window's transient parent before it is shown. True when both
// windows were found.
bool setWindowOwner(WId owner, WId window);

} // namespace KvWinUtils
