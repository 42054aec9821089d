// Pictures of the time-slot editor for looking at: its three modes (whole day, trigger, time range) and the
// slots of the kinds that stand for many days (empty, so that the inputs show their hints), in the
// light and dark theme, in English and Japanese, under Xvfb. Saved to KV_TEST_OUTPUT; checks that every
// picture was taken of the editor open in its mode and theme.
#include "kvconfig.h"
#include "kveditortesthelper.h"
#include "kvqmlengine.h"

#include <QApplication>
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

// Both modules are linked in as static plugins; without these references the linker could leave
// them out and the imports of the document below would not resolve.
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)

namespace {
// Host document for the editor. show() makes a slot through testHelper, sets it and the whole-day
// mode, and only then opens the editor. Months count from 0 in JavaScript, so 11 is December and 6
// is July, and noon keeps a date on its day if a conversion shifts it by a few hours. Minutes
// count from midnight: 545 to 600 is 09:05 to 10:00 and 1439 is 23:59. A mode without a branch of
// its own, such as "range" or "history", gets the URL slot with the existing folder.
const char* const kDocument = R"QML(
import QtQuick
import QtQuick.Controls.Basic
import OrvaCommon
import Main

Rectangle {
    id: rootItem
    width: 420
    height: 420
    color: palette.window
    property bool dark: false
    property alias editor: editor

    KvTimeItemEditor {
        id: editor
        manager: kvcmgr
        darkTheme: rootItem.dark
        x: 40
        y: 20
        closePolicy: Popup.NoAutoClose
    }

    function show(mode, folder, missing) {
        const d = new Date(2026, 11, 17, 12)
        let slot
        if (mode === "wholeday") {
            slot = testHelper.wholeDaySlot(d, missing)
        } else if (mode === "dayofweek") {
            slot = testHelper.addKindSlot(DateInfoDefs.DIT_DayOfWeek, new Date(2006, 6, 12, 12), 545, 600)
        } else if (mode === "holiday") {
            slot = testHelper.addKindSlot(DateInfoDefs.DIT_Holiday, new Date(2006, 6, 2, 12), 545, 600)
        } else if (mode === "default") {
            slot = testHelper.addKindSlot(DateInfoDefs.DIT_Default, new Date(2006, 6, 1, 12), 545, 600)
        } else if (mode === "trigger") {
            slot = testHelper.addSlot(d, 1439, 1439, 2, "Evening shutdown", "")
        } else {
            slot = testHelper.addSlot(d, 545, 600, 1, "Morning news <b>loop</b>", folder)
        }
        editor.timeInfo = slot
        editor.withoutTimeMode = mode === "wholeday"
        editor.open()
    }

    function showHistory(folder) {
        testHelper.setHistory([folder, "/media/signage/very/long/path/of/a/data/folder/used/last/spring/loop", "/tmp"])
        editor.urlHistoryList.open()
    }
}
)QML";
} // namespace

class TestKvEditorShots : public QObject {
    Q_OBJECT
private slots:
    // Four rows, named like dark_ja_JP. Each row goes through seven modes, so a full run gives 28
    // pictures.
    void shots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("locale");
        for (bool dark : { false, true })
            for (const char* locale : { "en_US", "ja_JP" })
                QTest::addRow("%s_%s", dark ? "dark" : "light", locale) << dark << QString::fromLatin1(locale);
    }

    void shots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, locale);
        // Set before the engines exist, so that dates and times formatted with the default locale
        // follow the row's language.
        QLocale::setDefault(QLocale(locale));
        QTranslator translator;
        QTranslator listTranslator;
        if (locale.startsWith(QLatin1String("ja"))) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/editors.qm")));
            QVERIFY(listTranslator.load(QStringLiteral(":/i18n/menus.qm")));
        }
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::installTranslator(&listTranslator);
        if (dark)
            KvConfig::applyDarkStyle();
        else
            KvConfig::applyLightStyle();
        const QString folder = qEnvironmentVariable("KV_TEST_OUTPUT", QDir::tempPath());
        QDir().mkpath(folder);

        for (const QString& mode : { QStringLiteral("wholeday"), QStringLiteral("trigger"),
                 QStringLiteral("range"), QStringLiteral("history"), QStringLiteral("dayofweek"),
                 QStringLiteral("holiday"), QStringLiteral("default") }) {
            // A fresh view, engine and helper for each mode keep the slots of one picture out of
            // the next.
            QQuickView view;
            KorvantaControl::prepareEngine(view.engine());
            // Made before the document, since its constructor builds the calendar manager and puts
            // testHelper into the engine's root context.
            auto* helper = new KvEditorTestHelper(view.engine(), &view);
            view.setColor(dark ? QColor(45, 45, 45) : QColor(240, 240, 240));
            QQmlComponent component(view.engine());
            component.setData(kDocument, QUrl(QStringLiteral("qrc:/editorshots/Shots.qml")));
            QScopedPointer<QObject> root(component.create());
            QVERIFY2(root, qPrintable(component.errorString()));
            view.setContent(QUrl(), &component, root.data());
            root->setProperty("dark", dark);
            view.resize(420, 420);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            const QString existing = helper->makeFolder(QStringLiteral("Signage/Morning"));
            QMetaObject::invokeMethod(root.data(), "show", Q_ARG(QVariant, mode), Q_ARG(QVariant, existing),
                Q_ARG(QVariant, QStringLiteral("/media/missing/folder")));
            QObject* editor = root->property("editor").value<QObject*>();
            QTRY_VERIFY(editor->property("opened").toBool());
            if (mode == QLatin1String("history")) {
                QMetaObject::invokeMethod(root.data(), "showHistory", Q_ARG(QVariant, existing));
                QObject* list = editor->property("urlHistoryList").value<QObject*>();
                QTRY_VERIFY(list->property("opened").toBool());
            }
            // The picture shows the mode and the theme asked for.
            QCOMPARE(editor->property("withoutTimeMode").toBool(), mode == QLatin1String("wholeday"));
            QCOMPARE(editor->property("darkTheme").toBool(), dark);
            // The properties checked above say nothing of the frame on screen; the pause lets
            // remaining animations and repaints finish.
            QTest::qWait(300);
            const QImage image = view.grabWindow();
            QVERIFY(!image.isNull());
            // The window around the editor is drawn in the theme's window colour.
            const QColor corner = image.pixelColor(5, 5);
            // Pixel 5,5 lies left of and above the editor at 40,20, where the root rectangle
            // paints palette.window. The check thus covers the palette in use, not the colour
            // given to the view.
            QVERIFY2((corner.lightnessF() < 0.5) == dark, qPrintable(corner.name()));
            const QString path = QDir(folder).filePath(
                QStringLiteral("editor_%1_%2_%3.png").arg(mode, dark ? QStringLiteral("dark") : QStringLiteral("light"), locale));
            QVERIFY(image.save(path));
            // The scene is deleted before the component and the view with its engine. A failed
            // check that returns early keeps this order, because root is declared after them.
            root.reset();
        }
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::removeTranslator(&listTranslator);
    }
};

int main(int argc, char* argv[])
{
    // Read when Qt Quick Controls first loads, so it is set before the application. It decides the
    // style of types that import the controls without naming one; the document above names Basic
    // itself.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QApplication app(argc, argv);
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    TestKvEditorShots test;
    return QTest::qExec(&test, argc, argv);
}

#include "kveditorshots.moc"
