#include "kvpaths.h"
#include "kvregistry.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

// The stand-in registry: an INI file whose keys are the registry paths with '/' for '\', followed by
// '/' and the value name. Written with QSettings, so braces in key names are escaped consistently.

namespace {

QMutex& registryMutex()
{
    static QMutex mutex;
    return mutex;
}

QString& testFilePath()
{
    static QString path;
    return path;
}

// What a freshly installed Windows desktop holds for the values the program reads: light applications,
// and no player installed (no uninstall key at all).
std::optional<QVariant> freshDesktopValue(const QString& keyPath, const QString& name)
{
    if (keyPath.compare(QLatin1String(KvPlatform::PersonalizeKey), Qt::CaseInsensitive) == 0
        && name.compare(QLatin1String(KvPlatform::AppsUseLightThemeName), Qt::CaseInsensitive) == 0)
        return QVariant(1);
    return std::nullopt;
}

} // namespace

namespace KvPlatform {

QString registryFilePath()
{
    QMutexLocker locker(&registryMutex());
    if (!testFilePath().isEmpty())
        return testFilePath();
    return KvPaths::configDirPath() + QLatin1Char('/') + QLatin1String(RegistryFileName);
}

void setRegistryFileForTest(const QString& iniPath)
{
    QMutexLocker locker(&registryMutex());
    testFilePath() = iniPath;
}

std::optional<QVariant> registryValue(const QString& keyPath, const QString& name)
{
    const QString file = registryFilePath();
    const QString key
        = QString(keyPath).replace(QLatin1Char('\\'), QLatin1Char('/')) + QLatin1Char('/') + name;
    {
        // A fresh QSettings per read: the file may change while the program runs (the dark-mode poll).
        QSettings settings(file, QSettings::IniFormat);
        const QVariant value = settings.value(key);
        if (value.isValid())
            return value;
    }
    return freshDesktopValue(keyPath, name);
}

} // namespace KvPlatform
