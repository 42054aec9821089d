/*
 * Defines the two shared logging categories, which by default start at info level.
 */
#include "kvlogging.h"

Q_LOGGING_CATEGORY(lcHoliday, "orvalume.holiday", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSchedule, "orvalume.schedule", QtInfoMsg)
