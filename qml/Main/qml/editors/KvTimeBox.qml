// The clock-time input: an hour input and a minute input separated by ":", with up and down buttons,
// inside a rounded frame. It shows the time written into timeMinutes, reports user changes through hour and
// minute, keeps the value within limits given in minutes since midnight (0 to 1440, so 24:00 is a valid
// time) and reports Ctrl+Z / Ctrl+Shift+Z to its host instead of undoing its own text.
import QtQuick
import Korvanta.Control

Item {
    id: control

    // Input only: the time to show. The box never writes it.
    property real timeMinutes: 0
    // Output: the time shown.
    property int hour: 0
    property int minute: 0
    property real minTimeMinutes: 0
    property real maxTimeMinutes: 24 * 60
    // True while a write of timeMinutes is applied; hosts ignore hour and minute changes meanwhile.
    property bool timeMinutesChanging: false
    property Item nextFocusItem: null
    // Where Shift+Tab in the hour input moves the focus, the reverse of the host's Tab into the box.
    property Item previousFocusItem: null
    property string itemControlType: ""
    property bool hovered: false
    property int focusPolicy: Qt.StrongFocus
    property var palette: KvPalette {}

    readonly property bool controlFocused: activeFocus || hourInput.activeFocus || minuteInput.activeFocus
                                           || separator.activeFocus || upButton.activeFocus
                                           || downButton.activeFocus
    readonly property alias hourInputItem: hourInput
    readonly property alias minuteInputItem: minuteInput

    // The limits as applied: within 0..1440, the maximum never below the minimum (a host's limit can
    // briefly lie outside while it follows another box).
    readonly property int effectiveMinTimeMinutes: Math.floor(Math.min(Math.max(minTimeMinutes, 0), 24 * 60))
    readonly property int effectiveMaxTimeMinutes: Math.max(
        Math.floor(Math.min(Math.max(maxTimeMinutes, 0), 24 * 60)), effectiveMinTimeMinutes)
    readonly property int maxHour: Math.floor(effectiveMaxTimeMinutes / 60)

    // The input that last received focus: the target of stepping (none at creation).
    property Item lastFocusedItem: null
    // True while the box writes an input's text itself; any other change of a text is the user's.
    property bool writingText: false
    // The input a digit key was just pressed in, until that key's text change has been taken.
    property Item digitKeyInput: null
    property color frameColor: controlFocused ? palette.accent : (hovered ? palette.text : palette.frame)

    signal undoKeyPressed()
    signal redoKeyPressed()
    signal hourInputActiveFocusChanged(bool focused)
    signal minuteInputActiveFocusChanged(bool focused)

    implicitWidth: row.implicitWidth + 4
    implicitHeight: 40
    activeFocusOnTab: (focusPolicy & Qt.TabFocus) === Qt.TabFocus

    function twoDigits(value: int): string {
        return value < 10 ? "0" + value : String(value)
    }

    function parsedValue(text: string): int {
        const value = parseInt(text, 10)
        return isNaN(value) ? 0 : value
    }

    // A lone digit that can still begin a two-digit value not above `maximum` ("1" of "10"): while the
    // user types, it is no finished value yet and waits for the next digit or the end of the editing.
    function beginsTwoDigits(text: string, maximum: int): bool {
        return text.length === 1 && text >= "0" && text <= "9" && parseInt(text, 10) * 10 <= maximum
    }

    function clampedHour(value: int): int {
        return Math.min(Math.max(value, 0), maxHour)
    }

    function clampedMinute(value: int): int {
        return Math.min(Math.max(value, 0), 59)
    }

    // On the maximum hour the time may not pass the upper limit: the minute is lowered by the excess.
    // Returns whether it changed the minute.
    function applyLastHourRule(): bool {
        if (hour !== maxHour || hour * 60 + minute <= effectiveMaxTimeMinutes)
            return false
        minute = effectiveMaxTimeMinutes - hour * 60
        setInputText(minuteInput, twoDigits(minute))
        return true
    }

    function setInputText(input: Item, text: string) {
        if (input.text === text) // qmllint disable type
            return
        const outer = writingText
        writingText = true
        input.text = text
        writingText = outer
    }

    function applyHour() {
        const clamped = clampedHour(hour)
        if (clamped !== hour) {
            hour = clamped
            return
        }
        setInputText(hourInput, String(hour))
        applyLastHourRule()
    }

    function applyMinute() {
        const clamped = clampedMinute(minute)
        if (clamped !== minute) {
            minute = clamped
            return
        }
        if (!applyLastHourRule())
            setInputText(minuteInput, twoDigits(minute))
    }

    // Takes the hour input's text over as `hour`, unless the user is still typing it. `finished` says
    // that the editing of the input ended (Return, Enter, focus gone): then a lone digit counts too.
    function takeHourText(finished: bool) {
        const byKey = digitKeyInput === hourInput
        digitKeyInput = null
        if (!writingText && !finished && hourInput.activeFocus && beginsTwoDigits(hourInput.text, maxHour))
            return
        const typed = parsedValue(hourInput.text)
        const value = clampedHour(typed)
        if (value !== hour)
            hour = value
        else if (hourInput.text === "" || value !== typed)
            applyHour()
        else
            applyLastHourRule()
        // A completed hour typed digit by digit moves on to the minute, as time edits do.
        if (byKey && !writingText && !finished && hourInput.activeFocus)
            minuteInput.forceActiveFocus(Qt.TabFocusReason)
    }

    function takeMinuteText(finished: bool) {
        digitKeyInput = null
        if (!writingText && !finished && minuteInput.activeFocus && beginsTwoDigits(minuteInput.text, 59))
            return
        const typed = parsedValue(minuteInput.text)
        const value = clampedMinute(typed)
        if (value !== minute)
            minute = value
        else if (minuteInput.text === "" || value !== typed)
            setInputText(minuteInput, twoDigits(value))
        else
            applyLastHourRule()
    }

    // Writes a time through the inputs, hour first, so the typing rules apply and hosts see the hour change
    // before the minute change.
    function writeTime(h: int, m: int) {
        setInputText(hourInput, String(h))
        setInputText(minuteInput, twoDigits(m))
    }

    function stepTarget(): Item {
        if (!lastFocusedItem) {
            lastFocusedItem = hourInput
            hourInput.selectAll()
            minuteInput.deselect()
        }
        return lastFocusedItem
    }

    function stepUp() {
        const target = stepTarget()
        const n = parsedValue(target.text) + 1 // qmllint disable type
        let h = hour
        let m = minute
        if (target === hourInput) {
            h = n
        } else {
            m = n
            if (m > 59) {
                m = 0
                h = h + 1
            }
        }
        if (h * 60 + m > effectiveMaxTimeMinutes) {
            h = Math.floor(effectiveMaxTimeMinutes / 60)
            m = effectiveMaxTimeMinutes - 60 * h
        }
        writeTime(h, m)
        target.selectAll()
    }

    function stepDown() {
        const target = stepTarget()
        let n = parsedValue(target.text) - 1 // qmllint disable type
        let h = hour
        let m = minute
        if (target === hourInput) {
            h = Math.max(n, 0)
        } else {
            if (n < 0) {
                if (h * 60 + n < effectiveMinTimeMinutes) {
                    n = 0
                } else {
                    n = 59
                    h = Math.max(h - 1, 0)
                }
            }
            m = n
        }
        if (h * 60 + m < effectiveMinTimeMinutes) {
            h = Math.floor(effectiveMinTimeMinutes / 60)
            m = effectiveMinTimeMinutes - 60 * h
        }
        writeTime(h, m)
        target.selectAll()
    }

    function inputKeyPressed(input: Item, event: KeyEvent) {
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        digitKeyInput = (!ctrl && event.text.length === 1 && event.text >= "0" && event.text <= "9") ? input : null
        if (event.key === Qt.Key_Z && ctrl) {
            if (event.modifiers & Qt.ShiftModifier)
                control.redoKeyPressed()
            else
                control.undoKeyPressed()
            event.accepted = true
        } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Plus || event.text === "+") {
            stepUp()
            event.accepted = true
        } else if (event.key === Qt.Key_Down || event.key === Qt.Key_Minus || event.text === "-") {
            stepDown()
            event.accepted = true
        } else if (event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)) {
            if (input === hourInput) {
                minuteInput.forceActiveFocus(Qt.TabFocusReason)
                event.accepted = true
            } else if (nextFocusItem) {
                nextFocusItem.forceActiveFocus(Qt.TabFocusReason)
                event.accepted = true
            }
        } else if (event.key === Qt.Key_Backtab || event.key === Qt.Key_Tab) {
            // Shift+Tab retraces Tab: the minute input back to the hour input, the hour input out of the box.
            if (input === minuteInput) {
                hourInput.forceActiveFocus(Qt.BacktabFocusReason)
                event.accepted = true
            } else if (previousFocusItem) {
                previousFocusItem.forceActiveFocus(Qt.BacktabFocusReason)
                event.accepted = true
            }
        } else if (event.text.length > 0 && !ctrl && /[^0-9]/.test(event.text)
                   && event.key !== Qt.Key_Backspace && event.key !== Qt.Key_Delete
                   && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter
                   && event.key !== Qt.Key_Escape && event.key !== Qt.Key_Backtab) {
            // Only digits are typed; the validator alone would take a locale's group separator.
            event.accepted = true
        }
    }

    function inputFocused(input: Item, other: Item) {
        lastFocusedItem = input
        input.selectAll() // qmllint disable type
        other.deselect()
    }

    // Shows timeMinutes again as a write of it would, for a host whose value did not change while the
    // box came to show something else.
    function reloadTimeMinutes() {
        if (timeMinutesChanging)
            return
        timeMinutesChanging = true
        const total = Math.max(timeMinutes, 0)
        const h = Math.floor(total / 60)
        const m = Math.floor(total - 60 * h)
        writeTime(h, m)
        timeMinutesChanging = false
    }

    onTimeMinutesChanged: reloadTimeMinutes()

    onHourChanged: applyHour()
    onMinuteChanged: applyMinute()

    onActiveFocusChanged: {
        if (activeFocus)
            hourInput.forceActiveFocus()
    }

    onControlFocusedChanged: {
        if (!controlFocused) {
            hourInput.deselect()
            minuteInput.deselect()
        }
    }

    HoverHandler {
        onHoveredChanged: control.hovered = hovered
    }

    // A click on the frame or the separator gives the box focus, which goes on to the hour input.
    TapHandler {
        enabled: (control.focusPolicy & Qt.ClickFocus) === Qt.ClickFocus
        onTapped: {
            if (!control.controlFocused)
                control.forceActiveFocus(Qt.MouseFocusReason)
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        height: buttons.height

        KvTimeBoxInput {
            id: hourInput
            timeBox: control
            height: row.height
            palette: control.palette
            objectName: "hourInput"
            timeType: "hour"
            maxValue: control.maxHour
            text: "0"
            anchors.verticalCenter: parent.verticalCenter
            onTextChanged: control.takeHourText(false)
            onEditingFinished: control.takeHourText(true)
            onActiveFocusChanged: {
                if (activeFocus)
                    control.inputFocused(hourInput, minuteInput)
                else
                    control.takeHourText(true)
                control.hourInputActiveFocusChanged(activeFocus)
            }
        }

        KvLabel {
            id: separator
            text: ":"
            palette: control.palette
            anchors.verticalCenter: parent.verticalCenter
        }

        KvTimeBoxInput {
            id: minuteInput
            timeBox: control
            height: row.height
            palette: control.palette
            objectName: "minuteInput"
            timeType: "minute"
            maxValue: 59
            text: "00"
            anchors.verticalCenter: parent.verticalCenter
            onTextChanged: control.takeMinuteText(false)
            onEditingFinished: {
                control.takeMinuteText(true)
                control.setInputText(minuteInput, control.twoDigits(control.minute))
            }
            onActiveFocusChanged: {
                if (activeFocus)
                    control.inputFocused(minuteInput, hourInput)
                else
                    control.takeMinuteText(true)
                control.minuteInputActiveFocusChanged(activeFocus)
            }
        }

        Column {
            id: buttons
            anchors.verticalCenter: parent.verticalCenter

            KvToolButton {
                id: upButton
                objectName: "upButton"
                width: 20
                height: 18
                focusPolicy: Qt.NoFocus
                autoRepeat: true
                iconWidth: 8
                iconHeight: 8
                iconItem: Component {
                    KvArrowIcon {
                        width: 8
                        height: 8
                        direction: toUpper
                        color: control.palette.text
                    }
                }
                onClicked: control.stepUp()
            }

            KvToolButton {
                id: downButton
                objectName: "downButton"
                width: 20
                height: 18
                focusPolicy: Qt.NoFocus
                autoRepeat: true
                iconWidth: 8
                iconHeight: 8
                iconItem: Component {
                    KvArrowIcon {
                        width: 8
                        height: 8
                        direction: toLower
                        color: control.palette.text
                    }
                }
                onClicked: control.stepDown()
            }
        }
    }

    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        color: "transparent"
        radius: 5
        border.width: 1
        border.color: control.frameColor
    }

    Behavior on frameColor { ColorAnimation { duration: 50 } }
}
