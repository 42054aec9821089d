#include "kvholidayimportholidaysincsv.h"
#include "kvholidaycodepageconverter.h"

#include <QDate>
#include <QDebug>
#include <QSqlQuery>
#include <memory>

namespace {

// Fewer characters than this before the first comma cannot be a date with a four-digit year.
constexpr qsizetype MinDateLength = 8;
constexpr char16_t ByteOrderMark = 0xFEFF;

QString unquoted(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace

namespace KvHoliday {

ImportHolidaysInCsv::ImportHolidaysInCsv(QObject* parent)
    : AbstractImportHolidays(parent)
{
}

void ImportHolidaysInCsv::start()
{
    startImport();
}

bool ImportHolidaysInCsv::parseLine(const QString& line, QString* date, QString* title)
{
    const QString text = line.trimmed();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < MinDateLength)
        return false;

    QString dateText = text.left(comma).trimmed();
    QString titleText = text.mid(comma + 1).trimmed();
    if (titleText.isEmpty())
        return false;

    dateText = unquoted(dateText).remove(QLatin1Char('"'));
    titleText = unquoted(titleText).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (titleText.isEmpty())
        return false;

    const QChar separator = dateText.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('-');
    const QStringList parts = dateText.split(separator, Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return false;
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    const QDate value(
        parts.at(0).toInt(&yearOk, 10), parts.at(1).toInt(&monthOk, 10), parts.at(2).toInt(&dayOk, 10));
    if (!yearOk || !monthOk || !dayOk || !value.isValid())
        return false;

    *date = value.toString(QStringLiteral("yyyy-MM-dd"));
    *title = titleText;
    return true;
}

bool ImportHolidaysInCsv::parse(QSqlQuery* query, QString* errorMessage)
{
    if (m_dataFile.atEnd())
        return true;

    const bool isUtf8 = m_encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    std::unique_ptr<CodePageConverter> converter;
    if (!isUtf8) {
        converter = std::make_unique<CodePageConverter>(m_encoding);
        if (!converter->isValid()) {
            *errorMessage = tr("The specified ANSI code page is unsupported.");
            return false;
        }
    }

    bool firstLine = true;
    int unconvertedLines = 0;
    QByteArray converted;
    while (!m_dataFile.atEnd()) {
        const QByteArray bytes = m_dataFile.readLine();
        QString text;
        if (isUtf8) {
            text = QString::fromUtf8(bytes);
        } else if (converter->convert(bytes, &converted)) {
            text = QString::fromUtf8(converted);
        } else {
            ++unconvertedLines;
            firstLine = false;
            continue;
        }
        if (firstLine && text.startsWith(QChar(ByteOrderMark)))
            text.remove(0, 1);
        firstLine = false;

        QString date;
        QString title;
        if (!parseLine(text, &date, &title))
            continue;
        const auto replacement = m_titleReplacements.constFind(title);
        if (replacement != m_titleReplacements.cend())
            title = replacement.value();

        query->bindValue(QStringLiteral(":date"), date);
        query->bindValue(QStringLiteral(":title"), title);
        if (query->exec())
            ++m_processedCount;
    }

    if (unconvertedLines > 0) {
        // Reported once per import; the lines that converted are imported all the same.
        qDebug() << "Holiday list lines not convertible from" << m_encoding << ":" << unconvertedLines;
        emit errorOccurred(tr("Failed to convert string encoding."));
    }
    return true;
}

} // namespace KvHoliday
