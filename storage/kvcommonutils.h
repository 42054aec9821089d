#pragma once
// Shared free functions of the calendar views and the schedule model: weekday order, month grids,
// localized date texts, the calendar role table, kinds of day, dialog icon names, trigger path
// expansion, argument splitting and the view item under a point. Used on the GUI thread.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

class QObject;
class QQuickItem;

namespace KvCommonUtils {

// The roles shared by the calendar models (KvCalendarModel, KvCalendarMonthModel, KvCalendarGridModel).
enum CalendarRoles {
    DateModelRole = Qt::UserRole + 1, // 257
    DateRole,
    YearRole,
    MonthRole,
    DayRole,
    DayOfWeekRole,
    DayOfWeekFullNameRole,
    DayOfWeekShortNameRole,
    DateInfoRole,
    IsLanguageJapaneseRole,
    HolidayNameRole,
    IsHolidayRole,
    MonthHeaderRole,
    IsInThisMonthRole,
    IsTodayRole,
    SelectedRole,
    FocusedRole,
    TimeModelRole,
    DefaultTimeInfoRole,
    DefaultTimeInfoUrlRole,
    DefaultTimeInfoSelectedRole,
    TimeInfoCountRole,
    UrlsCountRole,
    ActionsCountRole,
    DateTypeRole,
    ScheduleTypeRole, // 282
};

// Weekdays are QDate::dayOfWeek numbers, 1 Monday to 7 Sunday. A first day of the week outside 1..7
// counts as 7 (Sunday) in every function here.
int normalizedFirstDayOfWeek(int firstDayOfWeek);

// The seven weekday numbers starting with the first day of the week.
QList<int> getDayOfWeekSequence(int firstDayOfWeek);

// First and last dates of the grid of the date's month: whole weeks starting on the first day of the
// week. Either output may be null. False (outputs untouched) for an invalid date.
bool monthGridRange(const QDate& date, QDate* first, QDate* last, int firstDayOfWeek);
// The widest grid from the month of `from` to the month of `to` over every first day of the week.
bool monthGridRangeForAnyFirstDay(const QDate& from, const QDate& to, QDate* first, QDate* last);
QDate weekStartOnOrAfter(const QDate& date, int firstDayOfWeek);
QDate weekEndOnOrBefore(const QDate& date, int firstDayOfWeek);

// Date texts; Japanese locales get their own forms.
bool isLanguageJapanese(const QLocale& locale);
QString getDayOfWeekFullName(const QDate& date, const QLocale& locale);
QString yearMonthFormat(const QLocale& locale);
// True when a date format writes a weekday name ("ddd" or "dddd" outside quoted text).
bool dateFormatHasWeekday(const QString& format);
QString getYearMonthFullName(const QDate& date, const QLocale& locale);
QString getYearMonthDayFullName(const QDate& date, const QLocale& locale);
QString getYearMonthDayWeekShortName(const QDate& date, const QLocale& locale);
QString getYearMonthRangeFullName(const QDate& from, const QDate& to, const QLocale& locale);

// Role number to role name of the calendar models.
QHash<int, QByteArray> calendarRoleNames();
// KvDefs::ScheduleTypes to KvDefs::DateInfoTypes; 0 for Unknown, Blank and unknown values.
int getDateInfoType(int scheduleType);
// KvDefs::IconType to the dialog icon name; "" for ICT_Unknown and unknown values.
QString iconTypeName(int iconType);

// Replaces %NAME%, $NAME and ${NAME} by the variable's value ("" when unset). Inserted values are not
// expanded again.
QString expandEnvironmentVariables(const QString& text);
// Splits an argument text as KvWinUtils::commandLineToArgv does; the empty text gives the empty list.
QStringList splitCommandLine(const QString& commandLine);

// The item under `point` (in root coordinates) whose QML id is one of `ids`, searching down from the
// root's child at the point; null when there is none.
QQuickItem* findItemAt(QQuickItem* root, const QPointF& point, const QStringList& ids);
// The object's QML id (empty without context or id) and its class name; both empty for null.
QPair<QString, QString> objectIdAndClassName(const QObject* object);

// Keeps the tool window `window` above `owner` (see KvWinUtils::setWindowOwner).
bool setOwnerWindow(WId owner, WId window);

} // namespace KvCommonUtils
