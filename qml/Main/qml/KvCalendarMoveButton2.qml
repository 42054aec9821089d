// The previous/next arrow button of a calendar list: steps the target list's current row by one row
// (in week mode to the first day of the previous or next week) and jumps to the list's first or last row
// when clicked with Shift held. The window's step commands always step: its Start and End commands jump.
// Shared by the month-view panel and the week view's header.
import QtQuick
import Korvanta.Control

KvToolButton {
    id: control

    // The list view to move (currentIndex, count, model; model.rowCount(), in week mode model.getDayOfWeek()).
    property var targetView: null
    property string type: "left"
    property string viewType: ""
    readonly property string normalizedType: control.type.toLowerCase()
    property string typeCategory: (control.normalizedType === "left" || control.normalizedType === "up")
                                  ? "prev" : "next"
    readonly property bool isPrevious: control.typeCategory === "prev"
    readonly property var manager: typeof kvcmgr !== "undefined" ? kvcmgr : null
    // Whether Shift is held while the window's views have the keyboard: the button shows that a click
    // would jump. The click itself asks for the keys held at that click.
    property bool shiftKeyPressed: control.manager ? control.manager.shiftKeyPressing : false
    // The arrow's rotation for the type; an unknown type points left.
    readonly property real arrowDirection: {
        switch (control.normalizedType) {
        case "up": return 45
        case "right": return 135
        case "down": return 225
        default: return 315
        }
    }

    function rowCount(): int {
        const view = control.targetView
        if (!view || !view.model)
            return 0
        return typeof view.model.rowCount === "function" ? view.model.rowCount() : view.count
    }

    // One step back or forward, whatever keys are held: the window's Next and Previous commands.
    function moveContent() {
        control.moveContentOrJump(false)
    }

    function moveContentOrJump(toEdge: bool) {
        const view = control.targetView
        if (!view)
            return
        if (toEdge) {
            control.moveContentToEdge()
            return
        }
        let step = 1
        if (control.viewType === "week") {
            step = 7
            const model = view.model
            const weekday = model && typeof model.getDayOfWeek === "function"
                            ? model.getDayOfWeek(view.currentIndex) : 0
            const place = (weekday > 0 && control.manager)
                          ? control.manager.getDayOfWeekSequenceNumber(weekday) - 1 : -1
            if (place > 0)
                step = control.isPrevious ? place : 7 - place
        }
        const target = view.currentIndex + (control.isPrevious ? -step : step)
        if (target >= 0 && target <= control.rowCount() - 1)
            view.currentIndex = target
    }

    // To the first row (previous) or the last row (next), placed at the view's beginning once the
    // current event is done (the view scrolls to the current row within the same event otherwise).
    function moveContentToEdge() {
        const view = control.targetView
        if (!view)
            return
        const row = control.isPrevious ? 0 : control.rowCount() - 1
        view.currentIndex = row
        Qt.callLater(function() {
            if (view && row >= 0 && row < view.count)
                view.positionViewAtIndex(row, ListView.Beginning)
        })
    }

    width: 24
    color: "transparent"
    cornerRadius: 3
    enabled: control.targetView !== null && (control.isPrevious
             ? control.targetView.currentIndex > 0
             : control.targetView.currentIndex < control.targetView.count - 1)

    onClicked: control.moveContentOrJump((KvUtils.keyboardModifiers() & Qt.ShiftModifier) !== 0)

    iconItem: Component {
        Item {
            width: 12
            height: 12
            KvArrowIcon {
                id: arrow
                palette: KvPalette { id: arrowPalette }
                anchors.fill: parent
                color: arrowPalette.text
                direction: control.arrowDirection
            }
            // The stop the arrow points at while a click jumps to the edge.
            Rectangle {
                objectName: "edgeBar"
                readonly property bool horizontal: control.normalizedType === "up" || control.normalizedType === "down"
                visible: control.shiftKeyPressed
                color: arrow.color
                width: horizontal ? 12 : 1
                height: horizontal ? 1 : 12
                x: control.normalizedType === "right" ? 12 : (horizontal ? 0 : -1)
                y: control.normalizedType === "up" ? -2 : (control.normalizedType === "down" ? 13 : 0)
            }
        }
    }
}
