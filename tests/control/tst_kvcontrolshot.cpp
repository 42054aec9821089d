// Grabs a page of the library's controls in the light and the dark palette and checks what a user must
// see: button faces in their colour, legible text, the checked accent, and shadows that stay soft (no
// dark box) whether or not the scene graph runs shaders. The images are kept for a look by eye.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "kvqmlengine.h"
#include "kvtestpalette.h"

Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

namespace {

int luminance(QRgb c)
{
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

QString outputFolder()
{
    const QString dir = qEnvironmentVariable("KV_TEST_OUTPUT");
    return dir.isEmpty() ? QStringLiteral("/tmp") : dir;
}

} // namespace

class TstKvControlShot : public QObject {
    Q_OBJECT
private slots:
    void resourcesArePackaged();
    void pageReadsInBothThemes_data();
    void pageReadsInBothThemes();

private:
    static QRect rectOf(QQuickItem* item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
    }
};

void TstKvControlShot::resourcesArePackaged()
{
    for (const char* name : { "roundedboxshadow", "colortone", "monotone" })
        QVERIFY2(QFile::exists(QStringLiteral(":/Korvanta/Control/shader/%1.frag.qsb").arg(QLatin1String(name))), name);
    for (const char* name : { "exclamation", "info", "question", "question_orange", "caution2", "cross", "folder",
                              "select_file", "semi-transparent" })
        QVERIFY2(QFile::exists(QStringLiteral(":/Korvanta/Control/images/%1.svg").arg(QLatin1String(name))), name);
}

void TstKvControlShot::pageReadsInBothThemes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TstKvControlShot::pageReadsInBothThemes()
{
    QFETCH(bool, dark);
    QGuiApplication::setPalette(dark ? KvTestPalette::darkPalette() : KvTestPalette::lightPalette());

    QQuickView view;
    KorvantaControl::prepareEngine(view.engine());
    view.setSource(QUrl(QStringLiteral("qrc:/kvcontrolshot/controlspage.qml")));
    QVERIFY2(view.status() == QQuickView::Ready, qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A popup opens only once its window exists: show the sample tool tip now.
    QObject* tip = view.rootObject()->findChild<QObject*>(QStringLiteral("shownTip"));
    QVERIFY(tip);
    tip->setProperty("visible", true);
    // Let the opening animations (check mark, message areas, tool tip) finish.
    QTest::qWait(600);

    const QImage image = view.grabWindow();
    QVERIFY(!image.isNull());
    const bool software = view.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    const QString file = QStringLiteral("%1/kvcontrols-%2-%3.png")
                             .arg(outputFolder(), dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                  software ? QStringLiteral("software") : QStringLiteral("opengl"));
    QDir().mkpath(outputFolder());
    QVERIFY2(image.save(file), qPrintable(file));
    qInfo("screenshot: %s", qPrintable(file));

    QQuickItem* root = view.rootObject();
    auto find = [root](const char* name) { return root->findChild<QQuickItem*>(QString::fromLatin1(name)); };
    const QRgb windowColour = (dark ? KvTestPalette::darkPalette() : KvTestPalette::lightPalette()).color(QPalette::Window).rgb();

    // Button face: the palette's button colour in the light theme, the fixed grey (0.3) in the dark one.
    QQuickItem* button = find("plainButton");
    QVERIFY(button);
    const QRect b = rectOf(button);
    const QRgb face = image.pixel(b.left() + 5, b.center().y());
    const int expectedFace = dark ? 77 : 240;
    QVERIFY2(qAbs(qRed(face) - expectedFace) <= 12, qPrintable(QStringLiteral("button face %1").arg(qRed(face))));

    // Legible text: somewhere in the middle of the face a pixel contrasts strongly with it.
    int strongest = 0;
    for (int x = b.left() + 16; x < b.right() - 16; ++x)
        for (int y = b.top() + 8; y < b.bottom() - 8; ++y)
            strongest = qMax(strongest, qAbs(luminance(image.pixel(x, y)) - luminance(face)));
    QVERIFY2(strongest > 120, qPrintable(QStringLiteral("text contrast %1").arg(strongest)));

    // The shadow below a button stays soft: two pixels under its edge is close to the window colour.
    const QRgb belowButton = image.pixel(b.center().x(), b.bottom() + 3);
    QVERIFY2(qAbs(luminance(belowButton) - luminance(windowColour)) < 60,
             qPrintable(QStringLiteral("under the button %1 vs window %2").arg(luminance(belowButton)).arg(luminance(windowColour))));

    // A stand-alone shadow (width 12): its outer band never turns into a dark box. Four pixels outside
    // the box the shader darkens by about a quarter of the shadow colour; the software stand-in only hints.
    QQuickItem* shadow = find("shadow");
    QVERIFY(shadow);
    const QRect s = rectOf(shadow);
    const QRgb outerBand = image.pixel(s.left() + 2, s.center().y());
    QVERIFY2(qAbs(luminance(outerBand) - luminance(windowColour)) < 40,
             qPrintable(QStringLiteral("outer shadow band %1").arg(luminance(outerBand))));
    const double nearEdge = double(luminance(windowColour) - luminance(image.pixel(s.left() + 8, s.center().y())))
                            / luminance(windowColour);
    if (software)
        QVERIFY2(nearEdge > 0.02 && nearEdge < 0.12, qPrintable(QStringLiteral("stand-in darkening %1").arg(nearEdge)));
    else
        QVERIFY2(nearEdge > 0.15, qPrintable(QStringLiteral("shader darkening %1").arg(nearEdge)));

    // Checked check box: the box is filled with the accent (highlight) colour.
    QQuickItem* checkBox = find("checkedBox");
    QVERIFY(checkBox);
    QQuickItem* indicator = checkBox->property("indicator").value<QQuickItem*>();
    QVERIFY(indicator);
    const QRect ind = rectOf(indicator);
    const QRgb fill = image.pixel(ind.left() + 7, ind.top() + 7);
    const QColor accent = (dark ? KvTestPalette::darkPalette() : KvTestPalette::lightPalette()).color(QPalette::Highlight);
    QVERIFY2(qAbs(qBlue(fill) - accent.blue()) <= 20 && qAbs(qRed(fill) - accent.red()) <= 20,
             qPrintable(QStringLiteral("check fill %1").arg(QColor(fill).name())));

    // Label text shows in the text colour.
    QQuickItem* label = find("label");
    QVERIFY(label);
    const QRect l = rectOf(label);
    int labelContrast = 0;
    for (int x = l.left(); x < l.right(); ++x)
        labelContrast = qMax(labelContrast, qAbs(luminance(image.pixel(x, l.center().y())) - luminance(windowColour)));
    QVERIFY2(labelContrast > 120, qPrintable(QStringLiteral("label contrast %1").arg(labelContrast)));

    // The modal spinner over the dimmed page: its text stays readable on the dimmed window colour.
    QVERIFY(QMetaObject::invokeMethod(root, "openModalSpinner"));
    QObject* modal = root->findChild<QObject*>(QStringLiteral("modalSpinner"));
    QVERIFY(modal);
    QTRY_VERIFY(modal->property("opened").toBool());
    QTest::qWait(300);
    const QImage modalImage = view.grabWindow();
    const QString modalFile = QString(file).replace(QStringLiteral(".png"), QStringLiteral("-modal.png"));
    QVERIFY2(modalImage.save(modalFile), qPrintable(modalFile));
    QQuickItem* spinnerItem = modal->property("contentItem").value<QQuickItem*>();
    QVERIFY(spinnerItem);
    const QRect sp = rectOf(spinnerItem);
    QVERIFY2(sp.center().x() == view.width() / 2 || qAbs(sp.center().x() - view.width() / 2) <= 8, "centred");
    const QRgb dimmed = modalImage.pixel(5, view.height() - 5);
    int spinnerTextContrast = 0;
    for (int x = sp.left(); x < sp.right(); ++x)
        spinnerTextContrast = qMax(spinnerTextContrast, qAbs(luminance(modalImage.pixel(x, sp.center().y())) - luminance(dimmed)));
    QVERIFY2(spinnerTextContrast > 80, qPrintable(QStringLiteral("spinner text contrast %1").arg(spinnerTextContrast)));
}

QTEST_MAIN(TstKvControlShot)

#include "tst_kvcontrolshot.moc"
