/*
 * Looks each colour up in the application palette when it is asked for, while an event filter on
 * the application turns a palette change into paletteChanged.
 */
#include "kvsystempalette.h"

#include <QEvent>
#include <QGuiApplication>

namespace KorvantaControl {

KvSystemPalette::KvSystemPalette(QObject* parent)
    : QObject(parent)
{
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
}

QColor KvSystemPalette::role(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(QPalette::Active, role);
}

QColor KvSystemPalette::accent() const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    return role(QPalette::Accent);
#else
    // No accent role before Qt 6.6: the highlight stands in for it.
    return role(QPalette::Highlight);
#endif
}

bool KvSystemPalette::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object sees other objects' events too, hence the test of the
    // receiver.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange)
        emit paletteChanged();
    return QObject::eventFilter(watched, event);
}

} // namespace KorvantaControl
