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

QString ImportHolidaysJP::storedTitle(const Record& record, const QSet<QDate>& dates) const
{
    if (record.title != QStringLiteral("休日"))
        return ImportHolidaysInCsv::storedTitle(record, dates);
    // A day off right after a run of holidays that took a Sunday makes up for that Sunday, even when the
    // next day is a holiday too (May 4 after a Sunday May 3, before Children's Day).
    for (QDate day = record.date.addDays(-1); dates.contains(day); day = day.addDays(-1)) {
        if (day.dayOfWeek() == Qt::Sunday)
            return QStringLiteral("振替休日");
    }
    if (dates.contains(record.date.addDays(-1)) && dates.contains(record.date.addDays(1)))
        return QStringLiteral("国民の休日");
    return ImportHolidaysInCsv::storedTitle(record, dates);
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
