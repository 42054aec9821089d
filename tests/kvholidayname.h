#pragma once
// Test support for views that show holiday names: a name given to a date as the holiday import brings it.

#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"

#include <QDate>
#include <QString>

// Gives the date the holiday name (an empty name takes it away) in the container's names and its date
// info, then sends the container's notice, as a finished import does. A date without a row is left alone.
inline void kvSetHolidayName(KvDateInfoContainer* dates, QDate date, const QString& name)
{
    if (!dates || !dates->dateInfo(date))
        return;
    QMap<QDate, QString> names = dates->holidayNames();
    if (name.isEmpty())
        names.remove(date);
    else
        names.insert(date, name);
    dates->setHolidayNames(names);
    emit dates->holidayNameUpdated(date, KvDefs::DIT_Date);
}
