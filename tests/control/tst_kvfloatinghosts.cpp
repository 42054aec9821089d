// Floating windows with their root document, and combo boxes in a KvQuickView host, as real windows under
// Xvfb: the shortcuts and the close button of a floating window, its geometry and activation look, and the
// combo list window following its host's moves and closing on a title-bar press.

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

#include "kvfloatingwindow.h"
#include "kvquickview.h"
#include "kvtestpalette.h"

// Each test opens a real window, finds items in its document by object name, sends it key, mouse
// or window events and polls until the animated result is reached. Most floating window tests
// first wait for the shadow to become fully opaque, the sign that the opening fade is over. A
// QPointer tracks each floating window, because one that closes deletes itself and the pointer
// then turns null; tests that leave the window open delete it themselves.
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

using namespace KorvantaControl;

namespace {

// Searches the whole object tree below the root; a null root gives null, just as an unknown name
// does.
QQuickItem* child(QObject* root, const char* name)
{
    return root ? root->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
}

// A missing item gives -1, which is outside the range of an opacity, so it matches no expected
// value and a polling compare runs into its timeout instead of crashing.
qreal opacityOf(QObject* root, const char* name)
{
    QQuickItem* item = child(root, name);
    return item ? item->opacity() : -1;
}

// Returns the full path, or an empty string if the file can't be opened. The file is closed on
// return, so its text is on disk before a caller loads it. It lasts only as long as the temporary
// folder, which callers therefore keep until the test ends.
QString writeDocument(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    return path;
}

} // namespace

class TestKvFloatingHosts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void floatingWindowOpensAndLaysOutItsPanel();
    void shortcutsCloseWithExactModifiers_data();
    void shortcutsCloseWithExactModifiers();
    void escapeClosesWhileAContentFieldHasFocus();
    void closeWithAnimationClosesAndDeletes();
    void semiTransparencyOnlyByShortcutWhenEnabled();
    void inactiveWindowDimsItsTitleBar();
    void comboListFollowsItsHostAndClosesOnTitleBarPress();
    void floatingWindowLooks_data();
    void floatingWindowLooks();

private:
    // The layout test's expected rectangles hold for this default size only.
    KvFloatingWindow* showFloating(int width = 480, int height = 420);
};

void TestKvFloatingHosts::initTestCase()
{
    // When initTestCase() fails, QtTest runs none of the test functions, so a wrong platform shows
    // up as this one message.
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
        "floating and combo windows need a real window system (run under Xvfb)");
}

// Returns the window once it is exposed, or null if that doesn't happen in time. Callers check for
// null before using it, and afterwards either close the window or delete it.
KvFloatingWindow* TestKvFloatingHosts::showFloating(int width, int height)
{
    auto* window = new KvFloatingWindow;
    window->resize(width, height);
    window->setPosition(200, 150);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TestKvFloatingHosts::floatingWindowOpensAndLaysOutItsPanel()
{
    QPointer<KvFloatingWindow> window = showFloating();
    QVERIFY(window);
    QQuickItem* root = window->rootItem();
    QVERIFY2(root, "the root document registers itself");
    QCOMPARE(root->property("title").toString(), QStringLiteral("Untitled"));
    QTRY_COMPARE(opacityOf(root, "floatingPanel"), 1.0);
    QTRY_COMPARE(opacityOf(root, "floatingShadow"), 1.0);

    QQuickItem* panel = child(root, "floatingPanel");
    QQuickItem* content = child(root, "floatingContent");
    // In the 480 by 420 window the panel ends at x 473 and y 412, leaving margins of 6 left, 5
    // top, 7 right and 8 bottom around it. The content ends at x 463 and y 402, so it is inset by
    // 10 at the left, right and bottom and by 34 at the top.
    QCOMPARE(panel->mapRectToScene(panel->boundingRect()), QRectF(6, 5, 467, 407));
    QCOMPARE(content->mapRectToScene(content->boundingRect()), QRectF(16, 39, 447, 363));

    window->setTitle(QStringLiteral("Search Current View"));
    QCOMPARE(child(root, "floatingTitle")->property("text").toString(), QStringLiteral("Search Current View"));

    // A press on the panel's background lets the window be dragged by it.
    QVERIFY(!window->rootContentActivated());
    // The point lies within the content rectangle checked above, and no content has been set that
    // could take the press.
    QTest::mouseClick(window.data(), Qt::LeftButton, {}, QPoint(240, 300));
    QTRY_VERIFY(window->rootContentActivated());
    delete window;
}

// The closing rows are followed by near misses that have one modifier too many or too few, which
// must leave the window open.
void TestKvFloatingHosts::shortcutsCloseWithExactModifiers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Shift+W") << int(Qt::Key_W) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Shift+Escape") << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << false;
    QTest::newRow("W alone") << int(Qt::Key_W) << int(Qt::NoModifier) << false;
}

