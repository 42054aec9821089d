// The library's tool tip: opens 1000 ms after it is made visible, closes itself 5000 ms later, and fades
// in and out.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

ToolTip {
    id: control

    property var palette: KvPalette {}
    property int wrapMode: Text.NoWrap

    delay: 1000
    timeout: 5000

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        wrapMode: control.wrapMode
        color: control.palette.buttonText
    }

    background: Rectangle {
        radius: 3
        color: KvColor.setAlpha(control.palette.button, 0.8)
        border.width: 1
        border.color: KvColor.setAlpha(control.palette.frame, 0.8)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0 }
    }
}
