// Stand-in for the calendar colour base until it is merged (removed then).
import QtQuick
Rectangle {
    property bool darkTheme: false
    property color backgroundColor: darkTheme ? Qt.rgba(0.19, 0.19, 0.19, 1) : "white"
    property color textColor: darkTheme ? "white" : "black"
    color: backgroundColor
}
