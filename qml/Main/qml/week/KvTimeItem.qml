// One time slot in a day column: a rounded block as high as a URL slot's duration, or a 14-pixel flag at
// a trigger's minute. The mouse selects the slot and moves or resizes the selected slots of the date;
// the time model limits every change and makes the finished gesture one undo step.
//
// The column is the parent; the week calendar's ids `controlRoot`, `flickable` and `timeLabels` are read
// from the document that hosts the columns.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Korvanta.Control
import OrvaCommon

Item {
    id: root

    // The row of the date's time model.
    required property int index
    required property int type
    required property date date
    required property real fromTimeMinutes
    required property real toTimeMinutes
    required property bool selected
    required property string timeRangeText
    required property string name
    required property string nativePath
    required property string execNames
    required property var timeInfo
    required property var timeModel

    // Each value follows the slot object, whose signals also carry the changes that the model announces
    // under other roles (a move announces `from` and `to`).
    readonly property int timeType: root.timeInfo ? root.timeInfo.type : root.type
    readonly property date dateProp: root.date
    readonly property int indexProp: root.index
    readonly property real fromTimeMinutesProp: root.timeInfo ? root.timeInfo.fromTimeMinutes : root.fromTimeMinutes
    readonly property real toTimeMinutesProp: root.timeInfo ? root.timeInfo.toTimeMinutes : root.toTimeMinutes
    readonly property bool isSelected: root.timeInfo ? root.timeInfo.selected : root.selected
    readonly property string timeRangeTextProp: root.timeInfo ? root.timeInfo.timeRangeText : root.timeRangeText
    readonly property string nameProp: root.timeInfo ? root.timeInfo.name : root.name
    readonly property string urlProp: root.timeInfo ? root.timeInfo.nativePath : root.nativePath

    readonly property string itemType: "TimeItem"
    // A paste after this slot was activated lands at its end.
    readonly property double minutesAtLastPressed: root.toTimeMinutesProp
    readonly property real maxTimeMinutes: 24 * 60
    readonly property bool isTrigger: root.timeType === KvTimeInfoDefs.TIT_Trigger

    // The host's parts.
    readonly property var hostRoot: typeof controlRoot !== "undefined" ? controlRoot : null
    readonly property var hostFlickable: typeof flickable !== "undefined" ? flickable : null
    readonly property real timeStartY: typeof timeLabels !== "undefined" && timeLabels ? timeLabels.timeStartY : 64
    readonly property bool darkTheme: root.hostRoot ? root.hostRoot.darkTheme : false
    readonly property color textColor: root.hostRoot ? root.hostRoot.textColor : "black"
    readonly property int textPixelSize: Qt.platform.os === "windows" ? 12 : 10
    // The start time as shown on a flag and in the tool tip.
    readonly property string startTimeText: {
        const blank = root.timeRangeTextProp.indexOf(" ")
        return blank < 0 ? root.timeRangeTextProp : root.timeRangeTextProp.substring(0, blank)
    }

    // Gesture state, for the host and for tests.
    readonly property alias gestureActive: mouseArea.gestureActive
    readonly property alias resizeArea: mouseArea.resizeArea
    readonly property alias altKeyPressed: mouseArea.altKeyPressed
    readonly property alias hoverZone: mouseArea.hoverZone
    readonly property bool toolTipShown: toolTipLoader.item !== null && toolTipLoader.item.visible // qmllint disable type

    // Roles written back through the model.
    readonly property int roleFromTimeMinutes: 266
    readonly property int roleToTimeMinutes: 267
    readonly property int roleSelected: 271
    readonly property int roleDateFocused: 274

    x: 0
    y: root.timeStartY + root.fromTimeMinutesProp
    width: root.parent ? (root.isTrigger ? root.parent.width * 0.7 : root.parent.width - 1) : 0
    height: root.isTrigger ? 14 : root.toTimeMinutesProp - root.fromTimeMinutesProp
    z: root.isTrigger ? 1000 : 0

    function writeRole(role: int, value: var) {
        if (root.timeModel)
            root.timeModel.setData(root.timeModel.index(root.index, 0), value, role)
    }
    function setFromTimeMinutes(minutes: real) {
        root.writeRole(root.roleFromTimeMinutes, minutes)
    }
    function setToTimeMinutes(minutes: real) {
        root.writeRole(root.roleToTimeMinutes, Math.min(minutes, root.maxTimeMinutes))
    }
    // Whether the slot's date is the focused date of its kind, read at the moment of asking.
    function dateFocused(): bool {
        if (!root.timeModel)
            return false
        return root.timeModel.data(root.timeModel.index(root.index, 0), root.roleDateFocused) === true
    }
    function hasController(): bool {
        return typeof kvcmgr !== "undefined" && kvcmgr !== null
    }
    function report() {
        if (root.hasController())
            kvcmgr.onItemActivated(root)
    }
    // The edge under a local y: "from" (top), "to" (bottom) or "none"; triggers have no edges.
    function inResizeArea(y: real): string {
        if (root.isTrigger)
            return "none"
        if (y > 0 && y < 4)
            return "from"
        if (y > root.height - 3 && y <= root.height)
            return "to"
        return "none"
    }

    MouseArea {
        id: mouseArea
        objectName: "timeItemMouseArea"

        property point pressedPos: Qt.point(-1, -1)
        property point pressedMousePos: Qt.point(-1, -1)
        property size pressedSize: Qt.size(0, 0)
        property string resizeArea: "none"
        property var pressedTime: undefined
        property bool altKeyPressed: false
        // A press that went past focusing the date started a gesture, which a release, a lost grab or
        // the end of the item finishes.
        property bool gestureActive: false
        property string hoverZone: "none"

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true
        preventStealing: true
        cursorShape: mouseArea.hoverZone === "none" ? Qt.ArrowCursor : Qt.SplitVCursor

        function pointerInside(global: point): bool {
            const local = root.mapFromGlobal(global.x, global.y)
            return local.x >= 0 && local.x < root.width && local.y >= 0 && local.y < root.height
        }

        function finishGesture() {
            if (root.hostFlickable)
                root.hostFlickable.interactive = true
            mouseArea.resizeArea = "none"
            if (mouseArea.gestureActive) {
                mouseArea.gestureActive = false
                if (root.timeModel)
                    root.timeModel.recordAllTimeInfo()
            }
            mouseArea.altKeyPressed = false
        }

        onPressed: (mouse) => {
            if (!root.dateFocused()) {
                // The first press on another date only focuses it.
                root.forceActiveFocus()
                root.report()
                if (root.timeModel)
                    root.timeModel.focusDate()
                return
            }
            if (mouse.modifiers & Qt.ControlModifier) {
                root.writeRole(root.roleSelected, !root.isSelected)
            } else {
                root.writeRole(root.roleSelected, true)
                root.timeModel.clearTimeInfoSelections(root.index)
            }
            mouseArea.pressedPos = Qt.point(Math.trunc(root.x), Math.trunc(root.y))
            const global = mouseArea.mapToGlobal(Math.trunc(mouse.x), Math.trunc(mouse.y))
            mouseArea.pressedMousePos = Qt.point(global.x, global.y)
            mouseArea.pressedSize = Qt.size(root.width, root.height)
            if (root.hostFlickable)
                root.hostFlickable.interactive = false
            mouseArea.resizeArea = root.inResizeArea(mouse.y)
            mouseArea.pressedTime = KvUtils.elapsedMsecs()
            if (mouse.modifiers & Qt.AltModifier)
                mouseArea.altKeyPressed = true
            mouseArea.gestureActive = true
            root.timeModel.preserveAllTimeInfo()
        }

        onPositionChanged: (mouse) => {
            if (mouseArea.gestureActive && mouseArea.pressed && root.isSelected) {
                // The pointer's place, taken before the move shifts this area.
                const pointer = mouseArea.mapToGlobal(Math.trunc(mouse.x), Math.trunc(mouse.y))
                // The first 300 ms after the press move nothing; the first move after them applies the
                // whole distance from the press.
                if (KvUtils.elapsedMsecs() - mouseArea.pressedTime >= 300) {
                    const offset = pointer.y - mouseArea.pressedMousePos.y
                    if (mouseArea.resizeArea === "from") {
                        root.setFromTimeMinutes(mouseArea.pressedPos.y + offset - root.timeStartY)
                    } else if (mouseArea.resizeArea === "to") {
                        root.setToTimeMinutes(root.y - root.timeStartY + mouseArea.pressedSize.height + offset)
                    } else if (mouseArea.altKeyPressed) {
                        root.timeModel.moveTimeInfoOverride(offset)
                    } else {
                        root.timeModel.moveTimeInfo(offset)
                    }
                }
                // Whether the pointer left the slot is judged where the slot is after the move: a pointer
                // that ran ahead of the block it drags has not left it.
                if (mouseArea.altKeyPressed && !mouseArea.pointerInside(pointer))
                    mouseArea.altKeyPressed = false
            } else if (!mouseArea.gestureActive) {
                mouseArea.hoverZone = root.inResizeArea(mouse.y)
            }
        }

        onReleased: mouseArea.finishGesture()
        // A grab taken away (a popup, the item hidden) ends the gesture like a release.
        onCanceled: mouseArea.finishGesture()

        onClicked: {
            root.forceActiveFocus()
            root.report()
        }

        onDoubleClicked: (mouse) => {
            if (!root.hasController())
                return
            const global = mouseArea.mapToGlobal(mouse.x, mouse.y)
            kvcmgr.showTimeItemEditor(root.timeInfo, Qt.point(Math.round(global.x), Math.round(global.y)))
        }

        onEntered: {
            if (root.height < root.lineHeight())
                toolTipLoader.active = true
        }
        onExited: {
            toolTipLoader.active = false
            // Leaving the slot turns the rest of an override drag into an ordinary move; during a drag
            // the moves decide (above).
            if (!mouseArea.pressed)
                mouseArea.altKeyPressed = false
            if (!mouseArea.gestureActive)
                mouseArea.hoverZone = "none"
        }
    }

    // An item destroyed mid-gesture (its row or its column went) still finishes the gesture, once the
    // change that removed it has run its course.
    Component.onDestruction: {
        if (!mouseArea.gestureActive)
            return
        mouseArea.gestureActive = false
        const model = root.timeModel
        const grid = root.hostFlickable
        Qt.callLater(function() {
            if (grid)
                grid.interactive = true
            if (model)
                model.recordAllTimeInfo()
        })
    }

    // The natural height of one line of the time-range text at the item's text size.
    function lineHeight(): real {
        return root.isTrigger ? (flagLoader.item ? flagLoader.item.lineHeight : 0) : timeText.implicitHeight // qmllint disable type
    }

    // URL block.
    Rectangle {
        id: block
        visible: !root.isTrigger
        anchors.fill: parent
        radius: 5
        border.width: 1
        border.color: root.darkTheme ? Qt.rgba(0.5, 0.5, 1.0, 0.9) : Qt.rgba(0, 0, 0.5, 0.3)
        color: root.isSelected ? (root.darkTheme ? Qt.rgba(0.4, 0.4, 1.0, 0.9) : Qt.rgba(0, 0, 0.5, 0.3))
                               : (root.darkTheme ? Qt.rgba(0.4, 0.4, 1.0, 0.4) : Qt.rgba(0, 0, 0.5, 0.1))

        Item {
            x: 3
            width: block.width - 6
            height: block.height
            clip: true
            Column {
                width: parent.width
                Text {
                    id: timeText
                    width: parent.width
                    text: root.timeRangeTextProp
                    textFormat: Text.PlainText
                    font.pixelSize: root.textPixelSize
                    color: root.textColor
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "nameText"
                    width: parent.width
                    text: root.nameProp
                    textFormat: Text.PlainText
                    font.pixelSize: root.textPixelSize
                    color: root.textColor
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: root.urlProp !== "" ? root.urlProp : qsTr("- No Data Folder -")
                    textFormat: Text.PlainText
                    font.pixelSize: root.textPixelSize
                    font.italic: root.urlProp === ""
                    color: root.textColor
                    elide: Text.ElideMiddle
                }
            }
        }
    }

    // Trigger flag, made only for triggers.
    Loader {
        id: flagLoader
        anchors.fill: parent
        active: root.isTrigger
        sourceComponent: Item {
            id: flag
            readonly property real lineHeight: startText.implicitHeight
            readonly property real flagLeft: Math.min(0.2 * width, 32)
            readonly property color flagColor: root.isSelected ? Qt.rgba(1, 0.3, 0, root.darkTheme ? 0.7 : 0.6)
                                                               : Qt.rgba(1, 0.3, 0, root.darkTheme ? 0.4 : 0.3)
            Shape {
                anchors.fill: parent
                ShapePath {
                    fillColor: flag.flagColor
                    strokeColor: flag.flagColor
                    strokeWidth: 2
                    fillRule: ShapePath.WindingFill
                    joinStyle: ShapePath.RoundJoin
                    capStyle: ShapePath.RoundCap
                    startX: 2
                    startY: 1
                    PathLine { x: root.width - 2; y: 1 }
                    PathArc { x: root.width; y: 2; radiusX: 2; radiusY: 2 }
                    PathLine { x: root.width; y: 14 - 2 }
                    PathArc { x: root.width - 2; y: 14; radiusX: 2; radiusY: 2 }
                    PathLine { x: flag.flagLeft + 2; y: 14 }
                    PathArc { x: flag.flagLeft; y: 14 - 2; radiusX: 2; radiusY: 2 }
                    PathLine { x: 1; y: 1 }
                }
            }
            KvIconImage {
                id: actionIcon
                x: flag.flagLeft
                y: 1
                width: 12
                height: 12
                iconUrl: "qrc:/images/action.svg"
                iconColor: root.textColor
            }
            Text {
                id: startText
                x: actionIcon.x + actionIcon.width
                anchors.verticalCenter: actionIcon.verticalCenter
                text: root.startTimeText
                textFormat: Text.PlainText
                font.pixelSize: root.textPixelSize
                color: root.textColor
            }
            Text {
                x: startText.x + startText.width + 3
                width: Math.max(0, root.width - x)
                anchors.verticalCenter: actionIcon.verticalCenter
                text: root.nameProp + " " + root.execNames
                textFormat: Text.PlainText
                font.pixelSize: root.textPixelSize
                color: root.textColor
                elide: Text.ElideRight
            }
        }
    }

    // Tool tip of a slot too low for its text, made while the pointer is over it.
    Loader {
        id: toolTipLoader
        active: false
        sourceComponent: ToolTip {
            id: tip
            parent: root
            visible: true
            delay: 1000
            font.pixelSize: 12
            x: (root.width - tip.width) / 2 + 5
            y: -(tip.height + 3)
            readonly property string thirdValue: root.isTrigger ? root.execNames : root.urlProp
            contentItem: Text {
                text: root.startTimeText + " " + root.nameProp + (tip.thirdValue !== "" ? "\n" + tip.thirdValue : "")
                textFormat: Text.PlainText
                color: root.textColor
            }
            background: Rectangle {
                color: root.darkTheme ? Qt.rgba(0.1, 0.1, 0.1, 0.7) : Qt.rgba(0.8, 0.8, 0.8, 0.7)
                border.width: 1
                border.color: "gray"
                radius: 3
            }
        }
    }
}
