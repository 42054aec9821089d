#include "kvqmlengine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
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

void releaseDocument(QQuickView* view)
{
    if (!view)
        return;
    delete view->rootObject(); // the view holds it guarded
    // A deferred deletion of the view itself must not be sent while it is destroyed.
    QCoreApplication::removePostedEvents(view, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace KorvantaControl
