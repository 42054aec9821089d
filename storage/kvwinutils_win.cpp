/*
 * Splits arguments and sets window owners through Win32 calls; the dark-mode answer comes from
 * KvPlatform.
 */
#include "kvregistry.h"
#include "kvwinutils.h"

#include <qt_windows.h>
#include <shellapi.h>

namespace KvWinUtils {

bool isSystemDarkMode()
{
    return KvPlatform::isSystemDarkMode();
}

QStringList commandLineToArgv(const QString& commandLine)
{
    QStringList result;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(reinterpret_cast<LPCWSTR>(commandLine.utf16()), &count);
    if (!argv)
        return result;
    for (int i = 0; i < count; ++i)
        result << QString::fromWCharArray(argv[i]);
    // One block holds the pointers and strings, so a single free suffices, after the copying.
    LocalFree(argv);
    return result;
}

bool setWindowOwner(WId owner, WId window)
{
    // A window without an owner also returns 0, so only a cleared error code tells success from
    // failure.
    SetLastError(0);
    const LONG_PTR previous
        = SetWindowLongPtrW(reinterpret_cast<HWND>(window), GWLP_HWNDPARENT, static_cast<LONG_PTR>(owner));
    return previous != 0 || GetLastError() == 0;
}

} // namespace KvWinUtils
