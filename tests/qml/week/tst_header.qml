import QtQuick
import QtTest
import OrvaCommon
import Main

// The week calendar's header never lets its title, date-type area and tool row overlap: every width from
// the calendar's minimum width up to a wide window, for short and long titles, with and without the room
// the main window keeps for its split buttons. The day view's weekday above the ruler shows whole, clear
// of the day's holiday name, on every day of the week, and takes or loses the holiday colour at once when a
// name is given or taken after the load. Run in English and in Japanese (other text widths).
TestCase {
    id: testCase
    name: "WeekHeader"
    visible: true
    when: windowShown
    width: 1500
    height: 500

    Component {
        id: calendarComponent
        KvWeekCalendar {
            height: 400
            leftMargin: 0
            topMargin: 5
            rightMargin: 3
            bottomMargin: 3
        }
    }

    readonly property var areaButtons: ["returnToOriginalButton", "showEffectiveButton", "changeDatesModelButton",
        "changeHolidayModelButton", "changeDaysOfWeekModelButton", "changeDefaultModelButton"]
    readonly property var toolRowButtons: ["moveToSelectedButton", "dayButton", "weekButton", "moveButtonLeft",
        "toTodayButton", "moveButtonRight"]

    // The load focuses today a moment after it returns.
    function initTestCase() {
        verify(loadWatch.waitForTodayMove(), "the load's move to today")
    }

    function rectOf(cal, item) {
        const p = item.mapToItem(cal, 0, 0)
        return { name: item.objectName, x: p.x, y: p.y, w: item.width, h: item.height }
    }
    function overlaps(r, s) {
        // Half a pixel of slack: neighbours may touch on fractional edges.
        return r.x + r.w > s.x + 0.5 && s.x + s.w > r.x + 0.5 && r.y + r.h > s.y + 0.5 && s.y + s.h > r.y + 0.5
    }
    function describe(r) {
        return r.name + " [" + r.x.toFixed(1) + ", " + r.y.toFixed(1) + ", " + r.w.toFixed(1) + " x "
               + r.h.toFixed(1) + "]"
    }

    function test_noOverlap_data() {
        return [
            { tag: "week-dates", view: ViewDefs.View_Week, kind: DateInfoDefs.DIT_Date, right: 0, left: 5 },
            { tag: "day-dates-split-buttons", view: ViewDefs.View_Day, kind: DateInfoDefs.DIT_Date, right: 12, left: 10 },
            { tag: "week-daysofweek-split-buttons", view: ViewDefs.View_Week, kind: DateInfoDefs.DIT_DayOfWeek, right: 12, left: 5 },
            { tag: "day-default", view: ViewDefs.View_Day, kind: DateInfoDefs.DIT_Default, right: 0, left: 10 },
        ]
    }

    function test_noOverlap(data) {
        kvcmgr.viewType = data.view
        if (data.kind === DateInfoDefs.DIT_Date)
            kvcmodel.changeMainViewModelToDates()
        else if (data.kind === DateInfoDefs.DIT_DayOfWeek)
            kvcmodel.changeMainViewModelToDaysOfWeek()
        else
            kvcmodel.changeMainViewModelToDefault()
        const cal = createTemporaryObject(calendarComponent, testCase, { width: 1400 })
        cal.headerButtonsLayoutRightMargin = data.right
        cal.headerTextLeftPadding = data.left
        tryVerify(function() { return !cal.titleSliding && cal.title !== "" && cal.title === cal.titleTarget
                                      && !cal.viewTypeSettling && cal.pendingMoves === 0 }, 5000)
        const layout = findChild(cal, "headerButtonsLayout")
        const title = findChild(cal, "headerText")
        const area = areaButtons.map(function(name) { return findChild(cal, name) })
        const tools = toolRowButtons.map(function(name) { return findChild(cal, name) })
        for (const button of area.concat(tools))
            verify(button && button.width > 0, "button missing or empty")

        const minimum = Math.ceil(cal.minimumWidth)
        let wrapped = 0
        let oneLine = 0
        for (let w = minimum; w <= 1400; w += 3) {
            cal.width = w
            waitForItemPolished(layout)
            const header = cal.width - cal.leftMargin - cal.rightMargin
            const titleRect = { name: "title", x: cal.leftMargin, y: cal.topMargin, w: title.width, h: title.height }
            const areaRects = area.map(function(item) { return rectOf(cal, item) })
            const toolRects = tools.map(function(item) { return rectOf(cal, item) })
            const at = " at width " + w + " (" + cal.title + ")"
            for (const r of areaRects.concat(toolRects)) {
                verify(!overlaps(r, titleRect), describe(r) + " overlaps the title " + describe(titleRect) + at)
                verify(r.x + r.w <= cal.leftMargin + header - data.right + 0.5,
                       describe(r) + " reaches past the header's free width" + at)
            }
            for (const r of areaRects)
                for (const s of toolRects)
                    verify(!overlaps(r, s), describe(r) + " overlaps " + describe(s) + at)
            compare(cal.headerHeight, cal.isLineBreak ? 60 : 33, "header height" + at)
            if (cal.isLineBreak)
                ++wrapped
            else
                ++oneLine
        }
        // Both layouts were seen: the sweep covers the second line and the single line.
        verify(wrapped > 0 && oneLine > 0, "wrapped " + wrapped + ", on one line " + oneLine)
    }

    // A date at UTC midnight (as dates from the native side arrive): the first one at least `days` after
    // today whose weekday (Monday 1 to Sunday 7) is `day`.
    function weekdayFromToday(days, day) {
        const now = new Date()
        const d = new Date(Date.UTC(now.getFullYear(), now.getMonth(), now.getDate() + days))
        while (((d.getUTCDay() + 6) % 7) + 1 !== day)
            d.setUTCDate(d.getUTCDate() + 1)
        return d
    }

    // A calendar made with `properties`, at rest on the date's column.
    function dayViewAt(date, properties) {
        const cal = createTemporaryObject(calendarComponent, testCase, properties)
        const list = findChild(cal, "listview")
        const settled = function() {
            return !cal.titleSliding && !cal.viewTypeSettling && cal.pendingMoves === 0 && !list.moving
        }
        tryVerify(settled, 5000)
        cal.moveToDate(date)
        tryCompare(list, "currentIndex", kvcmodel.indexOf(date), 5000)
        tryVerify(settled, 5000)
        return cal
    }

    function test_dayViewWeekday_data() {
        const rows = []
        for (let day = 1; day <= 7; ++day)
            rows.push({ tag: "weekday " + day, day: day })
        return rows
    }

    // The weekday of the day shown (each day a holiday here) is the whole name, laid out within its item,
    // inside the ruler, and ends clear of the column's holiday name beside it.
    function test_dayViewWeekday(data) {
        failOnWarning(/^(?!DelegateModel::cancel: index out range)/)
        kvcmgr.viewType = ViewDefs.View_Day
        verify(testHost.showKind(DateInfoDefs.DIT_Date), "the model's focus on the kind's date")
        const date = weekdayFromToday(14, data.day)
        const holidayName = "Test Eve"
        testHost.setHolidayName(date, holidayName)
        const cal = dayViewAt(date, { width: 900 })
        const list = findChild(cal, "listview")
        const column = list.itemAtIndex(list.currentIndex)
        verify(column, "the day's column")
        const holiday = findChild(column, "holidayTitleText")
        tryCompare(holiday, "text", holidayName, 5000)
        const weekday = findChild(cal, "headerSubText")
        const ruler = findChild(cal, "timeLabels")
        verify(weekday.visible)
        compare(weekday.text, kvcmodel.getDayOfWeekFullName(list.currentIndex))
        verify(weekday.text.length > 0)
        verify(!weekday.truncated, weekday.text + " is cut short")
        verify(weekday.implicitWidth <= weekday.width + 0.5,
               weekday.text + " needs " + weekday.implicitWidth + " of its " + weekday.width)
        // Still readable where it had to be made smaller to fit.
        verify(weekday.fontInfo.pixelSize >= 10, "pixel size " + weekday.fontInfo.pixelSize)
        const w = rectOf(cal, weekday)
        w.w = Math.max(w.w, weekday.contentWidth)
        const r = rectOf(cal, ruler)
        const h = rectOf(cal, holiday)
        verify(w.x >= r.x && w.x + w.w <= r.x + r.w, describe(w) + " leaves the ruler " + describe(r))
        verify(h.w > 0 && h.x >= w.x + w.w + 3, describe(w) + " runs into the holiday name " + describe(h))
        verify(!overlaps(w, h), describe(w) + " overlaps " + describe(h))
        testHost.setHolidayName(date, "")
        tryCompare(holiday, "text", "", 5000)
    }

    function test_dayViewWeekdayFollowsTheHolidayNames_data() {
        return [
            { tag: "given after the load", before: "", after: "Test Eve", dark: false },
            { tag: "taken after the load", before: "Test Eve", after: "", dark: false },
            { tag: "given after the load, dark", before: "", after: "Test Eve", dark: true },
            { tag: "taken after the load, dark", before: "Test Eve", after: "", dark: true },
        ]
    }

    // A holiday name given or taken after the load (the settings, an import) recolours the weekday of the
    // day shown at once, without a move of the view. A Wednesday: neither the Saturday nor the Sunday colour.
    function test_dayViewWeekdayFollowsTheHolidayNames(data) {
        failOnWarning(/^(?!DelegateModel::cancel: index out range)/)
        kvcmgr.viewType = ViewDefs.View_Day
        verify(testHost.showKind(DateInfoDefs.DIT_Date), "the model's focus on the kind's date")
        const date = weekdayFromToday(14, 3)
        testHost.setHolidayName(date, data.before)
        const cal = dayViewAt(date, { width: 900, darkTheme: data.dark })
        const list = findChild(cal, "listview")
        const weekday = findChild(cal, "headerSubText")
        const column = list.itemAtIndex(list.currentIndex)
        verify(column, "the day's column")
        const holiday = findChild(column, "holidayTitleText")
        // A text keeps its colour in eight bits a channel: colours are compared as their names.
        const colourOf = function(name) { return String(name !== "" ? cal.holidayTextColor : cal.textColor) }
        verify(colourOf("Test Eve") !== colourOf(""))
        tryCompare(holiday, "text", data.before, 5000)
        tryVerify(function() { return String(weekday.color) === colourOf(data.before) }, 5000,
                  "the weekday's colour before the change")
        testHost.setHolidayName(date, data.after)
        tryVerify(function() { return String(weekday.color) === colourOf(data.after) }, 5000,
                  "the weekday's colour after the change")
        // The column, the same day, shows the same.
        tryCompare(holiday, "text", data.after, 5000)
        compare(list.currentIndex, kvcmodel.indexOf(date))
        testHost.setHolidayName(date, "")
    }
}
