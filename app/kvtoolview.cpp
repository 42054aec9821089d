/*
 * Sets up the shared dialog window and controls how it ends: the keys only ask for a close, and
 * the close event decides on deletion.
 */
#include "kvtoolview.h"
#include "kvqmlengine.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPalette>
#include <QQmlEngine>
#include <QTimer>

KvToolView::KvToolView(QWindow* parent)
    : QQuickView(parent)
{
    setFlags(Qt::Dialog);
    setIcon(QIcon(QStringLiteral(":/images/orvalume scheduler.svg")));
    setModality(Qt::ApplicationModal);
    setResizeMode(QQuickView::SizeRootObjectToView);
    setColor(QGuiApplication::palette().color(QPalette::Window));
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    KorvantaControl::prepareEngine(engine());
}

void KvToolView::keyPressEvent(QKeyEvent* event)
{
    const bool escape = event->key() == Qt::Key_Escape;
    // The modifiers must equal Control exactly, so Control+Shift+W goes to the base class.
    const bool controlW = event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier;
    if (escape || controlW) {
        // Deferred to the event loop, so the window does not close while its key event is still
        // being handled.
        QTimer::singleShot(0, this, [this] { close(); });
        event->accept();
        return;
    }
    QQuickView::keyPressEvent(event);
}

bool KvToolView::event(QEvent* event)
{
    if (event->type() == QEvent::Close) {
        // The base class goes first because a handler may refuse the close; the view then stays
        // alive.
        const bool result = QQuickView::event(event);
        if (event->isAccepted())
            deleteLater();
        return result;
    }
    return QQuickView::event(event);
}
