// The library's in-window dialog: a popup with a soft shadow behind it that fades in and out and, when
// modal, moves to the window's overlay and centres itself there as it opens. Derived types such as
// KvModalSpinner replace its content item.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Korvanta.Control

Popup {
    id: control

    property var palette: KvPalette {}
    property bool shadowEnabled: true

    leftPadding: 10
    topPadding: 10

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
        x = (overlay.width - width) / 2
        y = (overlay.height - height) / 2
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
    }
}
