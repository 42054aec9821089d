#pragma once
// A software frame for frameless windows: an event filter that moves the window when its background is
// dragged, resizes it from its edges and corners (with resize cursors while they are hovered), relays its
// key presses and releases and reports its closing. Works on any QWindow; every floating window owns one.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWindow>

class QKeyEvent;
class QMouseEvent;

namespace KorvantaControl {

class KvWindowManipulator : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(int resizeWidth READ resizeWidth WRITE setResizeWidth NOTIFY resizeWidthChanged)
    Q_PROPERTY(
        ResizeSides resizableSides READ resizableSides WRITE setResizableSides NOTIFY resizableSidesChanged)
    Q_PROPERTY(bool rootContentActivated READ rootContentActivated WRITE setRootContentActivated NOTIFY
            rootContentActivatedChanged)
    Q_PROPERTY(QSize minimumSize READ minimumSize WRITE setMinimumSize NOTIFY minimumSizeChanged)
    Q_PROPERTY(QSize maximumSize READ maximumSize WRITE setMaximumSize NOTIFY maximumSizeChanged)
public:
    enum ResizeSide { TopSide = 1, LeftSide = 2, RightSide = 4, BottomSide = 8 };
    Q_DECLARE_FLAGS(ResizeSides, ResizeSide)
    Q_FLAG(ResizeSides)

    // The transparent margins around the drawn content (the floating base insets its background by them).
    static constexpr int ShadowTop = 5;
    static constexpr int ShadowLeft = 6;
    static constexpr int ShadowRight = 7;
    static constexpr int ShadowBottom = 8;

    explicit KvWindowManipulator(QObject* parent = nullptr);

    QWindow* window() const { return m_window; }
    void setWindow(QWindow* window);
    int resizeWidth() const { return m_resizeWidth; }
    void setResizeWidth(int width);
    ResizeSides resizableSides() const { return m_resizableSides; }
    void setResizableSides(ResizeSides sides);
    bool rootContentActivated() const { return m_rootContentActivated; }
    void setRootContentActivated(bool activated);
    QSize minimumSize() const { return m_minimumSize; }
    void setMinimumSize(const QSize& size);
    QSize maximumSize() const { return m_maximumSize; }
    void setMaximumSize(const QSize& size);

    // The window without its shadow margins, in global coordinates.
    QRect contentRect() const { return m_contentRect; }
    // The resize strips that contain a global position.
    ResizeSides hitTest(const QPoint& globalPos) const;
    static Qt::CursorShape cursorShape(ResizeSides sides);

signals:
    void windowChanged(QWindow* newWindo, QWindow* oldWindow);
    void resizeWidthChanged(int resizeWidth);
    void resizableSidesChanged(KorvantaControl::KvWindowManipulator::ResizeSides sides);
    void rootContentActivatedChanged();
    void minimumSizeChanged();
    void maximumSizeChanged();
    void windowClosed();
    void keyPressed(QKeyEvent* event);
    void keyReleased(QKeyEvent* event);
    void mousePressed(QMouseEvent* event, bool inResizingArea = false);
    void mouseReleased(QMouseEvent* event, bool inResizingArea = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onMousePressed(QMouseEvent* event);
    void onMouseMoved(QMouseEvent* event);
    void onMouseReleased(QMouseEvent* event);

private:
    void updateContentRect();

    QPointer<QWindow> m_window;
    QRect m_pressGeometry;
    QPoint m_pressCursorPos;
    int m_resizeWidth = 6;
    ResizeSides m_resizableSides = ResizeSides(TopSide | LeftSide | RightSide | BottomSide);
    ResizeSides m_activeSides;
    bool m_rootContentActivated = false;
    QSize m_minimumSize { 100, 100 };
    QSize m_maximumSize { 1024, 768 };
    QRect m_contentRect;
};

} // namespace KorvantaControl

Q_DECLARE_OPERATORS_FOR_FLAGS(KorvantaControl::KvWindowManipulator::ResizeSides)
