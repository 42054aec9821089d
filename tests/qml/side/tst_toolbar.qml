import QtQuick
import QtTest
import Main
import OrvaCommon

// The side tool bar over the real controller: each button's call, the edit and delete states that follow
// the controller's signals, and the slot count in the application's number format.
Item {
    id: top
    width: 420
    height: 200

    Component {
        id: barComponent
        Item {
            width: 300
            height: 24
            property alias bar: bar
            KvToolBar {
                id: bar
            }
        }
    }

    SignalSpy { id: moveSpy; target: kvcmgr; signalName: "moveToDate" }

    TestCase {
        name: "ToolBar"
        when: windowShown

        property var bar: null
        property int nextDay: 3

        function initTestCase() {
            // The load focuses the day it read.
            const day = testHost.onOneDay(() => {
                testHost.load()
                tryVerify(() => testHost.loaded())
                verify(testHost.waitForTodayMove(), "the load's move to today")
            })
            tryVerify(() => testHost.dateText(kvcmodel.focusedDate) === testHost.dateText(day), 3000)
        }

        function init() {
            failOnWarning(/.?/)
            bar = createTemporaryObject(barComponent, top).bar
            verify(bar)
            testHost.clearEditorRequests()
            moveSpy.clear()
            testHost.setLastPressedView("sideView")
        }

        function freshDate() {
            const date = testHost.dayAfterToday(nextDay++)
            testHost.focusDate(DateInfoDefs.DIT_Date, date)
            tryVerify(() => testHost.dateText(kvcmodel.focusedDate) === testHost.dateText(date))
            return testHost.dateInfo(DateInfoDefs.DIT_Date, date)
        }

        function click(button) {
            mouseClick(button, button.width / 2, button.height / 2, Qt.LeftButton)
        }

        function test_editAndDeleteStartDisabled() {
            verify(!bar.editButton.enabled)
            verify(!bar.removeButton.enabled)
            verify(bar.addButton.enabled)
            verify(bar.removeToSelectedButton.enabled)
        }

        function test_statesFollowTheSelection_data() {
            return [
                { tag: "one slot", slots: [true, false], wholeDay: false, edit: true, remove: true },
                { tag: "two slots", slots: [true, true], wholeDay: false, edit: false, remove: true },
                { tag: "whole-day slot only", slots: [false, false], wholeDay: true, edit: true, remove: true },
                { tag: "nothing", slots: [false, false], wholeDay: false, edit: false, remove: false },
            ]
        }
        function test_statesFollowTheSelection(data) {
            const info = freshDate()
            for (let i = 0; i < 2; ++i) {
                const slot = testHost.addSlot(DateInfoDefs.DIT_Date, info.date, (9 + i) * 60, (9 + i) * 60 + 30,
                                              KvTimeInfoDefs.TIT_Url, "s" + i, "")
                slot.selected = data.slots[i]
            }
            info.createDefaultTimeInfo("", data.wholeDay)
            kvcmgr.checkMenuEnabled()
            tryCompare(bar.editButton, "enabled", data.edit)
            tryCompare(bar.removeButton, "enabled", data.remove)
        }

        function test_countWithoutDecimals_data() {
            return [
                { tag: "none", count: 0, text: "0" },
                { tag: "four", count: 4, text: "4" },
                { tag: "grouped", count: 1234, text: "1,234" },
            ]
        }
        function test_countWithoutDecimals(data) {
            bar.timeInfoCount = data.count
            compare(bar.countLabel.text, data.text)
        }

        function test_addCreatesASlotAndOpensTheEditor() {
            const info = freshDate()
            const before = info.timeInfoCount
            const pressed = new Date()
            click(bar.addButton)
            const released = new Date()
            // The new slot starts now: after 23:58 no slot fits the day (nor when the day turned meanwhile),
            // and nothing is proposed.
            if (pressed.getHours() * 60 + pressed.getMinutes() >= 23 * 60 + 58 || released.getDate() !== pressed.getDate()) {
                compare(info.timeInfoCount, before + testHost.editorRequests())
                return
            }
            compare(info.timeInfoCount, before + 1)
            compare(testHost.editorRequests(), 1)
            compare(testHost.editorWholeDay(), false)
        }

        function test_editOpensTheEditorForTheSelectedSlot() {
            const info = freshDate()
            const slot = testHost.addSlot(DateInfoDefs.DIT_Date, info.date, 600, 660, KvTimeInfoDefs.TIT_Url, "edit me", "")
            slot.selected = true
            kvcmgr.checkMenuEnabled()
            tryVerify(() => bar.editButton.enabled)
            click(bar.editButton)
            compare(testHost.editorRequests(), 1)
            verify(testHost.editorTimeInfo() === slot)
        }

        function test_deleteRemovesTheSelectionAsOneStep() {
            const info = freshDate()
            const a = testHost.addSlot(DateInfoDefs.DIT_Date, info.date, 600, 660, KvTimeInfoDefs.TIT_Url, "a", "")
            const b = testHost.addSlot(DateInfoDefs.DIT_Date, info.date, 700, 760, KvTimeInfoDefs.TIT_Url, "b", "")
            testHost.addSlot(DateInfoDefs.DIT_Date, info.date, 800, 860, KvTimeInfoDefs.TIT_Url, "c", "")
            a.selected = true
            b.selected = true
            kvcmgr.checkMenuEnabled()
            tryVerify(() => bar.removeButton.enabled)
            const undoBefore = testHost.undoCount()
            click(bar.removeButton)
            compare(info.timeInfoCount, 1)
            compare(testHost.undoCount(), undoBefore + 1)
            kvcmgr.undo()
            tryCompare(info, "timeInfoCount", 3)
        }

        function test_moveToSelectedDate() {
            const info = freshDate()
            moveSpy.clear()
            click(bar.removeToSelectedButton)
            // Focusing the date again may announce it as well: every announcement names it.
            verify(moveSpy.count >= 1)
            for (let i = 0; i < moveSpy.count; ++i)
                compare(testHost.dateText(moveSpy.signalArguments[i][0]), testHost.dateText(info.date))
        }

        function test_countToolTipFollowsThePointer() {
            const item = bar.timeInfoCountItem
            mouseMove(item, item.width / 2, item.height / 2)
            tryVerify(() => item.toolTipVisible)
            compare(item.toolTip.text, "Number of Timed Schedules")
            mouseMove(bar, 5, 5)
            tryVerify(() => !item.toolTipVisible)
        }

        function test_narrowBarKeepsTheButtonsAtTheirEnds() {
            bar.parent.width = 150
            waitForRendering(bar)
            compare(bar.addButton.x, 0)
            compare(bar.removeButton.x, 48)
            fuzzyCompare(bar.timeInfoCountItem.x + bar.timeInfoCountItem.width, bar.width, 1)
            fuzzyCompare(bar.removeToSelectedButton.x + 24, bar.timeInfoCountItem.x, 1)
        }
    }
}
