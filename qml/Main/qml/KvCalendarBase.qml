import QtQuick

// The colour set and the outer margins of the calendar views. Every colour is a pair of a light and a
// dark variant; `darkTheme` picks one of each pair for the whole set at once. A user may override one
// variant without touching the other, or set `color` to fill the base with something else.
Rectangle {
    id: base

    property bool darkTheme: false

    property real leftMargin: 5
    property real topMargin: 5
    property real rightMargin: 5
    property real bottomMargin: 5

    property bool weekNumberEnabled: false

    property color borderColorLight: "lightgray"
    property color borderColorDark: Qt.rgba(0.3, 0.3, 0.3, 1)
    property color textColorLight: "black"
    property color textColorDark: "white"
    property color backgroundColorLight: "white"
    property color backgroundColorDark: Qt.rgba(0.19, 0.19, 0.19, 1)
    property color holidayBackgroundColorLight: Qt.rgba(0.97, 0.97, 0.97, 1)
    property color holidayBackgroundColorDark: Qt.rgba(0.21, 0.21, 0.21, 1)
    property color holidayTextColorLight: "red"
    property color holidayTextColorDark: Qt.rgba(1.0, 0.5, 0.4, 1)
    property color saturdayTextColorLight: "blue"
    property color saturdayTextColorDark: Qt.rgba(0.4, 0.5, 1.0, 1)
    property color selectedColorLight: Qt.rgba(0.0, 0.6, 1.0, 0.2)
    property color selectedColorDark: Qt.rgba(0.0, 0.6, 1.0, 0.1)
    property color focusedMarkColorLight: Qt.rgba(0, 0, 1, 0.5)
    property color focusedMarkColorDark: Qt.rgba(0.5, 0.5, 1, 0.8)

    property color borderColor: base.darkTheme ? base.borderColorDark : base.borderColorLight
    property color textColor: base.darkTheme ? base.textColorDark : base.textColorLight
    property color backgroundColor: base.darkTheme ? base.backgroundColorDark : base.backgroundColorLight
    property color holidayBackgroundColor: base.darkTheme ? base.holidayBackgroundColorDark
                                                          : base.holidayBackgroundColorLight
    property color holidayTextColor: base.darkTheme ? base.holidayTextColorDark : base.holidayTextColorLight
    property color saturdayTextColor: base.darkTheme ? base.saturdayTextColorDark : base.saturdayTextColorLight
    property color selectedColor: base.darkTheme ? base.selectedColorDark : base.selectedColorLight
    property color focusedMarkColor: base.darkTheme ? base.focusedMarkColorDark : base.focusedMarkColorLight

    // Faint lines and secondary labels: the text colour at half opacity.
    property color paleTextColor: Qt.rgba(base.textColor.r, base.textColor.g, base.textColor.b, 0.5)

    color: base.backgroundColor

    // `col` with its alpha multiplied by 0.6.
    function getPaleColor(col: color): color {
        return Qt.rgba(col.r, col.g, col.b, col.a * 0.6)
    }
}
