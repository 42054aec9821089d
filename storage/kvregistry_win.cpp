#include "kvregistry.h"

#include <QSettings>

namespace KvPlatform {

QString registryFilePath()
{
    return QString();
}

void setRegistryFileForTest(const QString&)
{
}

std::optional<QVariant> registryValue(const QString& keyPath, const QString& name)
{
    QSettings settings(keyPath, QSettings::NativeFormat);
    // Without this test a missing value would come back as an invalid QVariant.
    if (!settings.contains(name))
        return std::nullopt;
    return settings.value(name);
}

} // namespace KvPlatform
