// Grabs the gallery page of every control in light and dark, English and Japanese, under Xvfb with the
// shaders drawn, keeps the images for a look by eye and samples what a user must see at computed points:
// the open menu and sub-menu on their own base colour with the hovered entry washed, the focused field's
// accent frame, the orange mark of a missing path, the lit drop area and the menu bar's frame line.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "kvqmlengine.h"
#include "kvtestmenuhandler.h"
#include "kvtestpalette.h"

Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

namespace {

int luminance(QRgb c)
{
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

int distance(QRgb a, const QColor& b)
{
    return qAbs(qRed(a) - b.red()) + qAbs(qGreen(a) - b.green()) + qAbs(qBlue(a) - b.blue());
}

QString outputFolder()
{
    const QString dir = qEnvironmentVariable("KV_TEST_OUTPUT");
    return dir.isEmpty() ? QStringLiteral("/tmp") : dir;
}

QRect rectOf(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}

} // namespace

class TstKvGallery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void galleryReads_data();
    void galleryReads();

private:
    KvTestMenuHandler* m_handler = nullptr;
};

void TstKvGallery::initTestCase()
{
    m_handler = new KvTestMenuHandler(this);
}

void TstKvGallery::galleryReads_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("language");
    for (const char* language : { "en", "ja" }) {
        QTest::addRow("light-%s", language) << false << QString::fromLatin1(language);
        QTest::addRow("dark-%s", language) << true << QString::fromLatin1(language);
    }
}

