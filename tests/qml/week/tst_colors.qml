import QtQuick
import QtTest
import Main

// The calendar colour base: each effective colour is the light or the dark variant of its pair.
TestCase {
    id: testCase
    name: "CalendarColors"
    when: windowShown
    width: 200
    height: 200

    Component {
        id: baseComponent
        KvCalendarBase {}
    }

    // The load focuses today a moment after it returns.
    function initTestCase() {
        verify(loadWatch.waitForTodayMove(), "the load's move to today")
    }

    function init() {
        failOnWarning(/.?/)
    }

    function compareColor(actual, expected, what) {
        const e = Qt.color(expected)
        verify(Math.abs(actual.r - e.r) < 0.002 && Math.abs(actual.g - e.g) < 0.002
               && Math.abs(actual.b - e.b) < 0.002 && Math.abs(actual.a - e.a) < 0.002,
               what + ": " + actual + " is not " + e)
    }

    function test_pairs_data() {
        return [
            { tag: "border", prop: "borderColor", light: "lightgray", dark: Qt.rgba(0.3, 0.3, 0.3, 1) },
            { tag: "text", prop: "textColor", light: "black", dark: "white" },
            { tag: "background", prop: "backgroundColor", light: "white", dark: Qt.rgba(0.19, 0.19, 0.19, 1) },
            { tag: "holiday background", prop: "holidayBackgroundColor",
              light: Qt.rgba(0.97, 0.97, 0.97, 1), dark: Qt.rgba(0.21, 0.21, 0.21, 1) },
            { tag: "holiday text", prop: "holidayTextColor", light: "red", dark: Qt.rgba(1.0, 0.5, 0.4, 1) },
            { tag: "saturday text", prop: "saturdayTextColor", light: "blue", dark: Qt.rgba(0.4, 0.5, 1.0, 1) },
            { tag: "selected", prop: "selectedColor",
              light: Qt.rgba(0.0, 0.6, 1.0, 0.2), dark: Qt.rgba(0.0, 0.6, 1.0, 0.1) },
            { tag: "focused mark", prop: "focusedMarkColor",
              light: Qt.rgba(0, 0, 1, 0.5), dark: Qt.rgba(0.5, 0.5, 1, 0.8) },
            { tag: "pale text", prop: "paleTextColor", light: Qt.rgba(0, 0, 0, 0.5), dark: Qt.rgba(1, 1, 1, 0.5) },
        ]
    }

    // Switching at run time changes the colour at once; switching back restores it.
    function test_pairs(data) {
        const base = createTemporaryObject(baseComponent, testCase)
        compareColor(base[data.prop], data.light, "light")
        base.darkTheme = true
        compareColor(base[data.prop], data.dark, "dark")
        base.darkTheme = false
        compareColor(base[data.prop], data.light, "light again")
    }

    function test_defaults() {
        const base = createTemporaryObject(baseComponent, testCase)
        compareColor(base.color, "white", "fill")
        compare(base.leftMargin, 5)
        compare(base.topMargin, 5)
        compare(base.rightMargin, 5)
        compare(base.bottomMargin, 5)
        compare(base.weekNumberEnabled, false)
        base.darkTheme = true
        compareColor(base.color, Qt.rgba(0.19, 0.19, 0.19, 1), "dark fill")
        base.color = Qt.rgba(0, 0, 0, 0.6)
        base.darkTheme = false
        compareColor(base.color, Qt.rgba(0, 0, 0, 0.6), "an own fill stays")
    }

    // An overridden dark text variant reaches the text and the pale text only in the dark theme.
    function test_overrideOneVariant() {
        const base = createTemporaryObject(baseComponent, testCase, { textColorDark: "yellow" })
        compareColor(base.textColor, "black", "light text")
        compareColor(base.paleTextColor, Qt.rgba(0, 0, 0, 0.5), "light pale")
        base.darkTheme = true
        compareColor(base.textColor, "yellow", "dark text")
        compareColor(base.paleTextColor, Qt.rgba(1, 1, 0, 0.5), "dark pale")
    }

    function test_paleColor_data() {
        return [
            { tag: "translucent", col: Qt.rgba(0, 0, 1, 0.5), pale: Qt.rgba(0, 0, 1, 0.3) },
            { tag: "opaque", col: Qt.rgba(0.2, 0.4, 0.6, 1), pale: Qt.rgba(0.2, 0.4, 0.6, 0.6) },
        ]
    }

    function test_paleColor(data) {
        const base = createTemporaryObject(baseComponent, testCase)
        const before = Qt.rgba(data.col.r, data.col.g, data.col.b, data.col.a)
        compareColor(base.getPaleColor(data.col), data.pale, "pale")
        compareColor(data.col, before, "argument unchanged")
    }
}
