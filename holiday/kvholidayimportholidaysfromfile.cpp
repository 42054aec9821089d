/*
 * Decides between two formats by the first line that looks like either, then acts as a front for
 * the importer of that format. start() runs detectFormat(), copies its own settings to the
 * delegate, connects the signals and starts it. From then on the delegate does the reading and
 * storing, and abort() has to reach it as well as the base class.
 */
#include "kvholidayimportholidaysfromfile.h"
#include "kvholidayimportholidaysincsv.h"
#include "kvholidayimportholidaysinicalendar.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Lines are examined in pieces of at most this many bytes.
constexpr qint64 MaxDetectionLineLength = 1024;
const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

const QRegularExpression& csvLinePattern()
{
    // Checks the shape of a line, not the calendar: 2024/1/5,Name and even 2024-02-31,Name match,
    // while 2024-13-01,Name and a heading such as date,title do not.
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}[-/](0?[1-9]|1[0-2])[-/](0?[1-9]|[12][0-9]|3[01]),.*"));
    return pattern;
}

} // namespace

namespace KvHoliday {

ImportHolidaysFromFile::ImportHolidaysFromFile(QObject* parent)
    : AbstractImportHolidays(parent)
{
    setFromFile(true);
}

bool ImportHolidaysFromFile::detectFormat(QString* errorMessage)
{
    m_format = UnknownFormat;
    if (filePath().isEmpty()) {
        *errorMessage = tr("The specified file path is empty.");
        return false;
    }
    if (!QFileInfo::exists(filePath())) {
        *errorMessage = tr("The file you specified does not exist.");
        return false;
    }
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        *errorMessage = tr("Unable to open the file.");
        return false;
    }

    const QString startMarker
        = QStringLiteral("%1:%2").arg(QStringLiteral("BEGIN"), QStringLiteral("VCALENDAR"));
    bool firstLine = true;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine(MaxDetectionLineLength);
        // A byte order mark would keep both tests from matching, since they look at the very start
        // of the line.
        if (firstLine && bytes.startsWith(Utf8ByteOrderMark))
            bytes.remove(0, Utf8ByteOrderMark.size());
        firstLine = false;
        const QString line = QString::fromUtf8(bytes);
        // Lines that fit neither format are skipped, so headings or blank lines may come first.
        if (line.startsWith(startMarker)) {
            m_format = ICalendarFormat;
            break;
        }
        if (csvLinePattern().match(line).hasMatch()) {
            m_format = CsvFormat;
            break;
        }
    }
    file.close();
    if (m_format == UnknownFormat) {
        *errorMessage = tr("Unable to detect the file format.");
        return false;
    }
    return true;
}

void ImportHolidaysFromFile::start()
{
    QString message;
    if (!detectFormat(&message)) {
        fail(message);
        return;
    }

    AbstractImportHolidays* delegate = m_format == ICalendarFormat
        ? static_cast<AbstractImportHolidays*>(new ImportHolidaysInICalendar(this))
        : static_cast<AbstractImportHolidays*>(new ImportHolidaysInCsv(this));
    // The delegate works from its own properties, so they are filled in before it starts.
    delegate->setLanguage(language());
    delegate->setTerritory(territory());
    delegate->setFilePath(filePath());
    delegate->setOverwrite(overwrite());
    delegate->setFromFile(true);
    m_delegate = delegate;

    // The delegate's end leads to this importer's own finish(), while the other three signals are
    // relayed unchanged. All are connected before start(), which may already emit them.
    connect(
        delegate, &AbstractImportHolidays::finished, this, [this]() { finish(); }, Qt::DirectConnection);
    connect(delegate, &AbstractImportHolidays::started, this, &AbstractImportHolidays::started,
        Qt::DirectConnection);
    connect(delegate, &AbstractImportHolidays::errorOccurred, this, &AbstractImportHolidays::errorOccurred,
        Qt::DirectConnection);
    connect(delegate, &AbstractImportHolidays::completed, this, &AbstractImportHolidays::completed,
        Qt::DirectConnection);
    delegate->start();
}

void ImportHolidaysFromFile::abort()
{
    if (m_delegate) {
        // The delegate's own end is not passed on: this importer reports the abort itself.
        disconnect(m_delegate, nullptr, this, nullptr);
        m_delegate->abort();
    }
    AbstractImportHolidays::abort();
}

bool ImportHolidaysFromFile::parse(QSqlQuery* query, QString* errorMessage)
{
    // start() leaves the reading to the delegate and its parse(), so there is nothing to do here.
    Q_UNUSED(query)
    Q_UNUSED(errorMessage)
    return true;
}

} // namespace KvHoliday
