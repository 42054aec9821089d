import QtQuick
import QtQuick.Controls.Basic

// The start-up window's picture: product, version, copyright, the stage of the start and a spinner.
// Reads the context property mainObject (the start-up window); a missing one counts as empty.
Rectangle {
    id: root
    width: 320
    height: 320
    radius: 12
    color: "#1f2a36"
    border.color: "#3d5166"

    readonly property QtObject source: typeof mainObject !== "undefined" ? mainObject : null
    readonly property bool animating: root.source ? root.source.animationEnabled : false
    readonly property int sequence: root.source ? root.source.startSequence : 0

    Image {
        id: logo
        source: "qrc:/images/orvalume scheduler.svg"
        sourceSize: Qt.size(96, 96)
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
    }
    Label {
        id: product
        text: "Orvalume Scheduler"
        color: "#ffffff"
        font.pointSize: 16
        font.bold: true
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: logo.bottom
        anchors.topMargin: 12
    }
    Label {
        id: versionLabel
        text: qsTr("Version: %1").arg(root.source ? root.source.version : "")
        color: "#c8d4e0"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: product.bottom
        anchors.topMargin: 4
    }
    Label {
        id: copyright
        text: root.source ? "© %1 %2".arg(root.source.copyrightYear).arg(root.source.copyrightHolder) : ""
        color: "#c8d4e0"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: versionLabel.bottom
        anchors.topMargin: 2
    }
    Item {
        id: spinner
        width: 28
        height: 28
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: message.top
        anchors.bottomMargin: 10
        opacity: root.animating ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 300 } }
        Repeater {
            model: 8
            Rectangle {
                required property int index
                width: 4
                height: 8
                radius: 2
                color: "#8fc1ff"
                opacity: 0.25 + 0.75 * (index / 7)
                x: spinner.width / 2 - width / 2
                y: 0
                transform: Rotation {
                    origin.x: 2
                    origin.y: spinner.height / 2
                    angle: index * 45
                }
            }
        }
        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: spinner.opacity > 0
        }
    }
    Label {
        id: message
        text: root.sequence === 0 ? qsTr("Starting...") : root.sequence === 1 ? qsTr("Loading...") : qsTr("Ready.")
        color: "#ffffff"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }
}
