import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 600
    height: 600

    Component {
        id: flickComponent
        Flickable {
            width: 200
            height: 500
            contentWidth: 200
            contentHeight: 600
            clip: true
        }
    }

    Component {
        id: buttonComponent
        KvScrollBarButton {}
    }

    Component {
        id: stripComponent
        KvScrollButton { palette: KvPalette {} }
    }

    Component {
        id: barComponent
        KvScrollBar {}
    }

    Component {
        id: scrollViewComponent
        KvScrollView {
            id: view
            property alias inner: inner
            width: 300
            height: 200
            Rectangle { id: inner; implicitWidth: 500; implicitHeight: 800; color: "gold" }
        }
    }

    TestCase {
        name: "Scroll"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_targetFlickableFromView() {
            const flick = createTemporaryObject(flickComponent, page)
            const button = createTemporaryObject(buttonComponent, page, { view: flick })
            compare(button.flickable, flick)
            const sv = createTemporaryObject(scrollViewComponent, page)
            const svButton = createTemporaryObject(buttonComponent, page, { view: sv })
            compare(svButton.flickable, sv.contentItem)
            const none = createTemporaryObject(buttonComponent, page, { view: page })
            compare(none.flickable, null)
            verify(!none.canScroll)
        }

        function test_holdingTheDownArrowStepsToTheEnd() {
            const flick = createTemporaryObject(flickComponent, page)
            const down = createTemporaryObject(buttonComponent, page, { view: flick, type: 2, x: 300, y: 10 })
            const up = createTemporaryObject(buttonComponent, page, { view: flick, type: 1, x: 300, y: 40 })
            tryCompare(down, "opacity", 1)
            compare(up.opacity, 0)
            const positions = []
            flick.contentYChanged.connect(function () {
                const v = flick.contentY
                if ([32, 64, 96, 100].indexOf(v) >= 0 && positions.indexOf(v) < 0)
                    positions.push(v)
            })
            const timer = new Date()
            mousePress(down)
            tryCompare(flick, "contentY", 100, 2000)
            const elapsed = new Date() - timer
            mouseRelease(down)
            compare(positions, [32, 64, 96, 100])
            verify(elapsed >= 3 * 150, "steps of 150 ms, took " + elapsed)
            tryCompare(down, "opacity", 0)
            tryCompare(up, "opacity", 1)
        }

        function test_releasingFinishesTheRunningStepOnly() {
            const flick = createTemporaryObject(flickComponent, page)
            const down = createTemporaryObject(buttonComponent, page, { view: flick, type: 2 })
            mousePress(down)
            mouseRelease(down)
            tryCompare(flick, "contentY", 32)
            wait(400)
            compare(flick.contentY, 32)
        }

        function test_subPixelOverflow_data() {
            return [
                { tag: "fractional", contentHeight: 500.6, button: false, bar: true },
                { tag: "fits", contentHeight: 500, button: false, bar: false },
                { tag: "overflows", contentHeight: 520, button: true, bar: true }
            ]
        }

        function test_subPixelOverflow(data) {
            const flick = createTemporaryObject(flickComponent, page, { contentHeight: data.contentHeight })
            const down = createTemporaryObject(buttonComponent, page, { view: flick, type: 2 })
            const bar = createTemporaryObject(barComponent, flick)
            flick.ScrollBar.vertical = bar
            compare(down.canScroll, data.button)
            compare(bar.canScroll, data.bar)
        }

        function test_horizontalButtons() {
            const flick = createTemporaryObject(flickComponent, page, { contentWidth: 260 })
            const right = createTemporaryObject(buttonComponent, page, { view: flick, type: 8 })
            const left = createTemporaryObject(buttonComponent, page, { view: flick, type: 4 })
            verify(right.canScroll)
            verify(!left.canScroll)
            right.scroll()
            tryCompare(flick, "contentX", 32)
            verify(left.canScroll)
            const odd = createTemporaryObject(buttonComponent, page, { view: flick, type: 3 })
            verify(!odd.canScroll)
        }

        function test_scrollBarShowsWhileItsButtonIsHovered() {
            const flick = createTemporaryObject(flickComponent, page)
            const down = createTemporaryObject(buttonComponent, page, { view: flick, type: 2, x: 300, y: 10 })
            const bar = createTemporaryObject(barComponent, flick, { scrollButtonLower: down })
            flick.ScrollBar.vertical = bar
            compare(bar.contentItem.opacity, 0)
            tryCompare(down, "opacity", 1)
            mouseMove(down, 6, 6)
            tryCompare(bar.contentItem, "opacity", 1, 300)
            compare(bar.background.opacity, 1)
            mouseMove(page, 500, 500)
            wait(300)
            verify(bar.contentItem.opacity > 0.5, "fades out over 1200 ms")
            tryCompare(bar.contentItem, "opacity", 0, 2000)
        }

        function test_horizontalKvScrollBarNeverShows() {
            const flick = createTemporaryObject(flickComponent, page, { contentWidth: 800 })
            const bar = createTemporaryObject(barComponent, flick, { orientation: Qt.Horizontal })
            flick.ScrollBar.horizontal = bar
            verify(!bar.canScroll)
            flick.contentX = 40
            wait(100)
            compare(bar.contentItem.opacity, 0)
        }

        function test_stripScrollsWhileHovered() {
            const flick = createTemporaryObject(flickComponent, page, { contentHeight: 570 })
            const top = createTemporaryObject(stripComponent, page, { view: flick, type: "TOP", x: 300, y: 0 })
            const bottom = createTemporaryObject(stripComponent, page, { view: flick, type: "bottom", x: 300, y: 40 })
            tryCompare(bottom, "opacity", 1)
            compare(top.opacity, 0)
            compare(top.mouseArea.enabled, false)
            mouseMove(bottom, 10, 6)
            verify(bottom.hovered)
            tryCompare(flick, "contentY", 70, 2000)
            tryCompare(top, "opacity", 1)
            tryCompare(bottom, "opacity", 0)
            verify(!bottom.mouseArea.enabled)
        }

        function test_stripEnterAndLeaveFinishesOneStep() {
            const flick = createTemporaryObject(flickComponent, page)
            const bottom = createTemporaryObject(stripComponent, page, { view: flick, type: "", x: 300, y: 40 })
            tryCompare(bottom, "opacity", 1)
            mouseMove(bottom, 10, 6)
            mouseMove(page, 500, 500)
            verify(!bottom.hovered)
            tryCompare(flick, "contentY", 32)
            wait(400)
            compare(flick.contentY, 32)
        }

        function test_stripImageFollowsTheTheme() {
            const flick = createTemporaryObject(flickComponent, page)
            const top = createTemporaryObject(stripComponent, page, { view: flick, type: "top" })
            const bottom = createTemporaryObject(stripComponent, page, { view: flick, type: "bottom" })
            compare(top.iconSource, "qrc:/KvHoliday/images/toupper_black.svg")
            compare(bottom.iconSource, "qrc:/KvHoliday/images/tolower_black.svg")
            testPalette.useDark()
            compare(top.iconSource, "qrc:/KvHoliday/images/toupper_white.svg")
            testPalette.useLight()
        }

        function test_scrollViewBarsAndButtons() {
            const view = createTemporaryObject(scrollViewComponent, page)
            const vbar = view.ScrollBar.vertical
            compare(vbar.y, 12)
            compare(vbar.height, view.availableHeight - 24 - 16)
            verify(!view.upButton.enabled, "the hidden up arrow takes no presses")
            tryCompare(view.downButton, "opacity", 1)
            verify(view.downButton.enabled)
            compare(view.downButton.mapToItem(view, 0, 0).y + 12, view.availableHeight - 16)
            mousePress(view.downButton)
            mouseRelease(view.downButton)
            tryCompare(view, "scrollVerticalPosition", 32)
            tryVerify(function () { return view.upButton.enabled })
            view.setScrollVerticalPosition(0)
            compare(view.scrollVerticalPosition, 0)
        }

        function test_scrollViewHandleShowsOnlyWhileActiveAndScrollable() {
            const view = createTemporaryObject(scrollViewComponent, page)
            const handle = view.ScrollBar.vertical.contentItem
            compare(handle.opacity, 0)
            tryCompare(view.downButton, "opacity", 1)
            mouseMove(view.downButton, 6, 6)
            tryCompare(handle, "opacity", 1)
            mouseMove(page, 590, 590)
            tryCompare(handle, "opacity", 0)
        }

        function test_scrollViewVerticalOnly() {
            const view = createTemporaryObject(scrollViewComponent, page, { scrollDirection: 1 })
            compare(view.contentWidth, view.availableWidth)
            compare(view.ScrollBar.horizontal.policy, ScrollBar.AlwaysOff)
            compare(view.ScrollBar.vertical.height, view.availableHeight - 24 - 16)
        }

        function test_scrollViewWithoutButtons() {
            const view = createTemporaryObject(scrollViewComponent, page, { showVerticalScrollButtons: false })
            const vbar = view.ScrollBar.vertical
            compare(vbar.y, 0)
            compare(vbar.height, view.availableHeight - 16)
            verify(!view.downButton.visible)
            verify(!view.downButton.enabled)
            verify(view.downButton.canScroll)
        }
    }
}
