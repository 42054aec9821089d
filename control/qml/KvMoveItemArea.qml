// Moves a control item (a popup floating in a window) by the pointer's travel while the left button drags
// anywhere on the area. The travel is measured in global coordinates from the press, so the area, which
// moves with the item, does not disturb it. Keeping the item inside the window is the item's own business.
// A press and release that leaves the item where it was counts as a click.
import QtQuick

Item {
    id: root

    property var controlItem: null
    property point pressedControlItemPos: Qt.point(0, 0)
    readonly property point currentControlItemPos: controlItem ? Qt.point(controlItem.x, controlItem.y)
                                                               : Qt.point(0, 0)
    readonly property alias mouseArea: mouseArea

    signal clicked(var event)

    function moveXBy(axisX: real) {
        if (controlItem)
            controlItem.x = pressedControlItemPos.x + axisX
    }

    function moveYBy(axisY: real) {
        if (controlItem)
            controlItem.y = pressedControlItemPos.y + axisY
    }

    function recordControlItemCurrentPos() {
        if (controlItem)
            pressedControlItemPos = Qt.point(controlItem.x, controlItem.y)
    }

    anchors.fill: parent

    MouseArea {
        id: mouseArea

        property point pressedMousePos: Qt.point(0, 0)

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        hoverEnabled: false

        onPressed: function (mouse) {
            pressedMousePos = mapToGlobal(mouse.x, mouse.y)
            root.recordControlItemCurrentPos()
        }
        onMouseXChanged: {
            if (pressed)
                root.moveXBy(mapToGlobal(mouseX, mouseY).x - pressedMousePos.x)
        }
        onMouseYChanged: {
            if (pressed)
                root.moveYBy(mapToGlobal(mouseX, mouseY).y - pressedMousePos.y)
        }
        onReleased: function (mouse) {
            if (root.pressedControlItemPos.x === root.currentControlItemPos.x
                    && root.pressedControlItemPos.y === root.currentControlItemPos.y)
                root.clicked(mouse)
        }
    }
}
