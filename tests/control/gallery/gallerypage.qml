// Every control of Korvanta.Control on one page, in the states a user meets them: a menu bar with an
// open menu and sub-menu, text fields hovered and focused, a path field marking a missing file, a lit
// drop area, a list with selected rows, a scroll view with its bars shown, a split view, the date
// selector, an open in-window combo list, a dialog and a floating box, buttons, checks and labels.
// openStates() puts the page into those states; openEditMenu() and openComboList() show the rest.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control
import KvGallery

Rectangle {
    id: page
    objectName: "galleryPage"
    width: 1300
    height: 760
    color: palette.window

    property var palette: KvPalette {}

    // The text field's own edit menu, opened over the field with a selection.
    function openEditMenu() {
        fileMenu.close()
        inWindowPopup.close()
        focusedField.forceActiveFocus()
        focusedField.select(0, 7)
        focusedField.openEditMenu(40, 20)
    }

    function openStates() {
        fileMenu.open()
        fileMenu.currentIndex = 2
        fileMenu.itemAt(2).setThisItemToParentAsHoveredItem()
        missingPath.text = "/no/such/folder/holidays.csv"
        dropArea.isDropAccept = true
        names.setSelection(1)
        names.addSelection(3)
        list.currentIndex = 3
        dialog.open()
        box.open()
        inWindowPopup.open()
        scroller.ScrollBar.vertical.active = true
        scroller.ScrollBar.horizontal.active = true
        focusedField.forceActiveFocus()
    }

    // The combo box's own list window.
    function openComboList() {
        fileMenu.close()
        combo.openPopup()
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

    GalleryNameModel {
        id: names
        names: ["Shutdown", "Restart", "Hibernate", "Suspend", "Run a program"]
    }

    Column {
        x: 20
        y: 230
        spacing: 16

        KvListView {
            id: list
            objectName: "listView"
            width: 300
            height: 150
            model: names
        }
        KvScrollView {
            id: scroller
            objectName: "scrollView"
            width: 300
            height: 140
            Column {
                Repeater {
                    model: 20
                    KvLabel { text: "A line long enough to scroll sideways as well " + index; height: 24 }
                }
            }
        }
        KvSplitView {
            width: 300
            height: 50
            KvLabel { SplitView.preferredWidth: 120; text: "Date"; leftPadding: 6 }
            KvLabel { SplitView.fillWidth: true; text: "Name"; leftPadding: 6 }
        }
        KvTextEdit {
            objectName: "textEdit"
            width: 300
            height: 70
            wrapMode: Text.WordWrap
            placeholderText: "Description"
            text: "Starts the player program\nwith the signage folder."
        }
    }

    Column {
        x: 420
        y: 430
        spacing: 14

        KvDateSelector {
            objectName: "dateSelector"
            fromDate: new Date(2024, 0, 1)
            toDate: new Date(2026, 11, 31)
            defaultDate: new Date(2025, 4, 15)
        }
        Row {
            spacing: 20
            KvComboBox {
                id: combo
                objectName: "comboBox"
                width: 150
                model: ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"].map(function (d) { return { displayName: d, name: d } })
                currentIndex: 2
            }
            KvComboBox {
                id: inWindowCombo
                width: 150
                model: ["Japan", "United States", "Germany", "France"].map(function (d) { return { displayName: d, name: d } })
                currentIndex: 1

                KvComboBoxPopup {
                    id: inWindowPopup
                    objectName: "inWindowPopup"
                    comboBox: inWindowCombo
                    x: -5
                    y: inWindowCombo.height - 4
                    closePolicy: Popup.NoAutoClose
                }
            }
        }
    }

    KvDialog {
        id: dialog
        objectName: "dialog"
        x: 960
        y: 40
        width: 320
        height: 200
        modal: false
        iconType: "question"
        closePolicy: Popup.NoAutoClose
        contents: KvLabel { width: 280; height: 40; text: "Do you want to save the changes?" }
    }

    KvFloatingBox {
        id: box
        objectName: "floatingBox"
        x: 960
        y: 300
        width: 300
        height: 220
        closePolicy: Popup.NoAutoClose
        KvLabel { text: "Trigger" }
    }

    Column {
        x: 760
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
