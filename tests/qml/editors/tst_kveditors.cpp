// Qt Quick Test set-up for the schedule editors: the engine finds the modules in the resources.

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "kvqmlengine.h"

Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

class Setup : public QObject {
    Q_OBJECT
public:
    Setup() = default;

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) { KorvantaControl::prepareEngine(engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_kveditors, Setup)

#include "tst_kveditors.moc"
