// A pane on the window colour; the root of settings pages and information views. Takes the keyboard
// focus when clicked or tabbed to.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

Pane {
    id: control

    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        property var palette: KvPalette {}
        color: palette.window
    }
}
