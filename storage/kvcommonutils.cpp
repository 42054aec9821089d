/*
 * Collects the stateless helpers for calendar ranges, locale-dependent date texts, role names,
 * kind lookups, text expansion and Quick item lookup. The range functions rest on
 * getDayOfWeekSequence: its first and last entries are the weekdays at which stepToWeekday stops.
 * The date texts start from the locale's long date format, cut down either by whole fields
 * (splitDateFormat) or by plain text removal, while Japanese mostly takes a path of its own. What
 * is kept between calls is limited to constant tables built on first use.
 */
#include "kvcommonutils.h"
#include "kvdefs.h"
#include "kvwinutils.h"

#include <QProcessEnvironment>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Steps a day at a time from `date` by `step` until the weekday is `dayOfWeek`; stops with an invalid
// date when the calendar's range ends first.
QDate stepToWeekday(QDate date, int dayOfWeek, int step)
{
    // A date already on the weekday comes back unchanged. `dayOfWeek` must be 1 (Monday) to 7
    // (Sunday); any other number never matches, and the loop would run to the end of the calendar.
    while (date.isValid() && date.dayOfWeek() != dayOfWeek)
        date = date.addDays(step);
    return date;
}

QDate gridStart(const QDate& date, int firstDayOfWeek)
{
    // For a month whose 1st is a Tuesday and weeks that start on Sunday (7), this steps back two
    // days, into the previous month.
    const QDate firstOfMonth(date.year(), date.month(), 1);
    return stepToWeekday(firstOfMonth, KvCommonUtils::getDayOfWeekSequence(firstDayOfWeek).constFirst(), -1);
}

QDate gridEnd(const QDate& date, int firstDayOfWeek)
{
    // With weeks that start on Sunday the last weekday is 6, so a month ending on a Thursday is
    // extended by two days to the Saturday.
    const QDate lastOfMonth(date.year(), date.month(), date.daysInMonth());
    return stepToWeekday(lastOfMonth, KvCommonUtils::getDayOfWeekSequence(firstDayOfWeek).constLast(), 1);
}

QString removeAll(QString text, std::initializer_list<const char*> parts)
{
    // The parts are removed in the order given, so longer ones must precede the shorter ones they
    // contain: taking "ddd" out of "dddd" first would leave a "d", which prints as a day number.
    for (const char* part : parts)
        text.remove(QLatin1String(part), Qt::CaseSensitive);
    return text;
}

// Trims, drops one leading and one trailing comma, trims again.
QString trimCommas(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char(',')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text.trimmed();
}

const QString kYearMark = QStringLiteral("\u5e74"); // 年
const QString kDayMark = QStringLiteral("\u65e5"); // 日
const QString kRangeMark = QStringLiteral("\u301c"); // 〜
// Contains no letter or quote that date formatting interprets, so it passes through toString
// unchanged and can be replaced by a month name afterwards.
const QString kPlaceholder = QStringLiteral("####");

QString japaneseYearMonth(const QDate& date, const QLocale& locale)
{
    // The Japanese month name brings its own month mark, so only the year needs one.
    return QString::number(date.year()) + kYearMark
        + locale.standaloneMonthName(date.month(), QLocale::LongFormat);
}

QString qmlId(const QObject* object)
{
    // An object not created by QML has no context, and one without an id has no name; both give an
    // empty string. An empty entry in findItemAt's `ids` would therefore match such items.
    const QQmlContext* context = qmlContext(object);
    return context ? context->nameForObject(object) : QString();
}

} // namespace

