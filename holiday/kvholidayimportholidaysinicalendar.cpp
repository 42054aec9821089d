/*
 * Turns the data file into values bound to the query it is given, in three layers. The reader
 * joins folded lines, parseContentLine splits each into name, parameters and value, and parse
 * looks for the calendar, then for an event, then for that event's date and title. The file is
 * read forward once, and the reader keeps one line in hand, so m_dataFile's own position runs
 * ahead of the line being handled. Events lacking a usable date or title are passed over.
 */
#include "kvholidayimportholidaysinicalendar.h"

#include <QDate>
#include <QIODevice>
#include <QSqlQuery>

namespace {

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

// Reads the content lines of an iCalendar stream: physical lines lose their line end (CR LF or a bare
// LF), and a line that starts with a blank or a tab continues the one before it. Lines are joined as
// bytes and decoded afterwards, since folding may split a multi-byte character.
class ContentLineReader {
public:
    explicit ContentLineReader(QIODevice* device)
        : m_device(device)
    {
    }

    // A line is known to be complete when the next physical line does not continue it, so each one
    // waits in m_pending first. For "SUMMARY:New Year", " 's Day" and "END:VEVENT", reading the
    // third returns "SUMMARY:New Year's Day" and keeps "END:VEVENT" for the next call.
    bool next(QString* line)
    {
        while (!m_device->atEnd()) {
            QByteArray physical = m_device->readLine();
            if (m_first) {
                m_first = false;
                if (physical.startsWith(Utf8ByteOrderMark))
                    physical.remove(0, Utf8ByteOrderMark.size());
            }
            while (physical.endsWith('\n') || physical.endsWith('\r'))
                physical.chop(1);
            // Just one blank is dropped, as the fold mark; further blanks belong to the text. With
            // nothing pending, such a line stands on its own.
            if (m_hasPending && !physical.isEmpty() && (physical.at(0) == ' ' || physical.at(0) == '\t')) {
                m_pending.append(physical.constData() + 1, physical.size() - 1);
                continue;
            }
            const bool hadPending = m_hasPending;
            const QByteArray complete = m_pending;
            m_pending = physical;
            m_hasPending = true;
            if (hadPending) {
                *line = QString::fromUtf8(complete);
                return true;
            }
        }
        // No later line can complete the last one, so the end of the device does.
        if (!m_hasPending)
            return false;
        *line = QString::fromUtf8(m_pending);
        m_pending.clear();
        m_hasPending = false;
        return true;
    }

private:
    QIODevice* m_device;
    QByteArray m_pending;
    bool m_hasPending = false;
    bool m_first = true;
};

bool isEqual(const QString& text, const char* word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isMarker(
    const KvHoliday::ImportHolidaysInICalendar::ContentLine& line, const char* name, const char* value)
{
    return isEqual(line.name, name) && isEqual(line.value, value);
}

} // namespace

namespace KvHoliday {

// The double backslash sorts last, so the single backslash it yields is not taken for the start of
// another escape: "\\," ends as "\," and not as ",".
const QMap<QString, QString> iCalendarUnescapes = {
    { QStringLiteral("\\,"), QStringLiteral(",") },
    { QStringLiteral("\\:"), QStringLiteral(":") },
    { QStringLiteral("\\;"), QStringLiteral(";") },
    { QStringLiteral("\\\\"), QStringLiteral("\\") },
};

ImportHolidaysInICalendar::ImportHolidaysInICalendar(QObject* parent)
    : AbstractImportHolidays(parent)
{
}

void ImportHolidaysInICalendar::start()
{
    startImport();
}

ImportHolidaysInICalendar::ContentLine ImportHolidaysInICalendar::parseContentLine(const QString& line)
{
    ContentLine result;
    if (line.size() <= 1)
        return result;
    // The first colon splits the line and later ones stay in the value.
    // "DTSTART;VALUE=DATE:20240704" splits at 18 into the name DTSTART, the value type DATE and
    // the value "20240704".
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return result;
    const QString namePart = line.left(colon);
    if (namePart.endsWith(QLatin1Char('\\')))
        return result;
    QString value = line.mid(colon + 1);
    if (value.isEmpty())
        return result;

    const QStringList pieces = namePart.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return result;
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QStringList parts = pieces.at(i).split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        const QString parameterValue = parts.size() > 1 ? parts.at(1) : QString();
        if (isEqual(parts.at(0), "VALUE"))
            result.valueType = parameterValue;
        else
            result.parameters.insert(parts.at(0), parameterValue);
    }
    result.name = pieces.at(0);

    for (auto it = iCalendarUnescapes.cbegin(); it != iCalendarUnescapes.cend(); ++it)
        value.replace(it.key(), it.value());
    result.value = value;
    return result;
}

bool ImportHolidaysInICalendar::parse(QSqlQuery* query, QString* errorMessage)
{
    Q_UNUSED(errorMessage)
    if (m_dataFile.atEnd())
        return true;

    ContentLineReader reader(&m_dataFile);
    QString text;
    bool inCalendar = false;
    while (!inCalendar && reader.next(&text))
        inCalendar = isMarker(parseContentLine(text), "BEGIN", "VCALENDAR");
    if (!inCalendar)
        return true;

    while (reader.next(&text)) {
        const ContentLine line = parseContentLine(text);
        if (isMarker(line, "END", "VCALENDAR"))
            break;
        if (!isMarker(line, "BEGIN", "VEVENT"))
            continue;

        QString date;
        QString title;
        // Stops as soon as both are found; the outer loop then skips the rest of the event, since
        // those lines are not a BEGIN:VEVENT. Properties may come in either order.
        while ((date.isEmpty() || title.isEmpty()) && reader.next(&text)) {
            const ContentLine property = parseContentLine(text);
            if (isMarker(property, "END", "VEVENT"))
                break;
            if (isEqual(property.name, "DTSTART") && isEqual(property.valueType, "DATE")) {
                // "20240704" becomes "2024-07-04". A date that does not exist, such as "20240230",
                // leaves the text empty, so the event is not stored unless a later DTSTART
                // supplies one.
                const QDate value = QDate::fromString(property.value, QStringLiteral("yyyyMMdd"));
                date = value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd")) : QString();
            } else if (isEqual(property.name, "SUMMARY")) {
                title = visibleText(property.value);
            }
        }
        if (date.isEmpty() || title.isEmpty())
            continue;
        query->bindValue(QStringLiteral(":date"), date);
        query->bindValue(QStringLiteral(":title"), title);
        // A row the database refuses is not counted, and the import goes on with the next event.
        if (query->exec())
            ++m_processedCount;
    }
    return true;
}

} // namespace KvHoliday
