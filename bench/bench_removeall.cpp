// Measures deleting every schedule of the Date kind (about 770 dates x 10 slots) with the window's calendar
// model and month strip attached, against the container's own removal of the same rows with no model
// following it. Prints both times and their ratio; exits with 1 when the ratio is above 2. Run by hand;
// see README.md.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvcalendarmonthmodel.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <memory>

namespace {

constexpr int slotsPerDate = 10;
constexpr int rounds = 7;
constexpr double limit = 2.0;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

qsizetype fill(KvDateInfoContainer* container)
{
    qsizetype made = 0;
    const double step = 1440.0 / slotsPerDate;
    for (KvDateInfo* info : container->dateInfos()) {
        KvTimeModel* model = info->timeModel();
        for (int s = 0; s < slotsPerDate; ++s) {
            KvTimeInfo slot(info->date(), s * step, s * step + step * 0.8, KvDefs::TIT_Url, KvDefs::DIT_Date);
            slot.setUrl(QStringLiteral("/shows/folder%1").arg(s));
            if (model->insertInStartOrder(slot))
                ++made;
        }
    }
    return made;
}

struct Window {
    Window(const QString& path, bool withModels)
        : manager(nullptr, path)
    {
        manager.createDateInfoContainers();
        manager.getCalendarModel()->resetDateRange(true);
        dates = manager.getDateInfoContainer(KvDefs::DIT_Date);
        if (!withModels) {
            // The container alone: nothing follows its rows.
            QObject::disconnect(dates, nullptr, manager.getCalendarModel(), nullptr);
            return;
        }
        month = manager.getCalendarModel()->createMonthModel();
        for (int kind : { KvDefs::DIT_Date, KvDefs::DIT_DayOfWeek, KvDefs::DIT_Holiday, KvDefs::DIT_Default })
            month->addContainer(manager.getDateInfoContainer(KvDefs::DateInfoTypes(kind)));
        month->rebuild();
    }
    KvCalendarManager manager;
    KvDateInfoContainer* dates = nullptr;
    KvCalendarMonthModel* month = nullptr;
};

// The best of several rounds of filling the Date kind and removing it all, in milliseconds.
double measure(Window& window, qsizetype* removed)
{
    double best = -1;
    for (int round = 0; round < rounds; ++round) {
        fill(window.dates);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        *removed = window.dates->removeAll(true, 10);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    Window bare(dir.filePath(QStringLiteral("bare.orvad")), false);
    Window attached(dir.filePath(QStringLiteral("attached.orvad")), true);
    qsizetype removedBare = 0;
    qsizetype removedAttached = 0;
    const double bareMs = measure(bare, &removedBare);
    const double attachedMs = measure(attached, &removedAttached);
    const double ratio = bareMs > 0 ? attachedMs / bareMs : 0;
    out() << "remove-all of the Date kind: " << bare.dates->dateInfos().size() << " dates, "
          << removedAttached << " schedules removed" << Qt::endl;
    out() << "  container alone:            " << QString::number(bareMs, 'f', 2) << " ms" << Qt::endl;
    out() << "  with calendar and month models: " << QString::number(attachedMs, 'f', 2) << " ms ("
          << attached.month->rowCount() << " month pages)" << Qt::endl;
    out() << "  ratio " << QString::number(ratio, 'f', 2) << " (limit " << limit << ")"
          << (ratio > limit ? " OVER" : "") << Qt::endl;
    return ratio > limit || removedBare != removedAttached ? 1 : 0;
}
