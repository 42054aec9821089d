// The stateless singletons of the control module: FpManager's path and URL conversions, KvCursorShape's
// override-cursor stack, KvMenuManager's work on menu windows, and KvColor / KvSystemPalette.

#include "kvcolor.h"
#include "kvcursorshape.h"
#include "kvfilepathmanager.h"
#include "kvmenumanager.h"
#include "kvsystempalette.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace KorvantaControl;

namespace {

// Stands in for a KvMenu: itemAt(0) gives an item of the window that shows the menu.
class FakeMenu : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* parent READ parentItem CONSTANT)
public:
    // What itemAt(0) hands out. While it is null the menu has no item yet, and getMenuWindow must
    // answer null.
    QQuickItem* first = nullptr;
    // Exposed as the parent property, the item the menu was opened from. It stays null unless a
    // test sets it, and getMenuWindow compares its window with that of the first item.
    QQuickItem* host = nullptr;
    Q_INVOKABLE QQuickItem* itemAt(int index) const { return index == 0 ? first : nullptr; }
    QQuickItem* parentItem() const { return host; }
};

// Starts from the current application palette, so roles not named here keep valid colors. The
// highlight is fixed because the system palette test expects to find it again as the accent before
// Qt 6.6.
QPalette paletteWithText(const QColor& text)
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::All, QPalette::Text, text);
    palette.setColor(QPalette::All, QPalette::Highlight, QColor(0x30, 0x60, 0xc0));
    return palette;
}

} // namespace

// Each test builds its own manager object, so what carries over between tests is application-wide:
// the override-cursor stack, which cleanup() empties, and the palette, which the two palette tests
// put back at their end. The temporary folder and the Documents path are set once in
// initTestCase() and only read afterwards. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestKvSingletons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void folderPath_data();
    void folderPath();
    void isPathString_data();
    void isPathString();
    void pathExists_data();
    void pathExists();
    void urlConversions();
    void shortcutTextFromTextOrCode();

    void cursorShapePushesOncePerShape();

    void menuWindowComesFromFirstItem();
    void adjustMenuSizeOnlyGrows_data();
    void adjustMenuSizeOnlyGrows();

    void colorArithmetic();
    void darkThresholdNotifiesOutsideTolerance();
    void colorSchemeFollowsTextLightness();
    void systemPaletteReportsApplicationPalette();

private:
    // Deleted from disk together with this object, so the tree made in initTestCase() lasts for
    // the whole run.
    QTemporaryDir m_dir;
    QString m_documents;
};

// Qt Test calls this once before the other slots, and a failed check here keeps them from running.
// It builds existing/sub and existing/file.txt, the tree that the folder and existence tests rely
// on.
void TestKvSingletons::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("existing/sub"))));
    QFile file(m_dir.filePath(QStringLiteral("existing/file.txt")));
    // Opening for writing is enough to create the empty file; the QFile destructor closes it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    m_documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(m_documents.startsWith(QDir::homePath())); // the test's own home, never the user's
}

// Runs after each test and each data row, even one that stopped at a failed check. A loop is
// needed because such a test can leave several cursors on the stack; overrideCursor() gives null
// once it is empty.
void TestKvSingletons::cleanup()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void TestKvSingletons::folderPath_data()
{
    QTest::addColumn<QString>("input"); // relative to the temporary folder; "" stays empty
    QTest::addColumn<QString>("expected"); // likewise; "<documents>" for the Documents folder
    QTest::newRow("existing folder, text unchanged") << "existing/sub/"
                                                     << "existing/sub/";
    QTest::newRow("file in an existing folder") << "existing/file.txt"
                                                << "existing";
    // The path itself need not exist. Its parent decides, as for a new file name typed into a save
    // dialog.
    QTest::newRow("missing file in an existing folder") << "existing/new.orvad"
                                                        << "existing";
    // The search does not climb further: missing/deeper is absent, so the answer is Documents
    // although the temporary folder above it exists.
    QTest::newRow("parent does not exist") << "missing/deeper/file.txt"
                                           << "<documents>";
    QTest::newRow("empty text") << ""
                                << "<documents>";
}

