// The day and week calendar of a main window: the rows of one kind of day from the calendar model, shown
// one (day view) or up to seven (week view) columns at a time under a time ruler of one pixel per minute.
// The header names what is shown, switches the kind of day and the view type, and moves the day list;
// the controller moves it through its signals, and the list reports its current column back.
//
// The day columns and their slot blocks are created inside this document and read its ids by name:
// `controlRoot` (view type, colours, palette), `listview` (column size), `flickable` (contentY, to pin
// their headers; interactive, switched off while a slot is dragged) and `timeLabels` (timeStartY).
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvanta.Control
import OrvaCommon
import Main

KvCalendarBase {
    id: controlRoot

    // The window's objects; each may be missing (documents loaded alone, tests), and `wincfg` is null
    // until the main window has loaded the document.
    readonly property var manager: typeof kvcmgr !== "undefined" ? kvcmgr : null
    readonly property var windowConfig: typeof wincfg !== "undefined" ? wincfg : null
    readonly property var settings: typeof config !== "undefined" ? config : null

    property int viewType: controlRoot.manager ? controlRoot.manager.viewType : ViewDefs.View_Week
    property var calendarModel: typeof kvcmodel !== "undefined" ? kvcmodel : null
    property KvPalette palette: KvPalette {}
    // Room for the title, then the date-type area over the tool row (on the second line), clear of the
    // split button that the right margin of the tool row keeps free.
    readonly property real minimumWidth: headerText.width
                                         + Math.max(changeModelButtonsArea.width, toolButtons.width)
                                         + headerButtonsLayout.anchors.rightMargin + 12
    property alias headerButtonsLayoutRightMargin: headerButtonsLayout.anchors.rightMargin
    property alias headerTextLeftPadding: headerText.leftPadding
    property int firstDayOfWeek: controlRoot.settings ? controlRoot.settings.firstDayOfWeek : 7

    // The number of rows, read again when the current index, the view type or the model changes.
    readonly property int rowCount: {
        void listview.currentIndex
        void controlRoot.viewType
        return controlRoot.calendarModel ? controlRoot.calendarModel.dataCount : 0
    }
    readonly property bool isWeekView: controlRoot.viewType !== ViewDefs.View_Day
    readonly property int dateType: controlRoot.calendarModel ? controlRoot.calendarModel.dateType
                                                              : DateInfoDefs.DIT_Unknown

    // What the header shows, for tests and hosts.
    readonly property alias title: headerText.text
    readonly property alias titleTarget: headerText.textProp
    readonly property alias titleSliding: headerTextAnimation.running
    readonly property alias titleColor: headerText.color
    readonly property alias todayFrameShown: headerTextRectangle.isHoliday
    readonly property alias isLineBreak: headerButtonsLayout.isLineBreak
    readonly property alias headerHeight: header.height
    readonly property alias dateTypeOffset: changeModelButtonsArea.horizontalOffset
    // Moves asked for and not yet made, and the view type's delayed move (read by tests).
    property int pendingMoves: 0
    readonly property alias viewTypeSettling: delayTimer.running

    width: 768
    height: 768

    // Brings the date's column (day view) or the first day of its week (week view) to the left edge of
    // the day list, once the current event has been handled. Each call is queued with its own date.
    function moveToDate(date) {
        controlRoot.pendingMoves += 1
        Qt.callLater(function() { // qmllint disable type
            controlRoot.pendingMoves -= 1
            controlRoot.placeDate(date)
        })
    }

    function moveToToday() {
        controlRoot.moveToDate(new Date())
    }

    // The 0-based place of a weekday (Monday 1 to Sunday 7) in the week that starts on the first day.
    function weekPlace(day: int): int {
        if (controlRoot.manager) {
            const sequence = controlRoot.manager.getDayOfWeekSequence(controlRoot.firstDayOfWeek)
            for (let i = 0; i < sequence.length; ++i) {
                if (Number(sequence[i]) === day)
                    return i
            }
        }
        const first = controlRoot.firstDayOfWeek >= 1 && controlRoot.firstDayOfWeek <= 6
                      ? controlRoot.firstDayOfWeek : 7
        return (day - first + 7) % 7
    }

    // A date that is no row of the kind shown leaves the list where it is; a week that would begin
    // before the first row begins there.
    function placeDate(date) {
        const model = controlRoot.calendarModel
        if (!model)
            return
        let index = model.indexOf(date)
        if (index < 0)
            return
        // A drag or flick of the list by the user wins over a move asked for meanwhile: a press on a
        // column focuses its date, which asks for a move to that date's week.
        if (listview.moving)
            return
        if (controlRoot.isWeekView)
            index = Math.max(0, index - controlRoot.weekPlace(model.getDayOfWeek(index)))
        listview.currentIndex = index
        listview.positionViewAtIndex(index, ListView.Beginning)
    }

    function applyViewType() {
        if (controlRoot.viewType === ViewDefs.View_Day)
            dayButton.checked = true
        else
            weekButton.checked = true
        delayTimer.func = function() {
            if (controlRoot.calendarModel)
                controlRoot.moveToDate(controlRoot.calendarModel.focusedDate)
        }
        delayTimer.start()
    }

    function checkDateTypeButton() {
        let button = null
        switch (dateTypeSwitch.dateType) {
        case DateInfoDefs.DIT_Date: button = changeDatesModelButton; break
        case DateInfoDefs.DIT_DayOfWeek: button = changeDaysOfWeekModelButton; break
        case DateInfoDefs.DIT_Holiday: button = changeHolidayModelButton; break
        case DateInfoDefs.DIT_Default: button = changeDefaultModelButton; break
        }
        if (!button)
            return
        button.checked = true
        button.forceActiveFocus()
    }

    onViewTypeChanged: controlRoot.applyViewType()

    Component.onCompleted: {
        // The first values count as changes.
        if (controlRoot.viewType !== 0)
            controlRoot.applyViewType()
        if (dateTypeSwitch.dateType !== 0)
            controlRoot.checkDateTypeButton()
        moveButtonLeft.report()
        moveButtonRight.report()
    }

    Timer {
        id: delayTimer
        property var func: null
        interval: 100
        onTriggered: {
            if (delayTimer.func)
                delayTimer.func() // qmllint disable type
        }
    }

    Connections {
        target: controlRoot.manager
        ignoreUnknownSignals: true
        function onMoveToToday() { controlRoot.moveToToday() }
        function onMoveToDate(date) { controlRoot.moveToDate(date) }
        function onNextMainView() { moveButtonRight.moveContent() }
        function onPreviousMainView() { moveButtonLeft.moveContent() }
        function onToEndOfMainView() { moveButtonRight.moveContentToEdge() }
        function onToStartOfMainView() { moveButtonLeft.moveContentToEdge() }
        function onRequestToChangeCurrentIndex(index) { listview.currentIndex = index }
        function onRequestMoveToVerticalCenter(time) { flickable.moveToVerticalCenter(time) }
        function onRequestForceLayoutMainView() {
            Qt.callLater(function() { // qmllint disable type
                listview.forceLayout()
                listview.update()
            })
        }
    }

    Connections {
        target: dayButton
        function onClicked() {
            if (dayButton.checked && controlRoot.manager)
                controlRoot.manager.viewType = ViewDefs.View_Day
        }
    }

    Connections {
        target: weekButton
        function onClicked() {
            if (weekButton.checked && controlRoot.manager)
                controlRoot.manager.viewType = ViewDefs.View_Week
        }
    }

    GridLayout {
        anchors.fill: parent
        rows: 4
        columns: 4
        rowSpacing: 0
        columnSpacing: 0

        Item {
            Layout.row: 0
            Layout.column: 0
            Layout.preferredWidth: controlRoot.leftMargin
            Layout.preferredHeight: controlRoot.topMargin
        }
        Item {
            Layout.row: 0
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.preferredHeight: controlRoot.topMargin
        }
        Item {
            Layout.row: 0
            Layout.column: 3
            Layout.preferredWidth: controlRoot.rightMargin
            Layout.preferredHeight: controlRoot.topMargin
        }
        Item {
            Layout.row: 1
            Layout.column: 0
            Layout.rowSpan: 2
            Layout.fillHeight: true
            Layout.preferredWidth: controlRoot.leftMargin
        }
        Item {
            Layout.row: 1
            Layout.column: 3
            Layout.rowSpan: 2
            Layout.fillHeight: true
            Layout.preferredWidth: controlRoot.rightMargin
        }
        Item {
            Layout.row: 3
            Layout.column: 0
            Layout.preferredWidth: controlRoot.leftMargin
            Layout.preferredHeight: controlRoot.bottomMargin
        }
        Item {
            Layout.row: 3
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.preferredHeight: controlRoot.bottomMargin
        }
        Item {
            Layout.row: 3
            Layout.column: 3
            Layout.preferredWidth: controlRoot.rightMargin
            Layout.preferredHeight: controlRoot.bottomMargin
        }

        // The header: title, kind-of-day switch and the tool row.
        Item {
            id: header
            Layout.row: 1
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.preferredHeight: headerButtonsLayout.isLineBreak ? 60 : 33

            Text {
                id: headerText
                objectName: "headerText"

                property string textProp: {
                    const model = controlRoot.calendarModel
                    if (!model)
                        return ""
                    switch (controlRoot.dateType) {
                    case DateInfoDefs.DIT_Date:
                        return controlRoot.isWeekView ? model.getYearMonthFullName(listview.currentIndex, 7)
                                                      : model.getYearMonthDayFullName(listview.currentIndex)
                    case DateInfoDefs.DIT_DayOfWeek:
                        return qsTr("Day of Week")
                    case DateInfoDefs.DIT_Holiday:
                        return qsTr("Holiday")
                    case DateInfoDefs.DIT_Default:
                        return qsTr("Default")
                    }
                    return ""
                }
                property real transX: 0

                // The title of a kind of day takes the colour of that kind's schedule icon.
                function getTextColor(): color {
                    switch (controlRoot.dateType) {
                    case DateInfoDefs.DIT_DayOfWeek: return scheduleIconDummy.colorDayOfWeek
                    case DateInfoDefs.DIT_Holiday: return scheduleIconDummy.colorHoliday
                    case DateInfoDefs.DIT_Default: return scheduleIconDummy.colorDefault
                    }
                    return controlRoot.palette.text
                }

                leftPadding: 5
                font.pixelSize: 20
                text: ""
                color: controlRoot.palette.text
                textFormat: Text.PlainText
                transform: Translate { x: headerText.transX }

                onTextPropChanged: headerTextAnimation.start()

                // Out to the left, swap text and colour, in from the left. A title that changes after
                // the swap slides in again once this run ends.
                SequentialAnimation {
                    id: headerTextAnimation
                    NumberAnimation {
                        target: headerText
                        property: "transX"
                        to: -headerText.width
                        duration: 200
                        easing.type: Easing.OutQuad
                    }
                    ScriptAction {
                        script: {
                            headerText.text = headerText.textProp // qmllint disable type
                            headerText.color = headerText.getTextColor()
                        }
                    }
                    NumberAnimation {
                        target: headerText
                        property: "transX"
                        to: 0
                        duration: 200
                        easing.type: Easing.InQuad
                    }
                    onRunningChanged: {
                        if (!headerTextAnimation.running && headerText.text !== headerText.textProp)
                            Qt.callLater(headerTextAnimation.start) // qmllint disable type
                    }
                }

                // A change of theme recolours the title at once, without a slide.
                Connections {
                    target: controlRoot.palette
                    function onTextChanged() { Qt.callLater(headerText.recolor) } // qmllint disable type
                }
                Connections {
                    target: controlRoot
                    function onDarkThemeChanged() { Qt.callLater(headerText.recolor) } // qmllint disable type
                }
                function recolor() {
                    headerText.color = headerText.getTextColor()
                }

                // The frame around the title while the day view shows today.
                Rectangle {
                    id: headerTextRectangle
                    property bool isHoliday: controlRoot.calendarModel !== null
                                             && controlRoot.dateType === DateInfoDefs.DIT_Date
                                             && controlRoot.viewType === ViewDefs.View_Day
                                             && controlRoot.calendarModel.isToday(listview.currentIndex)
                    x: headerText.leftPadding - 4
                    y: -2
                    width: headerText.width - x + 2
                    height: headerText.height + 4
                    color: "transparent"
                    border.width: 1
                    border.color: controlRoot.holidayTextColor
                    radius: 5
                    opacity: headerTextRectangle.isHoliday ? 1 : 0
                    Behavior on opacity {
                        NumberAnimation { duration: 200 }
                    }

                    KvScheduleTypeIcon {
                        id: scheduleIconDummy
                        visible: false
                    }
                }
            }

            // The schedule-view buttons and the kind-of-day switch, centred unless the title or the tool
            // row needs the room. The tool row's width counts the margin kept free right of it, and the
            // whole area (not the switch alone) decides the line break, so that the area, the title and
            // the tool row never overlap: on one line the area fits between the two, and on two lines it
            // only has to clear the title.
            Row {
                id: changeModelButtonsArea
                objectName: "changeModelButtonsArea"
                readonly property real horizontalOffset: {
                    const h = header.width
                    const t = headerText.width + 6
                    const a = changeModelButtonsArea.width
                    const b = toolButtons.width + headerButtonsLayout.anchors.rightMargin
                    const mod = (h - a) / 2
                    if (mod >= b && mod >= t)
                        return 0
                    if (h >= t + a + b)
                        return mod - b
                    return mod < t ? t - mod : 0
                }
                y: 2
                x: (header.width - changeModelButtonsArea.width) / 2 + changeModelButtonsArea.horizontalOffset

                KvToolButton {
                    objectName: "returnToOriginalButton"
                    width: 24
                    height: 24
                    icon.source: "qrc:/images/return_to_original.svg"
                    toolTipText: qsTr("Return to Original Schedule View")
                    action: KvAction {
                        handler: typeof menuHandler !== "undefined" ? menuHandler : null
                        actionType: MenuDefs.Act_ReturnToOriginalSchedule
                        text: ""
                    }
                }
                KvToolButton {
                    objectName: "showEffectiveButton"
                    width: 24
                    height: 24
                    icon.source: "qrc:/images/go_to_effective.svg"
                    toolTipText: qsTr("Show Effective Schedule for This Date")
                    action: KvAction {
                        handler: typeof menuHandler !== "undefined" ? menuHandler : null
                        actionType: MenuDefs.Act_ShowEffectiveSchedule
                        text: ""
                    }
                }
                Item {
                    width: 5
                    height: 5
                }
                Rectangle {
                    id: dateTypeSwitch
                    property int dateType: controlRoot.dateType
                    width: changeButtonsRow.width
                    height: 24
                    color: "transparent"
                    border.width: 1
                    border.color: controlRoot.palette.frame
                    radius: 3

                    onDateTypeChanged: controlRoot.checkDateTypeButton()

                    Row {
                        id: changeButtonsRow
                        height: dateTypeSwitch.height

                        KvToolButton {
                            id: changeDatesModelButton
                            objectName: "changeDatesModelButton"
                            height: 24
                            topPadding: 3
                            cornerRadius: 0
                            radioType: true
                            text: qsTr("Date")
                            onClicked: {
                                if (controlRoot.calendarModel)
                                    controlRoot.calendarModel.changeMainViewModelToDates()
                            }
                        }
                        Rectangle {
                            y: 1
                            width: 1
                            height: changeButtonsRow.height - 2
                            color: controlRoot.palette.frame
                            opacity: 0.6
                        }
                        KvToolButton {
                            id: changeHolidayModelButton
                            objectName: "changeHolidayModelButton"
                            height: 24
                            topPadding: 3
                            cornerRadius: 0
                            radioType: true
                            text: qsTr("Holiday")
                            onClicked: {
                                if (controlRoot.calendarModel)
                                    controlRoot.calendarModel.changeMainViewModelToHoliday()
                            }
                        }
                        Rectangle {
                            y: 1
                            width: 1
                            height: changeButtonsRow.height - 2
                            color: controlRoot.palette.frame
                            opacity: 0.6
                        }
                        KvToolButton {
                            id: changeDaysOfWeekModelButton
                            objectName: "changeDaysOfWeekModelButton"
                            height: 24
                            topPadding: 3
                            cornerRadius: 0
                            radioType: true
                            text: qsTr("Day of Week")
                            onClicked: {
                                if (controlRoot.calendarModel)
                                    controlRoot.calendarModel.changeMainViewModelToDaysOfWeek()
                            }
                        }
                        Rectangle {
                            y: 1
                            width: 1
                            height: changeButtonsRow.height - 2
                            color: controlRoot.palette.frame
                            opacity: 0.6
                        }
                        KvToolButton {
                            id: changeDefaultModelButton
                            objectName: "changeDefaultModelButton"
                            height: 24
                            topPadding: 3
                            cornerRadius: 0
                            radioType: true
                            text: qsTr("Default")
                            onClicked: {
                                if (controlRoot.calendarModel)
                                    controlRoot.calendarModel.changeMainViewModelToDefault()
                            }
                        }
                    }
                }
            }

            // The tool row, at the right end of the first line or, when the header is too narrow,
            // right-aligned on a second line.
            GridLayout {
                id: headerButtonsLayout
                objectName: "headerButtonsLayout"
                readonly property bool isLineBreak: headerButtonsLayout.width
                                                    < changeModelButtonsArea.width + toolButtons.width
                anchors.left: headerText.right
                anchors.leftMargin: 6
                anchors.right: header.right
                anchors.rightMargin: 0
                anchors.top: header.top
                anchors.topMargin: 1
                rows: 2
                columns: 2

                Item {
                    id: dateTypeButtons
                    Layout.row: 0
                    Layout.column: 0
                    Layout.alignment: Qt.AlignCenter
                    Layout.preferredWidth: changeModelButtonsArea.width
                    Layout.preferredHeight: 24
                    Layout.fillWidth: true
                }

                Row {
                    id: toolButtons
                    objectName: "toolButtons"
                    Layout.row: headerButtonsLayout.isLineBreak ? 1 : 0
                    Layout.column: headerButtonsLayout.isLineBreak ? 0 : 1
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter

                    Item {
                        width: 6
                        height: 24
                    }
                    KvToolButton {
                        id: moveToSelectedButton
                        objectName: "moveToSelectedButton"
                        width: 24
                        height: 24
                        cornerRadius: 3
                        icon.source: "qrc:/images/move_to_selected_black.svg"
                        toolTipText: qsTr("Jump to Selected Date in Main View")
                        // The date reached is the one the edit commands act on, as after Go to Selected Date.
                        onClicked: {
                            if (controlRoot.manager) {
                                controlRoot.manager.moveToFocusedDate()
                                controlRoot.manager.actOnFocusedDate()
                            }
                        }
                    }
                    Item {
                        width: 12
                        height: 12
                    }
                    Rectangle {
                        width: dayButton.width + weekButton.width
                        height: 24
                        color: "transparent"
                        border.width: 1
                        border.color: controlRoot.palette.frame
                        radius: 3
                        clip: true

                        Row {
                            KvToolButton {
                                id: dayButton
                                objectName: "dayButton"
                                height: 24
                                topPadding: 3
                                cornerRadius: 0
                                radioType: true
                                text: controlRoot.manager ? controlRoot.manager.dayString : "Day"
                            }
                            KvToolButton {
                                id: weekButton
                                objectName: "weekButton"
                                height: 24
                                topPadding: 3
                                cornerRadius: 0
                                radioType: true
                                text: controlRoot.manager ? controlRoot.manager.weekString : "Week"
                            }
                        }
                    }
                    Item {
                        width: 10
                        height: 10
                    }
                    Row {
                        height: 24

                        KvCalendarMoveButton2 {
                            id: moveButtonLeft
                            objectName: "moveButtonLeft"
                            property string prevToolTipText: qsTr("Previous in Main View")
                            property string headToolTipText: qsTr("Jump to Start of Main View")
                            function report() {
                                if (controlRoot.manager)
                                    controlRoot.manager.onPreviousMainViewButtonEnabledChanged(moveButtonLeft.enabled)
                            }
                            anchors.verticalCenter: parent.verticalCenter
                            height: 24
                            type: "left"
                            viewType: controlRoot.isWeekView ? "week" : "day"
                            targetView: listview
                            toolTipText: moveButtonLeft.shiftKeyPressed ? moveButtonLeft.headToolTipText
                                                                        : moveButtonLeft.prevToolTipText
                            enabled: listview.currentIndex > 0
                            onEnabledChanged: moveButtonLeft.report()
                        }
                        KvCalendarTodayButton2 {
                            id: toTodayButton
                            objectName: "toTodayButton"
                            height: 24
                            enabled: controlRoot.dateType === DateInfoDefs.DIT_Date
                            // Today is the date the edit commands then act on, as after Go to Today.
                            function moveToToday() {
                                if (controlRoot.manager) {
                                    controlRoot.manager.onMoveToToday()
                                    controlRoot.manager.actOnFocusedDate()
                                } else
                                    controlRoot.moveToToday()
                            }
                        }
                        KvCalendarMoveButton2 {
                            id: moveButtonRight
                            objectName: "moveButtonRight"
                            property string tailToolTipText: qsTr("Jump to End of Main View")
                            property string nextToolTipText: qsTr("Next in Main View")
                            function report() {
                                if (controlRoot.manager)
                                    controlRoot.manager.onNextMainViewButtonEnabledChanged(moveButtonRight.enabled)
                            }
                            anchors.verticalCenter: parent.verticalCenter
                            height: 24
                            type: "right"
                            viewType: controlRoot.isWeekView ? "week" : "day"
                            targetView: listview
                            toolTipText: moveButtonRight.shiftKeyPressed ? moveButtonRight.tailToolTipText
                                                                         : moveButtonRight.nextToolTipText
                            enabled: !controlRoot.calendarModel
                                     || listview.currentIndex < controlRoot.rowCount - (controlRoot.isWeekView ? 7 : 1)
                            onEnabledChanged: moveButtonRight.report()
                        }
                    }
                }
            }

            Rectangle {
                anchors.bottom: header.bottom
                width: header.width
                height: 1
                color: controlRoot.paleTextColor
            }
        }

        // The time grid: the hour ruler and the day list, scrolled together vertically.
        Flickable {
            id: flickable
            objectName: "flickable"
            Layout.row: 2
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: timeLabels.height
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: KvScrollBar {
                topPadding: 56
            }

            // The time last asked for and the position it gave. While the view still stands there (or is
            // on its way), a new height places that time again: the first request comes before the window
            // has its final size.
            property var centeredTime: null
            property real centeredY: -1

            function verticalTargetOf(time) {
                const target = time.getHours() * 60 + time.getMinutes() - flickable.height / 4
                return Math.max(0, Math.min(target, flickable.contentHeight - flickable.height))
            }

            // Scrolls so that the time lies a quarter of the view's height below the top of the grid's
            // visible area, within the grid.
            function moveToVerticalCenter(time) {
                flickable.centeredTime = time
                flickable.centeredY = flickable.verticalTargetOf(time)
                moveToVerticalAnimation.stop()
                moveToVerticalAnimation.to = flickable.centeredY
                moveToVerticalAnimation.start()
            }

            // After a change of size the grid never stays scrolled past the end of the day.
            function followSize() {
                if (flickable.centeredTime !== null && moveToVerticalAnimation.running) {
                    flickable.moveToVerticalCenter(flickable.centeredTime)
                    return
                }
                if (flickable.centeredTime !== null && flickable.contentY === flickable.centeredY) {
                    flickable.centeredY = flickable.verticalTargetOf(flickable.centeredTime)
                    flickable.contentY = flickable.centeredY
                    return
                }
                const end = Math.max(0, flickable.contentHeight - flickable.height)
                if (flickable.contentY > end)
                    flickable.contentY = end
            }

            onHeightChanged: flickable.followSize()
            onContentHeightChanged: flickable.followSize()
            onMovementStarted: flickable.centeredTime = null

            PropertyAnimation {
                id: moveToVerticalAnimation
                target: flickable
                property: "contentY"
                duration: 300
                easing.type: Easing.OutQuart
            }

            Rectangle {
                id: timeLabels
                objectName: "timeLabels"
                property real timeStartY: headerSubTextArea.height + 40
                width: 80
                height: 60 * 24 + timeLabels.timeStartY + 16
                color: controlRoot.backgroundColor

                MouseArea {
                    anchors.fill: parent
                    propagateComposedEvents: true
                }

                Rectangle {
                    id: headerSubTextArea
                    width: timeLabels.width
                    height: 24
                    y: flickable.contentY
                    z: 1000
                    color: controlRoot.borderColor

                    // The ruler is narrower than some weekday names at the full size ("Wednesday"): every
                    // weekday takes the size at which the longest name of the model's language fits, so
                    // each shows whole and the size does not jump from one day to the next.
                    readonly property int weekdayPixelSize: {
                        const model = controlRoot.calendarModel
                        let widest = 0
                        for (let day = 1; model && day <= 7; ++day)
                            widest = Math.max(widest, weekdayMetrics.advanceWidth(model.getDayOfWeekFullNameByNumber(day)))
                        // A pixel to spare: rounding at the smaller size may widen the text a little.
                        const room = headerSubText.width - 1
                        return widest > room ? Math.max(9, Math.floor(weekdayMetrics.font.pixelSize * room / widest))
                                             : weekdayMetrics.font.pixelSize
                    }

                    FontMetrics {
                        id: weekdayMetrics
                        font.family: headerSubText.font.family
                        font.pixelSize: 16
                    }

                    Text {
                        id: headerSubText
                        objectName: "headerSubText"
                        x: 5
                        // Within the ruler, clear of the holiday name that the column shows beside it.
                        width: headerSubTextArea.width - x - 3
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: headerSubTextArea.weekdayPixelSize
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        visible: controlRoot.viewType === ViewDefs.View_Day
                        text: {
                            const model = controlRoot.calendarModel
                            if (!model)
                                return ""
                            if (controlRoot.dateType === DateInfoDefs.DIT_Date
                                    || controlRoot.dateType === DateInfoDefs.DIT_DayOfWeek)
                                return model.getDayOfWeekFullName(listview.currentIndex)
                            return ""
                        }
                        // Holiday names given or taken after the load (settings, import) change the
                        // model's answer without a change of the row: it is asked again then.
                        property int holidayNamesRevision: 0
                        Connections {
                            target: controlRoot.calendarModel
                            ignoreUnknownSignals: true
                            function onHolidayNamesChanged() { ++headerSubText.holidayNamesRevision }
                        }
                        color: {
                            const model = controlRoot.calendarModel
                            void controlRoot.dateType
                            void headerSubText.holidayNamesRevision
                            if (model && model.isHoliday(listview.currentIndex))
                                return controlRoot.holidayTextColor
                            if (model && model.isSaturday(listview.currentIndex))
                                return controlRoot.saturdayTextColor
                            return controlRoot.textColor
                        }
                    }
                }

                Rectangle {
                    id: headerDefaultArea
                    anchors.top: headerSubTextArea.bottom
                    width: timeLabels.width
                    height: 28
                    z: headerSubTextArea.z + 1
                    color: controlRoot.backgroundColor

                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 5
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("All Day")
                        color: controlRoot.paleTextColor
                        font.pixelSize: 12
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: controlRoot.paleTextColor
                    }
                }

                Repeater {
                    model: 25
                    Item {
                        required property int index
                        width: timeLabels.width
                        height: 60
                        y: 60 * index + timeLabels.timeStartY
                        Text {
                            anchors.right: parent.right
                            anchors.rightMargin: 5
                            anchors.verticalCenter: parent.top
                            text: parent.index + ":00"
                            color: controlRoot.paleTextColor
                            font.pixelSize: 12
                        }
                    }
                }

                Rectangle {
                    id: currentTimeHorizontalLine
                    objectName: "currentTimeHorizontalLine"
                    anchors.right: timeLabels.right
                    width: 5
                    height: 1
                    color: Qt.rgba(1, 0.3, 0, 0.8)
                }

                Rectangle {
                    anchors.centerIn: currentTimeHorizontalLineLabel
                    width: currentTimeHorizontalLineLabel.width + 4
                    height: currentTimeHorizontalLineLabel.height
                    radius: 2
                    color: Qt.rgba(timeLabels.color.r, timeLabels.color.g, timeLabels.color.b, 0.8)
                }

                Text {
                    id: currentTimeHorizontalLineLabel
                    objectName: "currentTimeHorizontalLineLabel"
                    anchors.right: currentTimeHorizontalLine.left
                    anchors.rightMargin: 2
                    anchors.verticalCenter: currentTimeHorizontalLine.top
                    color: currentTimeHorizontalLine.color
                    font.pixelSize: 12
                    text: "0:00"
                    Component.onCompleted: currentTimeTimer.start()
                }

                Timer {
                    id: currentTimeTimer
                    interval: 500
                    repeat: true
                    triggeredOnStart: true
                    onTriggered: {
                        const now = new Date()
                        const minutes = now.getHours() * 60 + now.getMinutes()
                        currentTimeHorizontalLine.y = minutes + timeLabels.timeStartY
                        currentTimeHorizontalLineLabel.text = now.getHours() + ":"
                                + (now.getMinutes() < 10 ? "0" : "") + now.getMinutes()
                    }
                }
            }

            // Follows a button held on the day list. It lies above the columns and their slots, but its grab
            // is passive: they and the list still take the pointer as before.
            Item {
                x: listview.x
                y: listview.y
                z: 1
                width: listview.width
                height: listview.height
                PointHandler {
                    id: listPointer
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onActiveChanged: {
                        if (!listPointer.active)
                            listview.bounceCutDrag = false
                    }
                }
            }

            // The header band's colour over the few pixels that the whole-pixel columns leave at the right.
            Rectangle {
                x: listview.x + listview.width
                y: flickable.contentY
                z: 1
                width: Math.max(0, flickable.width - x)
                height: 24
                color: controlRoot.borderColor
            }

            ListView {
                id: listview
                objectName: "listview"

                // The column that shows the model's last row, while one exists.
                property var lastItem: null
                property bool contentXChanging: false
                // True from a tail bounce until its delay has passed, unless the setting changes meanwhile.
                property bool bounceHoldsInput: false
                // True from a tail bounce that starts under a held button until that button is released: a
                // list made interactive again under the button would take the drag that the bounce cut
                // short up again, and never end it.
                property bool bounceCutDrag: false
                readonly property bool flickSetting: controlRoot.windowConfig
                                                     ? controlRoot.windowConfig.mainViewHorizontalFlickEnabled
                                                     : false

                function lastRow(): int {
                    return controlRoot.calendarModel ? controlRoot.calendarModel.rowCount() - 1 : -1
                }

                // Brings back a position that leaves space right of the last column.
                function checkTail() {
                    const item = listview.lastItem
                    if (!item || listview.contentXChanging)
                        return
                    const max = item.mapToItem(listview.contentItem, item.width, 0).x - listview.width
                    if (listview.contentX <= max)
                        return
                    listview.contentXChanging = true
                    listview.bounceHoldsInput = true
                    listview.bounceCutDrag = listPointer.active
                    tailAnimationDelayTimer.interval = Math.min(Math.max(listview.horizontalVelocity + 200, 300),
                                                                listview.flickDeceleration + 200)
                    // The list holds its current column at the left edge (a content position written
                    // from outside is taken back): the column that ends up there becomes current at
                    // once, and the list carries the content back in the bounce's 200 ms.
                    const columns = item.width > 0 ? Math.max(1, Math.round(listview.width / item.width)) : 1
                    listview.currentIndex = Math.max(0, listview.lastRow() + 1 - columns)
                    tailAnimation.start()
                }

                // The columns in view (one in the day view, up to seven in the week view) and their width in
                // whole pixels; the list is as wide as they are, at most 1 beyond the grid's right edge. The
                // list estimates the places of rows it has not made from a rounded average column width:
                // with columns of fractional width it moves its current column whenever a column is made or
                // pooled, and the content follows, which takes a drag back to where it began.
                readonly property int columnsInView: {
                    const count = controlRoot.calendarModel ? controlRoot.calendarModel.dataCount : 0
                    return controlRoot.isWeekView ? (count > 0 && count < 7 ? count : 7) : 1
                }
                readonly property real columnWidth: Math.max(1, Math.floor((flickable.width - timeLabels.width + 1)
                                                                           / listview.columnsInView))

                anchors.left: timeLabels.right
                width: listview.columnWidth * listview.columnsInView
                anchors.top: timeLabels.top
                anchors.bottom: timeLabels.bottom
                orientation: ListView.Horizontal
                // Rows only once the layout has given the list its width: columns of a list without
                // width would be made for every row in reach.
                model: listview.width > 0 ? controlRoot.calendarModel : null
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                highlightMoveDuration: listview.contentXChanging ? tailAnimation.duration : 500
                highlightMoveVelocity: -1
                clip: true
                reuseItems: true
                interactive: listview.flickSetting && !listview.bounceHoldsInput && !listview.bounceCutDrag

                onCurrentIndexChanged: {
                    if (controlRoot.manager)
                        controlRoot.manager.setCurrentDate(listview.currentIndex)
                }
                // Checked once the change is complete: a jump moves the content before it lays out the
                // columns at their new places.
                onContentXChanged: Qt.callLater(listview.checkTail) // qmllint disable type

                // A column that no longer shows the last row is forgotten when the rows change (a change
                // of the kind of day resets the model twice: to no rows, then to the new ones).
                Connections {
                    target: controlRoot.calendarModel
                    ignoreUnknownSignals: true
                    function onModelReset() {
                        const item = listview.lastItem
                        if (item && item.index !== listview.lastRow())
                            listview.lastItem = null
                    }
                }

                Connections {
                    target: controlRoot.windowConfig
                    ignoreUnknownSignals: true
                    // A change of the setting applies at once, also during a tail bounce.
                    function onMainViewHorizontalFlickEnabledChanged() { listview.bounceHoldsInput = false }
                }

                // The return's pace: 0 to 1 over the bounce (the list moves the content itself).
                property real tailProgress: 0
                NumberAnimation {
                    id: tailAnimation
                    objectName: "tailAnimation"
                    target: listview
                    property: "tailProgress"
                    from: 0
                    to: 1
                    duration: 200
                    easing.type: Easing.InQuad
                    // However the animation ends (finished, or stopped by a reset or a jump), the delay
                    // follows, and the bounce ends.
                    onRunningChanged: {
                        if (!tailAnimation.running)
                            tailAnimationDelayTimer.start()
                    }
                }

                Timer {
                    id: tailAnimationDelayTimer
                    onTriggered: {
                        listview.bounceHoldsInput = false
                        listview.contentXChanging = false
                    }
                }

                delegate: KvWeekCalendarDelegate {
                    id: column
                    calendarModel: controlRoot.calendarModel
                    currentTimeColor: currentTimeHorizontalLine.color
                    currentTimeY: currentTimeHorizontalLine.y

                    function setIfLastItem() {
                        if (column.index === listview.lastRow())
                            listview.lastItem = column
                    }
                    function unsetIfLastItem() {
                        if (listview.lastItem === column)
                            listview.lastItem = null
                    }

                    Component.onCompleted: column.setIfLastItem()
                    Component.onDestruction: column.unsetIfLastItem()
                    ListView.onReused: column.setIfLastItem()
                    ListView.onPooled: column.unsetIfLastItem()
                }
            }
        }
    }
}
