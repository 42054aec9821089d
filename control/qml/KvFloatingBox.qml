// A movable, resizable panel inside a window: a popup with a drop shadow, a title bar with a close button,
// a move area under its frame and resize grips along its edges. Wherever its position comes from (a drag
// or its user), it keeps at least `remains` pixels inside the window's overlay and its title bar below the
// overlay's top. When it gets the focus, its close button takes it.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Korvanta.Control

Popup {
    id: control

    property var palette: KvPalette {}
    property alias title: titleLabel.text
    property bool titleBarEnabled: true
    property bool closeButtonEnabled: true
    property real remains: 32
    property real minimumWidth: 128
    property real minimumHeight: 128
    readonly property bool isMacOS: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    readonly property alias closeButton: closeButton
    readonly property alias moveArea: moveArea
    readonly property alias titleBar: titleBar

    // One guard per axis: the corrected value written back does not start the limiting again.
    property bool kvLimitingX: false
    property bool kvLimitingY: false

    function forceFocusCloseButton() {
        closeButton.forceActiveFocus()
    }

    function closeFunction() {
        close()
    }

    function focusCloseButtonIfShown() {
        if (titleBarEnabled && closeButtonEnabled)
            forceFocusCloseButton()
    }

    // The window's overlay (it fills the window) and the origin of the box's parent in it, taken afresh at
    // every change. The attached overlay is null when first asked before the box had a window, so the
    // window's content item stands in for it then.
    function overlayArea() {
        const overlay = T.Overlay.overlay
        if (overlay)
            return { item: overlay, width: overlay.width, height: overlay.height }
        const window = parent ? parent.Window.window : null
        if (!window || window.width <= 0 || window.height <= 0)
            return null
        return { item: window.contentItem, width: window.width, height: window.height }
    }

    function limitX() {
        if (kvLimitingX)
            return
        const area = overlayArea()
        if (!area || !parent)
            return
        const origin = parent.mapToItem(area.item, 0, 0)
        const left = x + origin.x
        const limited = Math.max(-(width - remains), Math.min(area.width - remains, left))
        if (limited !== left) {
            kvLimitingX = true
            x = limited - origin.x
            kvLimitingX = false
        }
    }

    function limitY() {
        if (kvLimitingY)
            return
        const area = overlayArea()
        if (!area || !parent)
            return
        const origin = parent.mapToItem(area.item, 0, 0)
        const top = y + origin.y
        const limited = Math.max(0, Math.min(area.height - remains, top))
        if (limited !== top) {
            kvLimitingY = true
            y = limited - origin.y
            kvLimitingY = false
        }
    }

    implicitWidth: 200
    implicitHeight: 300
    topInset: -7
    leftInset: -8
    rightInset: -9
    bottomInset: -10
    topPadding: titleBarEnabled ? 32 : 6
    leftPadding: 6
    rightPadding: 6
    bottomPadding: 6
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: true

    // While a modal box has the keyboard, the window's shortcuts behind it do not fire.
    readonly property KvShortcutGuard kvShortcutGuard: KvShortcutGuard {
        item: control.contentItem ? control.contentItem.parent : null // qmllint disable type
        active: control.modal && control.visible
    }

    // The popup emits its position change from inside its own repositioning, which then overwrites a value
    // written back from the handler: the correction runs once that has finished.
    onXChanged: {
        if (!kvLimitingX && visible)
            Qt.callLater(limitX) // qmllint disable type
    }
    onYChanged: {
        if (!kvLimitingY && visible)
            Qt.callLater(limitY) // qmllint disable type
    }

    // A position set while the box was hidden (its window may not have its size yet) is checked when it
    // shows.
    onAboutToShow: {
        limitX()
        limitY()
    }

    onActiveFocusChanged: {
        if (activeFocus)
            focusCloseButtonIfShown()
    }

    // Qt puts a background at z -1, behind the popup's own item, and that item takes every press that
    // reaches it: the close button, the move area and the resize grips would never get one. So the
    // background lies over the popup's item and the content over the background; presses go to the
    // content first, then to the frame's parts, then to the popup.
    Binding {
        target: control.contentItem
        property: "z"
        value: 1
    }

    background: Item { // qmllint disable deferred-property-id
        z: 0.5

        KvShadow {
            anchors.fill: parent
            shadowWidth: control.palette.isDarkTheme ? 10 : 13
            cornerRadius: 5
            shadowColor: control.palette.shadow
        }

        KvMoveItemArea {
            id: moveArea
            objectName: "floatingBoxMoveArea"
            controlItem: control
            onClicked: control.focusCloseButtonIfShown()
        }

        Rectangle {
            objectName: "floatingBoxFrame"
            anchors.fill: parent
            anchors.topMargin: 7
            anchors.leftMargin: 8
            anchors.rightMargin: 9
            anchors.bottomMargin: 10
            border.width: 1
            border.color: control.palette.frame
            radius: 5
            color: control.palette.window

            Item {
                id: titleBar
                objectName: "floatingBoxTitleBar"
                width: parent.width
                height: 32
                visible: control.titleBarEnabled

                KvLabel {
                    id: titleLabel
                    objectName: "floatingBoxTitle"
                    anchors.fill: parent
                    anchors.leftMargin: control.closeButtonEnabled ? 32 : 6
                    anchors.rightMargin: control.closeButtonEnabled ? 32 : 6
                    text: qsTr("Untitled")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    color: control.palette.text
                }

                KvToolButton {
                    id: closeButton
                    objectName: "floatingBoxCloseButton"
                    y: 4
                    x: control.isMacOS ? 4 : titleBar.width - width - 4
                    implicitWidth: 24
                    implicitHeight: 24
                    iconWidth: 14
                    iconHeight: 14
                    icon.source: "qrc:/Korvanta/Control/images/cross.svg"
                    visible: control.closeButtonEnabled
                    focusPolicy: Qt.StrongFocus
                    toolTipText: qsTr("Close")
                    onClicked: control.closeFunction()
                    Keys.onEnterPressed: function (event) {
                        event.accepted = true
                        control.closeFunction()
                    }
                }
            }

            KvResizeAllEdgeArea {
                controlItem: control
            }
        }
    }
}
