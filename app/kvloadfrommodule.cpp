#include "kvloadfrommodule.h"

#include <QQmlExtensionPlugin>
#include <QQuickView>
#include <QUrl>

// The control library is a static QML module: its plugin is linked in here, beside the loader of every
// shell view that imports it.
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

void kvLoadFromModule(QQuickView* view, const QString& module, const QString& type)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    view->loadFromModule(module, type);
#else
    view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/%1/qml/%2.qml").arg(module, type)));
#endif
}
