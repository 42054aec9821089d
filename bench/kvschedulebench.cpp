// Measures saving and loading a whole schedule through the data model against plain Qt SQL doing the same
// rows, for a schedule of 800 dates x 10 slots and one of 100,000 slots, five runs of each; prints the
// medians and exits with 1 when a ratio is over its limit. Run by hand; see README.md.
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
#include <algorithm>
#include <memory>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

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
    dates = int(std::min<qsizetype>(dates, container->dateCount()));
    qsizetype made = 0;
    for (int d = 0; d < dates; ++d) {
        KvTimeModel* model = container->dateInfoAt(d)->timeModel();
        const int perDate = total / dates + (d < total % dates ? 1 : 0);
        const double step = 1440.0 / perDate;
        for (int s = 0; s < perDate; ++s) {
            KvTimeInfo slot(QDate(), s * step, s * step + step * 0.8, KvDefs::TIT_Url, KvDefs::DIT_Date);
            slot.setName(QStringLiteral("slot %1").arg(s));
            slot.setUrl(QStringLiteral("C:/shows/folder%1").arg(s % 17));
            if (model->insertInStartOrder(slot))
                ++made;
        }
    }
    return made;
}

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
    KvDataInfo::verifyScheduleFile(db, nullptr);
    QElapsedTimer timer;
    timer.start();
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
    select.setForwardOnly(true);
    select.exec(QStringLiteral("SELECT * FROM \"schedule_tbl\" ORDER BY date, start_time"));
    qsizetype n = 0;
    while (select.next()) {
        for (int c = 0; c < 12; ++c)
            select.value(c);
        ++n;
    }
    *count = n;
    return timer.nsecsElapsed();
}

// One figure of a run against its baseline.
struct Sample {
    qint64 figure = 0;
    qint64 baseline = 0;
    double ratio() const { return baseline > 0 ? double(figure) / double(baseline) : 0.0; }
};

template <typename T> T median(QList<T> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? T() : values.at(values.size() / 2);
}

// Prints the median figure, the median baseline and the median of the runs' ratios; false when that
// ratio is over its limit.
bool report(const QString& what, const QList<Sample>& samples, double limit)
{
    QList<qint64> figures;
    QList<qint64> baselines;
    QList<double> ratios;
    for (const Sample& sample : samples) {
        figures.append(sample.figure);
        baselines.append(sample.baseline);
        ratios.append(sample.ratio());
    }
    const double ratio = median(ratios);
    out() << QStringLiteral("  %1  %2 ms  baseline %3 ms  ratio %4  (at most %5)%6")
                 .arg(what, -34)
                 .arg(median(figures) / 1e6, 9, 'f', 1)
                 .arg(median(baselines) / 1e6, 9, 'f', 1)
                 .arg(ratio, 5, 'f', 2)
                 .arg(limit, 0, 'f', 2)
                 .arg(ratio <= limit ? QString() : QStringLiteral("  OVER"))
          << Qt::endl;
    return ratio <= limit;
}

constexpr int kRuns = 5;

struct RunFigures {
    Sample save;
    Sample unchangedSave;
    Sample load;
};

// One round: fill a new file through the model, save it twice, then load it back; each against its
// baseline on the same rows.
RunFigures runOnce(const QString& dir, int round, int dates, int total, bool tell)
{
    const QString modelPath = dir + QStringLiteral("/%1-%2-model.orvad").arg(total).arg(round);
    const QString handPath = dir + QStringLiteral("/%1-%2-hand.orvad").arg(total).arg(round);
    RunFigures figures;
    auto window = openWindow(modelPath);
    const qsizetype made = fill(*window, dates, total);
    if (tell) {
        out() << "  " << made << " slots on "
              << std::min<qsizetype>(dates, window->getDateInfoContainer(KvDefs::DIT_Date)->dateCount())
              << " dates, median of " << kRuns << " runs" << Qt::endl;
    }

    QElapsedTimer timer;
    timer.start();
    const bool saved = window->getCalendarModel()->saveAll();
    figures.save.figure = timer.nsecsElapsed();
    if (!saved)
        out() << "  saving failed: " << window->getCalendarModel()->errorString() << Qt::endl;
    figures.save.baseline = writeByHand(handPath, rowsOf(*window));

    timer.restart();
    window->getCalendarModel()->saveAll();
    figures.unchangedSave = { timer.nsecsElapsed(), figures.save.figure };
    window.reset();

    qsizetype read = 0;
    figures.load.baseline = readByHand(modelPath, &read);
    timer.restart();
    auto loaded = openWindow(modelPath);
    figures.load.figure = timer.nsecsElapsed();
    qsizetype loadedSlots = 0;
    for (KvDateInfo* info : *loaded->getDateInfoContainer(KvDefs::DIT_Date))
        loadedSlots += info->timeModel()->rowCount();
    if (read != made || loadedSlots != made)
        out() << "  rows in the file " << read << ", slots loaded " << loadedSlots << Qt::endl;
    loaded.reset();
    QFile::remove(modelPath);
    QFile::remove(handPath);
    return figures;
}

bool run(const QString& title, const QString& dir, int dates, int total)
{
    out() << title << Qt::endl;
    QList<Sample> saves;
    QList<Sample> unchangedSaves;
    QList<Sample> loads;
    for (int round = 0; round < kRuns; ++round) {
        const RunFigures figures = runOnce(dir, round, dates, total, round == 0);
        saves.append(figures.save);
        unchangedSaves.append(figures.unchangedSave);
        loads.append(figures.load);
    }
    bool within = report(QStringLiteral("save through the model"), saves, 3.0);
    within &= report(QStringLiteral("save again, nothing changed"), unchangedSaves, 1.0);
    within &= report(QStringLiteral("load through the model"), loads, 2.0);
    return within;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    bool within = run(QStringLiteral("800 dates x 10 slots"), dir.path(), 800, 8000);
    within &= run(QStringLiteral("100,000 slots"), dir.path(), 800, 100000);
    return within ? 0 : 1;
}
