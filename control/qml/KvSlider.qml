// A slider with a thin groove filled in the accent colour and a round handle that shows a halo on hover.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

Slider {
    id: control

    property var palette: KvPalette {}
    // Light text means a dark theme: the translucent parts are drawn a little stronger there.
    readonly property bool lightText: palette.text.r > 0.5

    value: 0.25

    KvFocusFrame {
        target: control
        palette: control.palette
    }

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        implicitWidth: 200
        implicitHeight: 4
        width: control.availableWidth
        height: implicitHeight
        radius: 2
        color: KvColor.setAlpha(control.palette.text, control.lightText ? 0.6 : 0.5)

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: control.palette.accent
        }
    }

    handle: Item { // qmllint disable deferred-property-id
        id: handle
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        implicitWidth: 20
        implicitHeight: 20

        Rectangle {
            id: halo
            anchors.centerIn: parent
            width: 26
            height: 26
            radius: 13
            color: KvColor.setAlpha(control.palette.text, control.lightText ? 0.2 : 0.1)
            opacity: 0
        }
        Rectangle {
            id: disc
            anchors.fill: parent
            radius: width / 2
            color: control.palette.base
            border.width: 2
            border.color: KvColor.setAlpha(control.palette.text, control.lightText ? 0.7 : 0.6)
        }
        Rectangle {
            id: dot
            anchors.centerIn: parent
            width: 12
            height: 12
            radius: width / 2
            color: control.palette.accent
        }

        states: [
            State {
                name: "hovered"
                when: control.hovered && !control.pressed
                PropertyChanges { target: halo; opacity: 1 }
            },
            State {
                name: "pressed"
                when: control.pressed
                PropertyChanges { target: halo; opacity: 1 }
                PropertyChanges { target: disc; border.color: control.palette.accent }
                PropertyChanges { target: dot; width: 10; height: 10 }
            }
        ]

        transitions: [
            Transition {
                from: ""; to: "hovered"
                NumberAnimation { target: halo; property: "opacity"; duration: 100 }
            },
            Transition {
                from: "hovered"; to: ""
                NumberAnimation { target: halo; property: "opacity"; duration: 50 }
            },
            Transition {
                to: "pressed"
                ColorAnimation { target: disc; property: "border.color"; duration: 50 }
                NumberAnimation { target: dot; properties: "width,height"; duration: 100 }
                NumberAnimation { target: halo; property: "opacity"; duration: 100 }
            },
            Transition {
                from: "pressed"
                ColorAnimation { target: disc; property: "border.color"; duration: 200 }
                NumberAnimation { target: dot; properties: "width,height"; duration: 100 }
                NumberAnimation { target: halo; property: "opacity"; duration: 50 }
            }
        ]
    }
}
