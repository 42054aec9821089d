// Renders the shell's windows (start-up picture, About, licence notices) into PNG files for looking at:
// kvshellshots <folder> <light|dark> <locale>. Run by hand under Xvfb; not a test.
#include "kvaboutview.h"
#include "kvlicensetextmodel.h"
#include "kvlicenseview.h"
#include "kvmainwindow.h"
#include "kvqmlengine.h"
#include "kvshotsession.h"

#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

// Shows the start-up picture, About and licence windows first, then builds the main window, whose
// initialized signal sets off the shots. Two nested timers follow: the first saves all four
// windows, the second saves the main window again with its file menu open and quits. The lambdas
// hold references to locals of main, which stay valid because the event loop runs inside main.
int main(int argc, char* argv[])
{
    KvShotSession session(argc, argv);
    QApplication& app = session.app();
    session.applyStyle();

    // Declared before the view so that it is destroyed after it: the QML reads these values
    // through a bare pointer.
    QQmlPropertyMap mainObject;
    mainObject.insert(QStringLiteral("version"), QStringLiteral("3.0.0.0"));
    mainObject.insert(QStringLiteral("copyrightYear"), QStringLiteral("2026"));
    mainObject.insert(QStringLiteral("copyrightHolder"), QStringLiteral("Tavik Inc."));
    mainObject.insert(QStringLiteral("animationEnabled"), true);
    mainObject.insert(QStringLiteral("startSequence"), 1);
    QQuickView spinner;
    KorvantaControl::prepareEngine(spinner.engine());
    spinner.setColor(Qt::transparent);
    // Set before setSource, so the name already resolves when the document's bindings are first
    // evaluated.
    spinner.rootContext()->setContextProperty(QStringLiteral("mainObject"), &mainObject);
    spinner.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Main/qml/KvSpinnerView.qml")));
    spinner.show();

    auto* about = new KvAboutView;
    about->show();
    auto* license = new KvLicenseView;
    license->resize(480, 640);
    license->show();
    for (int row = 0; row < 9; ++row)
        license->licenseModel()->data(license->licenseModel()->index(row), KvLicenseTextModel::TextRole);

    session.prepareSettings();
    // Lives until main returns, so the schedule's folder outlasts the event loop.
    QTemporaryDir scheduleDir;
    auto* window = new KvMainWindow(scheduleDir.filePath(QStringLiteral("sample.orvad")));
    QObject::connect(window, &KvMainWindow::initialized, &app, [&] {
        window->resize(1000, 640);
        window->show();
        QTimer::singleShot(800, &app, [&] {
            session.save(spinner.grabWindow(), QStringLiteral("splash"));
            session.save(about->grabWindow(), QStringLiteral("about"));
            session.save(license->grabWindow(), QStringLiteral("license"));
            session.save(window->grab().toImage(), QStringLiteral("main"));
            // Without a fileMenu object the second shot is still taken, just with no menu in it.
            if (QObject* menu = window->quickWidget()->rootObject()->findChild<QObject*>(QStringLiteral("fileMenu")))
                QMetaObject::invokeMethod(menu, "open");
            // Opening needs further turns of the event loop; this shot comes about 1300 ms after
            // initialized (800 + 500).
            QTimer::singleShot(500, &app, [&] {
                session.save(window->grab().toImage(), QStringLiteral("mainmenu"));
                app.quit();
            });
        });
    });
    return app.exec();
}
