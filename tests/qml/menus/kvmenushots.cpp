// Renders the main menu, the context menus and the trigger list into PNG files for looking at:
// kvmenushots <folder> <light|dark> <locale>. Run by hand under Xvfb; not a test.
#include "kvexecutableinfo.h"
#include "kvmainwindow.h"
#include "kvmenuhandler.h"
#include "kvshotsession.h"
#include "kvtimeinfo.h"
#include "kvtriggereditormanager.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    KvShotSession session(argc, argv);
    QApplication& app = session.app();
    session.applyStyle();
    session.prepareSettings();
    QTemporaryDir scheduleDir;
    auto* window = new KvMainWindow(scheduleDir.filePath(QStringLiteral("sample.orvad")));

    QQuickWidget* host = nullptr;
    // Lives on main's stack and is lent to the trigger manager by address; it stays valid because
    // main does not leave app.exec() before the pictures are done.
    KvTimeInfo slot;
    slot.setType(KvDefs::TIT_Trigger);
    QList<KvExecutableInfo> programs;
    // A restart without a name and a name with tags show how the list fills in a missing name and
    // treats markup.
    for (const auto& [type, name] : QList<std::pair<KvDefs::TriggerTypes, QString>> {
             { KvDefs::TRG_UserDefined, QStringLiteral("Backup photos") },
             { KvDefs::TRG_Restart, QString() },
             { KvDefs::TRG_UserDefined, QStringLiteral("<b>not bold</b>") } }) {
        KvExecutableInfo info;
        info.setType(type);
        info.setName(name);
        programs << info;
    }
    slot.setExecutableInfo(programs);

    auto shot = [&](const QString& name) { session.save(host->grabFramebuffer(), name); };
    QObject::connect(window, &KvMainWindow::initialized, &app, [&] {
        QQmlEngine* engine = window->quickWidget()->engine();
        auto* manager = qobject_cast<KvTriggerEditorManager*>(
            engine->rootContext()->contextProperty(QStringLiteral("trgManager")).value<QObject*>());
        if (manager)
            manager->setTimeInfo(&slot);
        // Shares the window's engine, so the document also sees the root context properties the
        // window set, trgManager among them.
        host = new QQuickWidget(engine, nullptr);
        host->rootContext()->setContextProperty(QStringLiteral("menuHandler"), window->menuHandler());
        host->rootContext()->setContextProperty(QStringLiteral("MainWindow"), window);
        host->setResizeMode(QQuickWidget::SizeRootObjectToView);
        host->setSource(QUrl::fromLocalFile(QStringLiteral(KV_MENUS_TEST_DIR "/shotshost.qml")));
        host->resize(900, 760);
        host->show();
        QObject* root = host->rootObject();
        // A document that failed to load has no root object; the program then ends with code 1.
        if (!root) {
            app.exit(1);
            return;
        }
        const QStringList steps { "file", "edit", "view", "window", "context", "month", "triggers" };
        // On the heap and captured by value, because the handler returns before the first tick.
        auto* step = new int(0);
        auto* timer = new QTimer(&app);
        timer->setInterval(600);
        QObject::connect(timer, &QTimer::timeout, &app, [&, root, steps, step, timer] {
            // Each tick saves the menu shown by the tick before and then shows the next one, which
            // gives a menu 600 ms to open. Tick 1 only shows "file", tick 2 saves menu_file and
            // shows "edit", and tick 8 saves menu_triggers and quits, after about 4.8 seconds.
            if (*step > 0)
                shot(QStringLiteral("menu_") + steps.at(*step - 1));
            if (*step == steps.size()) {
                timer->stop();
                app.quit();
                return;
            }
            QMetaObject::invokeMethod(root, "show", Q_ARG(QVariant, steps.at(*step)));
            ++*step;
        });
        timer->start();
    });
    return app.exec();
}
