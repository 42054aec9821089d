// The focus mark of the library's controls: a frame in the accent colour, the frame a focused box or list
// shows, around `target` while the focus came to it by keyboard (Tab, a shortcut, a dialog that opened on
// it). A wash of a few grey levels alone is hardly seen on either theme.
import QtQuick
import QtQuick.Templates as T
import Korvanta.Control

Rectangle {
    id: frame

    property T.Control target: null
    property var palette: KvPalette {}
    // How far the frame lies outside the target's edges.
    property real outset: 0

    objectName: "kvFocusFrame"
    x: -outset
    y: -outset
    width: (target ? target.width : 0) + 2 * outset
    height: (target ? target.height : 0) + 2 * outset
    radius: 5
    color: "transparent"
    border.width: 2
    border.color: palette.accent
    visible: target !== null && target.visualFocus && target.enabled
}
