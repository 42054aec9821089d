// A check box whose rounded box fills with the accent colour and draws an animated check mark, with a
// translucent wash around it on hover, focus and press.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

CheckBox {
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
        // Whole pixels, so the thin strokes stay sharp.
        y: control.topPadding + Math.floor(control.availableHeight / 2) - Math.floor(height / 2)
        radius: 5
        color: "transparent"
        border.width: 2
        border.color: "transparent"

        Rectangle {
            id: box
            anchors.centerIn: parent
            implicitWidth: 20
            implicitHeight: 20
            width: implicitWidth
            height: implicitHeight
            radius: 4
            color: "transparent"
            border.width: 2
            border.color: control.palette.symbol

            Rectangle {
                id: fill
                anchors.fill: parent
                radius: 4
                color: "transparent"

                states: State {
                    name: "checked"
                    when: control.checked
                    PropertyChanges { target: fill; color: control.palette.accent }
                }
                transitions: Transition {
                    from: "checked"
                    ColorAnimation { duration: 100; easing.type: Easing.InExpo }
                }
            }

            KvCheckMark {
                width: box.width - 2
                height: box.height - 2
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: -0.5
                strokeWidth: 2
                checked: control.checked
                color: Qt.platform.os === "windows"
                       ? (KvColor.lightnessFromColor(fill.color) >= 0.5 ? "black" : "white")
                       : (control.palette.isDarkTheme ? "white" : "black")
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
                when: control.pressed && control.enabled
                PropertyChanges { target: wash; color: control.palette.symbolPressed }
                PropertyChanges { target: box; border.color: control.palette.accent }
            }
        ]
        transitions: Transition {
            ColorAnimation { target: wash; property: "color"; duration: 50 }
            ColorAnimation { target: box; property: "border.color"; duration: 50 }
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
