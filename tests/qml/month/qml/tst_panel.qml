import QtQuick
import QtTest
import Main

// The month-view panel over the real controller: its buttons, the window's month-view commands it carries
// out, and the previous/next states it reports to the controller (from the first one on).
Item {
    id: rootItem
    width: 300
    height: 800
    property bool darkMode: false

    Component {
        id: panelComponent
        KvCalendarArea { width: 260; height: 780 }
    }

    TestCase {
        id: testCase
        name: "MonthPanel"
        when: windowShown

        readonly property int actNext: 33
        readonly property int actPrevious: 34

        // The load focuses today and moves the views there a moment after it returns: a case that ran
        // meanwhile would lose its own focused date and page to that move.
        function initTestCase() {
            verify(loadWatch.waitForTodayMove(), "the load's move to today")
        }

        function init() {
            tryVerify(() => kvcmonth.rowCount() === 25, 5000, "the month model is loaded")
            monthFixture.setShift(false)
            monthFixture.showKindInMainView(1)
            failOnWarning(/.?/)
        }

        function make() {
            const panel = createTemporaryObject(panelComponent, rootItem)
            tryVerify(() => panel.calendar.view.count === 25)
            return panel
        }
        function button(panel, name) { return findChild(panel, name) }

        // The commands are given the wrong state first: the panel sets them as soon as it exists.
        function test_firstStatesAreReported() {
            monthFixture.installMonthActions(true, false)
            const panel = make()
            const view = panel.calendar.view
            compare(view.currentIndex, 0)
            verify(!button(panel, "movePrevious").enabled)
            verify(button(panel, "moveNext").enabled)
            verify(!monthFixture.actionEnabled(actPrevious))
            verify(monthFixture.actionEnabled(actNext))
        }

        function test_statesFollowThePage() {
            monthFixture.installMonthActions(false, false)
            const panel = make()
            const view = panel.calendar.view
            mouseClick(button(panel, "moveNext"))
            compare(view.currentIndex, 1)
            verify(monthFixture.actionEnabled(actPrevious))
            verify(monthFixture.actionEnabled(actNext))
            kvcmgr.jumpToEndOfMonthView()
            compare(view.currentIndex, 24)
            verify(!button(panel, "moveNext").enabled)
            verify(!monthFixture.actionEnabled(actNext))
            kvcmgr.moveMonthViewToPrevious()
            compare(view.currentIndex, 23)
            verify(monthFixture.actionEnabled(actNext))
            kvcmgr.jumpToStartOfMonthView()
            compare(view.currentIndex, 0)
            verify(!monthFixture.actionEnabled(actPrevious))
        }

        function test_shiftSwitchesTooltipsAndJumps() {
            const panel = make()
            const view = panel.calendar.view
            const prev = button(panel, "movePrevious")
            const next = button(panel, "moveNext")
            compare(prev.toolTipText, "Previous Month")
            compare(next.toolTipText, "Next Month")
            view.currentIndex = 10
            monthFixture.setShift(true)
            compare(prev.toolTipText, "Jump to Start of Month View")
            compare(next.toolTipText, "Jump to End of Month View")
            verify(findChild(next, "edgeBar").visible)
            mouseClick(next, next.width / 2, next.height / 2, Qt.LeftButton, Qt.ShiftModifier)
            compare(view.currentIndex, 24)
            // The last page ends at the start edge.
            tryVerify(() => view.itemAtIndex(24) !== null && view.itemAtIndex(24).y === view.contentY)
            // The window's step commands step one page even while Shift is held; its Start and End commands
            // jump.
            kvcmgr.moveMonthViewToPrevious()
            compare(view.currentIndex, 23)
            kvcmgr.moveMonthViewToNext()
            compare(view.currentIndex, 24)
            kvcmgr.jumpToStartOfMonthView()
            compare(view.currentIndex, 0)
            monthFixture.setShift(false)
            kvcmgr.moveMonthViewToNext()
            compare(view.currentIndex, 1)
            compare(prev.toolTipText, "Previous Month")
        }

        function test_todayButtonAsksTheController() {
            const panel = make()
            const view = panel.calendar.view
            view.currentIndex = 2
            const today = button(panel, "todayButton")
            compare(today.text, kvcmgr.toTodayString)
            compare(today.toolTipText, "Jump to Today in Month View")
            // The controller and the calendar read the date on the click.
            const day = monthFixture.onOneDay(() => mouseClick(today))
            tryCompare(view, "currentIndex", kvcmonth.indexOf(day))
            compare(monthFixture.isoDate(monthFixture.focusedDate()), monthFixture.isoDate(day))
        }

        function test_linkButtonFollowsTheMainView() {
            const panel = make()
            const link = button(panel, "changeDatesViewButton")
            verify(!link.enabled)
            compare(link.toolTipText, "This view is currently linked to Main View")
            monthFixture.showKindInMainView(16)
            compare(panel.calendarModelDateType, 16)
            verify(link.enabled)
            compare(link.toolTipText, "Link to Main View")
            mouseClick(link)
            compare(monthFixture.mainViewKind(), 1)
            compare(panel.calendarModelDateType, 1)
            verify(!link.enabled)
        }

        // While the weekly schedule (kept under 2006 dates) is shown, the jump goes to the focused specific
        // date's month; the page is never left for a month the list does not hold.
        function test_jumpToSelectedDate_data() {
            return [ { tag: "dates", kind: 1 }, { tag: "day of week", kind: 8 }, { tag: "holiday", kind: 16 } ]
        }

        function test_jumpToSelectedDate(data) {
            const panel = make()
            const view = panel.calendar.view
            const focused = monthFixture.focusedDate()
            monthFixture.showKindInMainView(data.kind)
            wait(150)
            view.currentIndex = 6
            view.positionViewAtIndex(6, ListView.Beginning)
            mouseClick(button(panel, "moveToSelectedButton"))
            tryCompare(view, "currentIndex", kvcmonth.indexOf(focused))
            compare(monthFixture.isoDate(monthFixture.focusedDate()), monthFixture.isoDate(focused))
        }

        function test_placeMovesTheButtonRow() {
            const panel = make()
            const row = findChild(panel, "toolButtons")
            const header = findChild(panel, "header")
            compare(row.x + row.width, header.width)
            panel.place = panel.leftSide
            compare(row.x, 0)
            panel.place = panel.rightSide
            compare(row.x + row.width, header.width)
            compare(row.y, 5)
            compare(header.height, 37)
        }

        function test_calendarSitsBetweenHeaderAndFooter() {
            const panel = make()
            // The main window finds the month calendar under a press by its id.
            compare(monthFixture.viewIdAt(rootItem, panel.x + 100, panel.y + 300), "kvMonthCalendar2")
            compare(monthFixture.viewIdAt(rootItem, panel.x + 100, panel.y + 10), "")
            const calendar = panel.calendar
            compare(calendar.objectName, "kvMonthCalendar2")
            compare(calendar.y, 37)
            compare(calendar.height, panel.height - 37 - 10)
            compare(calendar.x, 3)
            compare(calendar.width, panel.width - 6)
            compare(calendar.view.orientation, ListView.Vertical)
            rootItem.darkMode = true
            verify(calendar.darkTheme)
            rootItem.darkMode = false
        }
    }
}
