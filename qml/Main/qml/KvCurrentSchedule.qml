// The side view's "Selected Schedule:" panel: the focused date of the kind shown in the main view, with
// its title, today frame, schedule-type icon, whole-day slot and the list of its time slots. It keeps no
// data of its own: selections are written into the same date info and time model the week view shows.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvanta.Control
import OrvaCommon
import Main

KvCalendarBase {
    id: controlRoot

    property string itemType: "WeekCalendarItem"
    property var palette: KvPalette {}
    property var dateInfo: null
    property var dateProp: controlRoot.dateInfo ? controlRoot.dateInfo.date : new Date()
    // Read when the date info changes: the row and "today" are not followed afterwards.
    property int indexProp: controlRoot.dateInfo ? controlRoot.dateInfo.modelIndex : -1
    property var defaultTimeInfo: controlRoot.dateInfo ? controlRoot.dateInfo.defaultTimeInfo : null
    property int timeInfoCount: controlRoot.dateInfo ? controlRoot.dateInfo.timeInfoCount : 0
    property int selectedTimeInfoCount: controlRoot.dateInfo ? controlRoot.dateInfo.timeInfoSelectionCount : 0
    // Through the slot itself: a whole-day slot can arrive already selected.
    property bool defaultTimeInfoSelected: controlRoot.defaultTimeInfo ? controlRoot.defaultTimeInfo.selected : false
    property bool isToday: controlRoot.dateInfo ? controlRoot.dateInfo.isToday() : false
    property string noDataFolderString: qsTr("- No Data Folder -")
    property bool defaultTimeInfoEnabledChanging: false

    readonly property var manager: typeof kvcmgr !== "undefined" ? kvcmgr : null
    readonly property var calendarModel: typeof kvcmodel !== "undefined" ? kvcmodel : null

    // Parts the tests and the root document reach by name.
    readonly property alias titleText: focusedDateNameItem.text
    readonly property alias selectedCountText: selectedCountItem.text
    readonly property alias todayFrame: todayFrame
    readonly property alias scheduleTypeIcon: scheduleTypeIcon
    readonly property alias defaultTimeInfoArea: defaultTimeInfoArea
    readonly property alias defaultTimeInfoNewButton: defaultTimeInfoNewButton
    readonly property alias defaultTimeInfoNoneLabel: defaultTimeInfoNoneLabel
    readonly property alias defaultTimeInfoLabelUrl: defaultTimeInfoLabelUrl
    readonly property alias listView: listView

    // Tint of an area: stronger when selected, and stronger in the dark theme.
    function tint(red: real, green: real, blue: real, selected: bool): color {
        const alpha = controlRoot.darkTheme ? (selected ? 0.7 : 0.4) : (selected ? 0.3 : 0.1)
        return Qt.rgba(red, green, blue, alpha)
    }

    function showDefaultTimeInfoUrl(url: string) {
        if (url === "") {
            defaultTimeInfoLabelUrl.text = controlRoot.noDataFolderString
            defaultTimeInfoLabelUrl.isUrlEmpty = true
        } else {
            defaultTimeInfoLabelUrl.text = KvUtils.toNativeSepalators(url)
            defaultTimeInfoLabelUrl.isUrlEmpty = false
        }
    }

    function setDefaultTimeInfoEnabled(enabled: bool) {
        if (controlRoot.defaultTimeInfoEnabledChanging)
            return
        controlRoot.defaultTimeInfoEnabledChanging = true
        if (enabled && controlRoot.dateInfo) {
            defaultTimeInfoNewButton.visible = false
            controlRoot.showDefaultTimeInfoUrl(controlRoot.dateInfo.defaultTimeInfoUrl)
            defaultTimeInfoArea.isSelected = controlRoot.dateInfo.defaultTimeInfoSelected
        } else {
            defaultTimeInfoNewButton.visible = true
            defaultTimeInfoLabelUrl.text = ""
            defaultTimeInfoLabelUrl.isUrlEmpty = false
        }
        controlRoot.defaultTimeInfoEnabledChanging = false
    }

    function titleOf(info): string {
        if (!info)
            return ""
        switch (info.type) {
        case DateInfoDefs.DIT_Date:
            return controlRoot.manager ? controlRoot.manager.getYearMonthDayWeekShortName(info.date) : ""
        case DateInfoDefs.DIT_DayOfWeek:
            return controlRoot.manager ? controlRoot.manager.getDayOfWeekFullName(info.date) : ""
        case DateInfoDefs.DIT_Holiday:
            return qsTr("Holiday")
        case DateInfoDefs.DIT_Default:
            return qsTr("Default")
        }
        return ""
    }

    function showDateInfo(info) {
        controlRoot.dateInfo = info
        listView.model = info ? info.timeModel() : null
        focusedDateNameItem.text = controlRoot.titleOf(info)
    }

    // A template date (2006) stands for a whole kind of day: only calendar dates move the main view.
    function moveToShownDate(date) {
        if (controlRoot.manager && controlRoot.dateInfo && controlRoot.dateInfo.type === DateInfoDefs.DIT_Date)
            controlRoot.manager.onMoveToDate(date)
    }

    // A press on the panel outside the slots and the whole-day slot: nothing selected, the panel active.
    function activatePanel() {
        if (listView.model)
            listView.model.clearTimeInfoSelections()
        if (controlRoot.manager)
            controlRoot.manager.onItemActivated(controlRoot)
    }

    function addDefaultTimeInfo() {
        const info = controlRoot.dateInfo
        if (!info)
            return
        const model = info.getCalendarModel()
        if (!model)
            return
        const idx = info.getIndexInCalendarModel()
        const timeInfo = model.createDefaultTimeInfoWithUndo(idx)
        if (!timeInfo)
            return
        if (listView.model)
            listView.model.clearTimeInfoSelections()
        model.clearTimeInfoSelections(idx)
        timeInfo.selected = true
        if (listView.model)
            listView.model.focusDate()
        const pos = defaultTimeInfoNewButton.mapToGlobal(defaultTimeInfoNewButton.x + 1, defaultTimeInfoNewButton.y + 1)
        if (controlRoot.manager)
            controlRoot.manager.showTimeItemEditor(timeInfo, pos, true)
    }

    color: controlRoot.backgroundColor
    // Placed at the top of its parent unless the user anchors it.
    width: parent ? parent.width : 0
    height: 64

    onDateInfoChanged: controlRoot.setDefaultTimeInfoEnabled(controlRoot.dateInfo ? controlRoot.dateInfo.defaultTimeInfoEnabled : false)

    Connections {
        target: controlRoot.calendarModel
        ignoreUnknownSignals: true
        function onCurrentDateInfoChanged(info) {
            controlRoot.showDateInfo(info)
        }
    }

    Connections {
        target: controlRoot.dateInfo
        ignoreUnknownSignals: true
        function onDefaultTimeInfoEnabledChanged(enabled) {
            controlRoot.setDefaultTimeInfoEnabled(enabled)
        }
        function onDefaultTimeInfoSelectedChanged(date, selected) {
            defaultTimeInfoArea.isSelected = selected
        }
        function onDefaultTimeInfoUrlChanged(url) {
            controlRoot.showDefaultTimeInfoUrl(url)
        }
    }

    // 1. The background layer: left presses outside everything else.
    MouseArea {
        id: backgroundArea
        objectName: "backgroundArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onPressed: controlRoot.activatePanel()
    }

    // 2. The header: heading with the selection count, then the title with the schedule-type icon.
    ColumnLayout {
        id: headerLayout
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            KvLabel {
                id: titleNameItem
                Layout.topMargin: 3
                Layout.leftMargin: 5
                text: qsTr("Selected Schedule:")
            }
            KvLabel {
                id: selectedCountItem
                Layout.fillWidth: true
                Layout.topMargin: 3
                Layout.leftMargin: 5
                textFormat: Text.PlainText
                text: (controlRoot.selectedTimeInfoCount + (controlRoot.defaultTimeInfoSelected ? 1 : 0))
                      .toLocaleString(Qt.locale(), 'f', 0)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            KvLabel {
                id: focusedDateNameItem
                Layout.topMargin: 3
                Layout.leftMargin: 5
                textFormat: Text.PlainText
                text: ""

                Rectangle {
                    id: todayFrame
                    x: -2
                    y: 0
                    width: parent.width + 4
                    height: parent.height + 2
                    color: "transparent"
                    radius: 3
                    border.width: 1
                    border.color: controlRoot.holidayTextColor
                    visible: controlRoot.isToday

                    HoverHandler {
                        id: todayHover
                    }
                    KvToolTip {
                        text: qsTr("Today")
                        visible: todayHover.hovered && controlRoot.isToday
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: 1
            }
            KvScheduleTypeIcon {
                id: scheduleTypeIcon
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
                Layout.topMargin: 4
                Layout.rightMargin: 3
                Layout.alignment: Qt.AlignVCenter
                dateInfo: controlRoot.dateInfo
                visible: controlRoot.dateInfo !== null
            }
        }
    }

    // 3. The body: the whole-day box and the slot list.
    Rectangle {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: headerLayout.bottom
        anchors.bottom: parent.bottom
        color: "transparent"
        clip: true

        Rectangle {
            id: defaultTimeInfoArea
            objectName: "defaultTimeInfoArea"

            property string itemType: "DefaultTimeItem"
            property var dateProp: controlRoot.dateProp
            property bool isSelected: false
            readonly property bool hasDefault: controlRoot.dateInfo !== null && !defaultTimeInfoNewButton.visible

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 3
            anchors.leftMargin: 5
            anchors.rightMargin: 5
            height: defaultTimeInfoLabelNameArea.height + defaultTimeInfoLabelUrl.height
            border.width: 1
            border.color: "gray"
            color: defaultTimeInfoArea.hasDefault
                   ? (controlRoot.darkTheme ? controlRoot.tint(0.1, 0.5, 0.1, defaultTimeInfoArea.isSelected)
                                            : controlRoot.tint(0, 0.4, 0.0, defaultTimeInfoArea.isSelected))
                   : "transparent"

            Column {
                width: parent.width

                Row {
                    id: defaultTimeInfoLabelNameArea
                    padding: 1

                    KvToolButton {
                        id: defaultTimeInfoNewButton
                        objectName: "defaultTimeInfoNewButton"
                        width: 20
                        height: 20
                        icon.source: "qrc:/images/plus_black.svg"
                        toolTipText: qsTr("Add All Day Schedule")
                        onClicked: controlRoot.addDefaultTimeInfo()
                    }
                    KvLabel {
                        leftPadding: 5
                        rightPadding: 5
                        topPadding: 3
                        text: qsTr("All Day")
                    }
                    KvLabel {
                        id: defaultTimeInfoNoneLabel
                        rightPadding: 5
                        topPadding: 3
                        font.italic: true
                        visible: defaultTimeInfoNewButton.visible
                        text: qsTr("- None -")
                    }
                }

                KvLabel {
                    id: defaultTimeInfoLabelUrl
                    property bool isUrlEmpty: false
                    width: defaultTimeInfoArea.width
                    leftPadding: 5
                    rightPadding: 5
                    bottomPadding: 3
                    elide: Text.ElideMiddle
                    textFormat: Text.PlainText
                    font.italic: defaultTimeInfoLabelUrl.isUrlEmpty
                    text: ""
                }
            }

            MouseArea {
                id: defaultTimeInfoMouseArea
                objectName: "defaultTimeInfoMouseArea"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressed: (mouse) => {
                    // Without a whole-day slot the add button (or the panel below) takes the press.
                    if (!defaultTimeInfoArea.hasDefault) {
                        mouse.accepted = false
                        return
                    }
                    const info = controlRoot.dateInfo
                    if (mouse.buttons === Qt.LeftButton) {
                        if (mouse.modifiers & Qt.ControlModifier) {
                            info.defaultTimeInfoSelected = !info.defaultTimeInfoSelected
                        } else {
                            info.defaultTimeInfoSelected = true
                            if (listView.model)
                                listView.model.clearTimeInfoSelections(-1, true)
                        }
                    } else if (mouse.buttons === Qt.RightButton) {
                        if (controlRoot.manager)
                            controlRoot.manager.openContextMenu(Qt.point(mouse.x, mouse.y))
                    }
                }
                onClicked: {
                    if (controlRoot.manager)
                        controlRoot.manager.onItemActivated(defaultTimeInfoArea)
                }
                onDoubleClicked: (mouse) => {
                    if (mouse.buttons !== Qt.LeftButton || !controlRoot.dateInfo)
                        return
                    controlRoot.moveToShownDate(defaultTimeInfoArea.dateProp)
                    const pos = defaultTimeInfoMouseArea.mapToGlobal(mouse.x, mouse.y)
                    if (controlRoot.manager && controlRoot.defaultTimeInfo)
                        controlRoot.manager.showTimeItemEditor(controlRoot.defaultTimeInfo, pos, true)
                    controlRoot.dateInfo.defaultTimeInfoSelected = true
                }
            }
        }

        ListView {
            id: listView
            objectName: "listView"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: defaultTimeInfoArea.bottom
            anchors.bottom: parent.bottom
            anchors.topMargin: 5
            anchors.bottomMargin: 5
            anchors.leftMargin: 5
            anchors.rightMargin: 5
            contentWidth: width
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            spacing: 0
            model: null

            ScrollBar.vertical: KvScrollBar {}

            delegate: Rectangle {
                id: row

                required property int index
                required property var model
                required property int type
                required property bool selected
                required property string timeRangeText
                required property string name
                required property string url
                required property string execNames
                required property var date
                required property var from
                required property var timeInfo

                readonly property bool isTrigger: row.type === KvTimeInfoDefs.TIT_Trigger
                readonly property string secondLine: row.isTrigger
                    ? (row.execNames !== "" ? row.execNames : qsTr("- No Trigger -"))
                    : (row.type === KvTimeInfoDefs.TIT_Url
                       ? (row.url !== "" ? KvUtils.toNativeSepalators(row.url) : controlRoot.noDataFolderString)
                       : "")
                readonly property bool secondLineEmpty: (row.isTrigger && row.execNames === "")
                                                        || (row.type === KvTimeInfoDefs.TIT_Url && row.url === "")

                width: ListView.view ? ListView.view.width : 0
                height: timeRangeArea.height + urlArea.height
                radius: 1
                clip: true
                color: row.isTrigger ? controlRoot.tint(1, 0.3, 0, row.selected)
                                     : (controlRoot.darkTheme ? controlRoot.tint(0.4, 0.4, 1.0, row.selected)
                                                              : controlRoot.tint(0, 0, 0.5, row.selected))

                Column {
                    width: parent.width

                    Row {
                        id: timeRangeArea
                        Item {
                            visible: row.isTrigger
                            width: 3
                            height: 5
                        }
                        KvIconImage {
                            id: actionIcon
                            visible: row.isTrigger
                            width: 16
                            height: 16
                            y: 3
                            iconUrl: "qrc:/images/action.svg"
                        }
                        KvLabel {
                            id: timeRangeTextLabel
                            objectName: "timeRangeTextLabel"
                            leftPadding: 3
                            topPadding: 3
                            textFormat: Text.PlainText
                            text: row.isTrigger ? row.timeRangeText.split(" ")[0] : row.timeRangeText
                        }
                        KvLabel {
                            objectName: "nameLabel"
                            leftPadding: 5
                            topPadding: 3
                            width: Math.max(0, row.width - 6 - timeRangeTextLabel.width
                                            - (row.isTrigger ? 3 + actionIcon.width : 0))
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: row.name
                        }
                    }

                    Item {
                        id: urlArea
                        width: row.width
                        height: urlLabel.height
                        Text {
                            id: urlLabel
                            objectName: "urlLabel"
                            width: row.width - 10
                            leftPadding: 5
                            topPadding: 3
                            bottomPadding: 3
                            rightPadding: 3
                            color: controlRoot.textColor
                            font.pixelSize: Qt.platform.os === "windows" ? 12 : 11
                            font.italic: row.secondLineEmpty
                            elide: Text.ElideMiddle
                            textFormat: Text.PlainText
                            text: row.secondLine
                        }
                    }
                }

                Rectangle {
                    visible: row.index === 0
                    width: parent.width
                    height: 1
                    color: "gray"
                }
                Rectangle {
                    width: 1
                    height: parent.height
                    color: "gray"
                }
                Rectangle {
                    x: parent.width - 1
                    width: 1
                    height: parent.height
                    color: "gray"
                }
                Rectangle {
                    y: parent.height - 1
                    width: parent.width
                    height: 1
                    color: "gray"
                }

                MouseArea {
                    id: rowMouseArea
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onPressed: (mouse) => {
                        if (mouse.buttons === Qt.LeftButton) {
                            if (mouse.modifiers & Qt.ControlModifier) {
                                row.model.selected = !row.selected
                            } else {
                                row.model.selected = true
                                if (listView.model)
                                    listView.model.clearTimeInfoSelections(row.index)
                            }
                        } else if (mouse.buttons === Qt.RightButton) {
                            if (controlRoot.manager)
                                controlRoot.manager.openContextMenu(Qt.point(mouse.x, mouse.y))
                        }
                    }
                    onDoubleClicked: (mouse) => {
                        if (mouse.buttons !== Qt.LeftButton)
                            return
                        controlRoot.moveToShownDate(row.date)
                        if (controlRoot.manager) {
                            controlRoot.manager.moveToVerticalCenter(row.from)
                            const pos = rowMouseArea.mapToGlobal(mouse.x, mouse.y)
                            controlRoot.manager.showTimeItemEditor(row.timeInfo, pos)
                        }
                        row.model.selected = true
                    }
                }
            }
        }

        // The list below its last row (all of the list without rows). It lies over the list, outside the
        // Flickable, so that the list's own left-button handling never takes these presses.
        MouseArea {
            id: emptyArea
            objectName: "emptyArea"
            readonly property real rowsBottom: Math.min(listView.height,
                Math.max(0, listView.originY + listView.contentHeight - listView.contentY))
            x: listView.x
            y: listView.y + emptyArea.rowsBottom
            width: listView.width
            height: listView.height - emptyArea.rowsBottom
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: (mouse) => {
                const info = controlRoot.dateInfo
                if (!info) {
                    if (mouse.button === Qt.LeftButton)
                        controlRoot.activatePanel()
                    return
                }
                if (mouse.buttons === Qt.RightButton) {
                    if (listView.model)
                        listView.model.checkMenuEnabled()
                    if (controlRoot.manager) {
                        const pos = emptyArea.mapToItem(listView, mouse.x, mouse.y)
                        controlRoot.manager.openContextMenu(Qt.point(pos.x, pos.y))
                    }
                    return
                }
                if (listView.model)
                    listView.model.clearTimeInfoSelections()
                info.defaultTimeInfoSelected = false
                if (controlRoot.manager)
                    controlRoot.manager.onItemActivated(controlRoot)
            }
        }
    }
}
