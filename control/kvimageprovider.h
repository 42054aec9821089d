#pragma once
// Serves the interface's single-colour icons at exactly the size they are shown, recoloured to the
// theme's colour before they reach the scene. URLs:
// "image://KvImageProvider/<icon url>?type=monochrome&color=<colour, URI-encoded>".

#include <QQuickImageProvider>

namespace KorvantaControl {

class KvImageProvider : public QQuickImageProvider {
public:
    static constexpr char ProviderId[] = "KvImageProvider";

    KvImageProvider();

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The drawing of `id` at `requestedSize`, recoloured as its query asks; a null image when the file
    // is neither SVG nor a readable raster image or no size was requested.
    static QImage renderIcon(const QString& id, const QSize& requestedSize);
};

} // namespace KorvantaControl
