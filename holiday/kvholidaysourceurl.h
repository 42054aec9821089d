#pragma once
// Where a web preset fetches its holiday source: a base address (scheme, host and optional port) that
// can be overridden in-process or through the stand-in registry, followed by the source's fixed path.

#include <QString>

namespace KvHoliday {

// The base address in force: the override set for `valueName` when not empty, else the registry value
// `valueName` below the program's key when set, else `defaultBaseUrl`. Trailing slashes are removed.
QString effectiveBaseUrl(const char* valueName, const char* defaultBaseUrl);

// Overrides the base address of the preset whose registry value is `valueName`, for this process; an
// empty text removes the override.
void setBaseUrlOverride(const char* valueName, const QString& baseUrl);

// The base address followed by `path` (which starts with a slash).
QString sourceUrl(const QString& baseUrl, const char* path);

} // namespace KvHoliday
