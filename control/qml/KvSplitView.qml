// A split view with one-pixel separators whose handles show the split cursor while hovered. Each handle
// takes back only the override cursor it pushed itself, also when it is destroyed while hovered, so a
// busy cursor pushed meanwhile by someone else stays.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Korvanta.Control

SplitView {
    id: control

    property var palette: KvPalette {}

    orientation: Qt.Horizontal

    handle: Rectangle {
        id: handleItem

        readonly property bool horizontal: control.orientation === Qt.Horizontal
        readonly property bool hovered: T.SplitHandle.hovered

        objectName: "splitHandle"
        implicitWidth: horizontal ? 6 : control.width
        implicitHeight: horizontal ? control.height : 6
        color: "transparent"

        onHoveredChanged: {
            if (hovered)
                KvCursorShape.setShapeFor(handleItem, horizontal ? Qt.SplitHCursor : Qt.SplitVCursor)
            else
                KvCursorShape.restoreShapeFor(handleItem)
        }

        Rectangle {
            anchors.centerIn: parent
            width: handleItem.horizontal ? 1 : parent.width
            height: handleItem.horizontal ? parent.height : 1
            color: control.palette.frame
        }
    }
}
