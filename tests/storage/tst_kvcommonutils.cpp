/*
 * Pins the results of the KvCommonUtils helpers: calendar arithmetic, localized date texts, model
 * roles, type mappings, environment and command line parsing, item lookup and window ownership.
 * Most tests are tables, where a _data slot supplies inputs and expected results and its partner
 * calls the helper once per row. The date helpers share one numbering of weekdays, 1 for Monday to
 * 7 for Sunday, and treat other numbers as Sunday. The item and window tests build real QML
 * objects and windows, so they need a GUI application.
 */
#include "kvcommonutils.h"
#include "kvdefs.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace KvCommonUtils;

class TestKvCommonUtils : public QObject {
    Q_OBJECT
private slots:
    void dayOfWeekSequence_data()
    {
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<QList<int>>("sequence");
        QTest::newRow("Monday") << 1 << QList<int> { 1, 2, 3, 4, 5, 6, 7 };
        QTest::newRow("Tuesday") << 2 << QList<int> { 2, 3, 4, 5, 6, 7, 1 };
        QTest::newRow("Saturday") << 6 << QList<int> { 6, 7, 1, 2, 3, 4, 5 };
        QTest::newRow("Sunday") << 7 << QList<int> { 7, 1, 2, 3, 4, 5, 6 };
        // Values outside 1 to 7 do not fail and are not taken modulo 7: 9 gives the Sunday
        // sequence, not the Tuesday one.
        QTest::newRow("0 counts as Sunday") << 0 << QList<int> { 7, 1, 2, 3, 4, 5, 6 };
        QTest::newRow("9 counts as Sunday") << 9 << QList<int> { 7, 1, 2, 3, 4, 5, 6 };
        QTest::newRow("-1 counts as Sunday") << -1 << QList<int> { 7, 1, 2, 3, 4, 5, 6 };
    }
    void dayOfWeekSequence()
    {
        QFETCH(int, firstDay);
        QFETCH(QList<int>, sequence);
        QCOMPARE(getDayOfWeekSequence(firstDay), sequence);
    }

