#include "kvholidaysourceurl.h"
#include "kvregistry.h"

namespace {

QString withoutTrailingSlashes(QString url)
{
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

} // namespace

namespace KvHoliday {

QString effectiveBaseUrl(const QString& overrideUrl, const char* valueName, const char* defaultBaseUrl)
{
    if (!overrideUrl.isEmpty())
        return withoutTrailingSlashes(overrideUrl);
    const auto stored
        = KvPlatform::registryValue(QLatin1String(KvPlatform::ProgramKey), QLatin1String(valueName));
    if (stored && !stored->toString().trimmed().isEmpty())
        return withoutTrailingSlashes(stored->toString().trimmed());
    return withoutTrailingSlashes(QLatin1String(defaultBaseUrl));
}

QString sourceUrl(const QString& baseUrl, const char* path)
{
    return baseUrl + QLatin1String(path);
}

} // namespace KvHoliday
