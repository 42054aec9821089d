// The library's in-window dialog: a rounded panel with an optional icon, a bold title, the user's content
// and a row of standard and additional buttons, over a soft shadow. It fades in and out, moves to the
// window's overlay and centres itself there when modal, can be dragged by its panel, and reports the pressed
// button as a DialogButtonBox does: clicked(button) first, then the signal of the button's role. No button
// closes it; its users call close() in their handlers. Derived types such as KvModalSpinner replace its
// content item and then have no button row.
//
// A shown dialog keeps the keyboard: it opens with the focus on the first input of its contents, else on the
// button of buttonFocusByRole, else on its panel; Tab and Shift+Tab go round its controls (not its panel) in
// the order they show on screen; Return presses its accept button unless a button has the focus, which
// takes it itself; Escape closes it (with the default close policy). While a modal one is open, no shortcut
// of the window behind it fires. Once it has closed, the focus goes back to the control that had it when
// the dialog opened.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Korvanta.Control

Popup {
    id: control

    property var palette: KvPalette {}
    property string title: qsTr("Untitled")
    property int standardButtons: Dialog.Cancel | Dialog.Ok
    property Item contents: null
    property string iconType: ""
    property int buttonAlignment: Qt.AlignCenter
    property var additionalButtons: []
    property int buttonFocusByRole: Dialog.AcceptRole
    property bool shadowEnabled: true
    property real layoutSpacing: 10
    property real contentPadding: 10
    property bool headerSepalatorVisible: true
    property point originPos: Qt.point(0, 0)
    property point mouseOriginPos: Qt.point(0, 0)
    // The size of the window a shown modal dialog sits in: a dialog the user dragged is centred again when
    // it changes, or a shrinking window could leave it outside, where nothing can answer it.
    readonly property size kvOverlaySize: modal && visible && parent ? Qt.size(parent.width, parent.height)
                                                                     : Qt.size(0, 0)
    // The standard buttons of each role, in search order. The action role has no row: it finds additional
    // buttons only.
    property var roleMappedButtons: ({
        [Dialog.InvalidRole]: [Dialog.NoButton],
        [Dialog.AcceptRole]: [Dialog.Ok, Dialog.Open, Dialog.Save, Dialog.SaveAll, Dialog.Retry, Dialog.Ignore],
        [Dialog.RejectRole]: [Dialog.Cancel, Dialog.Close, Dialog.Abort],
        [Dialog.DestructiveRole]: [Dialog.Discard],
        [Dialog.ApplyRole]: [Dialog.Apply],
        [Dialog.ResetRole]: [Dialog.Reset, Dialog.RestoreDefaults],
        [Dialog.HelpRole]: [Dialog.Help],
        [Dialog.YesRole]: [Dialog.Yes, Dialog.YesToAll],
        [Dialog.NoRole]: [Dialog.No, Dialog.NoToAll]
    })

    // The panel's parts; null in a derived type that replaced the panel.
    readonly property Item buttonRow: control.contentItem ? (control.contentItem.kvButtonBox ?? null) : null // qmllint disable type
    readonly property Item titleItem: control.contentItem ? (control.contentItem.kvTitleLabel ?? null) : null // qmllint disable type

    signal clicked(var button)
    signal accepted()
    signal rejected()
    signal applied()
    signal reset()
    signal helpRequested()
    signal discarded()

    function standardButton(button) {
        return buttonRow ? buttonRow.standardButton(button) : null // qmllint disable type
    }

    function additionalButton(key) {
        if (!buttonRow)
            return null
        const buttons = buttonRow.kvAdditional
        for (let i = 0; i < buttons.length; ++i) {
            if (buttons[i] && buttons[i].key === key)
                return buttons[i]
        }
        return null
    }

    function getButtonByRole(role) {
        const row = roleMappedButtons[role]
        if (row !== undefined) {
            for (let i = 0; i < row.length; ++i) {
                if ((standardButtons & row[i]) === row[i] && row[i] !== Dialog.NoButton)
                    return standardButton(row[i])
            }
            return null
        }
        if (!buttonRow)
            return null
        const buttons = buttonRow.kvAdditional
        for (let j = 0; j < buttons.length; ++j) {
            if (buttons[j] && buttons[j].role === role)
                return buttons[j]
        }
        return null
    }

    function recordOriginPos(mousePos) {
        originPos = Qt.point(x, y)
        mouseOriginPos = mousePos
    }

    function mouseMove(mousePos) {
        // The user's place holds until the window changes size.
        anchors.centerIn = undefined
        x = originPos.x + mousePos.x - mouseOriginPos.x
        y = originPos.y + mousePos.y - mouseOriginPos.y
    }

    // Keeps a modal dialog centred while the window changes size. A window smaller than the dialog cuts it
    // to the window's size, so that its title and buttons still show.
    function kvCentreInWindow() {
        anchors.centerIn = parent
    }

    // True when a button took the focus. The dialog gives it the keyboard, so the button shows the focus
    // mark as after a Tab.
    function focusButtonByRole(): bool {
        if (buttonFocusByRole === Dialog.NoRole)
            return false
        const button = getButtonByRole(buttonFocusByRole)
        if (!button)
            return false
        button.forceActiveFocus(Qt.TabFocusReason)
        return true
    }

    function holds(area: Item, item: Item): bool {
        for (let p = item ? item.parent : null; p; p = p.parent) {
            if (p === area)
                return true
        }
        return false
    }

    // The first control of the contents as they read, from the top and then from the left, that takes
    // input (a field, a box, a selector): push buttons do not count. Null when there is none.
    function firstInput(): Item {
        const area = contentItem ? (contentItem.kvMainContent ?? null) : null // qmllint disable type
        if (!area)
            return null
        let first = null
        let firstAt = null
        const seen = []
        for (let item = area.nextItemInFocusChain(true); item && holds(area, item) && seen.indexOf(item) < 0;
             item = item.nextItemInFocusChain(true)) {
            seen.push(item)
            if (item instanceof T.AbstractButton)
                continue
            const at = item.mapToItem(area, 0, 0)
            if (!first || Math.round(at.y) < Math.round(firstAt.y)
                    || (Math.round(at.y) === Math.round(firstAt.y) && at.x < firstAt.x)) {
                first = item
                firstAt = at
            }
        }
        return first
    }

    // Where the keyboard goes when the dialog shows; the panel when nothing else takes it, so that the
    // keys still reach the dialog and not the window behind it.
    function focusFirstItem() {
        const input = firstInput()
        if (input) {
            input.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        if (!focusButtonByRole() && contentItem)
            contentItem.forceActiveFocus()
    }

    // The button Return presses: the first shown one of the accept role, else of the yes role, standard or
    // additional, else the one focused by role. Null when there is none.
    function acceptButton(): Item {
        const roles = [Dialog.AcceptRole, Dialog.YesRole]
        for (let i = 0; i < roles.length; ++i) {
            const standard = getButtonByRole(roles[i])
            if (standard)
                return standard
            if (buttonRow) {
                const buttons = buttonRow.kvAdditional
                for (let j = 0; j < buttons.length; ++j) {
                    if (buttons[j] && buttons[j].role === roles[i])
                        return buttons[j]
                }
            }
        }
        return buttonFocusByRole === Dialog.NoRole ? null : getButtonByRole(buttonFocusByRole)
    }

    // Return or Enter: presses the accept button when it can be pressed.
    function acceptByKey(): bool {
        const button = acceptButton()
        if (!button || !button.enabled || !button.visible)
            return false
        button.clicked() // qmllint disable type
        return true
    }

    leftPadding: 10
    topPadding: 10

    // As wide as its contents, and never narrower than its row of buttons: a short message with three
    // buttons would cut the outer ones off.
    contentWidth: contents ? Math.max(contents.width, buttonRow ? buttonRow.implicitWidth : 0) + 2 * contentPadding
                           : 320
    contentHeight: contents && titleItem && buttonRow
                   ? contents.height + titleItem.height + 1 + buttonRow.height + 4 * contentPadding
                     + 2 * layoutSpacing + 24
                   : 240

    background: KvShadow {
        cornerRadius: 3
        shadowWidth: 20
        visible: control.shadowEnabled
    }

    onAboutToShow: {
        if (!modal)
            return
        const overlay = T.Overlay.overlay
        if (!overlay)
            return
        parent = overlay
        kvCentreInWindow()
    }

    onKvOverlaySizeChanged: {
        if (modal && visible)
            kvCentreInWindow()
    }

    // Takes the keyboard from the window when it opens, and gives it back when it closes.
    focus: true

    // Gives the keyboard back to the control that had it when the dialog opened.
    readonly property KvFocusReturn kvFocusReturn: KvFocusReturn {
        popup: control
    }

    // Tab follows the items' order among their siblings; the box makes its buttons in another order than
    // the one it lays them out in for the platform, so they are put in the order they show in whenever one
    // moves.
    function kvOrderButtons() {
        const model = buttonRow ? buttonRow.contentModel : null // qmllint disable type
        const buttons = []
        for (let i = 0; model && i < model.count; ++i)
            buttons.push(model.get(i))
        KvUtils.stackInReadingOrder(buttons)
    }

    // While a modal dialog has the keyboard, the window's shortcuts behind it do not fire.
    readonly property KvShortcutGuard kvShortcutGuard: KvShortcutGuard {
        item: control.contentItem ? control.contentItem.parent : null // qmllint disable type
        active: control.modal && control.visible
    }

    onVisibleChanged: {
        if (visible)
            focusFirstItem()
    }

    onContentsChanged: {
        if (contentItem && contentItem.kvTakeContents) // qmllint disable type
            contentItem.kvTakeContents(contents)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
    }

    contentItem: Rectangle { // qmllint disable deferred-property-id
        id: panel

        readonly property alias kvButtonBox: buttonBox
        readonly property alias kvTitleLabel: titleLabel
        readonly property alias kvMainContent: mainContent

        function kvTakeContents(item) {
            if (!item)
                return
            item.parent = mainContent
            mainContent.implicitWidth = item.width
        }

        objectName: "dialogPanel"
        radius: 5
        clip: true
        border.width: 1
        border.color: "gray"
        color: control.palette.window
        // It takes the keys when nothing else in the dialog does, but Tab passes over it: it shows no focus.
        activeFocusOnTab: false

        Component.onCompleted: kvTakeContents(control.contents)

        // Return and Enter press the accept button wherever the focus is, unless on a button, which
        // takes them itself: boxes and fields would keep them.
        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: control.visible && !(panel.Window.activeFocusItem instanceof T.AbstractButton)
            onActivated: control.acceptByKey()
        }

        Keys.onEscapePressed: function (event) {
            event.accepted = (control.closePolicy & T.Popup.CloseOnEscape) !== 0
            if (event.accepted)
                control.close()
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            onPressed: function (mouse) {
                control.recordOriginPos(mapToGlobal(mouse.x, mouse.y))
                panel.forceActiveFocus()
            }
            onPositionChanged: function (mouse) {
                if (pressed)
                    control.mouseMove(mapToGlobal(mouse.x, mouse.y))
            }
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: control.contentPadding
            spacing: control.layoutSpacing

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Image {
                    objectName: "dialogIcon"
                    readonly property string kind: control.iconType.toLowerCase()
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    sourceSize.width: 32
                    sourceSize.height: 32
                    visible: control.iconType !== ""
                    source: kind === "warning" ? "qrc:/Korvanta/Control/images/caution2.svg"
                          : kind === "info" ? "qrc:/Korvanta/Control/images/info.svg"
                          : kind === "question" ? "qrc:/Korvanta/Control/images/question.svg"
                          : kind === "question_orange" ? "qrc:/Korvanta/Control/images/question_orange.svg"
                          : ""
                }

                Label {
                    id: titleLabel
                    objectName: "dialogTitle"
                    Layout.fillWidth: true
                    text: control.title
                    color: control.palette.text
                    font.bold: true
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: "gray"
                visible: control.headerSepalatorVisible
            }

            Item {
                id: mainContent
                objectName: "mainContent"
                Layout.fillWidth: true
                Layout.fillHeight: true
            }

            DialogButtonBox {
                id: buttonBox

                // The additional buttons in the order of additionalButtons.
                property var kvAdditional: []

                function kvRebuildAdditional() {
                    for (let i = 0; i < kvAdditional.length; ++i) {
                        if (kvAdditional[i]) {
                            removeItem(kvAdditional[i])
                            kvAdditional[i].destroy()
                        }
                    }
                    const made = []
                    const list = control.additionalButtons || []
                    for (let j = 0; j < list.length; ++j) {
                        const entry = list[j] || {}
                        const button = additionalButtonComponent.createObject(buttonBox, {
                            key: entry.key !== undefined ? String(entry.key) : "",
                            text: entry.label !== undefined ? String(entry.label) : "",
                            role: entry.role !== undefined ? Number(entry.role) : Dialog.InvalidRole
                        })
                        addItem(button)
                        made.push(button)
                    }
                    kvAdditional = made
                }

                objectName: "dialogButtonBox"
                Layout.fillWidth: true
                standardButtons: control.standardButtons
                alignment: control.buttonAlignment
                padding: 0
                spacing: 5
                background: Item {}
                // Without a current row: a list view hands the keyboard focus to its current item when the
                // box re-sorts its buttons, which would take it from the button focused by role.
                contentItem: ListView {
                    implicitWidth: contentWidth
                    model: buttonBox.contentModel
                    spacing: buttonBox.spacing
                    orientation: ListView.Horizontal
                    boundsBehavior: Flickable.StopAtBounds
                    snapMode: ListView.SnapToItem
                    interactive: false
                    currentIndex: -1
                }
                delegate: KvButton {
                    implicitHeight: 28
                    onXChanged: Qt.callLater(control.kvOrderButtons) // qmllint disable type
                }

                onClicked: function (button) { control.clicked(button) }
                onAccepted: control.accepted()
                onRejected: control.rejected()
                onApplied: control.applied()
                onReset: control.reset()
                onHelpRequested: control.helpRequested()
                onDiscarded: control.discarded()

                Component.onCompleted: kvRebuildAdditional()

                Connections {
                    target: control
                    function onAdditionalButtonsChanged() { buttonBox.kvRebuildAdditional() }
                }

                Component {
                    id: additionalButtonComponent
                    KvButton {
                        property string key: ""
                        property int role: Dialog.InvalidRole
                        implicitHeight: 28
                        DialogButtonBox.buttonRole: role
                        onXChanged: Qt.callLater(control.kvOrderButtons) // qmllint disable type
                    }
                }
            }
        }
    }
}
