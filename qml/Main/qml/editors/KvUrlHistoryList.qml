// The folder history of the time-slot editor: a popup list of recently used data folders opened beside the
// editor's history button. A click on a folder, or Return on the highlighted one, makes it the data folder
// of the edited slot (one undoable change) and closes the list; Up and Down move the highlight, which
// starts on the slot's own folder (else on the first), and Escape closes the list; the keys then go back
// to the button that opened it. The list keeps inside the window's root item, measured in screen
// coordinates so that the popup's parent and the root may lie anywhere in the window.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control
import Main

Popup {
    id: popup

    // The editor's data-folder field: its width sets the popup's, its text is marked in the history.
    property Item urlTextField: null
    // The button the list opens beside.
    property Item historyButton: null
    // The item whose screen rectangle bounds the list (the window's root item).
    property Item boundsItem: null
    // The edited slot, or null.
    property var timeInfo: null
    // The folder history (KvUrlHistoryModel).
    property var historyModel: null
    property bool darkTheme: false
    property real listItemHeight: 28
    property var palette: KvPalette {}

    readonly property alias listView: listView
    // The keys go back to the button that opened the list once it has closed.
    readonly property KvFocusReturn focusReturn: KvFocusReturn {
        popup: popup
    }

    // Height and place for the coming opening: below the button's top, its right edge 10 right of the
    // button's left edge, moved up (then clipped) so it stays within the bounds item, never left of it.
    function place() {
        const count = historyModel ? historyModel.rowCount() : 0
        const h = listItemHeight * count + 24
        let height = h
        if (!historyButton || !parent) {
            popup.height = height
            return
        }
        const corner = historyButton.mapToGlobal(0, 0)
        let x = corner.x - (width - 10)
        let y = corner.y
        if (boundsItem) {
            const origin = boundsItem.mapToGlobal(0, 0)
            const bottom = origin.y + boundsItem.height
            if (y + h > bottom)
                y = bottom - h
            if (y < origin.y) {
                y = origin.y
                if (h > boundsItem.height)
                    height = boundsItem.height
            }
            if (x < origin.x)
                x = origin.x
        }
        const local = parent.mapFromGlobal(x, y)
        popup.x = local.x
        popup.y = local.y
        popup.height = height
    }

    function choose(index: int, name: string) {
        if (historyModel) {
            historyModel.clearSelections()
            historyModel.select(index)
        }
        close()
        if (timeInfo)
            timeInfo.changeUrlWithUndo(name)
    }

    width: (urlTextField ? urlTextField.width : 0) + (historyButton ? historyButton.width : 0) + 20
    height: 300
    padding: 0
    focus: true
    modal: true
    dim: false
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    onAboutToShow: {
        place()
        if (historyModel && urlTextField)
            historyModel.selectItem(urlTextField.text) // qmllint disable type
        const selected = historyModel ? Number(historyModel.selectedIndex()) : -1 // qmllint disable type
        listView.currentIndex = selected >= 0 ? selected : (listView.count > 0 ? 0 : -1)
        listView.positionViewAtIndex(Math.max(listView.currentIndex, 0), ListView.Contain)
    }

    // The list takes the keys while it is open.
    onOpened: listView.forceActiveFocus(Qt.PopupFocusReason)

    KvCalendarBase {
        id: colors
        visible: false
        darkTheme: popup.darkTheme
    }

    background: KvShadow {
        shadowColor: popup.palette.shadow
        shadowWidth: popup.palette.isDarkTheme ? 7 : 10
        cornerRadius: 5
    }

    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 5
            anchors.leftMargin: 6
            anchors.rightMargin: 7
            anchors.bottomMargin: 8
            color: colors.backgroundColor
            radius: 5

            ListView {
                id: listView
                objectName: "historyListView"
                anchors.fill: parent
                anchors.margins: 5
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: popup.historyModel
                focus: true
                keyNavigationEnabled: true
                keyNavigationWraps: false
                highlightMoveDuration: 0

                Keys.onReturnPressed: listView.chooseCurrent()
                Keys.onEnterPressed: listView.chooseCurrent()

                function chooseCurrent() {
                    const row = listView.currentItem as Item
                    if (row && listView.currentIndex >= 0)
                        popup.choose(listView.currentIndex, String(row.name)) // qmllint disable type
                }

                delegate: Rectangle {
                    id: row

                    required property int index
                    required property string name
                    required property string nativePath

                    width: ListView.view.width
                    height: popup.listItemHeight
                    radius: 4
                    color: rowArea.pressed ? popup.palette.pressed
                                           : (hover.hovered ? popup.palette.hovered : "transparent")
                    Behavior on color { ColorAnimation { duration: 50 } }

                    // The row Return chooses, framed as the focus mark of the controls.
                    KvFocusFrame {
                        objectName: "historyRowHighlight"
                        visible: row.ListView.isCurrentItem && listView.activeFocus
                        width: row.width
                        height: row.height
                        radius: row.radius
                        palette: popup.palette
                    }

                    KvLabel {
                        id: label
                        width: parent.width
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: 12
                        rightPadding: 12
                        text: row.nativePath
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        palette: popup.palette
                    }

                    HoverHandler {
                        id: hover
                        onHoveredChanged: {
                            if (hovered && label.truncated)
                                toolTip.open()
                            else
                                toolTip.close()
                        }
                    }

                    KvToolTip {
                        id: toolTip
                        y: -height
                        delay: 500
                        timeout: 5000
                        text: row.nativePath
                    }

                    MouseArea {
                        id: rowArea
                        anchors.fill: parent
                        onClicked: popup.choose(row.index, row.name)
                    }
                }
            }
        }
    }
}
