// Measures what a Find Next costs the GUI thread: the copy of what the walk reads and the delivery of
// its result, against one data() pass over the same slots for the roles the walk reads. 100 slots a
// day on every date of the Date range (about 770 dates); the search text matches nothing, so the walk
// reads every slot. Prints both times, their ratio (limit 2; exit code 1 above it) and the time of the
// walk itself on the pool. Run by hand; see README.md.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvsearcher.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {
constexpr int Rounds = 7;
constexpr int SlotsPerDay = 100;
constexpr double MaxRatio = 2.0;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// `after` runs outside the clock after each round.
double medianMs(const std::function<void()>& run, const std::function<void()>& after = {})
{
    QList<double> times;
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        run();
        times.append(clock.nsecsElapsed() / 1e6);
        if (after)
            after();
    }
    std::sort(times.begin(), times.end());
    return times.at(Rounds / 2);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;

    KvCalendarManager manager(nullptr, dir.filePath(QStringLiteral("bench.orvad")));
    manager.createDateInfoContainers();
    KvCalendarModel* model = manager.getCalendarModel();
    if (!model->resetDateRange(true))
        return 2;
    model->changeMainViewModel(KvDefs::DIT_Date);
    KvDateInfoContainer* container = manager.getDateInfoContainer(KvDefs::DIT_Date);
    qsizetype slotCount = 0;
    for (KvDateInfo* info : *container) {
        if (!info)
            continue;
        for (int s = 0; s < SlotsPerDay; ++s) {
            KvTimeInfo slot(info->date(), s * 14, s * 14 + 10, s % 10 == 9 ? KvDefs::TIT_Trigger : KvDefs::TIT_Url,
                KvDefs::DIT_Date);
            slot.setName(QStringLiteral("Slot %1 of the lobby screen").arg(s));
            slot.setUrl(QStringLiteral("/media/signage/day/%1").arg(s));
            if (info->timeModel()->insertInStartOrder(slot))
                ++slotCount;
        }
    }
    container->focusDate(container->firstDate());

    KvSearcher searcher(&manager);
    searcher.setSearchTextEnabled(true);
    searcher.setTextForSearch(QStringLiteral("no such text"));

    KvSearcher::Result result;
    KvSearcher::Snapshot snapshot;
    // The copy goes to the pool with its task and is freed there: here it is freed outside the clock.
    const KvSearcher::Result nothing = KvSearcher::walk(KvSearcher::Snapshot());
    const double gui = medianMs(
        [&] {
            snapshot = searcher.takeSnapshot(true);
            searcher.deliver(nothing);
        },
        [&] { snapshot = KvSearcher::Snapshot(); });
    snapshot = searcher.takeSnapshot(true);
    const double pool = medianMs([&] { result = KvSearcher::walk(snapshot); });
    if (result.found)
        return 2;

    const QList<int> roles = { KvTimeModel::NameRole, KvTimeModel::NativePathRole, KvTimeModel::TypeRole,
        KvTimeModel::SelectedRole, KvTimeModel::FromRole, KvTimeModel::ToRole };
    qsizetype sink = 0;
    const double baseline = medianMs([&] {
        for (KvDateInfo* info : *container) {
            if (!info)
                continue;
            KvTimeModel* timeModel = info->timeModel();
            const int rows = timeModel->rowCount();
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = timeModel->index(row);
                for (int role : roles)
                    sink += timeModel->data(index, role).isValid();
            }
        }
    });

    const double ratio = gui / baseline;
    out() << "slots: " << slotCount << " on " << container->dateCount() << " dates (" << sink / Rounds / roles.size()
          << " read per data() pass)\n";
    out() << "GUI thread (copy + delivery): " << gui << " ms; one data() pass: " << baseline
          << " ms; ratio " << ratio << " (limit " << MaxRatio << ")" << (ratio > MaxRatio ? " OVER" : "") << "\n";
    out() << "walk on the pool: " << pool << " ms" << Qt::endl;
    return ratio > MaxRatio ? 1 : 0;
}
