import QtQuick
import QtTest
import Main
import OrvaCommon

// The schedule-type icon over the real controller's date infos: which image and tool tip it shows for
// each kind of applied schedule, the weekday image by its place in the configured week, the theme's
// colours and a tool tip made only while the pointer rests on the image.
Item {
    id: host
    width: 200
    height: 200

    Component {
        id: iconComponent
        KvScheduleTypeIcon {
            x: 50
            y: 50
            width: 24
            height: 24
        }
    }

    TestCase {
        name: "ScheduleTypeIcon"
        when: windowShown

        // The load focuses today and moves the views there a moment after it returns: a case that ran
        // meanwhile would lose its own focused date to that move.
        function initTestCase() {
            verify(loadWatch.waitForTodayMove(), "the load's move to today")
        }

        function init() {
            slotsTest.clearAll()
            slotsTest.useLight()
            if (kvcmgr.firstDayOfWeek !== Qt.Sunday) {
                slotsTest.setFirstDayOfWeek(Qt.Sunday)
                tryCompare(kvcmgr, "firstDayOfWeek", Qt.Sunday, 3000)
            }
            failOnWarning(/.?/)
        }

        function cleanupTestCase() {
            slotsTest.clearAll()
            slotsTest.useLight()
        }

        function makeIcon(info) {
            const icon = createTemporaryObject(iconComponent, host, { dateInfo: info })
            verify(icon)
            return icon
        }

        // Fixtures: the kinds that hold slots; the date shown (a calendar date of a weekday, or a
        // schedule's own date).
        function test_imageAndToolTip_data() {
            return [
                { tag: "empty date", slots: [], kind: DateInfoDefs.DIT_Date, dow: 3,
                  image: "qrc:/images/blank_schedule.svg", tip: "No schedule assigned for this date." },
                { tag: "date with its own slots", slots: [DateInfoDefs.DIT_Date], kind: DateInfoDefs.DIT_Date, dow: 3,
                  image: "", tip: "" },
                { tag: "weekday schedule applies", slots: [DateInfoDefs.DIT_DayOfWeek, DateInfoDefs.DIT_Default],
                  kind: DateInfoDefs.DIT_Date, dow: 3,
                  image: "qrc:/images/dayofweek_4.svg", tip: "Wednesday's schedule will be applied." },
                { tag: "default schedule applies", slots: [DateInfoDefs.DIT_Default], kind: DateInfoDefs.DIT_Date, dow: 3,
                  image: "qrc:/images/default_schedule.svg", tip: "Default schedule will be applied." },
                { tag: "empty weekday schedule", slots: [], kind: DateInfoDefs.DIT_DayOfWeek, dow: 5,
                  image: "qrc:/images/blank_schedule.svg", tip: "No schedule assigned for this day." },
                { tag: "empty weekday over default", slots: [DateInfoDefs.DIT_Default], kind: DateInfoDefs.DIT_DayOfWeek, dow: 5,
                  image: "qrc:/images/default_schedule.svg", tip: "Default schedule will be applied." },
                { tag: "weekday schedule with slots", slots: [DateInfoDefs.DIT_DayOfWeek], kind: DateInfoDefs.DIT_DayOfWeek, dow: 5,
                  image: "qrc:/images/dayofweek_6.svg", tip: "Friday's schedule will be applied." },
                { tag: "holiday schedule with slots", slots: [DateInfoDefs.DIT_Holiday], kind: DateInfoDefs.DIT_Holiday, dow: 7,
                  image: "qrc:/images/holiday_schedule.svg", tip: "Holiday's schedule will be applied." },
                { tag: "empty holiday schedule", slots: [], kind: DateInfoDefs.DIT_Holiday, dow: 7,
                  image: "qrc:/images/blank_schedule.svg", tip: "No schedule assigned for this day." },
                { tag: "default schedule with slots", slots: [DateInfoDefs.DIT_Default], kind: DateInfoDefs.DIT_Default, dow: 6,
                  image: "qrc:/images/default_schedule.svg", tip: "Default schedule will be applied." },
            ]
        }

        function test_imageAndToolTip(data) {
            const date = data.kind === DateInfoDefs.DIT_Date ? slotsTest.futureDate(data.dow, 2)
                                                               : slotsTest.templateDate(data.kind, data.dow)
            for (const kind of data.slots) {
                const slotDate = kind === DateInfoDefs.DIT_Date ? date : slotsTest.templateDate(kind, data.dow)
                verify(slotsTest.addSlot(kind, slotDate, 600, 660, "slot", "/data/a"))
            }
            const info = slotsTest.dateInfo(data.kind, date)
            verify(info)
            const icon = makeIcon(info)
            tryCompare(icon, "iconUrl", data.image, 2000)
            compare(icon.toolTipText, data.tip)
            // The icon keeps its place even when it draws nothing.
            verify(icon.visible)
            compare(findChild(icon, "scheduleTypeImage").visible, data.image !== "")
        }

        // The image follows the weekday's place in the configured week; the tool tip names the weekday.
        function test_weekdayPosition_data() {
            return [
                { tag: "Monday first, Monday", first: Qt.Monday, dow: 1, image: 1, tip: "Monday's schedule will be applied." },
                { tag: "Monday first, Sunday", first: Qt.Monday, dow: 7, image: 7, tip: "Sunday's schedule will be applied." },
                { tag: "Sunday first, Sunday", first: Qt.Sunday, dow: 7, image: 1, tip: "Sunday's schedule will be applied." },
                { tag: "Sunday first, Saturday", first: Qt.Sunday, dow: 6, image: 7, tip: "Saturday's schedule will be applied." },
                { tag: "Wednesday first, Wednesday", first: Qt.Wednesday, dow: 3, image: 1, tip: "Wednesday's schedule will be applied." },
                { tag: "Wednesday first, Tuesday", first: Qt.Wednesday, dow: 2, image: 7, tip: "Tuesday's schedule will be applied." },
            ]
        }

        function test_weekdayPosition(data) {
            slotsTest.setFirstDayOfWeek(data.first)
            tryCompare(kvcmgr, "firstDayOfWeek", data.first, 3000)
            verify(slotsTest.addSlot(DateInfoDefs.DIT_DayOfWeek, slotsTest.templateDate(DateInfoDefs.DIT_DayOfWeek, data.dow),
                                     60, 120, "weekday", "/data/w"))
            const icon = makeIcon(slotsTest.dateInfo(DateInfoDefs.DIT_DayOfWeek, slotsTest.templateDate(DateInfoDefs.DIT_DayOfWeek, data.dow)))
            tryCompare(icon, "iconUrl", "qrc:/images/dayofweek_%1.svg".arg(data.image), 2000)
            compare(icon.toolTipText, data.tip)
        }

        // An icon that lives on through a change of the first day of the week shows the new place.
        function test_positionFollowsFirstDayOfWeek() {
            const date = slotsTest.futureDate(3, 2)
            verify(slotsTest.addSlot(DateInfoDefs.DIT_DayOfWeek, slotsTest.templateDate(DateInfoDefs.DIT_DayOfWeek, 3),
                                     60, 120, "weekday", "/data/w"))
            const icon = makeIcon(slotsTest.dateInfo(DateInfoDefs.DIT_Date, date))
            tryCompare(icon, "iconUrl", "qrc:/images/dayofweek_4.svg", 2000)
            slotsTest.setFirstDayOfWeek(Qt.Wednesday)
            tryCompare(icon, "iconUrl", "qrc:/images/dayofweek_1.svg", 3000)
            compare(icon.toolTipText, "Wednesday's schedule will be applied.")
        }

        function test_themeColours_data() {
            return [
                { tag: "light", dark: false, dow: "#2e8b57", blankIsDark: true, holiday: "#ff0000", def: "#000080" },
                { tag: "dark", dark: true, dow: "#66cdaa", blankIsDark: false, holiday: "#ff6347", def: "#b0c4de" },
            ]
        }

        function test_themeColours(data) {
            const icon = makeIcon(null)
            verify(!icon.visible)
            if (data.dark)
                slotsTest.useDark()
            tryCompare(icon, "darkTheme", data.dark, 2000)
            compare(String(icon.colorDayOfWeek), data.dow)
            compare(String(icon.colorHoliday), data.holiday)
            compare(String(icon.colorDefault), data.def)
            compare(icon.colorBlank.hslLightness < 0.5, data.blankIsDark)
            // The shown image takes the colour of its kind.
            verify(slotsTest.addSlot(DateInfoDefs.DIT_Holiday, slotsTest.templateDate(DateInfoDefs.DIT_Holiday), 60, 120, "h", "/h"))
            icon.dateInfo = slotsTest.dateInfo(DateInfoDefs.DIT_Holiday, slotsTest.templateDate(DateInfoDefs.DIT_Holiday))
            tryCompare(icon, "iconUrl", "qrc:/images/holiday_schedule.svg", 2000)
            compare(String(findChild(icon, "scheduleTypeImage").iconColor), data.holiday)
        }

        function test_opacity() {
            const icon = makeIcon(slotsTest.dateInfo(DateInfoDefs.DIT_Date, slotsTest.futureDate(2, 2)))
            const image = findChild(icon, "scheduleTypeImage")
            compare(image.opacity, 1.0)
            icon.normalOpacity = false
            compare(image.opacity, 0.3)
        }

        // No tool tip exists before the pointer rests on the image; one opens after a second of hovering.
        function test_toolTipOnDemand() {
            const icon = makeIcon(slotsTest.dateInfo(DateInfoDefs.DIT_Date, slotsTest.futureDate(2, 2)))
            tryCompare(icon, "iconUrl", "qrc:/images/blank_schedule.svg", 2000)
            verify(!icon.toolTipShown)
            verify(!icon.toolTipMade)
            mouseMove(host, 62, 62)
            tryCompare(icon, "toolTipShown", true, 4000)
            mouseMove(host, 150, 150)
            tryCompare(icon, "toolTipShown", false, 4000)
        }
    }
}
