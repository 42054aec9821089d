/*
 * Turns mouse events of one watched window into moves and resizes done in software. Events enter
 * through the event filter: a left press records the cursor position, the geometry and the edge
 * strips hit, later moves derive the new geometry from that record, and the release clears it. The
 * content rectangle, which is the window geometry less the shadow margins, is what hit testing
 * works on, so it is recomputed whenever the window is set, moved or resized.
 */
#include "kvwindowmanipulator.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace KorvantaControl {

KvWindowManipulator::KvWindowManipulator(QObject* parent)
    : QObject(parent)
{
}

// The filter moves from the old window to the new one before windowChanged goes out, so a slot
// already sees the new window and its content rectangle. Null detaches and empties the rectangle.
void KvWindowManipulator::setWindow(QWindow* window)
{
    if (m_window == window)
        return;
    QWindow* old = m_window;
    if (old)
        old->removeEventFilter(this);
    m_window = window;
    if (window) {
        window->installEventFilter(this);
        // Needed here because a window that is already in place may send no move or resize event
        // for a while.
        updateContentRect();
    } else {
        m_contentRect = QRect();
    }
    emit windowChanged(window, old);
}

void KvWindowManipulator::setResizeWidth(int width)
{
    if (m_resizeWidth == width)
        return;
    m_resizeWidth = width;
    emit resizeWidthChanged(width);
}

void KvWindowManipulator::setResizableSides(ResizeSides sides)
{
    if (m_resizableSides == sides)
        return;
    m_resizableSides = sides;
    emit resizableSidesChanged(sides);
}

void KvWindowManipulator::setRootContentActivated(bool activated)
{
    if (m_rootContentActivated == activated)
        return;
    m_rootContentActivated = activated;
    emit rootContentActivatedChanged();
}

// The limits are read only while an edge is dragged. Setting one does not resize the window now,
// and both limits count the shadow margins, because they are compared with the full window
// geometry.
void KvWindowManipulator::setMinimumSize(const QSize& size)
{
    if (m_minimumSize == size)
        return;
    m_minimumSize = size;
    emit minimumSizeChanged();
}

void KvWindowManipulator::setMaximumSize(const QSize& size)
{
    if (m_maximumSize == size)
        return;
    m_maximumSize = size;
    emit maximumSizeChanged();
}

void KvWindowManipulator::updateContentRect()
{
    if (!m_window)
        return;
    // With the window at (100, 100) and 400 x 300 in size, the content starts at (106, 105) and
    // measures 387 x 287.
    const QRect geometry = m_window->geometry();
    m_contentRect = QRect(geometry.x() + ShadowLeft, geometry.y() + ShadowTop,
        geometry.width() - ShadowLeft - ShadowRight, geometry.height() - ShadowTop - ShadowBottom);
}

// Strips overlap at the corners, and that overlap is what yields a diagonal resize. For content at
// (106, 105) sized 387 x 287 and a resize width of 6, the left strip covers x 103 to 108 and the
// top strip y 102 to 107, so (104, 103) gives TopSide | LeftSide while (300, 104) gives TopSide
// alone.
KvWindowManipulator::ResizeSides KvWindowManipulator::hitTest(const QPoint& globalPos) const
{
    ResizeSides sides;
    if (!m_window)
        return sides;
    // Each strip reaches half the resize width outside the content edge and half of it inside.
    const int half = m_resizeWidth / 2;
    const QRect r = m_contentRect.adjusted(-half, -half, half, half);
    QRect top = r;
    top.setHeight(m_resizeWidth);
    QRect left = r;
    left.setWidth(m_resizeWidth);
    QRect right = left;
    right.moveRight(r.right());
    QRect bottom = top;
    bottom.moveBottom(r.bottom());
    if (top.contains(globalPos))
        sides |= TopSide;
    if (left.contains(globalPos))
        sides |= LeftSide;
    if (right.contains(globalPos))
        sides |= RightSide;
    if (bottom.contains(globalPos))
        sides |= BottomSide;
    return sides;
}

// The arrow stands for no usable strip: it is returned for an empty set and for combinations such
// as three sides at once, which very small content can produce. The hover code relies on this
// meaning.
Qt::CursorShape KvWindowManipulator::cursorShape(ResizeSides sides)
{
    if (sides == TopSide || sides == BottomSide)
        return Qt::SizeVerCursor;
    if (sides == LeftSide || sides == RightSide)
        return Qt::SizeHorCursor;
    if (sides == (TopSide | LeftSide) || sides == (BottomSide | RightSide))
        return Qt::SizeFDiagCursor;
    if (sides == (TopSide | RightSide) || sides == (BottomSide | LeftSide))
        return Qt::SizeBDiagCursor;
    return Qt::ArrowCursor;
}

