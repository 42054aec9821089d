/*
 * Checks the message's type name and pointer first, because only then may it be read as an MSG.
 */
#include "kvnativewindowevent.h"

#include <qt_windows.h>

namespace KorvantaControl::KvNativeWindowEvent {

bool isTitleBarPress(const QByteArray& eventType, void* message)
{
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    return static_cast<const MSG*>(message)->message == WM_NCLBUTTONDOWN;
}

} // namespace KorvantaControl::KvNativeWindowEvent
