// The library's one-line text input: a rounded frame that reacts to hover and focus, a cursor of its own
// that blinks but stays lit while a key is held, and an edit menu (Undo, Redo, Cut, Copy, Paste) opened by
// a right click, which views may extend with entries of their own.
//
// The edit menu's entries only name their keys: the focused field handles those keys itself, and an
// entry carrying the shortcut would take Ctrl+Z or Ctrl+V from the whole window while the field is not
// even focused.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

TextField {
    id: control

    property var palette: KvPalette {}
    property bool isDarkTheme: palette.isDarkTheme
    property bool isKeyPressed: false
    property var additionalMenuItems: []
    property var addedMenuItems: []
    property real menuHeightExtend: 8
    readonly property bool textOverFlow: overflowMetrics.advanceWidth > width - (leftPadding + rightPadding)
    readonly property alias editMenu: editMenu
    property color borderColor: palette.frame
    property real borderWidth: 1

    function clearAdditionalMenuItems() {
        for (let i = 0; i < addedMenuItems.length; ++i)
            editMenu.removeItem(addedMenuItems[i])
        addedMenuItems = []
        additionalSeparator.visible = false
    }

    function openEditMenu(x, y) {
        if (!enabled)
            return
        editMenu.popup(x, y)
    }

    implicitWidth: 128
    implicitHeight: 32
    hoverEnabled: true
    leftPadding: 12
    rightPadding: 12
    color: palette.buttonText
    placeholderTextColor: palette.placeholderText
    selectionColor: palette.highlight
    selectedTextColor: palette.highlightedText
    opacity: enabled ? 1 : 0.3

    onAdditionalMenuItemsChanged: {
        clearAdditionalMenuItems()
        const items = additionalMenuItems ? additionalMenuItems : []
        const added = []
        if (items.length > 0) {
            additionalSeparator.visible = true
            for (let i = 0; i < items.length; ++i) {
                if (!items[i])
                    continue
                editMenu.addItem(items[i])
                added.push(items[i])
            }
        }
        addedMenuItems = added
        // From here on the menu's height is this fixed value.
        editMenu.menuHeight = editMenu.itemsHeight()
    }

    Keys.onPressed: function (event) {
        control.isKeyPressed = true
        event.accepted = false
    }
    Keys.onReleased: function (event) {
        control.isKeyPressed = false
        event.accepted = false
    }

    TextMetrics {
        id: overflowMetrics
        font: control.font
        text: control.text
    }

    background: Item {
        implicitWidth: 128
        implicitHeight: 32

        Rectangle {
            width: parent.width
            height: parent.height
            radius: 5
            color: control.palette.base
            border.width: control.borderWidth
            border.color: control.borderColor
        }
    }

    cursorDelegate: Rectangle {
        id: cursorRect
        objectName: "textCursor"
        width: 2
        height: 16
        color: control.palette.accent
        visible: control.activeFocus

        Connections {
            target: control
            function onFocusChanged() { cursorRect.visible = control.activeFocus }
        }

        // Blinks while the field has focus; a held key keeps it lit. Without focus it stands still, so that
        // fields no one types in wake nothing.
        Timer {
            objectName: "cursorBlink"
            interval: 500
            repeat: true
            running: control.activeFocus
            onTriggered: {
                if (!control.activeFocus)
                    cursorRect.visible = false
                else if (control.isKeyPressed)
                    cursorRect.visible = true
                else
                    cursorRect.visible = !cursorRect.visible
            }
        }
    }

    MouseArea {
        objectName: "editMenuArea"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onClicked: function (mouse) { control.openEditMenu(mouse.x, mouse.y) }
    }

    KvMenu {
        id: editMenu
        objectName: "editMenu"
        labelWidthExtendHasShortCut: 64

        onVisibleChanged: {
            if (visible)
                implicitHeight = Math.max(menuHeight + control.menuHeightExtend, menuHeight + topPadding + bottomPadding)
        }

        Action {
            text: qsTr("Undo")
            enabled: control.canUndo
            property int shownShortcut: StandardKey.Undo
            onTriggered: control.undo()
        }
        Action {
            text: qsTr("Redo")
            enabled: control.canRedo
            property int shownShortcut: StandardKey.Redo
            onTriggered: control.redo()
        }
        Action {
            text: qsTr("Cut")
            enabled: control.selectedText !== ""
            property int shownShortcut: StandardKey.Cut
            onTriggered: control.cut()
        }
        Action {
            text: qsTr("Copy")
            enabled: control.selectedText !== ""
            property int shownShortcut: StandardKey.Copy
            onTriggered: control.copy()
        }
        Action {
            text: qsTr("Paste")
            enabled: control.canPaste
            property int shownShortcut: StandardKey.Paste
            onTriggered: control.paste()
        }
        KvMenuSepalator {
            id: additionalSeparator
            visible: false
            height: visible ? implicitHeight : 0
        }
    }

    states: [
        State {
            name: "hovered"
            when: control.hovered && !control.activeFocus && control.enabled
            PropertyChanges { target: control; borderColor: control.palette.buttonText; borderWidth: 1 }
        },
        State {
            name: "focus"
            when: control.activeFocus
            PropertyChanges { target: control; borderColor: control.palette.accent; borderWidth: 2 }
        }
    ]

    transitions: Transition {
        ColorAnimation { target: control; property: "borderColor"; duration: 100 }
        NumberAnimation { target: control; property: "borderWidth"; duration: 100 }
    }
}
