// A frame over a text field that takes a dropped local file or folder and writes its path into the
// field. Needs the context property configManager.
import QtQuick

Rectangle {
    id: dropRect

    property Item target: parent
    property bool accept: false
    property bool handleDir: true
    property bool handleFile: true

    function acceptsUrl(url: string): bool {
        return (handleDir && configManager.isDirectory(url)) || (handleFile && configManager.isFile(url))
    }

    anchors.fill: parent
    color: "transparent"
    border.width: 3
    border.color: "transparent"
    state: accept ? "accept" : ""

    states: State {
        name: "accept"
        PropertyChanges { target: dropRect; border.color: Qt.rgba(0.3, 0.3, 1, 1) }
    }
    transitions: Transition {
        ColorAnimation { duration: 120 }
    }

    DropArea {
        anchors.fill: parent
        onEntered: function(drag) {
            if (drag.hasUrls && drag.urls.length > 0 && dropRect.acceptsUrl(drag.urls[0].toString())) {
                dropRect.accept = true
                drag.accept(Qt.CopyAction)
            } else {
                drag.accepted = false
            }
        }
        onExited: dropRect.accept = false
        onDropped: function(drop) {
            dropRect.accept = false
            if (!drop.hasUrls || drop.urls.length === 0)
                return
            const path = configManager.getLocalPathFromUrl(drop.urls[0].toString())
            if (path !== "") {
                dropRect.target.clear()
                dropRect.target.text = path
                drop.accept(Qt.CopyAction)
            }
        }
    }
}
