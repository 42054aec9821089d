// KvImageProvider: icons drawn at the requested size from SVG or raster files and recoloured as the URL
// query asks (pixel checks on a small SVG fixture), and ImManager's installation of the provider.

#include "kvimageprovider.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

using KorvantaControl::KvImageProvider;

namespace {

// The tests append a query to this `qrc:` form, while file tests copy the same resource through
// its `:/` path.
const QString kFixture = QStringLiteral("qrc:/kvtest/icon_wide.svg");

// Pixels of the 40 x 20 fixture drawn into 20 x 20: x 0..4 opaque, 5..9 half-transparent, 10..19 empty.
const QPoint kOpaque(2, 10);
const QPoint kHalf(7, 10);
const QPoint kEmpty(15, 10);

QColor at(const QImage& image, const QPoint& point)
{
    return image.pixelColor(point);
}

// Each call uses a new provider, so nothing carries over from one request to the next. The size
// starts at -2 x -2, which is neither a real size nor Qt's default invalid -1 x -1, so a provider
// that never writes it is noticed. A null pixmap comes back as a null image.
QImage request(const QString& id, const QSize& size = QSize(20, 20), QSize* reported = nullptr)
{
    KvImageProvider provider;
    QSize out(-2, -2);
    const QPixmap pixmap = provider.requestPixmap(id, &out, size);
    if (reported)
        *reported = out;
    return pixmap.toImage();
}

} // namespace

class TestKvImageProvider : public QObject {
    Q_OBJECT
private slots:
    void recolouringFollowsQuery_data();
    void recolouringFollowsQuery();
    void alphaIsKeptPerPixel();
    void svgIsStretchedToRequestedSize();
    void resourceSchemeInAnyCase();
    void fileUrlIsReadFromDecodedPath();
    void rasterImagesAreScaledAndRecoloured();
    void unreadableFilesGiveNothing_data();
    void unreadableFilesGiveNothing();
};

// `%23` is an encoded `#`; a bare one would start the URL's fragment. Recolouring needs both a
// matching type and a colour that parses, otherwise the fixture's own blue is expected.
void TestKvImageProvider::recolouringFollowsQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QColor>("expected");
    const QColor red(255, 0, 0);
    const QColor own(0, 0, 255);
    QTest::newRow("monochrome, hash colour") << "?type=monochrome&color=%23ff0000" << red;
    QTest::newRow("MONOCHROME in capitals, named colour") << "?type=MONOCHROME&color=red" << red;
    QTest::newRow("keys in any case") << "?TYPE=monochrome&Color=%23ff0000" << red;
    // `%2380ff0000` decodes to `#80ff0000`, alpha first in Qt's notation. The 80 must not thin the
    // drawing, so the opaque pixel keeps alpha 255.
    QTest::newRow("red at half alpha is drawn full strength") << "?type=monochrome&color=%2380ff0000" << red;
    QTest::newRow("short hash colour") << "?type=monochrome&color=%23f00" << red;
    QTest::newRow("type alone") << "?type=monochrome" << own;
    QTest::newRow("colour alone") << "?color=red" << own;
    QTest::newRow("another type") << "?type=mono&color=red" << own;
    QTest::newRow("unparsable colour") << "?type=monochrome&color=notacolour" << own;
    QTest::newRow("no query") << "" << own;
    // Splitting at `&` gives `junk`, `type=monochrome`, an empty piece and `color=red`; only the
    // two pairs count.
    QTest::newRow("piece without equals is skipped") << "?junk&type=monochrome&&color=red" << red;
    QTest::newRow("two equals: the text between them") << "?type=monochrome=x&color=red" << red;
    QTest::newRow("repeated key: the last wins") << "?type=other&color=red&type=monochrome" << red;
    QTest::newRow("repeated key: the last loses") << "?type=monochrome&color=red&type=other" << own;
}

void TestKvImageProvider::recolouringFollowsQuery()
{
    QFETCH(QString, query);
    QFETCH(QColor, expected);
    QSize reported;
    const QImage image = request(kFixture + query, QSize(20, 20), &reported);
    QCOMPARE(reported, QSize(20, 20));
    QCOMPARE(image.size(), QSize(20, 20));
    // Alpha is checked apart from the colour, because `expected` carries only the colour to
    // compare and a translucent query colour must not reach the pixel's alpha.
    const QColor pixel = at(image, kOpaque);
    QCOMPARE(pixel.alpha(), 255);
    QCOMPARE(pixel.rgb(), expected.rgb());
    QCOMPARE(at(image, kEmpty).alpha(), 0);
}

void TestKvImageProvider::alphaIsKeptPerPixel()
{
    const QImage image = request(kFixture + QStringLiteral("?type=monochrome&color=%2380ff0000"));
    const QColor half = at(image, kHalf);
    // Two steps of tolerance allow for rounding when the SVG is rasterised. The channels can be
    // compared exactly, as 255 and 0 survive premultiplying by alpha and back.
    QVERIFY2(qAbs(half.alpha() - 128) <= 2, qPrintable(QString::number(half.alpha())));
    QCOMPARE(half.red(), 255);
    QCOMPARE(half.green(), 0);
    QCOMPARE(half.blue(), 0);
    QCOMPARE(at(image, kEmpty), QColor(0, 0, 0, 0)); // fully transparent pixels stay untouched
}

