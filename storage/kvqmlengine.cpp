/*
 * Makes the QML modules and the KvDefs enums reachable from QML; calling either function again
 * adds nothing twice.
 */
#include "kvqmlengine.h"
#include "kvdefs.h"

#include <QQmlEngine>
#include <QString>

void kvPrepareEngine(QQmlEngine* engine)
{
    if (!engine)
        return;
    const QString path = QStringLiteral("qrc:/qt/qml");
    if (!engine->importPathList().contains(path))
        engine->addImportPath(path);
}

void kvRegisterDefsType()
{
    // The static's initialiser runs once, so later calls register nothing.
    static const int typeId = qmlRegisterUncreatableMetaObject(
        KvDefs::staticMetaObject, KvDefsModuleUri, 1, 0, "KvDefs", QStringLiteral("Access to enums"));
    Q_UNUSED(typeId)
}
