// One month page of the month calendar: title with the current-page bar, the week-day row and the date
// cells of the month's grid model. Square; its colours and week order come from the calendar.
import QtQuick

Item {
    id: page

    required property int index
    required property string monthHeader
    required property var dateModel
    property var calendar: null
    property bool current: false

    Column {
        x: page.calendar.leftMargin
        y: page.calendar.topMargin
        width: page.width - page.calendar.leftMargin - page.calendar.rightMargin
        height: page.height - page.calendar.topMargin - page.calendar.bottomMargin

        Rectangle {
            id: headerArea
            width: parent.width
            height: 28
            color: page.calendar.backgroundColor

            Text {
                anchors.centerIn: parent
                text: page.monthHeader
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: page.calendar.textColor
            }
            Rectangle {
                objectName: "currentPageBar"
                width: parent.width
                height: 2
                color: page.calendar.currentPageBarColor
                visible: page.current
            }
        }

        Row {
            id: weekArea
            objectName: "weekArea"
            width: parent.width
            height: 24

            Repeater {
                model: 7
                delegate: Rectangle {
                    id: weekDayCell
                    required property int index
                    readonly property int dayOfWeek: page.calendar.weekdayAt(weekDayCell.index)
                    readonly property alias label: weekDayLabel
                    width: weekArea.width / 7
                    height: 24
                    color: page.calendar.borderColor

                    Text {
                        id: weekDayLabel
                        anchors.centerIn: parent
                        font.pixelSize: 12
                        text: page.calendar.monthModel
                              ? page.calendar.monthModel.getDayOfWeekShortNameByNumber(weekDayCell.dayOfWeek) : ""
                        color: weekDayCell.dayOfWeek === 7 ? page.calendar.holidayTextColor
                             : weekDayCell.dayOfWeek === 6 ? page.calendar.saturdayTextColor
                             : page.calendar.textColor
                    }
                    Rectangle {
                        objectName: "separator"
                        anchors.right: parent.right
                        width: 1
                        height: parent.height
                        color: page.calendar.backgroundColor
                        visible: weekDayCell.dayOfWeek !== page.calendar.lastDayOfWeek
                    }
                }
            }
        }

        Item {
            id: datesArea
            objectName: "datesArea"
            readonly property real cellWidth: datesArea.width / 7
            readonly property real cellHeight: datesArea.height / 7
            width: parent.width
            height: parent.height - headerArea.height - weekArea.height

            Repeater {
                model: page.dateModel
                delegate: KvMonthDateCell {
                    calendar: page.calendar
                    cellWidth: datesArea.cellWidth
                    cellHeight: datesArea.cellHeight
                }
            }
        }
    }
}
