#include "kvholidayimportholidaysjp.h"
#include "kvholidaysourceurl.h"

namespace KvHoliday {

ImportHolidaysJP::ImportHolidaysJP(QObject* parent)
    : ImportHolidaysInCsv(parent)
{
    setTerritory(QLocale::Japan);
    setLanguage(QLocale::Japanese);
    setUrl(sourceUrl(baseUrl(), SourcePath));
    m_encoding = QStringLiteral("CP932");
    // The list calls a substitute holiday simply "holiday"; store the proper name.
    m_titleReplacements.insert(QStringLiteral("休日"), QStringLiteral("振替休日"));
}

QString ImportHolidaysJP::baseUrl()
{
    return effectiveBaseUrl(BaseUrlValueName, DefaultBaseUrl);
}

void ImportHolidaysJP::setBaseUrl(const QString& baseUrl)
{
    setBaseUrlOverride(BaseUrlValueName, baseUrl);
}

} // namespace KvHoliday
