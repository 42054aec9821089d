import QtQuick
import QtTest
import OrvaCommon
import Main

// The week calendar's time grid and day list over the real controller and calendar model: the scale
// and the current-time marker, scrolling a time into view, flicking switched by a window configuration
// that arrives late, the tail bounce and the last column across the model's double reset.
TestCase {
    id: testCase
    name: "WeekGrid"
    visible: true
    when: windowShown
    width: 1000
    height: 700

    Component {
        id: calendarComponent
        // Margins 0 above and below: the grid is the height less the header (33 pixels, or 60 when the
        // title takes two lines, as a week across two years does).
        KvWeekCalendar {
            width: 900
            height: 433
            topMargin: 0
            bottomMargin: 0
        }
    }

    property var cal: null
    property var list: null
    property var flick: null

    function ymd(date) {
        return Qt.formatDate(date, "yyyy-MM-dd")
    }
    function waitSettled() {
        tryVerify(function() {
            return !cal || !list.moving && !list.flicking && !cal.titleSliding && !cal.viewTypeSettling
                   && cal.pendingMoves === 0 && !list.contentXChanging
        }, 3000)
    }
    function showKind(kind) {
        verify(testHost.showKind(kind), "the model's focus on the kind's date")
        waitSettled()
    }
    // The x of the last column's right edge, in the list's own coordinates.
    function lastColumnRight() {
        const item = list.lastItem
        return item ? item.mapToItem(list, item.width, 0).x : NaN
    }

    // The load focuses today a moment after it returns.
    function initTestCase() {
        verify(loadWatch.waitForTodayMove(), "the load's move to today")
    }

    function init() {
        kvcmgr.viewType = ViewDefs.View_Week
        showKind(DateInfoDefs.DIT_Date)
        cal = createTemporaryObject(calendarComponent, testCase)
        list = findChild(cal, "listview")
        flick = findChild(cal, "flickable")
        waitSettled()
        // Qt reports a column whose creation the double reset of a change of kind cancelled.
        failOnWarning(/^(?!DelegateModel::cancel: index out range)/)
    }

    function cleanup() {
        if (cal)
            mouseRelease(cal, 1, 1)
        cal = null
        list = null
        flick = null
    }

    // The height of the header the calendar reports, checked against the two layouts it has.
    function headerHeight() {
        compare(cal.headerHeight, cal.isLineBreak ? 60 : 33)
        return cal.headerHeight
    }

    function test_scale() {
        const labels = findChild(cal, "timeLabels")
        compare(labels.timeStartY, 64)
        compare(labels.height, 1520)
        compare(flick.contentHeight, 1520)
        compare(list.height, 1520)
        compare(flick.height, 433 - headerHeight())
    }

    // The marker follows the local clock: minutes since midnight below minute 0, "H:mm".
    function test_currentTime() {
        const line = findChild(cal, "currentTimeHorizontalLine")
        const label = findChild(cal, "currentTimeHorizontalLineLabel")
        tryVerify(function() {
            const now = new Date()
            const text = now.getHours() + ":" + (now.getMinutes() < 10 ? "0" : "") + now.getMinutes()
            return label.text === text && line.y === now.getHours() * 60 + now.getMinutes() + 64
        }, 2000)
        verify(/^([0-9]|1[0-9]|2[0-3]):[0-5][0-9]$/.test(label.text))
    }

    // `edge`: the time lands a quarter of the view below the top ("") or the grid's top or bottom edge
    // stops it.
    function test_moveToVerticalCenter_data() {
        return [
            { tag: "10:00", hours: 10, minutes: 0, edge: "" },
            { tag: "00:30", hours: 0, minutes: 30, edge: "top" },
            { tag: "23:50", hours: 23, minutes: 50, edge: "bottom" },
        ]
    }

    // The controller's request scrolls the time a quarter of the view below the top, within the grid.
    function test_moveToVerticalCenter(data) {
        const view = 433 - headerHeight()
        compare(flick.height, view)
        const y = data.edge === "top" ? 0
                : data.edge === "bottom" ? 1520 - view
                : data.hours * 60 + data.minutes - view / 4
        kvcmgr.moveToVerticalCenter(new Date(2026, 0, 1, data.hours, data.minutes))
        tryCompare(flick, "contentY", y, 2000)
    }

    function test_tallGridNeverScrolls() {
        cal.height = 1800
        tryCompare(flick, "height", 1800 - headerHeight())
        flick.moveToVerticalCenter(new Date(2026, 0, 1, 23, 0))
        // The scroll's target is the top, where the grid stands: it has nowhere to go.
        compare(flick.centeredY, 0)
        compare(flick.contentY, 0)
    }

    // Flicking follows the window configuration, which arrives after the document has loaded.
    function test_flickSettingArrivesLate() {
        if (typeof wincfg === "undefined" || wincfg === null)
            compare(list.interactive, false)
        const windowConfig = testHost.publishWindowConfig(true)
        tryCompare(list, "interactive", true)
        windowConfig.mainViewHorizontalFlickEnabled = false
        compare(list.interactive, false)
        windowConfig.mainViewHorizontalFlickEnabled = true
        compare(list.interactive, true)
    }

    // Drags the list from x0 to x1 at row y of the list, in 10-pixel steps, turning the event loop for
    // `pace` ms after each step (0: all steps at once, as the event loop sees a fast pointer).
    function dragList(x0, x1, y, pace) {
        mousePress(list, x0, y)
        const step = x1 < x0 ? -10 : 10
        for (let x = x0 + step; step < 0 ? x >= x1 : x <= x1; x += step) {
            mouseMove(list, x, y)
            if (pace > 0)
                wait(pace)
        }
    }

    function test_dragFollowsThePointer_data() {
        return [
            { tag: "week, 811 px", width: 900, day: false, pace: 16 },
            { tag: "week, 1194 px", width: 1283, day: false, pace: 16 },
            { tag: "week, 1194 px, at once", width: 1283, day: false, pace: 0 },
            { tag: "day, 688 px", width: 777.5, day: true, pace: 16 },
        ]
    }

    // A drag that starts on a day column moves the list with the pointer, whatever the list's width, and
    // the list then rests with a whole column at its left edge, further on than where it began.
    function test_dragFollowsThePointer(data) {
        testHost.publishWindowConfig(true)
        kvcmgr.viewType = data.day ? ViewDefs.View_Day : ViewDefs.View_Week
        cal.width = data.width
        waitSettled()
        const columns = data.day ? 1 : 7
        compare(list.currentItem.width, Math.floor(list.currentItem.width))
        compare(list.currentItem.width * columns, list.width)
        verify(list.width <= flick.width - 80 + 1 && list.width > flick.width - 80 - columns)
        const startIndex = list.currentIndex
        const startX = list.contentX
        const distance = Math.min(300, list.width - 100)
        const pressX = list.width - 50
        // The list lays its columns out again for the new width on its next polish.
        tryVerify(function() { return list.itemAt(list.contentX + pressX, 200) !== null })
        dragList(pressX, pressX - distance, 200, data.pace)
        const dragged = list.contentX - startX
        // The first steps only take the pointer past the drag threshold.
        verify(dragged > distance - 60 && dragged <= distance, "dragged " + dragged + " of " + distance)
        mouseRelease(list, pressX - distance, 200)
        waitSettled()
        verify(list.currentIndex > startIndex)
        compare(list.contentX, list.currentItem.x)
        compare(list.interactive, true)
    }

    function test_tailBounceOfOneColumn_data() {
        return [
            { tag: "at once", pace: 0 },
            { tag: "paced", pace: 16 },
        ]
    }

    // Week view of the holiday kind: one column across the list; a drag towards the end comes back,
    // with drags ignored while the button stays down, and the list ends at rest and interactive.
    function test_tailBounceOfOneColumn(data) {
        testHost.publishWindowConfig(true)
        showKind(DateInfoDefs.DIT_Holiday)
        compare(list.count, 1)
        tryVerify(function() { return list.lastItem !== null })
        compare(list.lastItem.width, list.width)
        bounceSpy.target = list
        bounceSpy.clear()
        dragList(600, 200, 200, data.pace)
        tryVerify(function() { return bounceSpy.count > 0 })
        compare(list.interactive, false)
        mouseRelease(list, 200, 200)
        tryVerify(function() { return Math.abs(list.contentX - list.originX) < 1 }, 1000)
        tryCompare(list, "contentXChanging", false, 3000)
        tryVerify(function() { return !list.dragging && !list.moving }, 3000)
        compare(list.interactive, true)
        compare(list.currentIndex, 0)
    }

    SignalSpy {
        id: bounceSpy
        signalName: "contentXChangingChanged"
    }

    // A bounce stopped before its end still clears its state; a setting changed meanwhile applies at once.
    function test_bounceAlwaysEnds() {
        const windowConfig = testHost.publishWindowConfig(true)
        showKind(DateInfoDefs.DIT_Holiday)
        tryVerify(function() { return list.lastItem !== null })
        mousePress(list, 600, 200)
        mouseMove(list, 560, 200)
        mouseMove(list, 500, 200)
        mouseMove(list, 300, 200)
        tryVerify(function() { return list.contentXChanging })
        findChild(cal, "tailAnimation").stop()
        mouseRelease(list, 300, 200)
        windowConfig.mainViewHorizontalFlickEnabled = false
        windowConfig.mainViewHorizontalFlickEnabled = true
        compare(list.interactive, true)
        tryCompare(list, "contentXChanging", false, 3000)
    }

    // Week view of the dates: a jump to the last row comes back so that the last column ends at the
    // list's right edge, and the current row is then the row count - 7.
    function test_tailBounceAtTheEnd() {
        kvcmgr.jumpToEndOfMainView()
        tryCompare(list, "currentIndex", kvcmodel.rowCount() - 7, 3000)
        tryCompare(list, "contentXChanging", false, 3000)
        verify(list.lastItem !== null)
        compare(list.lastItem.index, kvcmodel.rowCount() - 1)
        verify(Math.abs(lastColumnRight() - list.width) < 1, "last column ends at " + lastColumnRight())
        // Day view: only an overshoot past the last day is brought back.
        kvcmgr.viewType = ViewDefs.View_Day
        waitSettled()
        kvcmgr.jumpToEndOfMainView()
        tryCompare(list, "currentIndex", kvcmodel.rowCount() - 1, 3000)
        waitSettled()
        verify(Math.abs(lastColumnRight() - list.width) < 1)
    }

    // After the double reset of a change of kind the last column is the new last row's, or none.
    function test_lastItemAcrossDoubleReset() {
        kvcmgr.jumpToEndOfMainView()
        tryCompare(list, "contentXChanging", false, 3000)
        waitSettled()
        verify(list.lastItem !== null)
        showKind(DateInfoDefs.DIT_DayOfWeek)
        verify(list.lastItem === null || list.lastItem.index === kvcmodel.rowCount() - 1)
        compare(list.count, 7)
        tryVerify(function() { return list.lastItem !== null && list.lastItem.index === 6 })
        verify(Math.abs(lastColumnRight() - list.width) < 1)
        showKind(DateInfoDefs.DIT_Date)
        verify(list.lastItem === null || list.lastItem.index === kvcmodel.rowCount() - 1)
        // Near today the last row has no column: nothing to bounce against.
        kvcmgr.onMoveToToday()
        waitSettled()
        compare(list.lastItem, null)
    }
}
