// The thin bar at the top of the side view: add, edit and delete timed schedules of the selected date,
// bring the calendar back to that date, and the number of slots the selected schedule holds.
import QtQuick
import QtQuick.Controls as AppControls
import QtQuick.Layouts
import Korvanta.Control

KvCalendarBase {
    id: controlRoot

    property int timeInfoCount: 0

    readonly property alias addButton: addButton
    readonly property alias editButton: editButton
    readonly property alias removeButton: removeButton
    readonly property alias removeToSelectedButton: removeToSelectedButton
    readonly property alias timeInfoCountItem: timeInfoCountItem
    readonly property alias countLabel: countLabel

    readonly property var manager: typeof kvcmgr !== "undefined" ? kvcmgr : null

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.top: parent ? parent.top : undefined
    height: 24

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0

        KvToolButton {
            id: addButton
            objectName: "addButton"
            implicitWidth: 24
            implicitHeight: 24
            icon.source: "qrc:/images/plus_black.svg"
            toolTipText: qsTr("Add Timed Schedule")
            onClicked: {
                if (controlRoot.manager)
                    controlRoot.manager.createNewTimeItem()
            }
        }
        KvToolButton {
            id: editButton
            objectName: "editButton"
            implicitWidth: 24
            implicitHeight: 24
            enabled: false
            icon.source: "qrc:/images/edit_black.svg"
            toolTipText: qsTr("Edit Timed Schedule")
            onClicked: {
                if (controlRoot.manager)
                    controlRoot.manager.showTimeItemEditorForActivatedItem()
            }
        }
        KvToolButton {
            id: removeButton
            objectName: "removeButton"
            implicitWidth: 24
            implicitHeight: 24
            enabled: false
            icon.source: "qrc:/images/trash_black.svg"
            toolTipText: qsTr("Delete Timed Schedule")
            onClicked: {
                if (controlRoot.manager)
                    controlRoot.manager.remove()
            }
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: 24
        }
        KvToolButton {
            id: removeToSelectedButton
            objectName: "removeToSelectedButton"
            implicitWidth: 24
            implicitHeight: 24
            icon.source: "qrc:/images/move_to_selected_black.svg"
            toolTipText: qsTr("Move to Selected Date")
            onClicked: {
                if (controlRoot.manager)
                    controlRoot.manager.moveToFocusedDate()
            }
        }
        Item {
            id: timeInfoCountItem
            objectName: "timeInfoCountItem"

            property bool toolTipVisible: false
            readonly property alias toolTip: countToolTip

            Layout.preferredWidth: timeInfoCountRow.width
            Layout.preferredHeight: timeInfoCountRow.height
            Layout.alignment: Qt.AlignRight

            // The application style's tool tip, not the library's.
            AppControls.ToolTip {
                id: countToolTip
                text: qsTr("Number of Timed Schedules")
                delay: 1000
                timeout: 3500
                visible: timeInfoCountItem.toolTipVisible
                onAboutToShow: y = -(height + 10)
            }

            Row {
                id: timeInfoCountRow
                KvToolButton {
                    width: 24
                    height: 24
                    enabled: false
                    hoverEnabled: false
                    icon.source: "qrc:/images/clock_black.svg"
                }
                KvLabel {
                    id: countLabel
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: controlRoot.timeInfoCount.toLocaleString(Qt.locale(), 'f', 0)
                }
                Item {
                    width: 5
                    height: 5
                }
            }

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: timeInfoCountItem.toolTipVisible = true
                onExited: timeInfoCountItem.toolTipVisible = false
            }
        }
    }

    Connections {
        target: controlRoot.manager
        ignoreUnknownSignals: true
        function onCanRemoveChanged(isAble) {
            removeButton.enabled = isAble
        }
        function onCanEditSchdueleChanged(isAble) {
            editButton.enabled = isAble
        }
    }
}
