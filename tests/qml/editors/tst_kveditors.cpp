// Qt Quick Test set-up for the schedule editors: the engine finds the modules in the resources, and a
// calendar manager on a temporary schedule file gives the documents the window's context properties
// (kvcmgr, trgManager, urlHistoryModel, kvcblanktimeinfo) and the tests their helper.

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "kveditortesthelper.h"
#include "kvqmlengine.h"
#include "kvquickwarnings.h"

Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)

class Setup : public QObject {
    Q_OBJECT
public:
    Setup() = default;

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        KvQmlWarnings::stopQuickTestOnError(engine);
        KorvantaControl::prepareEngine(engine);
        new KvEditorTestHelper(engine, engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_kveditors, Setup)

#include "tst_kveditors.moc"
