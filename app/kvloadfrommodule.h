#pragma once
// Loads a QML type of one of the program's modules into a view by module and type name; before Qt 6.5,
// which cannot do that, from the type's document in the module's resources.

#include <QString>

class QQuickView;
class QQuickWidget;

void kvLoadFromModule(QQuickView* view, const QString& module, const QString& type);
