// Renders the whole main window into PNG files for looking at:
// kvrootshots <folder> <light|dark> <locale> <left|right>. Run by hand under Xvfb; not a test.
// Saves the window as it opens (a few slots today), with the schedule context menu, with the
// "Move to Date" dialog, and with the waiting screen.
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvmainwindow.h"
#include "kvmenuhandler.h"
#include "kvstartup.h"
#include "kvwindowconfig.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = args.value(1, QStringLiteral("."));
    const bool dark = args.value(2) == QLatin1String("dark");
    kvApplyLocaleAndFont(args.value(3, QStringLiteral("en_US")));
    const auto translators = kvInstallTranslators();
    const bool right = args.value(4) == QLatin1String("right");
    if (dark)
        KvConfig::applyDarkStyle();
    else
        KvConfig::applyLightStyle();
    const QString suffix = QStringLiteral("_%1_%2_%3.png").arg(args.value(2), QLocale().name(), right ? "right" : "left");

    KvConfig::instance()->load();
    KvConfig::instance()->setAutoImportHolidays(false, false);
    KvConfig::instance()->setTheme(dark ? QStringLiteral("Dark") : QStringLiteral("Light"), false);
    QTemporaryDir scheduleDir;
    const QString path = scheduleDir.filePath(QStringLiteral("sample.orvad"));
    auto stored = QSharedPointer<KvWindowConfig>::create();
    stored->setUrl(path);
    stored->setSideViewPosition(right ? 2 : 0);
    stored->setSideViewWidth(260);
    stored->setMonthViewWidth(280);
    KvConfig::instance()->addWindowConfig(stored);

    auto* window = new KvMainWindow(path);
    auto shot = [&](const QString& name) { window->grab().save(QDir(folder).filePath(name + suffix)); };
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