void TestKvImageProvider::svgIsStretchedToRequestedSize()
{
    // Letterboxing would centre the 2:1 drawing vertically and leave the top rows empty.
    const QImage image = request(kFixture, QSize(20, 20));
    // Kept in proportion, the drawing would be 20 x 10 and fill rows 5 to 14 only, so rows 0 and
    // 19 tell the two apart.
    QCOMPARE(at(image, QPoint(2, 0)).alpha(), 255);
    QCOMPARE(at(image, QPoint(2, 19)).alpha(), 255);
    // At 80 wide the bands are four times those at 20: opaque 0..19, half 20..39, empty from 40.
    // Kept in proportion, the drawing would sit at x 30..49 and leave x 10 empty.
    const QImage wide = request(kFixture, QSize(80, 10));
    QCOMPARE(wide.size(), QSize(80, 10));
    QCOMPARE(at(wide, QPoint(10, 5)).alpha(), 255);
    QCOMPARE(at(wide, QPoint(60, 5)).alpha(), 0);
}

void TestKvImageProvider::resourceSchemeInAnyCase()
{
    const QImage lower = request(kFixture + QStringLiteral("?type=monochrome&color=red"));
    const QImage upper = request(QStringLiteral("QRC:/kvtest/icon_wide.svg?type=monochrome&color=red"));
    // Two null images compare equal, so this check must come before the comparison.
    QVERIFY(!upper.isNull());
    QCOMPARE(upper, lower);
}

void TestKvImageProvider::fileUrlIsReadFromDecodedPath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("my icons"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/icon.svg");
    QVERIFY(QFile::copy(QStringLiteral(":/kvtest/icon_wide.svg"), path));
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    // Confirms that the space really was encoded; without it the test would pass for a provider
    // that never decodes the path.
    QVERIFY(url.contains(QLatin1String("%20")));
    const QImage image = request(url + QStringLiteral("?type=monochrome&color=%2300ff00"));
    QCOMPARE(at(image, kOpaque).rgb(), QColor(0, 255, 0).rgb());
}

void TestKvImageProvider::rasterImagesAreScaledAndRecoloured()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage source(4, 2, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the left column is painted.
    source.fill(Qt::transparent);
    source.setPixelColor(0, 0, QColor(10, 200, 30, 255));
    source.setPixelColor(0, 1, QColor(10, 200, 30, 255));
    const QString path = dir.filePath(QStringLiteral("icon.png"));
    QVERIFY(source.save(path));

    QSize reported;
    const QImage image
        = request(QUrl::fromLocalFile(path).toString() + QStringLiteral("?type=monochrome&color=white"),
            QSize(16, 16), &reported);
    QCOMPARE(reported, QSize(16, 16));
    QCOMPARE(image.size(), QSize(16, 16));
    // Each source pixel becomes 4 x 8, so x 0 lies in the painted column and x 15 in the clear
    // one, both at the outer edge where smooth scaling blends least. Row 8 is where the two source
    // rows meet, which is harmless as both have the same colour.
    QCOMPARE(at(image, QPoint(0, 8)).rgb(), QColor(Qt::white).rgb());
    QCOMPARE(at(image, QPoint(0, 8)).alpha(), 255);
    QCOMPARE(at(image, QPoint(15, 8)).alpha(), 0);

    const QImage own = request(QUrl::fromLocalFile(path).toString(), QSize(16, 16));
    QCOMPARE(at(own, QPoint(0, 8)).rgb(), QColor(10, 200, 30).rgb());
}

void TestKvImageProvider::unreadableFilesGiveNothing_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("size");
    QTest::newRow("missing file") << "qrc:/kvtest/none.svg?type=monochrome&color=red" << QSize(20, 20);
    QTest::newRow("no requested size") << kFixture << QSize(-1, -1);
    // 0 x 20 is a valid QSize but an empty one, so testing only for validity would let it through.
    QTest::newRow("empty requested size") << kFixture << QSize(0, 20);
}

void TestKvImageProvider::unreadableFilesGiveNothing()
{
    QFETCH(QString, id);
    QFETCH(QSize, size);
    KvImageProvider provider;
    // Starts out valid, so the provider has to overwrite it with an invalid size on failure;
    // leaving it alone or echoing 0 x 20 would fail below.
    QSize reported(5, 5);
    const QPixmap pixmap = provider.requestPixmap(id, &reported, size);
    QVERIFY(pixmap.isNull());
    QVERIFY(!reported.isValid());
}

// QPixmap needs a QGuiApplication, which this main creates.
QTEST_MAIN(TestKvImageProvider)
#include "tst_kvimageprovider.moc"
