// The "Trigger List" section of the time-slot editor: the programs a trigger slot runs, in their order,
// with tool buttons, a context menu and keys to add, edit, delete, reorder and select them. The list is
// the trigger manager's model; the manager writes every change into the slot. One program is edited in a
// trigger editor box, made here on the manager's request and destroyed when it closes.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control
import OrvaCommon

Rectangle {
    id: control

    property var manager: typeof trgManager !== "undefined" ? trgManager : null
    property var model: manager ? manager.model : null
    // The host's scroll area; the list never reaches below its visible part.
    property var flickable: null
    // The owning time-slot editor.
    property var masterControl: null
    property real listViewHeight: 32
    property int listViewModelCount: {
        const m = control.model
        if (!m)
            return 0
        if (m.length !== undefined)
            return m.length
        if (m.count !== undefined)
            return m.count
        if (typeof m.rowCount === "function")
            return m.rowCount()
        return 0
    }
    readonly property bool listViewScrolling: listView.scrolling
    property var palette: KvPalette {}

    // The document of the trigger editor box, and the box while it is open (null otherwise).
    property url infoEditorSource: Qt.resolvedUrl("KvTriggerInfoEditor.qml")
    property var infoEditor: null
    readonly property bool infoEditorOpen: infoEditor !== null
    property bool heightUpdating: false

    readonly property alias title: title
    readonly property alias buttonFlow: buttonFlow
    readonly property alias listView: listView
    readonly property alias menu: trEdMenu

    // The command ids of the buttons, in order, with their icons.
    readonly property var buttons: [
        { id: MenuDefs.Act_SelectAll, icon: "qrc:/KvHoliday/images/select_all.svg" },
        { id: MenuDefs.Act_DeselectAll, icon: "qrc:/KvHoliday/images/unselect_all.svg" },
        { id: MenuDefs.Act_Edit, icon: "qrc:/images/edit_black.svg" },
        { id: MenuDefs.Act_Add, icon: "qrc:/images/plus_black.svg" },
        { id: MenuDefs.Act_Remove, icon: "qrc:/images/minus_black.svg" },
        { id: MenuDefs.Act_MoveUp, icon: "qrc:/images/move_up.svg" },
        { id: MenuDefs.Act_MoveDown, icon: "qrc:/images/move_down.svg" },
        { id: MenuDefs.Act_MoveToTop, icon: "qrc:/images/move_to_top.svg" },
        { id: MenuDefs.Act_MoveToBottom, icon: "qrc:/images/move_to_bottom.svg" }
    ]

    function openInfoEditor(info, index) {
        if (control.infoEditor)
            return
        const component = Qt.createComponent(control.infoEditorSource)
        if (component.status !== Component.Ready) {
            console.warn("The trigger editor cannot be made:", component.errorString())
            return
        }
        const editor = component.createObject(control)
        if (!editor)
            return
        editor.info = info
        editor.index = index
        editor.closed.connect(function () {
            const closedByUser = control.infoEditor === editor
            control.onInfoEditorClosed(editor)
            // The box held the keyboard, and the popup hands it to no item of the editor when it goes: it
            // returns to the list, on the program just edited, so the editor's keys (Escape among them)
            // work again.
            if (closedByUser && control.visible)
                listView.forceActiveFocus()
        })
        control.infoEditor = editor
        editor.open()
    }

    // Hands the box's copy back to the manager (which writes it into the list) and disposes of the box.
    function onInfoEditorClosed(editor) {
        if (control.infoEditor !== editor)
            return
        if (control.manager && editor.info)
            control.manager.setModifiedInfo(editor.info, editor.index)
        editor.info = null
        control.infoEditor = null
        editor.destroy()
    }

    // Closes an open box at once, its copy returned before this returns (the time-slot editor calls it
    // before it applies the list).
    function closeInfoEditor() {
        const editor = control.infoEditor
        if (!editor)
            return
        control.onInfoEditorClosed(editor)
        editor.close()
    }

    // Ctrl alone, or Ctrl with Shift (and possibly more), as the key table has them.
    function keyCommand(event) {
        const mods = event.modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)
        const ctrl = mods === Qt.ControlModifier
        const ctrlShift = (mods & Qt.ControlModifier) && (mods & Qt.ShiftModifier)
        switch (event.key) {
        case Qt.Key_N:
            return ctrl ? "addNew" : ""
        case Qt.Key_Return:
        case Qt.Key_Enter:
            return ctrl ? "openTriggerInfoEditor" : ""
        case Qt.Key_Delete:
            return "remove"
        case Qt.Key_A:
            return ctrl ? "selectAll" : ctrlShift ? "deselectAll" : ""
        case Qt.Key_Up:
            return ctrl ? "moveUp" : ctrlShift ? "moveToTop" : ""
        case Qt.Key_Down:
            return ctrl ? "moveDown" : ctrlShift ? "moveToBottom" : ""
        }
        return ""
    }

    function handleKey(event) {
        if (!control.manager)
            return
        const command = control.keyCommand(event)
        if (command === "")
            return
        event.accepted = true
        if (command === "openTriggerInfoEditor")
            control.manager.openTriggerInfoEditor(false)
        else
            control.manager[command]()
    }

    function updateListViewHeight() {
        if (control.heightUpdating || !control.flickable)
            return
        control.heightUpdating = true
        const bottom = control.flickable.height + control.flickable.contentY
        const top = control.y + listView.y
        const room = bottom - top
        const rows = control.listViewModelCount
        if (rows <= 0) {
            control.listViewHeight = 32
        } else {
            const needed = rows * 24 + 10
            if (room > 32 && room < needed)
                control.listViewHeight = room
            else if (room > 32)
                control.listViewHeight = needed
        }
        control.heightUpdating = false
    }

    color: "transparent"
    implicitHeight: buttonFlow.height + listViewHeight

    onActiveFocusChanged: {
        if (activeFocus)
            listView.forceActiveFocus()
    }
    // Also when the section or its list moves within the scroll area, and once everything is laid out.
    onYChanged: updateListViewHeight()
    Component.onCompleted: Qt.callLater(control.updateListViewHeight) // qmllint disable type
    onModelChanged: updateListViewHeight()
    onListViewModelCountChanged: updateListViewHeight()
    onFlickableChanged: updateListViewHeight()

    Connections {
        target: control.flickable
        ignoreUnknownSignals: true
        function onContentYChanged() { control.updateListViewHeight() }
        function onHeightChanged() { control.updateListViewHeight() }
    }

    Connections {
        target: control.manager
        ignoreUnknownSignals: true
        function onCountChanged() { control.updateListViewHeight() }
        function onTriggerInfoEditorOpenRequested(info, index) { control.openInfoEditor(info, index) }
    }

    Connections {
        target: control.model
        ignoreUnknownSignals: true
        function onCurrentIndexChangeRequested(index) { listView.currentIndex = index }
    }

    KvLabel {
        id: title
        x: 0
        y: 0
        text: qsTr("Trigger List")
        // The nine buttons keep one row beside the title in the editor's opening width in every language:
        // a title wider than the room they leave (the Japanese one) is set a little smaller to fit.
        width: Math.min(implicitWidth, Math.max(0, control.width - buttonFlow.anchors.leftMargin
                                                    - control.buttons.length * 24))
        wrapMode: Text.NoWrap
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        minimumPointSize: 7
        elide: Text.ElideRight
        enabled: !control.infoEditorOpen
        opacity: enabled ? 1 : 0.3
    }

    Flow {
        id: buttonFlow
        anchors.left: title.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.top: title.top
        enabled: !control.infoEditorOpen
        onHeightChanged: control.updateListViewHeight()

        Repeater {
            model: control.buttons

            KvToolButton {
                required property var modelData
                readonly property int actionType: modelData.id

                width: 24
                height: 24
                iconWidth: 14
                iconHeight: 14
                icon.source: modelData.icon
                action: trEdMenu.getAction(actionType)
                enabled: action !== null && action.enabled && buttonFlow.enabled
                         && (actionType !== MenuDefs.Act_DeselectAll
                             || (control.model !== null && control.model.selectionCount > 0))
                opacity: enabled ? 1 : 0.3
                focusPolicy: Qt.NoFocus

                function takeAction() {
                    text = ""
                    toolTipText = action ? action.text : ""
                }
                onActionChanged: takeAction()
                Component.onCompleted: takeAction()
            }
        }
    }

    KvListView {
        id: listView

        readonly property string itemControlType: control.masterControl && control.masterControl.itemType !== undefined
                                                  ? control.masterControl.itemType : ""

        anchors.left: title.left
        anchors.leftMargin: 5
        anchors.right: parent.right
        anchors.top: buttonFlow.bottom
        anchors.topMargin: 5
        height: control.listViewHeight
        implicitHeight: control.listViewHeight
        model: control.model
        noDataText: qsTr("No Triggers")
        enabled: !control.infoEditorOpen
        interactive: !control.infoEditorOpen

        KeyNavigation.tab: control.KeyNavigation.tab
        KeyNavigation.backtab: control.KeyNavigation.backtab

        // The list's keys win over the window's shortcuts while it has the focus.
        Keys.onShortcutOverride: function (event) {
            if (control.manager && control.keyCommand(event) !== "")
                event.accepted = true
        }
        onKeyPressed: function (event) { control.handleKey(event) }
        onItemDoubleClicked: function (index) {
            if (control.manager)
                control.manager.openTriggerInfoEditor(false)
        }
        onRequestContextMenu: trEdMenu.popup()
    }

    KvTrEdMenu {
        id: trEdMenu
        handler: control.manager
        Component.onCompleted: {
            if (control.manager)
                control.manager.registerItem(trEdMenu)
        }
    }
}