namespace KvCommonUtils {

int normalizedFirstDayOfWeek(int firstDayOfWeek)
{
    // Anything outside 1 to 7, such as 0 or 8, falls back to Sunday.
    return (firstDayOfWeek >= 1 && firstDayOfWeek <= 7) ? firstDayOfWeek : 7;
}

QList<int> getDayOfWeekSequence(int firstDayOfWeek)
{
    static const QList<QList<int>> sequences = [] {
        QList<QList<int>> all;
        for (int first = 1; first <= 7; ++first) {
            QList<int> sequence;
            // For first = 3 the steps i = 0 to 6 give 3, 4, 5, 6, 7, 1, 2: at i = 5, (2 + 5) % 7 +
            // 1 wraps round to 1.
            for (int i = 0; i < 7; ++i)
                sequence << (first - 1 + i) % 7 + 1;
            all << sequence;
        }
        return all;
    }();
    // Sequences are stored from index 0, hence the minus one; the normalizing keeps the index in
    // range for any input.
    return sequences.at(normalizedFirstDayOfWeek(firstDayOfWeek) - 1);
}

bool monthGridRange(const QDate& date, QDate* first, QDate* last, int firstDayOfWeek)
{
    if (!date.isValid())
        return false;
    // Either output may be null when the caller needs only the other one. The result reports only
    // whether `date` was valid.
    if (first)
        *first = gridStart(date, firstDayOfWeek);
    if (last)
        *last = gridEnd(date, firstDayOfWeek);
    return true;
}

bool monthGridRangeForAnyFirstDay(const QDate& from, const QDate& to, QDate* first, QDate* last)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return false;
    QDate start;
    QDate end;
    // Takes the earliest start and latest end over all seven week starts, so the range covers the
    // grid whichever first day is set. As every weekday is tried, it reaches six days before the
    // 1st of the first month and six days after the end of the last, unless the calendar's range
    // ends sooner.
    for (int firstDay : { 7, 1, 2, 3, 4, 5, 6 }) {
        const QDate s = gridStart(from, firstDay);
        const QDate e = gridEnd(to, firstDay);
        // An invalid candidate never displaces a valid bound, but a bound still invalid takes
        // whatever comes.
        if (!start.isValid() || (s.isValid() && s < start))
            start = s;
        if (!end.isValid() || (e.isValid() && e > end))
            end = e;
    }
    if (first)
        *first = start;
    if (last)
        *last = end;
    // Only the bounds the caller asked for have to be valid.
    return (!first || start.isValid()) && (!last || end.isValid());
}

QDate weekStartOnOrAfter(const QDate& date, int firstDayOfWeek)
{
    // With weeks that start on Monday, a Wednesday moves five days forward to the next Monday; a
    // Monday stays.
    return stepToWeekday(date, getDayOfWeekSequence(firstDayOfWeek).constFirst(), 1);
}

QDate weekEndOnOrBefore(const QDate& date, int firstDayOfWeek)
{
    // With the same weeks, a Wednesday moves three days back to Sunday, the last day of the week
    // before.
    return stepToWeekday(date, getDayOfWeekSequence(firstDayOfWeek).constLast(), -1);
}

bool isLanguageJapanese(const QLocale& locale)
{
    return locale.language() == QLocale::Japanese;
}

QString getDayOfWeekFullName(const QDate& date, const QLocale& locale)
{
    // An invalid date has weekday 0, for which QLocale returns an empty name.
    return locale.standaloneDayName(date.dayOfWeek(), QLocale::LongFormat);
}

namespace {

struct FormatPiece
{
    QString text;
    bool field = false; // a run of d, M or y; otherwise literal text, quoted parts included
};

// Splits a date format into its fields and the literal text between them.
QList<FormatPiece> splitDateFormat(const QString& format)
{
    // Joining the pieces' texts gives the format back exactly, quotes included. For "d 'de' MMMM"
    // they are the field "d", the literal " 'de' " and the field "MMMM". Two literals never stand
    // side by side, but two fields may.
    QList<FormatPiece> pieces;
    auto literal = [&pieces](QChar c) {
        if (pieces.isEmpty() || pieces.constLast().field)
            pieces.append(FormatPiece {});
        pieces.last().text += c;
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // A quoted part runs to the next single quote; two quotes in a row are one quote.
            qsizetype end = i + 1;
            while (end < format.size()) {
                if (format.at(end) == QLatin1Char('\'')) {
                    if (end + 1 < format.size() && format.at(end + 1) == QLatin1Char('\'')) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // Steps past the closing quote; for a quote that is never closed, qMin stops at the
            // end of the text and the rest counts as literal.
            end = qMin(end + 1, format.size());
            for (qsizetype k = i; k < end; ++k)
                literal(format.at(k));
            i = end;
        } else if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            // A field is a run of one letter, so its length is kept: "d" is a day number while
            // "dddd" is a weekday name.
            qsizetype end = i;
            while (end < format.size() && format.at(end) == c)
                ++end;
            pieces.append(FormatPiece { format.mid(i, end - i), true });
            i = end;
        } else {
            literal(c);
            ++i;
        }
    }
    return pieces;
}

bool isOnlySeparators(const QString& text)
{
    // Empty text counts as separators too. A quoted word such as 'de' has letters and does not.
    for (const QChar c : text) {
        if (!c.isSpace() && !c.isPunct())
            return false;
    }
    return true;
}

} // namespace

