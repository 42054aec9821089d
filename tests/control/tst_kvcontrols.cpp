// Qt Quick Test set-up for the documents of Korvanta.Control: the engine imports the module from the
// resources, and the tests get the module's type list and a palette switcher.

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "kvqmlengine.h"
#include "kvquickwarnings.h"
#include "kvtestpalette.h"

Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

class Setup : public QObject {
    Q_OBJECT
public:
    Setup() = default;

public slots:
    void applicationAvailable() { QGuiApplication::setPalette(KvTestPalette::lightPalette()); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        KvQmlWarnings::stopQuickTestOnError(engine);
        KorvantaControl::prepareEngine(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testPalette"), &m_palette);
        engine->rootContext()->setContextProperty(QStringLiteral("moduleTypes"), moduleTypes());
    }

private:
    // The document types the module description lists, in its order.
    static QStringList moduleTypes()
    {
        QStringList types;
        QFile qmldir(QStringLiteral(":/qt/qml/Korvanta/Control/qmldir"));
        if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text))
            return types;
        static const QRegularExpression typeLine(QStringLiteral("^([A-Z]\\w*) 1\\.0 qml/\\1\\.qml$"));
        while (!qmldir.atEnd()) {
            const QString line = QString::fromUtf8(qmldir.readLine()).trimmed();
            const QRegularExpressionMatch m = typeLine.match(line);
            if (m.hasMatch())
                types << m.captured(1);
        }
        return types;
    }

    KvTestPalette m_palette;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_kvcontrols, Setup)

#include "tst_kvcontrols.moc"
