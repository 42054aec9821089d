import QtQuick
import QtTest
import Main
import OrvaCommon

// The selected-schedule panel over the real controller and data model: following the focused date,
// what each press, Ctrl press, right press and double-click does to the shared selection, the whole-day
// add flow with its undo step, and the texts shown for slots.
Item {
    id: top
    width: 420
    height: 640

    Component {
        id: panelComponent
        KvCurrentSchedule {
            width: 320
            height: 600
        }
    }

    SignalSpy { id: moveSpy; target: kvcmgr; signalName: "moveToDate" }
    SignalSpy { id: centerSpy; target: kvcmgr; signalName: "requestMoveToVerticalCenter" }

    TestCase {
        id: testCase
        name: "CurrentSchedule"
        when: windowShown

        property var panel: null
        // Each case works on dates of its own, so slots of earlier cases never show.
        property int nextDay: 2

        function initTestCase() {
            // The load focuses the day it read, a moment later.
            const day = testHost.onOneDay(() => {
                testHost.load()
                tryVerify(() => testHost.loaded())
                verify(testHost.waitForTodayMove(), "the load's move to today")
            })
            tryVerify(() => kvcmodel.focusedDate !== undefined && testHost.dateText(kvcmodel.focusedDate) === testHost.dateText(day), 3000)
        }

        function init() {
            failOnWarning(/.?/)
            if (kvcmodel.dateType !== DateInfoDefs.DIT_Date) {
                kvcmodel.changeMainViewModelToDates()
                tryCompare(kvcmodel, "dateType", DateInfoDefs.DIT_Date)
                // The model focuses the kind's date 100 ms after the switch: let that pass first.
                wait(250)
            }
            panel = createTemporaryObject(panelComponent, top)
            verify(panel)
            testHost.clearEditorRequests()
            moveSpy.clear()
            centerSpy.clear()
            testHost.clearContextMenuPending()
        }

        // A fresh date of the calendar, focused so that the panel shows it.
        function showFreshDate() {
            const date = testHost.dayAfterToday(nextDay++)
            testHost.focusDate(DateInfoDefs.DIT_Date, date)
            tryVerify(() => panel.dateInfo && testHost.dateText(panel.dateInfo.date) === testHost.dateText(date))
            return panel.dateInfo
        }

        // Four URL slots at 8, 10, 12 and 14 o'clock, selected as given, and a whole-day slot.
        function fillDate(info, selected, wholeDaySelected) {
            const slots = []
            for (let i = 0; i < 4; ++i) {
                const from = (8 + 2 * i) * 60
                const slot = testHost.addSlot(DateInfoDefs.DIT_Date, info.date, from, from + 60, KvTimeInfoDefs.TIT_Url,
                                              "slot " + i, "/data/" + i)
                verify(slot, "slot " + i + " added")
                slots.push(slot)
            }
            for (let i = 0; i < 4; ++i)
                slots[i].selected = selected[i]
            verify(info.createDefaultTimeInfo("/data/all", wholeDaySelected))
            tryCompare(panel.listView, "count", 4)
            return slots
        }

        function rowItem(index) {
            panel.listView.forceLayout()
            const item = panel.listView.itemAtIndex(index)
            verify(item, "row " + index + " exists")
            return item
        }

        function selections(slots) {
            return slots.map(s => s.selected)
        }

        function alphaOf(c) {
            return Math.round(c.a * 100) / 100
        }

        function test_emptyDateShowsItsTitleAndNothingElse() {
            const info = showFreshDate()
            compare(panel.titleText, kvcmgr.getYearMonthDayWeekShortName(info.date))
            verify(panel.scheduleTypeIcon.visible)
            compare(panel.selectedCountText, "0")
            verify(panel.defaultTimeInfoNewButton.visible)
            verify(panel.defaultTimeInfoNoneLabel.visible)
            compare(panel.defaultTimeInfoLabelUrl.text, "")
            compare(alphaOf(panel.defaultTimeInfoArea.color), 0)
            compare(panel.listView.count, 0)
            verify(!panel.todayFrame.visible)

            // A press on the header reports the panel itself.
            mousePress(panel, 5, 5, Qt.LeftButton)
            mouseRelease(panel, 5, 5, Qt.LeftButton)
            compare(testHost.activatedType(), "WeekCalendarItem")
            verify(testHost.activatedObject() === panel)
        }

        function test_todayFrame() {
            // The panel decides on today when it gets the date.
            testHost.onOneDay(() => {
                const day = testHost.today()
                const info = testHost.dateInfo(DateInfoDefs.DIT_Date, day)
                testHost.focusDate(DateInfoDefs.DIT_Date, testHost.dayAfterToday(1))
                testHost.focusDate(DateInfoDefs.DIT_Date, day)
                tryVerify(() => panel.dateInfo === info, 3000, "the panel shows the day focused")
            })
            verify(panel.dateInfo && panel.isToday)
            verify(panel.todayFrame.visible)
            compare(panel.todayFrame.border.color, panel.holidayTextColor)
            showFreshDate()
            verify(!panel.todayFrame.visible)
        }

        function test_titleFollowsTheKindShown_data() {
            return [
                { tag: "holiday", change: "changeMainViewModelToHoliday", type: DateInfoDefs.DIT_Holiday, title: "Holiday" },
                { tag: "default", change: "changeMainViewModelToDefault", type: DateInfoDefs.DIT_Default, title: "Default" },
                { tag: "day of week", change: "changeMainViewModelToDaysOfWeek", type: DateInfoDefs.DIT_DayOfWeek, title: "" },
            ]
        }
        function test_titleFollowsTheKindShown(data) {
            showFreshDate()
            kvcmodel[data.change]()
            tryVerify(() => panel.dateInfo && panel.dateInfo.type === data.type, 3000)
            const title = data.title !== "" ? data.title : kvcmgr.getDayOfWeekFullName(panel.dateInfo.date)
            verify(title !== "")
            compare(panel.titleText, title)
            // Back on the dates, the panel shows a calendar date again.
            kvcmodel.changeMainViewModelToDates()
            tryVerify(() => panel.dateInfo && panel.dateInfo.type === DateInfoDefs.DIT_Date, 3000)
        }

        // Only Ctrl changes what a left press does; the right button asks for the context menu.
        function test_rowPresses_data() {
            return [
                { tag: "left", button: Qt.LeftButton, modifiers: Qt.NoModifier, row: 2,
                  rows: [false, false, true, false], wholeDay: false, count: "1", menu: false },
                { tag: "left with Shift", button: Qt.LeftButton, modifiers: Qt.ShiftModifier, row: 2,
                  rows: [false, false, true, false], wholeDay: false, count: "1", menu: false },
                { tag: "left with Alt", button: Qt.LeftButton, modifiers: Qt.AltModifier, row: 2,
                  rows: [false, false, true, false], wholeDay: false, count: "1", menu: false },
                { tag: "Ctrl on unselected", button: Qt.LeftButton, modifiers: Qt.ControlModifier, row: 2,
                  rows: [true, true, true, false], wholeDay: true, count: "4", menu: false },
                { tag: "Ctrl on selected", button: Qt.LeftButton, modifiers: Qt.ControlModifier, row: 0,
                  rows: [false, true, false, false], wholeDay: true, count: "2", menu: false },
                { tag: "Ctrl+Shift on unselected", button: Qt.LeftButton, modifiers: Qt.ControlModifier | Qt.ShiftModifier, row: 3,
                  rows: [true, true, false, true], wholeDay: true, count: "4", menu: false },
                { tag: "right", button: Qt.RightButton, modifiers: Qt.NoModifier, row: 2,
                  rows: [true, true, false, false], wholeDay: true, count: "3", menu: true },
            ]
        }
        function test_rowPresses(data) {
            const info = showFreshDate()
            const slots = fillDate(info, [true, true, false, false], true)
            compare(panel.selectedCountText, "3")
            const row = rowItem(data.row)
            mousePress(row, 20, 5, data.button, data.modifiers)
            mouseRelease(row, 20, 5, data.button, data.modifiers)
            compare(selections(slots), data.rows)
            compare(info.defaultTimeInfoSelected, data.wholeDay)
            compare(panel.selectedCountText, data.count)
            compare(testHost.contextMenuPending(), data.menu)
        }

        function test_plainThenCtrlPressOnOneRow() {
            const info = showFreshDate()
            const slots = fillDate(info, [true, true, false, false], true)
            const row = rowItem(2)
            mouseClick(row, 20, 5, Qt.LeftButton)
            compare(panel.selectedCountText, "1")
            // Wait out the double-click interval so that the second press is a press of its own.
            wait(Qt.styleHints.mouseDoubleClickInterval + 50)
            mouseClick(rowItem(2), 20, 5, Qt.LeftButton, Qt.ControlModifier)
            compare(selections(slots), [false, false, false, false])
            compare(panel.selectedCountText, "0")
        }

        function test_wholeDayBoxPresses_data() {
            return [
                { tag: "left", button: Qt.LeftButton, modifiers: Qt.NoModifier,
                  rows: [false, false, false, false], wholeDay: true, menu: false },
                { tag: "left with Shift", button: Qt.LeftButton, modifiers: Qt.ShiftModifier,
                  rows: [false, false, false, false], wholeDay: true, menu: false },
                { tag: "Ctrl", button: Qt.LeftButton, modifiers: Qt.ControlModifier,
                  rows: [true, false, true, false], wholeDay: true, menu: false },
                { tag: "right", button: Qt.RightButton, modifiers: Qt.NoModifier,
                  rows: [true, false, true, false], wholeDay: false, menu: true },
            ]
        }
        function test_wholeDayBoxPresses(data) {
            const info = showFreshDate()
            const slots = fillDate(info, [true, false, true, false], false)
            const box = panel.defaultTimeInfoArea
            mouseClick(box, box.width / 2, box.height / 2, data.button, data.modifiers)
            compare(selections(slots), data.rows)
            compare(info.defaultTimeInfoSelected, data.wholeDay)
            compare(box.isSelected, data.wholeDay)
            compare(testHost.contextMenuPending(), data.menu)
            // A click with either button makes the box the activated item.
            compare(testHost.activatedType(), "DefaultTimeItem")
            verify(testHost.activatedObject() === box)
        }

        function test_pressesBelowTheRows_data() {
            return [
                { tag: "left", button: Qt.LeftButton, rows: [false, false, false, false], wholeDay: false, menu: false },
                { tag: "right", button: Qt.RightButton, rows: [true, false, true, false], wholeDay: true, menu: true },
            ]
        }
        function test_pressesBelowTheRows(data) {
            const info = showFreshDate()
            const slots = fillDate(info, [true, false, true, false], true)
            const list = panel.listView
            verify(list.contentHeight < list.height - 20)
            mouseClick(list, list.width / 2, list.height - 10, data.button)
            compare(selections(slots), data.rows)
            compare(info.defaultTimeInfoSelected, data.wholeDay)
            compare(testHost.contextMenuPending(), data.menu)
            if (data.button === Qt.LeftButton) {
                compare(testHost.activatedType(), "WeekCalendarItem")
                verify(testHost.activatedObject() === panel)
            }
        }

        // The panel and the week view share one selection: both write the same slot objects.
        function test_selectionSharedWithTheWeekViewsModel() {
            const info = showFreshDate()
            const slots = fillDate(info, [false, false, false, false], false)
            const model = info.timeModel()
            // As the week view does: a slot selected through its time model shows in the panel at once.
            slots[1].selected = true
            compare(panel.selectedCountText, "1")
            compare(alphaOf(rowItem(1).color), 0.3)
            compare(alphaOf(rowItem(0).color), 0.1)
            info.defaultTimeInfoSelected = true
            compare(panel.selectedCountText, "2")
            compare(panel.defaultTimeInfoArea.isSelected, true)
            // A press in the panel deselects the date's other slots in the model the week view reads.
            mouseClick(rowItem(3), 20, 5, Qt.LeftButton)
            compare(selections(slots), [false, false, false, true])
            compare(model.selectedTimeInfoCount(), 1)
            compare(info.defaultTimeInfoSelected, false)
            compare(panel.defaultTimeInfoArea.isSelected, false)
        }

        function test_rowTexts() {
            const info = showFreshDate()
            testHost.addSlot(DateInfoDefs.DIT_Date, info.date, 9 * 60, 10 * 60, KvTimeInfoDefs.TIT_Url,
                             "<b>Lunch</b>", "")
            testHost.addSlot(DateInfoDefs.DIT_Date, info.date, 10 * 60 + 30, 10 * 60 + 33, KvTimeInfoDefs.TIT_Trigger,
                             "Shut <i>down</i>", "")
            testHost.addSlot(DateInfoDefs.DIT_Date, info.date, 11 * 60, 12 * 60, KvTimeInfoDefs.TIT_Trigger,
                             "Programs", "", ["First", "Second"])
            testHost.addSlot(DateInfoDefs.DIT_Date, info.date, 13 * 60, 14 * 60, KvTimeInfoDefs.TIT_Url,
                             "Folder", "/media/<img src=x>/a")
            tryCompare(panel.listView, "count", 4)

            const url = rowItem(0)
            compare(findChild(url, "timeRangeTextLabel").text, "9:00 - 10:00")
            compare(findChild(url, "nameLabel").text, "<b>Lunch</b>")
            compare(findChild(url, "nameLabel").textFormat, Text.PlainText)
            compare(findChild(url, "urlLabel").text, "- No Data Folder -")
            verify(findChild(url, "urlLabel").font.italic)
            compare(alphaOf(url.color), 0.1)
            compare(url.color.b, 0.5, 0.01)

            const trigger = rowItem(1)
            compare(findChild(trigger, "timeRangeTextLabel").text, "10:30")
            compare(findChild(trigger, "urlLabel").text, "- No Trigger -")
            verify(findChild(trigger, "urlLabel").font.italic)
            compare(trigger.color.r, 1, 0.01)
            compare(trigger.color.g, 0.3, 0.01)

            const programs = rowItem(2)
            const execNames = findChild(programs, "urlLabel")
            compare(execNames.text, "[First], [Second]")
            verify(!execNames.font.italic)

            const folder = findChild(rowItem(3), "urlLabel")
            compare(folder.text, testHost.nativeSeparators("/media/<img src=x>/a"))
            compare(folder.textFormat, Text.PlainText)
            verify(!folder.font.italic)
        }

        function test_wholeDayFolderLine() {
            const info = showFreshDate()
            verify(info.createDefaultTimeInfo("", false))
            tryVerify(() => !panel.defaultTimeInfoNewButton.visible)
            verify(!panel.defaultTimeInfoNoneLabel.visible)
            compare(panel.defaultTimeInfoLabelUrl.text, "- No Data Folder -")
            verify(panel.defaultTimeInfoLabelUrl.font.italic)
            compare(alphaOf(panel.defaultTimeInfoArea.color), 0.1)
            info.defaultTimeInfoUrl = "/srv/<b>show</b>"
            compare(panel.defaultTimeInfoLabelUrl.text, testHost.nativeSeparators("/srv/<b>show</b>"))
            compare(panel.defaultTimeInfoLabelUrl.textFormat, Text.PlainText)
            verify(!panel.defaultTimeInfoLabelUrl.font.italic)
            // Removing it brings the add button back and empties the line.
            info.defaultTimeInfoSelected = true
            compare(panel.selectedCountText, "1")
            info.removeDefaultTimeInfo()
            verify(panel.defaultTimeInfoNewButton.visible)
            verify(panel.defaultTimeInfoNoneLabel.visible)
            compare(panel.defaultTimeInfoLabelUrl.text, "")
            compare(alphaOf(panel.defaultTimeInfoArea.color), 0)
            compare(panel.selectedCountText, "0")
        }

        function test_addWholeDaySlotWithUndo() {
            const info = showFreshDate()
            const slot = testHost.addSlot(DateInfoDefs.DIT_Date, info.date, 8 * 60, 9 * 60, KvTimeInfoDefs.TIT_Url, "kept", "")
            slot.selected = true
            // Another date is focused in the model; the add flow focuses the panel's date again.
            const undoBefore = testHost.undoCount()
            const button = panel.defaultTimeInfoNewButton
            mouseClick(button, button.width / 2, button.height / 2, Qt.LeftButton)

            verify(info.defaultTimeInfoEnabled)
            verify(info.defaultTimeInfoSelected)
            verify(!slot.selected)
            compare(panel.selectedCountText, "1")
            verify(!button.visible)
            // The folder is the most recent of the folder history, if any.
            const folder = info.defaultTimeInfoUrl
            const folderText = folder === "" ? "- No Data Folder -" : testHost.nativeSeparators(folder)
            compare(panel.defaultTimeInfoLabelUrl.text, folderText)
            compare(alphaOf(panel.defaultTimeInfoArea.color), 0.3)
            verify(info.focused)
            compare(testHost.undoCount(), undoBefore + 1)
            // The editor opens for the new slot in whole-day mode, next to the button.
            compare(testHost.editorRequests(), 1)
            verify(testHost.editorTimeInfo() === info.defaultTimeInfo)
            compare(testHost.editorWholeDay(), true)
            const corner = button.mapToGlobal(button.x + 1, button.y + 1)
            compare(testHost.editorPos().x, Math.round(corner.x))
            compare(testHost.editorPos().y, Math.round(corner.y))

            // One undo removes it again, one redo brings it back.
            kvcmgr.undo()
            tryVerify(() => !info.defaultTimeInfoEnabled)
            verify(button.visible)
            compare(panel.defaultTimeInfoLabelUrl.text, "")
            compare(alphaOf(panel.defaultTimeInfoArea.color), 0)
            kvcmgr.redo()
            tryVerify(() => info.defaultTimeInfoEnabled)
            verify(!button.visible)
            compare(panel.defaultTimeInfoLabelUrl.text, folderText)
        }

        function test_dragOnARowScrollsALongList() {
            const info = showFreshDate()
            for (let i = 0; i < 30; ++i)
                verify(testHost.addSlot(DateInfoDefs.DIT_Date, info.date, 30 * i, 30 * i + 20, KvTimeInfoDefs.TIT_Url, "long " + i, "/l"))
            const list = panel.listView
            tryCompare(list, "count", 30)
            list.forceLayout()
            verify(list.contentHeight > list.height)
            const row = rowItem(3)
            const start = row.mapToItem(list, 20, 5)
            mousePress(list, start.x, start.y, Qt.LeftButton)
            // The press has already selected the row.
            verify(info.timeModel().selectedTimeInfoList()[0].name === "long 3")
            for (let step = 1; step <= 10; ++step)
                mouseMove(list, start.x, start.y - 20 * step, 10, Qt.LeftButton)
            mouseRelease(list, start.x, start.y - 200, Qt.LeftButton)
            verify(list.contentY > 50, "contentY " + list.contentY)
            compare(info.timeModel().selectedTimeInfoCount(), 1)
        }

        function test_addButtonWithoutDateDoesNothing() {
            // A panel that has seen no date yet: the button is there but needs a date info.
            const fresh = createTemporaryObject(panelComponent, top)
            verify(fresh.dateInfo === null)
            const undoBefore = testHost.undoCount()
            const button = fresh.defaultTimeInfoNewButton
            mouseClick(button, button.width / 2, button.height / 2, Qt.LeftButton)
            compare(testHost.undoCount(), undoBefore)
            compare(testHost.editorRequests(), 0)
            compare(fresh.indexProp, -1)
        }

        function test_doubleClickOnARow_data() {
            return [
                { tag: "calendar date", kind: DateInfoDefs.DIT_Date, change: "", moves: 1 },
                // A template date stands for the whole kind: it never replaces the user's selected date.
                { tag: "holiday", kind: DateInfoDefs.DIT_Holiday, change: "changeMainViewModelToHoliday", moves: 0 },
                { tag: "day of week", kind: DateInfoDefs.DIT_DayOfWeek, change: "changeMainViewModelToDaysOfWeek", moves: 0 },
            ]
        }
        function test_doubleClickOnARow(data) {
            let info = showFreshDate()
            if (data.change !== "") {
                kvcmodel[data.change]()
                tryVerify(() => panel.dateInfo && panel.dateInfo.type === data.kind, 3000)
                info = panel.dateInfo
            }
            const before = panel.listView.count
            verify(testHost.addSlot(data.kind, info.date, 10 * 60, 11 * 60 + 7 * (nextDay % 5), KvTimeInfoDefs.TIT_Url, "double", "/d"))
            tryCompare(panel.listView, "count", before + 1)
            let index = -1
            for (let i = 0; i < panel.listView.count; ++i)
                if (findChild(rowItem(i), "nameLabel").text === "double")
                    index = i
            verify(index >= 0)
            const row = rowItem(index)
            moveSpy.clear()
            mouseDoubleClickSequence(row, 20, 5, Qt.LeftButton)
            // Focusing the date may announce it too; what counts is that the main view goes to this date
            // and never to a template date.
            if (data.moves > 0) {
                verify(moveSpy.count >= 1)
                compare(testHost.dateText(moveSpy.signalArguments[moveSpy.count - 1][0]), testHost.dateText(info.date))
            } else {
                compare(moveSpy.count, 0)
            }
            compare(centerSpy.count, 1)
            compare(testHost.timeText(centerSpy.signalArguments[0][0]), "10:00")
            compare(testHost.editorRequests(), 1)
            compare(testHost.editorWholeDay(), false)
            verify(info.timeModel().selectedTimeInfoList().length === 1)
            if (data.change !== "")
                info.timeModel().removeAllTimeInfo()
        }

        function test_doubleClickOnTheWholeDayBox_data() {
            return [
                { tag: "calendar date", change: "", moves: 1 },
                { tag: "default", change: "changeMainViewModelToDefault", moves: 0 },
            ]
        }
        function test_doubleClickOnTheWholeDayBox(data) {
            let info = showFreshDate()
            if (data.change !== "") {
                kvcmodel[data.change]()
                tryVerify(() => panel.dateInfo && panel.dateInfo.type === DateInfoDefs.DIT_Default, 3000)
                info = panel.dateInfo
            }
            verify(info.createDefaultTimeInfo("/whole", false))
            tryVerify(() => !panel.defaultTimeInfoNewButton.visible)
            moveSpy.clear()
            const box = panel.defaultTimeInfoArea
            mouseDoubleClickSequence(box, box.width / 2, box.height / 2, Qt.LeftButton)
            if (data.moves > 0) {
                verify(moveSpy.count >= 1)
                compare(testHost.dateText(moveSpy.signalArguments[moveSpy.count - 1][0]), testHost.dateText(info.date))
            } else {
                compare(moveSpy.count, 0)
            }
            compare(testHost.editorRequests(), 1)
            verify(testHost.editorTimeInfo() === info.defaultTimeInfo)
            compare(testHost.editorWholeDay(), true)
            verify(info.defaultTimeInfoSelected)
            if (data.change !== "")
                info.removeDefaultTimeInfo()
        }
    }
}
