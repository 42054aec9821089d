// One resize grip of an item floating in a window: a 4 px strip along one side of its parent or a 4 x 4 px
// square at one corner. It shows the resize cursor of its side while hovered and, while the left button
// drags it, writes the control item's size (and on the left and top sides its position). Every change is
// computed from the values recorded at the press and the pointer's travel in global coordinates. The left
// and top sides drop a change that leaves the limits; the right and bottom sides clamp to them. Width is
// written before x and height before y, so an item that limits its own position already has its new size.
import QtQuick

Item {
    id: root

    readonly property int topEdge: 1
    readonly property int bottomEdge: 2
    readonly property int leftEdge: 4
    readonly property int rightEdge: 8
    readonly property int topRightCorner: 9
    readonly property int bottomRightCorner: 10
    readonly property int topLeftCorner: 5
    readonly property int bottomLeftCorner: 6

    property int edge: 0
    required property var controlItem
    property real minimumWidth: hasLimit("minimumWidth") ? controlItem.minimumWidth : 0
    property real maximumWidth: hasLimit("maximumWidth") ? controlItem.maximumWidth : Number.MAX_VALUE
    property real minimumHeight: hasLimit("minimumHeight") ? controlItem.minimumHeight : 0
    property real maximumHeight: hasLimit("maximumHeight") ? controlItem.maximumHeight : Number.MAX_VALUE

    readonly property alias mouseArea: mouseArea
    readonly property int cursorShape: edge === leftEdge || edge === rightEdge ? Qt.SizeHorCursor
                                     : edge === topEdge || edge === bottomEdge ? Qt.SizeVerCursor
                                     : edge === topLeftCorner || edge === bottomRightCorner ? Qt.SizeFDiagCursor
                                     : edge === topRightCorner || edge === bottomLeftCorner ? Qt.SizeBDiagCursor
                                     : Qt.ArrowCursor

    function hasLimit(name: string): bool {
        return controlItem !== null && controlItem !== undefined && (name in controlItem)
               && typeof controlItem[name] === "number"
    }

    function resizeHorizontally(dx: real) {
        if (!controlItem)
            return
        if (edge & leftEdge) {
            const w = mouseArea.beforeControlSize.width + dx
            if (w < minimumWidth || w > maximumWidth)
                return
            controlItem.width = w
            controlItem.x = mouseArea.beforeControlPoint.x - dx
        } else if (edge & rightEdge) {
            controlItem.width = Math.min(Math.max(mouseArea.beforeControlSize.width - dx, minimumWidth), maximumWidth)
        }
    }

    function resizeVertically(dy: real) {
        if (!controlItem)
            return
        if (edge & topEdge) {
            const h = mouseArea.beforeControlSize.height + dy
            if (h < minimumHeight || h > maximumHeight)
                return
            controlItem.height = h
            controlItem.y = mouseArea.beforeControlPoint.y - dy
        } else if (edge & bottomEdge) {
            controlItem.height = Math.min(Math.max(mouseArea.beforeControlSize.height - dy, minimumHeight), maximumHeight)
        }
    }

    implicitWidth: 4
    implicitHeight: 4

    anchors.top: (edge & topEdge) || edge === leftEdge || edge === rightEdge ? parent.top : undefined
    anchors.bottom: (edge & bottomEdge) || edge === leftEdge || edge === rightEdge ? parent.bottom : undefined
    anchors.left: (edge & leftEdge) || edge === topEdge || edge === bottomEdge ? parent.left : undefined
    anchors.right: (edge & rightEdge) || edge === topEdge || edge === bottomEdge ? parent.right : undefined

    HoverHandler {
        cursorShape: root.cursorShape
    }

    MouseArea {
        id: mouseArea

        property size beforeControlSize: Qt.size(0, 0)
        property point beforeControlPoint: Qt.point(0, 0)
        property point mousePressedPoint: Qt.point(0, 0)

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        hoverEnabled: false

        onPressed: function (mouse) {
            if (root.controlItem) {
                beforeControlSize = Qt.size(root.controlItem.width, root.controlItem.height)
                beforeControlPoint = Qt.point(root.controlItem.x, root.controlItem.y)
            }
            mousePressedPoint = mapToGlobal(mouse.x, mouse.y)
        }
        onMouseXChanged: {
            if (pressed)
                root.resizeHorizontally(mousePressedPoint.x - mapToGlobal(mouseX, mouseY).x)
        }
        onMouseYChanged: {
            if (pressed)
                root.resizeVertically(mousePressedPoint.y - mapToGlobal(mouseX, mouseY).y)
        }
    }
}
