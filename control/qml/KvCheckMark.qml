// The check glyph: a short and a long stroke that draw themselves one after the other when checked and
// erase in the reverse order.
import QtQuick
import Korvanta.Control

Item {
    id: root

    property bool checked: false
    property real strokeWidth: 3
    property var palette: KvPalette {}
    property color color: palette.accent
    property real paddings: 3
    property int joinStyle: Qt.RoundJoin
    property int capStyle: Qt.RoundCap
    property int forwardDuration: 50
    property int reverseDuration: 50

    // Drawn part of each stroke, 0 to 1.
    property real shortProgress: 0
    property real longProgress: 0

    // The glyph's area and its three points: start S, vertex V at the bottom and end E of the long stroke.
    readonly property real glyphWidth: width - (2 * paddings + 2 / 3 * strokeWidth)
    readonly property real glyphHeight: height - (2 * paddings + 2 / 3 * strokeWidth)
    readonly property real vertexX: 0.4 * glyphWidth
    readonly property real longRise: Math.tan(50 * Math.PI / 180) * 0.6 * glyphWidth
    readonly property real endY: glyphHeight - longRise

    implicitWidth: 24
    implicitHeight: 24
    clip: true
    layer.enabled: true
    layer.samples: 4
    layer.mipmap: true
    layer.smooth: true

    Item {
        id: area
        x: (root.width - root.glyphWidth) / 2
        y: (root.height - root.glyphHeight) / 2 - root.endY / 2
        width: root.glyphWidth
        height: root.glyphHeight

        // A zero-length stroke would still show its round cap: each stroke is hidden until it grows.
        KvLineSegment {
            visible: root.shortProgress > 0
            color: root.color
            lineWidth: root.strokeWidth
            capStyle: root.capStyle
            x1: 0
            y1: root.glyphHeight - root.vertexX
            x2: root.vertexX * root.shortProgress
            y2: root.glyphHeight - root.vertexX * (1 - root.shortProgress)
        }
        KvLineSegment {
            visible: root.longProgress > 0
            color: root.color
            lineWidth: root.strokeWidth
            capStyle: root.capStyle
            x1: root.vertexX
            y1: root.glyphHeight
            x2: root.vertexX + 0.6 * root.glyphWidth * root.longProgress
            y2: root.glyphHeight - root.longRise * root.longProgress
        }
    }

    states: State {
        name: "checked"
        when: root.checked
        PropertyChanges { target: root; shortProgress: 1; longProgress: 1 }
    }

    transitions: [
        Transition {
            to: "checked"
            SequentialAnimation {
                NumberAnimation { target: root; property: "shortProgress"; duration: root.forwardDuration }
                NumberAnimation { target: root; property: "longProgress"; duration: root.forwardDuration }
            }
        },
        Transition {
            from: "checked"
            SequentialAnimation {
                NumberAnimation { target: root; property: "longProgress"; duration: root.reverseDuration }
                NumberAnimation { target: root; property: "shortProgress"; duration: root.reverseDuration }
            }
        }
    ]
}
