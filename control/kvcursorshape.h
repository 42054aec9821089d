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

signals:
    void shapeChanged(Qt::CursorShape shape);
};

} // namespace KorvantaControl