bool KvWindowManipulator::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_window || watched != m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            onMousePressed(mouse);
        break;
    }
    case QEvent::MouseButtonRelease:
        onMouseReleased(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        onMouseMoved(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::KeyPress:
        emit keyPressed(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        emit keyReleased(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::Resize:
    case QEvent::Move:
        updateContentRect();
        break;
    case QEvent::Close:
        // Reported once the close event is through, so the window may be deleted on the report.
        QTimer::singleShot(0, this, &KvWindowManipulator::windowClosed);
        break;
    default:
        break;
    }
    // Returning false lets the window handle the event too, so the filter observes input without
    // consuming it.
    return false;
}

void KvWindowManipulator::onMousePressed(QMouseEvent* event)
{
    // Moves are measured from this snapshot and not from the previous event, so rounding and
    // clamping do not add up during a drag.
    m_pressCursorPos = event->globalPosition().toPoint();
    m_pressGeometry = m_window->geometry();
    m_activeSides = hitTest(m_pressCursorPos);
    // The override cursor is pushed on an application-wide stack and must be popped by exactly one
    // restore, which onMouseReleased does when sides are active.
    if (m_activeSides)
        QGuiApplication::setOverrideCursor(QCursor(cursorShape(m_activeSides)));
    emit mousePressed(event, bool(m_activeSides));
}

void KvWindowManipulator::onMouseMoved(QMouseEvent* event)
{
    const QPoint globalPos = event->globalPosition().toPoint();
    // An exact comparison: holding a second button along with the left one suspends the drag, and
    // hovering is handled only with no button down.
    if (event->buttons() == Qt::LeftButton) {
        const QPoint d = globalPos - m_pressCursorPos;
        if (m_activeSides) {
            QRect geometry = m_pressGeometry;
            // The right and bottom edges move by changing the size alone. A width of 400 dragged
            // by 50 becomes 450. The maximum is applied last, so it wins if the limits contradict
            // each other.
            if (m_activeSides & RightSide)
                geometry.setWidth(qMin(
                    qMax(m_pressGeometry.width() + d.x(), m_minimumSize.width()), m_maximumSize.width()));
            if (m_activeSides & BottomSide)
                geometry.setHeight(qMin(
                    qMax(m_pressGeometry.height() + d.y(), m_minimumSize.height()), m_maximumSize.height()));
            if (m_activeSides & LeftSide) {
                // Setting the left edge keeps the right edge fixed. QRect's right is left + width
                // - 1, hence the + 1 below: with left 100, width 400 and minimum 100, a drag of
                // 350 gives width 50, so left becomes 499 - 100 + 1 = 400. Without the clamp
                // against the fixed edge, the window would be pushed along. The top edge works the
                // same way.
                geometry.setLeft(geometry.left() + d.x());
                if (geometry.width() < m_minimumSize.width())
                    geometry.setLeft(geometry.right() - m_minimumSize.width() + 1);
                else if (geometry.width() > m_maximumSize.width())
                    geometry.setLeft(geometry.right() - m_maximumSize.width() + 1);
            }
            if (m_activeSides & TopSide) {
                geometry.setTop(geometry.top() + d.y());
                if (geometry.height() < m_minimumSize.height())
                    geometry.setTop(geometry.bottom() - m_minimumSize.height() + 1);
                else if (geometry.height() > m_maximumSize.height())
                    geometry.setTop(geometry.bottom() - m_maximumSize.height() + 1);
            }
            m_window->setGeometry(geometry);
        } else if (m_rootContentActivated) {
            m_window->setPosition(m_pressGeometry.topLeft() + d);
        }
        // Keeps hit testing in step at once, without waiting for the window's own move or resize
        // event.
        updateContentRect();
    } else if (event->buttons() == Qt::NoButton) {
        const Qt::CursorShape shape = cursorShape(hitTest(globalPos));
        const Qt::CursorShape current = m_window->cursor().shape();
        const bool showingResizeCursor = current == Qt::SizeVerCursor || current == Qt::SizeHorCursor
            || current == Qt::SizeFDiagCursor || current == Qt::SizeBDiagCursor;
        // A cursor of the window's own (the I-beam of a text field) stays while no strip is hovered.
        if (shape != Qt::ArrowCursor || showingResizeCursor)
            m_window->setCursor(shape);
    }
}

void KvWindowManipulator::onMouseReleased(QMouseEvent* event)
{
    // No strip was hit on the press, so no override cursor was pushed and none may be popped.
    if (!m_activeSides) {
        emit mouseReleased(event, false);
        return;
    }
    // The sides are copied and cleared before the signal, so a slot finds the drag already over,
    // while the copy still selects the cursor.
    const ResizeSides dragged = m_activeSides;
    m_activeSides = ResizeSides();
    QGuiApplication::restoreOverrideCursor();
    m_window->setCursor(cursorShape(dragged)); // the pointer still lies on the edge
    emit mouseReleased(event, true);
}

} // namespace KorvantaControl
