#pragma once
// Where the program keeps its per-user files. Every user of the configuration folder goes through
// kvConfigDirPath(), so the settings database, the default schedule file, the holiday files and the
// stand-in registry lie side by side on every platform.

#include <QString>

namespace KvPaths {
inline constexpr char MakerFolder[] = "Tavik";
inline constexpr char ProductFolder[] = "OrvalumeScheduler";

// <home>/AppData/Roaming/<maker>/<product>, without a trailing separator. Does not create it.
QString configDirPath();
// Creates the folder with its parents when missing; returns false when that fails.
bool ensureDir(const QString& path);
} // namespace KvPaths
