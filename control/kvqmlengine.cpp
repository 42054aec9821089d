#include "kvqmlengine.h"

#include <QQmlEngine>
#include <QStringList>

namespace KorvantaControl {

void prepareEngine(QQmlEngine* engine)
{
    if (!engine)
        return;
    const QString path = QStringLiteral("qrc:/qt/qml");
    if (!engine->importPathList().contains(path))
        engine->addImportPath(path);
}

} // namespace KorvantaControl
