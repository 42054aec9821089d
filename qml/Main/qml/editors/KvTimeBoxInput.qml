// One of the two inputs of KvTimeBox: digits only within minValue..maxValue, a blinking accent caret, and
// the properties the calendar controller reads from an activated time input. Keys go to the box.
import QtQuick
import Korvanta.Control

KvTextInput {
    id: input

    required property Item timeBox
    property string timeType: ""
    property string itemType: "TimeInput"
    property string itemControlType: timeBox ? timeBox.itemControlType : "" // qmllint disable type
    property int minValue: 0
    property int maxValue: 59
    readonly property bool canCopy: selectedText !== ""
    readonly property bool canCut: selectedText !== ""
    property bool caretShown: false

    width: 18
    horizontalAlignment: TextInput.AlignHCenter
    focusedBorderColor: "transparent"
    validator: IntValidator { bottom: input.minValue; top: input.maxValue }
    inputMethodHints: Qt.ImhDigitsOnly

    cursorDelegate: Rectangle {
        width: 2
        color: input.palette.accent
        visible: input.caretShown
    }

    // The caret blinks every 500 ms while the input has focus and first shows 500 ms after it gains focus.
    Timer {
        id: caretTimer
        interval: 500
        repeat: true
        running: input.activeFocus
        onTriggered: input.caretShown = !input.caretShown
    }

    onActiveFocusChanged: {
        caretShown = false
        if (activeFocus)
            caretTimer.restart()
    }

    Keys.onPressed: function (event) { input.timeBox.inputKeyPressed(input, event) }
}
