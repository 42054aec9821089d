/*
 * Finds the engine through the item's QML context and registers the icon provider there; later
 * calls for the same engine leave that provider in place.
 */
#include "kvimagemanager.h"

#include "kvimageprovider.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace KorvantaControl {

KvImageManager::KvImageManager(QObject* parent)
    : QObject(parent)
{
}

bool KvImageManager::init(QQuickItem* item)
{
    const QQmlContext* context = item ? QQmlEngine::contextForObject(item) : nullptr;
    QQmlEngine* engine = context ? context->engine() : nullptr;
    if (!engine)
        return false;
    const QString id = QString::fromLatin1(KvImageProvider::ProviderId);
    // Checked first so that a repeated call allocates no second provider.
    if (!engine->imageProvider(id))
        engine->addImageProvider(id, new KvImageProvider); // the engine owns it
    return true;
}

} // namespace KorvantaControl
