import QtQuick
import QtTest
import Main

Item {
    id: root
    width: 400
    height: 200

    Component {
        id: boxComponent
        Item {
            property alias box: timeBox
            property alias after: afterInput
            property alias before: beforeInput
            anchors.fill: parent
            TextInput {
                id: beforeInput
                x: 10
                y: 60
                width: 50
                height: 20
                activeFocusOnTab: true
            }
            KvTimeBox {
                id: timeBox
                x: 10
                y: 10
                nextFocusItem: afterInput
                previousFocusItem: beforeInput
            }
            TextInput {
                id: afterInput
                x: 200
                y: 10
                width: 50
                height: 20
                activeFocusOnTab: true
            }
        }
    }

    SignalSpy { id: hourSpy; signalName: "hourChanged" }
    SignalSpy { id: minuteSpy; signalName: "minuteChanged" }
    SignalSpy { id: undoSpy; signalName: "undoKeyPressed" }
    SignalSpy { id: redoSpy; signalName: "redoKeyPressed" }

    TestCase {
        name: "TimeBox"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function createBox() {
            const holder = createTemporaryObject(boxComponent, root)
            verify(holder)
            return holder.box
        }

        function hourInput(box) { return findChild(box, "hourInput") }
        function minuteInput(box) { return findChild(box, "minuteInput") }

        function shown(box) {
            return hourInput(box).text + ":" + minuteInput(box).text
        }

        function test_initialState() {
            const box = createBox()
            compare(shown(box), "0:00")
            compare(box.hour, 0)
            compare(box.minute, 0)
            verify(box.lastFocusedItem === null)
            compare(hourInput(box).itemType, "TimeInput")
            compare(hourInput(box).timeType, "hour")
            compare(minuteInput(box).timeType, "minute")
            box.itemControlType = "TimeItemEditor"
            compare(hourInput(box).itemControlType, "TimeItemEditor")
            compare(minuteInput(box).itemControlType, "TimeItemEditor")
        }

        function test_writeTimeMinutes_data() {
            return [
                { tag: "fraction dropped", minutes: 90.5, shown: "1:30", hour: 1, minute: 30 },
                { tag: "midnight end", minutes: 1440, shown: "24:00", hour: 24, minute: 0 },
                { tag: "single-digit minute", minutes: 545, shown: "9:05", hour: 9, minute: 5 },
                { tag: "beyond a day", minutes: 2000, shown: "24:00", hour: 24, minute: 0 },
                { tag: "negative", minutes: -30, shown: "0:00", hour: 0, minute: 0 },
            ]
        }

        function test_writeTimeMinutes(data) {
            const box = createBox()
            box.timeMinutes = 700
            hourSpy.target = box
            minuteSpy.target = box
            hourSpy.clear()
            minuteSpy.clear()
            let changingSeen = true
            const check = function () { changingSeen = changingSeen && box.timeMinutesChanging }
            box.hourChanged.connect(check)
            box.minuteChanged.connect(check)
            box.timeMinutes = data.minutes
            box.hourChanged.disconnect(check)
            box.minuteChanged.disconnect(check)
            compare(shown(box), data.shown)
            compare(box.hour, data.hour)
            compare(box.minute, data.minute)
            verify(hourSpy.count + minuteSpy.count > 0)
            verify(changingSeen, "hour and minute change while timeMinutesChanging is true")
            verify(!box.timeMinutesChanging)

            hourSpy.clear()
            minuteSpy.clear()
            box.timeMinutes = data.minutes
            compare(hourSpy.count + minuteSpy.count, 0)
        }

        // Typing: [limit, start minutes, input, keys typed over the selected text, shown, hour, minute].
        function test_typing_data() {
            return [
                { tag: "24 is the last hour", max: 1440, start: 1410, input: "hour", keys: "24", shown: "24:00", hour: 24, minute: 0 },
                { tag: "25 clamps to 24", max: 1440, start: 600, input: "hour", keys: "25", shown: "24:00", hour: 24, minute: 0 },
                { tag: "minute past 24:00", max: 1440, start: 1440, input: "minute", keys: "45", shown: "24:00", hour: 24, minute: 0 },
                { tag: "7 padded at once", max: 1440, start: 630, input: "minute", keys: "7", shown: "10:07", hour: 10, minute: 7 },
                { tag: "1 waits for the next digit", max: 1440, start: 719, input: "hour", keys: "1", shown: "1:59", hour: 11, minute: 59 },
                { tag: "10 after 11:59", max: 1440, start: 719, input: "hour", keys: "10", shown: "10:59", hour: 10, minute: 59 },
                { tag: "2 then 0 gives 20", max: 1440, start: 719, input: "hour", keys: "20", shown: "20:59", hour: 20, minute: 59 },
                { tag: "0930 goes on to the minute", max: 1440, start: 719, input: "hour", keys: "0930", shown: "9:30", hour: 9, minute: 30 },
                { tag: "3 ends the hour", max: 1440, start: 719, input: "hour", keys: "345", shown: "3:45", hour: 3, minute: 45 },
                { tag: "minute 3 waits", max: 1440, start: 600, input: "minute", keys: "3", shown: "10:3", hour: 10, minute: 0 },
                { tag: "limit 719 ends 2 at once", max: 719, start: 600, input: "hour", keys: "215", shown: "2:15", hour: 2, minute: 15 },
                { tag: "limit 719 corrects 15 when complete", max: 719, start: 600, input: "hour", keys: "15", shown: "11:00", hour: 11, minute: 0 },
                { tag: "07 then 5 refused", max: 1440, start: 630, input: "minute", keys: "75", shown: "10:07", hour: 10, minute: 7 },
                { tag: "01 then 5 gives 15", max: 1440, start: 630, input: "minute", keys: "15", shown: "10:15", hour: 10, minute: 15 },
                { tag: "limit 599 ends the hour at 1", max: 599, start: 300, input: "hour", keys: "10", shown: "1:0", hour: 1, minute: 0 },
                { tag: "limit 629 caps minute", max: 629, start: 600, input: "minute", keys: "45", shown: "10:29", hour: 10, minute: 29 },
                { tag: "letters dropped", max: 1440, start: 600, input: "hour", keys: "a3,", shown: "3:00", hour: 3, minute: 0 },
            ]
        }

        function test_typing(data) {
            const box = createBox()
            box.maxTimeMinutes = data.max
            box.timeMinutes = data.start
            const input = data.input === "hour" ? hourInput(box) : minuteInput(box)
            input.forceActiveFocus()
            verify(input.activeFocus)
            compare(input.selectedText, input.text)
            for (let i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            compare(shown(box), data.shown)
            compare(box.hour, data.hour)
            compare(box.minute, data.minute)
        }

        // Each typed value reaches the host once, finished: no lone first digit is ever reported, and a
        // value corrected by the host before the next digit cannot be corrupted by it.
        function test_typedHourReportedOnceFinished() {
            const box = createBox()
            box.timeMinutes = 719
            const hours = []
            box.hourChanged.connect(function () { hours.push(box.hour) })
            hourInput(box).forceActiveFocus()
            keyClick("1")
            compare(hours, [])
            keyClick("0")
            compare(hours, [10])
            verify(minuteInput(box).activeFocus, "a finished hour moves on to the minute")
            compare(minuteInput(box).selectedText, "59")
        }

        // A lone digit left in an input is taken when the editing ends: by Return, by Tab or by a click
        // elsewhere.
        function test_loneDigitTakenWhenEditingEnds_data() {
            return [
                { tag: "return in hour", input: "hour", key: Qt.Key_Return, shown: "2:30", hour: 2, minute: 30 },
                { tag: "tab in hour", input: "hour", key: Qt.Key_Tab, shown: "2:30", hour: 2, minute: 30 },
                { tag: "focus elsewhere from hour", input: "hour", key: -1, shown: "2:30", hour: 2, minute: 30 },
                { tag: "return in minute", input: "minute", key: Qt.Key_Return, shown: "10:02", hour: 10, minute: 2 },
                { tag: "tab in minute", input: "minute", key: Qt.Key_Tab, shown: "10:02", hour: 10, minute: 2 },
                { tag: "focus elsewhere from minute", input: "minute", key: -1, shown: "10:02", hour: 10, minute: 2 },
            ]
        }

        function test_loneDigitTakenWhenEditingEnds(data) {
            const box = createBox()
            box.timeMinutes = 630
            const input = data.input === "hour" ? hourInput(box) : minuteInput(box)
            input.forceActiveFocus()
            keyClick("2")
            compare(box.hour, 10)
            compare(box.minute, 30)
            if (data.key >= 0)
                keyClick(data.key)
            else
                box.parent.after.forceActiveFocus()
            compare(shown(box), data.shown)
            compare(box.hour, data.hour)
            compare(box.minute, data.minute)
        }

        function test_emptiedInputShowsZero() {
            const box = createBox()
            box.timeMinutes = 555
            hourInput(box).forceActiveFocus()
            keyClick(Qt.Key_Backspace)
            compare(shown(box), "0:15")
            minuteInput(box).forceActiveFocus()
            keyClick(Qt.Key_Delete)
            compare(shown(box), "0:00")
            compare(box.minute, 0)
        }

        function test_minutePaddedWhenEditingFinishes() {
            const box = createBox()
            box.timeMinutes = 607
            minuteInput(box).forceActiveFocus()
            keyClick("7")
            compare(minuteInput(box).text, "7")
            keyClick(Qt.Key_Return)
            compare(minuteInput(box).text, "07")
        }

        // Stepping: [limits, start, target input, up or down, shown afterwards].
        function test_stepping_data() {
            return [
                { tag: "minute up to 24:00", min: 0, max: 1440, start: 1439, input: "minute", up: true, shown: "24:00" },
                { tag: "minute up stays 24:00", min: 0, max: 1440, start: 1440, input: "minute", up: true, shown: "24:00" },
                { tag: "hour up to 24:00", min: 0, max: 1440, start: 1410, input: "hour", up: true, shown: "24:00" },
                { tag: "minute up carries", min: 0, max: 1440, start: 659, input: "minute", up: true, shown: "11:00" },
                { tag: "hour up capped by 599", min: 0, max: 599, start: 570, input: "hour", up: true, shown: "9:59" },
                { tag: "minute down borrows", min: 0, max: 1440, start: 300, input: "minute", up: false, shown: "4:59" },
                { tag: "minute down at 0:00", min: 0, max: 1440, start: 0, input: "minute", up: false, shown: "0:00" },
                { tag: "minute down at minimum", min: 300, max: 1440, start: 300, input: "minute", up: false, shown: "5:00" },
                { tag: "hour down to minimum", min: 301, max: 1440, start: 330, input: "hour", up: false, shown: "5:01" },
                { tag: "hour down at 0", min: 0, max: 1440, start: 30, input: "hour", up: false, shown: "0:30" },
                { tag: "negative limits", min: -20, max: -5, start: 0, input: "minute", up: true, shown: "0:00" },
                { tag: "maximum below minimum", min: 600, max: 500, start: 600, input: "minute", up: true, shown: "10:00" },
            ]
        }

        function test_stepping(data) {
            const box = createBox()
            box.minTimeMinutes = data.min
            box.maxTimeMinutes = data.max
            box.timeMinutes = data.start
            const input = data.input === "hour" ? hourInput(box) : minuteInput(box)
            for (const how of ["key", "sign", "button"]) {
                box.timeMinutes = -1
                box.timeMinutes = data.start
                input.forceActiveFocus()
                if (how === "key")
                    keyClick(data.up ? Qt.Key_Up : Qt.Key_Down)
                else if (how === "sign")
                    keyClick(data.up ? "+" : "-")
                else
                    mouseClick(findChild(box, data.up ? "upButton" : "downButton"))
                compare(shown(box), data.shown, how)
                compare(input.selectedText, input.text, how)
                verify(input.activeFocus, how)
            }
        }

        function test_stepHourBeforeAnyFocus() {
            const box = createBox()
            box.timeMinutes = 570
            hourSpy.target = box
            minuteSpy.target = box
            hourSpy.clear()
            const order = []
            box.hourChanged.connect(function () { order.push("hour") })
            box.minuteChanged.connect(function () { order.push("minute") })
            box.maxTimeMinutes = 599
            mouseClick(findChild(box, "upButton"))
            compare(shown(box), "9:59")
            compare(order, ["minute"])
            box.maxTimeMinutes = 1440
            mouseClick(findChild(box, "upButton"))
            compare(shown(box), "10:59")
            compare(order, ["minute", "hour"])
            verify(box.lastFocusedItem === hourInput(box))
            verify(!hourInput(box).activeFocus, "the buttons take no focus")
            compare(hourInput(box).selectedText, "10")
            compare(minuteInput(box).selectedText, "")
            // A carry writes the hour before the minute.
            order.length = 0
            minuteInput(box).forceActiveFocus()
            keyClick(Qt.Key_Up)
            compare(shown(box), "11:00")
            compare(order, ["hour", "minute"])
        }

        function test_buttonRepeatsWhileHeld() {
            const box = createBox()
            box.timeMinutes = 600
            const up = findChild(box, "upButton")
            mousePress(up)
            tryVerify(function () { return box.hour >= 13 }, 5000)
            mouseRelease(up)
            const reached = box.hour
            wait(350)
            compare(box.hour, reached)
        }

        function test_undoRedoKeys() {
            const box = createBox()
            box.timeMinutes = 605
            undoSpy.target = box
            redoSpy.target = box
            undoSpy.clear()
            redoSpy.clear()
            for (const input of [hourInput(box), minuteInput(box)]) {
                input.forceActiveFocus()
                input.deselect()
                keyClick(Qt.Key_Z, Qt.ControlModifier)
                keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
                keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier | Qt.AltModifier)
            }
            compare(undoSpy.count, 2)
            compare(redoSpy.count, 4)
            compare(shown(box), "10:05")
        }

        function test_focusAndTab() {
            const box = createBox()
            const after = box.parent.after
            box.timeMinutes = 605
            box.forceActiveFocus()
            verify(hourInput(box).activeFocus, "the box hands its focus to the hour input")
            verify(box.controlFocused)
            compare(hourInput(box).selectedText, "10")
            tryVerify(function () { return Qt.colorEqual(box.frameColor, box.palette.accent) })
            keyClick(Qt.Key_Tab)
            verify(minuteInput(box).activeFocus)
            compare(minuteInput(box).selectedText, "05")
            compare(hourInput(box).selectedText, "")
            keyClick(Qt.Key_Tab)
            verify(after.activeFocus)
            verify(!box.controlFocused)
            compare(hourInput(box).selectedText, "")
            compare(minuteInput(box).selectedText, "")
            tryVerify(function () { return Qt.colorEqual(box.frameColor, box.palette.frame) })
            box.nextFocusItem = null
            minuteInput(box).forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(after.activeFocus, "without a next item the window's Tab chain moves on")
        }

        // Shift+Tab retraces Tab: from the minute input to the hour input, from there out of the box to the
        // item before it, the typed digit taken on the way as Tab takes it.
        function test_shiftTabRetracesTab() {
            const box = createBox()
            const before = box.parent.before
            box.timeMinutes = 605
            minuteInput(box).forceActiveFocus()
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(hourInput(box).activeFocus)
            compare(hourInput(box).selectedText, "10")
            compare(minuteInput(box).selectedText, "")
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(before.activeFocus)
            verify(!box.controlFocused)
            compare(shown(box), "2:05")
            compare(box.hour, 2)
        }

        function test_validatorFollowsMaximum() {
            const box = createBox()
            box.maxTimeMinutes = 599
            compare(hourInput(box).maxValue, 9)
            box.maxTimeMinutes = 1440
            compare(hourInput(box).maxValue, 24)
            compare(minuteInput(box).maxValue, 59)
        }

        function test_hostWritesHourAndMinute() {
            const box = createBox()
            box.hour = 30
            compare(box.hour, 24)
            compare(shown(box), "24:00")
            box.hour = 7
            box.minute = 75
            compare(box.minute, 59)
            compare(shown(box), "7:59")
        }

        function test_copyCutStates() {
            const box = createBox()
            box.timeMinutes = 605
            const input = minuteInput(box)
            input.forceActiveFocus()
            verify(input.canCopy && input.canCut)
            input.deselect()
            verify(!input.canCopy && !input.canCut)
        }
    }
}