void TstKvGallery::galleryReads()
{
    QFETCH(bool, dark);
    QFETCH(QString, language);
    const QPalette palette = dark ? KvTestPalette::darkPalette() : KvTestPalette::lightPalette();
    QGuiApplication::setPalette(palette);

    QTranslator translator;
    if (language == QLatin1String("ja")) {
        QVERIFY(translator.load(QStringLiteral(":/kvgallery/control_inputs.qm")));
        QCoreApplication::installTranslator(&translator);
    }

    QQuickView view;
    KorvantaControl::prepareEngine(view.engine());
    view.engine()->rootContext()->setContextProperty(QStringLiteral("menuHandler"), m_handler);
    view.setSource(QUrl(QStringLiteral("qrc:/kvgallery/gallerypage.qml")));
    QVERIFY2(view.status() == QQuickView::Ready,
        qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QQuickItem* root = view.rootObject();
    QVERIFY(QMetaObject::invokeMethod(root, "openStates"));
    QObject* fileMenu = root->findChild<QObject*>(QStringLiteral("fileMenu"));
    QObject* subMenu = root->findChild<QObject*>(QStringLiteral("editSubMenu"));
    QVERIFY(fileMenu && subMenu);
    QTRY_VERIFY(fileMenu->property("opened").toBool());
    QTRY_VERIFY(subMenu->property("opened").toBool());
    // Let the opening fades, the shadows and the frame animations finish.
    QTest::qWait(500);

    const QImage image = view.grabWindow();
    QVERIFY(!image.isNull());
    QDir().mkpath(outputFolder());
    const QString file = QStringLiteral("%1/kvgallery-%2-%3.png")
                             .arg(outputFolder(), dark ? QStringLiteral("dark") : QStringLiteral("light"), language);
    QVERIFY2(image.save(file), qPrintable(file));
    qInfo("screenshot: %s", qPrintable(file));

    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::Text);

    // The open menu: inside its frame, right of the last entry's text, the opaque menu base colour.
    QQuickItem* menuPanel = qvariant_cast<QQuickItem*>(fileMenu->property("contentItem"));
    QVERIFY(menuPanel);
    auto entryAt = [](QObject* menu, int index) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        return item;
    };
    QQuickItem* lastEntry = entryAt(fileMenu, 4);
    QVERIFY(lastEntry);
    const QRect last = rectOf(lastEntry);
    const QRgb base = image.pixel(last.right() - 20, last.center().y());
    QVERIFY2(distance(base, window) < 30, qPrintable(QStringLiteral("menu base %1").arg(QColor(base).name())));
    // An enabled entry's text is legible on it.
    const QRect first = rectOf(entryAt(fileMenu, 0));
    int contrast = 0;
    for (int x = first.left() + 18; x < first.left() + 60; ++x)
        for (int y = first.top() + 8; y < first.bottom() - 8; ++y)
            contrast = qMax(contrast, qAbs(luminance(image.pixel(x, y)) - luminance(base)));
    QVERIFY2(contrast > 100, qPrintable(QStringLiteral("menu text contrast %1").arg(contrast)));

    // The hovered sub-menu entry is washed: it differs from the menu base; the sub-menu beside it is open.
    QQuickItem* subEntry = entryAt(fileMenu, 2);
    QVERIFY(subEntry);
    const QRect se = rectOf(subEntry);
    const QRgb washed = image.pixel(se.right() - 24, se.center().y());
    QVERIFY2(distance(washed, QColor(base)) >= 6, qPrintable(QStringLiteral("hovered %1 vs base %2").arg(QColor(washed).name(), QColor(base).name())));
    QQuickItem* subPanel = qvariant_cast<QQuickItem*>(subMenu->property("contentItem"));
    QVERIFY(subPanel);
    const QRect sp = rectOf(subPanel);
    QVERIFY2(sp.left() > se.center().x(), "the sub-menu opens beside its entry");
    QVERIFY2(distance(image.pixel(sp.right() - 4, sp.bottom() - 4), window) < 30, "sub-menu base");

    // The focused field's frame is the 2-pixel accent line.
    QQuickItem* focused = root->findChild<QQuickItem*>(QStringLiteral("focusedField"));
    QVERIFY(focused);
    const QRect f = rectOf(focused);
    const QColor accent = palette.color(QPalette::Highlight);
    const QRgb frame = image.pixel(f.center().x() + 60, f.bottom());
    QVERIFY2(distance(frame, accent) < 60, qPrintable(QStringLiteral("focus frame %1").arg(QColor(frame).name())));

    // The missing path shows the orange mark at its field's left end.
    QQuickItem* mark = root->findChild<QQuickItem*>(QStringLiteral("missingPath"))->findChild<QQuickItem*>(QStringLiteral("cautionImage"));
    QVERIFY(mark);
    const QRect m = rectOf(mark);
    bool orange = false;
    for (int y = m.top(); y <= m.bottom() && !orange; ++y)
        for (int x = m.left(); x <= m.right() && !orange; ++x) {
            const QColor c = image.pixelColor(x, y);
            orange = c.red() > 200 && c.green() > 90 && c.green() < 200 && c.blue() < 90;
        }
    QVERIFY2(orange, "caution mark");

    // The lit drop area: an accent line along its left edge.
    QQuickItem* drop = root->findChild<QQuickItem*>(QStringLiteral("dropTarget"));
    QVERIFY(drop);
    const QRect d = rectOf(drop);
    QVERIFY2(distance(image.pixel(d.left(), d.center().y()), accent) < 60,
        qPrintable(QStringLiteral("drop border %1").arg(image.pixelColor(d.left(), d.center().y()).name())));

    // The menu bar: window colour, and its bottom line in the frame colour (darker or lighter than it).
    QQuickItem* bar = root->findChild<QQuickItem*>(QStringLiteral("menuBar"));
    QVERIFY(bar);
    const QRect b = rectOf(bar);
    const QRgb barFace = image.pixel(b.right() - 10, b.top() + 5);
    QVERIFY2(distance(barFace, window) < 20, qPrintable(QStringLiteral("bar %1").arg(QColor(barFace).name())));
    QVERIFY2(distance(image.pixel(b.right() - 10, b.bottom()), window) > 20, "bar line");
    Q_UNUSED(text);

    // The field's edit menu: translated entries, every key text starting at one x.
    QVERIFY(QMetaObject::invokeMethod(root, "openEditMenu"));
    QObject* editMenu = focused->findChild<QObject*>(QStringLiteral("editMenu"));
    QVERIFY(editMenu);
    QTRY_VERIFY(editMenu->property("opened").toBool());
    QTRY_VERIFY(!fileMenu->property("visible").toBool());
    QTest::qWait(300);
    const QImage menuImage = view.grabWindow();
    const QString menuFile = QString(file).replace(QStringLiteral(".png"), QStringLiteral("-editmenu.png"));
    QVERIFY2(menuImage.save(menuFile), qPrintable(menuFile));
    const QString undoText = entryAt(editMenu, 0)->property("text").toString();
    QCOMPARE(undoText, language == QLatin1String("ja") ? QStringLiteral("元に戻す") : QStringLiteral("Undo"));
    // Cut is enabled by the selection: its text is as legible as Undo's is faint (nothing to undo).
    auto inkOf = [&](QQuickItem* entry) {
        const QRect r = rectOf(entry);
        const QRgb face = menuImage.pixel(r.right() - 4, r.center().y());
        int ink = 0;
        for (int x = r.left() + 5; x < r.left() + 50; ++x)
            for (int y = r.top() + 8; y < r.bottom() - 8; ++y)
                ink = qMax(ink, qAbs(luminance(menuImage.pixel(x, y)) - luminance(face)));
        return ink;
    };
    QVERIFY2(inkOf(entryAt(editMenu, 2)) > 2 * inkOf(entryAt(editMenu, 0)),
        qPrintable(QStringLiteral("cut %1 undo %2").arg(inkOf(entryAt(editMenu, 2))).arg(inkOf(entryAt(editMenu, 0)))));
    const qreal shortcutX = entryAt(editMenu, 0)->property("labelTextWidth").toReal();
    for (int i = 1; i < 5; ++i)
        QCOMPARE(entryAt(editMenu, i)->property("labelTextWidth").toReal(), shortcutX);

    if (language == QLatin1String("ja"))
        QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TstKvGallery)

#include "tst_kvgallery.moc"
