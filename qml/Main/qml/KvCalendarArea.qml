// The month-view panel: a header with the link, jump, previous, today and next buttons over the month
// calendar, and a footer. It carries out the window's month-view commands and reports every change of
// its previous and next buttons' enabled state (the first one included) to the controller.
import QtQuick
import Korvanta.Control
import OrvaCommon

KvCalendarBase {
    id: control

    readonly property int leftSide: 1
    readonly property int rightSide: 2
    property int place: control.rightSide
    palette: KvPalette { id: ownPalette }
    property int calendarModelDateType: DateInfoDefs.DIT_Date
    readonly property var manager: typeof kvcmgr !== "undefined" ? kvcmgr : null
    readonly property alias calendar: kvMonthCalendar2

    darkTheme: typeof rootItem !== "undefined" && rootItem ? rootItem.darkMode : false
    clip: true

    Connections {
        target: control.manager
        function onCalendarModelDateTypeChanged(type) { control.calendarModelDateType = type }
        function onNextMonthView() { moveNext.moveContent() }
        function onPreviousMonthView() { movePrevious.moveContent() }
        function onToStartOfMonthView() { movePrevious.moveContentToEdge() }
        function onToEndOfMonthView() { moveNext.moveContentToEdge() }
    }

    KvMonthCalendar2 {
        id: kvMonthCalendar2
        objectName: "kvMonthCalendar2"
        anchors.top: header.bottom
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 3
        anchors.rightMargin: 3
        orientation: ListView.Vertical
        leftMargin: 0
        topMargin: 0
        rightMargin: 0
        bottomMargin: 6
        darkTheme: control.darkTheme
        color: "transparent"
    }

    Rectangle {
        id: header
        objectName: "header"
        width: parent.width
        height: 37
        color: control.color

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: ownPalette.frame
        }

        Row {
            id: toolButtons
            objectName: "toolButtons"
            y: 5
            height: 24
            x: control.place === control.leftSide ? 0 : header.width - toolButtons.width

            KvToolButton {
                id: changeDatesViewButton
                objectName: "changeDatesViewButton"
                width: 24
                height: 24
                cornerRadius: 3
                icon.source: "qrc:/images/link.svg"
                enabled: control.calendarModelDateType !== DateInfoDefs.DIT_Date
                toolTipText: control.calendarModelDateType === DateInfoDefs.DIT_Date
                             ? qsTr("This view is currently linked to Main View") : qsTr("Link to Main View")
                onClicked: {
                    if (control.manager)
                        control.manager.changeMainViewModel(DateInfoDefs.DIT_Date,
                                                            control.manager.dateContainerFocusedDate())
                }
            }
            KvToolButton {
                id: moveToSelectedButton
                objectName: "moveToSelectedButton"
                width: 24
                height: 24
                cornerRadius: 3
                icon.source: "qrc:/images/move_to_selected_black.svg"
                toolTipText: qsTr("Jump to Selected Date in Month View")
                onClicked: {
                    if (control.manager)
                        control.manager.moveToFocusedDate()
                }
            }
            KvCalendarMoveButton2 {
                id: movePrevious
                objectName: "movePrevious"
                height: 24
                type: "up"
                targetView: kvMonthCalendar2.view
                toolTipText: movePrevious.shiftKeyPressed ? qsTr("Jump to Start of Month View") : qsTr("Previous Month")
                onEnabledChanged: control.reportPrevious()
            }
            KvCalendarTodayButton2 {
                id: todayButton
                objectName: "todayButton"
                height: 24
                toolTipText: qsTr("Jump to Today in Month View")
                function moveToToday() {
                    if (control.manager)
                        control.manager.onMoveToToday()
                }
            }
            KvCalendarMoveButton2 {
                id: moveNext
                objectName: "moveNext"
                height: 24
                type: "down"
                targetView: kvMonthCalendar2.view
                toolTipText: moveNext.shiftKeyPressed ? qsTr("Jump to End of Month View") : qsTr("Next Month")
                onEnabledChanged: control.reportNext()
            }
        }
    }

    Rectangle {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        height: 10
        color: control.color
    }

    function reportPrevious() {
        if (control.manager)
            control.manager.onPreviousMonthViewButtonEnabledChanged(movePrevious.enabled)
    }
    function reportNext() {
        if (control.manager)
            control.manager.onNextMonthViewButtonEnabledChanged(moveNext.enabled)
    }

    // The commands start in step with the buttons, not only after their first change.
    Component.onCompleted: {
        control.reportPrevious()
        control.reportNext()
    }
}
