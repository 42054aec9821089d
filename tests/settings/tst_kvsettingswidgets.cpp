// The settings module's small widgets and the new-holiday input on their own: the message popup's icon
// choice and ten-second life, the busy ring's fading, the drop frame's accepted and refused drags and
// what a drop writes, and the order of the date columns under several locales.

#include "kvconfigmanager.h"
#include "kvqmlengine.h"
#include "../kvoneday.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Checks small QML components one at a time, each in a short document written inside the test.
// Host turns such a document into a shown view, and the tests find the component by its
// objectName, set properties, call functions or send events, and read the result back as
// properties. Most state changes that involve a transition are awaited, while drag events are
// delivered at once and checked directly. The popup icon test shares one Host across its rows
// because a row depends on the icon left by the one before; the other tests build their own.
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)
Q_IMPORT_QML_PLUGIN(KvHolidayPlugin)
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

namespace {

// A view showing one document, with the settings window's configManager.
struct Host {
    // The order counts: the engine is prepared and configManager is set before the document is
    // created, so its imports and bindings can resolve. If creation fails, the errors are logged,
    // root stays null and the view is never shown; child() then returns null. On success
    // setContent() hands the root item to the view, and the manager is the view's child, so both
    // go when the Host is destroyed, along with anything child() has returned.
    explicit Host(const QByteArray& document)
    {
        view = std::make_unique<QQuickView>();
        KorvantaControl::prepareEngine(view->engine());
        manager = new KvConfigManager(view.get());
        view->rootContext()->setContextProperty(QStringLiteral("configManager"), manager);
        QQmlComponent component(view->engine());
        component.setData(document, QUrl(QStringLiteral("qrc:/tst_kvsettingswidgets/Host.qml")));
        root = qobject_cast<QQuickItem*>(component.create(view->rootContext()));
        if (!root) {
            qWarning() << component.errorString();
            return;
        }
        view->setContent(component.url(), nullptr, root);
        view->resize(400, 300);
        view->show();
        exposed = QTest::qWaitForWindowExposed(view.get());
    }
    QObject* child(const char* name) const { return root ? root->findChild<QObject*>(name) : nullptr; }

    std::unique_ptr<QQuickView> view;
    KvConfigManager* manager = nullptr;
    QQuickItem* root = nullptr;
    bool exposed = false;
};

} // namespace

