// The line between groups of menu entries: the application style's separator (its paddings give the
// height) drawing the library's one-pixel line.
import QtQuick
import QtQuick.Controls
import Korvanta.Control

MenuSeparator {
    id: control

    contentItem: KvSepalator {
        leftPadding: 0
        rightPadding: 0
    }
}
