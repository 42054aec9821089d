// The resolver of KvDataInfo: what a stored schedule file plays at a date and time.
//
// It reads the file through a connection of its own (a unique name, removed at the end), never through
// the connection named after the path: that one is shared by a window's load and save and must stay as
// they left it. The connection is query-only but opened read-write, so that a save killed mid-way (a
// hot journal beside the file) is rolled back by SQLite instead of failing every statement; a missing
// file is never created. Holiday files are opened the same way. A statement that fails makes the whole
// resolution fail: "nothing found" would be a wrong answer presented as a right one. Every look-up
// selects by date, so the indexes on schedule_tbl.date, holidays_tbl.date and holidays_*_tbl.date
// answer it however many dates the files hold.
#include "kvdatainfo.h"

#include "kvconfig.h"
#include "kvdefs.h"
#include "kvsqlreadconnection.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <algorithm>
#include <cmath>

namespace {
// Dates are stored as text and compared for equality, so this must match the stored form character
// for character: 5 March 2024 is looked up as 2024-03-05.
constexpr char DateFormat[] = "yyyy-MM-dd";
// The hour has no leading zero and seconds are dropped, so 9:00 stays 9:00 and the end-of-day
// value 23:59:59.999 shows as 23:59.
constexpr char TimeOfDayFormat[] = "H:mm";
// One past the last minute of the day. QTime has no 24:00, so minuteOfDay and timeFromMinutes both
// pair this number with 23:59:59.999.
constexpr double EndOfDayMinute = 1440.0;

// Where the program stores the rows of the kinds of day that have no real date.
const QDate TemplateWeekMonday(2006, 7, 10);
// This date and the next lie outside the template week of 10 to 16 July 2006, so no kind of day
// with a template date shares its date with another.
const QDate HolidayTemplateDate(2006, 7, 2);
const QDate DefaultTemplateDate(2006, 7, 1);

// A query-only connection under a name of its own, removed when the object goes. Every query and
// every QSqlDatabase copy of it must be gone before then: declare this object first.
class PrivateConnection {
public:
    // The random part of the name lets connections coexist: resolveSchedule still holds its own
    // while isHolidayInHolidayDatabase opens a second one.
    PrivateConnection(const QString& path, const QString& purpose)
        : m_name(QStringLiteral("KvDataInfo.%1.%2")
                     .arg(purpose, QUuid::createUuid().toString(QUuid::WithoutBraces)))
    {
        // The local handle ends with the constructor. The connection is only registered and
        // configured here; the user of the object opens it and reports a failure to open.
        QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(KvDataInfo::DriverName), m_name);
        KvSqlReadConnection::configure(db, path, QLatin1String(KvDataInfo::BusyTimeoutOption));
    }
    ~PrivateConnection()
    {
        {
            // The handle lives in an inner block because removeDatabase needs every QSqlDatabase
            // copy gone; otherwise Qt warns that the connection is still in use. Passing false
            // keeps the look-up from opening a closed connection just to close it.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // A copy would hold the same name, and the first of the two to be destroyed would remove the
    // connection under the other.
    PrivateConnection(const PrivateConnection&) = delete;
    PrivateConnection& operator=(const PrivateConnection&) = delete;

    // Returns the handle without opening it, so that the caller opens it through
    // KvSqlReadConnection::open and gets the error text.
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    // Only the name is kept. A QSqlDatabase member would itself be a live copy while the
    // destructor removes the connection.
    QString m_name;
};

// Serves callers that pass a closed connection straight to a look-up; resolveSchedule hands over
// an open one, which returns at once.
bool ensureOpen(const QSqlDatabase& db, QString* error)
{
    if (db.isOpen())
        return true;
    // Copies of a QSqlDatabase share one connection, so opening this non-const copy opens the
    // caller's connection too.
    QSqlDatabase connection = db;
    if (connection.open())
        return true;
    if (error)
        *error = connection.lastError().text();
    return false;
}

// Records the error of a statement that failed; a statement that ran leaves error as it was.
bool failed(const QSqlQuery& query, QString* error)
{
    // A SELECT that ran but found no row has no valid error. This is how the look-ups tell
    // "nothing there" from "could not read", although both make next() return false.
    if (!query.lastError().isValid())
        return false;
    if (error)
        *error = query.lastError().text();
    return true;
}

QString quotedIdentifier(const QString& identifier)
{
    QString escaped = identifier;
    // Inside a quoted SQL identifier a double quote is written twice: a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// The date under which rows of the kind are stored for date; invalid for a kind the resolver does
// not look up. Holiday and default rows lie only under their template dates (where the editor
// loads them from), so every kind is selected through the date index.
QDate storedDateOf(const QDate& date, int dateType)
{
    // Holiday and default rows do not depend on the queried date, so those kinds give their
    // template date even for an invalid one.
    switch (dateType) {
    case KvDefs::DIT_Date:
    case KvDefs::DIT_UserDefined:
        return date;
    case KvDefs::DIT_DayOfWeek:
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday gives 10 + 2 = 12 July
        // 2006, itself a Wednesday. A template date therefore maps to itself, which
        // resolveSchedule relies on when it passes url.date back in. Without the validity test an
        // invalid date, whose dayOfWeek is 0, would become 9 July.
        return date.isValid() ? TemplateWeekMonday.addDays(date.dayOfWeek() - 1) : QDate();
    case KvDefs::DIT_Holiday:
        return HolidayTemplateDate;
    case KvDefs::DIT_Default:
        return DefaultTemplateDate;
    default:
        // Kind 0, the mark of an item that was not found, ends here too; queryScheduledItem then
        // returns an empty item without running a statement or setting an error.
        return QDate();
    }
}

// A value that is no number becomes 0, which the callers read as "no row" for a type and "no kind"
// for a date type.
int intValue(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

QString noneText(const QString& text)
{
    return text.isEmpty() ? KvDataInfo::tr("<i>- None -</i>") : text;
}

// A language code as the program writes it (ISO 639, two or three lower-case letters).
bool isLanguageCode(const QString& code)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z]{2,3}$"));
    return pattern.match(code).hasMatch();
}

// The holidays table of the locale's language, else of the file's default language. A recorded
// name is used only when it is one the program writes; otherwise the name is made from the language.
// A statement that fails fills error and gives the empty name; a file without such a row gives it too.
QString holidaysTableOf(const QSqlDatabase& db, const QLocale& locale, QString* error)
{
    // A table name cannot be bound as a value and has to be put into the SQL text, so a name read
    // from the file must fit this pattern before it is used.
    static const QRegularExpression tableName(QStringLiteral("^holidays_[a-z]{2,3}_tbl$"));
    QString lookUpError;
    // Returns true only when a row was read. False covers both no row and a failed statement;
    // lookUpError tells them apart.
    const auto lookUp = [&db, &lookUpError](const QString& condition, const QString& placeholder,
                            const QVariant& value, QString* recorded, QString* code) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // Ordering by rowid makes the choice stable when several rows match: the one with the
        // lowest rowid wins.
        if (query.prepare(QStringLiteral("SELECT table_name, language_code FROM tables_tbl WHERE %1 "
                                         "ORDER BY rowid LIMIT 1")
                              .arg(condition))) {
            query.bindValue(placeholder, value);
            if (query.exec() && query.next()) {
                *recorded = query.value(0).toString();
                *code = query.value(1).toString();
                return true;
            }
        }
        failed(query, &lookUpError);
        return false;
    };

    const QString localeCode = KvDataInfo::languageCode(locale);
    QString recorded;
    QString code;
    // The default language is tried only when the first look-up ran and found nothing. After a
    // failed statement the second one is skipped, so its answer cannot hide the error.
    if (!lookUp(QStringLiteral("language_code = :language_code"), QStringLiteral(":language_code"),
            localeCode, &recorded, &code)
        && (!lookUpError.isEmpty()
            || !lookUp(QStringLiteral("default_language = :default_language"),
                QStringLiteral(":default_language"), true, &recorded, &code))) {
        // A file with no matching row is no error: the caller gets the empty name, an untouched
        // error and so the answer "not a holiday".
        if (error && !lookUpError.isEmpty())
            *error = lookUpError;
        return QString();
    }
    if (tableName.match(recorded).hasMatch())
        return recorded;
    // A row whose table name does not fit still helps through its language code: code en gives
    // holidays_en_tbl. Only when that code does not fit either does the locale's own code take its
    // place.
    if (!isLanguageCode(code))
        code = localeCode;
    if (!isLanguageCode(code))
        return QString();
    // Nothing here checks that the table exists. When it does not, the caller's SELECT fails to
    // prepare and is reported as an error.
    return QStringLiteral("holidays_%1_tbl").arg(code);
}
} // namespace

