// The library's chevron: two strokes meeting at a right angle, turned by direction (toUpper, toRight,
// toLower, toLeft). Used by split buttons, menus, combo boxes, lists and scroll buttons.
import QtQuick
import QtQuick.Shapes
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
    property int joinStyle: ShapePath.RoundJoin
    property int capStyle: ShapePath.RoundCap
    property real horizontalOffset: 0
    property real verticalOffset: 0

    function calculateDistance(x1, y1, x2, y2) {
        return Math.sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1))
    }

    width: 16
    height: 16
    implicitWidth: 16
    implicitHeight: 16

    Shape {
        id: shape
        width: root.width
        height: root.height
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: root.horizontalOffset
        anchors.verticalCenterOffset: root.verticalOffset
        antialiasing: true
        rotation: root.direction

        // The corner of the unrotated drawing, pointing to the upper left.
        readonly property real cornerX: root.width * root.offsetRatio + Math.floor(root.lineWidth / 2)
        readonly property real cornerY: root.height * root.offsetRatio + Math.floor(root.lineWidth / 2)

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.lineWidth
            fillColor: "transparent"
            joinStyle: root.joinStyle
            capStyle: root.capStyle
            startX: shape.cornerX + root.lineLength
            startY: shape.cornerY
            PathLine { x: shape.cornerX; y: shape.cornerY }
            PathLine { x: shape.cornerX; y: shape.cornerY + root.lineLength }
        }
    }
}
