// A warning or note under a form field. It takes no space while hidden and slides the message into view
// as it grows: the area clips and the message sits on its bottom edge.
import QtQuick
import Korvanta.Control

Rectangle {
    id: root

    property bool shown: false
    property string text: qsTr("Any Messages....")
    property string type: "warning"
    property int wrapMode: Text.WordWrap
    property var palette: KvPalette {}

    readonly property bool isWarning: type.toLowerCase() === "warning"

    color: "transparent"
    implicitWidth: 240
    implicitHeight: 0
    clip: true

    KvLabel {
        id: message
        width: root.width
        anchors.bottom: root.bottom
        text: root.text
        wrapMode: root.wrapMode
        color: root.isWarning ? (root.palette.isDarkTheme ? Qt.rgba(1, 0.3, 0.3, 1) : Qt.rgba(1, 0, 0, 1))
                              : root.palette.text
    }

    states: State {
        name: "shown"
        when: root.shown
        PropertyChanges { target: root; implicitHeight: message.height }
    }

    transitions: Transition {
        NumberAnimation { property: "implicitHeight"; duration: 200 }
    }
}