// Seconds and milliseconds become a fraction of a minute: 13:30:30 is 13 * 60 + 30 + 0.5 = 810.5.
double KvDataInfo::minuteOfDay(const QTime& time)
{
    // Without this case the last millisecond would give about 1439.99998 and would not mirror
    // timeFromMinutes(1440).
    if (time == QTime(23, 59, 59, 999))
        return EndOfDayMinute;
    return time.hour() * 60 + time.minute() + time.second() / 60.0 + time.msec() / 60000.0;
}

QTime KvDataInfo::timeFromMinutes(double minutes)
{
    // Whole-day rows are stored with start -1 and so get an invalid time. NaN and infinity are
    // refused here because llround has no defined result for them.
    if (!std::isfinite(minutes) || minutes < 0)
        return QTime();
    if (minutes >= EndOfDayMinute)
        return QTime(23, 59, 59, 999);
    // Rounding can reach a full day: 1439.999999 minutes is 86399999.94 ms and rounds to 86400000,
    // which QTime cannot hold, so it is capped at 86399999.
    const qint64 msecs = std::min<qint64>(std::llround(minutes * 60000.0), 24 * 3600 * 1000 - 1);
    return QTime::fromMSecsSinceStartOfDay(int(msecs));
}

KvDataInfo::ScheduledItems KvDataInfo::resolveSchedule(const QDateTime& dateTime, const QString& path,
    const QLocale& locale, bool useHolidayInSchedule, ErrorInfo* error)
{
    // Cleared first, so a caller that reuses one ErrorInfo does not see the failure of an earlier
    // call.
    if (error)
        *error = ErrorInfo();
    // Every failure leaves through here, so failed, message and the empty result always go
    // together.
    const auto fail = [error](const QString& message) {
        if (error) {
            error->failed = true;
            error->message = message;
        }
        return ScheduledItems();
    };
    if (!dateTime.isValid())
        return fail(tr("The specified date and time is invalid."));
    if (path.isEmpty())
        return fail(tr("The specified data path is empty."));
    // Tested before opening so that a wrong path gets a message of its own instead of the driver's
    // text.
    if (!QFileInfo::exists(path))
        return fail(tr("The specified data path does not exist. (%1)").arg(path));

    // Must stay above db: locals are destroyed in reverse order, so the handle is gone before the
    // destructor removes the connection.
    const PrivateConnection connection(path, QStringLiteral("resolver"));
    QSqlDatabase db = connection.database();
    QString openError;
    if (!KvSqlReadConnection::open(db, &openError))
        return fail(tr("Unable to open the file. %1").arg(openError));

    const QDate date = dateTime.date();
    const double minute = minuteOfDay(dateTime.time());
    QString statementError;
    // One text collects the errors of all look-ups. A successful statement does not clear it, so
    // testing it after several steps still catches a failure in any of them.
    const auto readFailed = [&statementError] { return !statementError.isEmpty(); };
    const auto failRead
        = [&] { return fail(tr("Unable to read the schedule file. %1").arg(statementError)); };

    // Any row at all stored for the date ends the search here, even when none applies at this
    // minute. A date holding just a trigger gives an item with type 0 and hasEntries set, which is
    // not empty, so holiday, day of week and default are passed over.
    ScheduledItem url
        = findScheduledItem(db, date, minute, KvDefs::TIT_Url, KvDefs::DIT_Date, &statementError);
    // Has to come before the isEmpty test: a failed look-up also returns an empty item and would
    // otherwise fall through to the next kind.
    if (readFailed())
        return failRead();
    if (url.isEmpty()) {
        // Asked only when the date has no rows of its own, so an unreadable holiday file does not
        // disturb a date that is scheduled explicitly.
        const bool holiday = useHolidayInSchedule ? isHolidayInScheduleFile(db, date, locale, &statementError)
                                                  : isHolidayInHolidayDatabase(date, locale, &statementError);
        if (readFailed()) {
            return useHolidayInSchedule ? failRead()
                                        : fail(tr("Unable to read the holiday file. %1").arg(statementError));
        }
        if (holiday)
            url = findScheduledItem(db, date, minute, KvDefs::TIT_Url, KvDefs::DIT_Holiday, &statementError);
    }
    // The error test in this condition and the next stops the chain after a failure; the check
    // below then turns it into a failed resolution.
    if (url.isEmpty() && !readFailed())
        url = findScheduledItem(db, date, minute, KvDefs::TIT_Url, KvDefs::DIT_DayOfWeek, &statementError);
    if (url.isEmpty() && !readFailed())
        url = findScheduledItem(db, date, minute, KvDefs::TIT_Url, KvDefs::DIT_Default, &statementError);
    if (readFailed())
        return failRead();

    ScheduledItems items;
    items.insert(KvDefs::TIT_Url, url);
    // The trigger is searched only in the kind that supplied the URL item. url.date may be a
    // template date or the queried one; storedDateOf maps both to the same stored date. If no kind
    // was found, dateType is 0 and the result is an empty item.
    const ScheduledItem trigger
        = findScheduledItem(db, url.date, minute, KvDefs::TIT_Trigger, url.dateType, &statementError);
    if (readFailed())
        return failRead();
    // hasEntries is set only by the whole-day fallback, so here it means that no trigger row
    // matched the minute although the day has rows. A trigger that did match comes from the first
    // look-up with hasEntries false and is inserted.
    if (!trigger.hasEntries)
        items.insert(KvDefs::TIT_Trigger, trigger);
    return items;
}

