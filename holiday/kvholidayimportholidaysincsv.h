#pragma once
// Imports holidays from a text list whose lines hold a date and a holiday name separated by a comma,
// in any code page iconv knows; the base class does the download and the database work.

#include "kvholidayabstractimportholidays.h"

#include <QMap>

namespace KvHoliday {

class ImportHolidaysInCsv : public AbstractImportHolidays {
    Q_OBJECT
public:
    explicit ImportHolidaysInCsv(QObject* parent = nullptr);

    QString encoding() const { return m_encoding; }
    QMap<QString, QString> titleReplacements() const { return m_titleReplacements; }

    // Reads one trimmed line of the list; false when it holds no usable record. The date comes back
    // as "yyyy-MM-dd"; title replacements are not applied here.
    static bool parseLine(const QString& line, QString* date, QString* title);

public slots:
    void start() override;

protected:
    bool parse(QSqlQuery* query, QString* errorMessage) override;

    QString m_encoding = QStringLiteral("UTF-8");
    QMap<QString, QString> m_titleReplacements;
};

} // namespace KvHoliday
