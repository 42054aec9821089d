import QtQuick
import QtTest
import Main

// Pictures of the month-view panel in the light and the dark theme, to be looked at (KV_TEST_OUTPUT).
Item {
    id: rootItem
    width: 560
    height: 820
    property bool darkMode: false

    Row {
        KvCalendarArea {
            id: panel
            width: 260
            height: 820
        }
        KvCalendarArea {
            id: leftPanel
            width: 300
            height: 820
            place: leftSide
        }
    }

    TestCase {
        name: "MonthShots"
        when: windowShown

        // The load focuses today and moves the views there a moment after it returns: a case that ran
        // meanwhile would lose its own focused date and page to that move.
        function initTestCase() {
            verify(loadWatch.waitForTodayMove(), "the load's move to today")
        }

        function shoot(name) {
            const dir = monthFixture.outputDir()
            if (dir === "")
                skip("KV_TEST_OUTPUT is not set")
            let saved = false
            rootItem.grabToImage(function(result) { saved = result.saveToFile(dir + "/" + name + ".png") })
            tryVerify(() => saved, 5000, "saved " + name)
        }

        function test_shots() {
            tryVerify(() => panel.calendar.view.count === 25, 5000)
            const today = monthFixture.today()
            const y = today.getUTCFullYear()
            const m = today.getUTCMonth()
            const day = (d) => new Date(Date.UTC(y, m, d))
            monthFixture.addSlot(day(3), 9, 10)
            monthFixture.addSlot(day(3), 11, 12)
            monthFixture.addSlot(day(12), 8, 9)
            monthFixture.setHolidayName(day(16), "<b>Festival</b>")
            kvcmgr.onMoveToDate(day(12))
            wait(100)
            for (const dark of [false, true]) {
                monthFixture.setDarkPalette(dark)
                rootItem.darkMode = dark
                monthFixture.setShift(dark)
                wait(200)
                shoot("month_" + (dark ? "dark" : "light") + "_" + Qt.locale().name)
            }
            monthFixture.setShift(false)
        }
    }
}
