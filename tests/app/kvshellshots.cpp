// Renders the shell's windows (start-up picture, About, licence notices) into PNG files for looking at:
// kvshellshots <folder> <light|dark> <locale>. Run by hand under Xvfb; not a test.
#include "kvaboutview.h"
#include "kvconfig.h"
#include "kvlicensetextmodel.h"
#include "kvlicenseview.h"
#include "kvmainwindow.h"
#include "../../storage/kvqmlengine.h"
#include "kvstartup.h"

#include <QApplication>
#include <QDir>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

static void save(QQuickWindow* window, const QString& path)
{
    window->grabWindow().save(path);
}

int main(int argc, char* argv[])
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = args.value(1, QStringLiteral("."));
    const bool dark = args.value(2) == QLatin1String("dark");
    kvApplyLocaleAndFont(args.value(3, QStringLiteral("en_US")));
    const auto translators = kvInstallTranslators();
    if (dark)
        KvConfig::applyDarkStyle();
    else
        KvConfig::applyLightStyle();
    const QString suffix = QStringLiteral("_%1_%2.png").arg(args.value(2), QLocale().name());

    QQmlPropertyMap mainObject;
    mainObject.insert(QStringLiteral("version"), QStringLiteral("3.0.0.0"));
    mainObject.insert(QStringLiteral("copyrightYear"), QStringLiteral("2026"));
    mainObject.insert(QStringLiteral("copyrightHolder"), QStringLiteral("Tavik Inc."));
    mainObject.insert(QStringLiteral("animationEnabled"), true);
    mainObject.insert(QStringLiteral("startSequence"), 1);
    QQuickView spinner;
    kvPrepareEngine(spinner.engine());
    spinner.setColor(Qt::transparent);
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

    KvConfig::instance()->load();
    KvConfig::instance()->setAutoImportHolidays(false, false);
    KvConfig::instance()->setTheme(dark ? QStringLiteral("Dark") : QStringLiteral("Light"), false);
    QTemporaryDir scheduleDir;
    auto* window = new KvMainWindow(scheduleDir.filePath(QStringLiteral("sample.orvad")));
    QObject::connect(window, &KvMainWindow::initialized, &app, [&] {
        window->resize(1000, 640);
        window->show();
        QTimer::singleShot(800, &app, [&] {
            save(&spinner, QDir(folder).filePath(QStringLiteral("splash") + suffix));
            save(about, QDir(folder).filePath(QStringLiteral("about") + suffix));
            save(license, QDir(folder).filePath(QStringLiteral("license") + suffix));
            window->grab().save(QDir(folder).filePath(QStringLiteral("main") + suffix));
            if (QObject* menu = window->quickWidget()->rootObject()->findChild<QObject*>(QStringLiteral("fileMenu")))
                QMetaObject::invokeMethod(menu, "open");
            QTimer::singleShot(500, &app, [&] {
                window->grab().save(QDir(folder).filePath(QStringLiteral("mainmenu") + suffix));
                app.quit();
            });
        });
    });
    return app.exec();
}
