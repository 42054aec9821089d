// The start-up window's picture: version at the top right, copyright at the bottom right, the stage of
// the start at the bottom left with a turning busy icon above it. Reads the context property mainObject
// (the start-up window) and calls nothing; without it every value falls back to an empty one.
import QtQuick

Image {
    id: control

    property QtObject rootObject: typeof mainObject !== "undefined" ? mainObject : null
    property real margin: 10
    property string version: control.rootObject ? control.rootObject.version : "" // qmllint disable type
    property bool animationEnabled: control.rootObject ? control.rootObject.animationEnabled : false // qmllint disable type
    property int startSequence: control.rootObject ? control.rootObject.startSequence : 0 // qmllint disable type
    property string copyrightYear: control.rootObject ? control.rootObject.copyrightYear : "" // qmllint disable type
    property string copyrightHolder: control.rootObject ? control.rootObject.copyrightHolder : "" // qmllint disable type

    width: 320
    height: 320
    source: "qrc:/images/splash_screen.svg"
    sourceSize.width: 640; sourceSize.height: 640

    Text {
        id: versionText
        objectName: "versionText"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: control.margin
        anchors.rightMargin: control.margin
        color: "white"
        font.family: Application.font.family
        font.pixelSize: 12
        text: qsTr("Version: %1").arg(control.version)
    }

    Text {
        objectName: "copyrightText"
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.bottomMargin: control.margin * 0.6
        anchors.rightMargin: control.margin
        color: "white"
        font.family: Application.font.family
        font.pixelSize: Math.floor(versionText.font.pixelSize * 0.8)
        // The sign in text presentation (U+FE0E), never as a coloured emoji.
        text: "\u00A9\uFE0E %1 %2".arg(control.copyrightYear).arg(control.copyrightHolder)
    }

    Text {
        id: messageText
        objectName: "messageText"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.bottomMargin: control.margin
        anchors.leftMargin: control.margin
        color: "white"
        font.family: Application.font.family
        font.pixelSize: 12
        text: control.startSequence === 0 ? qsTr("Starting...")
            : control.startSequence === 1 ? qsTr("Loading...")
            : qsTr("Ready.")
    }

    Image {
        id: iconImage
        objectName: "iconImage"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.bottomMargin: control.margin + 18
        anchors.leftMargin: control.margin + 8
        width: 32
        height: 32
        sourceSize.width: 64; sourceSize.height: 64
        source: "qrc:/images/waiting_circle2_white.svg"
        opacity: 0
    }

    // Animators, so that with a threaded render loop the icon keeps turning while the GUI thread loads.
    RotationAnimator {
        target: iconImage
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
        running: true
    }

    OpacityAnimator {
        target: iconImage
        from: 0
        to: 1
        duration: 300
        running: control.animationEnabled
    }

    // No start value: it fades from wherever the icon is, also from the middle of a fade-in.
    OpacityAnimator {
        target: iconImage
        to: 0
        duration: 250
        running: !control.animationEnabled
    }
}
