/*
 * Makes a frameless, translucent tool window of a fixed physical size, centred over the given
 * window.
 */
#include "kvdialogparent.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

QWidget* kvCreateDialogParent(QWidget* window)
{
    auto* parent = new QWidget(window, Qt::Tool | Qt::FramelessWindowHint);
    parent->setAttribute(Qt::WA_TranslucentBackground);
    const QWindow* handle = window->windowHandle();
    // Widget geometry is in device-independent pixels: at a ratio of 2, 1418 by 949 becomes 709 by
    // 474.5, cut to 474. Without a native handle or a screen the ratio is 1.
    const qreal ratio = handle && handle->screen() ? handle->screen()->devicePixelRatio() : 1.0;
    const double width = 1418 / ratio;
    const double height = 949 / ratio;
    const int x = int(window->x() + (window->width() - width) * 0.5);
    const int y = int(window->y() + (window->height() - height) * 0.5);
    parent->setGeometry(x, y, int(width), int(height));
    return parent;
}
