#include "kvnativewindowevent.h"

namespace KorvantaControl::KvNativeWindowEvent {

bool isTitleBarPress(const QByteArray&, void*)
{
    // X11 and Wayland window managers keep clicks on the decorations to themselves: no native message
    // ever tells a client about them.
    return false;
}

} // namespace KorvantaControl::KvNativeWindowEvent