void TestKvSingletons::folderPath()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // An empty input must stay empty. With the prefix it would name the temporary folder, which
    // exists, and the fallback to Documents would not be reached.
    const QString path = input.isEmpty() ? QString() : m_dir.path() + QLatin1Char('/') + input;
    const QString result
        = expected == QLatin1String("<documents>") ? m_documents : m_dir.path() + QLatin1Char('/') + expected;
    KvFilePathManager manager;
    QCOMPARE(manager.getFolderPath(path), result);
    // The URL form has to agree with the path form in every row, the fallback included.
    QCOMPARE(manager.getFolderUrl(path), QUrl::fromLocalFile(result));
    QCOMPARE(manager.getDocumentPath(), m_documents);
}

void TestKvSingletons::isPathString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("absolute");
    // The Windows forms are expected to count as absolute on every platform, since no row depends
    // on the system the test runs on.
    QTest::newRow("drive and backslash") << "C:\\Signage\\a" << true;
    QTest::newRow("lower-case drive and slash") << "d:/Signage" << true;
    QTest::newRow("UNC share") << "\\\\server\\share" << true;
    QTest::newRow("slash") << "/home/user" << true;
    QTest::newRow("file URL") << "file:///home/user/x" << true;
    QTest::newRow("file URL in capitals") << "FILE:///home/user/x" << true;
    QTest::newRow("relative") << "signage/a" << false;
    // A drive letter alone is not enough: on Windows C:Signage is relative to the current folder
    // of that drive.
    QTest::newRow("drive without separator") << "C:Signage" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("web URL") << "https://example.org/" << false;
}

void TestKvSingletons::isPathString()
{
    QFETCH(QString, text);
    QFETCH(bool, absolute);
    QCOMPARE(KvFilePathManager().isPathString(text), absolute);
}

// isDir selects the kind that is asked for, so an entry of the other kind counts as absent. The
// same path therefore appears twice with opposite results.
void TestKvSingletons::pathExists_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isDir");
    QTest::addColumn<bool>("exists");
    QTest::newRow("folder as folder") << "existing/sub" << true << true;
    QTest::newRow("folder as file") << "existing/sub" << false << false;
    QTest::newRow("file as file") << "existing/file.txt" << false << true;
    QTest::newRow("file as folder") << "existing/file.txt" << true << false;
    QTest::newRow("missing") << "existing/none" << false << false;
}

void TestKvSingletons::pathExists()
{
    QFETCH(QString, path);
    QFETCH(bool, isDir);
    QFETCH(bool, exists);
    QCOMPARE(KvFilePathManager().pathExists(m_dir.filePath(path), isDir), exists);
}

void TestKvSingletons::urlConversions()
{
    KvFilePathManager manager;
    const QUrl url = QUrl::fromLocalFile(QStringLiteral("/srv/signage/a b.mp4"));
    // Without a second argument the path comes back with native separators; passing false keeps
    // the forward slashes. The two differ only where the native separator is not a slash.
    QCOMPARE(manager.getPathFromUrl(url), QDir::toNativeSeparators(QStringLiteral("/srv/signage/a b.mp4")));
    QCOMPARE(manager.getPathFromUrl(url, false), QStringLiteral("/srv/signage/a b.mp4"));
    // A file URL given as text is percent-decoded, so %20 becomes a space, while the plain path in
    // the next check has only its separators converted.
    QCOMPARE(manager.getLocalPath(QStringLiteral("file:///srv/signage/a%20b.mp4")),
        QDir::toNativeSeparators(QStringLiteral("/srv/signage/a b.mp4")));
    QCOMPARE(
        manager.getLocalPath(QStringLiteral("/srv/x")), QDir::toNativeSeparators(QStringLiteral("/srv/x")));
    QCOMPARE(manager.getUrlFromPath(QStringLiteral("/srv/x y")), QUrl(QStringLiteral("file:///srv/x%20y")));
    QVERIFY(manager.urlIsEmpty(QUrl()));
    QVERIFY(!manager.urlIsEmpty(url));
}

