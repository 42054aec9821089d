// Renders the whole main window into PNG files for looking at:
// kvrootshots <folder> <light|dark> <locale> <left|right>. Run by hand under Xvfb; not a test.
// Saves the window as it opens (a few slots today, week view), in day view, with the schedule context
// menu, with the "Move to Date" dialog, at the narrowest width the views allow, at the window's minimum
// size and at 1600 x 1000, and with the waiting screen. Each picture is taken once what it shows has settled.
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvmainwindow.h"
#include "kvmenuhandler.h"
#include "kvshotsession.h"
#include "kvwindowconfig.h"

#include <QCursor>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtMath>

int main(int argc, char* argv[])
{
    KvShotSession session(argc, argv);
    const bool right = session.argument(3) == QLatin1String("right");
    session.applyStyle();
    session.prepareSettings();
    QTemporaryDir scheduleDir;
    const QString path = scheduleDir.filePath(QStringLiteral("sample.orvad"));
    auto stored = QSharedPointer<KvWindowConfig>::create();
    stored->setUrl(path);
    stored->setSideViewPosition(right ? 2 : 0);
    stored->setSideViewWidth(260);
    stored->setMonthViewWidth(280);
    KvConfig::instance()->addWindowConfig(stored);

    auto* window = new KvMainWindow(path);
    QEventLoop started;
    QObject::connect(window, &KvMainWindow::initialized, &started, &QEventLoop::quit);
    QTimer::singleShot(30000, &started, &QEventLoop::quit);
    started.exec();
    QQuickItem* root = window->quickWidget()->rootObject();
    if (!root) {
        qWarning("The main window has no root document.");
        return 1;
    }
    KvCalendarManager* manager = window->calendarManager();
    QQuickItem* week = root->findChild<QQuickItem*>(QStringLiteral("weekCalendar"));
    const auto child = [root](const char* name) { return root->findChild<QObject*>(QLatin1String(name)); };
    const auto is
        = [](QObject* object, const char* property) { return object && object->property(property).toBool(); };
    const auto settled = [&] {
        return week && !is(week, "titleSliding") && !week->property("title").toString().isEmpty()
            && week->property("title") == week->property("titleTarget") && !is(week, "viewTypeSettling")
            && week->property("pendingMoves").toInt() == 0;
    };
    const QString side = right ? QStringLiteral("_right") : QStringLiteral("_left");
    const auto shot = [&](const QString& name) {
        KvShotSession::wait(300); // the last frame of what settled
        session.save(window->grab().toImage(), name, side);
    };

    const QDate today = QDate::currentDate();
    manager->addTimeInfo(today, QTime(9, 0), QTime(11, 30), QStringLiteral("Morning <b>news</b>"));
    manager->addTimeInfo(today, QTime(13, 0), QTime(14, 0), QStringLiteral("Lunch"));
    window->resize(1400, 800);
    window->show();
    KvShotSession::waitFor(settled);
    shot(QStringLiteral("root"));

    manager->setViewType(KvDefs::View_Day);
    KvShotSession::waitFor([&] { return settled() && is(week, "todayFrameShown"); });
    shot(QStringLiteral("root_day"));
    manager->setViewType(KvDefs::View_Week);
    KvShotSession::waitFor(settled);

    QObject* menu = child("scdContextMenu");
    QCursor::setPos(window->quickWidget()->mapToGlobal(QPoint(700, 300)));
    emit window->menuHandler()->showContextMenuRequested();
    KvShotSession::waitFor([&] { return is(menu, "opened"); });
    shot(QStringLiteral("root_menu"));
    QMetaObject::invokeMethod(menu, "close");
    KvShotSession::waitFor([&] { return !is(menu, "visible"); });

    // The dialog is made when asked for and destroyed when closed.
    emit manager->requestToOpenMoveToDateDialog();
    KvShotSession::waitFor([&] { return is(child("moveToDateDialog"), "opened"); });
    shot(QStringLiteral("root_movetodate"));
    QMetaObject::invokeMethod(child("moveToDateDialog"), "close");
    KvShotSession::waitFor([&] { return !child("moveToDateDialog"); });

    // The main view at its minimum width, the side and month views as wide as before.
    const QSize wide = window->size();
    const qreal spare = week->width() - week->property("minimumWidth").toReal();
    window->resize(window->width() - qFloor(spare), wide.height());
    KvShotSession::waitFor(settled);
    shot(QStringLiteral("root_narrow"));
    // The whole window at its minimum size, and at a large size.
    window->resize(1, 1);
    KvShotSession::waitFor([&] { return settled() && window->size() == window->minimumSize(); });
    shot(QStringLiteral("root_minimum"));
    window->resize(1600, 1000);
    KvShotSession::waitFor([&] { return settled() && window->size() == QSize(1600, 1000); });
    shot(QStringLiteral("root_large"));
    window->resize(wide);
    KvShotSession::waitFor(settled);

    emit manager->requestToOpenWaitingScreen(QStringLiteral("Saving..."));
    KvShotSession::waitFor([&] { return is(child("waitingScreen"), "visible"); });
    KvShotSession::wait(600); // its fade-in
    shot(QStringLiteral("root_waiting"));
    manager->setClosing(true);
    window->close();
    return 0;
}
