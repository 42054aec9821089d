import QtQuick
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 800
    height: 600

    Component {
        id: boxItemComponent
        Item {
            id: box
            property real minimumWidth: 128
            property real minimumHeight: 128
            x: 300
            y: 200
            width: 200
            height: 200
            KvResizeAllEdgeArea { controlItem: box }
        }
    }

    Component {
        id: gripComponent
        Item {
            id: target
            property alias grip: grip
            x: 300
            y: 200
            width: 200
            height: 200
            KvResizeArea { id: grip; controlItem: target }
        }
    }

    Component {
        id: moveComponent
        Item {
            id: movable
            property alias area: area
            x: 100
            y: 100
            width: 120
            height: 80
            KvMoveItemArea { id: area; controlItem: movable }
        }
    }

    Component {
        id: floatingBoxComponent
        KvFloatingBox {
            title: "Trigger Property"
            width: 316
            height: 300
            x: 200
            y: 100
        }
    }

    Component {
        id: focusProbeComponent
        Rectangle { width: 40; height: 20; activeFocusOnTab: true }
    }

    SignalSpy { id: clickedSpy; signalName: "clicked" }
    SignalSpy { id: closedSpy; signalName: "closed" }

    TestCase {
        name: "Areas"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        // Drags from (x, y) of `item` by (dx, dy) in `steps` equal moves, against the fixed page.
        function drag(item, x, y, dx, dy, steps) {
            const start = item.mapToItem(page, x, y)
            mousePress(page, start.x, start.y)
            for (let i = 1; i <= steps; ++i)
                mouseMove(page, start.x + dx * i / steps, start.y + dy * i / steps)
            mouseRelease(page, start.x + dx, start.y + dy)
        }

        function grip(box, name) {
            const g = findChild(box, name)
            verify(g, name)
            return g
        }

        function test_gripPlacementAndCursor_data() {
            return [
                { tag: "left", name: "resizeLeft", x: 0, y: 0, w: 4, h: 200, cursor: Qt.SizeHorCursor },
                { tag: "right", name: "resizeRight", x: 196, y: 0, w: 4, h: 200, cursor: Qt.SizeHorCursor },
                { tag: "top", name: "resizeTop", x: 0, y: 0, w: 200, h: 4, cursor: Qt.SizeVerCursor },
                { tag: "bottom", name: "resizeBottom", x: 0, y: 196, w: 200, h: 4, cursor: Qt.SizeVerCursor },
                { tag: "top left", name: "resizeTopLeft", x: 0, y: 0, w: 4, h: 4, cursor: Qt.SizeFDiagCursor },
                { tag: "bottom right", name: "resizeBottomRight", x: 196, y: 196, w: 4, h: 4, cursor: Qt.SizeFDiagCursor },
                { tag: "top right", name: "resizeTopRight", x: 196, y: 0, w: 4, h: 4, cursor: Qt.SizeBDiagCursor },
                { tag: "bottom left", name: "resizeBottomLeft", x: 0, y: 196, w: 4, h: 4, cursor: Qt.SizeBDiagCursor }
            ]
        }

        function test_gripPlacementAndCursor(data) {
            const box = createTemporaryObject(boxItemComponent, page)
            const g = grip(box, data.name)
            compare(Qt.point(g.x, g.y), Qt.point(data.x, data.y))
            compare(Qt.size(g.width, g.height), Qt.size(data.w, data.h))
            compare(g.cursorShape, data.cursor)
        }

        function test_strayGripResizesNothing() {
            const item = createTemporaryObject(gripComponent, page)
            compare(item.grip.cursorShape, Qt.ArrowCursor)
            drag(item.grip, 2, 2, 40, 40, 4)
            compare(Qt.rect(item.x, item.y, item.width, item.height), Qt.rect(300, 200, 200, 200))
        }

        function test_dragResizes_data() {
            return [
                { tag: "right grows", name: "resizeRight", dx: 30, dy: 0, steps: 3, rect: Qt.rect(300, 200, 230, 200) },
                { tag: "right clamps at the minimum", name: "resizeRight", dx: -100, dy: 0, steps: 4, rect: Qt.rect(300, 200, 128, 200) },
                { tag: "left stops at the minimum in small steps", name: "resizeLeft", dx: 100, dy: 0, steps: 100, rect: Qt.rect(372, 200, 128, 200) },
                { tag: "bottom clamps", name: "resizeBottom", dx: 0, dy: -150, steps: 3, rect: Qt.rect(300, 200, 200, 128) },
                { tag: "top grows upwards", name: "resizeTop", dx: 0, dy: -40, steps: 4, rect: Qt.rect(300, 160, 200, 240) },
                { tag: "top left corner keeps the far sides", name: "resizeTopLeft", dx: -20, dy: -30, steps: 5, rect: Qt.rect(280, 170, 220, 230) },
                { tag: "bottom right corner", name: "resizeBottomRight", dx: 25, dy: 35, steps: 5, rect: Qt.rect(300, 200, 225, 235) },
                { tag: "top right drops heights, clamps widths", name: "resizeTopRight", dx: -150, dy: 150, steps: 1, rect: Qt.rect(300, 200, 128, 200) }
            ]
        }

        function test_dragResizes(data) {
            const box = createTemporaryObject(boxItemComponent, page)
            const g = grip(box, data.name)
            drag(g, 2, 2, data.dx, data.dy, data.steps)
            compare(Qt.rect(box.x, box.y, box.width, box.height), data.rect)
        }

        function test_leftJumpPastTheLimitKeepsTheLastAcceptedWidth() {
            const box = createTemporaryObject(boxItemComponent, page)
            const g = grip(box, "resizeLeft")
            const start = g.mapToItem(page, 2, 100)
            mousePress(page, start.x, start.y)
            mouseMove(page, start.x + 30, start.y)
            mouseMove(page, start.x + 60, start.y)
            mouseMove(page, start.x + 100, start.y)
            mouseRelease(page, start.x + 100, start.y)
            compare(box.width, 140)
            compare(box.x, 360)
        }

        function test_pressWithoutMovingChangesNothing() {
            const box = createTemporaryObject(boxItemComponent, page)
            for (const name of ["resizeLeft", "resizeTopRight", "resizeBottom"]) {
                const g = grip(box, name)
                mouseClick(g, 2, 2)
            }
            compare(Qt.rect(box.x, box.y, box.width, box.height), Qt.rect(300, 200, 200, 200))
        }

        function test_maximumBelowMinimum() {
            const item = createTemporaryObject(gripComponent, page)
            item.grip.minimumWidth = 150
            item.grip.maximumWidth = 120
            item.grip.edge = item.grip.rightEdge
            drag(item.grip, 2, 100, 5, 0, 1)
            compare(item.width, 120)
            item.width = 200
            item.grip.edge = item.grip.leftEdge
            drag(item.grip, 2, 100, -5, 0, 1)
            compare(item.width, 200)
            compare(item.x, 300)
        }

        function test_limitsFollowTheControlItem() {
            const item = createTemporaryObject(gripComponent, page)
            compare(item.grip.minimumWidth, 0)
            compare(item.grip.maximumWidth, Number.MAX_VALUE)
            const box = createTemporaryObject(boxItemComponent, page)
            const g = grip(box, "resizeRight")
            box.minimumWidth = 180
            compare(g.minimumWidth, 180)
        }

        function test_moveAreaMovesByTravelAndClicksOnlyInPlace() {
            const item = createTemporaryObject(moveComponent, page)
            clickedSpy.target = item.area
            clickedSpy.clear()
            drag(item.area, 20, 20, 40, 10, 4)
            compare(Qt.point(item.x, item.y), Qt.point(140, 110))
            compare(clickedSpy.count, 0)
            mouseClick(item.area, 20, 20)
            compare(clickedSpy.count, 1)
            // Out and back before the release counts as a click.
            const start = item.area.mapToItem(page, 20, 20)
            mousePress(page, start.x, start.y)
            mouseMove(page, start.x + 30, start.y + 30)
            mouseMove(page, start.x, start.y)
            mouseRelease(page, start.x, start.y)
            compare(clickedSpy.count, 2)
            compare(Qt.point(item.x, item.y), Qt.point(140, 110))
        }

        function test_moveAreaWithoutControlItem() {
            const item = createTemporaryObject(moveComponent, page)
            item.area.controlItem = null
            compare(item.area.currentControlItemPos, Qt.point(0, 0))
            drag(item.area, 20, 20, 40, 10, 2)
            compare(Qt.point(item.x, item.y), Qt.point(100, 100))
        }

        function openBox(props) {
            const box = createTemporaryObject(floatingBoxComponent, page, props || {})
            closedSpy.target = box
            closedSpy.clear()
            box.open()
            tryCompare(box, "opened", true)
            return box
        }

        function test_floatingBoxFocusesItsCloseButtonAndReturnCloses() {
            const box = openBox()
            tryCompare(box.closeButton, "activeFocus", true)
            keyClick(Qt.Key_Return)
            tryCompare(closedSpy, "count", 1)
        }

        function test_floatingBoxClickOnTitleBarFocusesClose() {
            const box = openBox()
            const probe = createTemporaryObject(focusProbeComponent, box.contentItem)
            probe.forceActiveFocus()
            verify(!box.closeButton.activeFocus)
            mouseClick(box.titleBar, box.titleBar.width / 2, 16)
            tryCompare(box.closeButton, "activeFocus", true)
        }

        function test_floatingBoxStaysReachable_data() {
            return [
                { tag: "far right", dx: 700, dy: 0, x: 800 - 32, y: 100 },
                // The box would stop 32 px inside; Qt's popup positioning already keeps its left edge in
                // the window.
                { tag: "far left", dx: -700, dy: 0, x: Math.max(0, -(316 - 32)), y: 100 },
                { tag: "above the top", dx: 0, dy: -300, x: 200, y: 0 },
                { tag: "below the bottom", dx: 0, dy: 700, x: 200, y: 600 - 32 }
            ]
        }

        function test_floatingBoxStaysReachable(data) {
            const box = openBox()
            drag(box.titleBar, 60, 16, data.dx, data.dy, 10)
            tryCompare(box, "x", data.x)
            tryCompare(box, "y", data.y)
            verify(box.visible)
        }

        function test_floatingBoxLimitsPositionsSetByItsUser() {
            const box = openBox()
            box.x = 5000
            tryCompare(box, "x", 800 - 32)
            box.y = -50
            tryCompare(box, "y", 0)
        }

        function test_floatingBoxResizesNoSmallerThanItsMinimum() {
            const box = openBox()
            const frame = findChild(box.background, "floatingBoxFrame")
            const corner = findChild(frame, "resizeBottomRight")
            drag(corner, 2, 2, -400, -400, 8)
            compare(box.width, 128)
            compare(box.height, 128)
            const left = findChild(frame, "resizeLeft")
            drag(left, 2, 60, 50, 0, 5)
            compare(box.width, 128)
        }

        function test_floatingBoxTitleElidesAndBarCanHide() {
            const box = openBox({ title: "A very long title that cannot fit into the bar of a small box at all" })
            const title = findChild(box.titleBar, "floatingBoxTitle")
            verify(title.truncated)
            compare(title.x, 32)
            compare(title.width, box.titleBar.width - 64)
            box.titleBarEnabled = false
            compare(box.topPadding, 6)
            verify(!box.titleBar.visible)
        }

        function test_floatingBoxWithoutTitleBarKeepsFocusAndClosesOnEscape() {
            const box = openBox({ titleBarEnabled: false })
            verify(!box.closeButton.activeFocus)
            mouseClick(box.moveArea, 20, 200)
            verify(!box.closeButton.activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(closedSpy, "count", 1)
        }

        function test_floatingBoxClosesOnPressOutside() {
            const box = openBox()
            mouseClick(page, 20, 20)
            tryCompare(closedSpy, "count", 1)
        }
    }
}
