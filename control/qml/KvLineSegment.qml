// One straight stroke from (x1, y1) to (x2, y2) in the parent's coordinates, drawn as a rectangle turned
// along the line. Round caps give fully rounded ends (two strokes meeting at a point then join roundly),
// square caps extend the line by half its width, flat caps end it at its points.
import QtQuick

Rectangle {
    id: stroke

    property real x1: 0
    property real y1: 0
    property real x2: 0
    property real y2: 0
    property real lineWidth: 1
    property int capStyle: Qt.RoundCap

    readonly property real length: Math.sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1))
    readonly property real capExtent: capStyle === Qt.FlatCap ? 0 : lineWidth / 2

    width: length + 2 * capExtent
    height: lineWidth
    radius: capStyle === Qt.RoundCap ? lineWidth / 2 : 0
    x: (x1 + x2) / 2 - width / 2
    y: (y1 + y2) / 2 - height / 2
    rotation: Math.atan2(y2 - y1, x2 - x1) * 180 / Math.PI
    antialiasing: true
}