void TestKvFloatingHosts::shortcutsCloseWithExactModifiers()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    QPointer<KvFloatingWindow> window = showFloating();
    QVERIFY(window);
    QTRY_COMPARE(opacityOf(window->rootItem(), "floatingShadow"), 1.0);
    QQuickItem* closeButton = child(window->rootItem(), "floatingCloseButton");
    QVERIFY(closeButton);
    // The button is known here only as a QQuickItem, which has no clicked signal of its own, so
    // the spy has to name the signal as a string.
    QSignalSpy clicked(closeButton, SIGNAL(clicked()));

    QTest::keyClick(window.data(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (closes) {
        // The close button shows pressed, then the window fades and goes.
        QTRY_VERIFY(closeButton->property("kvClickAnimating").toBool() || clicked.count() == 1);
        QTRY_COMPARE(clicked.count(), 1);
        QTRY_VERIFY(window.isNull());
    } else {
        // Nothing happening can't be polled for; the fixed wait gives an unwanted close time to
        // show itself.
        QTest::qWait(400);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!window.isNull());
        QVERIFY(window->isVisible());
        delete window;
    }
}

void TestKvFloatingHosts::escapeClosesWhileAContentFieldHasFocus()
{
    QTemporaryDir dir;
    const QString path = writeDocument(dir, QStringLiteral("Content.qml"),
        "import QtQuick\nItem { anchors.fill: parent; TextInput { objectName: \"field\"; focus: true; "
        "width: 100; height: 20; text: \"abc\" } }\n");
    QPointer<KvFloatingWindow> window = showFloating();
    QVERIFY(window);
    QVERIFY(window->setContent(QUrl::fromLocalFile(path)));
    QQuickItem* field = child(window->rootItem(), "field");
    QVERIFY(field);
    // With the focus in a text field, the field is where the key goes, and Escape must close the
    // window all the same.
    field->forceActiveFocus();
    QTRY_VERIFY(field->hasActiveFocus());
    QTest::keyClick(window.data(), Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
}

void TestKvFloatingHosts::closeWithAnimationClosesAndDeletes()
{
    QPointer<KvFloatingWindow> window = showFloating();
    QVERIFY(window);
    QQuickItem* root = window->rootItem();
    QTRY_COMPARE(opacityOf(root, "floatingShadow"), 1.0);
    QSignalSpy closed(root, SIGNAL(closed()));
    window->closeWithAnimation();
    // Checked without polling, so the button's pressed look must start within closeWithAnimation()
    // itself; closed() and the deletion follow later and are polled for.
    QVERIFY(child(root, "floatingCloseButton")->property("kvClickAnimating").toBool());
    QTRY_COMPARE(closed.count(), 1);
    QTRY_VERIFY(window.isNull());
}

void TestKvFloatingHosts::semiTransparencyOnlyByShortcutWhenEnabled()
{
    QPointer<KvFloatingWindow> window = showFloating();
    QVERIFY(window);
    QQuickItem* root = window->rootItem();
    QQuickItem* button = child(root, "floatingSemiTransparentButton");
    QTRY_COMPARE(opacityOf(root, "floatingShadow"), 1.0);

    // The shortcut is off until it is enabled, so this press must change neither the opacity nor
    // the button.
    QTest::keyClick(window.data(), Qt::Key_R, Qt::ControlModifier);
    QTest::qWait(400);
    QCOMPARE(window->opacity(), 1.0);
    QVERIFY(!button->property("checked").toBool());

    window->setSemiTransparentEnabled(true);
    QTest::keyClick(window.data(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(button->property("checked").toBool());
    // Rounding to tenths accepts an opacity from 0.55 to just under 0.65.
    QTRY_COMPARE(qRound(window->opacity() * 10), 6);
    // The tip names what the next press will do, so it says Disable while the window is
    // semi-transparent.
    QCOMPARE(button->property("toolTipText").toString(), QStringLiteral("Disable Semi-Transparent (Ctrl+R)"));
    QTest::keyClick(window.data(), Qt::Key_R, Qt::ControlModifier);
    QTRY_COMPARE(window->opacity(), 1.0);
    QCOMPARE(button->property("toolTipText").toString(), QStringLiteral("Enable Semi-Transparent (Ctrl+R)"));

    // A click works whether the shortcut is enabled or not.
    window->setSemiTransparentEnabled(false);
    // The mouse event needs window coordinates, so the button's centre is mapped from the item to
    // the scene.
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(window.data(), Qt::LeftButton, {}, centre.toPoint());
    QTRY_COMPARE(qRound(window->opacity() * 10), 6);
    delete window;
}

void TestKvFloatingHosts::inactiveWindowDimsItsTitleBar()
{
    QPointer<KvFloatingWindow> window = showFloating();
    QVERIFY(window);
    // The window has to be active first, so that the full title opacity checked below is a true
    // starting point for the dimming.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QQuickItem* root = window->rootItem();
    QTRY_COMPARE(opacityOf(root, "floatingShadow"), 1.0);
    QCOMPARE(opacityOf(root, "floatingTitle"), 1.0);

    QWindow other;
    // The floating window spans x 200 to 680, so this one at 800 takes the activation without
    // covering it.
    other.setGeometry(800, 100, 100, 100);
    other.show();
    other.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_COMPARE(opacityOf(root, "floatingShadow"), 0.5);
    // Only the shadow is polled; the title and the close button must have reached their dimmed
    // values by the time it has.
    QCOMPARE(opacityOf(root, "floatingTitle"), 0.4);
    QCOMPARE(opacityOf(root, "floatingCloseButton"), 0.4);
    delete window;
}

void TestKvFloatingHosts::comboListFollowsItsHostAndClosesOnTitleBarPress()
{
    QTemporaryDir dir;
    const QString path = writeDocument(dir, QStringLiteral("Host.qml"),
        "import QtQuick\nimport Korvanta.Control\nItem { width: 400; height: 300\n"
        "  KvComboBox { objectName: \"box\"; x: 50; y: 100; width: 150; currentIndex: 2 } }\n");
    KvQuickView view;
    // The path has to be known before setSource(), which resolves the document's imports.
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setSource(QUrl::fromLocalFile(path));
    QVERIFY2(view.rootObject(), "host document");
    view.setPosition(300, 200);
    view.show();
    view.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&view));

    QQuickItem* box = child(view.rootObject(), "box");
    QVERIFY(box);
    auto* listWindow = box->property("popupWindow").value<QQuickWindow*>();
    QVERIFY(listWindow);

    // The box starts at (50, 100) and is 150 wide, so this point falls on it and opens the list.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 116));
    QTRY_VERIFY(listWindow->isVisible());
    QVERIFY2(view.isActive(), "the list window never takes the focus");
    // Lets the list window settle, so that the position taken next is its final one.
    QTest::qWait(150);
    const QPoint before = listWindow->position();
    view.setPosition(330, 215);
    // The host moved from (300, 200) to (330, 215), and the list must shift by the same 30 and 15.
    QTRY_COMPARE(listWindow->position(), before + QPoint(30, 15));

    // QTest's mouse functions produce presses inside the window only, so the title-bar press is
    // built by hand: a local y of -10 is above the client area, and the global point is the host's
    // position with the same offset.
    QMouseEvent press(QEvent::NonClientAreaMouseButtonPress, QPointF(10, -10), QPointF(10, -10),
        QPointF(view.x() + 10, view.y() - 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QTRY_VERIFY(!listWindow->isVisible());
    // Closing the list this way must not alter the selection.
    QCOMPARE(box->property("currentIndex").toInt(), 2);
}

// The row names also become the image file names, through currentDataTag().
void TestKvFloatingHosts::floatingWindowLooks_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("light_en") << false << false;
    QTest::newRow("dark_en") << true << false;
    QTest::newRow("light_ja") << false << true;
    QTest::newRow("dark_ja") << true << true;
}

// The panel, title bar and shadow in both palettes and both languages; the images are written for
// looking at when the run asks for them.
void TestKvFloatingHosts::floatingWindowLooks()
{
    QFETCH(bool, dark);
    QFETCH(bool, japanese);
    const QPalette palette = dark ? KvTestPalette::darkPalette() : KvTestPalette::lightPalette();
    // The palette and the translator are both set before the window is made, so its document loads
    // with the right colours and texts from the start.
    QGuiApplication::setPalette(palette);
    QTranslator translator;
    if (japanese) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/control_windows.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    QPointer<KvFloatingWindow> window = showFloating(480, 352);
    QVERIFY(window);
    QQuickItem* root = window->rootItem();
    QTRY_COMPARE(opacityOf(root, "floatingShadow"), 1.0);
    QCOMPARE(child(root, "floatingTitle")->property("text").toString(),
        japanese ? QString::fromUtf8("\xe7\x84\xa1\xe9\xa1\x8c") : QStringLiteral("Untitled"));

    const QImage image = window->grabWindow();
    const QString dir = qEnvironmentVariable("KV_TEST_OUTPUT");
    // Without the variable no image is written, but the checks still run.
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        QVERIFY(image.save(QStringLiteral("%1/floating_%2.png").arg(dir, QString::fromLatin1(QTest::currentDataTag()))));
    }
    // The middle of the content area shows the panel's window colour.
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    const QColor expected = palette.color(QPalette::Window);
    // Each of the two channels may be off by up to 3: in the light palette, where both are 240,
    // values from 237 to 243 pass.
    QVERIFY2(qAbs(middle.red() - expected.red()) < 4 && qAbs(middle.green() - expected.green()) < 4,
        qPrintable(middle.name() + QStringLiteral(" vs ") + expected.name()));
    // The translator and the palette belong to the application, not the window, so both are undone
    // before the next row. In the English rows the translator was never installed, and removing it
    // has no effect.
    QCoreApplication::removeTranslator(&translator);
    delete window;
    QGuiApplication::setPalette(KvTestPalette::lightPalette());
}

QTEST_MAIN(TestKvFloatingHosts)

#include "tst_kvfloatinghosts.moc"
