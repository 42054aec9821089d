#include "kvcursorshape.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QList>

namespace KorvantaControl {

namespace {

    // The override cursors pushed for owners, process-wide like the override stack itself. `depth` is the
    // number of cursors that lay under this one when it was pushed.
    struct HeldCursor {
        Qt::CursorShape shape = Qt::ArrowCursor;
        int depth = 0;
        QMetaObject::Connection destroyedConnection;
    };

    QHash<QObject*, HeldCursor>& heldCursors()
    {
        static QHash<QObject*, HeldCursor> held;
        return held;
    }

    // Qt offers only push and pop of the top: take the whole stack off (bottom first in the result) ...
    QList<QCursor> takeOverrideStack()
    {
        QList<QCursor> stack;
        while (const QCursor* top = QGuiApplication::overrideCursor()) {
            stack.prepend(*top);
            QGuiApplication::restoreOverrideCursor();
        }
        return stack;
    }

    // ... and put it back in the same order.
    void putOverrideStack(const QList<QCursor>& stack)
    {
        for (const QCursor& cursor : stack)
            QGuiApplication::setOverrideCursor(cursor);
    }

    int overrideStackDepth()
    {
        const QList<QCursor> stack = takeOverrideStack();
        putOverrideStack(stack);
        return int(stack.size());
    }

    Qt::CursorShape currentShape()
    {
        const QCursor* current = QGuiApplication::overrideCursor();
        return current ? current->shape() : Qt::ArrowCursor;
    }

    void releaseHeld(QObject* owner)
    {
        auto& held = heldCursors();
        const auto it = held.find(owner);
        if (it == held.end())
            return;
        const HeldCursor cursor = it.value();
        held.erase(it);
        QObject::disconnect(cursor.destroyedConnection);

        QList<QCursor> stack = takeOverrideStack();
        int index = -1;
        if (cursor.depth < stack.size() && stack.at(cursor.depth).shape() == cursor.shape) {
            index = cursor.depth;
        } else {
            // Entries below it were taken away meanwhile: the topmost cursor of that shape is the best guess.
            for (int i = int(stack.size()) - 1; i >= 0; --i) {
                if (stack.at(i).shape() == cursor.shape) {
                    index = i;
                    break;
                }
            }
        }
        if (index >= 0) {
            stack.removeAt(index);
            for (HeldCursor& other : held) {
                if (other.depth > index)
                    --other.depth;
            }
        }
        putOverrideStack(stack);
    }

} // namespace

KvCursorShape::KvCursorShape(QObject* parent)
    : QObject(parent)
{
}

void KvCursorShape::setShape(Qt::CursorShape shape)
{
    if (currentShape() != shape)
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

void KvCursorShape::restoreShape()
{
    QGuiApplication::restoreOverrideCursor();
}

bool KvCursorShape::setShapeFor(QObject* owner, Qt::CursorShape shape)
{
    if (!owner)
        return false;
    releaseHeld(owner);
    if (currentShape() == shape)
        return false;
    HeldCursor cursor;
    cursor.shape = shape;
    cursor.depth = overrideStackDepth();
    cursor.destroyedConnection = connect(owner, &QObject::destroyed, owner, [owner] { releaseHeld(owner); });
    heldCursors().insert(owner, cursor);
    QGuiApplication::setOverrideCursor(QCursor(shape));
    return true;
}

void KvCursorShape::restoreShapeFor(QObject* owner)
{
    releaseHeld(owner);
}

bool KvCursorShape::holdsShape(QObject* owner) const
{
    return heldCursors().contains(owner);
}

} // namespace KorvantaControl
