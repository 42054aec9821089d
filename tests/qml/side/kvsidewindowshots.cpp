// Renders the real main window with a few slots on today's date, so that the side view can be looked at
// where the root document hosts it: kvsidewindowshots <folder> <light|dark> <locale> [right].
// With "right" the side view is docked at the right. Run by hand under Xvfb; not a test.
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvshotsession.h"
#include "kvwindowconfig.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
    KvShotSession session(argc, argv);
    const bool right = session.argument(3) == QLatin1String("right");
    session.prepareSettings();
    const auto wait = &KvShotSession::wait;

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
    KvShotSession::addSlot(info, 9 * 60, 10 * 60 + 30, KvDefs::TIT_Url, QStringLiteral("Morning loop"),
        QStringLiteral("/srv/signage/morning"), {}, true);
    KvShotSession::addSlot(info, 12 * 60, 12 * 60 + 3, KvDefs::TIT_Trigger,
        QStringLiteral("Restart the player"), {}, { QStringLiteral("Restart") });
    KvShotSession::addSlot(info, 13 * 60, 14 * 60, KvDefs::TIT_Url, QStringLiteral("Lunch menu"), {});
    info->createDefaultTimeInfo(QStringLiteral("/srv/signage/all-day"), false);
    dates->selectDate(today.addDays(1));
    dates->focusDate(today.addDays(1));
    dates->selectDate(today);
    dates->focusDate(today);
    wait(1500);

    session.save(
        window->grab().toImage(), QStringLiteral("window"), right ? QStringLiteral("_right") : QString());
    manager->setClosing(true);
    window->close();
    wait(100);
    return 0;
}
