#pragma once
// Recognises native window messages that Qt does not turn into events of its own. One source file per
// platform.

#include <QByteArray>

namespace KorvantaControl::KvNativeWindowEvent {

// True for a left-button press in the non-client area (the title bar) of a window.
bool isTitleBarPress(const QByteArray& eventType, void* message);

} // namespace KorvantaControl::KvNativeWindowEvent
