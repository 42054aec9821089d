// Measures the stored-schedule resolver on a schedule file of 1,000 rows and on one of 100,000 rows
// (the same weekly, holiday and default schedules, more dated rows and holidays) and prints the ratio
// of the times of the same query. The look-ups select by date through the indexes, so the ratio stays
// near 1; a full scan of schedule_tbl would make it grow with the file. Run by hand; see README.md.
#include "kvdatainfo.h"
#include "kvdefs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {
constexpr int Rounds = 9;
constexpr int QueriesPerRound = 100;
constexpr double MaxRatio = 2.0;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// A schedule file of `rows` rows: dated URL slots, four per date from 2000-01-01 on, plus weekly
// slots on Monday and Tuesday, a holiday whole-day slot and a default slot with a trigger; and one
// holiday row in the file's holiday copy for every tenth date. The query date (a Wednesday) has no
// rows and is no holiday, so the resolver walks every kind and ends at the default schedule.
bool writeFile(const QString& path, int rows)
{
    const QString name = QStringLiteral("bench_writer");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QString error;
        ok = db.open() && KvDataInfo::verifyScheduleFile(db, &error) && db.transaction();
        if (!error.isEmpty())
            out() << error << Qt::endl;
        QSqlQuery insert(db);
        ok = ok
            && insert.prepare(QStringLiteral(
                "INSERT INTO schedule_tbl (version, updatetime, user, date, date_type, name, start_time, "
                "end_time, type, url, extra) VALUES ('3.0.0.0', '2026-01-01 00:00:00', '', :date, "
                ":date_type, :name, :start_time, :end_time, :type, :url, :extra)"));
        const auto add = [&](const QDate& date, int dateType, double start, double end, int type) {
            insert.bindValue(QStringLiteral(":date"), date.toString(QStringLiteral("yyyy-MM-dd")));
            insert.bindValue(QStringLiteral(":date_type"), dateType);
            insert.bindValue(QStringLiteral(":name"), QStringLiteral("slot"));
            insert.bindValue(QStringLiteral(":start_time"), start);
            insert.bindValue(QStringLiteral(":end_time"), end);
            insert.bindValue(QStringLiteral(":type"), type);
            insert.bindValue(QStringLiteral(":url"), QStringLiteral("/shows/folder"));
            insert.bindValue(QStringLiteral(":extra"), QByteArray(R"({"executableInfo":[{"name":"p"}]})"));
            if (!insert.exec()) {
                out() << insert.lastError().text() << Qt::endl;
                return false;
            }
            return true;
        };

        ok = ok && add(QDate(2006, 7, 10), KvDefs::DIT_DayOfWeek, 480, 1080, KvDefs::TIT_Url)
            && add(QDate(2006, 7, 11), KvDefs::DIT_DayOfWeek, 480, 1080, KvDefs::TIT_Url)
            && add(QDate(2006, 7, 2), KvDefs::DIT_Holiday, -1, -1, KvDefs::TIT_Url)
            && add(QDate(2006, 7, 1), KvDefs::DIT_Default, 0, 1440, KvDefs::TIT_Url)
            && add(QDate(2006, 7, 1), KvDefs::DIT_Default, 600, 601, KvDefs::TIT_Trigger);
        int made = 5;

        QSqlQuery holiday(db);
        ok = ok
            && holiday.prepare(QStringLiteral(
                "INSERT INTO holidays_tbl (updatetime, date, name, territory_code, language_code) "
                "VALUES ('2026-01-01 00:00:00', :date, 'Holiday', 'US', 'en')"));
        for (int i = 0; ok && made < rows; ++i) {
            const QDate date = QDate(2000, 1, 1).addDays(i);
            for (int slot = 0; ok && slot < 4 && made < rows; ++slot, ++made)
                ok = add(date, KvDefs::DIT_Date, slot * 300, slot * 300 + 240, KvDefs::TIT_Url);
            if (ok && i % 10 == 0) {
                holiday.bindValue(QStringLiteral(":date"), date.toString(QStringLiteral("yyyy-MM-dd")));
                ok = holiday.exec();
            }
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

const QLocale locale(QLocale::English, QLocale::UnitedStates);

// Microseconds per resolution over one round.
double round(const QString& path, const QDateTime& when)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < QueriesPerRound; ++i)
        KvDataInfo::resolveSchedule(when, path, locale, true, nullptr);
    return timer.nsecsElapsed() / 1000.0 / QueriesPerRound;
}

// What the view would show first: the kind of the folder item and the trigger's schedule type.
QString answer(const QString& path, const QDateTime& when)
{
    KvDataInfo::ErrorInfo error;
    const QVariantMap info
        = KvDataInfo::scheduleInfoMap(KvDataInfo::resolveSchedule(when, path, locale, true, &error), locale);
    if (error.failed)
        return error.message;
    return info.value(QStringLiteral("url")).toMap().value(QStringLiteral("viewType")).toString()
        + QLatin1Char('/')
        + info.value(QStringLiteral("trigger")).toMap().value(QStringLiteral("scheduleType")).toString();
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        out() << "no temporary folder" << Qt::endl;
        return 2;
    }
    const QDateTime when(QDate(1999, 6, 16), QTime(10, 0)); // a Wednesday before every dated row

    const int sizes[2] = { 1000, 100000 };
    QString paths[2];
    QString answers[2];
    for (int i = 0; i < 2; ++i) {
        paths[i] = dir.filePath(QStringLiteral("rows%1.orvad").arg(sizes[i]));
        if (!writeFile(paths[i], sizes[i])) {
            out() << "could not write " << paths[i] << Qt::endl;
            return 2;
        }
        answers[i] = answer(paths[i], when);
        round(paths[i], when); // warm the file cache
    }
    // Alternate the files round by round and keep the best of each, so a busy machine slows both alike.
    double times[2] = { -1, -1 };
    for (int r = 0; r < Rounds; ++r) {
        for (int i = 0; i < 2; ++i) {
            const double t = round(paths[i], when);
            times[i] = times[i] < 0 ? t : std::min(times[i], t);
        }
    }
    for (int i = 0; i < 2; ++i) {
        out() << QStringLiteral("%1 rows: %2 us per resolution (%3)")
                     .arg(sizes[i], 6)
                     .arg(times[i], 0, 'f', 1)
                     .arg(answers[i])
              << Qt::endl;
    }
    const double ratio = times[1] / times[0];
    out() << QStringLiteral("ratio 100,000 / 1,000 rows: %1 (at most %2)").arg(ratio, 0, 'f', 2).arg(MaxRatio)
          << Qt::endl;
    if (answers[0] != answers[1]) {
        out() << "the two files gave different answers" << Qt::endl;
        return 1;
    }
    return ratio <= MaxRatio ? 0 : 1;
}
