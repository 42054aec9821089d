// A date cell of a month page: the day number coloured by kind of day and dimmed outside the page's
// month, today's underline, selection, press and focus marks, fixed slots for the whole-day, timed and
// trigger markers, the schedule-type icon, and the mouse gestures that select, focus and open the menu.
// Tool tips are made only while the pointer asks for them.
import QtQuick
import Korvanta.Control
import OrvaCommon
import Main

Rectangle {
    id: dateInMonthCalendar

    required property int index
    required property date date
    required property int day
    required property int dayOfWeek
    required property bool isHoliday
    required property string holidayName
    required property bool isToday
    required property bool isInThisMonth
    required property bool selected
    required property bool focused
    required property var defaultTimeInfo
    required property int urlsCount
    required property int actionsCount
    required property var dateInfo
    required property var dateModel

    property var calendar: null
    property real cellWidth: 0
    property real cellHeight: 0

    readonly property string itemType: "MonthCellItem"
    readonly property date dateProp: dateInMonthCalendar.date
    property bool pressed: false
    readonly property var dateInfoObject: dateInMonthCalendar.dateInfo
    // Set when the pointer enters or leaves the cell, as the day tool tip asks.
    property bool dayHovered: false

    readonly property bool hasDefault: dateInMonthCalendar.defaultTimeInfo !== null
                                       && dateInMonthCalendar.defaultTimeInfo !== undefined
    readonly property bool hasTime: dateInMonthCalendar.urlsCount > 0
    readonly property bool hasAction: dateInMonthCalendar.actionsCount > 0
    readonly property string dayString: String(dateInMonthCalendar.day)
    readonly property real dayAdvance: dateInMonthCalendar.calendar.dayFontMetrics.advanceWidth(dateInMonthCalendar.dayString)
    readonly property real markerWidth: Math.max((dateInMonthCalendar.width - dateInMonthCalendar.dayAdvance) / 2 * 0.5, 4)
    readonly property real markerHeight: Math.max(dateInMonthCalendar.height * 0.05, 3)
    readonly property bool markersHovered: hover.hovered && markers.visible
        && hover.point.position.x >= markers.x && hover.point.position.x < markers.x + markers.width
        && hover.point.position.y >= markers.y && hover.point.position.y < markers.y + markers.height
    readonly property string dayToolTipText: dateInMonthCalendar.isToday ? qsTranslate("KvMonthCalendar2", "Today") : dateInMonthCalendar.holidayName

    function markersToolTipText(): string {
        const manager = dateInMonthCalendar.calendar.manager
        let text = manager ? manager.getYearMonthDayWeekShortName(dateInMonthCalendar.dateProp) : ""
        if (dateInMonthCalendar.hasDefault)
            text += qsTranslate("KvMonthCalendar2", "\n- All day schedule")
        if (dateInMonthCalendar.hasTime)
            text += "\n- %1 timed schedule%2".arg(dateInMonthCalendar.urlsCount)
                                               .arg(dateInMonthCalendar.urlsCount > 1 ? "s" : "")
        if (dateInMonthCalendar.hasAction)
            text += "\n- %1 trigger%2".arg(dateInMonthCalendar.actionsCount)
                                     .arg(dateInMonthCalendar.actionsCount > 1 ? "s" : "")
        return text
    }

    function withAlpha(c: color, alpha: real): color {
        return Qt.rgba(c.r, c.g, c.b, alpha)
    }

    x: dateInMonthCalendar.cellWidth * ((dateInMonthCalendar.dayOfWeek - dateInMonthCalendar.calendar.firstDayOfWeek + 7) % 7)
    y: dateInMonthCalendar.cellHeight * Math.floor(dateInMonthCalendar.index / 7)
    width: dateInMonthCalendar.cellWidth
    height: dateInMonthCalendar.cellHeight
    color: dateInMonthCalendar.calendar.backgroundColor

    Text {
        id: dayText
        objectName: "dayText"
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 11
        text: dateInMonthCalendar.dayString
        color: dateInMonthCalendar.withAlpha(dateInMonthCalendar.isHoliday ? dateInMonthCalendar.calendar.holidayTextColor
                                             : dateInMonthCalendar.dayOfWeek === 6 ? dateInMonthCalendar.calendar.saturdayTextColor
                                             : dateInMonthCalendar.calendar.textColor,
                                             dateInMonthCalendar.isInThisMonth ? 1.0 : 0.3)
    }

    Rectangle {
        objectName: "todayUnderline"
        width: dateInMonthCalendar.dayAdvance * 1.2
        height: 1
        x: (dateInMonthCalendar.width - width) / 2
           + (dateInMonthCalendar.dayString.length === 2 && dateInMonthCalendar.dayString[0] === "1" ? width * 0.05 : 0)
        y: (dateInMonthCalendar.height - height) / 2 + dateInMonthCalendar.calendar.dayFontMetrics.height / 2
        color: "transparent"
        border.width: 1
        border.color: dateInMonthCalendar.isToday ? dateInMonthCalendar.calendar.holidayTextColor : "transparent"
    }

    Rectangle {
        objectName: "leftGridLine"
        width: 1
        height: parent.height
        color: dateInMonthCalendar.calendar.borderColor
        visible: dateInMonthCalendar.dayOfWeek === dateInMonthCalendar.calendar.settingsFirstDayOfWeek
    }
    Rectangle {
        width: parent.width
        height: 1
        anchors.bottom: parent.bottom
        color: dateInMonthCalendar.calendar.borderColor
    }
    Rectangle {
        width: 1
        height: parent.height
        anchors.right: parent.right
        color: dateInMonthCalendar.calendar.borderColor
    }

    Rectangle {
        objectName: "selectionFill"
        anchors.fill: parent
        color: dateInMonthCalendar.calendar.selectedColor
        opacity: dateInMonthCalendar.selected ? 1.0 : 0.0
        Behavior on opacity { NumberAnimation { duration: 100; easing.type: Easing.Linear } }
    }
    Rectangle {
        objectName: "pressFill"
        anchors.fill: parent
        color: dateInMonthCalendar.withAlpha(dateInMonthCalendar.calendar.selectedColor,
                                             dateInMonthCalendar.calendar.selectedColor.a * 0.7)
        opacity: dateInMonthCalendar.pressed ? 1.0 : 0.0
        Behavior on opacity { NumberAnimation { duration: 100; easing.type: Easing.Linear } }
    }
    Rectangle {
        id: focusedHighlight
        objectName: "focusedHighlight"
        width: parent.width - 1
        height: parent.height - 1
        color: "transparent"
        border.width: 1
        border.color: dateInMonthCalendar.calendar.focusedMarkColor
        opacity: dateInMonthCalendar.focused ? (dateInMonthCalendar.isInThisMonth ? 1.0 : 0.5) : 0.0
        Behavior on opacity { NumberAnimation { duration: 100; easing.type: Easing.Linear } }
        Rectangle {
            x: 1
            width: parent.width - 2
            height: 3
            color: dateInMonthCalendar.calendar.focusedMarkColor
        }
    }

    // Three fixed slots: a hidden marker keeps its place.
    Item {
        id: markers
        objectName: "markersToolTipHandler"
        x: 3
        y: 3
        width: dateInMonthCalendar.markerWidth
        height: dateInMonthCalendar.markerHeight * 3 + 4
        opacity: dateInMonthCalendar.isInThisMonth ? 1.0 : 0.3
        visible: dateInMonthCalendar.hasDefault || dateInMonthCalendar.hasTime || dateInMonthCalendar.hasAction

        Rectangle {
            objectName: "markerHasDefault"
            width: parent.width
            height: dateInMonthCalendar.markerHeight
            radius: height * 0.3
            color: dateInMonthCalendar.calendar.darkTheme ? Qt.rgba(0.5, 1.0, 0.5, 0.5) : Qt.rgba(0, 0.7, 0.0, 1.0)
            visible: dateInMonthCalendar.hasDefault
        }
        Rectangle {
            objectName: "markerHasTime"
            y: dateInMonthCalendar.markerHeight + 2
            width: parent.width
            height: dateInMonthCalendar.markerHeight
            radius: height * 0.3
            color: dateInMonthCalendar.calendar.darkTheme ? Qt.rgba(0.5, 0.5, 1.0, 1.0) : Qt.rgba(0, 0, 1.0, 0.7)
            visible: dateInMonthCalendar.hasTime
        }
        Rectangle {
            objectName: "markerHasAction"
            y: (dateInMonthCalendar.markerHeight + 2) * 2
            width: parent.width
            height: dateInMonthCalendar.markerHeight
            radius: height * 0.3
            color: dateInMonthCalendar.calendar.darkTheme ? Qt.rgba(1, 0.3, 0, 0.7) : Qt.rgba(1, 0.3, 0, 0.6)
            visible: dateInMonthCalendar.hasAction
        }
    }

    KvScheduleTypeIcon {
        id: scheduleTypeIcon
        objectName: "scheduleTypeIcon"
        readonly property real side: Math.min(Math.max(4, 0.2 * dateInMonthCalendar.width), 24)
        width: side
        height: side
        anchors.top: parent.top
        anchors.topMargin: 3
        anchors.right: parent.right
        anchors.rightMargin: 3
        dateInfo: dateInMonthCalendar.dateInfoObject
        normalOpacity: dateInMonthCalendar.isInThisMonth
        visible: true
    }

    // Hover is watched without taking it, so the schedule-type icon still sees the pointer.
    HoverHandler {
        id: hover
        onHoveredChanged: dateInMonthCalendar.dayHovered = hover.hovered
                          && (dateInMonthCalendar.isHoliday || dateInMonthCalendar.isToday)
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: dateInMonthCalendar.pressed = true
        onReleased: dateInMonthCalendar.pressed = false
        // A press taken over by the list (a drag that pages) ends without a release.
        onCanceled: dateInMonthCalendar.pressed = false
        onClicked: (mouse) => dateInMonthCalendar.handleClick(mouse.button, mouse.modifiers)
        // The main view is switched after this event: the switch resets the model of the main view.
        onDoubleClicked: {
            const date = dateInMonthCalendar.date
            const manager = dateInMonthCalendar.calendar.manager
            if (manager)
                Qt.callLater(function() { manager.changeMainViewModel(DateInfoDefs.DIT_Date, date) })
        }
    }

    function handleClick(button: int, modifiers: int) {
        if (button === Qt.RightButton) {
            dateInMonthCalendar.calendar.showContextMenu()
            return
        }
        const model = dateInMonthCalendar.dateModel
        const date = dateInMonthCalendar.date
        if (modifiers & Qt.ControlModifier) {
            model.toggleSelection(date)
        } else if (modifiers & Qt.ShiftModifier) {
            model.selectRange(date)
        } else {
            model.focus(date)
            model.select(date)
            const manager = dateInMonthCalendar.calendar.manager
            if (manager) {
                manager.onItemActivated(dateInMonthCalendar)
                manager.onMoveToDate(date)
            }
        }
    }

    // Made only while asked for: a month holds some 40 cells, a calendar 25 months.
    Loader {
        active: dateInMonthCalendar.dayHovered && dateInMonthCalendar.dayToolTipText !== ""
        sourceComponent: Component {
            KvToolTip {
                objectName: "dayToolTip"
                text: dateInMonthCalendar.dayToolTipText
                visible: true
            }
        }
    }
    Loader {
        active: dateInMonthCalendar.markersHovered
        sourceComponent: Component {
            KvToolTip {
                objectName: "markersToolTip"
                text: dateInMonthCalendar.markersToolTipText()
                visible: true
            }
        }
    }
}
