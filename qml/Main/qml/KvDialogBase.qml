// A backdrop that dims its parent and takes every press while it shows; hidden by default. It is a
// calendar base so that what it hosts reads the calendar colours of the theme through it.
import QtQuick

KvCalendarBase {
    id: control

    signal backgroundClicked()
    signal accepted()
    signal rejected()

    anchors.fill: parent
    color: Qt.rgba(0, 0, 0, 0.6)
    visible: false

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
        onPressed: function (mouse) {
            mouse.accepted = true
            control.backgroundClicked()
        }
    }
}