QString yearMonthFormat(const QLocale& locale)
{
    // The day and the weekday go with the literal text that belongs to them: what follows a day field
    // up to the next field ("d. " in German, "d 'de' " in Spanish, "d日" in Chinese), or, for a field
    // that ends the format, the separators before it (", dddd"). Removing the letters alone left
    // ". MMMM yyyy" in German and turned Spanish "'de'" into "'e'".
    QList<FormatPiece> pieces = splitDateFormat(locale.dateFormat(QLocale::LongFormat));
    auto isDay = [](const FormatPiece& piece) { return piece.field && piece.text.startsWith(QLatin1Char('d')); };
    // The index stays put after a removal because the next piece has moved into its place. German
    // "dddd, d. MMMM yyyy" loses "dddd" with ", " and then "d" with ". ", leaving "MMMM yyyy".
    for (qsizetype i = 0; i < pieces.size();) {
        if (!isDay(pieces.at(i))) {
            ++i;
            continue;
        }
        bool laterField = false;
        for (qsizetype k = i + 1; k < pieces.size(); ++k)
            laterField = laterField || pieces.at(k).field;
        if (laterField) {
            const bool literalFollows = i + 1 < pieces.size() && !pieces.at(i + 1).field;
            pieces.remove(i, literalFollows ? 2 : 1);
        } else {
            // No field follows, so everything from here to the end goes. In "yyyy MMMM d, dddd"
            // the "d, " has already gone; removing "dddd" and the space before it leaves "yyyy
            // MMMM".
            pieces.remove(i, pieces.size() - i);
            if (i > 0 && !pieces.at(i - 1).field && isOnlySeparators(pieces.at(i - 1).text))
                pieces.removeLast();
        }
    }
    // Separators left at either end (a leading ", ") go as well.
    while (!pieces.isEmpty() && !pieces.constFirst().field && isOnlySeparators(pieces.constFirst().text))
        pieces.removeFirst();
    // At the end only blank text goes, so a closing mark such as the full stop after a year
    // survives; trimCommas below still takes a comma.
    while (!pieces.isEmpty() && !pieces.constLast().field && pieces.constLast().text.trimmed().isEmpty())
        pieces.removeLast();
    QString format;
    for (const FormatPiece& piece : std::as_const(pieces))
        format += piece.text;
    return trimCommas(format);
}

bool dateFormatHasWeekday(const QString& format)
{
    const QList<FormatPiece> pieces = splitDateFormat(format);
    // Three or more d's mean a weekday name; "d" and "dd" are day numbers. Quoted letters are
    // literal pieces and do not count.
    return std::any_of(pieces.cbegin(), pieces.cend(),
        [](const FormatPiece& piece) { return piece.field && piece.text.startsWith(QLatin1String("ddd")); });
}

QString getYearMonthFullName(const QDate& date, const QLocale& locale)
{
    if (isLanguageJapanese(locale))
        return japaneseYearMonth(date, locale);
    return locale.toString(date, yearMonthFormat(locale));
}

QString getYearMonthDayFullName(const QDate& date, const QLocale& locale)
{
    if (isLanguageJapanese(locale))
        return japaneseYearMonth(date, locale) + QString::number(date.day()) + kDayMark;
    // English "dddd, MMMM d, yyyy" becomes ", MMMM d, yyyy", and trimCommas then drops the leading
    // comma.
    const QString format
        = trimCommas(removeAll(locale.dateFormat(QLocale::LongFormat), { " dddd", " ddd", "dddd", "ddd" }));
    return locale.toString(date, format);
}

