// A small horizontal grip under (or over) another item. Once the pointer has touched it, it takes over that
// item's lower (or upper) edge, and dragging it makes the item taller, never smaller than it was then.
import QtQuick
import Korvanta.Control

Item {
    id: root

    readonly property int placeTop: 1
    readonly property int placeBottom: 2
    readonly property int placeLeft: 4
    readonly property int placeRight: 8
    property int place: placeBottom
    property var controlItem: null
    property bool isAttached: false
    property real initialY: 0
    property real initialContentHeight: 32

    function attach() {
        if (isAttached || !controlItem)
            return
        isAttached = true
        anchors.top = undefined
        anchors.bottom = undefined
        initialY = y
        if (place === placeBottom) {
            controlItem.anchors.bottom = root.top
            controlItem.anchors.bottomMargin = 1
        } else if (place === placeTop) {
            initialContentHeight = controlItem.height
            controlItem.anchors.top = root.bottom
            controlItem.anchors.topMargin = 1
        }
    }

    implicitHeight: 3
    height: 3
    anchors.left: controlItem ? controlItem.left : undefined
    anchors.right: controlItem ? controlItem.right : undefined
    anchors.top: controlItem && place === placeBottom ? controlItem.bottom : undefined
    anchors.topMargin: 1
    anchors.bottom: controlItem && place === placeTop ? controlItem.top : undefined
    anchors.bottomMargin: 1

    onYChanged: {
        if (isAttached && place === placeTop && controlItem)
            controlItem.height = initialContentHeight + (initialY - y)
    }

    Rectangle {
        id: bar
        anchors.fill: parent
        anchors.leftMargin: 5
        anchors.rightMargin: 5
        radius: 1.5
        color: root.palette.base

        Rectangle {
            anchors.centerIn: parent
            width: 2
            height: 1
            radius: 0.5
            color: KvColor.setAlpha(root.palette.text, 0.8)
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: parent.width / 2 - 1 - 5 - width
            width: 24
            height: 1
            radius: 0.5
            color: KvColor.setAlpha(root.palette.text, 0.8)
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: parent.width / 2 + 1 + 5
            width: 24
            height: 1
            radius: 0.5
            color: KvColor.setAlpha(root.palette.text, 0.8)
        }
    }

    HoverHandler {
        cursorShape: Qt.SplitVCursor
        onHoveredChanged: {
            if (hovered)
                root.attach()
        }
    }

    DragHandler {
        target: root
        xAxis.enabled: false
        yAxis.enabled: root.isAttached
        yAxis.minimum: root.place === root.placeTop ? -32000 : root.initialY
        yAxis.maximum: root.place === root.placeTop ? root.initialY : 32000
    }
}
