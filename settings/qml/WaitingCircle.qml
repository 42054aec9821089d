// A busy ring that turns while `running` and fades in and out in 200 ms.
import QtQuick
import QtQuick.Controls.Material

Item {
    id: waitingCircleRoot

    property bool running: true

    width: 32
    height: 32
    visible: opacity > 0
    state: running ? "shown" : "hidden"

    states: [
        State { name: "shown"; PropertyChanges { target: waitingCircleRoot; opacity: 1 } },
        State { name: "hidden"; PropertyChanges { target: waitingCircleRoot; opacity: 0 } }
    ]
    transitions: Transition {
        NumberAnimation { property: "opacity"; duration: 200; easing.type: Easing.InOutQuad }
    }

    Image {
        id: image
        anchors.fill: parent
        sourceSize.width: width
        sourceSize.height: height
        mipmap: true
        source: "qrc:/images/waiting_circle2_" + (waitingCircleRoot.Material.theme === Material.Dark
                                                  ? "white.svg" : "black.svg")
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: image.visible
        }
    }
}
