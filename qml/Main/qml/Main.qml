// The main window's root document: the side view, the main (day or week) view and the month view side
// by side in a split view, the menu bar above them, and everything opened over them: the dialogs, the
// waiting screen, the time-slot editor and the schedule context menu.
//
// The window configuration `wincfg` is null while the document loads and set right after; every read
// of it checks for null and the one-time reads repeat every 100 ms until it is there. Native code finds
// the views by their ids (rootItem, mainView, sideView, monthView, kvMonthCalendar2): keep them so.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Korvanta.Control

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
    property bool dialogVisibled: false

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
        menu.anchors.top = rootItem.top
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
            readonly property alias widthAnimating: sideWidthAnimation.running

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
                if (wincfg && !collapsed && !sideWidthAnimation.running)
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
                NumberAnimation {
                    id: sideWidthAnimation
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

                    Row {
                        anchors.fill: parent
                        anchors.margins: 2
                        layoutDirection: rootItem.sideViewPosition === 0 ? Qt.LeftToRight : Qt.RightToLeft
                        spacing: 4
                        Image {
                            width: 30
                            height: 30
                            sourceSize: Qt.size(30, 30)
                            source: "qrc:/images/orvalume scheduler.svg"
                        }
                        Item {
                            id: logoTitle
                            implicitWidth: Math.max(logoLabel1.implicitWidth, logoLabel2.implicitWidth)
                            implicitHeight: logoLabel1.implicitHeight + logoLabel2.implicitHeight
                            width: implicitWidth
                            height: implicitHeight
                            KvLabel {
                                id: logoLabel1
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
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: "gray"
                    }
                }

                // The side tool bar goes here.
                Item {
                    id: sideToolBar
                    objectName: "sideToolBarPlace"
                    anchors.top: logoBar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: 32
                }

                // The selected-schedule panel goes here.
                Item {
                    id: currentSchedule
                    objectName: "currentSchedulePlace"
                    anchors.top: sideToolBar.bottom
                    anchors.topMargin: 1
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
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
            SplitView.minimumWidth: 200
            color: rootItem.darkMode ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.1)
            clip: true

            Component.onCompleted: itemIndex = rootItem.indexOfItemInSplitView(mainView)

            // The week calendar goes here.
            Item {
                id: weekCalendar
                objectName: "weekCalendarPlace"
                anchors.fill: parent
                anchors.bottomMargin: 9
                clip: true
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
                if (wincfg && !collapsed && !monthWidthAnimation.running)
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
                NumberAnimation {
                    id: monthWidthAnimation
                    target: monthView
                    properties: "SplitView.preferredWidth,SplitView.minimumWidth,SplitView.maximumWidth"
                    duration: 250
                }
            }

            // The month calendar area goes here.
            Item {
                id: calendarArea
                objectName: "calendarAreaPlace"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: monthView.expanded ? undefined : Math.max(200, monthView.SplitView.preferredWidth)
                anchors.left: monthView.itemIndex === 2 || monthView.expanded ? parent.left : undefined
                anchors.right: monthView.itemIndex !== 2 || monthView.expanded ? parent.right : undefined

                Item {
                    id: kvMonthCalendar2
                    objectName: "kvMonthCalendar2"
                    anchors.fill: parent
                }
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

    function createTimeItemEditor() {
        return timeItemEditorInstance
    }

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

    KvDialog {
        id: messageDialog
        objectName: "messageDialog"
        property string message: "message"
        property int result: 0
        modal: true
        title: "Dialog Title"
        standardButtons: DialogButtonBox.Yes | DialogButtonBox.No
        contents: KvLabel {
            width: 360
            wrapMode: Text.WordWrap
            text: messageDialog.message
        }
        onClicked: function (button) {
            messageDialog.result = button.DialogButtonBox.buttonRole === DialogButtonBox.YesRole ? 1 : 0
            messageDialog.close()
        }
        onClosed: rootItem.sendMessageDialogClosed()
    }

    // Stand-in menu bar and context menu over the window's actions until the menu documents come.
    readonly property var fileMenuIds: [8, 52, -1, 0, 1, 2, 3, -1, 5, 6, -1, 59, 68, -1, 9, -1, 7, -1, 21]
    readonly property var editMenuIds: [10, 11, -1, 12, 13, -1, 14, 15, 16, 17, -1, 18, 19, 65, -1, 60, 61, 63, 62, 64, 20]
    readonly property var viewMenuIds: [55, 56, 57, 58, -1, 22, 23, -1, 32, 31, 35, 36, 34, 33, 37, 38, -1, 66, 67, -1, 30, 26, 27, -1, 29, 28, -1, 53, 54]
    readonly property var helpMenuIds: [39, 40]

    component CommandItem: MenuItem {
        id: item
        property QtObject command: null
        text: item.command ? item.command.text : ""
        enabled: item.command ? item.command.enabled : false
        checkable: item.command ? item.command.checkable : false
        checked: item.command ? item.command.checked : false
        onTriggered: if (item.command) item.command.trigger()
    }
    component CommandMenu: Menu {
        id: menu
        property var ids: []
        Component.onCompleted: {
            for (let i = 0; i < menu.ids.length; ++i) {
                const id = menu.ids[i]
                if (id < 0)
                    menu.addItem(separatorComponent.createObject(rootItem))
                else
                    menu.addItem(itemComponent.createObject(rootItem, { command: menuHandler.getAction(id) }))
            }
        }
    }
    Component { id: separatorComponent; MenuSeparator {} }
    Component { id: itemComponent; CommandItem {} }

    Component {
        id: mainMenuComponent
        MenuBar {
            id: menuBar
            Instantiator {
                model: [].concat(rootItem.fileMenuIds, rootItem.editMenuIds, rootItem.viewMenuIds, rootItem.helpMenuIds)
                delegate: Shortcut {
                    required property int modelData
                    readonly property QtObject command: modelData < 0 ? null : menuHandler.getAction(modelData)
                    sequences: command ? [command.shortcut] : []
                    enabled: command ? command.enabled : false
                    onActivated: command.trigger()
                }
            }
            CommandMenu { objectName: "fileMenu"; title: qsTr("&File"); ids: rootItem.fileMenuIds }
            CommandMenu { title: qsTr("&Edit"); ids: rootItem.editMenuIds }
            CommandMenu { title: qsTr("&View"); ids: rootItem.viewMenuIds }
            CommandMenu { title: qsTr("&Help"); ids: rootItem.helpMenuIds }
        }
    }
}
