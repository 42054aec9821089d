import QtQuick
import QtQuick.Controls.Basic
import QtTest
import OrvaCommon
import Main

Item {
    id: rootItem
    width: 900
    height: 700

    property int dayOffset: 0

    Component {
        id: editorComponent
        KvTimeItemEditor {
            parent: rootItem
            manager: kvcmgr
            modal: false
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            // The host places the editor here and relies on its height by mode being set already.
            onAboutToShow: rootItem.heightSeenByHost = height
        }
    }

    property real heightSeenByHost: 0

    // Something under the editor that takes presses outside it.
    MouseArea {
        id: outside
        property int presses: 0
        anchors.fill: parent
        onPressed: presses += 1
    }

    SignalSpy {
        id: copySpy
        target: kvcmgr
        signalName: "canCopyChanged"
    }

    TestCase {
        id: testCase
        name: "TimeItemEditor"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            testHelper.clearRecords()
        }

        // A date of its own for every case, so slots of one case never meet another's.
        function nextDate() {
            rootItem.dayOffset += 1
            const d = new Date()
            d.setHours(12, 0, 0, 0)
            d.setDate(d.getDate() + rootItem.dayOffset)
            return d
        }

        function createEditor() {
            const editor = createTemporaryObject(editorComponent, rootItem)
            verify(editor)
            return editor
        }

        function openOn(editor, slot, wholeDay) {
            editor.timeInfo = slot
            editor.withoutTimeMode = wholeDay === true
            editor.open()
            tryCompare(editor, "opened", true)
        }

        function closeEditor(editor) {
            editor.close()
            tryCompare(editor, "visible", false)
            tryCompare(editor, "closing", false)
        }

        function shown(box) {
            return box.hourInputItem.text + ":" + box.minuteInputItem.text
        }

        function typeInto(input, keys) {
            input.forceActiveFocus()
            input.selectAll()
            for (let i = 0; i < keys.length; ++i)
                keyClick(keys[i])
        }

        // The title names the slot's day as the side panel does: the date for a Date slot, the kind's name
        // for the kinds that stand for many days, never their template date.
        function test_titleNamesTheDay_data() {
            return [
                { tag: "Monday", kind: DateInfoDefs.DIT_DayOfWeek, date: new Date(2006, 6, 10, 12), title: "Monday" },
                { tag: "Wednesday", kind: DateInfoDefs.DIT_DayOfWeek, date: new Date(2006, 6, 12, 12), title: "Wednesday" },
                { tag: "Sunday", kind: DateInfoDefs.DIT_DayOfWeek, date: new Date(2006, 6, 16, 12), title: "Sunday" },
                { tag: "holiday", kind: DateInfoDefs.DIT_Holiday, date: new Date(2006, 6, 2, 12), title: "Holiday" },
                { tag: "default", kind: DateInfoDefs.DIT_Default, date: new Date(2006, 6, 1, 12), title: "Default" },
                { tag: "date", kind: DateInfoDefs.DIT_Date, date: null, title: "" },
            ]
        }

        function test_titleNamesTheDay(data) {
            const date = data.date ? data.date : nextDate()
            const slot = testHelper.addKindSlot(data.kind, date, 600, 660)
            verify(slot, "no slot on that day")
            const editor = createEditor()
            openOn(editor, slot)
            const label = findChild(editor, "titleLabel")
            if (data.kind === DateInfoDefs.DIT_Date) {
                // A calendar date keeps its date text, as long as the side panel's.
                const expected = kvcmgr.getYearMonthDayWeekShortName(date)
                verify(expected.indexOf(String(date.getDate())) >= 0, expected)
                compare(label.text, expected)
            } else {
                compare(label.text, data.title)
            }
            verify(label.text.indexOf("2006") < 0, label.text)
            closeEditor(editor)
            // Another slot of another kind retitles the same editor.
            const otherDate = nextDate()
            const other = testHelper.addSlot(otherDate, 600, 660, 1)
            openOn(editor, other)
            compare(label.text, kvcmgr.getYearMonthDayWeekShortName(otherDate))
            closeEditor(editor)
        }

        function test_heightByModeAndWidthKept() {
            const date = nextDate()
            const range = testHelper.addSlot(date, 600, 630, 1)
            const trigger = testHelper.addSlot(date, 700, 700, 2)
            const wholeDay = testHelper.wholeDaySlot(date, "")
            const editor = createEditor()
            compare(editor.width, 328)
            openOn(editor, trigger)
            compare(editor.height, 348)
            compare(rootItem.heightSeenByHost, 348)
            verify(editor.triggerTimeBox.visible)
            verify(!editor.fromTimeBox.visible)
            verify(!editor.urlTextField.visible)
            verify(editor.triggerEditor.visible)
            editor.width = 400
            closeEditor(editor)
            openOn(editor, range)
            compare(editor.height, 300)
            compare(rootItem.heightSeenByHost, 300)
            compare(editor.width, 400)
            verify(editor.fromTimeBox.visible && editor.toTimeBox.visible)
            verify(editor.urlTextField.visible && editor.nameTextField.visible)
            verify(!editor.triggerEditor.visible)
            closeEditor(editor)
            openOn(editor, wholeDay, true)
            compare(editor.height, 200)
            verify(!editor.nameTextField.visible)
            verify(!editor.fromTimeBox.visible)
            verify(editor.urlTextField.visible)
            verify(findChild(editor, "wholeDayLabel").visible)
            closeEditor(editor)
        }

        // Opening records and disables the window's commands (all but a few), gives the close button the
        // focus; closing gives the states back and moves the folder to the top of the history.
        function test_openAndCloseSteps() {
            const date = nextDate()
            const folder = testHelper.makeFolder("steps")
            const slot = testHelper.addSlot(date, 600, 660, 1, "", folder)
            testHelper.setActionEnabled(MenuDefs.Act_Quit, true)
            testHelper.setActionEnabled(MenuDefs.Act_SaveFile, true)
            testHelper.setActionEnabled(MenuDefs.Act_Copy, true)
            const editor = createEditor()
            openOn(editor, slot)
            verify(editor.closeButton.activeFocus)
            verify(editor.activeFocusedItem === editor.mainContentRect)
            verify(testHelper.actionEnabled(MenuDefs.Act_Quit))
            verify(!testHelper.actionEnabled(MenuDefs.Act_SaveFile))
            verify(!testHelper.actionEnabled(MenuDefs.Act_EditTimeSchedule))
            keyClick(Qt.Key_Return)
            tryCompare(editor, "visible", false)
            verify(editor.activeFocusedItem === null)
            verify(testHelper.actionEnabled(MenuDefs.Act_SaveFile))
            compare(urlHistoryModel.data(urlHistoryModel.index(0, 0), 257), folder.replace(/\\/g, "/"))
            verify(editor.timeInfo === slot, "the slot is kept after closing")

            // Escape and a press outside close it too; the press still reaches what lies below.
            openOn(editor, slot)
            keyClick(Qt.Key_Escape)
            tryCompare(editor, "visible", false)
            openOn(editor, slot)
            const presses = outside.presses
            mouseClick(rootItem, editor.x + editor.width + 20, editor.y + editor.height + 20)
            tryCompare(editor, "visible", false)
            compare(outside.presses, presses + 1)
            // The controller's hide request closes it the same way.
            openOn(editor, slot)
            kvcmgr.hideTimeItemEditor()
            tryCompare(editor, "visible", false)
            verify(testHelper.actionEnabled(MenuDefs.Act_SaveFile))
        }

        // A destroyed editor still runs its closing steps: the commands come back.
        function test_destroyedWhileOpen() {
            const slot = testHelper.addSlot(nextDate(), 600, 660, 1)
            testHelper.setActionEnabled(MenuDefs.Act_SaveFile, true)
            const editor = editorComponent.createObject(rootItem)
            openOn(editor, slot)
            verify(!testHelper.actionEnabled(MenuDefs.Act_SaveFile))
            editor.destroy()
            tryVerify(function () { return testHelper.actionEnabled(MenuDefs.Act_SaveFile) })
        }

        // Range slot 10:00-10:30 (and a URL neighbour from 10:45): [box, input, keys, shown, start, end].
        function test_rangeBoxRule_data() {
            return [
                { tag: "start hour past the end", box: "from", input: "hour", keys: "11", shown: "10:00", from: 600, to: 630 },
                { tag: "start minute set back then corrected", box: "from", input: "minute", keys: "45", shown: "10:27", from: 627, to: 630 },
                { tag: "end hour before the start", box: "to", input: "hour", keys: "9", shown: "10:30", from: 600, to: 630 },
                { tag: "end minute corrected to start + 3", box: "to", input: "minute", keys: "01", shown: "10:03", from: 600, to: 603 },
                { tag: "end stops at the next URL slot", box: "to", input: "minute", keys: "50", shown: "10:45", from: 600, to: 645 },
                { tag: "start stepped down", box: "from", input: "minute", keys: "-", shown: "9:59", from: 599, to: 630 },
            ]
        }

        function test_rangeBoxRule(data) {
            const date = nextDate()
            const slot = testHelper.addSlot(date, 600, 630, 1)
            verify(testHelper.addSlot(date, 645, 700, 1))
            const editor = createEditor()
            openOn(editor, slot)
            const box = data.box === "from" ? editor.fromTimeBox : editor.toTimeBox
            typeInto(data.input === "hour" ? box.hourInputItem : box.minuteInputItem, data.keys)
            compare(shown(box), data.shown)
            compare(slot.fromTimeMinutes, data.from)
            compare(slot.toTimeMinutes, data.to)
            closeEditor(editor)
        }

        // Start 10:58, end 11:30: an end of 11:00 is corrected to 11:01 (start + 3) and shown so.
        function test_endCorrectedAfterStart() {
            const slot = testHelper.addSlot(nextDate(), 658, 690, 1)
            const editor = createEditor()
            openOn(editor, slot)
            typeInto(editor.toTimeBox.minuteInputItem, "00")
            compare(shown(editor.toTimeBox), "11:01")
            compare(slot.toTimeMinutes, 661)
            // An end hour of 10 is set back to the limit's hour, which is 10 already: the box shows the
            // slot's value again and nothing is written.
            const count = testHelper.undoCount()
            typeInto(editor.toTimeBox.hourInputItem, "10")
            compare(shown(editor.toTimeBox), "11:01")
            compare(slot.toTimeMinutes, 661)
            compare(testHelper.undoCount(), count)
            closeEditor(editor)
        }

        // A time typed digit by digit is written once it is whole, never its first digit alone, and one
        // undo takes the whole typed time back: [slot, box, keys, shown, start, end].
        function test_typedTimeWrittenWhole_data() {
            return [
                { tag: "end hour 10", from: 570, to: 719, box: "to", keys: "10", tab: false, shown: "10:59", steps: [659] },
                { tag: "end hour 1 taken by Tab", from: 30, to: 719, box: "to", keys: "1", tab: true, shown: "1:59", steps: [119] },
                { tag: "start 0930", from: 615, to: 719, box: "from", keys: "0930", tab: false, shown: "9:30", steps: [555, 570] },
                { tag: "end 1045", from: 570, to: 719, box: "to", keys: "1045", tab: false, shown: "10:45", steps: [659, 645] },
            ]
        }

        function test_typedTimeWrittenWhole(data) {
            const slot = testHelper.addSlot(nextDate(), data.from, data.to, 1)
            const editor = createEditor()
            openOn(editor, slot)
            const box = data.box === "from" ? editor.fromTimeBox : editor.toTimeBox
            const steps = []
            const record = function (minutes) { steps.push(minutes) }
            const changed = data.box === "from" ? slot.fromTimeMinutesChanged : slot.toTimeMinutesChanged
            changed.connect(record)
            const count = testHelper.undoCount()
            typeInto(box.hourInputItem, data.keys)
            if (data.tab)
                keyClick(Qt.Key_Tab)
            changed.disconnect(record)
            compare(shown(box), data.shown)
            compare(steps, data.steps)
            compare(testHelper.undoCount(), count + 1)
            kvcmgr.undo()
            compare(slot.fromTimeMinutes, data.from)
            compare(slot.toTimeMinutes, data.to)
            const back = data.box === "from" ? data.from : data.to
            compare(shown(box), Math.floor(back / 60) + ":" + String(back % 60).padStart(2, "0"))
            closeEditor(editor)
        }

        // A new slot whose start lies after the previous slot's end is shown whole.
        function test_newSlotLoadsEndFirst() {
            const date = nextDate()
            const early = testHelper.addSlot(date, 60, 90, 1)
            const late = testHelper.addSlot(date, 1200, 1300, 1)
            const editor = createEditor()
            openOn(editor, early)
            compare(shown(editor.fromTimeBox), "1:00")
            const count = testHelper.undoCount()
            editor.timeInfo = late
            compare(shown(editor.fromTimeBox), "20:00")
            compare(shown(editor.toTimeBox), "21:40")
            editor.timeInfo = early
            compare(shown(editor.fromTimeBox), "1:00")
            compare(shown(editor.toTimeBox), "1:30")
            compare(testHelper.undoCount(), count, "showing a slot writes nothing")
            closeEditor(editor)
        }

        // One undo step per editing run for the name, the folder and the trigger time; the window counts
        // as modified; the window's Undo takes each back.
        function test_undoOfEditingRuns() {
            const date = nextDate()
            const slot = testHelper.addSlot(date, 600, 660, 1, "Old")
            const editor = createEditor()
            openOn(editor, slot)
            const start = testHelper.undoCount()
            typeInto(editor.nameTextField, "Hello")
            compare(slot.name, "Hello")
            compare(testHelper.undoCount(), start + 1)
            verify(!testHelper.isClean())
            const folder = testHelper.makeFolder("run")
            editor.urlTextField.forceActiveFocus()
            editor.urlTextField.text = folder
            compare(slot.url, folder.replace(/\\/g, "/"))
            compare(testHelper.undoCount(), start + 2)
            closeEditor(editor)
            kvcmgr.undo()
            compare(slot.url, "")
            kvcmgr.undo()
            compare(slot.name, "Old")

            // The whole-day slot's folder is the date's own command.
            const wholeDay = testHelper.wholeDaySlot(date, "")
            openOn(editor, wholeDay, true)
            typeInto(editor.urlTextField, "/x")
            compare(wholeDay.url, "/x")
            closeEditor(editor)
            kvcmgr.undo()
            compare(wholeDay.url, "")
        }

        function test_triggerTimeIsUndoable() {
            const date = nextDate()
            const trigger = testHelper.addSlot(date, 600, 600, 2)
            const editor = createEditor()
            openOn(editor, trigger)
            compare(shown(editor.triggerTimeBox), "10:00")
            const start = testHelper.undoCount()
            const input = editor.triggerTimeBox.minuteInputItem
            input.forceActiveFocus()
            verify(editor.activeFocusedItem === input, "the trigger box reports its focus")
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            compare(trigger.fromTimeMinutes, 602)
            compare(trigger.toTimeMinutes, 602)
            compare(testHelper.undoCount(), start + 1)
            verify(!testHelper.isClean())
            typeInto(editor.triggerTimeBox.hourInputItem, "24")
            compare(trigger.fromTimeMinutes, 1440)
            compare(trigger.toTimeMinutes, 1440)
            compare(testHelper.undoCount(), start + 1)
            // Ctrl+Z in the box is the window's undo.
            editor.triggerTimeBox.minuteInputItem.forceActiveFocus()
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(trigger.fromTimeMinutes, 600)
            compare(trigger.toTimeMinutes, 600)
            compare(shown(editor.triggerTimeBox), "10:00")
            closeEditor(editor)
        }

        // The trigger list is edited live and becomes one undo step of its slot: when the editor shows
        // another slot (the old slot's list first) and when it hides; reopening shows the slot's list.
        function test_triggerListOneStepPerSlot() {
            const date = nextDate()
            const first = testHelper.addSlot(date, 600, 600, 2, "First")
            const second = testHelper.addSlot(date, 700, 700, 2, "Second")
            testHelper.setPrograms(first, ["a", "b"])
            testHelper.setPrograms(second, ["c"])
            const editor = createEditor()
            openOn(editor, first)
            compare(trgManager.model.rowCount(), 2)
            const start = testHelper.undoCount()
            trgManager.model.selectAll()
            trgManager.remove()
            compare(testHelper.programs(first), [])
            editor.timeInfo = second
            compare(testHelper.undoCount(), start + 1)
            compare(trgManager.model.rowCount(), 1)
            trgManager.model.selectAll()
            trgManager.remove()
            closeEditor(editor)
            compare(testHelper.undoCount(), start + 2)
            compare(trgManager.model.rowCount(), 0)
            verify(!testHelper.isClean())
            kvcmgr.undo()
            compare(testHelper.programs(second), ["c"])
            kvcmgr.undo()
            compare(testHelper.programs(first), ["a", "b"])
            openOn(editor, first)
            compare(trgManager.model.rowCount(), 2)
            closeEditor(editor)
            compare(testHelper.undoCount(), start, "an unchanged list makes no command")
            // Reopening the same slot loads its list again.
            openOn(editor, first)
            compare(trgManager.model.rowCount(), 2)
            closeEditor(editor)
        }

        // The edited slot deleted while the editor is open (its creation undone): the editor closes,
        // shows the blank slot, and the commands get their states back.
        function test_editedSlotDeleted() {
            const date = nextDate()
            testHelper.focusDate(date)
            kvcmgr.createNewTimeItem(2)
            const slot = testHelper.slotAt(date, 0)
            verify(slot)
            testHelper.setActionEnabled(MenuDefs.Act_SaveFile, true)
            const editor = createEditor()
            openOn(editor, slot)
            const count = testHelper.undoCount()
            kvcmgr.undo()
            tryCompare(editor, "visible", false)
            verify(editor.timeInfo === kvcblanktimeinfo)
            verify(testHelper.actionEnabled(MenuDefs.Act_SaveFile))
            compare(testHelper.undoCount(), count - 1, "no trigger-list command is made")
        }

        function test_moveLimits() {
            const slot = testHelper.addSlot(nextDate(), 600, 660, 1)
            const editor = createEditor()
            editor.x = 100
            editor.y = 100
            openOn(editor, slot)
            compare(editor.x, 100)
            // The title line lies on the move area: the editor follows the pointer. Positions are taken in
            // the fixed root, since the area moves with the editor.
            const p = findChild(editor, "moveArea").mapToItem(rootItem, 60, 12)
            mousePress(rootItem, p.x, p.y)
            mouseMove(rootItem, p.x + 30, p.y + 20)
            mouseMove(rootItem, p.x + 50, p.y + 40)
            compare(editor.x, 150)
            compare(editor.y, 140)
            // Too far left for 48 pixels to stay inside: x stays, y still follows.
            mouseMove(rootItem, p.x - 400, p.y + 50)
            compare(editor.x, 150)
            compare(editor.y, 150)
            // Above -5: y stays, x follows.
            mouseMove(rootItem, p.x - 20, p.y - 200)
            compare(editor.x, 80)
            compare(editor.y, 150)
            mouseRelease(rootItem, p.x - 20, p.y - 200)
            verify(editor.closeButton.activeFocus)
            closeEditor(editor)
        }

        function dragGrip(editor, name, dx) {
            const p = findChild(editor, name).mapToItem(rootItem, 2, 100)
            mousePress(rootItem, p.x, p.y)
            mouseMove(rootItem, p.x + dx, p.y)
            mouseRelease(rootItem, p.x + dx, p.y)
        }

        function test_resizeLimits() {
            const slot = testHelper.addSlot(nextDate(), 600, 660, 1)
            const editor = createEditor()
            editor.x = 200
            editor.y = 100
            openOn(editor, slot)
            // The left edge past the minimum: neither width nor position change.
            dragGrip(editor, "resizeLeft", 200)
            compare(editor.width, 328)
            compare(editor.x, 200)
            // Within the limits the left edge moves and resizes.
            dragGrip(editor, "resizeLeft", -50)
            compare(editor.width, 378)
            compare(editor.x, 150)
            // The right edge clamps at the minimum and at the overlay's width - 24.
            dragGrip(editor, "resizeRight", -300)
            compare(editor.width, 194)
            dragGrip(editor, "resizeRight", 1000)
            compare(editor.width, rootItem.width - 24)
            closeEditor(editor)
        }

        // The folder warning and its reason, tested again at every change of the path.
        function test_folderWarning() {
            const date = nextDate()
            const folder = testHelper.makeFolder("warned")
            const file = testHelper.makeFile("afile")
            const slot = testHelper.addSlot(date, 600, 660, 1, "", folder)
            const editor = createEditor()
            openOn(editor, slot)
            verify(!editor.folderWarning.enabled)
            editor.urlTextField.text = file
            verify(editor.folderWarning.enabled)
            compare(editor.folderMessage, "The path specified is not a directory.")
            editor.urlTextField.text = file + "-missing"
            verify(editor.folderWarning.enabled)
            compare(editor.folderMessage, "The path specified does not exist.")
            compare(slot.url, (file + "-missing").replace(/\\/g, "/"), "a missing folder is stored")
            editor.urlTextField.text = ""
            compare(editor.folderMessage, "The path specified does not exist.")
            editor.urlTextField.text = folder
            verify(!editor.folderWarning.enabled)
            closeEditor(editor)
        }

        function test_dropsTakeTheFirstString() {
            const date = nextDate()
            const slot = testHelper.addSlot(date, 600, 660, 1, "Before")
            const other = testHelper.addSlot(date, 700, 760, 1, "Other")
            const editor = createEditor()
            openOn(editor, slot)
            const start = testHelper.undoCount()
            findChild(editor, "urlDropArea").dataDropped(["", "/first/folder", "/second"])
            compare(slot.url, "/first/folder")
            findChild(editor, "nameDropArea").dataDropped(["", "Dropped name"])
            compare(slot.name, "Dropped name")
            findChild(editor, "nameDropArea").dataDropped(["", ""])
            compare(slot.name, "Dropped name")
            compare(testHelper.undoCount(), start + 2)
            editor.timeInfo = other
            compare(editor.nameTextField.text, "Other")
            closeEditor(editor)
        }

        function test_folderChooser() {
            const slot = testHelper.addSlot(nextDate(), 600, 660, 1, "", "")
            const folder = testHelper.makeFolder("chosen")
            const editor = createEditor()
            openOn(editor, slot)
            const start = testHelper.undoCount()
            testHelper.setFolderChoice("")
            mouseClick(editor.browseFolderButton)
            compare(testHelper.folderDialogStarts.length, 1)
            compare(slot.url, "")
            compare(testHelper.undoCount(), start, "a cancelled dialog changes nothing")
            testHelper.setFolderChoice(folder)
            mouseClick(editor.browseFolderButton)
            compare(slot.url, folder.replace(/\\/g, "/"))
            compare(testHelper.undoCount(), start + 1)
            closeEditor(editor)
        }

        function test_openInFileBrowser() {
            const folder = testHelper.makeFolder("browse")
            const slot = testHelper.addSlot(nextDate(), 600, 660, 1, "", folder)
            const editor = createEditor()
            openOn(editor, slot)
            compare(editor.openFileBrowserMenuItem.text, "Open in File Browser")
            editor.openFileBrowserMenuItem.triggered()
            tryCompare(testHelper.openedUrls, "length", 1)
            compare(testHelper.openedUrls[0], "file://" + folder)
            closeEditor(editor)
        }

        // The window's edit commands act on the focused input of the editor.
        function test_editCommandsReachTheFocusedInput() {
            const slot = testHelper.addSlot(nextDate(), 600, 660, 1, "Lobby")
            const editor = createEditor()
            openOn(editor, slot)
            editor.nameTextField.forceActiveFocus()
            editor.nameTextField.deselect()
            verify(editor.activeFocusedItem === editor.nameTextField)
            kvcmgr.selectAll()
            compare(editor.nameTextField.selectedText, "Lobby")
            editor.closeButton.forceActiveFocus()
            verify(editor.activeFocusedItem === editor.mainContentRect)
            closeEditor(editor)
        }

        // Each input reports its copy, cut and paste states; the controller takes those of the activated one.
        function test_commandStates() {
            const slot = testHelper.addSlot(nextDate(), 600, 660, 1, "Lobby")
            const editor = createEditor()
            openOn(editor, slot)
            copySpy.clear()
            for (const input of [editor.nameTextField, editor.urlTextField, editor.fromTimeBox.minuteInputItem,
                                 editor.toTimeBox.hourInputItem]) {
                input.forceActiveFocus()
                input.selectAll()
                input.deselect()
                input.selectAll()
            }
            // Only the focused (activated) input's reports count: each gave false then true.
            verify(copySpy.count >= 8)
            compare(copySpy.signalArguments[copySpy.count - 1][0], true)
            closeEditor(editor)
        }

        // Whether the window's focus lies in `item` or below it (the trigger list hands its focus on inside).
        function focusIsIn(item) {
            for (let at = rootItem.Window.activeFocusItem; at; at = at.parent) {
                if (at === item)
                    return true
            }
            return false
        }

        // The Tab order from the close button round to it again, in each kind of slot; Shift+Tab goes the
        // same way back through every stop, the inputs of the time boxes included.
        function test_tabOrder_data() {
            return [
                { tag: "range", type: 1, wholeDay: false,
                  steps: ["fromTimeBox.hour", "fromTimeBox.minute", "toTimeBox.hour", "toTimeBox.minute",
                          "nameTextField", "urlTextField", "historyButton", "browseFolderButton"] },
                { tag: "trigger", type: 2, wholeDay: false,
                  steps: ["triggerTimeBox.hour", "triggerTimeBox.minute", "nameTextField", "triggerEditor"] },
                { tag: "all day", type: 1, wholeDay: true,
                  steps: ["urlTextField", "historyButton", "browseFolderButton"] },
            ]
        }

        function test_tabOrder(data) {
            const date = nextDate()
            const slot = data.wholeDay ? testHelper.wholeDaySlot(date, "")
                                       : testHelper.addSlot(date, 600, data.type === 2 ? 600 : 660, data.type)
            verify(slot)
            const editor = createEditor()
            openOn(editor, slot, data.wholeDay)
            verify(editor.closeButton.activeFocus)
            const stop = function (name) {
                const parts = name.split(".")
                const item = editor[parts[0]]
                if (parts.length === 1)
                    return item
                return parts[1] === "hour" ? item.hourInputItem : item.minuteInputItem
            }
            const forward = data.steps.concat(["closeButton"])
            for (let i = 0; i < forward.length; ++i) {
                keyClick(Qt.Key_Tab)
                verify(focusIsIn(stop(forward[i])), "Tab " + i + " to " + forward[i])
            }
            const backward = data.steps.slice().reverse().concat(["closeButton"])
            for (let i = 0; i < backward.length; ++i) {
                keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
                verify(focusIsIn(stop(backward[i])), "Shift+Tab " + i + " to " + backward[i])
            }
            closeEditor(editor)
        }
    }
}
