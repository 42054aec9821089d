import QtQuick
import QtTest
import Korvanta.Control
import OrvaCommon

// Pictures of day columns with slots, a trigger, a whole-day slot and a drag in progress, in the light and
// dark themes and in English and Japanese, saved for a person to look at; each also checks a few pixels
// of the theme.
Item {
    id: testRoot
    width: 800
    height: 620

    Component {
        id: hostComponent
        SlotsHost {}
    }

    TestCase {
        name: "Shots"
        when: windowShown

        // The controller focuses today a moment after it has loaded; a date focused before that loses the
        // focus, and its slot the selection, in the middle of the drag.
        function initTestCase() {
            verify(loadWatch.waitForTodayMove(), "the load's move to today")
            verify(loadWatch.isDayOfLoad(kvcmodel.focusedDate), "the load focused its today, not "
                   + Qt.formatDate(kvcmodel.focusedDate, "yyyy-MM-dd"))
        }

        function cleanup() {
            slotsTest.useLanguage("")
            slotsTest.useLight()
        }

        function test_shots_data() {
            return [
                { tag: "light-en", dark: false, lang: "" },
                { tag: "dark-en", dark: true, lang: "" },
                { tag: "light-ja", dark: false, lang: "ja" },
                { tag: "dark-ja", dark: true, lang: "ja" },
            ]
        }

        function test_shots(data) {
            slotsTest.clearAll()
            if (data.dark)
                slotsTest.useDark()
            verify(slotsTest.useLanguage(data.lang))
            kvcmodel.changeMainViewModelToDates()
            const day = slotsTest.futureDate(1, 2)
            const host = createTemporaryObject(hostComponent, testRoot, { darkTheme: data.dark })
            tryVerify(function() { return host.showDate(day) }, 3000)
            kvcmodel.select(day)
            kvcmodel.focus(day)
            const other = slotsTest.futureDate(2, 2)
            verify(slotsTest.addSlot(DateInfoDefs.DIT_Date, day, 60, 150, "Morning loop", "/signage/morning"))
            const moved = slotsTest.addSlot(DateInfoDefs.DIT_Date, day, 180, 240, "Lunch <b>menu</b>", "")
            verify(moved)
            verify(slotsTest.addSlot(DateInfoDefs.DIT_Date, day, 300, 303, "Restart", "", KvTimeInfoDefs.TIT_Trigger))
            verify(slotsTest.addSlot(DateInfoDefs.DIT_Date, day, 420, 428, "Short", "/signage/short"))
            verify(slotsTest.addWholeDaySlot(DateInfoDefs.DIT_Date, other, "/signage/all-day"))
            verify(slotsTest.addSlot(DateInfoDefs.DIT_Date, other, 120, 240, "Afternoon", "/signage/afternoon"))
            tryVerify(function() { return host.column(day) !== null && host.column(day).slotRepeater.count === 4 }, 2000)
            const column = host.column(day)
            let item = null
            for (let i = 0; i < column.slotRepeater.count; ++i) {
                if (column.slotRepeater.itemAt(i).timeInfo === moved)
                    item = column.slotRepeater.itemAt(i)
            }
            verify(item)
            // A drag in progress: the lunch slot pulled down by 40 minutes.
            const p = item.mapToItem(host, item.width / 2, 30)
            mousePress(host, p.x, p.y)
            wait(350)
            mouseMove(host, p.x, p.y + 20, -1, Qt.LeftButton)
            compare(moved.fromTimeMinutes, 200)
            mouseMove(host, p.x, p.y + 40, -1, Qt.LeftButton)
            // Past the 300 ms gate every move applies the whole distance from the press.
            compare(moved.fromTimeMinutes, 220)
            compare(moved.toTimeMinutes, 280)
            compare(item.y, 64 + 220)
            wait(150)
            const image = grabImage(host)
            image.save(slotsTest.outputPath("daycolumns-" + data.tag + ".png"))
            // The column's background follows the theme.
            const pt = column.mapToItem(host, column.width / 2, 540)
            const bg = image.pixel(pt.x, pt.y)
            compare(bg.hslLightness < 0.5, data.dark)
            mouseRelease(host, p.x, p.y + 40)
        }
    }
}
