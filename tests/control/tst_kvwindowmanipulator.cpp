// The software frame of frameless windows: which resize strips a point hits, the cursor of each, the
// order and clamps of a resize, moving by the background, and the relays of keys, clicks and closing.

#include "kvwindowmanipulator.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using KorvantaControl::KvWindowManipulator;
using Sides = KvWindowManipulator::ResizeSides;

// Makes the flag type storable in a QVariant, the form in which QSignalSpy keeps signal arguments.
// The macro has to stand outside the anonymous namespace below.
Q_DECLARE_METATYPE(KvWindowManipulator::ResizeSides)

namespace {

// The content leaves margins of 6, 5, 7 and 8 (left, top, right, bottom). QRect edges are
// inclusive, so the right one is 100 + 300 - 1 - 7 = 392 and the bottom one 100 + 200 - 1 - 8 =
// 291. The points in the tests are worked out from these edges.
const QRect kStart(100, 100, 300, 200); // content: x 106..392, y 105..291

// Takes a global point and derives the local one from the window's position at this moment, so the
// pointer path stays fixed on the screen even while a drag moves the window. sendEvent delivers
// synchronously, so the effects can be checked right after the call.
void sendMouse(QWindow* window, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
    Qt::MouseButtons buttons)
{
    QMouseEvent event(
        type, QPointF(global - window->position()), QPointF(global), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// Presses and moves in two steps but sends no release, which lets a test look at the state with
// the button still held. The halfway step also shows that the result depends on the whole distance
// and that deltas are not added up twice.
void drag(QWindow* window, const QPoint& from, const QPoint& delta)
{
    sendMouse(window, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(window, QEvent::MouseMove, from + delta / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(window, QEvent::MouseMove, from + delta, Qt::NoButton, Qt::LeftButton);
}

// Sends buttons as NoButton, that is, nothing is held any more, whichever button is named as the
// released one.
void release(QWindow* window, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(window, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and, for the data-driven ones,
// around each row, so no row sees the geometry or settings left by another.
class TestKvWindowManipulator : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hitTestFindsStrips_data();
    void hitTestFindsStrips();
    void hitTestWithoutWindowIsEmpty();
    void resizeAppliesEdgesAndClamps_data();
    void resizeAppliesEdgesAndClamps();
    void resizeShowsOverrideCursorUntilRelease();
    void backgroundDragMovesOnlyWhenActivated();
    void hoverSetsResizeCursorButKeepsOwnCursor();
    void releasesReportWhetherTheyEndedAResize();
    void keysAreRelayed();
    void closeIsReportedAfterTheEvent();
    void settersNotifyOnlyOnChange();
    void windowChangeMovesTheFilter();

private:
    // Both objects are created in init() and deleted in cleanup(); neither has a parent that would
    // delete it.
    QWindow* m_window = nullptr;
    KvWindowManipulator* m_manipulator = nullptr;
};

void TestKvWindowManipulator::init()
{
    m_window = new QWindow;
    m_window->setGeometry(kStart);
    m_manipulator = new KvWindowManipulator;
    m_manipulator->setWindow(m_window);
}

// The manipulator goes before the window it watches. The override cursor stack belongs to the
// application, not to these objects: a check that fails in mid-drag returns before the release,
// and its cursor would otherwise leak into the next test.
void TestKvWindowManipulator::cleanup()
{
    delete m_manipulator;
    delete m_window;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// With the default resize width of 6, a strip reaches 3 to each side of a content edge. The rows
// sit on both sides of that limit, and at a corner two strips overlap, so both flags are set.
void TestKvWindowManipulator::hitTestFindsStrips_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("shape");
    using M = KvWindowManipulator;
    QTest::newRow("2 outside the left edge, halfway down")
        << QPoint(104, 198) << int(M::LeftSide) << int(Qt::SizeHorCursor);
    QTest::newRow("top-left corner of the content")
        << QPoint(106, 105) << int(M::TopSide | M::LeftSide) << int(Qt::SizeFDiagCursor);
    QTest::newRow("centre") << QPoint(250, 198) << 0 << int(Qt::ArrowCursor);
    // The right edge is x = 392, so 395 is the last hit and 396 the first miss.
    QTest::newRow("3 outside the right edge")
        << QPoint(395, 198) << int(M::RightSide) << int(Qt::SizeHorCursor);
    QTest::newRow("4 outside the right edge") << QPoint(396, 198) << 0 << int(Qt::ArrowCursor);
    // The edge pixel 106 counts as the first one inside, so 108 is the third and still hits, while
    // 109 misses.
    QTest::newRow("3 inside the left edge") << QPoint(108, 198) << int(M::LeftSide) << int(Qt::SizeHorCursor);
    QTest::newRow("4 inside the left edge") << QPoint(109, 198) << 0 << int(Qt::ArrowCursor);
    QTest::newRow("bottom edge") << QPoint(250, 294) << int(M::BottomSide) << int(Qt::SizeVerCursor);
    QTest::newRow("top edge") << QPoint(250, 102) << int(M::TopSide) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom-right corner")
        << QPoint(392, 291) << int(M::BottomSide | M::RightSide) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right corner")
        << QPoint(392, 105) << int(M::TopSide | M::RightSide) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left corner")
        << QPoint(106, 291) << int(M::BottomSide | M::LeftSide) << int(Qt::SizeBDiagCursor);
    // This is the window's own corner, 6 left of and 5 above the content corner, beyond the 3 that
    // a strip reaches: strips follow the content, not the window geometry.
    QTest::newRow("in the shadow, outside every strip") << QPoint(100, 100) << 0 << int(Qt::ArrowCursor);
}

void TestKvWindowManipulator::hitTestFindsStrips()
{
    QFETCH(QPoint, point);
    QFETCH(int, sides);
    QFETCH(int, shape);
    // Guards the table: its points only mean what their names say while the margins give exactly
    // this rectangle.
    QCOMPARE(m_manipulator->contentRect(), QRect(106, 105, 287, 187));
    QCOMPARE(int(m_manipulator->hitTest(point)), sides);
    QCOMPARE(int(KvWindowManipulator::cursorShape(m_manipulator->hitTest(point))), shape);
}

// Pins the defaults other tests build on: the strip table needs width 6, and
// settersNotifyOnlyOnChange() expects no signal when these same values are set again.
void TestKvWindowManipulator::hitTestWithoutWindowIsEmpty()
{
    KvWindowManipulator manipulator;
    QCOMPARE(int(manipulator.hitTest(QPoint(0, 0))), 0);
    QCOMPARE(manipulator.minimumSize(), QSize(100, 100));
    QCOMPARE(manipulator.maximumSize(), QSize(1024, 768));
    QCOMPARE(manipulator.resizeWidth(), 6);
    QCOMPARE(int(manipulator.resizableSides()), 15);
    QVERIFY(!manipulator.rootContentActivated());
}

// A resize moves only the dragged edges; the opposite ones stay put, also when the size is
// clamped. At the start the right edge lies at 100 + 300 = 400 and the bottom at 100 + 200 = 300,
// counted as position plus size.
void TestKvWindowManipulator::resizeAppliesEdgesAndClamps_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("geometry");
    // Minimum 240 x 150, maximum 500 x 400; the window starts at (100, 100) 300 x 200.
    QTest::newRow("right edge 50 to the right")
        << QPoint(392, 198) << QPoint(50, 0) << QRect(100, 100, 350, 200);
    QTest::newRow("right edge past the maximum")
        << QPoint(392, 198) << QPoint(500, 0) << QRect(100, 100, 500, 200);
    QTest::newRow("right edge below the minimum")
        << QPoint(392, 198) << QPoint(-200, 0) << QRect(100, 100, 240, 200);
    // 300 - 100 = 200 is below the minimum, so the width becomes 240 and x is 400 - 240 = 160, not
    // 200.
    QTest::newRow("left edge stops at the minimum width")
        << QPoint(106, 198) << QPoint(100, 0) << QRect(160, 100, 240, 200);
    QTest::newRow("left edge outwards") << QPoint(106, 198) << QPoint(-30, 0) << QRect(70, 100, 330, 200);
    // 300 + 400 = 700 is cut to 500, so x is 400 - 500 = -100; a negative position is allowed.
    QTest::newRow("left edge stops at the maximum width")
        << QPoint(106, 198) << QPoint(-400, 0) << QRect(-100, 100, 500, 200);
    // 200 - 80 = 120 is raised to 150, and y becomes 300 - 150 = 150.
    QTest::newRow("top edge stops at the minimum height")
        << QPoint(250, 105) << QPoint(0, 80) << QRect(100, 150, 300, 150);
    QTest::newRow("bottom edge stops at the minimum height")
        << QPoint(250, 291) << QPoint(0, -100) << QRect(100, 100, 300, 150);
    QTest::newRow("bottom-right corner") << QPoint(392, 291) << QPoint(30, 40) << QRect(100, 100, 330, 240);
    QTest::newRow("top-left corner") << QPoint(106, 105) << QPoint(-10, -20) << QRect(90, 80, 310, 220);
    // Both axes are clamped independently: the width 700 becomes 500 with x unchanged, the height
    // 600 becomes 400 with y at 300 - 400 = -100.
    QTest::newRow("top-right corner past both bounds")
        << QPoint(392, 105) << QPoint(400, -400) << QRect(100, -100, 500, 400);
}

void TestKvWindowManipulator::resizeAppliesEdgesAndClamps()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, delta);
    QFETCH(QRect, geometry);
    m_manipulator->setMinimumSize(QSize(240, 150));
    m_manipulator->setMaximumSize(QSize(500, 400));
    QSignalSpy pressed(m_manipulator, &KvWindowManipulator::mousePressed);

    drag(m_window, press, delta);
    // Checked before the release, so the geometry has to follow the pointer during the drag.
    QCOMPARE(m_window->geometry(), geometry);
    QCOMPARE(pressed.size(), 1);
    // Argument 1 is true for a press that starts a resize.
    QCOMPARE(pressed.at(0).at(1).toBool(), true);
    // The content rectangle follows the new geometry.
    QCOMPARE(m_manipulator->contentRect(), geometry.adjusted(6, 5, -7, -8));
    release(m_window, press + delta);
}

void TestKvWindowManipulator::resizeShowsOverrideCursorUntilRelease()
{
    QVERIFY(!QGuiApplication::overrideCursor());
    drag(m_window, QPoint(106, 105), QPoint(-5, -5));
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::SizeFDiagCursor);
    // The drag moved the content corner from (106, 105) to (101, 100), exactly where the button is
    // let go.
    release(m_window, QPoint(101, 100));
    QVERIFY(!QGuiApplication::overrideCursor());
    // The pointer still lies on the corner it dragged.
    QCOMPARE(m_window->cursor().shape(), Qt::SizeFDiagCursor);
}

// The same drag from the middle of the content runs twice. It must leave the window alone until
// rootContentActivated is set, and then shift it by the full delta with its size unchanged.
void TestKvWindowManipulator::backgroundDragMovesOnlyWhenActivated()
{
    drag(m_window, QPoint(250, 198), QPoint(25, -15));
    release(m_window, QPoint(275, 183));
    QCOMPARE(m_window->geometry(), kStart);
    QVERIFY(!QGuiApplication::overrideCursor());

    m_manipulator->setRootContentActivated(true);
    drag(m_window, QPoint(250, 198), QPoint(25, -15));
    QCOMPARE(m_window->geometry(), kStart.translated(25, -15));
    release(m_window, QPoint(275, 183));
    QCOMPARE(m_manipulator->contentRect(), kStart.translated(25, -15).adjusted(6, 5, -7, -8));
}

void TestKvWindowManipulator::hoverSetsResizeCursorButKeepsOwnCursor()
{
    sendMouse(m_window, QEvent::MouseMove, QPoint(104, 198), Qt::NoButton, Qt::NoButton);
    QCOMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
    sendMouse(m_window, QEvent::MouseMove, QPoint(250, 294), Qt::NoButton, Qt::NoButton);
    QCOMPARE(m_window->cursor().shape(), Qt::SizeVerCursor);
    sendMouse(m_window, QEvent::MouseMove, QPoint(250, 198), Qt::NoButton, Qt::NoButton);
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);

    // A text field under the pointer set its I-beam: hovering the content leaves it alone.
    m_window->setCursor(Qt::IBeamCursor);
    sendMouse(m_window, QEvent::MouseMove, QPoint(200, 150), Qt::NoButton, Qt::NoButton);
    QCOMPARE(m_window->cursor().shape(), Qt::IBeamCursor);
    // Right button held: no hover handling.
    sendMouse(m_window, QEvent::MouseMove, QPoint(104, 198), Qt::NoButton, Qt::RightButton);
    // The same point gave the horizontal resize cursor above, so the I-beam surviving shows that
    // the held button suppressed the hover.
    QCOMPARE(m_window->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(m_window->geometry(), kStart);
}

void TestKvWindowManipulator::releasesReportWhetherTheyEndedAResize()
{
    QSignalSpy pressed(m_manipulator, &KvWindowManipulator::mousePressed);
    QSignalSpy released(m_manipulator, &KvWindowManipulator::mouseReleased);

    // A right click: no press report (left button only), a plain release report.
    sendMouse(m_window, QEvent::MouseButtonPress, QPoint(200, 150), Qt::RightButton, Qt::RightButton);
    release(m_window, QPoint(200, 150), Qt::RightButton);
    QCOMPARE(pressed.size(), 0);
    QCOMPARE(released.size(), 1);
    QCOMPARE(released.at(0).at(1).toBool(), false);

    // A right release in the middle of a left-button resize ends that resize.
    drag(m_window, QPoint(392, 198), QPoint(10, 0));
    // The release names the right button although the left one started the drag; the override
    // cursor has to go here too.
    release(m_window, QPoint(402, 198), Qt::RightButton);
    QCOMPARE(released.size(), 2);
    QCOMPARE(released.at(1).at(1).toBool(), true);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestKvWindowManipulator::keysAreRelayed()
{
    QList<int> pressedKeys;
    QList<int> releasedKeys;
    // The events live on the stack, so the key is read during the signal instead of keeping the
    // pointer. The lists are captured by reference, so keys may only be sent while this function
    // runs; cleanup() deletes the sender and with it the connections.
    connect(m_manipulator, &KvWindowManipulator::keyPressed, this,
        [&](QKeyEvent* event) { pressedKeys << event->key(); });
    connect(m_manipulator, &KvWindowManipulator::keyReleased, this,
        [&](QKeyEvent* event) { releasedKeys << event->key(); });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent releaseKey(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &press);
    QCoreApplication::sendEvent(m_window, &releaseKey);
    QCOMPARE(pressedKeys, QList<int> { Qt::Key_Escape });
    QCOMPARE(releasedKeys, QList<int> { Qt::Key_Escape });
}

void TestKvWindowManipulator::closeIsReportedAfterTheEvent()
{
    QSignalSpy closed(m_manipulator, &KvWindowManipulator::windowClosed);
    QCloseEvent event;
    QCoreApplication::sendEvent(m_window, &event);
    // Nothing is reported by the time sendEvent returns. The signal comes later from the event
    // loop, which QTRY_COMPARE keeps running while it waits.
    QCOMPARE(closed.size(), 0);
    QTRY_COMPARE(closed.size(), 1);
}

void TestKvWindowManipulator::settersNotifyOnlyOnChange()
{
    QSignalSpy width(m_manipulator, &KvWindowManipulator::resizeWidthChanged);
    QSignalSpy sides(m_manipulator, &KvWindowManipulator::resizableSidesChanged);
    QSignalSpy activated(m_manipulator, &KvWindowManipulator::rootContentActivatedChanged);
    QSignalSpy minimum(m_manipulator, &KvWindowManipulator::minimumSizeChanged);
    QSignalSpy maximum(m_manipulator, &KvWindowManipulator::maximumSizeChanged);
    // Setting the default 6 is no change, 10 is one, and 10 again is none, so one signal is
    // expected. The two size setters are tried in the same way, first with their defaults.
    m_manipulator->setResizeWidth(6);
    m_manipulator->setResizeWidth(10);
    m_manipulator->setResizeWidth(10);
    m_manipulator->setResizableSides(KvWindowManipulator::TopSide);
    m_manipulator->setResizableSides(KvWindowManipulator::TopSide);
    m_manipulator->setRootContentActivated(true);
    m_manipulator->setRootContentActivated(true);
    m_manipulator->setMinimumSize(QSize(100, 100));
    m_manipulator->setMinimumSize(QSize(50, 60));
    m_manipulator->setMaximumSize(QSize(1024, 768));
    m_manipulator->setMaximumSize(QSize(800, 600));
    QCOMPARE(width.size(), 1);
    QCOMPARE(width.at(0).at(0).toInt(), 10);
    QCOMPARE(sides.size(), 1);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(minimum.size(), 1);
    QCOMPARE(maximum.size(), 1);
    // A wider strip reaches further: 5 outside the left edge.
    QCOMPARE(int(m_manipulator->hitTest(QPoint(101, 198))), int(KvWindowManipulator::LeftSide));
}

void TestKvWindowManipulator::windowChangeMovesTheFilter()
{
    QWindow other;
    other.setGeometry(500, 500, 200, 200);
    QSignalSpy changed(m_manipulator, &KvWindowManipulator::windowChanged);
    m_manipulator->setWindow(&other);
    // Setting the same window again must not notify. The signal carries the new window first and
    // the old one second.
    m_manipulator->setWindow(&other);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<QWindow*>(), &other);
    QCOMPARE(changed.at(0).at(1).value<QWindow*>(), m_window);

    // The old window is no longer watched.
    QSignalSpy closed(m_manipulator, &KvWindowManipulator::windowClosed);
    QCloseEvent event;
    QCoreApplication::sendEvent(m_window, &event);
    // Since a close is reported through the event loop, a count taken at once would be 0 even if
    // the old window were still watched; the wait gives a late signal time to arrive.
    QTest::qWait(20);
    QCOMPARE(closed.size(), 0);
    // Detaches the manipulator before the local window is destroyed at the end of the function.
    m_manipulator->setWindow(nullptr);
    QCOMPARE(int(m_manipulator->hitTest(QPoint(550, 550))), 0);
}

// Creates the application object that windows, cursors and event delivery need, then runs the
// slots of the class.
QTEST_MAIN(TestKvWindowManipulator)
#include "tst_kvwindowmanipulator.moc"
