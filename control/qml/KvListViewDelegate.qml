// One row of KvListView: a 24 px strip with a translucent background showing hover, press, selection and
// drag, an underline, and the content its user puts into it. Presses, press-and-hold and right clicks go to
// the list, which applies the selection rules through the model. A row held down follows the pointer up and
// down and moves the model's items as it passes over other rows; the reordering is announced once, at the
// release, and only when the row ended at another index.
import QtQuick
import Korvanta.Control

Item {
    id: root

    default property alias content: container.data
    property var palette: KvPalette {}
    required property string name
    required property int index
    required property bool selected
    property bool pressed: controlMouse.pressed
    property alias dropAreaEnabled: dropArea.enabled
    property var view: ListView.view
    property real backgroundLeftMargin: 2
    property real backgroundRightMargin: 2
    property int dragItemIndex: index
    property int dragStartedIndex: -1
    readonly property alias mouseArea: controlMouse
    readonly property alias hoverHandler: hoverHandler
    readonly property bool dragActive: root.Drag.active

    signal doubleClicked(int idx)

    function hasFunction(obj, name: string): bool {
        return obj !== null && obj !== undefined && (name in obj) && typeof obj[name] === "function"
    }

    function hasViewFunction(name: string): bool {
        return hasFunction(view, name)
    }

    function viewModel() {
        return view && view.model !== undefined ? view.model : null
    }

    function requestContextMenu() {
        if (hasViewFunction("requestContextMenu"))
            view.requestContextMenu()
    }

    function setViewInteractive(enabled: bool) {
        if (view && ("interactive" in view))
            view.interactive = enabled
    }

    function mousePressed(mouse) {
        root.forceActiveFocus()
        if (hasViewFunction("mousePressed"))
            view.mousePressed(mouse, index, selected)
    }

    function mousePressAndHold() {
        root.forceActiveFocus()
        if (hasViewFunction("mousePressAndHold"))
            view.mousePressAndHold(index)
    }

    function dropOn(source) {
        const model = viewModel()
        if (!source || !hasFunction(model, "move"))
            return
        const from = source.dragItemIndex
        const to = root.dragItemIndex
        source.dropAreaEnabled = false
        root.dropAreaEnabled = false
        model.move(from, to, 1)
        // The rows just passed slide into their new places under the pointer: no move back meanwhile.
        reenableTimer.createObject(root, { rows: [source, root] })
    }

    width: view ? view.width : 240
    height: 24
    activeFocusOnTab: true

    Drag.active: controlMouse.held
    Drag.source: root
    Drag.hotSpot.x: 0
    Drag.hotSpot.y: height / 2

    Drag.onActiveChanged: {
        if (Drag.active) {
            dragStartedIndex = dragItemIndex
            return
        }
        const model = viewModel()
        if (dragStartedIndex !== dragItemIndex && hasFunction(model, "forceEmitItemsMovedSignal"))
            model.forceEmitItemsMovedSignal()
        dragStartedIndex = -1
    }

    Component {
        id: reenableTimer
        Timer {
            property var rows: []
            interval: 100
            running: true
            onTriggered: {
                for (let i = 0; i < rows.length; ++i) {
                    if (rows[i])
                        rows[i].dropAreaEnabled = true
                }
                destroy()
            }
        }
    }

    Rectangle {
        id: itemRect
        objectName: "rowBackground"
        anchors.fill: parent
        anchors.leftMargin: root.backgroundLeftMargin
        anchors.rightMargin: root.backgroundRightMargin
        color: "transparent"
        Behavior on color { ColorAnimation { duration: 50 } }

        Item {
            id: container
            anchors.fill: parent
        }

        Rectangle {
            width: parent.width
            height: 1
            anchors.bottom: parent.bottom
            color: root.palette.frame
        }

        KvArrowIcon {
            id: upperArrow
            objectName: "upperDragArrow"
            width: 4
            height: 4
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1
            direction: toUpper
            visible: root.index > 0
            opacity: 0
            Behavior on opacity { NumberAnimation { duration: 50 } }
        }

        KvArrowIcon {
            id: lowerArrow
            objectName: "lowerDragArrow"
            readonly property var model: root.viewModel()
            width: 4
            height: 4
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height - height - 1
            direction: toLower
            visible: model !== null && typeof model.count === "number" && root.index < model.count - 1
            opacity: 0
            Behavior on opacity { NumberAnimation { duration: 50 } }
        }
    }

    MouseArea {
        id: controlMouse

        property bool held: false

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        drag.target: held ? root : undefined
        drag.axis: Drag.YAxis

        onPressed: function (mouse) {
            if (mouse.button === Qt.LeftButton)
                root.mousePressed(mouse)
        }
        onClicked: function (mouse) {
            if (mouse.button === Qt.RightButton)
                root.requestContextMenu()
        }
        onDoubleClicked: function (mouse) {
            if (mouse.button === Qt.LeftButton)
                root.doubleClicked(root.index)
        }
        onPressAndHold: function (mouse) {
            if (mouse.button !== Qt.LeftButton)
                return
            held = true
            root.mousePressAndHold()
        }
        onReleased: function (mouse) {
            if (mouse.button !== Qt.LeftButton)
                return
            const wasHeld = held
            held = false
            if (wasHeld)
                root.y = root.height * root.index
        }
        onCanceled: held = false
        onHeldChanged: root.setViewInteractive(!held)
    }

    DropArea {
        id: dropArea
        anchors.fill: parent
        onEntered: function (drag) { root.dropOn(drag.source) }
    }

    HoverHandler {
        id: hoverHandler
    }

    states: [
        State {
            name: "hovered"
            when: hoverHandler.hovered && !controlMouse.pressed
            PropertyChanges { target: itemRect; color: root.selected ? root.palette.pressed : root.palette.hovered }
        },
        State {
            name: "selected"
            when: root.selected && !controlMouse.pressed && !hoverHandler.hovered
            PropertyChanges { target: itemRect; color: root.palette.pressed }
        },
        State {
            name: "pressed"
            when: controlMouse.pressed && !root.Drag.active
            PropertyChanges { target: itemRect; color: root.palette.pressed }
        },
        State {
            name: "dragging"
            when: root.Drag.active
            PropertyChanges { target: itemRect; color: root.palette.pressed }
            PropertyChanges { target: upperArrow; opacity: 1 }
            PropertyChanges { target: lowerArrow; opacity: 1 }
        }
    ]
}
