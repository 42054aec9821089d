// One day column of the day and week view: the date's header with the schedule-type icon, the bar of the
// whole-day slot, the hour lines, the current-time line and the date's slot blocks. Presses on its empty
// parts select and focus dates, ask for the context menu and switch to the schedule that takes effect;
// the column reports itself to the controller with the minute last pressed.
//
// The week calendar makes the columns; its ids `controlRoot`, `listview`, `flickable` and `timeLabels`
// are read from the document that hosts them.
import QtQuick
import Korvanta.Control
import OrvaCommon

Rectangle {
    id: delegateRoot

    // The row of the calendar model.
    required property int index
    required property date date
    required property var dateInfo
    required property int dayOfWeek
    required property string dayOfWeekFullName
    required property string holidayName
    required property bool isHoliday
    required property bool selected
    required property bool focused
    required property var timeModel

    property var calendarModel: null
    readonly property real dataCount: delegateRoot.calendarModel ? delegateRoot.calendarModel.dataCount : 0
    readonly property string itemType: "WeekCalendarItem"
    readonly property date dateProp: delegateRoot.date
    readonly property int indexProp: delegateRoot.index
    // The last press on the column's mouse area, in column coordinates (so with the scroll offset).
    property point lastMousePressed: Qt.point(0, 0)
    readonly property double minutesAtLastPressed: delegateRoot.lastMousePressed.y - delegateRoot.timeStartY
    property real currentTimeY: 0
    property color currentTimeColor: "orange"
    readonly property var dateInfoObject: delegateRoot.dateInfo ? delegateRoot.dateInfo : null
    readonly property var defaultTimeInfo: delegateRoot.dateInfoObject ? delegateRoot.dateInfoObject.defaultTimeInfo : null
    readonly property int dateType: delegateRoot.dateInfoObject ? delegateRoot.dateInfoObject.type : DateInfoDefs.DIT_Unknown
    // Taken when the row's date info is assigned; it does not follow the clock.
    readonly property bool isToday: delegateRoot.dateInfoObject ? delegateRoot.dateInfoObject.isToday() : false

    // The host's parts.
    readonly property var hostRoot: typeof controlRoot !== "undefined" ? controlRoot : null
    readonly property var hostList: typeof listview !== "undefined" ? listview : null
    readonly property var hostFlickable: typeof flickable !== "undefined" ? flickable : null
    readonly property real timeStartY: typeof timeLabels !== "undefined" && timeLabels ? timeLabels.timeStartY : 64
    readonly property real scrollY: delegateRoot.hostFlickable ? delegateRoot.hostFlickable.contentY : 0
    readonly property int viewType: delegateRoot.hostRoot ? delegateRoot.hostRoot.viewType : ViewDefs.View_Week
    readonly property bool weekView: delegateRoot.viewType === ViewDefs.View_Week
    readonly property bool darkTheme: delegateRoot.hostRoot ? delegateRoot.hostRoot.darkTheme : false

    // Colours of the host's colour base.
    readonly property color backgroundColor: delegateRoot.hostRoot ? delegateRoot.hostRoot.backgroundColor : "white"
    readonly property color holidayBackgroundColor: delegateRoot.hostRoot ? delegateRoot.hostRoot.holidayBackgroundColor : Qt.rgba(0.97, 0.97, 0.97, 1)
    readonly property color borderColor: delegateRoot.hostRoot ? delegateRoot.hostRoot.borderColor : "lightgray"
    readonly property color textColor: delegateRoot.hostRoot ? delegateRoot.hostRoot.textColor : "black"
    readonly property color paleTextColor: delegateRoot.hostRoot ? delegateRoot.hostRoot.paleTextColor : Qt.rgba(0, 0, 0, 0.5)
    readonly property color holidayTextColor: delegateRoot.hostRoot ? delegateRoot.hostRoot.holidayTextColor : "red"
    readonly property color saturdayTextColor: delegateRoot.hostRoot ? delegateRoot.hostRoot.saturdayTextColor : "blue"
    readonly property color selectedColor: delegateRoot.hostRoot ? delegateRoot.hostRoot.selectedColor : Qt.rgba(0, 0.6, 1, 0.2)
    readonly property color focusedMarkColor: delegateRoot.hostRoot ? delegateRoot.hostRoot.focusedMarkColor : Qt.rgba(0, 0, 1, 0.5)
    readonly property color accentColor: delegateRoot.hostRoot && delegateRoot.hostRoot.palette ? delegateRoot.hostRoot.palette.accent : "steelblue"

    readonly property bool weekendColoured: delegateRoot.isHoliday || delegateRoot.dayOfWeek === 6
    readonly property color headerTextColor: delegateRoot.isHoliday ? delegateRoot.holidayTextColor
                                            : (delegateRoot.dayOfWeek === 6 ? delegateRoot.saturdayTextColor : delegateRoot.textColor)
    readonly property bool tinted: delegateRoot.weekView && delegateRoot.dataCount !== 1
    readonly property bool monthEnd: delegateRoot.weekView && delegateRoot.dateType === DateInfoDefs.DIT_Date
                                     && delegateRoot.hasController()
                                     && delegateRoot.date.getUTCDate() === kvcmgr.getDaysInMonth(delegateRoot.date)

    // Parts reached by tests and by the host.
    readonly property alias columnMouseArea: columnMouseArea
    readonly property alias headerArea: headerArea
    readonly property alias defaultTimeInfoArea: defaultTimeInfoArea
    readonly property alias scheduleTypeIcon: scheduleTypeIcon
    readonly property alias slotRepeater: slotRepeater
    readonly property string dateText: dateLabel.text

    width: {
        const listWidth = delegateRoot.hostList ? delegateRoot.hostList.width : 0
        const n = delegateRoot.weekView ? (delegateRoot.dataCount > 0 && delegateRoot.dataCount < 7 ? delegateRoot.dataCount : 7) : 1
        // Never 0: a list that meets columns of no width makes a column for every row it holds.
        return Math.max(1, listWidth / n)
    }
    height: delegateRoot.hostList ? delegateRoot.hostList.height : 0
    color: delegateRoot.weekendColoured ? delegateRoot.holidayBackgroundColor : delegateRoot.backgroundColor

    function hasController(): bool {
        return typeof kvcmgr !== "undefined" && kvcmgr !== null
    }
    function report(item: var) {
        if (delegateRoot.hasController())
            kvcmgr.onItemActivated(item)
    }
    function globalPoint(item: var, x: real, y: real): point {
        const p = item.mapToGlobal(x, y)
        return Qt.point(Math.round(p.x), Math.round(p.y))
    }
    function dateTextFor(kind: int): string {
        switch (kind) {
        case DateInfoDefs.DIT_Date:
            return delegateRoot.calendarModel ? delegateRoot.calendarModel.getDateTextForWeekly(delegateRoot.date) : ""
        case DateInfoDefs.DIT_DayOfWeek:
            return delegateRoot.dayOfWeekFullName
        case DateInfoDefs.DIT_Holiday:
            return qsTr("Holiday")
        case DateInfoDefs.DIT_Default:
            return qsTr("Default")
        }
        return ""
    }

    // Press on the column: only the modifiers held alone count; any other combination is a plain press.
    function pressColumn(button: int, modifiers: int, x: real, y: real) {
        delegateRoot.lastMousePressed = Qt.point(x, y)
        if (button === Qt.RightButton || (button === Qt.LeftButton && modifiers === Qt.MetaModifier)) {
            if (delegateRoot.hasController())
                kvcmgr.openContextMenu(delegateRoot.globalPoint(columnMouseArea, x, y))
            return
        }
        if (!delegateRoot.calendarModel)
            return
        if (modifiers === Qt.ControlModifier) {
            delegateRoot.calendarModel.toggleSelection(delegateRoot.date)
        } else if (modifiers === Qt.ShiftModifier) {
            delegateRoot.calendarModel.selectRange(delegateRoot.date)
        } else {
            delegateRoot.calendarModel.select(delegateRoot.date)
            delegateRoot.calendarModel.focus(delegateRoot.date)
        }
    }

    // Tab into the column chooses its date as a plain press does, and the edit commands act on it.
    function chooseByKeyboard() {
        if (!delegateRoot.calendarModel)
            return
        delegateRoot.calendarModel.select(delegateRoot.date)
        delegateRoot.calendarModel.focus(delegateRoot.date)
        if (delegateRoot.hasController())
            kvcmgr.actOnFocusedDate()
    }

    // The "+" of the all-day bar: a whole-day slot made as one undo step, selected alone, its date
    // focused, and the editor opened on it.
    function addDefaultTimeInfo() {
        if (!delegateRoot.calendarModel)
            return
        const timeInfo = delegateRoot.calendarModel.createDefaultTimeInfoWithUndo(delegateRoot.index)
        if (delegateRoot.timeModel)
            delegateRoot.timeModel.clearTimeInfoSelections()
        delegateRoot.calendarModel.clearTimeInfoSelections(delegateRoot.index)
        delegateRoot.writeDefaultTimeInfoSelected(true)
        if (delegateRoot.timeModel)
            delegateRoot.timeModel.focusDate()
        if (timeInfo && delegateRoot.hasController())
            kvcmgr.showTimeItemEditor(timeInfo, delegateRoot.globalPoint(addButtonLoader, 0, 0), true)
    }

    function writeDefaultTimeInfoSelected(value: bool) {
        if (delegateRoot.calendarModel)
            delegateRoot.calendarModel.setData(delegateRoot.calendarModel.index(delegateRoot.index, 0), value, 277)
    }

    // A date that loses the focus loses its slot selections. The date info's own signal is followed, so a
    // column reused for another date clears nothing.
    Connections {
        target: delegateRoot.dateInfoObject
        function onFocusedChanged(date, focused, type) {
            if (!focused && delegateRoot.calendarModel)
                delegateRoot.calendarModel.clearTimeInfoSelections(delegateRoot.index)
        }
    }

    // Hour lines.
    Repeater {
        model: 25
        Rectangle {
            required property int index
            y: 60 * index + delegateRoot.timeStartY
            width: delegateRoot.width
            height: 1
            color: delegateRoot.borderColor
        }
    }

    Rectangle {
        objectName: "currentTimeLine"
        y: delegateRoot.currentTimeY
        width: delegateRoot.width
        height: 1
        color: delegateRoot.currentTimeColor
    }

    MouseArea {
        id: columnMouseArea
        objectName: "columnMouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: (mouse) => delegateRoot.pressColumn(mouse.button, mouse.modifiers, mouse.x, mouse.y)
        onClicked: (mouse) => {
            delegateRoot.report(delegateRoot)
            if (mouse.button === Qt.LeftButton && delegateRoot.calendarModel)
                delegateRoot.calendarModel.clearTimeInfoSelections(delegateRoot.index)
        }
        // Switching the main view resets the model that owns this column: done after the event.
        onDoubleClicked: {
            if (!delegateRoot.hasController())
                return
            const manager = kvcmgr
            Qt.callLater(function() { manager.changeMainViewModelByCurrentTarget() })
        }
    }

    Repeater {
        id: slotRepeater
        model: delegateRoot.timeModel
        KvTimeItem {}
    }

    // Right border.
    Rectangle {
        x: delegateRoot.width - 1
        y: 25
        width: 1
        height: delegateRoot.height
        color: delegateRoot.paleTextColor
    }

    Rectangle {
        id: timeAreaHighlight
        width: delegateRoot.width - 1
        height: delegateRoot.height
        color: delegateRoot.tinted ? delegateRoot.selectedColor : "transparent"
        border.width: 3
        border.color: delegateRoot.selectedColor
        opacity: delegateRoot.selected ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 100 } }
    }

    Rectangle {
        id: headerArea
        objectName: "headerArea"
        y: delegateRoot.scrollY
        z: 32000
        width: delegateRoot.width
        height: 24
        clip: true
        color: delegateRoot.borderColor

        Text {
            id: dateLabel
            x: 5
            // In a narrow column the date is shortened before the icon instead of running under it.
            width: Math.min(implicitWidth, Math.max(0, scheduleTypeIcon.x - x - 2))
            elide: Text.ElideRight
            anchors.verticalCenter: parent.verticalCenter
            visible: delegateRoot.weekView
            text: delegateRoot.dateTextFor(delegateRoot.dateType)
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: delegateRoot.headerTextColor
        }

        Loader {
            id: todayFrameLoader
            active: delegateRoot.isToday && delegateRoot.dateType === DateInfoDefs.DIT_Date && delegateRoot.viewType !== ViewDefs.View_Day
            x: dateLabel.x - 2
            y: dateLabel.y
            width: dateLabel.width + 4
            height: dateLabel.height + 2
            sourceComponent: Rectangle {
                objectName: "todayFrame"
                color: "transparent"
                border.width: 1
                border.color: delegateRoot.holidayTextColor
                radius: 3
                HoverHandler { id: todayHover }
                Loader {
                    active: todayHover.hovered
                    sourceComponent: KvToolTip {
                        text: qsTr("Today")
                        visible: true
                    }
                }
            }
        }

        Text {
            id: holidayTitleText
            objectName: "holidayTitleText"
            x: delegateRoot.weekView ? dateLabel.x + dateLabel.width + 3 : 3
            width: Math.max(0, scheduleTypeIcon.x - x)
            anchors.verticalCenter: parent.verticalCenter
            text: delegateRoot.holidayName
            textFormat: Text.PlainText
            color: delegateRoot.holidayTextColor
            elide: Text.ElideRight
            HoverHandler { id: holidayHover }
            Loader {
                active: holidayHover.hovered && holidayTitleText.truncated
                sourceComponent: KvToolTip {
                    text: holidayTitleText.text
                    visible: true
                }
            }
        }

        KvScheduleTypeIcon {
            id: scheduleTypeIcon
            objectName: "scheduleTypeIcon"
            width: 14
            height: 14
            x: headerArea.width - width - 3
            anchors.verticalCenter: parent.verticalCenter
            dateInfo: delegateRoot.dateInfoObject
        }

        Rectangle {
            x: headerArea.width - 1
            width: 1
            height: headerArea.height
            color: delegateRoot.backgroundColor
        }

        Rectangle {
            id: headerHighlight
            width: headerArea.width - 1
            height: headerArea.height
            color: delegateRoot.selectedColor
            opacity: delegateRoot.selected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 100 } }
        }

        Rectangle {
            objectName: "focusStrip"
            x: 1
            width: headerArea.width - 3
            height: 3
            color: delegateRoot.focusedMarkColor
            opacity: delegateRoot.focused && delegateRoot.weekView ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 100 } }
        }
    }

    Rectangle {
        id: defaultTimeInfoArea
        objectName: "defaultTimeInfoArea"
        // Tags read by the controller when the bar is the activated item.
        readonly property string itemType: "DefaultTimeItem"
        readonly property date dateProp: delegateRoot.date

        x: headerArea.x
        y: headerArea.y + headerArea.height
        z: headerArea.z + 1
        width: headerArea.width - 1
        height: 28
        color: delegateRoot.color

        Rectangle {
            id: defaultTimeInfoAreaHighlight
            width: defaultTimeInfoArea.width - 1
            height: defaultTimeInfoArea.height
            color: delegateRoot.tinted ? delegateRoot.selectedColor : "transparent"
            border.width: 3
            border.color: delegateRoot.selectedColor
            opacity: delegateRoot.selected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 100 } }
        }

        Loader {
            id: addButtonLoader
            objectName: "addButtonLoader"
            x: 1
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            active: delegateRoot.dateInfoObject !== null && delegateRoot.defaultTimeInfo === null
            sourceComponent: KvToolButton {
                objectName: "addDefaultTimeInfoButton"
                width: 20
                height: 20
                icon.source: "qrc:/images/plus_black.svg"
                iconWidth: 14
                iconHeight: 14
                toolTipText: qsTr("Add All Day Schedule")
                onClicked: delegateRoot.addDefaultTimeInfo()
                onActiveFocusChanged: {
                    if (activeFocus && (focusReason === Qt.TabFocusReason || focusReason === Qt.BacktabFocusReason))
                        delegateRoot.chooseByKeyboard()
                }
            }
        }

        Rectangle {
            id: defaultTimeInfoRect
            objectName: "defaultTimeInfoRect"
            readonly property bool slotSelected: delegateRoot.dateInfoObject ? delegateRoot.dateInfoObject.defaultTimeInfoSelected : false
            readonly property string folderText: delegateRoot.defaultTimeInfo && delegateRoot.defaultTimeInfo.url !== ""
                                                 ? KvUtils.toNativeSepalators(delegateRoot.defaultTimeInfo.url) : ""
            anchors.fill: parent
            visible: delegateRoot.defaultTimeInfo !== null
            border.width: 1
            border.color: delegateRoot.darkTheme ? Qt.rgba(0.1, 0.5, 0.1, 0.9) : Qt.rgba(0, 0.4, 0, 0.3)
            color: defaultTimeInfoRect.slotSelected
                   ? (delegateRoot.darkTheme ? Qt.rgba(0.1, 0.5, 0.1, 0.7) : Qt.rgba(0, 0.4, 0, 0.3))
                   : (delegateRoot.darkTheme ? Qt.rgba(0.1, 0.5, 0.1, 0.4) : Qt.rgba(0, 0.4, 0, 0.1))

            Text {
                anchors.fill: parent
                anchors.margins: 2
                verticalAlignment: Text.AlignVCenter
                text: defaultTimeInfoRect.folderText !== "" ? defaultTimeInfoRect.folderText : qsTr("- No Data Folder -")
                textFormat: Text.PlainText
                font.italic: defaultTimeInfoRect.folderText === ""
                color: delegateRoot.textColor
                elide: Text.ElideMiddle
            }

            MouseArea {
                id: defaultTimeInfoMouseArea
                objectName: "defaultTimeInfoMouseArea"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton
                enabled: defaultTimeInfoRect.visible
                onPressed: (mouse) => {
                    const info = delegateRoot.dateInfoObject
                    if (!info)
                        return
                    if (!info.focused) {
                        // The first press on another date's slot only focuses and selects that date.
                        delegateRoot.report(defaultTimeInfoArea)
                        delegateRoot.forceActiveFocus()
                        if (delegateRoot.calendarModel) {
                            delegateRoot.calendarModel.focus(delegateRoot.date)
                            delegateRoot.calendarModel.select(delegateRoot.date)
                        }
                        return
                    }
                    if (mouse.modifiers & Qt.ControlModifier) {
                        delegateRoot.writeDefaultTimeInfoSelected(!info.defaultTimeInfoSelected)
                    } else {
                        delegateRoot.writeDefaultTimeInfoSelected(true)
                        if (delegateRoot.timeModel)
                            delegateRoot.timeModel.clearTimeInfoSelections(-1, true)
                    }
                }
                onClicked: delegateRoot.report(defaultTimeInfoArea)
                onDoubleClicked: (mouse) => {
                    if (delegateRoot.hasController() && delegateRoot.defaultTimeInfo)
                        kvcmgr.showTimeItemEditor(delegateRoot.defaultTimeInfo,
                            delegateRoot.globalPoint(defaultTimeInfoMouseArea, mouse.x, mouse.y), true)
                }
            }
        }

        Rectangle {
            y: defaultTimeInfoArea.height - 1
            width: defaultTimeInfoArea.width
            height: 1
            color: delegateRoot.paleTextColor
        }
    }

    // The last day of a month, in the week view: an accent line at the right edge.
    Rectangle {
        objectName: "monthEndMarker"
        x: delegateRoot.width - 1
        y: 1
        z: headerArea.z + 1
        width: 1
        height: delegateRoot.height - 1
        color: delegateRoot.accentColor
        visible: delegateRoot.monthEnd
    }
}
