#pragma once
// The web preset for Japan: the government's national-holiday list (CSV in the Japanese Windows code
// page), imported into the Japanese table of the Japanese holiday file.

#include "kvholidayimportholidaysincsv.h"

namespace KvHoliday {

class ImportHolidaysJP : public ImportHolidaysInCsv {
    Q_OBJECT
public:
    static constexpr char DefaultBaseUrl[] = "https://www8.cao.go.jp";
    static constexpr char SourcePath[] = "/chosei/shukujitsu/syukujitsu.csv";
    // Name of the stand-in registry value (below KvPlatform::ProgramKey) that overrides the base address.
    static constexpr char BaseUrlValueName[] = "HolidaySourceJP";

    explicit ImportHolidaysJP(QObject* parent = nullptr);

    // The scheme and host the list is fetched from: the address set with setBaseUrl, else the
    // registry value, else DefaultBaseUrl.
    static QString baseUrl();
    // Overrides the base address for this process; an empty text removes the override.
    static void setBaseUrl(const QString& baseUrl);

protected:
    // The list calls two kinds of day off simply "休日": a day between two holidays (the citizens'
    // holiday, "国民の休日") and a substitute holiday ("振替休日"). One that follows a run of holidays
    // holding a Sunday is a substitute holiday; else one between two holidays is the citizens' holiday.
    QString storedTitle(const Record& record, const QSet<QDate>& dates) const override;
};

} // namespace KvHoliday
