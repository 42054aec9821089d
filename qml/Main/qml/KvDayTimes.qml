import QtQuick

// A plain day column of a 24-hour grid, one pixel per minute, for a horizontal list with the id
// `listview` in a document whose calendar base has the id `controlRoot`; its model is a calendar row.
Rectangle {
    id: dayTimes

    required property int month
    required property int day

    width: listview.width
    height: listview.height
    color: controlRoot.backgroundColor

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        text: dayTimes.month + "/" + dayTimes.day
        color: controlRoot.textColor
    }

    Repeater {
        model: 25
        Rectangle {
            required property int index
            y: 60 * index + 16
            width: dayTimes.width
            height: 1
            color: controlRoot.paleTextColor
        }
    }

    Rectangle {
        x: dayTimes.width - 1
        width: 1
        height: dayTimes.height
        color: controlRoot.borderColor
    }
}
