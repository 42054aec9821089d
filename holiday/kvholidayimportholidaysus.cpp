#include "kvholidayimportholidaysus.h"
#include "kvholidaysourceurl.h"

namespace {

QString& baseUrlOverride()
{
    static QString url;
    return url;
}

} // namespace

namespace KvHoliday {

ImportHolidaysUS::ImportHolidaysUS(QObject* parent)
    : ImportHolidaysInICalendar(parent)
{
    setTerritory(QLocale::UnitedStates);
    setLanguage(QLocale::English);
    setUrl(sourceUrl(baseUrl(), SourcePath));
}

QString ImportHolidaysUS::baseUrl()
{
    return effectiveBaseUrl(baseUrlOverride(), BaseUrlValueName, DefaultBaseUrl);
}

void ImportHolidaysUS::setBaseUrl(const QString& baseUrl)
{
    baseUrlOverride() = baseUrl;
}

} // namespace KvHoliday
