#include "kvcursorshape.h"

#include <QCursor>
#include <QGuiApplication>

namespace KorvantaControl {

KvCursorShape::KvCursorShape(QObject* parent)
    : QObject(parent)
{
}

void KvCursorShape::setShape(Qt::CursorShape shape)
{
    const QCursor* current = QGuiApplication::overrideCursor();
    const Qt::CursorShape currentShape = current ? current->shape() : Qt::ArrowCursor;
    if (currentShape != shape)
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

void KvCursorShape::restoreShape()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace KorvantaControl
