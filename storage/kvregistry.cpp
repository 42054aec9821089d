/*
 * Turns raw registry reads into two answers: whether the system is dark, and where the player's
 * executable should be. Nothing is kept between calls, so each call asks registryValue() again.
 */
#include "kvregistry.h"

#include <QDir>

namespace KvPlatform {

bool isDarkModeValue(const std::optional<QVariant>& appsUseLightTheme)
{
    if (!appsUseLightTheme.has_value())
        return true;
    // 1 gives light and 0 gives dark; so does text that is no number, because toInt() then returns
    // 0.
    return appsUseLightTheme->toInt() == 0;
}

bool isSystemDarkMode()
{
    return isDarkModeValue(
        registryValue(QLatin1String(PersonalizeKey), QLatin1String(AppsUseLightThemeName)));
}

QString playerExecutablePath()
{
    const QString uninstallKey
        = QLatin1String(UninstallKey) + QLatin1Char('\\') + QLatin1String(PlayerInstallerId);
    const std::optional<QVariant> location = registryValue(uninstallKey, QLatin1String(InstallLocationName));
    if (!location.has_value())
        return QString();
    // An empty folder name would resolve against the working folder: treat it as not installed.
    const QString folder = QDir::fromNativeSeparators(location->toString().trimmed());
    if (folder.isEmpty())
        return QString();
    // A folder recorded with or without a trailing separator gives the same path.
    return QDir(folder).absoluteFilePath(QLatin1String(PlayerExecutableName));
}

} // namespace KvPlatform