void TestKvSingletons::shortcutTextFromTextOrCode()
{
    KvFilePathManager manager;
    // Built through QKeySequence because native shortcut text differs between platforms, so a
    // literal string would hold on some of them only.
    const QString expected
        = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S).toString(QKeySequence::NativeText);
    QCOMPARE(manager.shortcutText(QStringLiteral("Ctrl+Shift+S")), expected);
    // The modifiers and the key packed into one int, the form in which a key code arrives as a
    // plain number.
    QCOMPARE(manager.shortcutText(int((Qt::CTRL | Qt::SHIFT | Qt::Key_S).toCombined())), expected);
    QCOMPARE(manager.shortcutText(QString()), QString());
    QCOMPARE(manager.shortcutText(QVariant()), QString());
    // A QAction's key sequence, and a standard key by its number: its first binding on this platform.
    QCOMPARE(manager.shortcutText(QVariant::fromValue(QKeySequence(QStringLiteral("Ctrl+Shift+S")))), expected);
    for (const auto key : { QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Paste }) {
        // value(0) gives an empty sequence when the platform has no binding. The check below
        // catches that, so two empty strings cannot pass as a match.
        const QString first = QKeySequence::keyBindings(key).value(0).toString(QKeySequence::NativeText);
        QVERIFY(!first.isEmpty());
        QCOMPARE(manager.shortcutText(int(key)), first);
    }
    // A standard key without any binding gives empty text, not the name of some key with that
    // number.
    QCOMPARE(manager.shortcutText(int(QKeySequence::UnknownKey)), QString());
}

void TestKvSingletons::cursorShapePushesOncePerShape()
{
    KvCursorShape cursor;
    cursor.setShape(Qt::ArrowCursor); // already the shape without an override: nothing pushed
    QVERIFY(!QGuiApplication::overrideCursor());

    QGuiApplication::setOverrideCursor(Qt::WaitCursor); // set by someone else
    // The second call must not push again. The stack is then wait, split, and one restoreShape()
    // brings back the wait cursor; with a double push the split cursor would still be on top.
    cursor.setShape(Qt::SplitHCursor);
    cursor.setShape(Qt::SplitHCursor);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::SplitHCursor);
    cursor.restoreShape();
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    cursor.restoreShape(); // always one level, so the other owner's cursor goes too
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestKvSingletons::menuWindowComesFromFirstItem()
{
    KvMenuManager manager;
    QCOMPARE(manager.getMenuWindow(nullptr), nullptr);
    QObject plain;
    QCOMPARE(manager.getMenuWindow(&plain), nullptr); // no itemAt

    QQuickWindow menuWindow;
    QQuickWindow hostWindow;
    // Having the content item as parent places the item in that window. The items are declared
    // after the windows so that they are destroyed first, before a window could delete them as its
    // children.
    QQuickItem item(menuWindow.contentItem());
    QQuickItem hostItem(hostWindow.contentItem());
    FakeMenu menu;
    QCOMPARE(manager.getMenuWindow(&menu), nullptr); // no item yet
    menu.first = &item;
    menu.host = &hostItem;
    // The first item and the host lie in different windows, so the menu has a window of its own.
    QCOMPARE(manager.getMenuWindow(&menu), &menuWindow);

    // A menu drawn inside its host window has no window of its own: the host is left alone.
    menu.host = &item;
    // A known size, smaller than the 300 by 300 requested below, so any resize that slipped
    // through would show in the last check.
    menuWindow.resize(100, 100);
    QCOMPARE(manager.getMenuWindow(&menu), nullptr);
    manager.adjustMenuSize(&menu, QSizeF(300, 300));
    manager.raiseWindow(&menu);
    manager.raiseWindow(nullptr);
    QCOMPARE(menuWindow.size(), QSize(100, 100));
}

