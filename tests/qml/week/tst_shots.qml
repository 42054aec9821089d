import QtQuick
import QtTest
import OrvaCommon
import Main

// Pictures of the week calendar to look at (light and dark, day and week, dates and a kind of day),
// written to KV_TEST_OUTPUT. The checks only make sure each picture shows the calendar's own colours.
TestCase {
    id: testCase
    name: "WeekShots"
    visible: true
    when: windowShown
    width: 1000
    height: 700

    Component {
        id: calendarComponent
        KvWeekCalendar {
            width: 960
            height: 640
            topMargin: 5
            leftMargin: 0
            rightMargin: 3
            bottomMargin: 3
        }
    }

    // The load focuses today a moment after it returns.
    function initTestCase() {
        verify(loadWatch.waitForTodayMove(), "the load's move to today")
    }

    function cleanup() {
        testHost.setDarkPalette(false)
    }

    function test_shots_data() {
        return [
            { tag: "week-light", dark: false, view: ViewDefs.View_Week, kind: DateInfoDefs.DIT_Date },
            { tag: "week-dark", dark: true, view: ViewDefs.View_Week, kind: DateInfoDefs.DIT_Date },
            { tag: "day-light", dark: false, view: ViewDefs.View_Day, kind: DateInfoDefs.DIT_Date },
            { tag: "day-dark", dark: true, view: ViewDefs.View_Day, kind: DateInfoDefs.DIT_Date },
            { tag: "daysofweek-dark", dark: true, view: ViewDefs.View_Week, kind: DateInfoDefs.DIT_DayOfWeek },
            { tag: "holiday-light", dark: false, view: ViewDefs.View_Day, kind: DateInfoDefs.DIT_Holiday },
            // A Wednesday (the longest English weekday) and a Thursday that is a holiday, beside its name.
            { tag: "day-wednesday-light", dark: false, view: ViewDefs.View_Day, kind: DateInfoDefs.DIT_Date, weekday: 3 },
            { tag: "day-wednesday-dark", dark: true, view: ViewDefs.View_Day, kind: DateInfoDefs.DIT_Date, weekday: 3 },
            { tag: "day-holiday-thursday-light", dark: false, view: ViewDefs.View_Day, kind: DateInfoDefs.DIT_Date,
              weekday: 4, holiday: true },
            { tag: "day-holiday-thursday-dark", dark: true, view: ViewDefs.View_Day, kind: DateInfoDefs.DIT_Date,
              weekday: 4, holiday: true },
            { tag: "week-holiday-thursday-light", dark: false, view: ViewDefs.View_Week, kind: DateInfoDefs.DIT_Date,
              weekday: 4, holiday: true },
        ]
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

    function test_shots(data) {
        testHost.setDarkPalette(data.dark)
        kvcmgr.viewType = data.view
        verify(testHost.showKind(data.kind), "the model's focus on the kind's date")
        const day = data.weekday ? weekdayFromToday(14, data.weekday) : null
        const holidayName = Qt.locale().name.startsWith("ja") ? "建国記念の日" : "Thanksgiving Day"
        if (day && data.holiday)
            testHost.setHolidayName(day, holidayName)
        const cal = createTemporaryObject(calendarComponent, testCase, { darkTheme: data.dark })
        const list = findChild(cal, "listview")
        const flick = findChild(cal, "flickable")
        const settled = function() {
            return !cal.titleSliding && !cal.viewTypeSettling && cal.pendingMoves === 0 && !list.moving
                   && cal.title !== "" && cal.title === cal.titleTarget
        }
        if (day) {
            // After the view type's own move to the focused date, which would take the day's place.
            tryVerify(settled, 3000)
            cal.moveToDate(day)
        } else {
            kvcmgr.onMoveToToday()
        }
        kvcmgr.moveToVerticalCenter(new Date(2026, 0, 1, 8, 0)) // a time of day: the date part is not read
        tryVerify(settled, 3000)
        // The grid scrolls to the time asked for.
        tryVerify(function() { return flick.centeredY > 0 && flick.contentY === flick.centeredY }, 3000)
        tryVerify(settled, 3000) // a title that changed meanwhile has slid in again
        if (day) {
            const column = list.itemAtIndex(kvcmodel.indexOf(day))
            verify(column, "the day's column")
            tryCompare(findChild(column, "holidayTitleText"), "text", data.holiday ? holidayName : "", 3000)
        }
        const image = grabImage(cal)
        // The ruler's background at its lower left is the base's background colour.
        const expected = cal.backgroundColor
        const pixel = image.pixel(10, cal.height - 10)
        verify(Math.abs(pixel.r - expected.r) < 0.02 && Math.abs(pixel.g - expected.g) < 0.02,
               "background " + pixel + " is not " + expected)
        const path = testHost.outputPath("week-" + Qt.locale().name + "-" + data.tag + ".png")
        if (path !== "")
            image.save(path)
        if (day && data.holiday)
            testHost.setHolidayName(day, "")
    }
}
