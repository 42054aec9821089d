#pragma once
// Logging categories shared by several libraries. Their debug lines are off unless a rule switches them on
// (QT_LOGGING_RULES="orvalume.holiday.debug=true"); warnings and errors always show.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcHoliday) // orvalume.holiday: holiday files and imports
Q_DECLARE_LOGGING_CATEGORY(lcSchedule) // orvalume.schedule: the calendar controller and the schedule files
