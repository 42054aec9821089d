/*
 * Picks a base address from three sources in turn, where an empty one falls through to the next,
 * and joins it with a path. The overrides live in one table shared by the whole process.
 */
#include "kvholidaysourceurl.h"
#include "kvregistry.h"

#include <QByteArray>
#include <QHash>

namespace {

// Built on first use, so it does not depend on the order of static initialisation.
QHash<QByteArray, QString>& baseUrlOverrides()
{
    static QHash<QByteArray, QString> overrides;
    return overrides;
}

QString withoutTrailingSlashes(QString url)
{
    // "base//" becomes "base".
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

} // namespace

namespace KvHoliday {

QString effectiveBaseUrl(const char* valueName, const char* defaultBaseUrl)
{
    const QString overrideUrl = baseUrlOverrides().value(QByteArray(valueName));
    if (!overrideUrl.isEmpty())
        return withoutTrailingSlashes(overrideUrl);
    const auto stored
        = KvPlatform::registryValue(QLatin1String(KvPlatform::ProgramKey), QLatin1String(valueName));
    // Text of blanks only counts as not set.
    if (stored && !stored->toString().trimmed().isEmpty())
        return withoutTrailingSlashes(stored->toString().trimmed());
    return withoutTrailingSlashes(QLatin1String(defaultBaseUrl));
}

void setBaseUrlOverride(const char* valueName, const QString& baseUrl)
{
    if (baseUrl.isEmpty())
        baseUrlOverrides().remove(QByteArray(valueName));
    else
        baseUrlOverrides().insert(QByteArray(valueName), baseUrl);
}

QString sourceUrl(const QString& baseUrl, const char* path)
{
    // Adds no separator: "base" and "/list" give "base/list".
    return baseUrl + QLatin1String(path);
}

} // namespace KvHoliday
