// Texts and tests the day and week calendar shows in its headers, in the model's locale.
#include "kvcalendarmodel.h"
#include "kvcommonutils.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"

// The row lookup behind the methods here that take an index. It reads the current container, and
// an invalid date stands for "no such row", which the callers test before they format anything.
QDate KvCalendarModel::rowDate(int index) const
{
    const KvDateInfo* info = m_currentContainer ? m_currentContainer->dateInfoAt(index) : nullptr;
    return info ? info->date() : QDate();
}

// The month is named on its first day only, so a strip of days shows where a month begins. In
// English, 1 May 2024 gives "May 1 (Wed)" and the next day "2 (Thu)".
QString KvCalendarModel::getDateTextForWeekly(QDate date) const
{
    if (!date.isValid())
        return QString();
    const bool japanese = KvCommonUtils::isLanguageJapanese(m_locale);
    const QString day = m_locale.toString(date, QStringLiteral("d"));
    const QString weekday = m_locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    if (date.day() == 1) {
        const QString month = m_locale.monthName(date.month(), QLocale::ShortFormat);
        return (japanese ? QStringLiteral(u"%1%2日(%3)") : QStringLiteral("%1 %2 (%3)"))
            .arg(month, day, weekday);
    }
    return (japanese ? QStringLiteral(u"%1日(%2)") : QStringLiteral("%1 (%2)")).arg(day, weekday);
}

QString KvCalendarModel::getYearMonthDayFullName(int index) const
{
    const QDate date = rowDate(index);
    return date.isValid() ? KvCommonUtils::getYearMonthDayFullName(date, m_locale) : QString();
}

// Names the month or months covered by range days from the row's date. From 29 April 2024 with a
// range of 7 the last day is 5 May, so both months are named; a range of 2 ends on 30 April and
// names April alone.
QString KvCalendarModel::getYearMonthFullName(int index, int range) const
{
    const QDate date = rowDate(index);
    if (!date.isValid())
        return QString();
    // The first day counts as part of the range, hence the minus one. A range of zero or less is
    // treated as one day.
    const QDate last = date.addDays(qMax(range, 1) - 1);
    if (range < 2 || (last.year() == date.year() && last.month() == date.month()))
        return KvCommonUtils::getYearMonthFullName(date, m_locale);
    return KvCommonUtils::getYearMonthRangeFullName(date, last, m_locale);
}

QString KvCalendarModel::getDayOfWeekFullName(int index) const
{
    const QDate date = rowDate(index);
    return date.isValid() ? getDayOfWeekFullNameByNumber(date.dayOfWeek()) : QString();
}

// Monday is 1 and Sunday 7, so 0 is free to mean that the row has no date.
int KvCalendarModel::getDayOfWeek(int index) const
{
    const QDate date = rowDate(index);
    return date.isValid() ? date.dayOfWeek() : 0;
}

QString KvCalendarModel::getDayOfWeekShortNameByNumber(int dayOfWeek) const
{
    // Numbers outside 1 to 7 name no weekday and give an empty text.
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QString();
    return m_locale.standaloneDayName(dayOfWeek, QLocale::ShortFormat);
}

QString KvCalendarModel::getDayOfWeekFullNameByNumber(int dayOfWeek) const
{
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QString();
    return m_locale.standaloneDayName(dayOfWeek, QLocale::LongFormat);
}

bool KvCalendarModel::isHoliday(int index) const
{
    // The dates' container holds the names, also those given or taken after the load, as the roles do.
    const QDate date = rowDate(index);
    if (!date.isValid())
        return false;
    // The names are looked up by date, so the answer doesn't depend on the kind shown. A Sunday
    // counts even when there is no dates' container.
    const KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date);
    return date.dayOfWeek() == Qt::Sunday || (dates && !dates->holidayName(date).isEmpty());
}

bool KvCalendarModel::isToday(int index) const
{
    // Today is read from the local clock at each call, so the answer for a row changes at midnight
    // without any signal from here.
    const QDate date = rowDate(index);
    return date.isValid() && date == QDate::currentDate();
}

bool KvCalendarModel::isSaturday(int index) const
{
    const QDate date = rowDate(index);
    return date.isValid() && date.dayOfWeek() == Qt::Saturday;
}

bool KvCalendarModel::isLanguageJapanese() const
{
    return KvCommonUtils::isLanguageJapanese(m_locale);
}
