/*
 * Presets the iCalendar import with territory, language and address; the address is composed at
 * construction, so a base address set later does not change an existing importer.
 */
#include "kvholidayimportholidaysus.h"
#include "kvholidaysourceurl.h"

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
    return effectiveBaseUrl(BaseUrlValueName, DefaultBaseUrl);
}

void ImportHolidaysUS::setBaseUrl(const QString& baseUrl)
{
    setBaseUrlOverride(BaseUrlValueName, baseUrl);
}

} // namespace KvHoliday