KvDataInfo::ScheduledItem KvDataInfo::findScheduledItem(
    const QSqlDatabase& db, const QDate& date, double minute, int type, int dateType, QString* error)
{
    ScheduledItem item = queryScheduledItem(db, date, minute, type, dateType, false, error);
    // A failed first look-up also leads here. The second may succeed, but it leaves the error text
    // in place, so the caller still sees the failure.
    if (item.dateType == 0 || item.type == 0)
        item = queryScheduledItem(db, date, minute, type, dateType, true, error);
    return item;
}

KvDataInfo::ScheduledItem KvDataInfo::queryScheduledItem(const QSqlDatabase& db, const QDate& date,
    double minute, int type, int dateType, bool wholeDay, QString* error)
{
    ScheduledItem item;
    const QDate storedDate = storedDateOf(date, dateType);
    if (!storedDate.isValid() || !ensureOpen(db, error))
        return item;
    const QString dateText = storedDate.toString(QLatin1String(DateFormat));
    const QString table = quotedIdentifier(QLatin1String(ScheduleTable));

    {
        // A whole-day slot and a trigger are found by their start alone. The comparison includes
        // the fraction: a trigger stored at 810 matches 13:30:00, while 13:30:30 gives 810.5 and
        // does not match.
        const bool exactStart = wholeDay || type == KvDefs::TIT_Trigger;
        // A timed slot includes its start and excludes its end: 540 to 600 covers 540 but not 600,
        // so adjoining slots never both match. With 540 to 600 and 570 to 660, minute 580 gets the
        // second because it ends later; equal ends go to the lower rowid. The ORDER BY sits in
        // this text because it must follow the last AND.
        const QString condition = exactStart
            ? QStringLiteral("start_time = :start_time ORDER BY rowid")
            : QStringLiteral("start_time <= :start_time AND end_time > :end_time "
                             "ORDER BY end_time DESC, rowid");
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (query.prepare(QStringLiteral("SELECT * FROM %1 WHERE type = :type AND date_type = :date_type "
                                         "AND date = :date AND %2 LIMIT 1")
                              .arg(table, condition))) {
            query.bindValue(QStringLiteral(":type"), type);
            query.bindValue(QStringLiteral(":date_type"), dateType);
            query.bindValue(QStringLiteral(":date"), dateText);
            // A start of -1 marks the whole-day slot, a value that no minute of a real time can
            // equal.
            query.bindValue(QStringLiteral(":start_time"), wholeDay ? -1.0 : minute);
            if (!exactStart)
                query.bindValue(QStringLiteral(":end_time"), minute);
            if (query.exec() && query.next()) {
                const QSqlRecord record = query.record();
                // Columns are found by name because SELECT * follows the order in the file. A
                // column the table lacks gives an invalid value, which ends up as an empty text, a
                // 0 or an invalid time.
                const auto value
                    = [&](const char* column) { return query.value(record.indexOf(QLatin1String(column))); };
                // A value that is no number must become an invalid time; the plain conversion
                // result 0 would read as midnight.
                const auto time = [&](const char* column) {
                    bool ok = false;
                    const double minutes = value(column).toDouble(&ok);
                    return ok ? timeFromMinutes(minutes) : QTime();
                };
                item.from = time("start_time");
                item.to = time("end_time");
                item.name = value("name").toString();
                item.url = value("url").toString();
                // For a weekly row this is the template date, which falls on the same weekday as
                // the queried date, so toVariantMap can still name the day from it.
                item.date = QDate::fromString(value("date").toString(), QLatin1String(DateFormat));
                item.dateType = intValue(value("date_type"));
                item.type = intValue(value("type"));
                item.isDefault = wholeDay;
                if (type == KvDefs::TIT_Trigger)
                    item.executableInfos = executableInfosFromJson(value("extra").toByteArray());
            }
        }
        // Tested after the row was read, because SQLite can report an error while fetching as well
        // as on preparing.
        if (failed(query, error))
            return ScheduledItem();
    }

    // Tells a day that has rows but nothing for this minute from a day without any. The count
    // leaves out the row type on purpose of the caller's chain: a URL look-up also sees triggers,
    // and a trigger look-up also sees URL slots.
    if (wholeDay) {
        QSqlQuery count(db);
        count.setForwardOnly(true);
        if (count.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE date_type = :date_type "
                                         "AND date = :date")
                              .arg(table))) {
            count.bindValue(QStringLiteral(":date_type"), dateType);
            count.bindValue(QStringLiteral(":date"), dateText);
            if (count.exec() && count.next() && count.value(0).toLongLong() > 0) {
                // When no whole-day row was found, type stays 0 while the kind and hasEntries are
                // set; isEmpty then returns false and the search stops at this kind.
                item.dateType = dateType;
                item.hasEntries = true;
                // Replaces the template date of a whole-day row: for Wednesday 15 May 2024 the
                // item carries that date, not 12 July 2006.
                item.date = date;
            }
        }
        if (failed(count, error))
            return ScheduledItem();
    }
    return item;
}

