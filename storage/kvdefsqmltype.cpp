/*
 * Hands the meta-object of KvDefs to QML, which can then read the enums but not create an object.
 */
#include "kvdefsqmltype.h"
#include "kvdefs.h"

#include <QQmlEngine>
#include <QString>

void kvRegisterDefsType()
{
    // The static local makes the registration run on the first call only.
    static const int typeId = qmlRegisterUncreatableMetaObject(
        KvDefs::staticMetaObject, KvDefsModuleUri, 1, 0, "KvDefs", QStringLiteral("Access to enums"));
    Q_UNUSED(typeId)
}
