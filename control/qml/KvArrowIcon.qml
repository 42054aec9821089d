// The library's chevron: two strokes meeting at a right angle, turned by direction (toUpper, toRight,
// toLower, toLeft). Used by split buttons, menus, combo boxes, lists and scroll buttons.
import QtQuick
import Korvanta.Control

Item {
    id: root

    // The item palette keeps a copy of the colours assigned to it; the colour binds to the live palette.
    palette: KvPalette { id: ownPalette }

    property color color: ownPalette.buttonText
    property real direction: 45
    readonly property real toUpper: 45
    readonly property real toRight: 135
    readonly property real toLower: 225
    readonly property real toLeft: 315
    property real lineWidth: 1
    property real lineLength: Math.floor(calculateDistance(0, 0, width / 2, height / 2))
    property real offsetRatio: 0.3
    property int joinStyle: Qt.RoundJoin
    property int capStyle: Qt.RoundCap
    property real horizontalOffset: 0
    property real verticalOffset: 0

    function calculateDistance(x1, y1, x2, y2) {
        return Math.sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1))
    }

    width: 16
    height: 16
    implicitWidth: 16
    implicitHeight: 16

    Item {
        id: shape
        width: root.width
        height: root.height
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: root.horizontalOffset
        anchors.verticalCenterOffset: root.verticalOffset
        rotation: root.direction

        // The corner of the unrotated drawing, pointing to the upper left.
        readonly property real cornerX: root.width * root.offsetRatio + Math.floor(root.lineWidth / 2)
        readonly property real cornerY: root.height * root.offsetRatio + Math.floor(root.lineWidth / 2)

        KvLineSegment {
            color: root.color
            lineWidth: root.lineWidth
            capStyle: root.capStyle
            x1: shape.cornerX + root.lineLength
            y1: shape.cornerY
            x2: shape.cornerX
            y2: shape.cornerY
        }
        KvLineSegment {
            color: root.color
            lineWidth: root.lineWidth
            capStyle: root.capStyle
            x1: shape.cornerX
            y1: shape.cornerY
            x2: shape.cornerX
            y2: shape.cornerY + root.lineLength
        }
    }
}
