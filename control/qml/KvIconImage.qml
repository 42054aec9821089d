// A single-colour icon rendered natively at its shown size and recoloured by the KvImageProvider, so it
// follows the theme through its colour.
import QtQuick
import Korvanta.Control

Image {
    id: root

    // The palette whose text colour is the default icon colour; without one the application's. None is
    // made per icon: most users give the colour themselves.
    property var palette: null
    property string iconUrl: ""
    property color iconColor: root.palette ? root.palette.text : KvSystemPalette.text
    property string colorName: encodeURIComponent(String(iconColor))
    property string sourceString: "image://KvImageProvider/%1?type=monochrome&color=%2".arg(iconUrl).arg(colorName)
    // Nothing is requested before the provider is installed on this engine.
    property bool inited: false

    width: 24
    height: 24
    sourceSize.width: width; sourceSize.height: height
    source: inited && iconUrl !== "" ? sourceString : ""

    Component.onCompleted: {
        ImManager.init(root)
        inited = true
    }
}
