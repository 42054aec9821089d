#pragma once
// Imports a holiday file the user picked without saying its kind: recognises a CSV list or an
// iCalendar file from its lines and hands the import to a CSV or iCalendar importer it owns.

#include "kvholidayabstractimportholidays.h"

namespace KvHoliday {

class ImportHolidaysFromFile : public AbstractImportHolidays {
    Q_OBJECT
public:
    enum Format { UnknownFormat = 0, CsvFormat = 1, ICalendarFormat = 2 };

    explicit ImportHolidaysFromFile(QObject* parent = nullptr);

    int format() const { return m_format; }
    // Sets format from the file's lines; false with a message when the file is unusable or unrecognised.
    bool detectFormat(QString* errorMessage);

public slots:
    void start() override;
    void abort() override;

protected:
    bool parse(QSqlQuery* query, QString* errorMessage) override;

private:
    int m_format = UnknownFormat;
    QPointer<AbstractImportHolidays> m_delegate;
};

} // namespace KvHoliday
