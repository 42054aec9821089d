// The eight resize grips of one control item over its parent's border: four 4 px edge strips and, above
// their ends, four 4 x 4 px corner squares. Every grip reads the control item's own limits.
import QtQuick
import Korvanta.Control

Item {
    id: root

    required property var controlItem

    anchors.fill: parent

    // Later grips lie above earlier ones: the corners win over the strips' ends.
    KvResizeArea { objectName: "resizeLeft"; controlItem: root.controlItem; edge: leftEdge }
    KvResizeArea { objectName: "resizeRight"; controlItem: root.controlItem; edge: rightEdge }
    KvResizeArea { objectName: "resizeBottom"; controlItem: root.controlItem; edge: bottomEdge }
    KvResizeArea { objectName: "resizeTop"; controlItem: root.controlItem; edge: topEdge }
    KvResizeArea { objectName: "resizeBottomRight"; controlItem: root.controlItem; edge: bottomRightCorner }
    KvResizeArea { objectName: "resizeBottomLeft"; controlItem: root.controlItem; edge: bottomLeftCorner }
    KvResizeArea { objectName: "resizeTopRight"; controlItem: root.controlItem; edge: topRightCorner }
    KvResizeArea { objectName: "resizeTopLeft"; controlItem: root.controlItem; edge: topLeftCorner }
}
