// The module Korvanta.Control as an engine sees it: every singleton exists once per engine, ExObject's
// logging and notification, ImManager installing the icon provider, and KvUtils' name lists in QML.

#include "exobject.h"
#include "kvimageprovider.h"
#include "kvqmlengine.h"
#include "kvutils.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Each test builds its own engine, passes it to prepareEngine() and then drives the module through
// short QML texts or through the C++ objects behind them. create() compiles such a text, and
// singleton() uses it to fetch the instance an engine holds, so a test can call C++ on the object
// QML sees. The import below links the static plugin in, which the QML import statement relies on.
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

namespace {

// The per-engine test walks this list, so a singleton not named here goes unchecked.
const char* const kSingletons[] = { "ExObject", "KvColor", "CbManager", "KvCursorShape", "FpManager",
    "ImManager", "KvMenuManager", "KvTabKeyHandler", "KvUtils", "KvSystemPalette" };

// The caller owns the result, which is null after the compile errors are logged. The tests declare
// the engine before the object, so the object is destroyed first.
std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& body)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Korvanta.Control 1.0\n" + body, QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning().noquote() << component.errorString();
    return object;
}

// Reads the singleton through a short-lived QtObject. The holder dies on return but the engine
// keeps the singleton, so the pointer is good for as long as the engine lives.
QObject* singleton(QQmlEngine& engine, const char* name)
{
    auto holder = create(engine, QByteArray("QtObject { property var s: ") + name + " }");
    return holder ? holder->property("s").value<QObject*>() : nullptr;
}

} // namespace

class TestKvControlModule : public QObject {
    Q_OBJECT
private slots:
    void singletonsExistOncePerEngine();
    void exObjectLogsEveryWriteButNotifiesOnChange();
    void imManagerInstallsProviderOnce();
    void nameListsReachQml();
    void prepareEngineAddsResourceImportPath();
};

void TestKvControlModule::singletonsExistOncePerEngine()
{
    QQmlEngine first;
    QQmlEngine second;
    KorvantaControl::prepareEngine(&first);
    KorvantaControl::prepareEngine(&second);
    for (const char* name : kSingletons) {
        QObject* a = singleton(first, name);
        QObject* again = singleton(first, name);
        QObject* b = singleton(second, name);
        QVERIFY2(a && b, name);
        QVERIFY2(a == again, name);
        QVERIFY2(a != b, name);
        QCOMPARE(a->parent(), nullptr);
        // Without a context there is nothing to call engine() on, so qmlEngine() answers instead;
        // either way the owner must be the first engine, not the second.
        QCOMPARE(QQmlEngine::contextForObject(a) ? QQmlEngine::contextForObject(a)->engine() : qmlEngine(a),
            &first);
    }
}

void TestKvControlModule::exObjectLogsEveryWriteButNotifiesOnChange()
{
    QQmlEngine engine;
    KorvantaControl::prepareEngine(&engine);
    auto* object = qobject_cast<ExObject*>(singleton(engine, "ExObject"));
    QVERIFY(object);
    QCOMPARE(object->text(), QString());
    QSignalSpy changed(object, &ExObject::textChanged);
    // Its lines are debug output of a category that is off unless switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("orvalume.control.debug=true"));
    // Filter rules are process-wide; the guard clears them even when a failed check returns early.
    const auto rulesBack = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    // QtTest fails a test whose announced message never arrives, so these two lines assert that
    // both writes log, although only the first one changes the text.
    QTest::ignoreMessage(QtDebugMsg, "text: New Text 1");
    QTest::ignoreMessage(QtDebugMsg, "text: New Text 1");
    object->setText(QStringLiteral("New Text 1"));
    object->setText(QStringLiteral("New Text 1"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(object->text(), QStringLiteral("New Text 1"));
}

void TestKvControlModule::imManagerInstallsProviderOnce()
{
    QQmlEngine engine;
    KorvantaControl::prepareEngine(&engine);
    const QString id = QStringLiteral("KvImageProvider");
    // Shows that prepareEngine() alone installs no provider, so the one found later comes from
    // init().
    QCOMPARE(engine.imageProvider(id), nullptr);

    // The binding for first runs while the item is being created, and onCompleted after that, so
    // the second call meets a provider already installed and must still return true.
    auto item = create(engine,
        "Item { property bool first: ImManager.init(this); property bool second; "
        "property bool none: ImManager.init(null)\n"
        "Component.onCompleted: second = ImManager.init(this) }");
    QVERIFY(item);
    QVERIFY(item->property("first").toBool());
    QVERIFY(item->property("second").toBool());
    QVERIFY(!item->property("none").toBool());
    auto* provider = dynamic_cast<KorvantaControl::KvImageProvider*>(engine.imageProvider(id));
    QVERIFY(provider);

    // An item made outside any QML context has no engine to install on.
    QQuickItem loose;
    QObject* manager = singleton(engine, "ImManager");
    // Starts as true so that a call which never writes its result cannot pass for a refusal.
    bool result = true;
    QVERIFY(
        QMetaObject::invokeMethod(manager, "init", Q_RETURN_ARG(bool, result), Q_ARG(QQuickItem*, &loose)));
    QVERIFY(!result);
    QCOMPARE(engine.imageProvider(id), provider);
}

void TestKvControlModule::nameListsReachQml()
{
    QQmlEngine engine;
    KorvantaControl::prepareEngine(&engine);
    // JavaScript months count from 0: the years run from June 2024 to June 2026, giving 2024, 2025
    // and 2026 with 2025 at index 1, and month 1 is February of a leap year, hence 29 days. The
    // values are copied out before removeAll() gets the list.
    auto object = create(engine,
        "QtObject {\n"
        "  property int years; property string secondYear; property int secondValue; property int days\n"
        "  property var order: KvUtils.datePartsOrder()\n"
        "  Component.onCompleted: {\n"
        "    var list = KvUtils.yearFullNames(new Date(2024, 5, 1), new Date(2026, 5, 1));\n"
        "    years = list.length; secondYear = list[1].name; secondValue = list[1].value;\n"
        "    KvUtils.removeAll(list);\n"
        "    var d = KvUtils.dayOfMonthFullNames(new Date(2024, 1, 10)); days = d.length; "
        "KvUtils.removeAll(d);\n"
        "  }\n"
        "}");
    QVERIFY(object);
    const bool japanese = QLocale::system().language() == QLocale::Japanese;
    QCOMPARE(object->property("years").toInt(), 3);
    QCOMPARE(object->property("secondYear").toString(),
        japanese ? QStringLiteral("2025年") : QStringLiteral("2025"));
    QCOMPARE(object->property("secondValue").toInt(), 2025);
    QCOMPARE(object->property("days").toInt(), 29);
    // Comparing with a C++ instance rather than a fixed list keeps the check valid in any locale.
    QCOMPARE(object->property("order").toStringList(), KorvantaControl::KvUtils().datePartsOrder());
}

void TestKvControlModule::prepareEngineAddsResourceImportPath()
{
    QQmlEngine engine;
    KorvantaControl::prepareEngine(&engine);
    // A repeated call must not add the import path a second time.
    KorvantaControl::prepareEngine(&engine);
    QCOMPARE(engine.importPathList().count(QStringLiteral("qrc:/qt/qml")), 1);
    KorvantaControl::prepareEngine(nullptr);
}

QTEST_MAIN(TestKvControlModule)
#include "tst_kvcontrolmodule.moc"
