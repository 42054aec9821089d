// A framed, scrollable selection list over a model that keeps its own multi-selection (KvListModel). The
// list keeps only a current row, shown by a small accent marker; every selection change goes through the
// model's functions, each called only when the model has it. A click selects one row, Ctrl toggles, Shift
// selects a range from the last selected row, Space acts on the current row like a click with the same
// modifiers. Keys the list does not use itself are reported through keyPressed; one Tab leaves the list.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

Rectangle {
    id: control

    property var palette: KvPalette {}
    readonly property bool hovered: hoverHandler.hovered
    readonly property bool canScroll: scrollButtonUpper.canScroll || scrollButtonLower.canScroll
    readonly property bool scrolling: listView.kvScrolling
    property real topPadding: 5
    property real bottomPadding: 3
    property real leftPadding: 0
    property real rightPadding: 0
    property alias model: listView.model
    property alias delegate: listView.delegate
    property alias highlight: listView.highlight
    property alias currentIndex: listView.currentIndex
    property var verticalScrollBar: defaultScrollBar
    property var horizontalScrollBar: null
    property string noDataText: qsTr("No Data")
    property bool interactive: true
    readonly property alias listView: listView
    readonly property alias scrollButtonUpper: scrollButtonUpper
    readonly property alias scrollButtonLower: scrollButtonLower
    readonly property alias nextDummyItem: nextDummyItem
    readonly property alias prevDummyItem: prevDummyItem

    signal requestContextMenu()
    signal keyPressed(var event)
    signal itemDoubleClicked(int index)

    // Calls the model's function `name` when the model has one; otherwise yields undefined.
    function callModel(name: string, args) {
        const m = listView.model
        if (m === null || m === undefined || !(typeof m === "object") || !(name in m) || typeof m[name] !== "function")
            return undefined
        return m[name].apply(m, args || [])
    }

    function delegateHandler(idx: int) {
        callModel("setSelection", [idx])
        itemDoubleClicked(idx)
    }

    implicitWidth: 320
    implicitHeight: 200
    radius: 4
    color: palette.base
    clip: true
    focus: true
    activeFocusOnTab: true
    border.width: 1
    border.color: palette.frame

    Behavior on border.color { ColorAnimation { duration: 50 } }
    Behavior on border.width { NumberAnimation { duration: 50 } }

    onActiveFocusChanged: {
        if (activeFocus)
            listView.forceActiveFocus()
    }

    states: [
        State {
            name: "focused"
            when: listView.activeFocus
            PropertyChanges { target: control; border.color: control.palette.accent; border.width: 2 }
        },
        State {
            name: "hovered"
            when: control.hovered && !listView.activeFocus
            PropertyChanges { target: control; border.color: control.palette.text; border.width: 1 }
        }
    ]

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: control.requestContextMenu()
    }

    HoverHandler {
        id: hoverHandler
    }

    Item {
        id: clipItem
        anchors.fill: parent
        anchors.topMargin: control.topPadding
        anchors.bottomMargin: control.bottomPadding
        anchors.leftMargin: control.leftPadding
        anchors.rightMargin: control.rightPadding
        clip: true

        // Focus relays: one Tab or Backtab leaves the list for its user's targets without stepping
        // through the rows.
        Item {
            id: nextDummyItem
            objectName: "nextDummyItem"
            Keys.onTabPressed: function (event) {
                const target = control.KeyNavigation.tab
                if (target)
                    target.forceActiveFocus(Qt.TabFocusReason)
                else
                    event.accepted = false
            }
            Keys.onBacktabPressed: listView.forceActiveFocus(Qt.BacktabFocusReason)
        }

        Item {
            id: prevDummyItem
            objectName: "prevDummyItem"
            Keys.onBacktabPressed: function (event) {
                const target = control.KeyNavigation.backtab
                if (target)
                    target.forceActiveFocus(Qt.BacktabFocusReason)
                else
                    event.accepted = false
            }
            Keys.onTabPressed: listView.forceActiveFocus(Qt.TabFocusReason)
        }

        KvScrollBar {
            id: defaultScrollBar
            scrollButtonUpper: scrollButtonUpper
            scrollButtonLower: scrollButtonLower
            topPadding: 12
            bottomPadding: 12
            palette: control.palette
        }

        ListView {
            id: listView

            property bool kvScrolling: false

            // The press rules; `mouse` is a mouse or key event, of which only the modifiers count.
            function mousePressed(mouse, index: int, selected: bool) {
                listView.forceActiveFocus()
                const modifiers = mouse && mouse.modifiers !== undefined ? mouse.modifiers : Qt.NoModifier
                if (modifiers & Qt.ControlModifier) {
                    if (selected) {
                        control.callModel("removeSelection", [index])
                        const last = control.callModel("lastSelectedIndex", [])
                        if (last !== undefined && last > -1)
                            currentIndex = last
                    } else {
                        control.callModel("addSelection", [index])
                        currentIndex = index
                    }
                } else if (modifiers & Qt.ShiftModifier) {
                    const current = currentIndex
                    control.callModel("changeSelectionRange", [index])
                    currentIndex = current
                } else {
                    control.callModel("setSelection", [index])
                    currentIndex = index
                }
            }

            function mousePressAndHold(index: int) {
                control.forceActiveFocus()
                control.callModel("setSelection", [index])
                currentIndex = index
            }

            function requestContextMenu() {
                control.requestContextMenu()
            }

            // Rows gone or the list grown: once every row fits, they show whole from the top. A flickable
            // leaves its content where it was when the content shrinks under it, and the view's following
            // of its current row, while the rows slide into the place of deleted ones, scrolls it too.
            function showAllRowsWhenTheyFit() {
                if (!moving && contentHeight <= height && contentY !== originY)
                    contentY = originY
            }

            function spaceKeyPressed(event, index: int) {
                const selected = control.callModel("isSelected", [index]) === true
                mousePressed(event, index, selected)
            }

            objectName: "innerListView"
            anchors.fill: parent
            orientation: ListView.Vertical
            keyNavigationEnabled: true
            keyNavigationWraps: false
            activeFocusOnTab: true
            clip: true
            ScrollBar.vertical: control.verticalScrollBar
            ScrollBar.horizontal: control.horizontalScrollBar

            delegate: KvListViewDelegate {
                id: row
                palette: control.palette
                KvLabel {
                    anchors.fill: parent
                    text: row.name
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                    leftPadding: 12
                    rightPadding: 12
                    palette: control.palette
                }
                Component.onCompleted: row.doubleClicked.connect(control.delegateHandler)
            }

            highlight: Item {
                Rectangle {
                    x: 4
                    y: 5
                    width: 3
                    height: 14
                    radius: 2
                    color: control.palette.accent
                    opacity: listView.activeFocus ? 1 : 0.3
                }
            }

            onMovementStarted: kvScrolling = true
            onMovementEnded: {
                kvScrolling = false
                showAllRowsWhenTheyFit()
            }
            onContentHeightChanged: showAllRowsWhenTheyFit()
            onContentYChanged: showAllRowsWhenTheyFit()
            onHeightChanged: showAllRowsWhenTheyFit()

            Keys.onPressed: function (event) {
                if (event.key === Qt.Key_Space) {
                    event.accepted = true
                    listView.spaceKeyPressed(event, listView.currentIndex)
                    return
                }
                event.accepted = false
                control.keyPressed(event)
            }

            Component.onCompleted: KvTabKeyHandler.registerItem(listView)
            Component.onDestruction: KvTabKeyHandler.unregisterItem(listView)

            Connections {
                target: KvTabKeyHandler
                function onTabKeyPressed(sourceWindow) {
                    if (listView.activeFocus)
                        nextDummyItem.forceActiveFocus()
                }
                function onBacktabKeyPressed(sourceWindow) {
                    if (listView.activeFocus)
                        prevDummyItem.forceActiveFocus()
                }
            }

            add: Transition {
                NumberAnimation { properties: "x,y"; duration: 100 }
                NumberAnimation { property: "opacity"; duration: 100 }
            }
            addDisplaced: Transition { NumberAnimation { properties: "x,y"; duration: 100 } }
            moveDisplaced: Transition { NumberAnimation { properties: "x,y"; duration: 100 } }
            remove: Transition {
                NumberAnimation { properties: "x,y"; duration: 100 }
                NumberAnimation { property: "opacity"; duration: 100 }
            }
            removeDisplaced: Transition { NumberAnimation { properties: "x,y"; duration: 100 } }
            displaced: Transition { NumberAnimation { properties: "x,y"; duration: 100 } }
        }
    }

    KvScrollBarButton {
        id: scrollButtonUpper
        objectName: "scrollButtonUpper"
        view: listView
        palette: control.palette
        type: topType
        implicitWidth: 12
        implicitHeight: 12
        focusPolicy: Qt.NoFocus
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 1
        anchors.rightMargin: 1
    }

    KvScrollBarButton {
        id: scrollButtonLower
        objectName: "scrollButtonLower"
        view: listView
        palette: control.palette
        type: bottomType
        implicitWidth: 12
        implicitHeight: 12
        focusPolicy: Qt.NoFocus
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.bottomMargin: 1
        anchors.rightMargin: 1
    }

    KvLabel {
        objectName: "noDataLabel"
        anchors.fill: parent
        text: control.noDataText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: 0.7
        palette: control.palette
        visible: {
            const m = control.model
            if (m === null || m === undefined)
                return true
            return typeof m.count === "number" && m.count < 1
        }
    }
}
