import QtQuick
import QtTest
import Main

// The month calendar and its date cells over the real month model: square pages, moves to dates (also
// dates no month holds), the week-day row, the cells' gestures and marks, and that paging, selecting and
// editing never reset the month or page models.
Item {
    id: root
    width: 700
    height: 760

    // One calendar serves most cases.
    KvMonthCalendar2 {
        id: sharedCalendar
        width: 210
        height: 720
        orientation: ListView.Vertical
        leftMargin: 0
        topMargin: 0
        rightMargin: 0
        bottomMargin: 6
    }
    Component {
        id: horizontalCalendar
        KvMonthCalendar2 { x: 250; width: 420; height: 300 }
    }
    // Made without a size, as a panel lays it out only after making it.
    Component {
        id: unsizedCalendar
        KvMonthCalendar2 { x: 250; orientation: ListView.Vertical; bottomMargin: 6 }
    }

    SignalSpy {
        id: monthResetSpy
        target: kvcmonth
        signalName: "modelReset"
    }

    SignalSpy {
        id: moveSpy
        target: kvcmgr
        signalName: "moveToDate"
    }

    TestCase {
        id: testCase
        name: "MonthCalendar"
        when: windowShown

        property var calendar: null

        // Moves a case asked for run before the next case starts.
        function cleanup() {
            settle()
        }

        // The load focuses today and moves the views there a moment after it returns: a case that ran
        // meanwhile would lose its own focused date and page to that move.
        function initTestCase() {
            verify(loadWatch.waitForTodayMove(), "the load's move to today")
        }

        function init() {
            tryVerify(() => kvcmonth.rowCount() === 25, 5000, "the month model is loaded")
            // The load's own move to today has happened.
            tryVerify(() => isoOf(monthFixture.focusedDate()) !== "", 5000)
            // The focus comes with the load's move to today, which the calendar makes a turn later:
            // let it land before a case picks its own page.
            settle()
            monthFixture.setShift(false)
            if (monthFixture.mainViewKind() !== 1) {
                monthFixture.showKindInMainView(1)
                wait(200)
            }
            failOnWarning(/.?/)
            calendar = sharedCalendar
            tryVerify(() => calendar.view.count === 25)
            calendar.view.currentIndex = 12
            calendar.view.positionViewAtIndex(12, ListView.Beginning)
            moveSpy.clear()
        }

        function list() { return calendar.view }

        // The page item of a month row while it is built (shown or next to the shown ones); pooled pages
        // keep their last row, so the list is asked.
        function page(row) {
            return list().itemAtIndex(row)
        }

        // The cell of a date (ISO text) on the page of a row.
        function cell(row, iso) {
            const p = page(row)
            const area = findChild(p, "datesArea")
            for (let i = 0; i < area.children.length; ++i) {
                const c = area.children[i]
                if (c.itemType === "MonthCellItem" && Qt.formatDate(c.date, "yyyy-MM-dd") === iso)
                    return c
            }
            return null
        }

        function isoOf(date) { return Qt.formatDate(date, "yyyy-MM-dd") }

        // The ISO text of the n-th day of the month of a row (day counted from 1).
        function dayOfRow(row, day) {
            const t = monthFixture.today()
            const todayRow = kvcmonth.indexOf(t)
            let y = t.getUTCFullYear()
            let m = t.getUTCMonth() + (row - todayRow)
            y += Math.floor(m / 12)
            m = ((m % 12) + 12) % 12
            return y + "-" + String(m + 1).padStart(2, "0") + "-" + String(day).padStart(2, "0")
        }

        // The first day of the week as the settings change it, once the pages are built again.
        function setFirstDay(day) {
            // Another first day rebuilds the months, turning the event loop meanwhile: the new months
            // come with the model's reset, which must not land in the next case.
            const rebuilds = calendar.firstDayOfWeek !== day
            const resets = monthResetSpy.count
            monthFixture.setFirstDayOfWeek(day)
            tryCompare(calendar, "firstDayOfWeek", day, 5000)
            if (rebuilds)
                tryVerify(() => monthResetSpy.count > resets, 5000, "the months rebuilt for the new first day")
            tryVerify(() => calendar.view.count === 25 && page(calendar.view.currentIndex) !== null, 5000)
            settle()
        }

        function settle() {
            wait(0)
            wait(0)
        }

        function test_pagesAreSquare() {
            const p = page(list().currentIndex)
            verify(p)
            compare(p.width, 210)
            compare(p.height, 210)
            const area = findChild(p, "datesArea")
            compare(area.width, 210)
            compare(area.height, 152)
            const horizontal = createTemporaryObject(horizontalCalendar, root)
            compare(horizontal.calendarWidth, 300)
            compare(horizontal.calendarHeight, 300)
        }

        // Every page item of a calendar: built for a row, or pooled for reuse.
        function pageItems(c) {
            const items = []
            const children = c.view.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].monthHeader !== undefined)
                    items.push(children[i])
            }
            return items
        }

        // A page is some three hundred items: only the shown pages and a neighbour are built, also when
        // the calendar gets its size after it was made.
        function test_onlyShownPagesAndTheirNeighboursAreBuilt() {
            const c = createTemporaryObject(unsizedCalendar, root)
            wait(0)
            compare(pageItems(c).length, 0, "no pages without a size")
            c.width = 210
            c.height = 720
            tryCompare(c.view, "count", 25)
            c.view.currentIndex = 12
            c.view.positionViewAtIndex(12, ListView.Beginning)
            // Rows 12 to 15 are shown (720 / 210).
            const builtRows = () => [...Array(25).keys()].filter(row => c.view.itemAtIndex(row) !== null)
            // The list readies the next page in the direction it last moved.
            tryVerify(() => builtRows().indexOf(16) >= 0, 5000, "the next page is ready for a paging scroll")
            wait(100)
            const rows = builtRows()
            verify(rows.every(row => row >= 11 && row <= 16), "built rows " + rows)
            for (let row = 12; row <= 15; ++row)
                verify(rows.indexOf(row) >= 0, "shown row " + row)
            verify(pageItems(c).length <= 12, "pages made in all: " + pageItems(c).length)
            compare(c.view.itemAtIndex(12).y, c.view.contentY, "row 12 at the start edge")
            compare(c.view.itemAtIndex(12).height, 210)
        }

        function test_moveToDate_data() {
            return [
                { tag: "first month", row: 0, day: 15 },
                { tag: "last month", row: 24, day: 28 },
                { tag: "today's month, 1st", row: 12, day: 1 },
                { tag: "middle, last day", row: 7, day: 28 },
            ]
        }

        function test_moveToDate(data) {
            list().currentIndex = data.row === 12 ? 3 : 12
            list().positionViewAtIndex(list().currentIndex, ListView.Beginning)
            const iso = dayOfRow(data.row, data.day)
            calendar.moveToDate(new Date(iso + "T00:00:00Z"))
            compare(list().currentIndex, data.row === 12 ? 3 : 12, "deferred to a later turn")
            tryCompare(list(), "currentIndex", data.row)
            // Positioned at once, not after the 500 ms move.
            const expectedY = data.row * 210 + list().originY
            compare(list().contentY, expectedY)
        }

        function test_controllerMovesFollowTheFocus_data() {
            return [
                { tag: "monday first", firstDay: 1 },
                { tag: "saturday first", firstDay: 6 },
                { tag: "sunday first", firstDay: 7 },
            ]
        }

        // The controller's move after a date gains focus, through kvcmonth, under each first day.
        function test_controllerMovesFollowTheFocus(data) {
            setFirstDay(data.firstDay)
            list().currentIndex = 2
            const iso = dayOfRow(20, 10)
            kvcmgr.onMoveToDate(new Date(iso + "T00:00:00Z"))
            tryCompare(list(), "currentIndex", 20)
            compare(isoOf(monthFixture.focusedDate()), iso)
        }

        // Dates of the weekly, holiday and default schedules lie in 2006: the page stays.
        function test_aDateNoMonthHoldsKeepsThePage_data() {
            return [
                { tag: "day of week", kind: 8 },
                { tag: "holiday", kind: 16 },
                { tag: "default", kind: 32 },
            ]
        }

        function test_aDateNoMonthHoldsKeepsThePage(data) {
            list().currentIndex = 9
            list().positionViewAtIndex(9, ListView.Beginning)
            monthFixture.showKindInMainView(data.kind)
            compare(monthFixture.mainViewKind(), data.kind)
            wait(150)
            calendar.moveToDate(new Date("2006-07-10T00:00:00Z"))
            calendar.moveToDate(new Date(NaN))
            wait(150)
            compare(list().currentIndex, 9)
            compare(list().contentY, 9 * 210 + list().originY)
        }

        function test_twoRequestsInOneTurnRunInOrder() {
            list().currentIndex = 0
            const seen = []
            const watch = () => seen.push(list().currentIndex)
            list().currentIndexChanged.connect(watch)
            calendar.moveToDate(new Date(dayOfRow(5, 3) + "T00:00:00Z"))
            calendar.moveToDate(new Date(dayOfRow(17, 3) + "T00:00:00Z"))
            tryVerify(() => seen.length >= 2)
            list().currentIndexChanged.disconnect(watch)
            compare(seen, [5, 17])
        }

        function test_moveToTodayShowsTodaysMonth() {
            list().currentIndex = 0
            const today = monthFixture.onOneDay(() => calendar.moveToToday())
            tryCompare(list(), "currentIndex", kvcmonth.indexOf(today))
        }

        function test_currentPageBarFollowsTheCurrentRow() {
            list().currentIndex = 12
            list().positionViewAtIndex(12, ListView.Beginning)
            verify(findChild(page(12), "currentPageBar").visible)
            list().currentIndex = 13
            verify(!findChild(page(12), "currentPageBar").visible)
            verify(findChild(page(13), "currentPageBar").visible)
            tryCompare(list(), "contentY", 13 * 210 + list().originY, 2000, "scrolls one page")
        }

        function test_weekRow_data() {
            return [
                { tag: "monday", firstDay: 1, order: [1, 2, 3, 4, 5, 6, 7] },
                { tag: "saturday", firstDay: 6, order: [6, 7, 1, 2, 3, 4, 5] },
                { tag: "sunday", firstDay: 7, order: [7, 1, 2, 3, 4, 5, 6] },
            ]
        }

        function test_weekRow(data) {
            setFirstDay(data.firstDay)
            const row = findChild(page(list().currentIndex), "weekArea")
            let cells = []
            for (let i = 0; i < row.children.length; ++i) {
                if (row.children[i].dayOfWeek !== undefined)
                    cells.push(row.children[i])
            }
            cells.sort((a, b) => a.x - b.x)
            compare(cells.map(c => c.dayOfWeek), data.order)
            for (let i = 0; i < 7; ++i) {
                const c = cells[i]
                compare(c.label.text, kvcmonth.getDayOfWeekShortNameByNumber(c.dayOfWeek))
                const expected = c.dayOfWeek === 7 ? calendar.holidayTextColor
                               : c.dayOfWeek === 6 ? calendar.saturdayTextColor : calendar.textColor
                verify(Qt.colorEqual(c.label.color, expected), "label colour of " + c.dayOfWeek)
                compare(findChild(c, "separator").visible, i !== 6, "separator of " + c.dayOfWeek)
            }
        }

        function test_cellsArePlacedByWeekdayPosition_data() {
            return [ { tag: "monday", firstDay: 1 }, { tag: "wednesday", firstDay: 3 }, { tag: "sunday", firstDay: 7 } ]
        }

        function test_cellsArePlacedByWeekdayPosition(data) {
            setFirstDay(data.firstDay)
            const p = page(list().currentIndex)
            const area = findChild(p, "datesArea")
            let cells = 0
            for (let i = 0; i < area.children.length; ++i) {
                const c = area.children[i]
                if (c.itemType !== "MonthCellItem")
                    continue
                ++cells
                const position = (c.dayOfWeek - data.firstDay + 7) % 7
                fuzzyCompare(c.x, area.cellWidth * position, 0.01)
                fuzzyCompare(c.y, area.cellHeight * Math.floor(c.index / 7), 0.01)
                compare(findChild(c, "leftGridLine").visible, c.dayOfWeek === data.firstDay)
                if (c.index === 0)
                    compare(c.dayOfWeek, data.firstDay, "rows start on the first day")
            }
            verify(cells === 28 || cells === 35 || cells === 42)
        }

        function test_pagingSelectingAndEditingNeverReset() {
            monthFixture.watchResets()
            const row = list().currentIndex
            // Paging: a step, a jump, a drag.
            list().currentIndex = row + 1
            tryCompare(list(), "moving", false, 2000)
            calendar.moveToDate(new Date(dayOfRow(3, 2) + "T00:00:00Z"))
            tryCompare(list(), "currentIndex", 3)
            mouseDrag(list(), 100, 400, 0, -260)
            tryCompare(list(), "moving", false, 3000)
            // Selecting: click, Ctrl-click, Shift-click.
            const r = list().currentIndex
            const a = cell(r, dayOfRow(r, 10))
            const b = cell(r, dayOfRow(r, 12))
            mouseClick(a)
            mouseClick(b, 5, 5, Qt.LeftButton, Qt.ControlModifier)
            mouseClick(a, 5, 5, Qt.LeftButton, Qt.ShiftModifier)
            settle()
            // Editing: a slot added and taken back.
            const edited = new Date(dayOfRow(r, 10) + "T00:00:00Z")
            verify(monthFixture.addSlot(edited, 9, 10))
            tryCompare(cell(r, dayOfRow(r, 10)), "urlsCount", 1)
            verify(monthFixture.removeSlotsWithUndo(edited))
            tryCompare(cell(r, dayOfRow(r, 10)), "urlsCount", 0)
            monthFixture.undo()
            tryCompare(cell(r, dayOfRow(r, 10)), "urlsCount", 1)
            monthFixture.redo()
            tryCompare(cell(r, dayOfRow(r, 10)), "urlsCount", 0)
            compare(monthFixture.resets(), 0, "no model reset while paging, selecting and editing")
            // A change of the first day rebuilds.
            monthFixture.setFirstDayOfWeek(kvcmgr.firstDayOfWeek === 1 ? 7 : 1)
            tryVerify(() => monthFixture.resets() > 0, 5000)
        }

        function test_plainClickFocusesSelectsAndMovesTheMainView() {
            const r = list().currentIndex
            const iso = dayOfRow(r, 14)
            const c = cell(r, iso)
            const spy = moveSpy
            mouseClick(c)
            compare(isoOf(monthFixture.focusedDate()), iso)
            verify(c.selected)
            verify(c.focused)
            verify(spy.count >= 1)
            compare(isoOf(spy.signalArguments[spy.count - 1][0]), iso)
            tryCompare(findChild(c, "focusedHighlight"), "opacity", 1.0)
            tryCompare(findChild(c, "selectionFill"), "opacity", 1.0)
        }

        function test_clickOnTheNextMonthsDateTurnsThePage() {
            // The first page from row 10 whose last row shows days of the next month.
            let r = 10
            let outside = null
            for (; r < 24 && !outside; ++r) {
                list().currentIndex = r
                list().positionViewAtIndex(r, ListView.Beginning)
                const area = findChild(page(r), "datesArea")
                for (let i = 0; i < area.children.length; ++i) {
                    const c = area.children[i]
                    if (c.itemType === "MonthCellItem" && !c.isInThisMonth && c.index > 20)
                        outside = c
                }
            }
            --r
            verify(outside)
            mouseClick(outside)
            tryCompare(list(), "currentIndex", r + 1)
            compare(list().contentY, (r + 1) * 210 + list().originY)
        }

        function test_ctrlAndShiftClicks() {
            const r = list().currentIndex
            const a = cell(r, dayOfRow(r, 5))
            const b = cell(r, dayOfRow(r, 8))
            mouseClick(a)
            // Ctrl on the only selected date changes nothing.
            mouseClick(a, 5, 5, Qt.LeftButton, Qt.ControlModifier)
            verify(a.selected)
            mouseClick(b, 5, 5, Qt.LeftButton, Qt.ControlModifier)
            verify(a.selected && b.selected)
            compare(isoOf(monthFixture.focusedDate()), dayOfRow(r, 8))
            mouseClick(b, 5, 5, Qt.LeftButton, Qt.ControlModifier | Qt.ShiftModifier)
            verify(!b.selected)
            compare(isoOf(monthFixture.focusedDate()), dayOfRow(r, 5))
            // Shift selects the range from the focused date and leaves the focus.
            mouseClick(b, 5, 5, Qt.LeftButton, Qt.ShiftModifier)
            for (let d = 5; d <= 8; ++d)
                verify(cell(r, dayOfRow(r, d)).selected, "day " + d)
            compare(isoOf(monthFixture.focusedDate()), dayOfRow(r, 5))
        }

        function test_rightClickOpensTheMenuAndKeepsTheSelection() {
            const r = list().currentIndex
            const a = cell(r, dayOfRow(r, 3))
            const b = cell(r, dayOfRow(r, 4))
            mouseClick(a)
            mousePress(b, 5, 5, Qt.RightButton)
            verify(b.pressed)
            mouseRelease(b, 5, 5, Qt.RightButton)
            verify(!b.pressed)
            verify(a.selected && !b.selected)
            compare(isoOf(monthFixture.focusedDate()), dayOfRow(r, 3))
            tryVerify(() => calendar.contextMenu !== null && calendar.contextMenu.opened)
            calendar.contextMenu.close()
        }

        function test_doubleClickSwitchesTheMainViewAfterTheEvent() {
            monthFixture.showKindInMainView(16)
            compare(monthFixture.mainViewKind(), 16)
            const r = list().currentIndex
            const c = cell(r, dayOfRow(r, 6))
            mouseDoubleClickSequence(c)
            tryVerify(() => monthFixture.mainViewKind() === 1)
            compare(isoOf(monthFixture.focusedDate()), dayOfRow(r, 6), "the first click acted as a click")
        }

        function test_cancelledPressClearsTheFill() {
            const r = list().currentIndex
            const c = cell(r, dayOfRow(r, 9))
            mousePress(c, 5, 5)
            verify(c.pressed)
            // The list takes the press over as a drag pages.
            mouseMove(c, 5, -40)
            mouseMove(c, 5, -120)
            mouseRelease(c, 5, -120)
            verify(!c.pressed)
            tryCompare(findChild(c, "pressFill"), "opacity", 0)
        }

        function test_markersKeepTheirSlotsAndDescribeTheDate() {
            const r = list().currentIndex
            const iso = dayOfRow(r, 11)
            verify(monthFixture.addSlot(new Date(iso + "T00:00:00Z"), 8, 9))
            verify(monthFixture.addSlot(new Date(iso + "T00:00:00Z"), 10, 11))
            const c = cell(r, iso)
            tryCompare(c, "urlsCount", 2)
            const time = findChild(c, "markerHasTime")
            verify(!findChild(c, "markerHasDefault").visible)
            verify(time.visible)
            compare(time.y, c.markerHeight + 2, "second slot with the first empty")
            verify(time.width >= 4 && time.height >= 3)
            compare(c.markersToolTipText(),
                    kvcmgr.getYearMonthDayWeekShortName(c.date) + "\n- 2 timed schedules")
            // No tool tip exists until the pointer asks for it.
            compare(findChild(c, "markersToolTip"), null)
            compare(findChild(c, "dayToolTip"), null)
            mouseMove(c, 4, 5)
            tryVerify(() => findChild(c, "markersToolTip") !== null)
            verify(monthFixture.removeSlotsWithUndo(new Date(iso + "T00:00:00Z")))
        }

        // The cell's own pointer handling leaves the schedule-type icon its tool tip.
        function test_scheduleTypeIconKeepsItsToolTip() {
            const r = list().currentIndex
            const c = cell(r, dayOfRow(r, 20))
            const icon = findChild(c, "scheduleTypeIcon")
            verify(icon.visible)
            verify(!icon.toolTipMade)
            mouseMove(c, icon.x + icon.width / 2, icon.y + icon.height / 2)
            tryVerify(() => icon.toolTipMade)
            mouseMove(c, 2, c.height - 3)
            tryVerify(() => !icon.toolTipMade)
        }

        function test_holidayNamesArePlainText() {
            const r = list().currentIndex
            const iso = dayOfRow(r, 16)
            const name = "<b>Festival</b><img src=\"file:///x.png\">"
            monthFixture.setHolidayName(new Date(iso + "T00:00:00Z"), name)
            const c = cell(r, iso)
            tryCompare(c, "holidayName", name)
            verify(c.isHoliday)
            verify(Qt.colorEqual(findChild(c, "dayText").color, calendar.holidayTextColor))
            mouseMove(c, c.width / 2, c.height / 2)
            let tip = null
            tryVerify(() => (tip = findChild(c, "dayToolTip")) !== null)
            compare(tip.text, name)
            compare(tip.contentItem.textFormat, Text.PlainText)
            monthFixture.setHolidayName(new Date(iso + "T00:00:00Z"), "")
        }

        function test_todayUnderline_data() {
            return [
                { tag: "single digit", day: 5, shifted: false },
                { tag: "ten", day: 10, shifted: true },
                { tag: "nineteen", day: 19, shifted: true },
                { tag: "twenty", day: 20, shifted: false },
                { tag: "thirty-one", day: 28, shifted: false },
            ]
        }

        // Centred, lowered by half the text height, and nudged right for 10 to 19 only.
        function test_todayUnderline(data) {
            const r = list().currentIndex
            const c = cell(r, dayOfRow(r, data.day))
            const line = findChild(c, "todayUnderline")
            const centred = (c.width - line.width) / 2
            fuzzyCompare(line.x, centred + (data.shifted ? line.width * 0.05 : 0), 0.01)
            verify(line.y > (c.height - line.height) / 2)
            fuzzyCompare(line.width, c.dayAdvance * 1.2, 0.01)
            verify(c.dayAdvance > 0)
        }

        // A cell decides whether it shows today when it is made: a calendar made here shows today's month,
        // and the case takes today from the cells it marks.
        function test_todayTooltipWinsOverTheHolidayName() {
            let row = -1
            const today = monthFixture.onOneDay(() => {
                calendar = createTemporaryObject(horizontalCalendar, root)
                tryVerify(() => list().count === 25, 5000)
                row = kvcmonth.indexOf(monthFixture.today())
                list().currentIndex = row
                list().positionViewAtIndex(row, ListView.Beginning)
                tryVerify(() => page(row) !== null, 5000, "today's page is made")
            })
            const area = findChild(page(row), "datesArea")
            const marked = []
            for (let i = 0; i < area.children.length; ++i) {
                const each = area.children[i]
                if (each.itemType === "MonthCellItem" && each.isToday)
                    marked.push(isoOf(each.date))
            }
            compare(marked, [isoOf(today)], "the cells marked as today")
            const c = cell(row, isoOf(today))
            monthFixture.setHolidayName(today, "Founding Day")
            tryCompare(c, "holidayName", "Founding Day")
            verify(c.isToday)
            compare(c.dayToolTipText, "Today")
            const line = findChild(c, "todayUnderline")
            verify(Qt.colorEqual(line.border.color, calendar.holidayTextColor))
            monthFixture.setHolidayName(today, "")
        }

        function test_dayNumberColours() {
            const r = list().currentIndex
            const p = page(r)
            const area = findChild(p, "datesArea")
            for (let i = 0; i < area.children.length; ++i) {
                const c = area.children[i]
                if (c.itemType !== "MonthCellItem")
                    continue
                const base = c.isHoliday ? calendar.holidayTextColor
                           : c.dayOfWeek === 6 ? calendar.saturdayTextColor : calendar.textColor
                const shown = findChild(c, "dayText").color
                verify(Qt.colorEqual(Qt.rgba(shown.r, shown.g, shown.b, 1), Qt.rgba(base.r, base.g, base.b, 1)), c.day)
                fuzzyCompare(shown.a, c.isInThisMonth ? 1.0 : 0.3, 0.01)
                if (c.dayOfWeek === 7)
                    verify(c.isHoliday, "Sunday counts as a holiday")
            }
        }
    }
}