bool KvDataInfo::isHolidayInScheduleFile(
    const QSqlDatabase& db, const QDate& date, const QLocale& locale, QString* error)
{
    if (!date.isValid() || !ensureOpen(db, error))
        return false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The language is left out, so a holiday copied in two languages counts 2; any count above 0
    // means yes.
    if (query.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE date = :date AND "
                                     "territory_code = :territory_code")
                          .arg(quotedIdentifier(QLatin1String(HolidaysTable))))) {
        query.bindValue(QStringLiteral(":date"), date.toString(QLatin1String(DateFormat)));
        query.bindValue(QStringLiteral(":territory_code"), territoryCode(locale));
        if (query.exec() && query.next())
            return query.value(0).toLongLong() > 0;
    }
    // False alone does not mean "no holiday": the caller has to look at error as well.
    failed(query, error);
    return false;
}

bool KvDataInfo::isHolidayInHolidayDatabase(const QDate& date, const QLocale& locale, QString* error)
{
    if (!date.isValid())
        return false;
    const QString path = holidayDatabasePath(locale);
    // No file means no holidays (and opening never creates one).
    if (!QFileInfo(path).isFile())
        return false;

    const PrivateConnection connection(path, QStringLiteral("holidays"));
    QSqlDatabase db = connection.database();
    if (!KvSqlReadConnection::open(db, error))
        return false;
    // An empty name stands for a failed statement or for no usable table. Both answer false, and
    // only the first fills error.
    const QString table = holidaysTableOf(db, locale, error);
    if (table.isEmpty())
        return false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (query.prepare(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE date = :date").arg(quotedIdentifier(table)))) {
        query.bindValue(QStringLiteral(":date"), date.toString(QLatin1String(DateFormat)));
        if (query.exec() && query.next())
            return query.value(0).toLongLong() > 0;
    }
    failed(query, error);
    return false;
}

QString KvDataInfo::holidayDatabasePath(const QLocale& locale)
{
    QString folder = KvConfig::configDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    folder += QLatin1String("holidays");
    // Both values go into one arg call, which substitutes in a single pass; chained calls would
    // also replace a %2 that occurs in the folder name.
    return QStringLiteral("%1/holidays_%2.db").arg(folder, territoryCode(locale));
}

QList<KvExecutableInfo> KvDataInfo::executableInfosFromJson(const QByteArray& json)
{
    QList<KvExecutableInfo> infos;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Empty or malformed JSON is not treated as a failure: the trigger is still reported, just
    // without programs.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return infos;
    // A missing key gives an undefined value, which is not an array and so ends in the empty list
    // too.
    const QJsonValue list = document.object().value(QLatin1String("executableInfo"));
    if (!list.isArray())
        return infos;
    const QJsonArray array = list.toArray();
    for (const QJsonValue& element : array) {
        // Elements that are not objects are skipped, and the others keep their order.
        if (element.isObject())
            infos.append(KvExecutableInfo::fromJson(element.toObject()));
    }
    return infos;
}

// A kind missing from items gets no key at all, so readers must test for "trigger" before using
// it.
QVariantMap KvDataInfo::scheduleInfoMap(const ScheduledItems& items, const QLocale& locale)
{
    QVariantMap map;
    const auto url = items.constFind(KvDefs::TIT_Url);
    if (url != items.cend())
        map.insert(QStringLiteral("url"), url->toVariantMap(locale));
    const auto trigger = items.constFind(KvDefs::TIT_Trigger);
    if (trigger != items.cend())
        map.insert(QStringLiteral("trigger"), trigger->toVariantMap(locale));
    return map;
}

QVariantMap KvDataInfo::ScheduledItem::toVariantMap(const QLocale& locale) const
{
    QVariantMap map;
    QString viewType;
    switch (dateType) {
    case KvDefs::DIT_Date:
        viewType = KvDataInfo::tr("Date");
        break;
    case KvDefs::DIT_DayOfWeek:
        viewType = KvDataInfo::tr("Day of Week");
        break;
    case KvDefs::DIT_Holiday:
        viewType = KvDataInfo::tr("Holiday");
        break;
    case KvDefs::DIT_Default:
        viewType = KvDataInfo::tr("Default");
        break;
    case KvDefs::DIT_UserDefined:
        viewType = KvDataInfo::tr("User Defined");
        break;
    default:
        viewType = KvDataInfo::tr("Unknown");
        break;
    }
    map.insert(QStringLiteral("viewType"), viewType);

    // Whole-day items are left out because their stored start of -1 gives no time to show.
    const bool timed = !isDefault && (type == KvDefs::TIT_Url || type == KvDefs::TIT_Trigger);
    QString scheduleType;
    QString toolTip;
    // Must be tested before the type, since a whole-day row also has the URL type and would be
    // labelled as timed.
    if (isDefault) {
        scheduleType = KvDataInfo::tr("All Day Schedule");
    } else if (type == KvDefs::TIT_Url) {
        scheduleType = KvDataInfo::tr("Timed Schedule");
    } else if (type == KvDefs::TIT_Trigger) {
        scheduleType = KvDataInfo::tr("Trigger");
    } else {
        // Also reached when the day has rows but none applies at this minute: type is then 0
        // although dateType names the kind.
        scheduleType = KvDataInfo::tr("Not Scheduled");
        toolTip = KvDataInfo::tr("Display depends on viewer settings");
    }
    map.insert(QStringLiteral("scheduleType"), scheduleType);
    // Inserted in every case, as an empty text when the item is scheduled.
    map.insert(QStringLiteral("scheduleTypeToolTip"), toolTip);

    if (dateType == KvDefs::DIT_Date)
        map.insert(QStringLiteral("date"), locale.toString(date, QLocale::LongFormat));
    if (dateType == KvDefs::DIT_DayOfWeek) {
        map.insert(QStringLiteral("dayOfWeek"),
            date.isValid() ? locale.standaloneDayName(date.dayOfWeek(), QLocale::LongFormat) : QString());
    }

    if (timed) {
        // A slot from 540 to 1440 reads "9:00 - 23:59"; a trigger shows just its start.
        const QString start = from.toString(QLatin1String(TimeOfDayFormat));
        map.insert(QStringLiteral("timeRangeText"),
            type == KvDefs::TIT_Url
                ? QStringLiteral("%1 - %2").arg(start, to.toString(QLatin1String(TimeOfDayFormat)))
                : start);
        map.insert(QStringLiteral("name"), noneText(name));
    }
    // Not limited to timed items: a whole-day slot has a folder or URL as well, though no time
    // range or name is shown for it.
    if (type == KvDefs::TIT_Url)
        map.insert(QStringLiteral("url"), noneText(QDir::toNativeSeparators(url)));
    if (type == KvDefs::TIT_Trigger && !executableInfos.isEmpty()) {
        QVariantList list;
        for (const KvExecutableInfo& info : executableInfos)
            list.append(info.toVariantMap());
        map.insert(QStringLiteral("executableInfo"), list);
    }
    // The same condition as !isEmpty(). The key is left out rather than set to false, so a reader
    // can test for its presence or take a missing value as false.
    if (dateType != 0 && (type != 0 || hasEntries))
        map.insert(QStringLiteral("isValid"), true);
    return map;
}
