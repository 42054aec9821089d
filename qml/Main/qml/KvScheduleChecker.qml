// The stored-schedule checker's content: a date, a time and the holiday source to ask the schedule file
// (as last saved, through kvcmgr.getScheduleInfo) what it plays then; the answer slides in as a grid of
// labelled rows. Every text taken from the answer is escaped before it is shown as rich text, so names,
// folders and programs read as typed and never load anything.
import QtQuick
import QtQuick.Layouts
import Korvanta.Control
import Main

Rectangle {
    id: itemRoot
    objectName: "scheduleChecker"

    property var preservedTimeInfo: null
    property var timeInfo: null
    property var timeInfoModel: null
    property var palette: KvPalette {}
    // Counts the answers fetched and the one on display, so a refresh can tell it shows the latest.
    property int fetchedSerial: 0
    property int shownSerial: 0
    property real labelColumnWidth: 0

    // Read once here: the labels' own palettes go before them when the window closes.
    readonly property color textColor: palette ? palette.text : "transparent"
    readonly property var hostManager: typeof kvcmgr !== "undefined" ? kvcmgr : null
    readonly property var hostWindow: typeof window !== "undefined" ? window : null
    readonly property string noneMarker: qsTranslate("KvDataInfo", "<i>- None -</i>")
    readonly property color errorColor: palette.isDarkTheme ? KvColor.setAlpha("orangered", 0.6)
                                                            : KvColor.setAlpha("orange", 0.5)

    readonly property alias dateSelector: dateSelector
    readonly property alias timeSelector: timeSelector
    readonly property alias useHolidayInScheduleCheckBox: useHolidayInScheduleCheckBox
    readonly property alias dateTimeLabel: dateTimeLabel
    readonly property alias gridLayout: gridLayout
    readonly property alias checkButton: checkButton
    readonly property alias dismissButton: dismissButton
    readonly property alias checkBoxCell: checkBoxCell
    readonly property alias refreshing: timeInfoTextAnimation.running

    // Row keys of one schedule item and their labels, in the order shown.
    readonly property var itemRows: [
        { key: "viewType", label: qsTr("View Type") },
        { key: "scheduleType", label: qsTr("Schedule Type") },
        { key: "date", label: qsTr("Date") },
        { key: "dayOfWeek", label: qsTr("Day of Week") },
        { key: "timeRangeText", label: qsTr("Time") },
        { key: "name", label: qsTr("Name") },
        { key: "url", label: qsTr("Folder") },
        { key: "executableInfo", label: qsTr("Property") }
    ]
    // Keys of one program and their labels; "Description" reads the same in every language.
    readonly property var programEntries: [
        { key: "typeString", label: qsTr("Type") },
        { key: "name", label: qsTr("Name") },
        { key: "path", label: qsTr("Path") },
        { key: "arguments", label: qsTr("Arguments") },
        { key: "workingDirectory", label: qsTr("Working Directory") },
        { key: "description", label: "Description" }
    ]

    function escaped(value): string {
        if (value === undefined || value === null)
            return ""
        return String(value).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                            .replace(/"/g, "&quot;").replace(/'/g, "&#39;")
    }

    // A value from the answer as rich text: only the resolver's own "none" marker keeps its markup.
    function shownValue(value): string {
        return value === itemRoot.noneMarker ? itemRoot.noneMarker : itemRoot.escaped(value)
    }

    function isMap(value): bool {
        return value !== null && typeof value === "object" && !Array.isArray(value)
    }

    function getDateTime() {
        const at = new Date(dateSelector.selectedDate)
        at.setHours(timeSelector.hour)
        at.setMinutes(timeSelector.minute)
        at.setSeconds(0, 0)
        return at
    }

    function checkSchedule() {
        if (!itemRoot.hostManager)
            return
        itemRoot.preservedTimeInfo = itemRoot.hostManager.getScheduleInfo(itemRoot.getDateTime(),
                                                                         useHolidayInScheduleCheckBox.checked)
        itemRoot.fetchedSerial += 1
        if (!timeInfoTextAnimation.running)
            timeInfoTextAnimation.start()
    }

    function executableInfoToString(info): string {
        if (!itemRoot.isMap(info))
            return ""
        const entries = []
        for (let i = 0; i < itemRoot.programEntries.length; ++i) {
            const entry = itemRoot.programEntries[i]
            if (info[entry.key] !== undefined)
                entries.push("\u300A%1\u300B %3".replace("%1", entry.label)
                             .replace("%3", itemRoot.escaped(info[entry.key])))
        }
        return entries.join(" | ")
    }

    function rowsOfItem(item): var {
        const rows = []
        if (!itemRoot.isMap(item))
            return rows
        for (let i = 0; i < itemRoot.itemRows.length; ++i) {
            const row = itemRoot.itemRows[i]
            if (item[row.key] === undefined)
                continue
            let value = ""
            if (row.key === "executableInfo") {
                const programs = Array.isArray(item[row.key]) ? item[row.key] : []
                for (let p = 0; p < programs.length; ++p)
                    value += itemRoot.executableInfoToString(programs[p]) + "<br>\n"
            } else {
                value = itemRoot.shownValue(item[row.key])
            }
            const tip = item[row.key + "ToolTip"]
            rows.push({ name: row.label, value: value, toolTip: typeof tip === "string" ? tip : "",
                        isLabel: false, isError: false })
        }
        return rows
    }

    function applyTimeInfo() {
        itemRoot.timeInfo = itemRoot.preservedTimeInfo
        itemRoot.shownSerial = itemRoot.fetchedSerial
        const info = itemRoot.timeInfo
        let rows = []
        if (itemRoot.isMap(info) && info.error !== undefined) {
            rows.push({ name: qsTr("An error occurred"), value: itemRoot.escaped(info.error), toolTip: "",
                        isLabel: false, isError: true })
        } else if (itemRoot.isMap(info)) {
            if (info.url !== undefined)
                rows = rows.concat(itemRoot.rowsOfItem(info.url))
            if (itemRoot.isMap(info.trigger) && info.trigger.isValid !== undefined) {
                rows.push({ name: "Trigger", value: "", toolTip: "", isLabel: true, isError: false })
                rows = rows.concat(itemRoot.rowsOfItem(info.trigger))
            }
        }
        // Every label background spans the first column: as wide as the widest label.
        let widest = 0
        for (let r = 0; r < rows.length; ++r) {
            labelMetrics.text = rows[r].name
            widest = Math.max(widest, Math.ceil(labelMetrics.advanceWidth))
        }
        itemRoot.labelColumnWidth = widest + 6
        itemRoot.timeInfoModel = rows
    }

    anchors.fill: parent
    color: "transparent"

    Component.onCompleted: {
        const now = new Date()
        timeSelector.timeMinutes = now.getHours() * 60 + now.getMinutes()
    }

    KvLabel {
        id: noteLabel
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        wrapMode: Text.WordWrap
        color: itemRoot.textColor
        text: qsTr("You can check the schedule stored in the schedule file that is set to run at the specified date and time.")
    }

    Flow {
        id: inputFlow
        objectName: "inputFlow"
        anchors.top: noteLabel.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 10

        KvDateSelector {
            id: dateSelector
            objectName: "dateSelector"
        }

        Column {
            KvLabel {
                color: itemRoot.textColor
                text: qsTr("Time")
            }
            KvTimeBox {
                id: timeSelector
                objectName: "timeSelector"
            }
        }

        // As tall as the date selector while beside it, so the box lines up with the combo boxes.
        Item {
            id: checkBoxCell
            objectName: "checkBoxCell"
            width: useHolidayInScheduleCheckBox.implicitWidth
            height: y === dateSelector.y ? Math.max(dateSelector.height, useHolidayInScheduleCheckBox.height)
                                         : useHolidayInScheduleCheckBox.height

            KvCheckBox {
                id: useHolidayInScheduleCheckBox
                objectName: "useHolidayInScheduleCheckBox"
                anchors.bottom: parent.bottom
                text: qsTr("Use holidays in the schedule file")
                checked: true

                KvToolTip {
                    objectName: "holidayToolTip"
                    visible: useHolidayInScheduleCheckBox.hovered
                    width: Math.min(implicitWidth, 360)
                    wrapMode: Text.WordWrap
                    text: qsTr("When this box is checked, the holidays defined in the schedule file will be applied.")
                          + "\n" + qsTr("When it is unchecked, the system will instead use the default set of holidays.")
                }
            }
        }
    }

    Item {
        id: infoLabelArea
        objectName: "infoLabelArea"
        anchors.top: inputFlow.bottom
        anchors.topMargin: 16
        anchors.bottom: buttonRow.top
        anchors.bottomMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        clip: true

        KvScrollView {
            id: scrollView
            objectName: "resultScrollView"
            anchors.fill: parent
            scrollDirection: directionVertical
            contentHeight: gridLayout.y + gridLayout.height
            transform: Translate { id: resultShift }

            Item {
                width: scrollView.availableWidth
                height: gridLayout.y + gridLayout.height

                KvLabel {
                    id: dateTimeLabel
                    objectName: "dateTimeLabel"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    color: itemRoot.textColor
                    text: itemRoot.isMap(itemRoot.timeInfo) && itemRoot.timeInfo.dateTimeString !== undefined
                          ? String(itemRoot.timeInfo.dateTimeString) : ""
                }

                TextMetrics {
                    id: labelMetrics
                    font: dateTimeLabel.font
                }

                GridLayout {
                    id: gridLayout
                    objectName: "gridLayout"
                    x: 10
                    y: dateTimeLabel.height + 5
                    width: parent.width - 10
                    columns: 3
                    rowSpacing: 2
                    columnSpacing: 0

                    Repeater {
                        model: itemRoot.timeInfoModel ? itemRoot.timeInfoModel : []
                        delegate: KvLabel {
                            id: labelCell
                            required property var modelData
                            required property int index
                            objectName: "rowLabel" + index
                            Layout.row: index
                            Layout.column: 0
                            Layout.preferredWidth: itemRoot.labelColumnWidth
                            Layout.fillHeight: true
                            Layout.alignment: Qt.AlignLeft | Qt.AlignTop
                            padding: 3
                            textFormat: Text.PlainText
                            text: modelData.name
                            background: Rectangle {
                                visible: !labelCell.modelData.isLabel
                                radius: 3
                                color: labelCell.modelData.isError ? itemRoot.errorColor
                                                                   : KvColor.setAlpha(labelCell.color, 0.1)
                            }
                        }
                    }

                    Repeater {
                        model: itemRoot.timeInfoModel ? itemRoot.timeInfoModel : []
                        delegate: Item {
                            required property int index
                            Layout.row: index
                            Layout.column: 1
                            Layout.preferredWidth: 1
                        }
                    }

                    Repeater {
                        model: itemRoot.timeInfoModel ? itemRoot.timeInfoModel : []
                        delegate: KvLabel {
                            id: valueCell
                            required property var modelData
                            required property int index
                            objectName: "rowValue" + index
                            Layout.row: index
                            Layout.column: 2
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignLeft | Qt.AlignTop
                            padding: 3
                            leftPadding: 5
                            wrapMode: Text.WordWrap
                            textFormat: Text.RichText
                            text: modelData.value
                            font.italic: modelData.toolTip !== ""

                            HoverHandler { id: valueHover }

                            KvToolTip {
                                visible: valueCell.modelData.toolTip !== "" && valueHover.hovered
                                text: valueCell.modelData.toolTip
                            }
                        }
                    }
                }
            }
        }
    }

    SequentialAnimation {
        id: timeInfoTextAnimation
        NumberAnimation {
            target: resultShift; property: "x"; from: 0; to: -infoLabelArea.width
            duration: itemRoot.timeInfoModel === null ? 1 : 200; easing.type: Easing.OutQuad
        }
        ScriptAction {
            script: {
                scrollView.setScrollVerticalPosition(0)
                itemRoot.applyTimeInfo()
            }
        }
        NumberAnimation {
            target: resultShift; property: "x"; from: -infoLabelArea.width; to: 0
            duration: 300; easing.type: Easing.InQuad
        }
        // An answer fetched after the rows were rebuilt is brought in by one more refresh.
        onFinished: if (itemRoot.shownSerial !== itemRoot.fetchedSerial) timeInfoTextAnimation.start()
    }

    Row {
        id: buttonRow
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10

        KvButton {
            id: checkButton
            objectName: "checkButton"
            height: 28
            text: qsTr("Check")
            onClicked: itemRoot.checkSchedule()
            Keys.onBacktabPressed: function (event) {
                event.accepted = true
                timeSelector.minuteInputItem.forceActiveFocus(Qt.BacktabFocusReason)
            }
        }

        KvButton {
            id: dismissButton
            objectName: "dismissButton"
            height: 28
            text: qsTr("Dismiss")
            onClicked: {
                if (itemRoot.hostWindow)
                    itemRoot.hostWindow.closeWithAnimation()
                dismissButton.enabled = false
            }
        }
    }
}