class TestKvSettingsWidgets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath("folder"));
        QFile file(m_dir.filePath("a.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // The order of the rows is part of the test. "error" expects 1 because "warning" left 1, and
    // the number 2 expects 0 because the row "0" left 0; moved elsewhere, these two rows would
    // need other values.
    void popupIcons_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<int>("index");
        QTest::newRow("1") << QVariant(1) << 1;
        QTest::newRow("caution") << QVariant("caution") << 1;
        QTest::newRow("warning") << QVariant("warning") << 1;
        QTest::newRow("error keeps the icon") << QVariant("error") << 1;
        QTest::newRow("info") << QVariant("info") << 0;
        QTest::newRow("0") << QVariant(0) << 0;
        QTest::newRow("2 keeps the icon") << QVariant(2) << 0;
    }
    // Each row starts from the icon the row before left.
    void popupIcons()
    {
        QFETCH(QVariant, type);
        QFETCH(int, index);
        if (!m_popupHost)
            m_popupHost = std::make_unique<Host>("import QtQuick\nimport OrvaCommon\nItem { PopupMessage { objectName: \"popup\" } }");
        QObject* popup = m_popupHost->child("popup");
        QVERIFY(popup);
        // A QML function with untyped parameters takes QVariant, so the argument has to be passed
        // as one even when it holds a number or a string.
        QMetaObject::invokeMethod(popup, "setType", Q_ARG(QVariant, type));
        QCOMPARE(popup->property("imageIndex").toInt(), index);
    }

    // Nobody waits ten seconds here: the interval is compared as a number, and the timer's
    // triggered signal is then emitted by hand. Emitting it does not stop the timer by itself, so
    // the last check shows that closing the popup does.
    void popupClosesTenSecondsAfterOpening()
    {
        Host host("import QtQuick\nimport OrvaCommon\nItem { PopupMessage { objectName: \"popup\"; text: \"Saved\" } }");
        QObject* popup = host.child("popup");
        QObject* timer = popup->property("timer").value<QObject*>();
        QCOMPARE(timer->property("interval").toInt(), 10000);
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        QVERIFY(timer->property("running").toBool());
        // Running out closes the popup and stops the timer.
        QMetaObject::invokeMethod(timer, "triggered");
        QTRY_VERIFY(!popup->property("visible").toBool());
        QVERIFY(!timer->property("running").toBool());
    }

    void waitingCircleFades()
    {
        Host host("import QtQuick\nimport OrvaCommon\nItem { WaitingCircle { objectName: \"circle\" } }");
        QObject* circle = host.child("circle");
        QVERIFY(circle->property("visible").toBool());
        circle->setProperty("running", false);
        // Still visible after 50 ms means that the circle fades out and does not vanish at once;
        // the next check waits for the fade to end.
        QTest::qWait(50);
        QVERIFY(circle->property("visible").toBool());
        QTRY_VERIFY(!circle->property("visible").toBool());
        circle->setProperty("running", true);
        QTRY_VERIFY(circle->property("visible").toBool());
    }

    void drops_data()
    {
        QTest::addColumn<QStringList>("urls"); // relative to the test folder unless they have a scheme
        QTest::addColumn<bool>("handleDir");
        QTest::addColumn<bool>("handleFile");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("file") << QStringList { "a.csv" } << true << true << true;
        QTest::newRow("folder") << QStringList { "folder" } << true << true << true;
        QTest::newRow("folder without handleDir") << QStringList { "folder" } << false << true << false;
        QTest::newRow("file without handleFile") << QStringList { "a.csv" } << true << false << false;
        // Only the first URL decides: the folder in second place would be refused with handleDir
        // off, yet the drag is accepted for a.csv.
        QTest::newRow("first of several") << QStringList { "a.csv", "folder" } << false << true << true;
        QTest::newRow("missing file") << QStringList { "gone.csv" } << true << true << false;
        QTest::newRow("web address") << QStringList { "https://example.com/a.csv" } << true << true << false;
        QTest::newRow("no URLs") << QStringList {} << true << true << false;
    }
    void drops()
    {
        QFETCH(QStringList, urls);
        QFETCH(bool, handleDir);
        QFETCH(bool, handleFile);
        QFETCH(bool, accepted);
        Host host("import QtQuick\nimport QtQuick.Controls.Basic\nimport OrvaCommon\n"
                  "Item { anchors.fill: parent\n"
                  "  TextField { objectName: \"field\"; anchors.fill: parent; text: \"previous text\"\n"
                  "    DropUrl { objectName: \"drop\" } } }");
        QObject* drop = host.child("drop");
        QVERIFY(drop);
        drop->setProperty("handleDir", handleDir);
        drop->setProperty("handleFile", handleFile);
        QMimeData data;
        QList<QUrl> list;
        // A colon marks an entry with a scheme, which is used as it stands; "a.csv" has none and
        // becomes a file URL in the test folder. gone.csv is never created there.
        for (const QString& url : urls)
            list << (url.contains(':') ? QUrl(url) : QUrl::fromLocalFile(m_dir.filePath(url)));
        if (list.isEmpty())
            data.setText(QStringLiteral("just text"));
        else
            data.setUrls(list);
        // The middle of the 400 by 300 view, which the text field fills.
        const QPoint at(200, 150);
        // The enter event has to come before the drop, because the window passes a drop on to the
        // item that took the drag on entering. sendEvent() returns after delivery, so the
        // properties can be compared without waiting.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(host.view.get(), &enter);
        QCOMPARE(drop->property("accept").toBool(), accepted);
        QCOMPARE(enter.isAccepted(), accepted);
        QDropEvent dropEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(host.view.get(), &dropEvent);
        QCOMPARE(drop->property("accept").toBool(), false);
        // An accepted drop replaces the whole text with the native path of the first URL.
        // list.first() is evaluated only for accepted rows, so the row with an empty list never
        // reaches it.
        QCOMPARE(host.child("field")->property("text").toString(),
            accepted ? QDir::toNativeSeparators(list.first().toLocalFile()) : QStringLiteral("previous text"));
    }

    void dateColumnOrder_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<int>>("columns"); // year, month, day
        // The numbers are positions counted from the left: in M/d/yy the month stands at 0, the
        // day at 1 and the year at 2, which gives 2, 0, 1 in the order year, month, day.
        QTest::newRow("en_US M/d/yy") << "en_US" << QList<int> { 2, 0, 1 };
        QTest::newRow("ja_JP y/MM/dd") << "ja_JP" << QList<int> { 0, 1, 2 };
        QTest::newRow("de_DE dd.MM.yy") << "de_DE" << QList<int> { 2, 1, 0 };
        QTest::newRow("sv_SE yyyy-MM-dd") << "sv_SE" << QList<int> { 0, 1, 2 };
    }
    void dateColumnOrder()
    {
        QFETCH(QString, locale);
        QFETCH(QList<int>, columns);
        // The input starts on the day it was made.
        std::unique_ptr<Host> made;
        // The lambda drops any host from an earlier call before it builds a new one, so it can be
        // run again. The date returned is the one the later checks compare the input with.
        const QDate today = kvOnOneDay([&](QDate) {
            made.reset();
            made = std::make_unique<Host>(
                QStringLiteral("import QtQuick\nimport KvHoliday\nItem { KvInputHoliday { objectName: \"input\"; "
                               "locale: Qt.locale(\"%1\") } }").arg(locale).toUtf8());
        });
        Host& host = *made;
        QObject* input = host.child("input");
        QVERIFY(input);
        QCOMPARE((QList<int> { input->property("yearIndex").toInt(), input->property("monthIndex").toInt(),
                     input->property("dayIndex").toInt() }),
            columns);
        // Without a manager the years are bare numbers; the current year is the eleventh of 21.
        QObject* year = input->findChild<QObject*>("comboYear");
        QCOMPARE(input->property("years").toList().size(), 21);
        QCOMPARE(year->property("currentValue").toInt(), today.year());
        // The ISO form does not follow the locale: 5 March 2025 reads 2025-03-05 in all four rows,
        // whatever the order of the columns.
        QCOMPARE(input->property("currentDateISOString").toString(), today.toString(Qt::ISODate));
    }

    void cleanupTestCase() { m_popupHost.reset(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Host> m_popupHost;
};

int main(int argc, char* argv[])
{
    // Has to be set before the first Controls import is loaded. The drop test names the Basic
    // style in its import, so its TextField does not depend on this.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QApplication app(argc, argv);
    TestKvSettingsWidgets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kvsettingswidgets.moc"
