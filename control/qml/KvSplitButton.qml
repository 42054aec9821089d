// A narrow button with a chevron and a divider line, placed at the edges of a split view to collapse a
// pane. The divider lies on the side the chevron points away from.
import QtQuick
import Korvanta.Control

KvToolButton {
    id: control

    property real direction: toRight
    readonly property real toUpper: 45
    readonly property real toRight: 135
    readonly property real toLower: 225
    readonly property real toLeft: 315
    readonly property bool isHorizontal: direction === toRight || direction === toLeft
    property real arrowIconHoizontalOffset: 0
    property real arrowIconVerticalOffset: direction === toLeft ? 1 : 0

    width: isHorizontal ? 12 : 24
    height: isHorizontal ? 24 : 12
    iconWidth: isHorizontal ? 8 : 12
    iconHeight: isHorizontal ? 12 : 8
    focusPolicy: Qt.NoFocus

    iconItem: KvArrowIcon {
        width: control.isHorizontal ? 9 : 12
        height: control.isHorizontal ? 12 : 9
        direction: control.direction
        horizontalOffset: control.arrowIconHoizontalOffset
        verticalOffset: control.arrowIconVerticalOffset
        opacity: 0.5
    }

    Rectangle {
        opacity: 0.5
        x: control.direction === control.toLeft ? control.width - 1 : (control.isHorizontal ? 0 : 5)
        y: control.direction === control.toUpper ? control.height - 1 : (control.isHorizontal ? 5 : 0)
        width: control.isHorizontal ? 1 : Math.max(0, control.width - 10)
        height: control.isHorizontal ? Math.max(0, control.height - 10) : 1
    }
}
