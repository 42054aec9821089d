// Shows that the program is busy: a faint ring with a bright arc chasing around it, and up to three
// lines of text above, in the middle and below. It animates from creation until pause() is called.
import QtQuick
import QtQuick.Shapes
import Korvanta.Control

Item {
    id: root

    property alias topText: topLabel.text
    property alias centerText: centerLabel.text
    property alias bottomText: bottomLabel.text
    property alias topTextFont: topLabel.font
    property alias centerTextFont: centerLabel.font
    property alias bottomTextFont: bottomLabel.font
    property alias topTextHorizontalAlignment: topLabel.horizontalAlignment
    property alias centerTextHorizontalAlignment: centerLabel.horizontalAlignment
    property alias bottomTextHorizontalAlignment: bottomLabel.horizontalAlignment
    property alias topTextVerticalAlignment: topLabel.verticalAlignment
    property alias centerTextVerticalAlignment: centerLabel.verticalAlignment
    property alias bottomTextVerticalAlignment: bottomLabel.verticalAlignment
    property alias topTextColor: topLabel.color
    property alias centerTextColor: centerLabel.color
    property alias bottomTextColor: bottomLabel.color
    property alias topTextWrapMode: topLabel.wrapMode
    property alias centerTextWrapMode: centerLabel.wrapMode
    property alias bottomTextWrapMode: bottomLabel.wrapMode
    property alias topTextPadding: topLabel.padding
    property alias centerTextPadding: centerLabel.padding
    property alias bottomTextPadding: bottomLabel.padding
    property alias topTextTopPadding: topLabel.topPadding
    property alias topTextBottomPadding: topLabel.bottomPadding
    property alias topTextLeftPadding: topLabel.leftPadding
    property alias topTextRightPadding: topLabel.rightPadding
    property alias centerTextTopPadding: centerLabel.topPadding
    property alias centerTextBottomPadding: centerLabel.bottomPadding
    property alias centerTextLeftPadding: centerLabel.leftPadding
    property alias centerTextRightPadding: centerLabel.rightPadding
    property alias bottomTextTopPadding: bottomLabel.topPadding
    property alias bottomTextBottomPadding: bottomLabel.bottomPadding
    property alias bottomTextLeftPadding: bottomLabel.leftPadding
    property alias bottomTextRightPadding: bottomLabel.rightPadding

    property real radiusX: width * 0.9 / 2
    property real radiusY: height * 0.9 / 2
    property real strokeWidth: 3
    property var palette: KvPalette {}
    readonly property color translucentGray: Qt.rgba(0.5, 0.5, 0.5, 0.3)
    property color strokeBackgroundColor: KvColor.setAlpha(palette.accent, 0.3)
    property color strokeColor: palette.accent
    property color backgroundColor: "transparent"
    property real backgroundRaius: 5
    property real backgroundBorderWidth: 0
    property color backgroundBorderColor: palette.text
    property real shortArcAngle: 20
    property real duration: 1500

    // The moving arc, in degrees clockwise from the right of the centre.
    property real arcStartAngle: 0
    property real arcSweepAngle: shortArcAngle

    function pause() {
        arcAnimation.pause()
    }

    // The animation runs from creation; a running or paused spinner is left as it is.
    function start() {
        if (!arcAnimation.running)
            arcAnimation.start()
    }

    implicitWidth: 32
    implicitHeight: 32
    layer.enabled: true
    layer.samples: 4

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
        radius: root.backgroundRaius
        border.width: root.backgroundBorderWidth
        border.color: root.backgroundBorderColor
    }

    KvLabel {
        id: topLabel
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        padding: root.strokeWidth + 5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }

    KvLabel {
        id: centerLabel
        anchors.fill: parent
        padding: root.strokeWidth + 5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
    }

    KvLabel {
        id: bottomLabel
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        padding: root.strokeWidth + 5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }

    Shape {
        id: drawing
        anchors.fill: parent

        ShapePath {
            id: ringPath
            strokeColor: root.strokeBackgroundColor
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.radiusX
                radiusY: root.radiusY
                startAngle: 0
                sweepAngle: 360
            }
        }

        ShapePath {
            id: arcPath
            strokeColor: root.strokeColor
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            PathAngleArc {
                id: arc
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.radiusX
                radiusY: root.radiusY
                startAngle: root.arcStartAngle
                sweepAngle: root.arcSweepAngle
            }
        }
    }

    // One cycle: the head runs ahead until the arc spans 300 degrees, the tail catches up, then the short
    // arc travels half a turn. Each step ends where the next begins, so the arc never jumps.
    SequentialAnimation {
        id: arcAnimation
        running: true
        loops: Animation.Infinite

        ParallelAnimation {
            NumberAnimation {
                target: root; property: "arcStartAngle"; from: 0; to: 90
                duration: Math.floor(root.duration * 90 / 360)
            }
            NumberAnimation {
                target: root; property: "arcSweepAngle"; from: root.shortArcAngle; to: 300
                duration: Math.floor(root.duration * 90 / 360)
            }
        }
        ParallelAnimation {
            NumberAnimation {
                target: root; property: "arcStartAngle"; from: 90; to: 540
                duration: Math.floor(root.duration * 180 / 360)
            }
            NumberAnimation {
                target: root; property: "arcSweepAngle"; from: 300; to: root.shortArcAngle
                duration: Math.floor(root.duration * 180 / 360)
            }
        }
        NumberAnimation {
            target: root; property: "arcStartAngle"; from: 180; to: 360
            duration: Math.floor(root.duration * 90 / 360)
        }
    }
}