QString getYearMonthDayWeekShortName(const QDate& date, const QLocale& locale)
{
    if (!date.isValid())
        return QString();
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Must be worked out before the weekday is removed. A format that runs straight into "dddd",
    // as in Chinese, gets "(%1)" without a space.
    const bool weekdayRightAfterDate
        = format.endsWith(QLatin1String("dddd")) && !format.endsWith(QLatin1String(" dddd"));
    format = removeAll(format, { "dddd, ", "dddd,", "dddd ", ",dddd", " dddd", "dddd" });
    format.replace(QLatin1String("MMMM"), kPlaceholder);
    // QDate's own formatting keeps the placeholder; the month name comes from the locale.
    QString text = date.toString(format);
    // English "dddd, MMMM d, yyyy" has by now become "#### d, yyyy". For a Tuesday, 5 March, the
    // marks turn into "Mar" and " (Tue)" is appended after the year.
    text.replace(kPlaceholder, locale.standaloneMonthName(date.month(), QLocale::ShortFormat));
    const QString weekday = locale.standaloneDayName(date.dayOfWeek(), QLocale::ShortFormat);
    text += (weekdayRightAfterDate ? QStringLiteral("(%1)") : QStringLiteral(" (%1)")).arg(weekday);
    return text;
}

QString getYearMonthRangeFullName(const QDate& from, const QDate& to, const QLocale& locale)
{
    const bool sameYear = from.year() == to.year();
    if (isLanguageJapanese(locale)) {
        const QString second = sameYear ? locale.standaloneMonthName(to.month(), QLocale::LongFormat)
                                        : japaneseYearMonth(to, locale);
        return japaneseYearMonth(from, locale) + kRangeMark + second;
    }
    QString format = yearMonthFormat(locale);
    if (sameYear) {
        // "MMMM yyyy" becomes "MMMM - #### yyyy": `from` fills in the first month and the year,
        // then the marks take the month of `to`, as in "March - May" followed by one year.
        format.replace(QLatin1String("MMMM"), QLatin1String("MMMM - ") + kPlaceholder);
        QString text = locale.toString(from, format);
        text.replace(kPlaceholder, locale.standaloneMonthName(to.month(), QLocale::LongFormat));
        return text;
    }
    return QStringLiteral("%1 - %2").arg(locale.toString(from, format), locale.toString(to, format));
}

QHash<int, QByteArray> calendarRoleNames()
{
    // Delegates refer to roles by these words, so a renamed entry breaks bindings in QML without a
    // compile error.
    static const QHash<int, QByteArray> roles = {
        { DateModelRole, "dateModel" },
        { DateRole, "date" },
        { YearRole, "year" },
        { MonthRole, "month" },
        { DayRole, "day" },
        { DayOfWeekRole, "dayOfWeek" },
        { DayOfWeekFullNameRole, "dayOfWeekFullName" },
        { DayOfWeekShortNameRole, "dayOfWeekShortName" },
        { DateInfoRole, "dateInfo" },
        { IsLanguageJapaneseRole, "isLanguageJapanese" },
        { HolidayNameRole, "holidayName" },
        { IsHolidayRole, "isHoliday" },
        { MonthHeaderRole, "monthHeader" },
        { IsInThisMonthRole, "isInThisMonth" },
        { IsTodayRole, "isToday" },
        { SelectedRole, "selected" },
        { FocusedRole, "focused" },
        { TimeModelRole, "timeModel" },
        { DefaultTimeInfoRole, "defaultTimeInfo" },
        { DefaultTimeInfoUrlRole, "defaultTimeInfoUrl" },
        { DefaultTimeInfoSelectedRole, "defaultTimeInfoSelected" },
        { TimeInfoCountRole, "timeInfoCount" },
        { UrlsCountRole, "urlsCount" },
        { ActionsCountRole, "actionsCount" },
        { DateTypeRole, "dateType" },
        { ScheduleTypeRole, "scheduleType" },
    };
    return roles;
}

