// The content of the "New Holiday" dialog: year, month and day in the order the locale writes them (Tab
// goes through them in that order), the weekday under the day, a warning when the date already has a
// holiday, and the holiday's name.
// Reads `manager` from the scope of the page that creates it (bare numbers without one).
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvanta.Control

Item {
    id: control

    property var palette: KvPalette {}
    property alias holidayName: textFieldName.text
    property real rowSpacing: 5
    property real columnSpacing: 5
    property date defaultDate: new Date()
    property bool dateRegistered: false
    property var locale: Qt.locale()
    property int yearIndex: getIndexInDateFormat("y")
    property int monthIndex: getIndexInDateFormat("m")
    property int dayIndex: getIndexInDateFormat("d")
    property int initedCount: 0
    property date currentDate: new Date()
    readonly property string currentDateISOString: isNaN(currentDate.getTime()) ? "" : isoDate(currentDate)
    readonly property string dayOfWeekName: hasManager() ? manager.dayOfWeekName(currentDate) : ""
    readonly property var years: buildYears()
    readonly property var months: buildMonths()
    property var days: []
    readonly property alias comboYear: comboYear
    readonly property alias comboMonth: comboMonth
    readonly property alias comboDay: comboDay
    readonly property alias textFieldName: textFieldName
    readonly property alias warningMessageArea: warningMessageArea

    function hasManager(): bool {
        return typeof manager !== "undefined" && manager !== null
    }

    // Where year, month or day stands in the locale's short date format: the format is cut at every
    // run of non-letters. A format whose parts cannot be told apart gives year, month, day.
    function getIndexInDateFormat(ymd: string): int {
        const parts = control.locale.dateFormat(Locale.ShortFormat).split(/[^A-Za-z]+/)
            .filter(function(part) { return part !== "" })
        function indexOf(letter) {
            for (let i = 0; i < parts.length; ++i) {
                if (parts[i].toLowerCase().indexOf(letter) >= 0)
                    return i
            }
            return -1
        }
        const found = [indexOf("y"), indexOf("m"), indexOf("d")]
        const distinct = found[0] >= 0 && found[1] >= 0 && found[2] >= 0 && found[0] <= 2 && found[1] <= 2
            && found[2] <= 2 && found[0] !== found[1] && found[1] !== found[2] && found[0] !== found[2]
        const key = ymd.toLowerCase()
        const slot = key === "y" ? 0 : (key === "m" ? 1 : 2)
        return distinct ? found[slot] : slot
    }

    // The local calendar day of `d` as "yyyy-MM-dd".
    function isoDate(d): string {
        function two(n) { return (n < 10 ? "0" : "") + n }
        return d.getFullYear() + "-" + two(d.getMonth() + 1) + "-" + two(d.getDate())
    }

    function buildYears() {
        const now = new Date().getFullYear()
        const list = []
        for (let y = now - 10; y <= now + 10; ++y)
            list.push({ name: y, displayName: hasManager() ? manager.yearName(y) : String(y) })
        return list
    }

    function buildMonths() {
        const list = []
        for (let m = 0; m < 12; ++m)
            list.push({ name: m, displayName: control.locale.monthName(m, Locale.LongFormat) })
        return list
    }

    function buildDays() {
        if (comboYear.currentIndex < 0 || comboMonth.currentIndex < 0)
            return
        const year = years[comboYear.currentIndex].name
        const month = months[comboMonth.currentIndex].name
        const last = new Date(year, month + 1, 0).getDate()
        if (days.length === last)
            return
        const keep = comboDay.currentIndex
        const list = []
        for (let d = 1; d <= last; ++d)
            list.push({ name: d, displayName: hasManager() ? manager.dateName(d) : String(d) })
        days = list
        comboDay.currentIndex = Math.min(Math.max(keep, 0), last - 1)
    }

    function updateCurrentDate() {
        if (comboYear.currentIndex < 0 || comboMonth.currentIndex < 0 || comboDay.currentIndex < 0)
            return
        currentDate = new Date(years[comboYear.currentIndex].name, months[comboMonth.currentIndex].name,
                               days[comboDay.currentIndex].name)
    }

    function indexOfName(list, value): int {
        for (let i = 0; i < list.length; ++i) {
            if (list[i].name === value)
                return i
        }
        return 0
    }

    function comboInited() {
        if (++initedCount !== 3)
            return
        comboYear.currentIndex = indexOfName(years, defaultDate.getFullYear())
        comboMonth.currentIndex = indexOfName(months, defaultDate.getMonth())
        buildDays()
        comboDay.currentIndex = indexOfName(days, defaultDate.getDate())
        updateCurrentDate()
    }

    implicitWidth: comboYear.width + comboMonth.width + comboDay.width + 2 * rowSpacing
    implicitHeight: labelYear.height + comboMonth.height + columnSpacing + labelName.height
                    + dayOfWeekLabel.height + columnSpacing + textFieldName.height + columnSpacing
                    + warningMessage.height + columnSpacing + 10

    FontMetrics {
        id: widthMetrics
        font: labelYear.font
    }
    // Tab follows the cells' order among their siblings, not their columns: the cells are put in the order
    // they show in.
    function orderTabChain() {
        const cells = []
        cells[yearIndex] = yearCell
        cells[monthIndex] = monthCell
        cells[dayIndex] = dayCell
        KvUtils.stackInOrder(cells)
    }

    onYearIndexChanged: orderTabChain()
    onMonthIndexChanged: orderTabChain()
    onDayIndexChanged: orderTabChain()
    Component.onCompleted: orderTabChain()

    // The combo box width for its widest entry.
    function widestText(list): real {
        let w = 0
        for (let i = 0; i < list.length; ++i)
            w = Math.max(w, widthMetrics.advanceWidth(list[i].displayName))
        return w + 60
    }

    GridLayout {
        id: grid
        columns: 3
        columnSpacing: control.rowSpacing
        rowSpacing: 0

        ColumnLayout {
            id: yearCell
            Layout.row: 0
            Layout.column: control.yearIndex
            Layout.alignment: Qt.AlignTop
            spacing: control.columnSpacing
            KvLabel { id: labelYear; text: qsTr("Year") }
            KvComboBox {
                id: comboYear
                objectName: "comboYear"
                Layout.preferredWidth: control.widestText(control.years)
                implicitHeight: 32
                textRole: "displayName"
                valueRole: "name"
                model: control.years
                onCurrentValueChanged: { control.buildDays(); control.updateCurrentDate() }
                Component.onCompleted: control.comboInited()
            }
        }
        ColumnLayout {
            id: monthCell
            Layout.row: 0
            Layout.column: control.monthIndex
            Layout.alignment: Qt.AlignTop
            spacing: control.columnSpacing
            KvLabel { id: labelMonth; text: qsTr("Month") }
            KvComboBox {
                id: comboMonth
                objectName: "comboMonth"
                Layout.preferredWidth: control.widestText(control.months)
                implicitHeight: 32
                textRole: "displayName"
                valueRole: "name"
                model: control.months
                onCurrentValueChanged: { control.buildDays(); control.updateCurrentDate() }
                Component.onCompleted: control.comboInited()
            }
        }
        ColumnLayout {
            id: dayCell
            Layout.row: 0
            Layout.column: control.dayIndex
            Layout.alignment: Qt.AlignTop
            spacing: control.columnSpacing
            KvLabel { id: labelDay; text: qsTr("Day") }
            KvComboBox {
                id: comboDay
                objectName: "comboDay"
                Layout.preferredWidth: control.widestText(control.days)
                implicitHeight: 32
                textRole: "displayName"
                valueRole: "name"
                model: control.days
                onCurrentValueChanged: control.updateCurrentDate()
                Component.onCompleted: control.comboInited()
            }
            KvLabel {
                id: dayOfWeekLabel
                objectName: "dayOfWeekLabel"
                Layout.alignment: Qt.AlignRight
                text: control.dayOfWeekName
            }
        }

        Rectangle {
            id: warningMessageArea
            objectName: "warningMessageArea"
            Layout.row: 1
            Layout.column: 0
            Layout.columnSpan: 3
            color: "transparent"
            clip: true
            implicitWidth: warningMessage.implicitWidth
            implicitHeight: control.dateRegistered ? warningMessage.height : 0
            Behavior on implicitHeight { NumberAnimation { duration: 200 } }
            KvLabel {
                id: warningMessage
                anchors.bottom: parent.bottom
                color: control.palette.isDarkTheme ? Qt.rgba(1, 0.3, 0.3, 1) : "red"
                text: qsTr("The specified date has been registered.")
            }
        }

        ColumnLayout {
            id: nameArea
            Layout.row: 2
            Layout.column: 0
            Layout.columnSpan: 3
            Layout.topMargin: 5
            Layout.preferredWidth: control.implicitWidth
            spacing: control.columnSpacing
            enabled: !control.dateRegistered
            KvLabel { id: labelName; text: qsTr("Holiday Name") }
            KvTextField {
                id: textFieldName
                objectName: "textFieldName"
                Layout.fillWidth: true
                implicitHeight: 32
                placeholderText: qsTr("Enter Holiday Name")
                opacity: enabled ? 1 : 0.3
            }
        }
    }
}