    void monthGrid_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // February 2026: the 1st is a Sunday, the 28th a Saturday.
        QTest::newRow("Feb 2026 from Sunday")
            << QDate(2026, 2, 14) << 7 << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        // The 1st is a Sunday, the last day of a Monday week, so the grid goes back six days to
        // January 26. The 28th is a Saturday, so one more day completes the last week: 35 days in
        // total.
        QTest::newRow("Feb 2026 from Monday")
            << QDate(2026, 2, 14) << 1 << QDate(2026, 1, 26) << QDate(2026, 3, 1);
        // Only January 31 is added in front, but the 28th is itself a Saturday and opens a new
        // week that runs to March 6.
        QTest::newRow("Feb 2026 from Saturday")
            << QDate(2026, 2, 1) << 6 << QDate(2026, 1, 31) << QDate(2026, 3, 6);
        QTest::newRow("first day 0 is Sunday")
            << QDate(2026, 2, 28) << 0 << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        QTest::newRow("first day 8 is Sunday")
            << QDate(2026, 2, 28) << 8 << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        // March 1 is a Sunday and March 31 a Tuesday, so this grid spans six weeks: 6 days of
        // February, 31 of March and 5 of April make 42.
        QTest::newRow("Mar 2026 from Monday")
            << QDate(2026, 3, 31) << 1 << QDate(2026, 2, 23) << QDate(2026, 4, 5);
        // February 29 is a Thursday and so begins a week of its own, which ends on Wednesday,
        // March 6.
        QTest::newRow("leap Feb 2024 from Thursday")
            << QDate(2024, 2, 10) << 4 << QDate(2024, 2, 1) << QDate(2024, 3, 6);
    }
    void monthGrid()
    {
        QFETCH(QDate, date);
        QFETCH(int, firstDay);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QDate gotFirst;
        QDate gotLast;
        QVERIFY(monthGridRange(date, &gotFirst, &gotLast, firstDay));
        QCOMPARE(gotFirst, first);
        QCOMPARE(gotLast, last);
        // Ties the two helpers together: a grid starts on the first weekday of the sequence and
        // ends on its last, also for first days that are out of range.
        QCOMPARE(gotFirst.dayOfWeek(), getDayOfWeekSequence(firstDay).constFirst());
        QCOMPARE(gotLast.dayOfWeek(), getDayOfWeekSequence(firstDay).constLast());

        // Either output may be left out.
        QDate onlyLast;
        // A null pointer means that the caller does not want that end of the range; the other one
        // must still be filled.
        QVERIFY(monthGridRange(date, nullptr, &onlyLast, firstDay));
        QCOMPARE(onlyLast, last);
    }

    void monthGridOfInvalidDateTouchesNothing()
    {
        // Filled with valid dates beforehand, so that a write on the failure path would show.
        QDate first(2000, 1, 1);
        QDate last(2000, 1, 2);
        QVERIFY(!monthGridRange(QDate(), &first, &last, 1));
        QCOMPARE(first, QDate(2000, 1, 1));
        QCOMPARE(last, QDate(2000, 1, 2));
    }

    // The expected range holds the month grids for whichever weekday comes first, so its two ends
    // can come from different first days.
    void widestGrid_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // The margin is six days on both sides. Monday weeks reach back from Sunday, March 1 to
        // February 23, and Tuesday weeks reach forward from Tuesday, March 31 to April 6.
        QTest::newRow("March 2026") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << true << QDate(2026, 2, 23)
                                    << QDate(2026, 4, 6);
        // Both dates are widened to whole months first: February 1 less six days is January 26,
        // and March 31 plus six days is April 6.
        QTest::newRow("Feb to Mar 2026")
            << QDate(2026, 2, 10) << QDate(2026, 3, 2) << true << QDate(2026, 1, 26) << QDate(2026, 4, 6);
        QTest::newRow("reversed") << QDate(2026, 3, 2) << QDate(2026, 3, 1) << false << QDate() << QDate();
        QTest::newRow("invalid") << QDate() << QDate(2026, 3, 1) << false << QDate() << QDate();
    }
    void widestGrid()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, ok);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // These start as invalid dates, which is what the failing rows expect to find afterwards.
        QDate gotFirst;
        QDate gotLast;
        QCOMPARE(monthGridRangeForAnyFirstDay(from, to, &gotFirst, &gotLast), ok);
        QCOMPARE(gotFirst, first);
        QCOMPARE(gotLast, last);
    }

    void weekBoundaries_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        // 2026-03-05 is a Thursday.
        QTest::newRow("Monday weeks") << QDate(2026, 3, 5) << 1 << QDate(2026, 3, 9) << QDate(2026, 3, 1);
        // Both searches include the date itself. When weeks start on Thursday, the start is March
        // 5 and the last finished week ended the day before.
        QTest::newRow("Thursday weeks") << QDate(2026, 3, 5) << 4 << QDate(2026, 3, 5) << QDate(2026, 3, 4);
        // When weeks start on Friday, Thursday is the last day of the week, so the end is the date
        // itself and the start is the next day.
        QTest::newRow("Friday weeks") << QDate(2026, 3, 5) << 5 << QDate(2026, 3, 6) << QDate(2026, 3, 5);
        // 42 counts as Sunday: the next Sunday is March 8 and the last Saturday is February 28.
        QTest::newRow("out of range is Sunday")
            << QDate(2026, 3, 5) << 42 << QDate(2026, 3, 8) << QDate(2026, 2, 28);
        QTest::newRow("invalid date") << QDate() << 1 << QDate() << QDate();
    }
    void weekBoundaries()
    {
        QFETCH(QDate, date);
        QFETCH(int, firstDay);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QCOMPARE(weekStartOnOrAfter(date, firstDay), start);
        QCOMPARE(weekEndOnOrBefore(date, firstDay), end);
    }

    void dateTexts_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("weekday");
        QTest::addColumn<QString>("yearMonth");
        QTest::addColumn<QString>("yearMonthDay");
        QTest::addColumn<QString>("withShortWeekday");
        QTest::addColumn<QString>("rangeInYear");
        QTest::addColumn<QString>("rangeAcrossYears");
        // Thursday 2026-03-05; ranges March to May 2026 and December 2025 to January 2026.
        QTest::newRow("en_US") << QLocale("en_US") << "Thursday"
                               << "March 2026"
                               << "March 5, 2026"
                               << "Mar 5, 2026 (Thu)"
                               << "March - May 2026"
                               << "December 2025 - January 2026";
        // Only the order of day and month differs from en_US; the texts without a day are the
        // same.
        QTest::newRow("en_GB") << QLocale("en_GB") << "Thursday"
                               << "March 2026"
                               << "5 March 2026"
                               << "5 Mar 2026 (Thu)"
                               << "March - May 2026"
                               << "December 2025 - January 2026";
        // Within one year, Japanese names the year once in front, and English once at the end.
        // Across years, both ends carry their own year.
        QTest::newRow("ja_JP") << QLocale("ja_JP") << QString::fromUtf8("木曜日")
                               << QString::fromUtf8("2026年3月") << QString::fromUtf8("2026年3月5日")
                               << QString::fromUtf8("2026年3月5日(木)") << QString::fromUtf8("2026年3月〜5月")
                               << QString::fromUtf8("2025年12月〜2026年1月");
    }
    void dateTexts()
    {
        QFETCH(QLocale, locale);
        const QDate date(2026, 3, 5);
        // QTEST compares the result with the named column of the current row, so no separate fetch
        // is needed.
        QTEST(getDayOfWeekFullName(date, locale), "weekday");
        QTEST(getYearMonthFullName(date, locale), "yearMonth");
        QTEST(getYearMonthDayFullName(date, locale), "yearMonthDay");
        QTEST(getYearMonthDayWeekShortName(date, locale), "withShortWeekday");
        // The texts show only months and years, so the days passed here do not appear in them.
        QTEST(getYearMonthRangeFullName(QDate(2026, 3, 1), QDate(2026, 5, 31), locale), "rangeInYear");
        QTEST(getYearMonthRangeFullName(QDate(2025, 12, 1), QDate(2026, 1, 31), locale), "rangeAcrossYears");
    }

    // The process runs once with LANG=en_US.UTF-8 and once with ja_JP.UTF-8: the default locale follows.
    void textsInTheProcessLocale()
    {
        const QLocale locale;
        const QDate date(2026, 11, 23);
        // Makes sure that the locale really came from LANG: "ja_JP.UTF-8" cut at the dot must
        // equal the name of the default locale. Otherwise the branches below could test the wrong
        // language.
        QCOMPARE(locale.name(), QString::fromLatin1(qgetenv("LANG")).section('.', 0, 0));
        if (locale.language() == QLocale::Japanese) {
            QVERIFY(isLanguageJapanese(locale));
            QCOMPARE(getYearMonthFullName(date, locale), QString::fromUtf8("2026年11月"));
            QCOMPARE(getYearMonthDayWeekShortName(date, locale), QString::fromUtf8("2026年11月23日(月)"));
        } else {
            QVERIFY(!isLanguageJapanese(locale));
            QCOMPARE(getYearMonthFullName(date, locale), QString("November 2026"));
            QCOMPARE(getYearMonthDayWeekShortName(date, locale), QString("Nov 23, 2026 (Mon)"));
        }
    }

    // The day goes with the text that belongs to it: no stray "." (German) or cut "de" (Spanish) remains.
    void reducedYearMonthFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("en_US") << "en_US" << "MMMM yyyy" << "March 2026";
        QTest::newRow("fr_FR") << "fr_FR" << "MMMM yyyy" << "mars 2026";
        QTest::newRow("de_DE") << "de_DE" << "MMMM yyyy" << QString::fromUtf8("März 2026");
        // MMMM gives the month form used inside a full date. In Finnish that is "maaliskuuta", not
        // the stand-alone "maaliskuu".
        QTest::newRow("fi_FI") << "fi_FI" << "MMMM yyyy" << "maaliskuuta 2026";
        // The 'de' between month and year does not belong to the day, so it stays, still quoted to
        // keep its d from being read as a day field.
        QTest::newRow("es_ES") << "es_ES" << "MMMM 'de' yyyy" << "marzo de 2026";
        QTest::newRow("tr_TR") << "tr_TR" << "MMMM yyyy" << "Mart 2026";
        // The dot after the year belongs to the year, so it survives the removal of the day.
        QTest::newRow("hu_HU") << "hu_HU" << "yyyy. MMMM" << "2026. március";
        // A single M prints the month without a leading zero, so March is 3 and not 03.
        QTest::newRow("zh_CN") << "zh_CN" << QString::fromUtf8("yyyy年M月") << QString::fromUtf8("2026年3月");
        QTest::newRow("ko_KR") << "ko_KR" << QString::fromUtf8("yyyy년 M월") << QString::fromUtf8("2026년 3월");
    }
    void reducedYearMonthFormat()
    {
        QFETCH(QString, locale);
        const QLocale loc(locale);
        // A long format without a day leaves nothing to remove, so the expected formats would say
        // nothing about the reduction.
        if (!loc.dateFormat(QLocale::LongFormat).contains(QLatin1Char('d')))
            QSKIP("this Qt's locale data has no day in the long date format");
        QTEST(yearMonthFormat(loc), "format");
        QTEST(getYearMonthFullName(QDate(2026, 3, 5), loc), "text");
    }

    // Quoted text is no field: Spanish "'de'" holds a d and names no weekday.
    void weekdayInDateFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("hasWeekday");
        QTest::newRow("weekday at the end") << QString::fromUtf8("y年M月d日dddd") << true;
        QTest::newRow("short weekday first") << "ddd, MMM d, yyyy" << true;
        // A single d is the day number. It takes ddd or dddd outside quotes to name a weekday.
        QTest::newRow("no weekday") << QString::fromUtf8("yyyy年M月d日") << false;
        QTest::newRow("quoted letters") << "d 'de' MMMM 'dddd' yyyy" << false;
    }
    void weekdayInDateFormat()
    {
        QFETCH(QString, format);
        QTEST(dateFormatHasWeekday(format), "hasWeekday");
    }

    void invalidDateHasNoShortWeekdayText()
    {
        QCOMPARE(getYearMonthDayWeekShortName(QDate(), QLocale("en_US")), QString());
    }

    void calendarRoles()
    {
        const QHash<int, QByteArray> roles = calendarRoleNames();
        // 257 to 282 are 26 numbers, so the size together with the loop proves that there are no
        // gaps and no extra roles. 257 is Qt::UserRole + 1, just above the range reserved by Qt.
        QCOMPARE(roles.size(), 26);
        for (int role = 257; role <= 282; ++role)
            QVERIFY2(roles.contains(role), qPrintable(QString::number(role)));
        // QML delegates use these names and C++ code the numbers, so changing one side alone
        // breaks their match.
        QCOMPARE(roles.value(257), QByteArray("dateModel"));
        QCOMPARE(roles.value(263), QByteArray("dayOfWeekFullName"));
        QCOMPARE(roles.value(266), QByteArray("isLanguageJapanese"));
        QCOMPARE(roles.value(269), QByteArray("monthHeader"));
        QCOMPARE(roles.value(277), QByteArray("defaultTimeInfoSelected"));
        QCOMPARE(roles.value(280), QByteArray("actionsCount"));
        QCOMPARE(roles.value(282), QByteArray("scheduleType"));
        QCOMPARE(int(ScheduleTypeRole), 282);
    }

    void scheduleTypeToKindOfDay_data()
    {
        QTest::addColumn<int>("scheduleType");
        QTest::addColumn<int>("kind");
        // Unknown and blank schedules have no kind of day and give 0, just like the numbers 7 and
        // -1 below.
        QTest::newRow("unknown") << int(KvDefs::SCT_Unknown) << 0;
        QTest::newRow("blank") << int(KvDefs::SCT_Blank) << 0;
        QTest::newRow("date") << int(KvDefs::SCT_Date) << int(KvDefs::DIT_Date);
        QTest::newRow("day of week") << int(KvDefs::SCT_DayOfWeek) << int(KvDefs::DIT_DayOfWeek);
        QTest::newRow("holiday") << int(KvDefs::SCT_Holiday) << int(KvDefs::DIT_Holiday);
        QTest::newRow("default") << int(KvDefs::SCT_Default) << int(KvDefs::DIT_Default);
        QTest::newRow("user defined") << int(KvDefs::SCT_UserDefined) << int(KvDefs::DIT_UserDefined);
        QTest::newRow("7") << 7 << 0;
        QTest::newRow("-1") << -1 << 0;
    }
    void scheduleTypeToKindOfDay()
    {
        QFETCH(int, scheduleType);
        QTEST(getDateInfoType(scheduleType), "kind");
    }

    void iconNames_data()
    {
        QTest::addColumn<int>("iconType");
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << int(KvDefs::ICT_Unknown) << "";
        QTest::newRow("warning") << int(KvDefs::ICT_Warning) << "warning";
        QTest::newRow("info") << int(KvDefs::ICT_Info) << "info";
        QTest::newRow("question") << int(KvDefs::ICT_Question) << "question";
        QTest::newRow("question orange") << int(KvDefs::ICT_QuestionOrange) << "question_orange";
        QTest::newRow("5") << 5 << "";
        QTest::newRow("-1") << -1 << "";
    }
    void iconNames()
    {
        QFETCH(int, iconType);
        QFETCH(QString, name);
        QCOMPARE(iconTypeName(iconType), name);
        // Icon types without a name give an empty string but not a null one, a difference the
        // comparison above cannot see.
        QVERIFY(!iconTypeName(iconType).isNull());
    }

    void environmentExpansion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("percent pair") << "%KV_A%\\bin\\x.exe"
                                      << "alpha\\bin\\x.exe";
        QTest::newRow("dollar") << "$KV_A/bin"
                                << "alpha/bin";
        // Braces mark where the name ends. Without them, "$KV_Ax" would ask for a variable named
        // KV_Ax.
        QTest::newRow("dollar braces") << "${KV_A}x"
                                       << "alphax";
        // A dollar or percent sign ends the name before it, so three names can follow each other
        // without a separator.
        QTest::newRow("adjacent names") << "$KV_A$KV_B%KV_A%"
                                        << "alphabetaalpha";
        // There is no name between the two signs, so they are neither a variable nor an escape for
        // a single percent sign.
        QTest::newRow("two adjacent percent signs stay") << "50%% off"
                                                         << "50%% off";
        QTest::newRow("dollar and digit stays") << "cost $5 and $"
                                                << "cost $5 and $";
        QTest::newRow("empty braces stay") << "a${}b"
                                           << "a${}b";
        // An unset variable leaves nothing behind, while the text around it stays. The dot is not
        // part of the name KV_UNSET.
        QTest::newRow("unset name is removed") << "%KV_UNSET%rest $KV_UNSET. ${KV_UNSET}!"
                                               << "rest . !";
        // Signs pair up from the left: the first two enclose " of ", which is not set and
        // vanishes. That leaves "100", then "X", then a last percent sign without a partner.
        QTest::newRow("first percent signs pair up") << "100% of %X%"
                                                     << "100X%";
        // KV_P holds "%KV_A%", which must come out as it is. The text is expanded in one pass, so
        // a value cannot trigger further expansion.
        QTest::newRow("inserted value is not expanded") << "<%KV_P%>"
                                                        << "<%KV_A%>";
        QTest::newRow("value with dollar is not expanded") << "$KV_D"
                                                           << "$KV_A";
        QTest::newRow("no variables") << "C:\\Program Files\\x.exe"
                                      << "C:\\Program Files\\x.exe";
        QTest::newRow("empty") << ""
                               << "";
