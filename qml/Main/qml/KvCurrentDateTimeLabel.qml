// A small framed label of the current date and time, renewed every second from the controller's clock
// texts, with a tool tip that says what it shows.
import QtQuick
import Korvanta.Control

Item {
    id: root

    property string dateTimeStr: ""
    readonly property alias label: currentTimeLabel

    function updateString() {
        if (typeof kvcmgr === "undefined" || !kvcmgr)
            return
        root.dateTimeStr = kvcmgr.todayString() + " " + kvcmgr.currentTimeString()
    }

    implicitWidth: currentTimeLabel.implicitWidth
    implicitHeight: currentTimeLabel.implicitHeight
    width: currentTimeLabel.width
    height: currentTimeLabel.height

    KvLabel {
        id: currentTimeLabel
        padding: 3
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: 0.7
        font.pixelSize: 10
        textFormat: Text.PlainText
        text: root.dateTimeStr
    }

    Rectangle {
        anchors.fill: currentTimeLabel
        color: "transparent"
        radius: 3
        border.width: 1
        border.color: currentTimeLabel.palette.frame
    }

    HoverHandler {
        id: hoverHandler
    }

    KvToolTip {
        text: qsTr("Now (System Date & Time)")
        visible: hoverHandler.hovered
    }

    // The clock texts change by the second; the first text appears one second after creation.
    Timer {
        id: currentTimeUpdater
        interval: 1000
        repeat: true
        onTriggered: root.updateString()
    }

    Component.onCompleted: currentTimeUpdater.start()
}
