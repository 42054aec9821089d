// The drop-down list of a combo box shown inside the combo box's window: every item of the box's model
// as a 32-pixel row on a rounded, shadowed panel, a current row that follows the pointer and the keys,
// marks for the box's chosen item and the model's default item, and the choice written back into the
// box's currentIndex. The owner places and opens it, and gives it a height when the list is long: the
// popup itself has no upper bound.
//
// A release of Space, Enter or Return picks the current row only after the popup saw that key's press,
// so the release of a key that opened the popup picks nothing.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

Popup {
    id: popupRoot

    property var palette: KvPalette {}
    // The combo box whose list is shown; without one the popup is empty (200 x 44).
    property var comboBox: null
    property var model: comboBox ? comboBox.model : null
    property int itemHeight: 32
    readonly property int modelCount: countOf(model)
    readonly property alias listView: listView

    // The optional-member rule: a member that is missing counts as absent, a function is called.
    function memberValue(object, name) {
        if (object === null || object === undefined || typeof object !== "object" && typeof object !== "function")
            return undefined
        if (!(name in object))
            return undefined
        const member = object[name]
        return typeof member === "function" ? member.call(object) : member
    }

    function countOf(m) {
        if (m === null || m === undefined)
            return 0
        for (const name of ["rowCount", "count", "length"]) {
            const value = memberValue(m, name)
            if (value !== undefined)
                return Number(value) > 0 ? Number(value) : 0
        }
        return 0
    }

    function calcMainContentHeight() {
        return modelCount * itemHeight
    }

    function choose(index) {
        if (comboBox)
            comboBox.currentIndex = index
        close()
    }

    padding: 0
    implicitWidth: comboBox ? comboBox.width + 28 : 200
    implicitHeight: Math.max(calcMainContentHeight() + 28, 44)

    background: Rectangle { color: "transparent" }

    contentItem: Item { // qmllint disable deferred-property-id
        id: contentRoot

        KvShadow {
            anchors.fill: clipFrame
            cornerRadius: 3
            shadowWidth: 10
        }

        Rectangle {
            id: clipFrame
            anchors.fill: parent
            color: "transparent"
            radius: 3

            Rectangle {
                id: mainItem
                objectName: "popupPanel"

                property real topPadding: 8
                property real bottomPadding: 8
                property real leftPadding: 8
                property real rightPadding: 8

                anchors.fill: parent
                anchors.topMargin: 5
                anchors.leftMargin: 5
                anchors.bottomMargin: 7
                anchors.rightMargin: 7
                color: popupRoot.palette.menuBase
                radius: 6
                border.width: 1
                border.color: KvColor.setAlpha(popupRoot.palette.shadow, popupRoot.palette.isDarkTheme ? 0.5 : 0.2)

                ListView {
                    id: listView
                    objectName: "popupList"

                    property bool acceptKeyPressed: false
                    property bool mouseEnabled: true

                    function setCurrentIndexByKey(key) {
                        if (key === Qt.Key_Left || key === Qt.Key_Right
                                || (key >= Qt.Key_A && key <= Qt.Key_Z)) {
                            mouseEnableTimer.stop()
                            mouseEnabled = false
                            if (key === Qt.Key_Left) {
                                currentIndex = 0
                            } else if (key === Qt.Key_Right) {
                                currentIndex = popupRoot.modelCount - 1
                            } else {
                                const m = popupRoot.model
                                if (m && typeof m.getIndexStartsWith === "function") {
                                    const found = m.getIndexStartsWith(String.fromCharCode(key).toUpperCase(), currentIndex)
                                    if (found > -1)
                                        currentIndex = found
                                }
                            }
                            mouseEnableTimer.start()
                            return true
                        }
                        return false
                    }

                    anchors.fill: parent
                    anchors.topMargin: mainItem.topPadding
                    anchors.bottomMargin: mainItem.bottomPadding
                    anchors.leftMargin: mainItem.leftPadding
                    anchors.rightMargin: mainItem.rightPadding
                    model: popupRoot.model
                    currentIndex: popupRoot.comboBox ? popupRoot.comboBox.currentIndex : -1
                    clip: true
                    focus: true
                    highlightMoveDuration: 32
                    highlightMoveVelocity: -1

                    Keys.onPressed: function (event) {
                        if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
                            listView.acceptKeyPressed = true
                            event.accepted = true
                            return
                        }
                        event.accepted = listView.setCurrentIndexByKey(event.key)
                    }
                    Keys.onReleased: function (event) {
                        if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
                            event.accepted = true
                            // A release without our own press belongs to whoever opened the popup.
                            if (!listView.acceptKeyPressed)
                                return
                            listView.acceptKeyPressed = false
                            popupRoot.choose(listView.currentIndex)
                        } else if (event.key === Qt.Key_Escape && popupRoot.opened) {
                            popupRoot.close()
                        }
                    }

                    Timer {
                        id: mouseEnableTimer
                        interval: listView.highlightMoveDuration + 300
                        onTriggered: listView.mouseEnabled = true
                    }

                    ScrollBar.vertical: ScrollBar {
                        id: scrollBar
                        objectName: "popupScrollBar"

                        readonly property bool canScrollToUpper: listView.contentY > 0
                        readonly property bool canScrollToLower: listView.contentHeight - listView.contentY > listView.height
                        readonly property bool canScroll: orientation === Qt.Vertical && (canScrollToUpper || canScrollToLower)
                        property real partOpacity: 0

                        policy: ScrollBar.AsNeeded

                        contentItem: Rectangle {
                            implicitWidth: 6
                            radius: width / 3
                            opacity: scrollBar.partOpacity
                            color: Qt.platform.os === "windows"
                                   ? (popupRoot.palette.isDarkTheme ? popupRoot.palette.light : popupRoot.palette.dark)
                                   : (popupRoot.palette.isDarkTheme ? Qt.rgba(1, 1, 1, 0.4) : Qt.rgba(0, 0, 0, 0.4))
                        }
                        background: Rectangle {
                            implicitWidth: 6
                            radius: width / 4
                            opacity: scrollBar.partOpacity
                            color: popupRoot.palette.window
                        }

                        states: State {
                            name: "active"
                            when: scrollBar.active || scrollButtonUpper.hovered || scrollButtonLower.hovered
                            PropertyChanges { target: scrollBar; partOpacity: scrollBar.canScroll ? 1 : 0 }
                        }
                        transitions: [
                            Transition {
                                to: "active"
                                NumberAnimation { target: scrollBar; property: "partOpacity"; duration: 50 }
                            },
                            Transition {
                                from: "active"
                                NumberAnimation { target: scrollBar; property: "partOpacity"; duration: 1200 }
                            }
                        ]
                    }

                    delegate: Rectangle {
                        id: itemRoot

                        required property int index
                        required property var model
                        property color effectColor: "transparent"
                        readonly property bool isCurrentRow: ListView.isCurrentItem
                        readonly property bool isChosen: popupRoot.comboBox ? popupRoot.comboBox.currentIndex === index : false
                        readonly property string itemText: {
                            const role = popupRoot.comboBox ? popupRoot.comboBox.textRole : ""
                            const m = itemRoot.model
                            if (!m)
                                return ""
                            if (role && m[role] !== undefined)
                                return String(m[role])
                            if (m.modelData !== undefined)
                                return String(role && m.modelData && m.modelData[role] !== undefined ? m.modelData[role] : m.modelData)
                            return ""
                        }

                        width: ListView.view ? ListView.view.width : 0
                        height: popupRoot.itemHeight
                        color: KvColor.setAlpha(palette.button, 0)
                        radius: 3
                        clip: true

                        Rectangle {
                            anchors.fill: parent
                            color: itemRoot.effectColor
                            radius: 3
                        }

                        Rectangle {
                            width: 3
                            height: parent.height
                            color: "transparent"

                            Rectangle {
                                id: itemMark
                                objectName: "itemMark"
                                width: parent.width
                                height: itemRoot.height * 0.3
                                anchors.verticalCenter: parent.verticalCenter
                                radius: 3
                                color: itemRoot.palette.accent !== undefined ? itemRoot.palette.accent : itemRoot.palette.highlight // qmllint disable type
                                visible: false
                            }
                        }

                        Text {
                            id: itemDisplayLabel
                            objectName: "itemLabel"

                            property bool hovered: false

                            anchors.fill: parent
                            anchors.leftMargin: 8
                            text: itemRoot.itemText
                            textFormat: Text.PlainText
                            color: popupRoot.palette.text
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            opacity: 1

                            Rectangle {
                                objectName: "defaultDot"
                                width: 6
                                height: 6
                                radius: 3
                                anchors.top: parent.top
                                anchors.left: parent.left
                                anchors.topMargin: 3
                                anchors.leftMargin: -4
                                color: popupRoot.palette.highlight
                                visible: {
                                    const m = popupRoot.model
                                    return !!m && typeof m === "object" && "defaultIndex" in m && m.defaultIndex === itemRoot.index
                                }
                            }

                            ToolTip {
                                id: toolTip
                                y: -42
                                text: itemDisplayLabel.text
                                delay: 1000
                                timeout: 5000
                                visible: itemDisplayLabel.hovered && itemDisplayLabel.truncated
                                contentItem: Text {
                                    width: toolTip.width
                                    text: toolTip.text
                                    textFormat: Text.PlainText
                                    font: toolTip.font
                                    color: popupRoot.palette.text
                                    wrapMode: Text.WordWrap
                                }
                                background: Rectangle {
                                    color: KvColor.setAlpha(popupRoot.palette.window, 0.8)
                                    radius: 3
                                }
                            }
                        }

                        MouseArea {
                            id: itemMouseArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: {
                                itemDisplayLabel.hovered = true
                                if (listView.mouseEnabled)
                                    listView.currentIndex = itemRoot.index
                            }
                            onExited: itemDisplayLabel.hovered = false
                            onReleased: popupRoot.choose(itemRoot.index)
                        }

                        states: [
                            State {
                                name: "hovered"
                                when: itemRoot.isCurrentRow && !itemMouseArea.pressed && !listView.acceptKeyPressed
                                PropertyChanges { target: itemRoot; effectColor: popupRoot.palette.hovered }
                                PropertyChanges { target: itemMark; visible: itemRoot.isChosen; height: itemRoot.height * 0.5 }
                            },
                            State {
                                name: "pressed"
                                when: itemRoot.isCurrentRow && (itemMouseArea.pressed || listView.acceptKeyPressed)
                                PropertyChanges { target: itemRoot; effectColor: popupRoot.palette.pressed }
                                PropertyChanges { target: itemMark; visible: itemRoot.isChosen; height: itemRoot.height * 0.3 }
                                PropertyChanges { target: itemDisplayLabel; opacity: 0.7 }
                            },
                            State {
                                name: "selected"
                                when: itemRoot.isChosen
                                PropertyChanges { target: itemRoot; effectColor: popupRoot.palette.hovered }
                                PropertyChanges { target: itemMark; visible: true; height: itemRoot.height * 0.5 }
                            }
                        ]

                        transitions: Transition {
                            ColorAnimation { properties: "color,effectColor"; duration: 100 }
                            NumberAnimation { target: itemDisplayLabel; property: "opacity"; duration: 100 }
                            NumberAnimation { target: itemMark; property: "height"; duration: 150 }
                        }
                    }
                }

                KvScrollButton {
                    id: scrollButtonUpper
                    objectName: "scrollButtonUpper"
                    view: listView
                    palette: popupRoot.palette
                    type: "top"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.topMargin: 1
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                }

                KvScrollButton {
                    id: scrollButtonLower
                    objectName: "scrollButtonLower"
                    view: listView
                    palette: popupRoot.palette
                    type: "bottom"
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottomMargin: 1
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                }
            }
        }
    }
}