void TestKvSingletons::adjustMenuSizeOnlyGrows_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSizeF>("requested");
    QTest::addColumn<QSize>("result");
    // One side that is too small is enough to apply the whole request: the height 280 is below
    // 300, so the width also goes from 250 to 200. When both sides are large enough, as in the
    // next row, nothing changes.
    QTest::newRow("too low: set to the request") << QSize(250, 280) << QSizeF(200, 300) << QSize(200, 300);
    QTest::newRow("large enough: left alone") << QSize(250, 320) << QSizeF(200, 300) << QSize(250, 320);
    // Rounding goes to the nearest integer: 120.6 becomes 121 and 99.4 becomes 99. The width is
    // too small here, so the height drops from 100 to 99 with it.
    QTest::newRow("fractions are rounded") << QSize(100, 100) << QSizeF(120.6, 99.4) << QSize(121, 99);
}

void TestKvSingletons::adjustMenuSizeOnlyGrows()
{
    QFETCH(QSize, window);
    QFETCH(QSizeF, requested);
    QFETCH(QSize, result);
    QQuickWindow menuWindow;
    menuWindow.resize(window);
    QQuickItem item(menuWindow.contentItem());
    FakeMenu menu;
    // The host stays null, and the window still counts as the menu's own and may be resized.
    menu.first = &item;
    KvMenuManager().adjustMenuSize(&menu, requested);
    QCOMPARE(menuWindow.size(), result);
}

void TestKvSingletons::colorArithmetic()
{
    KvColor color;
    QCOMPARE(color.lightnessFromColor(Qt::black), 0.0);
    QCOMPARE(color.lightnessFromColor(Qt::white), 1.0);
    // 235 / 255 is about 0.9216. The tolerance allows for the limited precision in which QColor
    // stores its components.
    QVERIFY(qAbs(color.lightnessFromColor(QColor(235, 235, 235)) - 0.9216) < 0.001);

    // The alpha is replaced, not multiplied: the old value of 40 leaves no trace in the result.
    const QColor halfRed = color.setAlpha(QColor(255, 0, 0, 40), 0.5);
    QCOMPARE(halfRed.red(), 255);
    QVERIFY(qAbs(halfRed.alphaF() - 0.5) < 0.01);
    // Values outside 0 to 1 are clamped, so 3.0 gives fully opaque and -1.0 fully transparent,
    // where QColor itself would reject them.
    QCOMPARE(color.setAlpha(Qt::blue, 3.0).alpha(), 255);
    QCOMPARE(color.setAlpha(Qt::blue, -1.0).alpha(), 0);

    QCOMPARE(color.darker(Qt::black), QColor(Qt::black));
    // The HSV value is halved from 200 to 100, while hue and alpha stay as they were. Black has
    // value 0 and so remains black.
    const QColor darkened = color.darker(QColor::fromHsv(200, 100, 200, 128));
    QCOMPARE(darkened.hsvHue(), 200);
    QCOMPARE(darkened.value(), 100);
    QCOMPARE(darkened.alpha(), 128);

    // Read by name through the property system, the way QML reaches them, so renaming one or
    // changing its number fails here.
    QCOMPARE(color.property("ColorScheme_Unknown").toInt(), 0);
    QCOMPARE(color.property("ColorScheme_Light").toInt(), 1);
    QCOMPARE(color.property("ColorScheme_Dark").toInt(), 2);
}

void TestKvSingletons::darkThresholdNotifiesOutsideTolerance()
{
    KvColor color;
    QCOMPARE(color.darkThreshold(), 0.51);
    QSignalSpy changed(&color, &KvColor::darkThresholdChanged);
    color.setDarkThreshold(0.51);
    // The value differs, but by far less than the tolerance, so it counts as unchanged. Without
    // that, rounding noise from a binding would emit a signal each time.
    color.setDarkThreshold(0.51 + 1e-14);
    QCOMPARE(changed.size(), 0);
    color.setDarkThreshold(0.6);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(color.darkThreshold(), 0.6);
}

