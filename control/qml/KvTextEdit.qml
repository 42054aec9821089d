// The library's multi-line text field: a framed, scrollable text area in the palette's colours whose
// frame reacts to hovering and focus, with a caret of its own that blinks and stays lit while a key is
// held.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

Item {
    id: control

    property var palette: KvPalette {}
    property alias text: edit.text
    property alias wrapMode: edit.wrapMode
    property alias placeholderText: edit.placeholderText
    readonly property alias textArea: edit
    readonly property alias frameState: bkg.state
    readonly property alias frameBorder: bkg.border

    implicitWidth: 200
    implicitHeight: 64
    opacity: enabled ? 1 : 0.3

    Item {
        id: clipItem
        anchors.fill: parent
        clip: true

        HoverHandler {
            id: hoverHandler
        }

        KvScrollView {
            id: scrollView
            objectName: "textScrollView"
            anchors.fill: parent
            anchors.rightMargin: 2
            anchors.bottomMargin: 2
            // A text area inside a scroll view gives the view its content size itself (the text's size
            // plus the area's padding); binding the view's content size as well only loops.
            verticalScrollBarTopMargin: 1
            verticalScrollBarBottomMargin: 1
            horizontalScrollBarLeftMargin: 1

            background: Item { // qmllint disable deferred-property-id
                id: bkRoot

                Rectangle {
                    id: bkg
                    width: bkRoot.width + 2
                    height: bkRoot.height + 2
                    color: control.palette.base
                    radius: 5
                    border.width: 1
                    border.color: control.palette.frame

                    states: [
                        State {
                            name: "hovered"
                            when: hoverHandler.hovered && !edit.activeFocus && control.enabled
                            PropertyChanges { target: bkg; border.color: control.palette.buttonText; border.width: 1 }
                        },
                        State {
                            name: "focus"
                            when: edit.activeFocus
                            PropertyChanges { target: bkg; border.color: control.palette.accent; border.width: 2 }
                        }
                    ]

                    transitions: Transition {
                        ColorAnimation { property: "border.color"; duration: 100 }
                        NumberAnimation { property: "border.width"; duration: 100 }
                    }
                }
            }

            TextArea {
                id: edit
                objectName: "textArea"

                property bool isKeyPressed: false

                width: scrollView.width
                palette: control.palette
                padding: 7
                focus: true
                readOnly: false
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                color: control.palette.text
                placeholderTextColor: control.palette.placeholderText
                selectionColor: control.palette.highlight
                selectedTextColor: control.palette.highlightedText
                background: null

                Keys.onPressed: function (event) {
                    edit.isKeyPressed = true
                    event.accepted = false
                }
                Keys.onReleased: function (event) {
                    edit.isKeyPressed = false
                    event.accepted = false
                }

                cursorDelegate: Rectangle {
                    id: cursorRect
                    objectName: "textCaret"
                    width: 2
                    height: 16
                    color: control.palette.accent
                    visible: edit.activeFocus

                    Connections {
                        target: edit
                        function onFocusChanged() { cursorRect.visible = edit.activeFocus }
                    }

                    // Blinks while the area has focus; a held key keeps it lit. Without focus it stands
                    // still, so that areas no one types in wake nothing.
                    Timer {
                        objectName: "caretBlink"
                        interval: 500
                        repeat: true
                        running: edit.activeFocus
                        onTriggered: {
                            if (!edit.activeFocus)
                                cursorRect.visible = false
                            else if (edit.isKeyPressed)
                                cursorRect.visible = true
                            else
                                cursorRect.visible = !cursorRect.visible
                        }
                    }
                }
            }
        }
    }
}