#ifndef Q_OS_WIN
        // On this branch %kv_a% names another variable that is not set, hence the empty brackets.
        // Windows ignores case in such names and would find KV_A, so the row is left out there.
        QTest::newRow("names are case-sensitive here") << "[%kv_a%]"
                                                       << "[]";
#endif
    }
    void environmentExpansion()
    {
        QFETCH(QString, text);
        // Set for each row before the call, because the result depends on the environment of the
        // process. KV_UNSET is removed in case the test run inherited it.
        qputenv("KV_A", "alpha");
        qputenv("KV_B", "beta");
        qputenv("KV_P", "%KV_A%");
        qputenv("KV_D", "$KV_A");
        qunsetenv("KV_UNSET");
        QTEST(expandEnvironmentVariables(text), "expanded");
    }

    void commandLineSplitting_data()
    {
        QTest::addColumn<QString>("text");
        // The first word of a command line is the program name and follows simpler quoting rules
        // than the arguments. The argv column splits the text as a whole line; argumentsOnly
        // splits it behind a dummy program, so its first word follows the argument rules too.
        QTest::addColumn<QStringList>("argv");
        QTest::addColumn<QStringList>("argumentsOnly");
        const QStringList none;
        QTest::newRow("empty") << "" << none << none;
        // A leading blank ends the program name at once, so it is empty. As arguments, blanks are
        // mere separators and yield nothing.
        QTest::newRow("blanks only") << "   " << QStringList { "" } << none;
        QTest::newRow("leading blanks")
            << "  a b" << QStringList { "", "a", "b" } << QStringList { "a", "b" };
        QTest::newRow("quoted with space")
            << "a  \"b c\" d" << QStringList { "a", "b c", "d" } << QStringList { "a", "b c", "d" };
        QTest::newRow("quoted program")
            << "\"C:\\Program Files\\x.exe\" /s" << QStringList { "C:\\Program Files\\x.exe", "/s" }
            << QStringList { "C:\\Program Files\\x.exe", "/s" };
        // In a program name a backslash does not escape, so the second quote closes it and x
        // follows. In an argument, the backslash and quote make a literal quote, and the quoting
        // stays open to the end of the text, blank included.
        QTest::newRow("program ends in backslash")
            << "\"C:\\dir\\\" x" << QStringList { "C:\\dir\\", "x" } << QStringList { "C:\\dir\" x" };
        // The closing quote ends a program name, so b starts a new argument. Inside an argument
        // quotes only switch quoting on and off, so a and b join.
        QTest::newRow("text after quoted program")
            << "\"a\"b c" << QStringList { "a", "b", "c" } << QStringList { "ab", "c" };
        // An unquoted program name ends at the blank and keeps its quote. In an argument the quote
        // opens quoting, is dropped and, being unclosed, takes in the blank.
        QTest::newRow("quote inside program")
            << "ab\"c d" << QStringList { "ab\"c", "d" } << QStringList { "abc d" };
        // Backslashes are literal unless a quote follows them directly, so Windows paths need no
        // doubling.
        QTest::newRow("backslashes alone") << "x a\\\\b c\\d" << QStringList { "x", "a\\\\b", "c\\d" }
                                           << QStringList { "x", "a\\\\b", "c\\d" };
        QTest::newRow("escaped quote")
            << "x a\\\"b" << QStringList { "x", "a\"b" } << QStringList { "x", "a\"b" };
        // An even run before a quote is halved and the quote keeps its role: two backslashes give
        // one, then "b c" is quoted text.
        QTest::newRow("even backslashes then quote")
            << "x a\\\\\"b c\"" << QStringList { "x", "a\\b c" } << QStringList { "x", "a\\b c" };
        // In an odd run the last backslash escapes the quote: of three, the first two give one
        // backslash and the third makes the quote literal.
        QTest::newRow("odd backslashes then quote")
            << "x a\\\\\\\"b" << QStringList { "x", "a\\\"b" } << QStringList { "x", "a\\\"b" };
        QTest::newRow("trailing backslash")
            << "x a\\" << QStringList { "x", "a\\" } << QStringList { "x", "a\\" };
        // The doubled backslash is what lets the final quote close the argument. A single one
        // would turn that quote into text.
        QTest::newRow("quoted trailing backslash")
            << "x \"a\\\\\"" << QStringList { "x", "a\\" } << QStringList { "x", "a\\" };
        QTest::newRow("two quotes") << "x \"\"" << QStringList { "x", "" } << QStringList { "x", "" };
        // The first quote opens quoting, and the doubled quote then gives one literal quote and
        // ends quoting. A fourth quote, as in the next row, opens quoting again with nothing in it
        // and adds no text.
        QTest::newRow("three quotes") << "x \"\"\"" << QStringList { "x", "\"" } << QStringList { "x", "\"" };
        QTest::newRow("four quotes") << "x \"\"\"\"" << QStringList { "x", "\"" }
                                     << QStringList { "x", "\"" };
        // After the doubled quote, quoting is off, so the blank between b and c separates two
        // arguments.
        QTest::newRow("doubled quote ends quoting")
            << "x \"a\"\"b c\"" << QStringList { "x", "a\"b", "c" } << QStringList { "x", "a\"b", "c" };
        QTest::newRow("text after closing quote")
            << "x \"a b\"c" << QStringList { "x", "a bc" } << QStringList { "x", "a bc" };
        QTest::newRow("tab separates")
            << "x a\tb" << QStringList { "x", "a", "b" } << QStringList { "x", "a", "b" };
        // Both columns share this list because the first word, "/s", has no quote or backslash and
        // reads the same under either set of rules.
        const QStringList shutdown { "/s", "/t", "0", "/f", "/d", "u:1:99", "/c", "Triggered by Orvalume" };
        QTest::newRow("shutdown preset")
            << "/s /t 0 /f /d u:1:99 /c \"Triggered by Orvalume\"" << shutdown << shutdown;
        // %HOME% passes through unchanged: splitting does not expand variables, so that has to be
        // done as a step of its own.
        QTest::newRow("no environment expansion")
            << "a \"b c\" d\\\"e %HOME%" << QStringList { "a", "b c", "d\"e", "%HOME%" }
            << QStringList { "a", "b c", "d\"e", "%HOME%" };
    }
    void commandLineSplitting()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, argv);
        QFETCH(QStringList, argumentsOnly);
        QCOMPARE(splitCommandLine(text), argv);
        // The dummy "x" takes the place of the program name, so there is at least one entry to
        // remove, even for an empty text.
        QStringList asArguments = splitCommandLine("x " + text);
        asArguments.removeFirst();
        QCOMPARE(asArguments, argumentsOnly);
    }

    void findItemAtDescendsToListedIds()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The side view covers x from 0 to 100. To its right, content holds mainView down to y =
        // 200 and monthView below that. The ids inner, content and deep are absent from the list
        // of views, so the search has to look past them.
        component.setData(R"(
import QtQuick
Item {
    width: 400; height: 300
    Item { id: sideView; width: 100; height: 300
        Rectangle { id: inner; anchors.fill: parent } }
    Item { id: content; x: 100; width: 300; height: 300
        Item { id: mainView; width: 300; height: 200
            Item { id: deep; x: 10; y: 10; width: 50; height: 50 } }
        Item { id: monthView; y: 200; width: 300; height: 100 } }
    Item { id: hidden; visible: false; x: 350; width: 50; height: 50 }
}
)",
            QUrl("qrc:/findItemAt.qml"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* root = qobject_cast<QQuickItem*>(object.get());
        QVERIFY(root);
        const QStringList views { "mainView", "monthView", "sideView" };

        // The point also lies on inner, which fills sideView, but only a listed id may be
        // returned.
        QCOMPARE(objectIdAndClassName(findItemAt(root, { 50, 50 }, views)).first, QString("sideView"));
        // Reached through content, which is not listed. The point is (50, 50) within mainView and
        // so also on deep, yet the result is mainView because deep is not asked for.
        QCOMPARE(objectIdAndClassName(findItemAt(root, { 150, 50 }, views)).first, QString("mainView"));
        QCOMPARE(objectIdAndClassName(findItemAt(root, { 150, 250 }, views)).first, QString("monthView"));
        QCOMPARE(objectIdAndClassName(findItemAt(root, { 150, 40 }, { "deep" })).first, QString("deep"));
        QCOMPARE(findItemAt(root, { 105, 5 }, { "deep" }), nullptr); // within mainView, beside deep
        // The point lies within the bounds of hidden, but an invisible item is not a hit.
        QCOMPARE(findItemAt(root, { 370, 10 }, { "hidden" }), nullptr);
        // Outside the 400 by 300 root there is no match, and a null root in the next line gives
        // null as well.
        QCOMPARE(findItemAt(root, { 500, 500 }, views), nullptr);
        QCOMPARE(findItemAt(nullptr, { 50, 50 }, views), nullptr);
    }

    void findItemAtSeesIdsOfComponentInstances()
    {
        // Real files are needed because QML resolves the type SideView from the folder of
        // Main.qml. The folder is deleted when dir goes out of scope, after the engine and the
        // objects declared later.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile view(dir.filePath("SideView.qml"));
        QVERIFY(view.open(QIODevice::WriteOnly));
        view.write("import QtQuick\nItem { id: innerRoot; Item { id: part; width: 10; height: 10 } }\n");
        // Closing writes out the buffered text, so the engine reads a complete file.
        view.close();
        QFile main(dir.filePath("Main.qml"));
        QVERIFY(main.open(QIODevice::WriteOnly));
        main.write("import QtQuick\nItem { width: 200; height: 200\n"
                   "    SideView { id: sideView; width: 100; height: 200 } }\n");
        main.close();

        QQmlEngine engine;
        QQmlComponent component(&engine, QUrl::fromLocalFile(dir.filePath("Main.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The root of SideView is innerRoot in its own file and sideView in the file that uses it.
        // The lookup must go by the outer id, although the point also lies on part.
        QQuickItem* found = findItemAt(qobject_cast<QQuickItem*>(object.get()), { 5, 5 }, { "sideView" });
        QVERIFY(found);
        QCOMPARE(objectIdAndClassName(found).first, QString("sideView"));
    }

    void idAndClassName()
    {
        QCOMPARE(objectIdAndClassName(nullptr), qMakePair(QString(), QString()));
        QObject plain;
        // An object made in C++ has no QML id, so the id is empty while the class name is still
        // given.
        QCOMPARE(objectIdAndClassName(&plain), qMakePair(QString(), QString("QObject")));
    }

    void ownerWindowIsTheTransientParent()
    {
        QWindow owner;
        QWindow tool;
        QWindow unrelated;
        // winId() makes the platform window if there is none yet, so both windows have an id
        // before they are linked.
        const WId ownerId = owner.winId();
        const WId toolId = tool.winId();
        QVERIFY(setOwnerWindow(ownerId, toolId));
        QCOMPARE(tool.transientParent(), &owner);
        // Linking the pair must not touch other windows of the application.
        QCOMPARE(unrelated.transientParent(), nullptr);

        // An id of 0 on either side is refused, and the link made above must survive both failed
        // calls.
        QVERIFY(!setOwnerWindow(ownerId, WId(0)));
        QVERIFY(!setOwnerWindow(WId(0), toolId));
        QCOMPARE(tool.transientParent(), &owner);
    }
};

// Creates the application object before the slots run; the windows and Qt Quick items above depend
// on it.
QTEST_MAIN(TestKvCommonUtils)
#include "tst_kvcommonutils.moc"
