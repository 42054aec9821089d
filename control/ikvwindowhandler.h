#pragma once
// What a native window tells the control library's documents about itself: a press on its title bar,
// its moves and its loss of focus. KvQuickView implements it; CbManager relays it to the combo boxes.

#include <QByteArray>
#include <QPoint>
#include <QtGlobal>

class QFocusEvent;
class QMoveEvent;

namespace KorvantaControl {

class IKvWindowHandler {
public:
    // Reports (signals in the implementing window).
    virtual void titleBarPressed() = 0;
    virtual void moved(QPoint oldPos, QPoint pos) = 0;
    virtual void focusOut() = 0;

protected:
    // The window's event handlers that produce the reports.
    virtual bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) = 0;
    virtual void moveEvent(QMoveEvent* event) = 0;
    virtual void focusOutEvent(QFocusEvent* event) = 0;
};

} // namespace KorvantaControl
