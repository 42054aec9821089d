#pragma once
// Test support for checks of what the program takes from today's date. A run a moment before midnight
// sees the date change: a case that read today and then let the program read it (a load, a "today" mark)
// would compare two different days.

#include <QDate>

// Runs `probe(today)`, the part of a case in which the program reads the date, again until the date did
// not change while it ran, and returns that date: the day the program read. The date changes once a day,
// so a second run is the most it takes. The probe only gathers what the case then checks.
template <typename Probe> QDate kvOnOneDay(Probe&& probe)
{
    for (;;) {
        const QDate today = QDate::currentDate();
        probe(today);
        if (QDate::currentDate() == today)
            return today;
    }
}
