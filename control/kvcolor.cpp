/*
 * Reports the application's colour scheme as a plain int and does small colour calculations. From
 * Qt 6.5 on, the style hints supply both the scheme and its change signal. Before that, the scheme
 * is derived from the lightness of the palette's text, and an event filter on the application
 * compares it with the last known value to detect a change.
 */
#include "kvcolor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>
#include <QtGlobal>

namespace KorvantaControl {

namespace {
    // Before Qt 6.5 the style hints know no colour scheme: a palette whose text is lighter than this is dark.
    constexpr double kSchemeTextLightness = 0.51;
} // namespace

KvColor::KvColor(QObject* parent)
    : QObject(parent)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (qGuiApp) {
        connect(qGuiApp->styleHints(), &QStyleHints::colorSchemeChanged, this,
            [this](Qt::ColorScheme scheme) { emit colorSchemeChanged(static_cast<int>(scheme)); });
    }
#else
    if (qGuiApp) {
        // Taken before the filter is installed, so that the first palette event is compared with
        // the real scheme and not with SchemeUnknown.
        m_lastScheme = colorScheme();
        qGuiApp->installEventFilter(this);
    }
#endif
}

int KvColor::colorScheme() const
{
    if (!qGuiApp)
        return SchemeUnknown;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return static_cast<int>(qGuiApp->styleHints()->colorScheme());
#else
    const double lightness = QGuiApplication::palette().color(QPalette::Active, QPalette::Text).lightnessF();
    // White text (lightness 1.0) gives dark, black text (0.0) gives light.
    return lightness > kSchemeTextLightness ? SchemeDark : SchemeLight;
#endif
}

bool KvColor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) {
        const int scheme = colorScheme();
        // A palette change that keeps the text on the same side of the limit is not reported.
        if (scheme != m_lastScheme) {
            m_lastScheme = scheme;
            emit colorSchemeChanged(scheme);
        }
    }
    return QObject::eventFilter(watched, event);
}

void KvColor::setDarkThreshold(double threshold)
{
    // Equal within a relative tolerance of 1e-12 counts as unchanged.
    if (qAbs(threshold - m_darkThreshold) * 1000000000000. <= qMin(qAbs(threshold), qAbs(m_darkThreshold)))
        return;
    m_darkThreshold = threshold;
    emit darkThresholdChanged();
}

double KvColor::lightnessFromColor(const QColor& color) const
{
    return static_cast<double>(static_cast<float>(color.lightnessF()));
}

QColor KvColor::setAlpha(const QColor& color, double alpha) const
{
    QColor result = color;
    // Clamped first: 1.5 gives an opaque colour, -0.2 a fully transparent one.
    result.setAlphaF(static_cast<float>(qBound(0.0, alpha, 1.0)));
    return result;
}

QColor KvColor::darker(const QColor& color) const
{
    return color.darker(200);
}

} // namespace KorvantaControl
