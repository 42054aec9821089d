// A text label in the theme's text colour.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

Label {
    id: control

    property var palette: KvPalette {}

    // A palette borrowed from a parent control (palette: parent.palette) can go before the label when
    // both are destroyed; the application's text colour stands in meanwhile.
    color: palette ? palette.text : KvSystemPalette.text
    opacity: enabled ? 1 : 0.3
}
