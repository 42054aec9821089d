import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 600
    height: 400

    Component {
        id: splitComponent
        KvSplitView {
            width: 400
            height: 200
            Rectangle { implicitWidth: 200; SplitView.minimumWidth: 64; color: "lightblue" }
            Rectangle { SplitView.fillWidth: true; color: "lightgreen" }
        }
    }

    Component {
        id: handleComponent
        Item {
            property alias box: box
            property alias handle: handle
            width: 300
            height: 300
            Rectangle {
                id: box
                x: 20
                anchors.top: parent.top
                anchors.topMargin: 20
                width: 200
                height: 60
                color: "wheat"
            }
            KvMovingHorizontalHandle { id: handle; controlItem: box }
        }
    }

    Component {
        id: topHandleComponent
        Item {
            property alias box: box
            property alias handle: handle
            width: 300
            height: 300
            Rectangle { id: box; x: 20; y: 150; width: 200; height: 60; color: "wheat" }
            KvMovingHorizontalHandle { id: handle; controlItem: box; place: placeTop }
        }
    }

    TestCase {
        name: "SplitView"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            testHelper.clearOverrideCursors()
            mouseMove(page, 590, 390)
        }

        function cleanup() {
            testHelper.clearOverrideCursors()
        }

        function handleOf(split) {
            const h = findChild(split, "splitHandle")
            verify(h, "a split handle")
            return h
        }

        function hover(split) {
            const h = handleOf(split)
            const p = h.mapToItem(page, h.width / 2, h.height / 2)
            mouseMove(page, p.x, p.y)
            tryCompare(h, "hovered", true)
            return h
        }

        function test_hoverShowsTheSplitCursorAndLeavingRestores_data() {
            return [
                { tag: "horizontal", orientation: Qt.Horizontal, shape: Qt.SplitHCursor },
                { tag: "vertical", orientation: Qt.Vertical, shape: Qt.SplitVCursor }
            ]
        }

        function test_hoverShowsTheSplitCursorAndLeavingRestores(data) {
            const split = createTemporaryObject(splitComponent, page, { orientation: data.orientation })
            hover(split)
            compare(testHelper.overrideShapes(), [data.shape])
            mouseMove(page, 590, 390)
            tryCompare(handleOf(split), "hovered", false)
            compare(testHelper.overrideShapes(), [])
        }

        function test_aBusyCursorPushedMeanwhileStays() {
            const split = createTemporaryObject(splitComponent, page)
            hover(split)
            testHelper.pushOverrideCursor(Qt.WaitCursor)
            mouseMove(page, 590, 390)
            tryCompare(handleOf(split), "hovered", false)
            compare(testHelper.overrideShapes(), [Qt.WaitCursor])
        }

        function test_aCursorItDidNotPushIsNotPopped() {
            testHelper.pushOverrideCursor(Qt.SplitHCursor)
            const split = createTemporaryObject(splitComponent, page)
            hover(split)
            compare(testHelper.overrideShapes(), [Qt.SplitHCursor])
            mouseMove(page, 590, 390)
            tryCompare(handleOf(split), "hovered", false)
            compare(testHelper.overrideShapes(), [Qt.SplitHCursor], "the other's cursor stays")
        }

        function test_destroyedWhileHoveredTakesItsCursorBack() {
            testHelper.pushOverrideCursor(Qt.BusyCursor)
            const split = createTemporaryObject(splitComponent, page)
            hover(split)
            testHelper.pushOverrideCursor(Qt.WaitCursor)
            compare(testHelper.overrideShapes(), [Qt.WaitCursor, Qt.SplitHCursor, Qt.BusyCursor])
            split.destroy()
            tryVerify(function () { return testHelper.overrideShapes().length === 2 })
            compare(testHelper.overrideShapes(), [Qt.WaitCursor, Qt.BusyCursor])
        }

        function test_columnsKeepTheirMinimumWidth() {
            const split = createTemporaryObject(splitComponent, page)
            const h = hover(split)
            const p = h.mapToItem(page, h.width / 2, h.height / 2)
            mousePress(page, p.x, p.y)
            for (let i = 1; i <= 10; ++i)
                mouseMove(page, p.x - 20 * i, p.y)
            mouseRelease(page, p.x - 200, p.y)
            compare(split.contentChildren[0].width, 64)
        }

        function test_separatorIsOnePixelInFrameColour() {
            const split = createTemporaryObject(splitComponent, page)
            const h = handleOf(split)
            compare(h.width, 6)
            compare(h.children[0].width, 1)
            compare(String(h.children[0].color), String(split.palette.frame))
        }

        function test_bottomHandleAttachesOnHoverAndOnlyGrows() {
            const item = createTemporaryObject(handleComponent, page)
            compare(item.handle.width, 200)
            compare(item.handle.y, 81)
            item.box.height = 80
            compare(item.handle.y, 101, "before the first hover the handle follows the item")
            mouseMove(item.handle, 100, 1)
            tryCompare(item.handle, "isAttached", true)
            compare(item.handle.initialY, 101)
            const p = item.handle.mapToItem(page, 100, 1)
            mousePress(page, p.x, p.y)
            for (let i = 1; i <= 8; ++i)
                mouseMove(page, p.x, p.y + 5 * i)
            mouseRelease(page, p.x, p.y + 40)
            verify(item.box.height > 100, "grown: " + item.box.height)
            const grown = item.box.height
            const q = item.handle.mapToItem(page, 100, 1)
            mousePress(page, q.x, q.y)
            for (let j = 1; j <= 10; ++j)
                mouseMove(page, q.x, q.y - 10 * j)
            mouseRelease(page, q.x, q.y - 100)
            compare(item.box.height, 80, "never smaller than at attaching (was " + grown + ")")
        }

        function test_topHandleGrowsUpwardsKeepingTheLowerEdge() {
            const item = createTemporaryObject(topHandleComponent, page)
            compare(item.handle.y, 150 - 1 - 3)
            mouseMove(item.handle, 100, 1)
            tryCompare(item.handle, "isAttached", true)
            const bottom = item.box.y + item.box.height
            const p = item.handle.mapToItem(page, 100, 1)
            mousePress(page, p.x, p.y)
            for (let i = 1; i <= 8; ++i)
                mouseMove(page, p.x, p.y - 5 * i - 10)
            mouseRelease(page, p.x, p.y - 50)
            const moved = item.handle.initialY - item.handle.y
            verify(moved > 0)
            compare(item.box.height, 60 + moved)
            compare(item.box.y + item.box.height, bottom)
        }

        function test_handleWithoutControlItem() {
            const item = createTemporaryObject(handleComponent, page)
            item.handle.controlItem = null
            mouseMove(item.handle, 1, 1)
            verify(!item.handle.isAttached)
        }
    }
}
