#include "kvquickview.h"

#include "kvnativewindowevent.h"
#include "kvqmlengine.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMoveEvent>

namespace KorvantaControl {

KvQuickView::KvQuickView(QWindow* parent)
    : QQuickView(parent)
{
}

KvQuickView::~KvQuickView()
{
    // The engine is a child of the view and goes right after this: the document must be gone first.
    releaseDocument(this);
}

bool KvQuickView::event(QEvent* event)
{
    // Qt's own event for a press on the frame. Linux window managers never send it (the decorations
    // belong to them), so there the title-bar press is only seen when something sends this event; the
    // combo lists still close on focusOut and moved.
    if (event->type() == QEvent::NonClientAreaMouseButtonPress)
        emit titleBarPressed();
    return QQuickView::event(event);
}

void KvQuickView::moveEvent(QMoveEvent* event)
{
    emit moved(event->oldPos(), event->pos());
    QQuickView::moveEvent(event);
}

void KvQuickView::focusOutEvent(QFocusEvent*)
{
    // The inherited handler is left out on purpose: it would take the active focus from the window's
    // items, and the focused field is to keep it while the window is in the background.
    emit focusOut();
}

void KvQuickView::closeEvent(QCloseEvent* event)
{
    emit closed();
    QQuickView::closeEvent(event);
}

bool KvQuickView::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (KvNativeWindowEvent::isTitleBarPress(eventType, message))
        emit titleBarPressed();
    Q_UNUSED(result)
    return false; // the native move still starts
}

} // namespace KorvantaControl
