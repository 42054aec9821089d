// Renders the whole main window into PNG files for looking at:
// kvrootshots <folder> <light|dark> <locale> <left|right>. Run by hand under Xvfb; not a test.
// Saves the window as it opens (a few slots today), with the schedule context menu, with the
// "Move to Date" dialog, and with the waiting screen.
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvmainwindow.h"
#include "kvmenuhandler.h"
#include "kvshotsession.h"
#include "kvwindowconfig.h"

#include <QCursor>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    KvShotSession session(argc, argv);
    QApplication& app = session.app();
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
    const QString side = right ? QStringLiteral("_right") : QStringLiteral("_left");
    auto shot = [&](const QString& name) { session.save(window->grab().toImage(), name, side); };
    QObject::connect(window, &KvMainWindow::initialized, &app, [&] {
        KvCalendarManager* manager = window->calendarManager();
        const QDate today = QDate::currentDate();
        manager->addTimeInfo(today, QTime(9, 0), QTime(11, 30), QStringLiteral("Morning <b>news</b>"));
        manager->addTimeInfo(today, QTime(13, 0), QTime(14, 0), QStringLiteral("Lunch"));
        window->resize(1400, 800);
        window->show();
        QTimer::singleShot(1200, &app, [&] {
            shot(QStringLiteral("root"));
            QCursor::setPos(window->quickWidget()->mapToGlobal(QPoint(700, 300)));
            emit window->menuHandler()->showContextMenuRequested();
            QTimer::singleShot(600, &app, [&] {
                shot(QStringLiteral("root_menu"));
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(window->quickWidget()->quickWindow(), &escape);
                emit window->calendarManager()->requestToOpenMoveToDateDialog();
                QTimer::singleShot(600, &app, [&] {
                    shot(QStringLiteral("root_movetodate"));
                    emit window->calendarManager()->requestToOpenWaitingScreen(QStringLiteral("Saving..."));
                    QTimer::singleShot(600, &app, [&] {
                        shot(QStringLiteral("root_waiting"));
                        app.quit();
                    });
                });
            });
        });
    });
    return app.exec();
}
