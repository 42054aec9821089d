#pragma once
// Where a web preset fetches its holiday source: a base address (scheme, host and optional port) that
// can be overridden in-process or through the stand-in registry, followed by the source's fixed path.

#include <QString>

namespace KvHoliday {

// The base address in force: `overrideUrl` when not empty, else the registry value `valueName` below
// the program's key when set, else `defaultBaseUrl`. Trailing slashes are removed.
QString effectiveBaseUrl(const QString& overrideUrl, const char* valueName, const char* defaultBaseUrl);

// The base address followed by `path` (which starts with a slash).
QString sourceUrl(const QString& baseUrl, const char* path);

} // namespace KvHoliday
