// A message with an icon that closes itself ten seconds after it opened, or at a click on it.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

Popup {
    id: popupMessage

    property string text: ""
    property int imageIndex: 0
    property list<url> images: ["qrc:/images/info.svg", "qrc:/images/caution2.svg"]
    property var palette: KvPalette {}
    readonly property alias timer: popupMessageTimer

    // 0 or "info": the information icon; 1, "warning" or "caution": the caution icon; anything else
    // keeps the icon shown.
    function setType(type) {
        if (type === 0 || type === "info")
            imageIndex = 0
        else if (type === 1 || type === "warning" || type === "caution")
            imageIndex = 1
    }

    modal: false
    onOpened: popupMessageTimer.restart()
    onClosed: popupMessageTimer.stop()

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 }
    }

    Timer {
        id: popupMessageTimer
        interval: 10000
        onTriggered: popupMessage.close()
    }

    background: Rectangle {
        color: popupMessage.palette.isDarkTheme ? Qt.rgba(0.3, 0.3, 0.3, 0.8) : Qt.rgba(0.9, 0.9, 0.9, 0.8)
        border.width: 1
        border.color: popupMessage.palette.isDarkTheme ? Qt.rgba(1, 1, 1, 0.8) : Qt.rgba(0, 0, 0, 0.8)
        MouseArea {
            anchors.fill: parent
            onClicked: popupMessage.close()
        }
    }

    contentItem: Row {
        spacing: 6
        Image {
            width: 24
            height: 24
            sourceSize.width: 24
            sourceSize.height: 24
            source: popupMessage.images[popupMessage.imageIndex]
        }
        KvLabel {
            text: popupMessage.text
            textFormat: Text.PlainText
        }
    }
}
