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

        // Grabs the panels; with KV_TEST_OUTPUT set, the picture is saved there for looking at.
        function shoot(name) {
            let grabbed = false
            let saved = false
            const dir = monthFixture.outputDir()
            rootItem.grabToImage(function(result) {
                grabbed = true
                saved = dir === "" || result.saveToFile(dir + "/" + name + ".png")
            })
            tryVerify(() => grabbed, 5000, "grabbed " + name)
            verify(saved, "saved " + name)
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
            // The pictures show this month's page in both panels.
            const row = kvcmonth.indexOf(day(12))
            verify(row >= 0)
            tryCompare(panel.calendar.view, "currentIndex", row, 5000)
            tryCompare(leftPanel.calendar.view, "currentIndex", row, 5000)
            for (const dark of [false, true]) {
                monthFixture.setDarkPalette(dark)
                rootItem.darkMode = dark
                monthFixture.setShift(dark)
                tryCompare(panel, "darkTheme", dark)
                tryCompare(leftPanel, "darkTheme", dark)
                // The page in the picture is the current one, drawn.
                tryVerify(() => panel.calendar.view.itemAtIndex(row) !== null
                          && !panel.calendar.view.moving && !leftPanel.calendar.view.moving, 5000)
                shoot("month_" + (dark ? "dark" : "light") + "_" + Qt.locale().name)
            }
            monthFixture.setShift(false)
        }
    }
}
