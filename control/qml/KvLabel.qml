// A text label in the theme's text colour.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

Label {
    id: control

    property var palette: KvPalette {}

    color: palette.text
    opacity: enabled ? 1 : 0.3
}
