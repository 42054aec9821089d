// Every control of Korvanta.Control on one page, in the states a user meets them: a menu bar with an
// open menu and sub-menu, text fields hovered and focused, a path field marking a missing file, a lit
// drop area, buttons, checks and labels. openStates() puts the page into those states.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

Rectangle {
    id: page
    objectName: "galleryPage"
    width: 1000
    height: 720
    color: palette.window

    property var palette: KvPalette {}

    // The text field's own edit menu, opened over the field with a selection.
    function openEditMenu() {
        fileMenu.close()
        focusedField.forceActiveFocus()
        focusedField.select(0, 7)
        focusedField.openEditMenu(40, 20)
    }

    function openStates() {
        fileMenu.open()
        fileMenu.currentIndex = 2
        fileMenu.itemAt(2).setThisItemToParentAsHoveredItem()
        missingPath.text = "/no/such/folder/holidays.csv"
        focusedField.forceActiveFocus()
        dropArea.isDropAccept = true
    }

    KvMenuBar {
        id: bar
        objectName: "menuBar"
        width: parent.width
        handler: menuHandler

        KvMenu {
            id: fileMenu
            objectName: "fileMenu"
            title: "&File"
            KvAction { actionType: 0 }
            KvMenuSepalator {}
            KvMenu {
                id: editMenu
                objectName: "editSubMenu"
                title: "&Edit"
                KvAction { actionType: 1 }
                KvAction { actionType: 5 }
                KvAction { actionType: 2 }
            }
            KvAction { actionType: 3 }
            KvAction { actionType: 4 }
        }
        KvMenu {
            title: "&View"
            KvAction { actionType: 3 }
        }
        KvMenu {
            title: "&Window"
            Action { text: "Main" }
        }
    }

    Column {
        x: 420
        y: 50
        spacing: 14

        KvTextField {
            id: focusedField
            objectName: "focusedField"
            width: 260
            text: "Morning playlist"
        }
        KvTextField {
            objectName: "plainField"
            width: 260
            placeholderText: "Name"
        }
        KvTextField {
            width: 260
            text: "Disabled"
            enabled: false
        }
        KvFilePath {
            id: missingPath
            objectName: "missingPath"
            width: 320
        }
        KvFilePath {
            width: 320
            dirMode: true
        }
        Rectangle {
            objectName: "dropTarget"
            width: 260
            height: 40
            color: "transparent"
            KvDropArea {
                id: dropArea
            }
            KvLabel {
                anchors.centerIn: parent
                text: "Drop files here"
            }
        }
        Row {
            spacing: 8
            KvTextInput {
                objectName: "textInput"
                width: 60
                height: 28
                text: "12"
                focus: true
            }
            KvTextInput {
                width: 60
                height: 28
                text: "30"
            }
        }
    }

    Column {
        x: 720
        y: 50
        spacing: 12

        KvButton { objectName: "plainButton"; text: "Button" }
        KvToolButton { text: "Tool"; frameEnabled: true }
        KvCheckBox { text: "Check"; checked: true }
        KvRadioButton { text: "Radio"; checked: true }
        KvLabel { objectName: "label"; text: "Label" }
        KvSlider { width: 160; value: 0.4 }
        KvSepalator { width: 160 }
        KvSpinner { width: 32; height: 32 }
    }
}