void TestKvSingletons::colorSchemeFollowsTextLightness()
{
    const QPalette original = QGuiApplication::palette();
    // Set before the KvColor exists, so the first check covers the scheme found at construction,
    // not one found by a change.
    QGuiApplication::setPalette(paletteWithText(Qt::black));
    KvColor color;
    // Dark text implies a light background: black has lightness 0, below the threshold, which
    // gives scheme 1.
    QCOMPARE(color.colorScheme(), 1);
    QSignalSpy scheme(&color, &KvColor::colorSchemeChanged);

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Compiled only before Qt 6.5. No event loop runs between setting a palette and the checks, so
    // the signal has to be emitted within setPalette().
    QGuiApplication::setPalette(paletteWithText(QColor(235, 235, 235)));
    QCOMPARE(color.colorScheme(), 2);
    QCOMPARE(scheme.size(), 1);
    // The signal carries the new scheme as its argument.
    QCOMPARE(scheme.at(0).at(0).toInt(), 2);
    // Just below the 0.51 threshold is light, just above it dark.
    QGuiApplication::setPalette(paletteWithText(QColor::fromHslF(0, 0, 0.509f)));
    QCOMPARE(color.colorScheme(), 1);
    QCOMPARE(scheme.size(), 2);
    QGuiApplication::setPalette(paletteWithText(QColor::fromHslF(0, 0, 0.511f)));
    QCOMPARE(color.colorScheme(), 2);
    QGuiApplication::setPalette(paletteWithText(QColor::fromHslF(0, 0, 0.509f)));
    // One signal per switch: dark, light, dark, light.
    QCOMPARE(scheme.size(), 4);
    // A palette change that keeps the scheme is not reported.
    QGuiApplication::setPalette(paletteWithText(QColor(20, 20, 20)));
    // 20 / 255 is about 0.08, still below the threshold, so the scheme stays light and the count
    // stays at 4.
    QCOMPARE(scheme.size(), 4);
#endif
    // The palette belongs to the whole application, so later tests would otherwise start from the
    // colors set here.
    QGuiApplication::setPalette(original);
}

void TestKvSingletons::systemPaletteReportsApplicationPalette()
{
    const QPalette original = QGuiApplication::palette();
    // Created before the palette changes, so the checks below show that a living object follows
    // the application.
    KvSystemPalette palette;
    QSignalSpy changed(&palette, &KvSystemPalette::paletteChanged);
    QPalette next = paletteWithText(QColor(10, 20, 30));
    next.setColor(QPalette::All, QPalette::ToolTipBase, QColor(1, 2, 3));
    next.setColor(QPalette::All, QPalette::Link, QColor(4, 5, 6));
    QGuiApplication::setPalette(next);
    // At least one, because the number of notifications for a single setPalette() is not part of
    // what is promised.
    QVERIFY(changed.size() >= 1);
    QCOMPARE(palette.text(), QColor(10, 20, 30));
    QCOMPARE(palette.property("toolTipBase").value<QColor>(), QColor(1, 2, 3));
    QCOMPARE(palette.property("link").value<QColor>(), QColor(4, 5, 6));
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
    // QPalette has no accent role before Qt 6.6, so the color expected is the highlight set by
    // paletteWithText().
    QCOMPARE(palette.accent(), QColor(0x30, 0x60, 0xc0)); // the highlight stands in
#endif
    // All 21 roles are there.
    const char* roles[] = { "accent", "alternateBase", "base", "brightText", "button", "buttonText", "dark",
        "highlight", "highlightedText", "light", "link", "linkVisited", "mid", "midlight", "placeholderText",
        "shadow", "text", "toolTipBase", "toolTipText", "window", "windowText" };
    // A name that is not a property yields an invalid QVariant and from it an invalid QColor, so
    // this catches missing roles too. The role name is the failure message.
    for (const char* role : roles)
        QVERIFY2(palette.property(role).value<QColor>().isValid(), role);
    QGuiApplication::setPalette(original);
}

// Creates the application object that palettes, cursors and windows need, then runs the slots. The
// moc file is included below because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestKvSingletons)
#include "tst_kvsingletons.moc"
