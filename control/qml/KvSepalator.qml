// A one-pixel line in the frame colour with room below it, placed between groups of a form.
import QtQuick
import Korvanta.Control

Item {
    id: root

    property var palette: KvPalette {}
    property real leftPadding: 0
    property real rightPadding: 0
    property real topPadding: 0
    property real bottomPadding: 9

    width: parent ? parent.width : 0
    height: topPadding + bottomPadding
    implicitHeight: topPadding + bottomPadding

    Rectangle {
        x: root.leftPadding
        y: root.topPadding
        width: Math.max(0, root.width - root.leftPadding - root.rightPadding)
        height: 1
        color: root.palette.frame
    }
}
