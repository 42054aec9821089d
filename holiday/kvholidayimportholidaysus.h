#pragma once
// The web preset for the United States: the federal-holiday calendar (iCalendar), imported into the
// English table of the US holiday file.

#include "kvholidayimportholidaysinicalendar.h"

namespace KvHoliday {

class ImportHolidaysUS : public ImportHolidaysInICalendar {
    Q_OBJECT
public:
    static constexpr char DefaultBaseUrl[] = "https://www.opm.gov";
    static constexpr char SourcePath[] = "/policy-data-oversight/pay-leave/federal-holidays/holidays.ics";
    // Name of the stand-in registry value (below KvPlatform::ProgramKey) that overrides the base address.
    static constexpr char BaseUrlValueName[] = "HolidaySourceUS";

    explicit ImportHolidaysUS(QObject* parent = nullptr);

    // The scheme and host the calendar is fetched from: the address set with setBaseUrl, else the
    // registry value, else DefaultBaseUrl.
    static QString baseUrl();
    // Overrides the base address for this process; an empty text removes the override.
    static void setBaseUrl(const QString& baseUrl);
};

} // namespace KvHoliday
