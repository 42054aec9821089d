#pragma once
// Imports holidays from an iCalendar file: every event of the calendar that starts on a whole date and
// has a summary becomes one holiday. Nothing else of the calendar (recurrence, zones, ends) is read.

#include "kvholidayabstractimportholidays.h"

#include <QMap>

namespace KvHoliday {

// Escape sequence -> replacement, applied to property values in the map's key order.
extern const QMap<QString, QString> iCalendarUnescapes;

class ImportHolidaysInICalendar : public AbstractImportHolidays {
    Q_OBJECT
public:
    // One unfolded content line: NAME;PARAM=VALUE...:value
    struct ContentLine {
        QString name;
        QString valueType; // the VALUE parameter, empty when absent
        QString value; // unescaped
        QMap<QString, QString> parameters; // every other parameter

        bool isEmpty() const
        {
            return name.isEmpty() && valueType.isEmpty() && value.isEmpty() && parameters.isEmpty();
        }
    };

    explicit ImportHolidaysInICalendar(QObject* parent = nullptr);

    // An empty ContentLine when the line has no name, no colon or no value.
    static ContentLine parseContentLine(const QString& line);

public slots:
    void start() override;

protected:
    bool parse(QSqlQuery* query, QString* errorMessage) override;
};

} // namespace KvHoliday
