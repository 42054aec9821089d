import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The main window's root document: side view, main view with the month calendar, the menu bar over
// the window's actions (through menuHandler), the context menu and the controller's dialogs.
Pane {
    id: root
    padding: 0

    // The application's palette (light or dark theme) for every control below.
    SystemPalette {
        id: systemPalette
        colorGroup: SystemPalette.Active
    }
    palette.window: systemPalette.window
    palette.windowText: systemPalette.windowText
    palette.base: systemPalette.base
    palette.alternateBase: systemPalette.alternateBase
    palette.text: systemPalette.text
    palette.button: systemPalette.button
    palette.buttonText: systemPalette.buttonText
    palette.highlight: systemPalette.highlight
    palette.highlightedText: systemPalette.highlightedText
    palette.mid: systemPalette.mid
    palette.dark: systemPalette.dark
    palette.light: systemPalette.light
    palette.placeholderText: systemPalette.placeholderText

    readonly property bool dialogVisible: dialog.visible

    Component.onCompleted: MainWindow.mainQmlItem = root

    // The commands of each menu, by action id; -1 is a separator.
    readonly property var fileMenuIds: [8, 52, -1, 0, 1, 2, 3, -1, 5, 6, -1, 59, 68, -1, 9, -1, 7, -1, 21]
    readonly property var editMenuIds: [10, 11, -1, 12, 13, -1, 14, 15, 16, 17, -1, 18, 19, 65, -1, 60, 61, 63, 62, 64, 20]
    readonly property var viewMenuIds: [55, 56, 57, 58, -1, 22, 23, -1, 32, 31, 35, 36, 34, 33, 37, 38, -1, 66, 67, -1, 30, 26, 27, -1, 29, 28, -1, 53, 54]
    readonly property var windowMenuIds: [42, 44]
    readonly property var helpMenuIds: [39, 40]
    readonly property var contextMenuIds: [8, 52, -1, 10, 11, -1, 14, 15, 16, 17, -1, 18, 19]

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
                    menu.addItem(separatorComponent.createObject(root))
                else
                    menu.addItem(itemComponent.createObject(root, { command: menuHandler.getAction(id) }))
            }
        }
    }

    Component { id: separatorComponent; MenuSeparator {} }
    Component { id: itemComponent; CommandItem {} }

    // Shortcuts of the commands, kept here because the window's own menus are never shown.
    Instantiator {
        model: [].concat(root.fileMenuIds, root.editMenuIds, root.viewMenuIds, root.windowMenuIds, root.helpMenuIds)
        delegate: Shortcut {
            required property int modelData
            readonly property QtObject command: modelData < 0 ? null : menuHandler.getAction(modelData)
            sequences: command ? [command.shortcut] : []
            enabled: command ? command.enabled && !root.dialogVisible : false
            onActivated: command.trigger()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MenuBar {
            id: menuBar
            Layout.fillWidth: true
            CommandMenu {
                id: fileMenu
                objectName: "fileMenu"
                title: qsTr("&File")
                ids: root.fileMenuIds
            }
            CommandMenu {
                id: editMenu
                title: qsTr("&Edit")
                ids: root.editMenuIds
            }
            CommandMenu {
                id: viewMenu
                title: qsTr("&View")
                ids: root.viewMenuIds
            }
            CommandMenu {
                id: windowMenu
                title: qsTr("&Window")
                ids: root.windowMenuIds.concat([-1])
                property var windowEntries: []
                onAboutToShow: {
                    const actions = MainWindow.getWindowMenuActions()
                    for (let i = 0; i < actions.length; ++i) {
                        const entry = itemComponent.createObject(root, { command: actions[i] })
                        windowMenu.addItem(entry)
                        windowMenu.windowEntries.push(entry)
                    }
                }
                onClosed: {
                    for (let i = 0; i < windowMenu.windowEntries.length; ++i)
                        windowMenu.removeItem(windowMenu.windowEntries[i])
                    windowMenu.windowEntries = []
                }
            }
            CommandMenu {
                id: helpMenu
                title: qsTr("&Help")
                ids: root.helpMenuIds
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            layoutDirection: wincfg && wincfg.sideViewPosition !== 0 ? Qt.RightToLeft : Qt.LeftToRight

            Rectangle {
                id: sideView
                Layout.preferredWidth: 240
                Layout.fillHeight: true
                color: palette.base
                border.color: palette.mid
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 12
                    Label {
                        text: qsTr("Schedule File")
                        font.bold: true
                    }
                    Label {
                        text: MainWindow.windowTitle
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                    Item { Layout.fillHeight: true }
                }
            }
            Item {
                id: mainView
                Layout.fillWidth: true
                Layout.fillHeight: true
                Label {
                    anchors.centerIn: parent
                    text: qsTr("Orvalume Scheduler")
                    font.pointSize: 18
                    opacity: 0.5
                }
                Rectangle {
                    id: kvMonthCalendar2
                    width: 220
                    height: 200
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 12
                    color: palette.base
                    border.color: palette.mid
                }
            }
        }
    }

    CommandMenu {
        id: contextMenu
        ids: root.contextMenuIds
    }

    Connections {
        target: menuHandler
        function onShowContextMenuRequested() {
            if (!dialog.visible)
                contextMenu.popup()
        }
    }

    // The controller's questions: one at a time, answered with the role of the chosen button.
    property var pendingDialogId: 0
    property bool dialogAnswered: false
    Dialog {
        id: dialog
        anchors.centerIn: parent
        modal: true
        width: Math.min(root.width - 40, 460)
        property alias text: dialogText.text
        Label {
            id: dialogText
            width: parent.width
            wrapMode: Text.WordWrap
        }
        footer: DialogButtonBox {
            id: buttons
            onClicked: (button) => {
                root.dialogAnswered = true
                const role = button.DialogButtonBox.buttonRole
                dialog.close()
                kvcmgr.onDialogResultRecieved(root.pendingDialogId, role)
            }
        }
        onClosed: {
            if (!root.dialogAnswered)
                kvcmgr.onDialogResultRecieved(root.pendingDialogId, DialogButtonBox.RejectRole)
        }
    }
    Connections {
        target: kvcmgr
        function onRequestToOpenDialog(title, message, standardButtons, iconType, uniqueId, textFormat) {
            root.pendingDialogId = uniqueId
            root.dialogAnswered = false
            dialog.title = title
            dialog.text = message
            dialogText.textFormat = textFormat === 0 ? Text.PlainText : Text.AutoText
            buttons.standardButtons = standardButtons
            dialog.open()
        }
    }

}
