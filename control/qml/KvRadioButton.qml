// A radio button whose ring takes a growing accent dot when selected, with a translucent wash around it
// on hover, focus and press. Radio buttons of one parent are exclusive.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

RadioButton {
    id: control

    property var palette: KvPalette {}
    property color textColor: palette.text

    implicitHeight: 26
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.3

    onHoveredChanged: {
        if (!hovered)
            Qt.callLater(function () { // qmllint disable type
                if (!control.hovered && !control.activeFocus && !control.pressed)
                    wash.state = ""
            })
    }

    // Around the box and its text, as a focused push button shows it.
    KvFocusFrame {
        target: control
        palette: control.palette
    }

    indicator: Rectangle { // qmllint disable deferred-property-id
        id: wash
        implicitWidth: 26
        implicitHeight: 26
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 13
        color: "transparent"
        border.width: 2
        border.color: "transparent"

        Rectangle {
            id: ring
            anchors.centerIn: parent
            implicitWidth: 20
            implicitHeight: 20
            width: implicitWidth
            height: implicitHeight
            radius: 10
            color: "transparent"
            border.width: 2
            border.color: KvColor.setAlpha(control.textColor,
                                           Qt.platform.os === "windows" && control.textColor.r > 0.5 ? 0.7 : 0.6)

            Rectangle {
                id: dot
                anchors.centerIn: parent
                width: control.checked ? ring.width * 0.6 : 0
                height: width
                radius: width / 2
                color: control.palette.accent
                Behavior on width { NumberAnimation { duration: 100 } }
            }
        }

        states: [
            State {
                name: "hovered"
                when: (control.hovered || control.activeFocus) && !control.pressed && control.enabled
                PropertyChanges { target: wash; color: control.palette.symbolHovered }
            },
            State {
                name: "down"
                when: control.pressed
                PropertyChanges { target: wash; color: control.palette.symbolPressed }
                PropertyChanges { target: ring; border.color: control.palette.accent }
            }
        ]
        transitions: Transition {
            ColorAnimation { target: wash; property: "color"; duration: 50 }
            ColorAnimation { target: ring; property: "border.color"; duration: 50 }
        }
    }

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.textColor
        verticalAlignment: Text.AlignVCenter
        leftPadding: control.indicator.width + control.spacing
    }
}
