// The library's bare one-line text input: text and selection colours from a KvPalette, the font size of
// the style's labels, a thin rounded border while it holds the focus and an I-beam pointer. Its users add
// validators, keys and a cursor as they need.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

TextInput {
    id: control

    property var palette: KvPalette {}
    property color borderColor: "transparent"
    property color focusedBorderColor: "gray"

    color: palette.text
    selectionColor: palette.highlight
    selectedTextColor: palette.highlightedText
    verticalAlignment: TextInput.AlignVCenter
    padding: 3
    // The size of the style's labels; a label font given in points has no pixel size, and the input then
    // keeps its own font.
    font: hiddenLabel.font.pixelSize > 0
          ? Qt.font({ family: defaultFont.family, pixelSize: hiddenLabel.font.pixelSize })
          : defaultFont

    readonly property font defaultFont: Application.font

    Label {
        id: hiddenLabel
        visible: false
        height: 0
    }

    MouseArea {
        id: mouseArea
        objectName: "cursorArea"
        anchors.fill: parent
        hoverEnabled: true
        // Presses reach the input itself, which places the cursor and takes focus.
        onPressed: function (mouse) {
            cursorShape = Qt.IBeamCursor
            mouse.accepted = false
        }
        onReleased: function (mouse) { mouse.accepted = false }
        onEntered: {
            if (control.focus)
                cursorShape = Qt.IBeamCursor
        }
        onExited: cursorShape = Qt.ArrowCursor
    }

    Rectangle {
        objectName: "focusBorder"
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: control.borderColor
        radius: 2
    }

    states: State {
        name: "focused"
        when: control.focus
        PropertyChanges { target: control; borderColor: control.focusedBorderColor }
    }

    transitions: Transition {
        ColorAnimation { target: control; property: "borderColor"; duration: 200 }
    }
}
