// The main window's root document: the side view, the main (day or week) view and the month view side
// by side in a split view, the menu bar above them, and everything opened over them: the dialogs, the
// waiting screen, the time-slot editor and the schedule context menu.
//
// The window configuration `wincfg` is null while the document loads and set right after; every read
// of it checks for null and the one-time reads repeat every 100 ms until it is there. Native code finds
// the views by their ids (rootItem, mainView, sideView, monthView, kvMonthCalendar2): keep them so.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvanta.Control
import OrvaCommon
import Main

Rectangle {
    id: rootItem
    objectName: "rootItem"

    width: 1280
    height: 768
    visible: true
    color: darkMode ? Qt.rgba(0.19, 0.19, 0.19, 1) : "white"

    property bool darkMode: typeof config !== "undefined" && config ? config.isDarkTheme : false
    property int sideViewPosition: wincfg ? wincfg.sideViewPosition : 0

    readonly property bool isMac: Qt.platform.os === "osx" || Qt.platform.os === "macos"

    // Dialogs and overlays (see the second half of this document).
    property int messageResult: messageDialog.result
    property var loopObject: null
    property var timeItemEditorInstance: null
    // True while the waiting screen (visible from the start), the editor or one of the dialogs below shows.
    property bool dialogVisibled: true

    // The smallest size that keeps every control of the header, the side view and the month view whole
    // and usable, read by the main window as its minimum size. The split view gives the side and month
    // views their own widths and the main view the rest, so the width is theirs (a folded view counts
    // nothing) plus the main view's minimum and the handles; the height is room below the menu for the
    // header with a few hours, the side view's rows with a few slots, and one whole month page.
    readonly property real minimumWidth: sideView.width + weekCalendar.minimumWidth + monthView.width + 2
    readonly property real minimumHeight: splitView.y
                                          + Math.max(270, monthView.collapsed ? 0
                                                                              : 47 + calendarArea.calendar.calendarHeight)

    onSideViewPositionChanged: setSideViewItemPosition(sideViewPosition)

    // ---- split layout -------------------------------------------------------------------------------

    function indexOfItemInSplitView(item) {
        if (!item)
            return -1
        for (let i = 0; i < splitView.count; ++i) {
            if (splitView.itemAt(i) === item)
                return i
        }
        return -1
    }

    function setSideViewItemPosition(idx) {
        const sideIndex = indexOfItemInSplitView(sideView)
        if (sideIndex < 0 || sideIndex === idx)
            return
        const monthIndex = indexOfItemInSplitView(monthView)
        if (monthIndex < 0)
            return
        splitView.moveItem(monthIndex, sideIndex)
        monthView.itemIndex = sideIndex
        splitView.moveItem(indexOfItemInSplitView(sideView), idx)
        sideView.itemIndex = idx
        const mainIndex = indexOfItemInSplitView(mainView)
        if (mainIndex >= 0) {
            mainView.rightView = mainIndex + 1 < splitView.count ? splitView.itemAt(mainIndex + 1) : null
            mainView.leftView = mainIndex > 0 ? splitView.itemAt(mainIndex - 1) : null
        }
    }

    function addMainMenu() {
        if (isMac || splitView.mainMenu)
            return
        const menu = mainMenuComponent.createObject(rootItem)
        if (!menu)
            return
        menu.anchors.top = rootItem.top // qmllint disable type
        menu.anchors.left = rootItem.left
        menu.anchors.right = rootItem.right
        splitView.mainMenu = menu
    }

    Component.onCompleted: {
        addMainMenu()
        if (typeof MainWindow !== "undefined" && MainWindow)
            MainWindow.mainQmlItem = rootItem
        createTimeItemEditor()
        // A view moved before the configuration arrived stays where the configuration says.
        setSideViewItemPosition(sideViewPosition)
    }

    SplitView {
        id: splitView
        objectName: "splitView"

        property var mainMenu: null

        anchors.top: mainMenu ? mainMenu.bottom : rootItem.top
        anchors.left: rootItem.left
        anchors.right: rootItem.right
        anchors.bottom: rootItem.bottom
        orientation: Qt.Horizontal

        handle: Rectangle {
            id: handleItem
            objectName: "splitHandle"
            implicitWidth: 1
            implicitHeight: splitView.height
            color: rootItem.darkMode ? "black" : Qt.rgba(0.3, 0.3, 0.3, 1)
            // The grab strip: 2 pixels either side of the line.
            containmentMask: Item {
                x: -2
                width: 5
                height: handleItem.height
            }

            HoverHandler {
                id: handleHover
                onHoveredChanged: {
                    if (!hovered) {
                        handleItem.enabled = true
                        return
                    }
                    const p = handleItem.mapToItem(mainView, handleHover.point.position.x, 0)
                    const side = p.x < 10 ? mainView.leftView : mainView.rightView
                    if (side && side.collapsed)
                        handleItem.enabled = false
                }
            }
        }

        // Side view: logo, tool bar and the selected date's schedule.
        Rectangle {
            id: sideView
            objectName: "sideView"

            property int itemIndex: 0
            property bool collapsed: false
            property bool expanded: !collapsed
            property bool collapsedChanging: false

            SplitView.minimumWidth: 200
            SplitView.preferredWidth: wincfg ? wincfg.sideViewWidth : 200
            SplitView.maximumWidth: 640
            color: rootItem.darkMode ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.1)
            clip: true

            Component.onCompleted: {
                itemIndex = rootItem.indexOfItemInSplitView(sideView)
                Qt.callLater(sideRestoreTimer.start)
            }

            onCollapsedChanged: {
                if (collapsedChanging)
                    return
                collapsedChanging = true
                if (wincfg)
                    wincfg.sideViewCollapsed = collapsed
                collapsedChanging = false
                if (collapsed) {
                    sideExpandTimer.stop()
                    expanded = false
                } else {
                    sideExpandTimer.restart()
                }
            }

            onWidthChanged: {
                if (wincfg && !collapsed && !sideWidthTransition.running)
                    wincfg.sideViewWidth = width
            }

            Timer {
                id: sideRestoreTimer
                interval: 100
                onTriggered: {
                    if (wincfg)
                        sideView.collapsed = !!wincfg.sideViewCollapsed
                    else
                        start()
                }
            }
            Timer {
                id: sideExpandTimer
                interval: 250
                onTriggered: sideView.expanded = true
            }

            states: State {
                name: "collapsed"
                when: sideView.collapsed
                PropertyChanges {
                    target: sideView
                    SplitView.preferredWidth: 0
                    SplitView.minimumWidth: 0
                    SplitView.maximumWidth: 0
                }
            }
            transitions: Transition {
                id: sideWidthTransition
                NumberAnimation {
                    target: sideView
                    properties: "SplitView.preferredWidth,SplitView.minimumWidth,SplitView.maximumWidth"
                    duration: 250
                }
            }

            Item {
                id: sideContent
                objectName: "sideContent"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: sideView.expanded ? undefined : Math.max(200, sideView.SplitView.preferredWidth)
                anchors.left: sideView.itemIndex === 2 || sideView.expanded ? parent.left : undefined
                anchors.right: sideView.itemIndex !== 2 || sideView.expanded ? parent.right : undefined

                Rectangle {
                    id: logoBar
                    objectName: "logoBar"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: 38
                    color: rootItem.darkMode ? Qt.rgba(0, 0, 0, 0.3) : Qt.rgba(1, 1, 1, 0.7)

                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 2
                        layoutDirection: rootItem.sideViewPosition === 0 ? Qt.LeftToRight : Qt.RightToLeft
                        spacing: 4
                        Image {
                            Layout.preferredWidth: 30
                            Layout.preferredHeight: 30
                            sourceSize.width: 30; sourceSize.height: 30
                            source: "qrc:/images/orvalume scheduler.svg"
                        }
                        Item {
                            id: logoTitle
                            implicitWidth: Math.max(logoLabel1.implicitWidth, logoLabel2.implicitWidth)
                            implicitHeight: logoLabel1.implicitHeight + logoLabel2.implicitHeight
                            KvLabel {
                                id: logoLabel1
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: qsTr("Orvalume")
                                font.pixelSize: 11
                                topPadding: 2
                                opacity: 0.8
                            }
                            KvLabel {
                                id: logoLabel2
                                text: qsTr("Scheduler")
                                font.pixelSize: 14
                                anchors.top: logoLabel1.bottom
                                anchors.topMargin: -3
                                anchors.horizontalCenter: logoLabel1.horizontalCenter
                            }
                        }
                        Item {
                            implicitHeight: 24
                            Layout.fillWidth: true
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: "gray"
                    }
                }

                KvToolBar {
                    id: sideToolBar
                    objectName: "sideToolBar"
                    anchors.top: logoBar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    darkTheme: rootItem.darkMode
                    timeInfoCount: currentSchedule.timeInfoCount + (currentSchedule.defaultTimeInfo !== null ? 1 : 0)
                }

                KvCurrentSchedule {
                    id: currentSchedule
                    objectName: "currentSchedule"
                    anchors.top: sideToolBar.bottom
                    anchors.topMargin: 1
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    darkTheme: rootItem.darkMode
                }
            }

            KvSplitButton {
                objectName: "sideHideLeft"
                anchors.left: parent.left
                y: 0
                direction: toRight
                visible: sideView.itemIndex === 2
                toolTipText: qsTr("Hide Side View")
                onClicked: sideView.collapsed = true
            }
            KvSplitButton {
                objectName: "sideHideRight"
                anchors.right: parent.right
                y: 0
                direction: toLeft
                visible: sideView.itemIndex === 0
                toolTipText: qsTr("Hide Side View")
                onClicked: sideView.collapsed = true
            }
        }

        // Main view: the day or week calendar.
        Rectangle {
            id: mainView
            objectName: "mainView"

            property int itemIndex: 1
            property var leftView: sideView
            property var rightView: monthView

            SplitView.fillWidth: true
            SplitView.minimumWidth: weekCalendar.minimumWidth
            color: rootItem.darkMode ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.1)
            clip: true

            Component.onCompleted: itemIndex = rootItem.indexOfItemInSplitView(mainView)

            KvWeekCalendar {
                id: weekCalendar
                objectName: "weekCalendar"
                anchors.fill: parent
                anchors.bottomMargin: 9
                clip: true
                darkTheme: rootItem.darkMode
                leftMargin: 0
                topMargin: 5
                rightMargin: 3
                bottomMargin: 3
                headerTextLeftPadding: mainLeftButton.visible ? 10 : 5
                // Set imperatively: a binding on this alias of an anchor margin crashes Qt 6.4 while the
                // document is created.
                function placeHeaderButtons() { headerButtonsLayoutRightMargin = mainRightButton.visible ? 12 : 0 }
                Component.onCompleted: placeHeaderButtons()
            }

            KvSplitButton {
                id: mainLeftButton
                objectName: "mainShowLeft"
                anchors.left: parent.left
                y: 0
                direction: toRight
                visible: !!mainView.leftView && mainView.leftView.width <= 0
                toolTipText: mainView.leftView === sideView ? qsTr("Show Side View") : qsTr("Show Month View")
                onClicked: mainView.leftView.collapsed = false
            }
            KvSplitButton {
                id: mainRightButton
                objectName: "mainShowRight"
                anchors.right: parent.right
                y: 0
                direction: toLeft
                visible: !!mainView.rightView && mainView.rightView.width <= 0
                onVisibleChanged: weekCalendar.placeHeaderButtons()
                toolTipText: mainView.rightView === monthView ? qsTr("Show Month View") : qsTr("Show Side View")
                onClicked: mainView.rightView.collapsed = false
            }
        }

        // Month view: the month calendar area.
        Item {
            id: monthView
            objectName: "monthView"

            property int itemIndex: 2
            property bool collapsed: false
            property bool expanded: !collapsed
            property bool collapsedChanging: false

            SplitView.minimumWidth: 200
            SplitView.preferredWidth: wincfg ? wincfg.monthViewWidth : 200

            Component.onCompleted: {
                itemIndex = rootItem.indexOfItemInSplitView(monthView)
                Qt.callLater(monthRestoreTimer.start)
            }

            onCollapsedChanged: {
                if (collapsedChanging)
                    return
                collapsedChanging = true
                if (wincfg)
                    wincfg.monthViewCollapsed = collapsed
                collapsedChanging = false
                if (collapsed) {
                    monthExpandTimer.stop()
                    expanded = false
                } else {
                    monthExpandTimer.restart()
                }
            }

            onWidthChanged: {
                if (wincfg && !collapsed && !monthWidthTransition.running)
                    wincfg.monthViewWidth = width
            }

            Timer {
                id: monthRestoreTimer
                interval: 100
                onTriggered: {
                    if (wincfg)
                        monthView.collapsed = !!wincfg.monthViewCollapsed
                    else
                        start()
                }
            }
            Timer {
                id: monthExpandTimer
                interval: 250
                onTriggered: monthView.expanded = true
            }

            states: State {
                name: "collapsed"
                when: monthView.collapsed
                PropertyChanges {
                    target: monthView
                    SplitView.preferredWidth: 0
                    SplitView.minimumWidth: 0
                    SplitView.maximumWidth: 0
                }
            }
            transitions: Transition {
                id: monthWidthTransition
                NumberAnimation {
                    target: monthView
                    properties: "SplitView.preferredWidth,SplitView.minimumWidth,SplitView.maximumWidth"
                    duration: 250
                }
            }

            KvCalendarArea {
                id: calendarArea
                objectName: "calendarArea"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: monthView.expanded ? undefined : Math.max(200, monthView.SplitView.preferredWidth)
                anchors.left: monthView.itemIndex === 2 || monthView.expanded ? parent.left : undefined
                anchors.right: monthView.itemIndex !== 2 || monthView.expanded ? parent.right : undefined
                place: monthView.itemIndex === 2 ? rightSide : leftSide
            }

            KvSplitButton {
                objectName: "monthHideLeft"
                anchors.left: parent.left
                y: 0
                direction: toRight
                visible: monthView.width > 0 && monthView.itemIndex === 2
                toolTipText: qsTr("Hide Month View")
                onClicked: monthView.collapsed = true
            }
            KvSplitButton {
                objectName: "monthHideRight"
                anchors.right: parent.right
                y: 0
                direction: toLeft
                visible: monthView.width > 0 && monthView.itemIndex === 0
                toolTipText: qsTr("Hide Month View")
                onClicked: monthView.collapsed = true
            }
        }
    }

    // ---- dialogs and overlays -----------------------------------------------------------------------

    // The overlays that count for dialogVisibled. It is true while any of them shows, the waiting screen
    // from the document's creation included, so no context menu opens over them.
    property var visibleOverlays: [waitingScreen]

    function setOverlayVisible(overlay, shown) {
        const list = visibleOverlays.filter(function (o) { return o !== overlay })
        if (shown)
            list.push(overlay)
        visibleOverlays = list
        dialogVisibled = list.length > 0
    }

    // Yes/No question of native code: loopObj is the native event loop waiting for the answer.
    function openMessageDialog(loopObj, title, message) {
        if (loopObj)
            loopObject = loopObj
        messageDialog.title = title
        messageDialog.message = message
        messageDialog.result = 0
        messageDialog.open()
    }

    function sendMessageDialogClosed() {
        if (loopObject) {
            const loop = loopObject
            loopObject = null
            loop.quit()
        }
    }

    function createTimeItemEditor() {
        if (!timeItemEditorInstance)
            timeItemEditorInstance = timeItemEditorComponent.createObject(T.Overlay.overlay ? T.Overlay.overlay : rootItem)
        return timeItemEditorInstance
    }

    function openTimeItemEditor(timeInfo, withoutTimeMode) {
        const editor = createTimeItemEditor()
        if (!editor)
            return
        if (T.Overlay.overlay)
            editor.parent = T.Overlay.overlay
        editor.timeInfo = timeInfo
        editor.withoutTimeMode = withoutTimeMode
        editor.open()
    }

    function destroyTimeItemEditor() {
        const editor = timeItemEditorInstance
        if (!editor)
            return
        editor.close()
        timeItemEditorInstance = null
        setOverlayVisible(editor, false)
        editor.destroy()
    }

    // Places the editor at the pointer, inside the window area.
    function placeTimeItemEditor(editor) {
        const area = editor.parent ? editor.parent : rootItem
        const global = KvUtils.mousePos()
        const m = rootItem.mapFromGlobal(global.x, global.y)
        if (area.height < editor.height) {
            editor.height = area.height
            editor.y = 0
        } else {
            let y = m.y - editor.height / 2
            if (y + editor.height > area.height)
                y = area.height - editor.height
            else if (y < 0)
                y = 0
            editor.y = y
        }
        if (area.width < editor.width) {
            editor.x = 0
        } else {
            let x = m.x
            if (x + editor.width > area.width)
                x = Math.max(0, m.x - editor.width)
            editor.x = x
        }
    }

    function openWarningDialog(title, message) {
        const dialog = warningDialogComponent.createObject(rootItem, { title: title, message: message })
        if (dialog)
            dialog.open() // qmllint disable type
        return dialog
    }

    function openMoveToDateSelector() {
        const dialog = moveToDateComponent.createObject(rootItem)
        if (dialog)
            dialog.open() // qmllint disable type
        return dialog
    }

    function openDialogWithCallback(title, message, buttons, iconType, id, format) {
        const properties = {
            title: title === undefined || title === null ? "" : title,
            message: message,
            standardButtons: buttons,
            iconType: iconType ? iconType : "",
            uniqueId: id,
            textFormat: format === undefined ? Text.AutoText : format
        }
        const dialog = callbackDialogComponent.createObject(rootItem, properties)
        if (dialog)
            dialog.open() // qmllint disable type
        return dialog
    }

    function executeDialogCallback(id, buttonRole) {
        if (typeof kvcmgr !== "undefined" && kvcmgr)
            kvcmgr.onDialogResultRecieved(id, buttonRole)
    }

    function openFilePathDialog(path) {
        const dialog = filePathDialogComponent.createObject(rootItem, { path: path })
        if (dialog)
            dialog.open() // qmllint disable type
        return dialog
    }

    function openScheduleContextMenu() {
        if (dialogVisibled)
            return
        const rect = kvcmgr.calcContextMenuPosition(scdContextMenu)
        if (rect.width > 0 && rect.height > 0) {
            const p = rootItem.mapFromGlobal(rect.x, rect.y)
            scdContextMenu.width = rect.width
            scdContextMenu.height = rect.height
            scdContextMenu.popup(p.x, p.y)
        } else {
            scdContextMenu.popup()
        }
    }

    LoggingCategory {
        id: lcDialog
        name: "orvalume.dialog"
        defaultLogLevel: LoggingCategory.Info
    }

    Connections {
        target: typeof kvcmgr !== "undefined" ? kvcmgr : null
        function onShowTimeItemEditorRequested(timeInfo, mousePos, withoutTimeMode) {
            rootItem.openTimeItemEditor(timeInfo, withoutTimeMode)
        }
        function onDestroyTimeItemEditorRequested() { rootItem.destroyTimeItemEditor() }
        function onRequestToOpenMoveToDateDialog() { rootItem.openMoveToDateSelector() }
        function onRequestToOpenDialog(title, message, buttons, iconType, uniqueId, textFormat) {
            console.debug(lcDialog, "autoText=%1, plainText=%2, styledText=%3, RichText=%4, MarkDown=%5"
                        .arg(Text.AutoText).arg(Text.PlainText).arg(Text.StyledText).arg(Text.RichText)
                        .arg(Text.MarkdownText))
            rootItem.openDialogWithCallback(title, message, buttons, iconType, uniqueId, textFormat)
        }
        function onShowFilePathRequested(path) { rootItem.openFilePathDialog(path) }
        function onRequestToOpenWaitingScreen(message) { waitingScreen.show(message) }
        function onRequestToCloseWaitingScreen() { waitingScreen.hide() }
        function onSavingScheduleFailed(msg) { rootItem.openWarningDialog(qsTr("Error Occurred while Saving"), msg) }
        function onUpdatingHolidaysFailed(msg) { rootItem.openWarningDialog(qsTr("Error Occurred while Updating"), msg) }
        function onOpeningScheduleFailed(msg) { rootItem.openWarningDialog(qsTr("Error Occurred while Opening"), msg) }
    }

    Connections {
        target: typeof menuHandler !== "undefined" ? menuHandler : null
        function onShowContextMenuRequested() { rootItem.openScheduleContextMenu() }
    }

    // The backdrop the slot editor would dim the window with; nothing shows it at present.
    KvDialogBase {
        id: dialogBase
        objectName: "dialogBase"
        darkTheme: rootItem.darkMode

        Connections {
            target: typeof kvcmgr !== "undefined" ? kvcmgr : null
            function onShowNewTimeItemEditor(timeInfo) { dialogBase.visible = true }
        }
        Connections {
            target: rootItem.timeItemEditorInstance
            ignoreUnknownSignals: true
            function onHidden() { dialogBase.visible = false }
        }
    }

    // The waiting screen covers the window during long work; the menu bar stays above it. The last of
    // show() and hide() wins, also when it comes during a fade.
    Rectangle {
        id: waitingScreen
        objectName: "waitingScreen"

        property var palette: KvPalette {}
        property string message: qsTr("Starting up...")
        property bool wanted: true
        property bool fadingIn: true

        function show(text) {
            message = text
            wanted = true
            if (!fade.running && !visible)
                startFade(true)
        }

        function hide() {
            wanted = false
            if (!fade.running && visible)
                startFade(false)
        }

        function startFade(fadeIn) {
            fadingIn = fadeIn
            fadeAnimation.from = fadeIn ? 0 : 1
            fadeAnimation.to = fadeIn ? 1 : 0
            if (fadeIn) {
                opacity = 0
                visible = true
            }
            fade.start()
        }

        anchors.fill: parent
        visible: true
        color: palette.isDarkTheme ? Qt.rgba(0, 0, 0, 0.6) : Qt.rgba(0.7, 0.7, 0.7, 0.8)

        onVisibleChanged: rootItem.setOverlayVisible(waitingScreen, visible)

        SequentialAnimation {
            id: fade
            NumberAnimation {
                id: fadeAnimation
                target: waitingScreen
                property: "opacity"
                duration: 200
            }
            ScriptAction {
                script: {
                    if (!waitingScreen.fadingIn)
                        waitingScreen.visible = false
                    // A request that came during the fade is carried out now.
                    if (waitingScreen.wanted !== waitingScreen.visible)
                        Qt.callLater(waitingScreen.startFade, waitingScreen.wanted) // qmllint disable type
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            hoverEnabled: true
        }

        Row {
            anchors.centerIn: parent
            spacing: 8
            Image {
                id: spinner
                width: 24
                height: 24
                sourceSize.width: 24; sourceSize.height: 24
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/images/waiting_circle2_white.svg"
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                    running: waitingScreen.visible
                }
            }
            Text {
                objectName: "waitingMessage"
                anchors.verticalCenter: parent.verticalCenter
                text: waitingScreen.message
                textFormat: Text.PlainText
                font.pixelSize: 18
                color: waitingScreen.palette.text
            }
        }
    }

    KvDialog {
        id: messageDialog
        objectName: "messageDialog"
        property string message: "message"
        property int result: 0
        modal: true
        title: "Dialog Title"
        standardButtons: Dialog.Yes | Dialog.No
        buttonFocusByRole: Dialog.YesRole
        contents: KvLabel {
            width: Math.min(Math.max(implicitWidth, 240), 480)
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: messageDialog.message
        }
        onClicked: function (button) {
            messageDialog.result = button.DialogButtonBox.buttonRole === Dialog.YesRole ? 1 : 0
            messageDialog.close()
        }
        onClosed: rootItem.sendMessageDialogClosed()
    }

    ScdContextMenu {
        id: scdContextMenu
        objectName: "scdContextMenu"
        // Its add commands act on the day and minute it opened on.
        onAboutToShow: {
            if (typeof kvcmgr !== "undefined" && kvcmgr)
                kvcmgr.onContextMenuAboutToShow()
        }
        onAboutToHide: {
            if (typeof kvcmgr !== "undefined" && kvcmgr)
                kvcmgr.onContextMenuAboutToHide()
        }
    }

    Component {
        id: timeItemEditorComponent
        KvTimeItemEditor {
            id: editor
            objectName: "timeItemEditor"
            manager: typeof kvcmgr !== "undefined" ? kvcmgr : null
            modal: false
            darkTheme: rootItem.darkMode
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            // Runs after the editor's own about-to-show step, which has set its height by mode.
            onAboutToShow: rootItem.placeTimeItemEditor(editor)
            onVisibleChanged: rootItem.setOverlayVisible(editor, visible)
            Component.onDestruction: {
                if (rootItem.timeItemEditorInstance === editor)
                    rootItem.timeItemEditorInstance = null
            }
        }
    }

    Component {
        id: warningDialogComponent
        KvDialog {
            id: dialog
            objectName: "warningDialog"
            property string message: ""
            modal: true
            standardButtons: Dialog.Ok
            buttonAlignment: Qt.AlignHCenter
            iconType: "warning"
            contents: KvLabel {
                width: Math.min(Math.max(implicitWidth, 240), 480)
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.bold: true
                text: dialog.message
            }
            onAccepted: close()
            onVisibleChanged: rootItem.setOverlayVisible(dialog, visible)
            onClosed: destroy()
        }
    }

    Component {
        id: moveToDateComponent
        KvDialog {
            id: dialog
            objectName: "moveToDateDialog"
            readonly property alias selector: dateSelector
            // Only a real date inside the schedule's range is moved to.
            readonly property bool dateAcceptable: {
                const d = dateSelector.selectedDate
                return !isNaN(d.getTime()) && d >= dateSelector.fromDate && d <= dateSelector.toDate
            }
            modal: true
            title: qsTr("Move to Date")
            standardButtons: Dialog.Cancel
            additionalButtons: [{ key: "move", label: qsTr("Move"), role: Dialog.AcceptRole }]
            buttonFocusByRole: Dialog.AcceptRole
            contents: Item {
                width: Math.max(dateSelector.implicitWidth, 280)
                height: dateSelector.implicitHeight
                KvDateSelector {
                    id: dateSelector
                    anchors.horizontalCenter: parent.horizontalCenter
                    fromDate: kvcmgr.getMinimumDate()
                    toDate: kvcmgr.getMaximumDate()
                    defaultDate: {
                        const focused = kvcmgr.getFocusedDate()
                        return kvcmgr.isDateValid(focused) ? focused : new Date()
                    }
                }
            }
            onDateAcceptableChanged: {
                const move = additionalButton("move")
                if (move)
                    move.enabled = dateAcceptable
            }
            onAccepted: {
                if (!dateAcceptable)
                    return
                kvcmgr.onMoveToDate(dateSelector.selectedDate)
                kvcmgr.actOnFocusedDate()
                close()
            }
            onRejected: close()
            onVisibleChanged: rootItem.setOverlayVisible(dialog, visible)
            onClosed: destroy()
        }
    }

    Component {
        id: callbackDialogComponent
        KvDialog {
            id: dialog
            objectName: "callbackDialog"
            property string message: ""
            property int textFormat: Text.AutoText
            property var uniqueId: 0
            property bool buttonClicked: false
            modal: true
            focus: true
            // The affirmative button takes the keyboard focus, so Escape and Return reach the dialog.
            buttonFocusByRole: (standardButtons & Dialog.Yes) ? Dialog.YesRole
                : (standardButtons & (Dialog.Ok | Dialog.Save | Dialog.Open)) ? Dialog.AcceptRole
                : Dialog.RejectRole
            contents: KvLabel {
                width: Math.min(Math.max(implicitWidth, 240), 480)
                wrapMode: Text.Wrap
                textFormat: dialog.textFormat
                text: dialog.message
            }
            onClicked: function (button) {
                if (dialog.buttonClicked)
                    return
                dialog.buttonClicked = true
                rootItem.executeDialogCallback(dialog.uniqueId, button.DialogButtonBox.buttonRole)
                close()
            }
            onVisibleChanged: rootItem.setOverlayVisible(dialog, visible)
            onClosed: {
                if (!dialog.buttonClicked) {
                    dialog.buttonClicked = true
                    rootItem.executeDialogCallback(dialog.uniqueId, Dialog.RejectRole)
                }
                destroy()
            }
        }
    }

    Component {
        id: filePathDialogComponent
        KvDialog {
            id: dialog
            objectName: "filePathDialog"
            property string path: ""
            readonly property string browserName: Qt.platform.os === "windows" ? qsTr("Explorer")
                : (Qt.platform.os === "osx" || Qt.platform.os === "macos") ? qsTr("Finder") : qsTr("File Browser")
            modal: true
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            title: qsTr("The Current Schedule File Path")
            standardButtons: Dialog.Close
            buttonFocusByRole: Dialog.RejectRole
            // As wide as its widest row: the path, the two buttons, or the dialog's title and button box,
            // whichever is wider; a short path and the buttons are centred in that width.
            contents: Item {
                width: Math.ceil(Math.max(pathLabel.implicitWidth, buttonRow.implicitWidth,
                                          dialog.titleItem ? dialog.titleItem.implicitWidth : 0,
                                          dialog.buttonRow ? dialog.buttonRow.implicitWidth : 0))
                height: pathLabel.implicitHeight + 8 + buttonRow.implicitHeight
                KvLabel {
                    id: pathLabel
                    objectName: "pathLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    padding: 5
                    textFormat: Text.PlainText
                    text: dialog.path
                }
                Row {
                    id: buttonRow
                    anchors.top: pathLabel.bottom
                    anchors.topMargin: 8
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 5
                    KvButton {
                        objectName: "copyPathButton"
                        height: 24
                        text: qsTr("Copy to Clipboard")
                        onClicked: kvcmgr.copyTextToClipboard(dialog.path)
                    }
                    KvButton {
                        objectName: "openPathButton"
                        height: 24
                        text: qsTr("Open in %1...").arg(dialog.browserName)
                        onClicked: kvcmgr.openPathWithFileBrowser(dialog.path)
                    }
                }
            }
            onRejected: close()
            onVisibleChanged: rootItem.setOverlayVisible(dialog, visible)
            onClosed: destroy()
        }
    }

    Component {
        id: mainMenuComponent
        ScdMainMenu {}
    }
}
