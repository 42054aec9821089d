import QtQuick
import QtTest
import Korvanta.Control

// Runs under several system locales and time zones (see CMakeLists.txt): the names and the order of the
// boxes follow the system locale; bounds and defaults from native code keep their day in every zone.
Item {
    id: page
    width: 800
    height: 300

    Component {
        id: selectorComponent
        KvDateSelector {}
    }

    TestCase {
        name: "DateSelector"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function make(props) {
            const s = createTemporaryObject(selectorComponent, page, props)
            // The first selection runs two turns of the event loop after completion.
            tryVerify(function () { return s.dayModel.length > 0 && s.dayModel[0].name !== 10 || s.yearModel.length === 0 }, 1000)
            settle()
            return s
        }

        function values(model) {
            return model.map(e => e.value)
        }

        function same(a, y, m, d) {
            return a.getFullYear() === y && a.getMonth() === m && a.getDate() === d
        }

        // The selector updates its boxes through chained Qt.callLater steps, one turn of the event loop
        // each; every wait() runs at least one turn however busy the machine is, a single wait of some
        // milliseconds may not.
        function settle() {
            for (let i = 0; i < 8; ++i)
                wait(5)
        }

        function test_boundsLimitMonthsAndDays() {
            const s = make({ fromDate: new Date(2024, 4, 15), toDate: new Date(2026, 4, 15),
                             defaultDate: new Date(2025, 4, 15) })
            compare(values(s.yearModel), [2024, 2025, 2026])
            verify(same(s.selectedDate, 2025, 4, 15), String(s.selectedDate))
            compare(values(s.monthModel).length, 12)

            s.yearComboBox.currentIndex = 0
            settle()
            compare(values(s.monthModel), [4, 5, 6, 7, 8, 9, 10, 11])
            compare(s.monthModel[s.monthComboBox.currentIndex].value, 4)
            compare(values(s.dayModel)[0], 15)
            compare(values(s.dayModel).length, 17)

            s.yearComboBox.currentIndex = 2
            settle()
            compare(values(s.monthModel), [0, 1, 2, 3, 4])
            compare(s.monthModel[s.monthComboBox.currentIndex].value, 4)
            compare(values(s.dayModel).length, 15)
            verify(same(s.selectedDate, 2026, 4, 15), String(s.selectedDate))
        }

        function test_dayStaysValidAcrossMonths() {
            const s = make({ fromDate: new Date(2023, 0, 1), toDate: new Date(2025, 11, 31),
                             defaultDate: new Date(2024, 0, 31) })
            verify(same(s.selectedDate, 2024, 0, 31))
            s.monthComboBox.currentIndex = 1
            settle()
            verify(same(s.selectedDate, 2024, 1, 29), String(s.selectedDate))
            s.yearComboBox.currentIndex = 0
            settle()
            verify(same(s.selectedDate, 2023, 1, 28), String(s.selectedDate))
        }

        function test_dayClampsToTheBoundsOfItsMonth() {
            const s = make({ fromDate: new Date(2024, 2, 25), toDate: new Date(2024, 5, 10),
                             defaultDate: new Date(2024, 3, 20) })
            verify(same(s.selectedDate, 2024, 3, 20))
            compare(values(s.monthModel), [2, 3, 4, 5])
            s.monthComboBox.currentIndex = 0
            settle()
            verify(same(s.selectedDate, 2024, 2, 25), String(s.selectedDate))
            s.monthComboBox.currentIndex = 1
            settle()
            s.dayComboBox.currentIndex = values(s.dayModel).indexOf(20)
            s.monthComboBox.currentIndex = 3
            settle()
            verify(same(s.selectedDate, 2024, 5, 10), String(s.selectedDate))
        }

        function test_defaultInAnEarlierMonthOfALaterYear() {
            const s = make({ fromDate: new Date(2024, 11, 9), toDate: new Date(2026, 0, 1),
                             defaultDate: new Date(2025, 4, 20) })
            verify(same(s.selectedDate, 2025, 4, 20), String(s.selectedDate))
        }

        function test_defaultOutsideTheRange() {
            const s = make({ fromDate: new Date(2024, 0, 1), toDate: new Date(2024, 11, 31),
                             defaultDate: new Date(2030, 5, 1) })
            compare(s.yearComboBox.currentIndex, -1)
            verify(isNaN(s.selectedDate.getTime()))
        }

        function test_reversedBounds() {
            const s = make({ fromDate: new Date(2026, 0, 1), toDate: new Date(2024, 0, 1),
                             defaultDate: new Date(2025, 0, 1) })
            compare(s.yearModel.length, 0)
            compare(values(s.monthModel), [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11])
            verify(isNaN(s.selectedDate.getTime()))
        }

        // A QDate reaches QML at UTC midnight; west of UTC its local day is the day before.
        function test_nativeDatesKeepTheirDay() {
            const s = make({ fromDate: testDrag.nativeDate(2025, 1, 1), toDate: testDrag.nativeDate(2025, 12, 31),
                             defaultDate: testDrag.nativeDate(2025, 7, 9) })
            verify(same(s.selectedDate, 2025, 6, 9), String(s.selectedDate))
            compare(values(s.yearModel), [2025])
            // The first of January as the lower bound keeps January in the list.
            s.monthComboBox.currentIndex = 0
            settle()
            compare(values(s.dayModel)[0], 1)
            const t = make({ fromDate: testDrag.nativeDate(2025, 3, 10), toDate: testDrag.nativeDate(2025, 3, 20),
                             defaultDate: testDrag.nativeDate(2025, 3, 10) })
            compare(values(t.dayModel)[0], 10)
            compare(values(t.dayModel)[t.dayModel.length - 1], 20)
            verify(same(t.selectedDate, 2025, 2, 10), String(t.selectedDate))
        }

        function test_namesAndOrderFollowTheSystemLocale() {
            const s = make({ fromDate: new Date(2025, 0, 1), toDate: new Date(2025, 11, 31),
                             defaultDate: new Date(2025, 4, 15) })
            const locale = testDrag.systemLocaleName()
            const japanese = locale.indexOf("ja") === 0
            compare(s.yearModel[0].name, japanese ? "2025\u5e74" : "2025")
            compare(s.dayModel[14].name, japanese ? "15\u65e5" : "15")
            compare(s.monthModel[4].name, Qt.locale(locale).monthName(4, Locale.LongFormat))
            const boxes = { Y: s.yearComboBox, M: s.monthComboBox, D: s.dayComboBox }
            const expected = locale.indexOf("ja") === 0 ? "YMD" : (locale.indexOf("de") === 0 ? "DMY" : "MDY")
            const byX = ["Y", "M", "D"].sort((a, b) => boxes[a].mapToItem(page, 0, 0).x - boxes[b].mapToItem(page, 0, 0).x)
            compare(byX.join(""), expected)
            // One row: the three boxes share their top.
            compare(boxes.Y.mapToItem(page, 0, 0).y, boxes.M.mapToItem(page, 0, 0).y)
            compare(boxes.M.mapToItem(page, 0, 0).y, boxes.D.mapToItem(page, 0, 0).y)
            // Each box fits its longest name.
            verify(s.monthComboBox.implicitWidth >= 42)
        }
    }
}
