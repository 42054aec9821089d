import QtQuick
import QtTest
import Main

// The previous/next and today buttons over the real day list (kvcmodel) and the controller's Shift state.
Item {
    id: root
    width: 400
    height: 200

    ListView {
        id: days
        width: 300
        height: 20
        orientation: ListView.Horizontal
        model: kvcmodel
        delegate: Item { width: 20; height: 20 }
    }
    ListView {
        id: empty
        width: 300
        height: 20
        y: 30
        model: 0
        delegate: Item { width: 20; height: 20 }
    }

    Component {
        id: moveButton
        KvCalendarMoveButton2 { height: 24; y: 60 }
    }
    Component {
        id: todayButton
        KvCalendarTodayButton2 { y: 100 }
    }
    Component {
        id: replacedTodayButton
        KvCalendarTodayButton2 {
            y: 100
            function moveToToday() { kvcmgr.onMoveToToday() }
        }
    }

    SignalSpy {
        id: firstDaySpy
        target: kvcmgr
        signalName: "firstDayOfWeekChanged"
    }
    SignalSpy {
        id: todaySpy
        target: kvcmgr
        signalName: "moveToToday"
    }

    TestCase {
        name: "CalendarButtons"
        when: windowShown

        // The load focuses today and moves the views there a moment after it returns: a case that ran
        // meanwhile would lose its own focused date and page to that move.
        function initTestCase() {
            verify(loadWatch.waitForTodayMove(), "the load's move to today")
        }

        function init() {
            tryVerify(() => days.count > 400, 5000, "the day list is loaded")
            monthFixture.setShift(false)
            setFirstDay(7)
            failOnWarning(/.?/)
        }

        // Waits for the controller's change signal, which follows the rebuilt models.
        function setFirstDay(day) {
            if (kvcmgr.firstDayOfWeek === day)
                return
            firstDaySpy.clear()
            monthFixture.setFirstDayOfWeek(day)
            if (firstDaySpy.count === 0)
                firstDaySpy.wait(5000)
            tryVerify(() => days.count > 400, 5000)
        }

        function make(type, viewType, target) {
            return createTemporaryObject(moveButton, root,
                                         { type: type, viewType: viewType, targetView: target })
        }

        // The first row whose weekday is `weekday`, at least `from`.
        function rowOfWeekday(weekday, from) {
            for (let i = from; i < days.count; ++i) {
                if (kvcmodel.getDayOfWeek(i) === weekday)
                    return i
            }
            return -1
        }

        function test_enabledFollowsRowAndCount() {
            const prev = make("left", "", days)
            const next = make("right", "", days)
            days.currentIndex = 0
            verify(!prev.enabled)
            verify(next.enabled)
            days.currentIndex = days.count - 1
            verify(prev.enabled)
            verify(!next.enabled)
            const emptyPrev = make("left", "", empty)
            const emptyNext = make("right", "", empty)
            verify(!emptyPrev.enabled)
            verify(!emptyNext.enabled)
        }

        function test_step_data() {
            // Monday (1) or Sunday (7) as the first day; the current row's weekday; the rows moved.
            return [
                { tag: "day prev", type: "left", viewType: "", firstDay: 1, weekday: 3, delta: -1 },
                { tag: "day next", type: "right", viewType: "", firstDay: 1, weekday: 3, delta: 1 },
                { tag: "day up", type: "up", viewType: "", firstDay: 1, weekday: 5, delta: -1 },
                { tag: "day down", type: "down", viewType: "", firstDay: 1, weekday: 5, delta: 1 },
                { tag: "week mon wed prev", type: "left", viewType: "week", firstDay: 1, weekday: 3, delta: -2 },
                { tag: "week mon wed next", type: "right", viewType: "week", firstDay: 1, weekday: 3, delta: 5 },
                { tag: "week mon mon prev", type: "left", viewType: "week", firstDay: 1, weekday: 1, delta: -7 },
                { tag: "week mon mon next", type: "right", viewType: "week", firstDay: 1, weekday: 1, delta: 7 },
                { tag: "week sun wed prev", type: "left", viewType: "week", firstDay: 7, weekday: 3, delta: -3 },
                { tag: "week sun wed next", type: "right", viewType: "week", firstDay: 7, weekday: 3, delta: 4 },
                { tag: "week sun sat next", type: "right", viewType: "week", firstDay: 7, weekday: 6, delta: 1 },
                { tag: "week sun sun prev", type: "left", viewType: "week", firstDay: 7, weekday: 7, delta: -7 },
            ]
        }

        function test_step(data) {
            setFirstDay(data.firstDay)
            const button = make(data.type, data.viewType, days)
            const start = rowOfWeekday(data.weekday, 20)
            days.currentIndex = start
            mouseClick(button)
            compare(days.currentIndex, start + data.delta)
        }

        function test_weekStepPastTheEndStays() {
            const next = make("right", "week", days)
            days.currentIndex = days.count - 3
            next.moveContent()
            compare(days.currentIndex, days.count - 3, "no clamping to the last row")
            const prev = make("left", "week", days)
            days.currentIndex = 2
            // Fewer rows than a week back, unless row 2 lies 0..2 days after a week start.
            const weekday = kvcmodel.getDayOfWeek(2)
            const place = kvcmgr.getDayOfWeekSequenceNumber(weekday) - 1
            prev.moveContent()
            compare(days.currentIndex, place > 0 && place <= 2 ? 2 - place : 2)
        }

        function test_shiftJumpsToTheEdges_data() {
            return [
                { tag: "prev", type: "left", viewType: "", edge: "first" },
                { tag: "next", type: "right", viewType: "", edge: "last" },
                { tag: "week prev", type: "up", viewType: "week", edge: "first" },
                { tag: "week next", type: "down", viewType: "week", edge: "last" },
            ]
        }

        function test_shiftJumpsToTheEdges(data) {
            const button = make(data.type, data.viewType, days)
            const bar = findChild(button, "edgeBar")
            verify(bar)
            verify(!bar.visible)
            days.currentIndex = 100
            monthFixture.setShift(true)
            verify(button.shiftKeyPressed)
            verify(bar.visible)
            mouseClick(button, button.width / 2, button.height / 2, Qt.LeftButton, Qt.ShiftModifier)
            const target = data.edge === "first" ? 0 : days.count - 1
            compare(days.currentIndex, target)
            // Brought into view once the click is done (the last row as far to the start as the list goes).
            tryVerify(() => days.indexAt(data.edge === "first" ? days.contentX + 1 : days.contentX + days.width - 2, 1) === target)
            monthFixture.setShift(false)
            verify(!bar.visible)
            days.currentIndex = 100
            button.moveContent()
            compare(Math.abs(days.currentIndex - 100) <= 7 && days.currentIndex !== 100, true,
                    "single steps again after Shift is released")
        }

        // A click jumps only with Shift held at that click, whatever the window last saw of the key (a
        // release let go in a dialog never reaches it).
        function test_clickJumpsOnlyWithShiftHeldAtIt_data() {
            return [
                { tag: "plain click, Shift seen held", seenHeld: true, modifiers: Qt.NoModifier, jumps: false },
                { tag: "Shift click, Shift not seen", seenHeld: false, modifiers: Qt.ShiftModifier, jumps: true },
                { tag: "Ctrl+Shift click", seenHeld: false, modifiers: Qt.ShiftModifier | Qt.ControlModifier, jumps: true },
                { tag: "plain click", seenHeld: false, modifiers: Qt.NoModifier, jumps: false },
            ]
        }

        function test_clickJumpsOnlyWithShiftHeldAtIt(data) {
            const button = make("right", "", days)
            days.currentIndex = 100
            monthFixture.setShift(data.seenHeld)
            mouseClick(button, button.width / 2, button.height / 2, Qt.LeftButton, data.modifiers)
            compare(days.currentIndex, data.jumps ? days.count - 1 : 101)
            compare(button.shiftKeyPressed, data.seenHeld, "the click leaves the window's Shift state alone")
        }

        function test_edgeJumpIgnoresShift() {
            const next = make("right", "", days)
            days.currentIndex = 5
            next.moveContentToEdge()
            compare(days.currentIndex, days.count - 1)
            const prev = make("left", "", days)
            prev.moveContentToEdge()
            compare(days.currentIndex, 0)
        }

        function test_nextJumpOnAnEmptyList() {
            const next = make("right", "", empty)
            next.moveContentToEdge()
            compare(empty.currentIndex, -1)
            wait(0)
        }

        function test_typeIgnoresLetterCase_data() {
            return [
                { tag: "RIGHT", type: "RIGHT", category: "next", direction: 135 },
                { tag: "Up", type: "Up", category: "prev", direction: 45 },
                { tag: "LeFt", type: "LeFt", category: "prev", direction: 315 },
                { tag: "Down", type: "DOWN", category: "next", direction: 225 },
                { tag: "other", type: "forward", category: "next", direction: 315 },
            ]
        }

        function test_typeIgnoresLetterCase(data) {
            const button = make(data.type, "", days)
            compare(button.typeCategory, data.category)
            compare(button.arrowDirection, data.direction)
            days.currentIndex = 50
            button.moveContent()
            compare(days.currentIndex, data.category === "prev" ? 49 : 51)
        }

        function test_todayButtonText() {
            const button = createTemporaryObject(todayButton, root)
            compare(button.text, kvcmgr.toTodayString)
            verify(button.text.length > 0)
            compare(button.toolTipText, "Jump to Today ")
            verify(button.width > button.leftPadding + button.rightPadding, "the width follows the text")
        }

        function test_unreplacedTodayOnlyWritesTheLine() {
            const button = createTemporaryObject(todayButton, root)
            const spy = todaySpy
            spy.clear()
            days.currentIndex = 3
            mouseClick(button)
            compare(days.currentIndex, 3)
            compare(spy.count, 0, "the default action asks nothing of the controller")
        }

        function test_replacedTodayAsksTheController() {
            const button = createTemporaryObject(replacedTodayButton, root)
            const spy = todaySpy
            spy.clear()
            // The controller reads the date on the click.
            const day = monthFixture.onOneDay(() => {
                spy.clear()
                mouseClick(button)
            })
            compare(spy.count, 1)
            compare(monthFixture.isoDate(monthFixture.focusedDate()), monthFixture.isoDate(day))
        }
    }
}
