#pragma once
// Installs the icon provider (KvImageProvider) on the QML engine of the first item that asks for it
// (QML singleton ImManager).

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace KorvantaControl {

class KvImageManager : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ImManager)
    QML_SINGLETON
public:
    explicit KvImageManager(QObject* parent = nullptr);

    // False when the item has no QML context or engine; true once the engine has the provider.
    Q_INVOKABLE bool init(QQuickItem* item);
};

} // namespace KorvantaControl
