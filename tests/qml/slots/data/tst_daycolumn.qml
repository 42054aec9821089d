import QtQuick
import QtTest
import OrvaCommon

// Day columns in a stand-in week calendar over the real calendar model and controller: the press table,
// the minute of the last press, clearing slot selections, the double-click switch, the whole-day slot
// and its "+" button, widths and colours by kind and view.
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
        name: "DayColumn"
        when: windowShown

        property var host: null
        property date day
        property date next

        // The load focuses today and moves the views there a moment after it returns: a case that ran
        // meanwhile would lose its own focused date to that move.
        function initTestCase() {
            verify(loadWatch.waitForTodayMove(), "the load's move to today")
        }

        function init() {
            slotsTest.clearAll()
            kvcmodel.changeMainViewModelToDates()
            tryCompare(kvcmgr, "viewType", ViewDefs.View_Week)
            day = slotsTest.futureDate(3, 2)
            next = slotsTest.addDays(day, 1)
            host = createTemporaryObject(hostComponent, testRoot)
            verify(host)
            tryVerify(function() { return host.showDate(day) }, 3000)
            kvcmodel.select(day)
            kvcmodel.focus(day)
            tryVerify(function() { return host.column(day) !== null && host.column(next) !== null }, 2000)
            slotsTest.clearContextMenuPending()
            failOnWarning(/.?/)
        }

        function info(date) { return slotsTest.dateInfo(DateInfoDefs.DIT_Date, date) }
        function isSelected(date) { return kvcmodel.data(kvcmodel.index(kvcmodel.indexOf(date), 0), 272) }
        function pressAt(column, y, button, modifiers) {
            const p = column.mapToItem(host, column.width / 2, y)
            mouseClick(host, p.x, p.y, button, modifiers)
        }

        function test_pressTable_data() {
            return [
                { tag: "right", button: Qt.RightButton, mods: Qt.NoModifier, effect: "menu" },
                { tag: "right with Control", button: Qt.RightButton, mods: Qt.ControlModifier, effect: "menu" },
                { tag: "Meta alone", button: Qt.LeftButton, mods: Qt.MetaModifier, effect: "menu" },
                { tag: "Control alone", button: Qt.LeftButton, mods: Qt.ControlModifier, effect: "toggle" },
                { tag: "Shift alone", button: Qt.LeftButton, mods: Qt.ShiftModifier, effect: "range" },
                { tag: "Control and Shift", button: Qt.LeftButton, mods: Qt.ControlModifier | Qt.ShiftModifier, effect: "select" },
                { tag: "Control and Alt", button: Qt.LeftButton, mods: Qt.ControlModifier | Qt.AltModifier, effect: "select" },
                { tag: "Meta and Shift", button: Qt.LeftButton, mods: Qt.MetaModifier | Qt.ShiftModifier, effect: "select" },
                { tag: "plain", button: Qt.LeftButton, mods: Qt.NoModifier, effect: "select" },
            ]
        }
        function test_pressTable(data) {
            pressAt(host.column(next), 400, data.button, data.mods)
            compare(slotsTest.contextMenuPending(), data.effect === "menu")
            compare(isSelected(next), data.effect !== "menu")
            compare(isSelected(day), data.effect === "menu" || data.effect === "toggle" || data.effect === "range")
            // A menu request changes neither selection nor focus; a plain press focuses the date.
            if (data.effect === "menu")
                verify(info(day).focused)
            if (data.effect === "select")
                verify(info(next).focused)
            // Every click reports the column with the minute of its press.
            const activated = slotsTest.activatedItem()
            compare(activated.type, "WeekCalendarItem")
            compare(activated.minutesAtPressed, 400 - 64)
        }

        function test_minutesAtLastPressed_data() {
            return [
                { tag: "near the top", scroll: 0, y: 10, minutes: -54 },
                { tag: "on the 12:00 line", scroll: 300, y: 784, minutes: 720 },
                { tag: "below 24:00", scroll: 920, y: 1510, minutes: 1446 },
            ]
        }
        function test_minutesAtLastPressed(data) {
            host.flickable.contentY = data.scroll
            const column = host.column(day)
            // y is a point of the column, scroll offset included.
            pressAt(column, data.y, Qt.LeftButton, Qt.NoModifier)
            compare(column.minutesAtLastPressed, data.minutes)
            compare(slotsTest.activatedItem().minutesAtPressed, data.minutes)
        }

        function test_leftClickClearsSlotSelections_data() {
            return [ { tag: "plain", mods: Qt.NoModifier }, { tag: "Control", mods: Qt.ControlModifier } ]
        }
        function test_leftClickClearsSlotSelections(data) {
            const a = slotsTest.addSlot(DateInfoDefs.DIT_Date, day, 60, 120, "a", "/a")
            const b = slotsTest.addSlot(DateInfoDefs.DIT_Date, day, 180, 240, "b", "/b")
            a.selected = true
            b.selected = true
            pressAt(host.column(day), 500, Qt.LeftButton, data.mods)
            verify(!a.selected)
            verify(!b.selected)
        }

        function test_focusLossClearsSelections() {
            const a = slotsTest.addSlot(DateInfoDefs.DIT_Date, day, 60, 120, "a", "/a")
            a.selected = true
            kvcmodel.focus(next)
            tryVerify(function() { return !a.selected }, 1000)
        }

        // A column reused for another date clears nothing of that date: the list hands the focused
        // date's column the row of a later date, whose slot is selected.
        function test_reuseKeepsSelections() {
            const later = slotsTest.addDays(day, 7)
            const c = slotsTest.addSlot(DateInfoDefs.DIT_Date, later, 60, 120, "c", "/c")
            c.selected = true
            const column = host.column(day)
            verify(column.focused)
            column.index = kvcmodel.indexOf(later)
            column.date = later
            column.dateInfo = info(later)
            column.timeModel = info(later).timeModel()
            column.focused = false
            wait(20)
            verify(c.selected)
            verify(info(day).focused)
        }

        function test_doubleClickSwitchesToTheAppliedSchedule_data() {
            return [
                { tag: "empty date under a weekday schedule", own: false, kind: DateInfoDefs.DIT_DayOfWeek },
                { tag: "date with slots of its own", own: true, kind: DateInfoDefs.DIT_Date },
            ]
        }
        function test_doubleClickSwitchesToTheAppliedSchedule(data) {
            // The weekday schedule of a Thursday: `next` is one.
            compare(slotsTest.dayOfWeek(next), 4)
            verify(slotsTest.addSlot(DateInfoDefs.DIT_DayOfWeek, slotsTest.templateDate(DateInfoDefs.DIT_DayOfWeek, 4), 60, 120, "w", "/w"))
            if (data.own)
                verify(slotsTest.addSlot(DateInfoDefs.DIT_Date, next, 60, 120, "o", "/o"))
            const column = host.column(next)
            const p = column.mapToItem(host, column.width / 2, 500)
            mouseDoubleClickSequence(host, p.x, p.y)
            tryVerify(function() { return kvcmgr.calendarModelDateType() === data.kind }, 2000)
            wait(50)
            compare(kvcmgr.calendarModelDateType(), data.kind)
        }

        function test_addWholeDaySlot() {
            const column = host.column(next)
            const button = findChild(column, "addDefaultTimeInfoButton")
            verify(button)
            const a = slotsTest.addSlot(DateInfoDefs.DIT_Date, next, 60, 120, "a", "/a")
            a.selected = true
            const requests = slotsTest.editorRequests()
            mouseClick(button)
            const dateInfo = info(next)
            verify(dateInfo.defaultTimeInfo)
            verify(dateInfo.defaultTimeInfoSelected)
            verify(!a.selected)
            verify(dateInfo.focused)
            compare(slotsTest.editorRequests(), requests + 1)
            compare(slotsTest.editorTimeInfo(), dateInfo.defaultTimeInfo)
            verify(slotsTest.editorWithoutTime())
            compare(findChild(column, "defaultTimeInfoRect").visible, true)
            slotsTest.undo()
            compare(dateInfo.defaultTimeInfo, null)
        }

        function test_wholeDaySlotPresses() {
            verify(slotsTest.addWholeDaySlot(DateInfoDefs.DIT_Date, next, ""))
            const dateInfo = info(next)
            verify(dateInfo.defaultTimeInfo)
            const timed = slotsTest.addSlot(DateInfoDefs.DIT_Date, next, 60, 120, "a", "/a")
            const rect = findChild(host.column(next), "defaultTimeInfoRect")
            verify(rect.visible)
            // The first press on another date's slot only focuses and selects the date.
            mouseClick(rect)
            verify(dateInfo.focused)
            verify(!dateInfo.defaultTimeInfoSelected)
            compare(slotsTest.activatedItem().type, "DefaultTimeItem")
            // Then a press selects it alone among the date's slots.
            timed.selected = true
            mouseClick(rect)
            verify(dateInfo.defaultTimeInfoSelected)
            verify(!timed.selected)
            // Control toggles it.
            mouseClick(rect, 5, 5, Qt.LeftButton, Qt.ControlModifier)
            verify(!dateInfo.defaultTimeInfoSelected)
            // A right click goes to the column.
            mouseClick(rect, 5, 5, Qt.RightButton)
            verify(slotsTest.contextMenuPending())
            compare(slotsTest.activatedItem().type, "WeekCalendarItem")
            // A double click opens the editor in whole-day mode.
            const requests = slotsTest.editorRequests()
            mouseDoubleClickSequence(rect)
            tryVerify(function() { return slotsTest.editorRequests() === requests + 1 })
            compare(slotsTest.editorTimeInfo(), dateInfo.defaultTimeInfo)
            verify(slotsTest.editorWithoutTime())
        }

        function test_widthByViewAndKind_data() {
            return [
                { tag: "week of dates", view: ViewDefs.View_Week, kind: DateInfoDefs.DIT_Date, n: 7 },
                { tag: "days of the week", view: ViewDefs.View_Week, kind: DateInfoDefs.DIT_DayOfWeek, n: 7 },
                { tag: "holiday schedule", view: ViewDefs.View_Week, kind: DateInfoDefs.DIT_Holiday, n: 1 },
                { tag: "default schedule", view: ViewDefs.View_Week, kind: DateInfoDefs.DIT_Default, n: 1 },
                { tag: "day view", view: ViewDefs.View_Day, kind: DateInfoDefs.DIT_Date, n: 1 },
            ]
        }
        function test_widthByViewAndKind(data) {
            host.viewType = data.view
            const date = data.kind === DateInfoDefs.DIT_Date ? day : slotsTest.templateDate(data.kind, 1)
            kvcmgr.changeMainViewModel(data.kind, date)
            tryVerify(function() { return host.column(date) !== null }, 2000)
            compare(host.column(date).width, host.listview.width / data.n)
        }

        // Colours and titles by the stored date of each kind.
        function test_titlesAndColours_data() {
            return [
                { tag: "Saturday of the week", kind: DateInfoDefs.DIT_DayOfWeek, dow: 6, bg: "holiday", text: "saturday" },
                { tag: "Sunday of the week", kind: DateInfoDefs.DIT_DayOfWeek, dow: 7, bg: "holiday", text: "holiday" },
                { tag: "Monday of the week", kind: DateInfoDefs.DIT_DayOfWeek, dow: 1, bg: "plain", text: "plain" },
                { tag: "holiday schedule", kind: DateInfoDefs.DIT_Holiday, dow: 7, bg: "holiday", text: "holiday", title: "Holiday" },
                { tag: "default schedule", kind: DateInfoDefs.DIT_Default, dow: 6, bg: "holiday", text: "saturday", title: "Default" },
            ]
        }
        function test_titlesAndColours(data) {
            const date = slotsTest.templateDate(data.kind, data.dow)
            kvcmgr.changeMainViewModel(data.kind, date)
            tryVerify(function() { return host.column(date) !== null }, 2000)
            const column = host.column(date)
            compare(column.color, data.bg === "holiday" ? host.holidayBackgroundColor : host.backgroundColor)
            compare(column.headerTextColor, data.text === "holiday" ? host.holidayTextColor
                                           : (data.text === "saturday" ? host.saturdayTextColor : host.textColor))
            if (data.title)
                compare(column.dateText, data.title)
            else
                compare(column.dateText, column.dayOfWeekFullName)
            verify(!findChild(column, "monthEndMarker").visible)
        }

        function test_monthEndMarker() {
            const last = new Date(Date.UTC(day.getUTCFullYear(), day.getUTCMonth() + 1, 0))
            tryVerify(function() { return host.showDate(last) }, 3000)
            tryVerify(function() { return host.column(last) !== null }, 2000)
            verify(findChild(host.column(last), "monthEndMarker").visible)
            const first = new Date(Date.UTC(day.getUTCFullYear(), day.getUTCMonth() + 1, 1))
            tryVerify(function() { return host.column(first) !== null }, 2000)
            verify(!findChild(host.column(first), "monthEndMarker").visible)
        }
    }
}
