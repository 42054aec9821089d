// A sample control that writes to the ExObject singleton: each click counts and sets its text.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

Button {
    id: control

    property var obj: ExObject
    property int counter: 0

    text: "Extra Control"

    onClicked: {
        counter += 1
        obj.text = "New Text %1".arg(counter)
    }
}
