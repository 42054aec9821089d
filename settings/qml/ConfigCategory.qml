// The settings categories: one row per entry of the model; a bar in the accent colour marks the
// selected row and glides to a newly selected one. The list is a Tab stop: Up and Down choose a category,
// and a frame in the accent colour around the selected row shows that the list has the keyboard.
import QtQuick
import Korvanta.Control

Rectangle {
    id: componentRoot

    property var palette: KvPalette {}
    property int selectedIndex: 0
    property var model: []
    property real columnLeftPadding: 2
    property real titleLabelLeftPadding: 18
    // Room between the widest title and the focus frame around its row.
    property real titleLabelRightPadding: 10

    // The width the widest title needs in the rows' font, with the paddings.
    function calcMaxWidth(): real {
        let w = 0
        for (let i = 0; i < model.length; ++i)
            w = Math.max(w, metrics.advanceWidth(model[i].title) + titleLabelLeftPadding
                               + titleLabelRightPadding + 2 * columnLeftPadding)
        return w
    }

    color: "transparent"
    activeFocusOnTab: true
    onSelectedIndexChanged: indicator.move(selectedIndex)

    Keys.onUpPressed: function (event) {
        if (selectedIndex > 0)
            selectedIndex = selectedIndex - 1
        event.accepted = true
    }
    Keys.onDownPressed: function (event) {
        if (selectedIndex < model.length - 1)
            selectedIndex = selectedIndex + 1
        event.accepted = true
    }

    KvLabel {
        id: fontSample
        visible: false
    }
    FontMetrics {
        id: metrics
        font: fontSample.font
    }

    Column {
        id: column
        width: parent.width
        leftPadding: componentRoot.columnLeftPadding

        Repeater {
            id: repeater
            model: componentRoot.model

            delegate: Rectangle {
                id: tabRoot
                required property var modelData
                required property int index
                readonly property var currentModel: modelData
                readonly property bool hovered: mouseArea.containsMouse
                readonly property bool pressed: mouseArea.pressed && mouseArea.containsMouse

                objectName: "categoryRow" + index
                width: column.width
                height: 32
                color: componentRoot.palette.window

                Rectangle {
                    id: highlightArea
                    anchors.fill: parent
                    color: componentRoot.palette.text
                    opacity: tabRoot.pressed ? 0.2 : (tabRoot.hovered ? 0.1 : 0)
                    Behavior on opacity { NumberAnimation { duration: 100 } }
                }
                KvLabel {
                    objectName: "categoryTitle"
                    anchors.fill: parent
                    leftPadding: componentRoot.titleLabelLeftPadding
                    verticalAlignment: Text.AlignVCenter
                    text: tabRoot.currentModel.title
                }
                Rectangle {
                    objectName: "categoryFocusMark"
                    anchors.fill: parent
                    anchors.rightMargin: componentRoot.columnLeftPadding
                    color: "transparent"
                    radius: 3
                    border.width: 2
                    // The dark theme's accent is a deep blue that hardly stands off the dark rows.
                    border.color: componentRoot.palette.isDarkTheme ? Qt.lighter(componentRoot.palette.accent, 1.8)
                                                                    : componentRoot.palette.accent
                    visible: componentRoot.activeFocus && tabRoot.index === componentRoot.selectedIndex
                }
                MouseArea {
                    id: mouseArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: componentRoot.selectedIndex = tabRoot.index
                }
            }
        }
    }

    Rectangle {
        id: indicator
        objectName: "indicator"

        // Centres the bar vertically on the row at `index`.
        function move(index: int) {
            const row = repeater.itemAt(index)
            if (!row)
                return
            const point = row.mapToItem(componentRoot, 0, 0)
            y = point.y + (row.height - height) / 2
        }

        x: 5
        width: 3
        height: 20
        radius: 1.5
        color: componentRoot.palette.accent
        Behavior on y { NumberAnimation { duration: 100 } }
        Component.onCompleted: move(0)
    }

    // The rows exist only once the repeater has run; place the bar then without animating.
    Component.onCompleted: Qt.callLater(function() { indicator.move(componentRoot.selectedIndex) }) // qmllint disable type
}
