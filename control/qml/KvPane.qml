// A pane on the window colour; the root of settings pages and information views. Takes the keyboard
// focus when clicked, never by Tab: a pane is a focus scope, and Tab onto it would hand the focus straight
// back to the control inside it that had it last, so that Tab could never leave that control.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

Pane {
    id: control

    focusPolicy: Qt.ClickFocus

    background: Rectangle {
        property var palette: KvPalette {}
        color: palette.window
    }
}
