/*
 * Turns an icon URL and a size into a pixmap. The URL's path names the file and its query says
 * whether to recolour it; the file is read whole, drawn as SVG or, failing that, as a raster
 * image, and then tinted pixel by pixel. A request that cannot be drawn travels back as a null
 * image, which requestPixmap turns into a null pixmap.
 */
#include "kvimageprovider.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

namespace KorvantaControl {

namespace {

    QString fileNameOf(const QUrl& url)
    {
        // QFile opens resources by a colon path, so qrc:/icons/a.svg becomes :/icons/a.svg; for
        // other schemes the bare path is used.
        const QString path = url.path(QUrl::FullyDecoded);
        if (url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
            return QLatin1Char(':') + path;
        return path;
    }

    QHash<QString, QString> queryOf(const QUrl& url)
    {
        QHash<QString, QString> items;
        // Decoded before splitting, so color=%23ff0000 yields #ff0000. Keys are lower-cased for
        // lookup, values keep their case, and a piece without an equals sign is skipped.
        const QStringList pieces = url.query(QUrl::FullyDecoded).split(QLatin1Char('&'));
        for (const QString& piece : pieces) {
            const QStringList parts = piece.split(QLatin1Char('='));
            if (parts.size() < 2)
                continue;
            items.insert(parts.at(0).toLower(), parts.at(1)); // a later key replaces an earlier one
        }
        return items;
    }

    bool looksLikeSvg(const QByteArray& data)
    {
        // svgz (gzip) or XML with an svg element; spares the SVG parser's warnings on PNGs.
        if (data.startsWith("\x1f\x8b"))
            return true;
        return data.contains("<svg");
    }

} // namespace

KvImageProvider::KvImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
}

QImage KvImageProvider::renderIcon(const QString& id, const QSize& requestedSize)
{
    if (requestedSize.width() <= 0 || requestedSize.height() <= 0)
        return QImage();
    const QUrl url(id, QUrl::TolerantMode);
    const QString fileName = fileNameOf(url);
    const QHash<QString, QString> query = queryOf(url);
    const QColor color = QColor::fromString(query.value(QStringLiteral("color")));
    const bool recolour = query.contains(QStringLiteral("type"))
        && query.value(QStringLiteral("type")).compare(QLatin1String("monochrome"), Qt::CaseInsensitive) == 0
        && color.isValid();

    // ARGB32 is not premultiplied, which lets the recolouring below swap a pixel's colour without
    // rescaling it by alpha. The fill is needed because a new QImage has undefined contents.
    QImage image(requestedSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);

    QFile file(fileName);
    QByteArray data;
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    QSvgRenderer svg;
    if (!data.isEmpty() && looksLikeSvg(data) && svg.load(data)) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
        svg.setAspectRatioMode(Qt::IgnoreAspectRatio);
#endif
        QPainter painter(&image);
        svg.render(&painter, QRectF(image.rect())); // stretched over the whole image
    } else {
        // Also reached when data that looks like SVG fails to load.
        QImage raster;
        if (data.isEmpty() || !raster.loadFromData(data))
            return QImage();
        QPainter painter(&image);
        // Source mode copies the raster's pixels, alpha included, instead of blending them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0,
            raster.scaled(requestedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32));
    }

    // With the colour #80ff0000, a pixel of alpha 64 becomes pure red at alpha 64.
    if (recolour) {
        // Every visible pixel takes the colour and keeps its own alpha; the colour's alpha plays no part.
        const QRgb rgb = color.rgb();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(line[x]);
                if (alpha > 0)
                    line[x] = qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), alpha);
            }
        }
    }
    return image;
}

QPixmap KvImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QImage image = renderIcon(id, requestedSize);
    if (size)
        *size = image.isNull() ? QSize() : image.size();
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image);
}

} // namespace KorvantaControl
