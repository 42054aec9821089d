// Measures saving and loading a whole schedule through the data model against plain Qt SQL doing the same
// rows, for a schedule of 800 dates x 10 slots and one of 100,000 slots. Run by hand; see README.md.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdatainfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Order matters: the containers exist before the model is used, and the file is verified before
// resetDateRange() loads from it. A failed load is only printed; the manager is returned all the
// same, so the callers carry on with whatever it holds.
std::unique_ptr<KvCalendarManager> openWindow(const QString& path)
{
    auto manager = std::make_unique<KvCalendarManager>(nullptr, path);
    manager->createDateInfoContainers();
    manager->getCalendarModel()->verifyScheduleFile(nullptr);
    if (!manager->getCalendarModel()->resetDateRange(true))
        out() << "loading failed: " << manager->getCalendarModel()->errorString() << Qt::endl;
    return manager;
}

// Spreads `total` slots over `dates` dates of the Date kind, URL slots of 30 s to a few minutes.
qsizetype fill(KvCalendarManager& manager, int dates, int total)
{
    KvDateInfoContainer* container = manager.getDateInfoContainer(KvDefs::DIT_Date);
    // Fewer dates than asked for may exist. With none at all the loop below does not run, so the
    // divisions by `dates` are not reached.
    dates = int(std::min<qsizetype>(dates, container->dateCount()));
    qsizetype made = 0;
    for (int d = 0; d < dates; ++d) {
        KvTimeModel* model = container->dateInfoAt(d)->timeModel();
        // The first total % dates dates take one slot more, so the shares add up to `total`.
        // 100,000 slots on 800 dates give 125 each; on 770 dates they would give 130 on the first
        // 670 and 129 on the rest.
        const int perDate = total / dates + (d < total % dates ? 1 : 0);
        // Times are minutes of a day. Ten slots give a step of 144 and a length of 115.2; 125
        // slots give 11.52 and about 9.2. The unused fifth of each step keeps neighbours from
        // overlapping.
        const double step = 1440.0 / perDate;
        for (int s = 0; s < perDate; ++s) {
            KvTimeInfo slot(QDate(), s * step, s * step + step * 0.8, KvDefs::TIT_Url, KvDefs::DIT_Date);
            slot.setName(QStringLiteral("slot %1").arg(s));
            slot.setUrl(QStringLiteral("C:/shows/folder%1").arg(s % 17));
            // Only accepted slots are counted, so the result can be lower than `total`.
            if (model->insertInStartOrder(slot))
                ++made;
        }
    }
    return made;
}

// Plain column values, so that the hand-written save touches no model objects while its clock
// runs.
struct Row {
    QString date;
    int dateType;
    QString name;
    double start;
    double end;
    int type;
    QString url;
    QByteArray extra;
};

QList<Row> rowsOf(KvCalendarManager& manager)
{
    QList<Row> rows;
    // Reads only the Date kind, the one fill() puts slots in. The date comes from the KvDateInfo,
    // since fill() builds its slots with an empty QDate.
    for (KvDateInfo* info : *manager.getDateInfoContainer(KvDefs::DIT_Date)) {
        for (const KvTimeInfo* slot : info->timeModel()->timeInfoList())
            rows.append({ info->date().toString(Qt::ISODate), int(info->type()), slot->name(),
                slot->fromTimeToMinutes(), slot->toTimeToMinutes(), int(slot->type()), slot->url(),
                slot->extraJson() });
    }
    return rows;
}

// The baseline of a save: one transaction, one prepared INSERT reused, then VACUUM.
qint64 writeByHand(const QString& path, const QList<Row>& rows)
{
    QSqlDatabase db = KvDataInfo::databaseForFile(path);
    // The file is prepared before the clock starts, so the baseline holds only the inserts, the
    // commit and the VACUUM.
    KvDataInfo::verifyScheduleFile(db, nullptr);
    QElapsedTimer timer;
    timer.start();
    // Without an explicit transaction SQLite would commit after every INSERT, and the baseline
    // would mostly measure those commits.
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO \"schedule_tbl\" (version, updatetime, user, date, date_type, name, "
                       "start_time, end_time, type, url, extra) VALUES (:version, :updatetime, :user, "
                       ":date, :date_type, :name, :start_time, :end_time, :type, :url, :extra)"));
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const Row& row : rows) {
        insert.bindValue(QStringLiteral(":version"), QStringLiteral("3.0.0.0"));
        insert.bindValue(QStringLiteral(":updatetime"), now);
        insert.bindValue(QStringLiteral(":user"), QString(QLatin1String("")));
        insert.bindValue(QStringLiteral(":date"), row.date);
        insert.bindValue(QStringLiteral(":date_type"), row.dateType);
        insert.bindValue(QStringLiteral(":name"), row.name);
        insert.bindValue(QStringLiteral(":start_time"), row.start);
        insert.bindValue(QStringLiteral(":end_time"), row.end);
        insert.bindValue(QStringLiteral(":type"), row.type);
        insert.bindValue(QStringLiteral(":url"), row.url);
        insert.bindValue(QStringLiteral(":extra"), row.extra);
        insert.exec();
    }
    // VACUUM fails inside an open transaction or while a statement is still active, so the insert
    // is finished and the transaction committed first.
    insert.finish();
    db.commit();
    QSqlQuery(db).exec(QStringLiteral("VACUUM"));
    return timer.nsecsElapsed();
}

