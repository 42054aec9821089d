import QtQuick
import Korvanta.Control
import Main

// A stand-in for the week calendar around the day columns: the ids the columns and slot blocks read
// (`controlRoot` with the colour set, `flickable`, `timeLabels`, `listview`) over the real calendar model.
Rectangle {
    id: controlRoot

    property int viewType: kvcmgr.viewType
    property var calendarModel: kvcmodel
    property bool darkTheme: false
    property var palette: KvPalette {}
    readonly property alias listview: listview
    readonly property alias flickable: flickable

    readonly property color backgroundColor: darkTheme ? Qt.rgba(0.19, 0.19, 0.19, 1) : "white"
    readonly property color holidayBackgroundColor: darkTheme ? Qt.rgba(0.21, 0.21, 0.21, 1) : Qt.rgba(0.97, 0.97, 0.97, 1)
    readonly property color borderColor: darkTheme ? Qt.rgba(0.3, 0.3, 0.3, 1) : "lightgray"
    readonly property color textColor: darkTheme ? "white" : "black"
    readonly property color paleTextColor: Qt.rgba(textColor.r, textColor.g, textColor.b, 0.5)
    readonly property color holidayTextColor: darkTheme ? Qt.rgba(1.0, 0.5, 0.4, 1) : "red"
    readonly property color saturdayTextColor: darkTheme ? Qt.rgba(0.4, 0.5, 1.0, 1) : "blue"
    readonly property color selectedColor: darkTheme ? Qt.rgba(0.0, 0.6, 1.0, 0.1) : Qt.rgba(0.0, 0.6, 1.0, 0.2)
    readonly property color focusedMarkColor: darkTheme ? Qt.rgba(0.5, 0.5, 1, 0.8) : Qt.rgba(0, 0, 1, 0.5)

    // The column of a date, when it is made.
    function column(date) {
        const item = listview.itemAtIndex(calendarModel.indexOf(date))
        return item && item.visible ? item : null
    }
    // The slot block of a column's row.
    function slotItem(column, row) {
        return column ? column.slotRepeater.itemAt(row) : null
    }
    // Scrolls the list to a date; true once its column is there (the list may not be laid out yet).
    function showDate(date) {
        listview.forceLayout()
        listview.positionViewAtIndex(calendarModel.indexOf(date), ListView.Beginning)
        return column(date) !== null
    }

    width: 780
    height: 600
    color: backgroundColor

    Flickable {
        id: flickable
        anchors.fill: parent
        contentHeight: timeLabels.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: timeLabels
            readonly property real timeStartY: 64
            width: 80
            height: 60 * 24 + timeStartY + 16
        }

        ListView {
            id: listview
            x: 80
            width: Math.max(0, flickable.width - 80)
            height: timeLabels.height
            orientation: ListView.Horizontal
            interactive: false
            reuseItems: true
            cacheBuffer: 0
            model: controlRoot.calendarModel
            delegate: KvWeekCalendarDelegate {
                calendarModel: controlRoot.calendarModel
                currentTimeColor: Qt.rgba(1, 0.3, 0, 0.8)
            }
        }
    }
}
