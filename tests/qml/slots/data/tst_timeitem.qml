import QtQuick
import QtTest
import Korvanta.Control
import OrvaCommon

// Slot blocks in real day columns over the real controller: selection, the 300 ms gate, moves stopped by
// a neighbour, the Alt override and its rollback, several selected slots, the edges, and gestures that
// end without a release.
Item {
    id: testRoot
    width: 800
    height: 620

    Component {
        id: hostComponent
        SlotsHost {}
    }

    TestCase {
        id: tc
        name: "TimeItem"
        when: windowShown

        property var host: null
        property date day
        property var column: null

        // The load focuses today and moves the views there a moment after it returns: a case that ran
        // meanwhile would lose its own focused date to that move.
        function initTestCase() {
            verify(loadWatch.waitForTodayMove(), "the load's move to today")
        }

        function init() {
            slotsTest.clearAll()
            kvcmodel.changeMainViewModelToDates()
            day = slotsTest.futureDate(3, 2)
            host = createTemporaryObject(hostComponent, testRoot)
            verify(host)
            tryVerify(function() { return host.showDate(day) }, 3000)
            kvcmodel.select(day)
            kvcmodel.focus(day)
            tryVerify(function() { return host.column(day) !== null }, 2000)
            column = host.column(day)
            failOnWarning(/.?/)
        }

        function addSlot(from, to, name, url, type) {
            const slot = slotsTest.addSlot(DateInfoDefs.DIT_Date, day, from, to, name, url === undefined ? "/data/" + name : url,
                                           type === undefined ? KvTimeInfoDefs.TIT_Url : type)
            verify(slot, "slot " + name)
            return slot
        }
        function itemOf(slot) {
            let found = null
            tryVerify(function() {
                for (let i = 0; i < column.slotRepeater.count; ++i) {
                    const item = column.slotRepeater.itemAt(i)
                    if (item && item.timeInfo === slot) {
                        found = item
                        return true
                    }
                }
                return false
            }, 2000)
            return found
        }
        function range(slot) {
            return slot.fromTimeMinutes + "-" + slot.toTimeMinutes
        }
        // Press at a local point of the block, wait past the gate, move the pointer by dy, release.
        function drag(item, localY, dy, modifiers) {
            const p = item.mapToItem(host, item.width / 2, localY)
            mousePress(host, p.x, p.y, Qt.LeftButton, modifiers || Qt.NoModifier)
            wait(350)
            mouseMove(host, p.x, p.y + dy / 2, -1, Qt.LeftButton)
            mouseMove(host, p.x, p.y + dy, -1, Qt.LeftButton)
            mouseRelease(host, p.x, p.y + dy, Qt.LeftButton, modifiers || Qt.NoModifier)
        }

        function test_clickSelectsAndReportsWithoutUndo() {
            const a = addSlot(60, 120, "a")
            const b = addSlot(180, 240, "b")
            b.selected = true
            const item = itemOf(a)
            mouseClick(item, item.width / 2, item.height / 2)
            verify(a.selected)
            verify(!b.selected)
            compare(slotsTest.undoCount(), 0)
            const activated = slotsTest.activatedItem()
            compare(activated.type, "TimeItem")
            compare(activated.minutesAtPressed, 120)
            verify(host.flickable.interactive)
        }

        function test_ctrlPressTogglesAndMovesAllSelected() {
            const a = addSlot(60, 90, "a")
            const b = addSlot(90, 120, "b")
            const ia = itemOf(a)
            mouseClick(ia, ia.width / 2, ia.height / 2)
            const ib = itemOf(b)
            // Ctrl adds b; dragging it then moves both.
            drag(ib, ib.height / 2, 15, Qt.ControlModifier)
            tryCompare(a, "fromTimeMinutes", 75, 2000)
            compare(range(a), "75-105")
            compare(range(b), "105-135")
            compare(slotsTest.undoCount(), 1)
            // Ctrl on the only selected slot deselects it and nothing follows.
            a.selected = false
            const ib2 = itemOf(b)
            verify(b.selected)
            drag(ib2, ib2.height / 2, 30, Qt.ControlModifier)
            verify(!b.selected)
            compare(range(b), "105-135")
            compare(slotsTest.undoCount(), 1)
        }

        // Nothing moves for 300 ms; the first move after that applies the whole distance from the press.
        function test_gate() {
            const a = addSlot(60, 120, "a")
            const item = itemOf(a)
            const p = item.mapToItem(host, item.width / 2, 30)
            const pressed = KvUtils.elapsedMsecs()
            mousePress(host, p.x, p.y)
            mouseMove(host, p.x, p.y + 10, -1, Qt.LeftButton)
            mouseMove(host, p.x, p.y + 30, -1, Qt.LeftButton)
            // Only meaningful while the moves came within the gate (a loaded machine may be slower).
            if (KvUtils.elapsedMsecs() - pressed < 300)
                compare(range(a), "60-120")
            wait(350)
            mouseMove(host, p.x, p.y + 30, -1, Qt.LeftButton)
            compare(range(a), "90-150")
            mouseRelease(host, p.x, p.y + 30)
            compare(range(a), "90-150")
            compare(slotsTest.undoCount(), 1)
            verify(host.flickable.interactive)
        }

        function test_neighbourStopsMove() {
            const a = addSlot(60, 120, "a")
            const b = addSlot(150, 210, "b")
            drag(itemOf(a), 30, 200)
            compare(range(a), "90-150")
            compare(range(b), "150-210")
            compare(slotsTest.undoCount(), 1)
        }

        function test_altOverride_data() {
            return [
                { tag: "released over a free place", dy: 160, a: "220-280", undo: 1 },
                { tag: "released over a neighbour", dy: 60, a: "60-120", undo: 0 },
            ]
        }
        function test_altOverride(data) {
            const a = addSlot(60, 120, "a")
            const b = addSlot(150, 210, "b")
            drag(itemOf(a), 30, data.dy, Qt.AltModifier)
            tryCompare(a, "selected", true)
            compare(range(a), data.a)
            compare(range(b), "150-210")
            compare(slotsTest.undoCount(), data.undo)
        }

        function test_edges_data() {
            return [
                { tag: "bottom edge down to the end of the day", from: 1380, to: 1410, y: "bottom", dy: 60, scroll: 920, result: "1380-1440" },
                { tag: "top edge up to midnight", from: 30, to: 60, y: "top", dy: -60, scroll: 0, result: "0-60" },
                { tag: "top edge down to the minimum length", from: 30, to: 60, y: "top", dy: 60, scroll: 0, result: "57-60" },
                { tag: "top pixel row moves", from: 120, to: 180, y: 0, dy: 20, scroll: 0, result: "140-200" },
            ]
        }
        function test_edges(data) {
            const a = addSlot(data.from, data.to, "a")
            host.flickable.contentY = data.scroll
            const item = itemOf(a)
            const localY = data.y === "top" ? 2 : (data.y === "bottom" ? item.height - 1 : data.y)
            const p = item.mapToItem(host, item.width / 2, localY)
            mousePress(host, p.x, p.y)
            compare(item.resizeArea, data.y === "top" ? "from" : (data.y === "bottom" ? "to" : "none"))
            wait(350)
            mouseMove(host, p.x, p.y + data.dy, -1, Qt.LeftButton)
            mouseRelease(host, p.x, p.y + data.dy)
            compare(range(a), data.result)
            compare(slotsTest.undoCount(), 1)
        }

        function test_zones_data() {
            return [
                { tag: "y 0", y: 0, zone: "none" },
                { tag: "y 1", y: 1, zone: "from" },
                { tag: "y 3", y: 3, zone: "from" },
                { tag: "y 4", y: 4, zone: "none" },
                { tag: "middle", y: 30, zone: "none" },
                { tag: "h - 3", y: 57, zone: "none" },
                { tag: "h - 2", y: 58, zone: "to" },
                { tag: "h", y: 60, zone: "to" },
            ]
        }
        function test_zones(data) {
            const item = itemOf(addSlot(60, 120, "a"))
            compare(item.inResizeArea(data.y), data.zone)
            const trigger = itemOf(addSlot(300, 303, "t", "", KvTimeInfoDefs.TIT_Trigger))
            compare(trigger.inResizeArea(data.y), "none")
        }

        // A press on a slot of a date that is not focused only focuses that date.
        function test_pressOnUnfocusedDateOnlyFocuses() {
            const other = slotsTest.addDays(day, 1)
            const a = slotsTest.addSlot(DateInfoDefs.DIT_Date, other, 60, 120, "a", "/a")
            verify(a)
            const otherColumn = host.column(other)
            verify(otherColumn)
            let item = null
            tryVerify(function() { item = otherColumn.slotRepeater.itemAt(0); return item !== null })
            const p = item.mapToItem(host, item.width / 2, 30)
            mousePress(host, p.x, p.y)
            wait(350)
            mouseMove(host, p.x, p.y + 40, -1, Qt.LeftButton)
            mouseRelease(host, p.x, p.y + 40)
            verify(slotsTest.dateInfo(DateInfoDefs.DIT_Date, other).focused)
            verify(!slotsTest.dateInfo(DateInfoDefs.DIT_Date, day).focused)
            verify(!a.selected)
            compare(range(a), "60-120")
            compare(slotsTest.undoCount(), 0)
        }

        // Leaving the block ends the override: the rest of the drag is an ordinary move.
        function test_altEndsWhenPointerLeaves() {
            const a = addSlot(60, 120, "a")
            const item = itemOf(a)
            const p = item.mapToItem(host, item.width / 2, 30)
            mousePress(host, p.x, p.y, Qt.LeftButton, Qt.AltModifier)
            verify(item.altKeyPressed)
            mouseMove(host, p.x + item.width, p.y, -1, Qt.LeftButton)
            verify(!item.altKeyPressed)
            mouseRelease(host, p.x + item.width, p.y)
        }

        // A gesture whose grab is taken away finishes like a release: recorded (or rolled back), the
        // grid's flicking back on and the override cleared.
        function test_grabLost_data() {
            return [
                { tag: "plain move", alt: false, a: "90-150", undo: 1 },
                { tag: "override over a neighbour", alt: true, a: "60-120", undo: 0 },
            ]
        }
        function test_grabLost(data) {
            const a = addSlot(60, 120, "a")
            addSlot(150, 210, "b")
            const item = itemOf(a)
            const p = item.mapToItem(host, item.width / 2, 30)
            mousePress(host, p.x, p.y, Qt.LeftButton, data.alt ? Qt.AltModifier : Qt.NoModifier)
            wait(350)
            mouseMove(host, p.x, p.y + 60, -1, Qt.LeftButton)
            verify(!host.flickable.interactive)
            item.visible = false
            // The block may be made anew when the model sorts its rows.
            if (item) {
                compare(item.gestureActive, false)
                compare(item.altKeyPressed, false)
            }
            verify(host.flickable.interactive)
            compare(range(a), data.a)
            compare(slotsTest.undoCount(), data.undo)
            mouseRelease(host, p.x, p.y + 60)
            compare(slotsTest.undoCount(), data.undo)
        }

        // The column goes while a block is dragged: the gesture is still finished (an override that
        // overlaps is rolled back, so no overlapping slots remain to be saved).
        function test_itemDestroyedMidGesture() {
            const a = addSlot(60, 120, "a")
            const b = addSlot(150, 210, "b")
            const item = itemOf(a)
            const p = item.mapToItem(host, item.width / 2, 30)
            mousePress(host, p.x, p.y, Qt.LeftButton, Qt.AltModifier)
            wait(350)
            mouseMove(host, p.x, p.y + 60, -1, Qt.LeftButton)
            compare(range(a), "120-180")
            host.listview.model = null
            tryVerify(function() { return range(a) === "60-120" }, 2000, "rolled back")
            compare(range(b), "150-210")
            verify(host.flickable.interactive)
            compare(slotsTest.undoCount(), 0)
            mouseRelease(host, p.x, p.y + 60)
        }

        function test_triggerGeometry_data() {
            return [
                { tag: "200 wide", width: 200, item: 140, left: 28 },
                { tag: "300 wide", width: 300, item: 210, left: 32 },
            ]
        }
        function test_triggerGeometry(data) {
            const t = addSlot(300, 303, "t", "", KvTimeInfoDefs.TIT_Trigger)
            const item = itemOf(t)
            item.parent.width = data.width
            compare(item.width, data.item)
            compare(item.height, 14)
            verify(item.z >= 1000)
        }

        // A name from someone else's file is shown as it is written, markup included.
        function test_blockTextsArePlain() {
            const a = addSlot(60, 120, "<b>bold</b><img src=\"x.png\">", "")
            const name = findChild(itemOf(a), "nameText")
            verify(name)
            compare(name.text, "<b>bold</b><img src=\"x.png\">")
            compare(name.textFormat, Text.PlainText)
        }

        // A low slot shows its tool tip after a second of hovering; it is made only then.
        function test_toolTipOnLowSlot() {
            const a = addSlot(60, 70, "short", "/data/short")
            const item = itemOf(a)
            verify(!item.toolTipShown)
            mouseMove(item, item.width / 2, 5)
            tryCompare(item, "toolTipShown", true, 4000)
            mouseMove(host, 5, 5)
            tryCompare(item, "toolTipShown", false, 4000)
        }
    }
}
