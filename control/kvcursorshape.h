#pragma once
// Sets and restores the application-wide override cursor for the control library's documents (QML
// singleton KvCursorShape); the split view shows its split cursors through it.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace KorvantaControl {

class KvCursorShape : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KvCursorShape(QObject* parent = nullptr);

    // Pushes an override cursor unless the current one already has this shape.
    Q_INVOKABLE void setShape(Qt::CursorShape shape);
    // Removes one level of the override cursor stack.
    Q_INVOKABLE void restoreShape();

    // The same rule as setShape, with the push remembered for `owner`: returns whether a cursor was pushed.
    // An owner holds at most one cursor; a second call first gives back the one it holds.
    Q_INVOKABLE bool setShapeFor(QObject* owner, Qt::CursorShape shape);
    // Takes back exactly the cursor that setShapeFor pushed for `owner`, wherever it now lies in the
    // stack, leaving cursors pushed by others (a busy cursor over it) in place. Nothing when the owner
    // holds none. Also runs by itself when the owner is destroyed.
    Q_INVOKABLE void restoreShapeFor(QObject* owner);
    // Whether `owner` currently holds a pushed cursor.
    Q_INVOKABLE bool holdsShape(QObject* owner) const;

signals:
    void shapeChanged(Qt::CursorShape shape);
};

} // namespace KorvantaControl