int getDateInfoType(int scheduleType)
{
    // A table rather than a cast, so the two enums need not share numbers. Blank and any unlisted
    // kind end up as DIT_Unknown.
    static const QHash<int, int> kinds = {
        { KvDefs::SCT_Unknown, KvDefs::DIT_Unknown },
        { KvDefs::SCT_Blank, KvDefs::DIT_Unknown },
        { KvDefs::SCT_Date, KvDefs::DIT_Date },
        { KvDefs::SCT_DayOfWeek, KvDefs::DIT_DayOfWeek },
        { KvDefs::SCT_Holiday, KvDefs::DIT_Holiday },
        { KvDefs::SCT_Default, KvDefs::DIT_Default },
        { KvDefs::SCT_UserDefined, KvDefs::DIT_UserDefined },
    };
    return kinds.value(scheduleType, KvDefs::DIT_Unknown);
}

QString iconTypeName(int iconType)
{
    // Keep these words equal to the Str_IconType_ constants of KvStrDefs.
    switch (iconType) {
    case KvDefs::ICT_Warning:
        return QStringLiteral("warning");
    case KvDefs::ICT_Info:
        return QStringLiteral("info");
    case KvDefs::ICT_Question:
        return QStringLiteral("question");
    case KvDefs::ICT_QuestionOrange:
        return QStringLiteral("question_orange");
    default:
        return QLatin1String(""); // empty, not null
    }
}

QString expandEnvironmentVariables(const QString& text)
{
    // Group 1 is the whole reference; the name is in group 2 for %NAME%, 3 for $NAME and 4 for
    // ${NAME}. Only one of the three is filled per match, so the loop below takes the first that
    // is not empty.
    static const QRegularExpression pattern(
        QStringLiteral("(%([^%]+)%|\\$([A-Za-z_][A-Za-z0-9_]*)|\\$\\{([^}]+)\\})"));
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString result = text;
    qsizetype position = 0;
    for (;;) {
        const QRegularExpressionMatch match = pattern.match(result, position);
        if (!match.hasMatch())
            break;
        QString name;
        for (int group = 2; group <= 4 && name.isEmpty(); ++group)
            name = match.captured(group);
        // An undefined variable gives an empty value, so its reference disappears from the text.
        // With A set to "xy", "%A%/b" becomes "xy/b" and the search resumes at position 2.
        const QString value = environment.value(name);
        result.replace(match.capturedStart(), match.capturedLength(), value);
        // Continue after the inserted value, which is never expanded again.
        position = match.capturedStart() + value.size();
    }
    return result;
}

QStringList splitCommandLine(const QString& commandLine)
{
    // CommandLineToArgvW answers an empty text with the path of the running program; this check
    // keeps that out of the result.
    if (commandLine.isEmpty())
        return QStringList();
    return KvWinUtils::commandLineToArgv(commandLine);
}

QQuickItem* findItemAt(QQuickItem* root, const QPointF& point, const QStringList& ids)
{
    if (!root)
        return nullptr;
    QQuickItem* parent = root;
    QPointF position = point;
    // `point` is in root's coordinates. The search follows just the topmost child at each level,
    // so the outermost match wins, root itself is never tested, and siblings lying underneath are
    // not searched.
    QQuickItem* child = root->childAt(position.x(), position.y());
    while (child) {
        if (ids.contains(qmlId(child)))
            return child;
        // Must run before `parent` moves on: childAt expects the child's own coordinates. For an
        // unscaled child at (10, 20), the point (15, 25) becomes (5, 5).
        position = parent->mapToItem(child, position);
        parent = child;
        child = child->childAt(position.x(), position.y());
    }
    return nullptr;
}

QPair<QString, QString> objectIdAndClassName(const QObject* object)
{
    if (!object)
        return {};
    // For types defined in QML the class name may carry a generated suffix such as _QMLTYPE_3, so
    // compare it by its beginning.
    return { qmlId(object), QString::fromLatin1(object->metaObject()->className()) };
}

bool setOwnerWindow(WId owner, WId window)
{
    // Both handles have the same type, so swapping them would compile: the owner comes first.
    return KvWinUtils::setWindowOwner(owner, window);
}

} // namespace KvCommonUtils
