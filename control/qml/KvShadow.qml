// The soft rounded-box shadow placed behind buttons, menus, popups, dialogs and floating windows. The
// box is inset by shadowWidth on every side; its users size the item about shadowWidth beyond the shape.
import QtQuick

ShaderEffect {
    id: root

    implicitWidth: 300
    implicitHeight: 200

    property color shadowColor: Qt.rgba(0, 0, 0, 1)
    property real cornerRadius: 10
    property real shadowWidth: 10

    // The software scene graph (offscreen, QT_QUICK_BACKEND=software, remote sessions) runs no shaders.
    // GraphicsInfo.api stays Unknown until the window's scene graph exists, so this is a binding.
    readonly property bool softwareRendered: GraphicsInfo.api === GraphicsInfo.Software

    fragmentShader: softwareRendered ? "" : "qrc:/Korvanta/Control/shader/roundedboxshadow.frag.qsb"

    // Without shaders: a faint two-step rim around the box, so the shape keeps a soft edge and nothing
    // opaque shows through translucent content.
    Rectangle {
        visible: root.softwareRendered
        x: root.shadowWidth / 2
        y: root.shadowWidth / 2
        width: Math.max(0, root.width - root.shadowWidth)
        height: Math.max(0, root.height - root.shadowWidth)
        radius: root.cornerRadius + root.shadowWidth / 2
        color: Qt.rgba(root.shadowColor.r, root.shadowColor.g, root.shadowColor.b, root.shadowColor.a * 0.05)

        Rectangle {
            anchors.fill: parent
            anchors.margins: root.shadowWidth / 4
            radius: root.cornerRadius + root.shadowWidth / 4
            color: Qt.rgba(root.shadowColor.r, root.shadowColor.g, root.shadowColor.b, root.shadowColor.a * 0.08)
        }
    }
}
