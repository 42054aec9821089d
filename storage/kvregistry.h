#pragma once
// The two system values the program reads from the Windows registry (the dark-mode setting and the
// player's install location), behind one shim. On other systems an INI file in the configuration
// folder stands in for the registry; with nothing stored there it answers as a fresh Windows desktop.

#include <QString>
#include <QVariant>
#include <optional>

namespace KvPlatform {

inline constexpr char PersonalizeKey[]
    = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr char AppsUseLightThemeName[] = "AppsUseLightTheme";

inline constexpr char UninstallKey[]
    = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// The application id of the player's installer: the name of its uninstall key.
inline constexpr char PlayerInstallerId[] = "{6B3E1F52-8C47-4D2A-9E61-0F5A7C3D9B14}_is1";
inline constexpr char InstallLocationName[] = "InstallLocation";
inline constexpr char PlayerExecutableName[] = "Orvalume.exe";

// The program's own key; overrides such as the base URLs of the holiday web sources live below it.
inline constexpr char ProgramKey[] = "HKEY_CURRENT_USER\\Software\\Tavik\\OrvalumeScheduler";

// File name of the stand-in registry inside the configuration folder (non-Windows systems).
inline constexpr char RegistryFileName[] = "platform-registry.ini";

// The value `name` under `keyPath` (a full registry path starting with the hive, parts separated by
// '\'), or nothing when it is not stored. Safe to call from any thread.
std::optional<QVariant> registryValue(const QString& keyPath, const QString& name);

// The stand-in file currently read: the test file when one is set, else the one in the configuration
// folder. Empty on Windows, where the real registry is read.
QString registryFilePath();

// Points the stand-in at another INI file; an empty path restores the default one. No effect on Windows.
void setRegistryFileForTest(const QString& iniPath);

// The dark-mode rule: the value read as an integer is 0, which includes a missing value.
bool isDarkModeValue(const std::optional<QVariant>& appsUseLightTheme);

// True when the system asks applications to be dark (AppsUseLightTheme under PersonalizeKey).
bool isSystemDarkMode();

// The absolute path of Orvalume.exe in the folder the player's installer recorded, or "" when no
// folder is recorded. Whether the file exists is not tested.
QString playerExecutablePath();

} // namespace KvPlatform
