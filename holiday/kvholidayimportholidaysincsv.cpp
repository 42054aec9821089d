#include "kvholidayimportholidaysincsv.h"
#include "kvholidaycodepageconverter.h"
#include "kvlogging.h"

#include <QDate>
#include <QDebug>
#include <QSqlQuery>
#include <QStringDecoder>
#include <memory>

namespace {

// Fewer characters than this before the first comma cannot be a date with a four-digit year.
constexpr qsizetype MinDateLength = 8;
constexpr char16_t ByteOrderMark = 0xFEFF;
constexpr char16_t ReplacementCharacter = 0xFFFD;
// Dates are stored as "yyyy-MM-dd": only these years read back as the dates they were.
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;

QString unquoted(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

bool isUtf8Name(const QString& encoding)
{
    return encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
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

QString ImportHolidaysInCsv::codePageOfTerritory(QLocale::Territory territory)
{
    switch (territory) {
    case QLocale::Japan:
        return QStringLiteral("CP932");
    case QLocale::SouthKorea:
        return QStringLiteral("CP949");
    case QLocale::China:
        return QStringLiteral("CP936");
    case QLocale::Taiwan:
    case QLocale::HongKong:
        return QStringLiteral("CP950");
    default:
        return QString();
    }
}

bool ImportHolidaysInCsv::parseLine(const QString& line, QString* date, QString* title)
{
    const QString text = line.trimmed();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < MinDateLength)
        return false;

    QString dateText = visibleText(text.left(comma));
    QString titleText = visibleText(text.mid(comma + 1));
    if (titleText.isEmpty())
        return false;

    dateText = unquoted(dateText).remove(QLatin1Char('"'));
    titleText = visibleText(unquoted(titleText).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
    if (titleText.isEmpty())
        return false;

    const QChar separator = dateText.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('-');
    const QStringList parts = dateText.split(separator, Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return false;
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    const int year = parts.at(0).toInt(&yearOk, 10);
    const QDate value(year, parts.at(1).toInt(&monthOk, 10), parts.at(2).toInt(&dayOk, 10));
    if (!yearOk || !monthOk || !dayOk || !value.isValid() || year < FirstYear || year > LastYear)
        return false;

    *date = value.toString(QStringLiteral("yyyy-MM-dd"));
    *title = titleText;
    return true;
}

QString ImportHolidaysInCsv::storedTitle(const Record& record, const QSet<QDate>& dates) const
{
    Q_UNUSED(dates)
    return m_titleReplacements.value(record.title, record.title);
}

bool ImportHolidaysInCsv::restIsValidUtf8()
{
    // Line by line: a line break never falls inside a UTF-8 sequence, so each line decodes on its own
    // and a sequence cut off at a line's end is an error as it should be.
    const qint64 start = m_dataFile.pos();
    bool valid = true;
    while (valid && !m_dataFile.atEnd()) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(m_dataFile.readLine());
        valid = !decoder.hasError();
    }
    m_dataFile.seek(start);
    return valid;
}

bool ImportHolidaysInCsv::checkData(QString* errorMessage)
{
    // A list of the territory written by a spreadsheet or an older program is often in its Windows code
    // page: read UTF-8 first, and that code page only when the bytes are not UTF-8. Anything else would
    // store replacement characters or garbled names.
    m_readEncoding = m_encoding;
    if (isUtf8Name(m_encoding) && !restIsValidUtf8()) {
        m_readEncoding = codePageOfTerritory(territory());
        if (m_readEncoding.isEmpty()) {
            *errorMessage = tr("The file is not valid UTF-8 text.");
            return false;
        }
        qCDebug(lcHoliday) << "Holiday list is not UTF-8; reading it as" << m_readEncoding;
    }
    if (!isUtf8Name(m_readEncoding) && !CodePageConverter(m_readEncoding).isValid()) {
        *errorMessage = tr("The specified ANSI code page is unsupported.");
        return false;
    }
    return true;
}

bool ImportHolidaysInCsv::parse(QSqlQuery* query, QString* errorMessage)
{
    if (m_dataFile.atEnd())
        return true;

    const QString encoding = m_readEncoding.isEmpty() ? m_encoding : m_readEncoding;
    const bool isUtf8 = isUtf8Name(encoding);
    std::unique_ptr<CodePageConverter> converter;
    if (!isUtf8) {
        converter = std::make_unique<CodePageConverter>(encoding);
        if (!converter->isValid()) {
            *errorMessage = tr("The specified ANSI code page is unsupported.");
            return false;
        }
    }

    bool firstLine = true;
    int unconvertedLines = 0;
    QByteArray converted;
    QList<Record> records;
    QSet<QDate> dates;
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
        // Text that did not decode is never stored as replacement characters.
        if (text.contains(QChar(ReplacementCharacter))) {
            ++unconvertedLines;
            continue;
        }

        QString date;
        QString title;
        if (!parseLine(text, &date, &title))
            continue;
        const Record record { QDate::fromString(date, Qt::ISODate), title };
        records.append(record);
        dates.insert(record.date);
    }

    for (const Record& record : std::as_const(records)) {
        query->bindValue(QStringLiteral(":date"), record.date.toString(Qt::ISODate));
        query->bindValue(QStringLiteral(":title"), storedTitle(record, dates));
        if (query->exec())
            ++m_processedCount;
    }

    if (unconvertedLines > 0) {
        // Reported once per import; the lines that converted are imported all the same.
        qCDebug(lcHoliday) << "Holiday list lines not convertible from" << encoding << ":"
                           << unconvertedLines;
        emit errorOccurred(tr("Failed to convert string encoding."));
    }
    return true;
}

} // namespace KvHoliday