// The baseline of a load: one forward-only SELECT of the same rows, every column read.
qint64 readByHand(const QString& path, qsizetype* count)
{
    QSqlDatabase db = KvDataInfo::databaseForFile(path);
    db.open();
    QElapsedTimer timer;
    timer.start();
    QSqlQuery select(db);
    // Lets Qt drop each row after it is read instead of caching the whole result.
    select.setForwardOnly(true);
    select.exec(QStringLiteral("SELECT * FROM \"schedule_tbl\" ORDER BY date, start_time"));
    qsizetype n = 0;
    while (select.next()) {
        // The values are thrown away; the calls are there for the cost of fetching each column
        // into a QVariant.
        for (int c = 0; c < 12; ++c)
            select.value(c);
        ++n;
    }
    *count = n;
    return timer.nsecsElapsed();
}

// Set by a ratio over its limit: the program then exits with 1.
bool g_over = false;

// Takes nanoseconds and prints milliseconds. 30 ms against 12 ms is a ratio of 2.50, within a
// limit of 3. A baseline of zero gives ratio 0 and so never counts as over. g_over is only ever
// set here, so one bad figure decides the exit code for all runs.
void report(const QString& what, qint64 figure, qint64 baseline, double limit)
{
    const double ratio = baseline > 0 ? double(figure) / double(baseline) : 0.0;
    if (ratio > limit)
        g_over = true;
    out() << QStringLiteral("  %1  %2 ms  baseline %3 ms  ratio %4  (at most %5)%6")
                 .arg(what, -34)
                 .arg(figure / 1e6, 9, 'f', 1)
                 .arg(baseline / 1e6, 9, 'f', 1)
                 .arg(ratio, 5, 'f', 2)
                 .arg(limit, 0, 'f', 2)
                 .arg(ratio <= limit ? QString() : QStringLiteral("  OVER"))
          << Qt::endl;
}

// Saves, saves again, then loads the file the first save wrote. `total` is part of both file
// names, which keeps runs in the same folder apart as long as their totals differ.
void run(const QString& title, const QString& dir, int dates, int total)
{
    const QString modelPath = dir + QStringLiteral("/%1-model.orvad").arg(total);
    const QString handPath = dir + QStringLiteral("/%1-hand.orvad").arg(total);
    auto window = openWindow(modelPath);
    const qsizetype made = fill(*window, dates, total);
    out() << title << ": " << made << " slots on "
          << std::min<qsizetype>(dates, window->getDateInfoContainer(KvDefs::DIT_Date)->dateCount())
          << " dates" << Qt::endl;

    QElapsedTimer timer;
    timer.start();
    const bool saved = window->getCalendarModel()->saveAll();
    const qint64 firstSave = timer.nsecsElapsed();
    if (!saved)
        out() << "  saving failed: " << window->getCalendarModel()->errorString() << Qt::endl;
    // rowsOf() runs as an argument, before writeByHand() starts its clock, so collecting the rows
    // is not charged to the baseline.
    const qint64 byHand = writeByHand(handPath, rowsOf(*window));
    report(QStringLiteral("save through the model"), firstSave, byHand, 3.0);

    timer.restart();
    window->getCalendarModel()->saveAll();
    const qint64 secondSave = timer.nsecsElapsed();
    // Here the first save is the baseline: with nothing changed, a second save may take no longer
    // than the first.
    report(QStringLiteral("save again, nothing changed"), secondSave, firstSave, 1.0);
    // Destroys the first manager, so the load below starts from the file with a new one.
    window.reset();

    qsizetype read = 0;
    const qint64 select = readByHand(modelPath, &read);
    timer.restart();
    // The clock covers all of openWindow(): building the manager and its containers and verifying
    // the file, as well as loading. The baseline leaves out opening the database.
    auto loaded = openWindow(modelPath);
    const qint64 load = timer.nsecsElapsed();
    report(QStringLiteral("load through the model"), load, select, 2.0);
    qsizetype loadedSlots = 0;
    for (KvDateInfo* info : *loaded->getDateInfoContainer(KvDefs::DIT_Date))
        loadedSlots += info->timeModel()->rowCount();
    // Printed for comparison by eye; a difference does not change the exit code.
    out() << "  rows in the file " << read << ", slots loaded " << loadedSlots << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    run(QStringLiteral("800 dates x 10 slots"), dir.path(), 800, 8000);
    run(QStringLiteral("100,000 slots"), dir.path(), 800, 100000);
    // Both sizes run even when the first is over a limit. Exit code 1 also stands for a missing
    // temporary folder.
    return g_over ? 1 : 0;
}
