#pragma once
// Imports holidays from a text list whose lines hold a date and a holiday name separated by a comma,
// in any code page iconv knows; the base class does the download and the database work.

#include "kvholidayabstractimportholidays.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>

namespace KvHoliday {

class ImportHolidaysInCsv : public AbstractImportHolidays {
    Q_OBJECT
public:
    explicit ImportHolidaysInCsv(QObject* parent = nullptr);

    QString encoding() const { return m_encoding; }
    QMap<QString, QString> titleReplacements() const { return m_titleReplacements; }

    // Reads one trimmed line of the list; false when it holds no usable record (no date of the years
    // 1 to 9999, or a title with nothing visible). The date comes back as "yyyy-MM-dd"; title
    // replacements are not applied here.
    static bool parseLine(const QString& line, QString* date, QString* title);
    // The Windows code page that text files of the territory are written in when they are not UTF-8;
    // empty where no single one is known.
    static QString codePageOfTerritory(QLocale::Territory territory);

public slots:
    void start() override;

protected:
    // One record of the list, before its title is replaced.
    struct Record {
        QDate date;
        QString title;
    };

    bool checkData(QString* errorMessage) override;
    bool parse(QSqlQuery* query, QString* errorMessage) override;
    // The title to store for a record; dates are every date the list holds. By default the
    // titleReplacements entry of the title, else the title itself.
    virtual QString storedTitle(const Record& record, const QSet<QDate>& dates) const;

    QString m_encoding = QStringLiteral("UTF-8");
    QMap<QString, QString> m_titleReplacements;

private:
    // True when the data file from its position to its end is valid UTF-8; the position is kept.
    bool restIsValidUtf8();

    QString m_readEncoding; // the code page the data file is read in (checkData decides)
};

} // namespace KvHoliday
