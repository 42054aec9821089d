// Renders the real main window with a few slots on today's date, so that the side view can be looked at
// where the root document hosts it: kvsidewindowshots <folder> <light|dark> <locale> [right].
// With "right" the side view is docked at the right. Run by hand under Xvfb; not a test.
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvexecutableinfo.h"
#include "kvmainwindow.h"
#include "kvstartup.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvwindowconfig.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

namespace {
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void addSlot(KvDateInfo* info, double from, double to, KvDefs::TimeInfoTypes type, const QString& name,
    const QString& url, const QStringList& programs = {}, bool selected = false)
{
    KvTimeInfo slot(info->date(), from, to, type, KvDefs::DIT_Date);
    slot.setName(name);
    slot.setUrl(url);
    QList<KvExecutableInfo> infos;
    for (const QString& program : programs) {
        KvExecutableInfo exec;
        exec.setType(KvDefs::TRG_UserDefined);
        exec.setName(program);
        infos << exec;
    }
    slot.setExecutableInfo(infos);
    info->timeModel()->insertInStartOrder(slot);
    for (KvTimeInfo* added : info->timeModel()->timeInfoList())
        if (added->name() == name)
            added->setSelected(selected);
}
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = args.value(1, QStringLiteral("."));
    const bool dark = args.value(2) == QLatin1String("dark");
    const bool right = args.value(4) == QLatin1String("right");
    kvApplyLocaleAndFont(args.value(3, QStringLiteral("en_US")));
    const auto translators = kvInstallTranslators();
    KvConfig::instance()->load();
    KvConfig::instance()->setAutoImportHolidays(false, false);
    KvConfig::instance()->setTheme(dark ? QStringLiteral("Dark") : QStringLiteral("Light"), false);

    QTemporaryDir dir;
    auto* window = new KvMainWindow(dir.filePath(QStringLiteral("window.orvad")));
    QEventLoop started;
    QObject::connect(window, &KvMainWindow::initialized, &started, &QEventLoop::quit);
    QTimer::singleShot(15000, &started, &QEventLoop::quit);
    started.exec();
    window->resize(1100, 640);
    window->show();
    wait(800);
    if (right && window->windowConfig())
        window->windowConfig()->setSideViewPosition(2);

    KvCalendarManager* manager = window->calendarManager();
    KvDateInfoContainer* dates = manager->getDateInfoContainer(KvDefs::DIT_Date);
    const QDate today = QDate::currentDate();
    KvDateInfo* info = dates->dateInfo(today);
    addSlot(info, 9 * 60, 10 * 60 + 30, KvDefs::TIT_Url, QStringLiteral("Morning loop"),
        QStringLiteral("/srv/signage/morning"), {}, true);
    addSlot(info, 12 * 60, 12 * 60 + 3, KvDefs::TIT_Trigger, QStringLiteral("Restart the player"), {},
        { QStringLiteral("Restart") });
    addSlot(info, 13 * 60, 14 * 60, KvDefs::TIT_Url, QStringLiteral("Lunch menu"), {});
    info->createDefaultTimeInfo(QStringLiteral("/srv/signage/all-day"), false);
    dates->selectDate(today.addDays(1));
    dates->focusDate(today.addDays(1));
    dates->selectDate(today);
    dates->focusDate(today);
    wait(1500);

    const QString name = QStringLiteral("window_%1_%2%3.png")
                             .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"), QLocale().name(),
                                 right ? QStringLiteral("_right") : QString());
    window->grab().save(QDir(folder).filePath(name));
    manager->setClosing(true);
    window->close();
    wait(100);
    return 0;
}
