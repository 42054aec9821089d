#include "kvloadfrommodule.h"

#include <QQuickView>
#include <QUrl>

void kvLoadFromModule(QQuickView* view, const QString& module, const QString& type)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    view->loadFromModule(module, type);
#else
    view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/%1/qml/%2.qml").arg(module, type)));
#endif
}
