import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvanta.Control
import KvTest

Item {
    id: page
    width: 800
    height: 700

    readonly property var days: {
        const list = []
        for (let i = 1; i <= 31; ++i)
            list.push({ displayName: String(i), name: i })
        return list
    }

    Component {
        id: boxComponent
        KvComboBox { x: 100; y: 300; width: 160 }
    }

    Component {
        id: localeComponent
        TestLocaleModel { names: ["Afrikaans", "Albanian", "Bengali", "Chinese", "English", "Estonian", "Japanese"] }
    }

    SignalSpy { id: indexSpy; signalName: "currentIndexChanged" }

    TestCase {
        name: "ComboBox"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function makeBox(props) {
            const box = createTemporaryObject(boxComponent, page, props || {})
            indexSpy.target = box
            indexSpy.clear()
            return box
        }

        function openList(box) {
            mouseClick(box.baseControl)
            tryCompare(box.popupWindow, "visible", true)
            tryCompare(box.invisiblePopup, "opened", true)
            // The unfolding takes 100 ms.
            wait(150)
        }

        function closed(box) {
            tryCompare(box.popupWindow, "visible", false)
            tryCompare(box.invisiblePopup, "visible", false)
        }

        function rowItem(box, i) {
            const items = box.listView.contentItem.children
            for (let k = 0; k < items.length; ++k) {
                if (items[k].objectName === "comboRow" + i)
                    return items[k]
            }
            return null
        }

        function test_currentRowLiesOverTheField() {
            const box = makeBox({ currentIndex: 3 })
            openList(box)
            const p = box.baseControl.mapToGlobal(0, 0)
            const w = box.popupWindow
            compare(w.x, Math.round(p.x) - 13)
            compare(w.y, Math.round(p.y) - 13 - 32 * 3)
            compare(w.width, 160 + 28)
            compare(w.height, 32 * 20 + 28)
            const r = rowItem(box, 3)
            verify(r)
            compare(Math.round(r.mapToGlobal(0, 0).y), Math.round(p.y))
            compare(Math.round(r.mapToGlobal(0, 0).x), Math.round(p.x))
            compare(r.width, 160)
            compare(box.listView.currentIndex, 3)
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_rowsShowTheirTexts_data() {
            return [
                { tag: "list model", model: undefined, row: 3, text: "3 item" },
                { tag: "array of objects", model: [{ displayName: "Sunday" }, { displayName: "Monday" }], row: 1, text: "Monday" },
                { tag: "item model", model: "locale", row: 2, text: "Bengali" }
            ]
        }

        function test_rowsShowTheirTexts(data) {
            const props = {}
            if (data.model === "locale")
                props.model = createTemporaryObject(localeComponent, page)
            else if (data.model !== undefined)
                props.model = data.model
            const box = makeBox(props)
            openList(box)
            const r = rowItem(box, data.row)
            compare(findChild(r, "comboRowLabel").text, data.text)
            box.currentIndex = data.row
            compare(box.baseControl.displayText, data.text)
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_withoutCurrentRowTheListStartsUnderTheField() {
            const box = makeBox({ model: page.days.slice(0, 5), currentIndex: -1 })
            openList(box)
            const p = box.baseControl.mapToGlobal(0, 0)
            compare(Math.round(rowItem(box, 0).mapToGlobal(0, 0).y), Math.round(p.y) + 32)
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_tallListIsCutToTheScreen() {
            const many = []
            for (let i = 0; i < 100; ++i)
                many.push({ displayName: "Row " + i, name: i })
            const box = makeBox({ model: many, currentIndex: 40, y: 40 })
            openList(box)
            const w = box.popupWindow
            const screenTop = w.screen.virtualY
            const screenBottom = screenTop + w.screen.height
            compare(w.y, screenTop)
            compare(w.y + w.height, screenBottom - 48)
            const p = box.baseControl.mapToGlobal(0, 0)
            compare(Math.round(rowItem(box, 40).mapToGlobal(0, 0).y), Math.round(p.y))
            verify(box.listView.contentY > 0)
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_longListCreatesOnlyTheRowsInView() {
            const many = []
            for (let i = 0; i < 300; ++i)
                many.push({ displayName: "Territory " + i, name: i })
            const box = makeBox({ model: many, currentIndex: 150 })
            openList(box)
            let rows = 0
            const items = box.listView.contentItem.children
            for (let k = 0; k < items.length; ++k) {
                if (items[k].objectName.startsWith("comboRow"))
                    ++rows
            }
            verify(rows < 50, "rows created: " + rows)
            verify(box.popupWindow.height <= box.popupWindow.screen.height - 48)
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_stripsScrollTheListAndKeepItsBarShown() {
            const many = []
            for (let i = 0; i < 100; ++i)
                many.push({ displayName: "Row " + i })
            const box = makeBox({ model: many, currentIndex: 0 })
            openList(box)
            const upper = box.upperScrollButton
            const lower = box.lowerScrollButton
            tryCompare(lower, "opacity", 1)
            compare(upper.opacity, 0)
            const handle = box.listView.ScrollBar.vertical.contentItem
            mouseMove(lower, lower.width / 2, lower.height / 2)
            tryVerify(function () { return lower.hovered })
            tryVerify(function () { return box.listView.contentY >= 64 }, 10000)
            tryCompare(handle, "opacity", 1)
            tryCompare(upper, "opacity", 1)
            compare(box.currentIndex, 0, "scrolling picks nothing")
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_arrowKeysStayInsideTheList() {
            const box = makeBox({ model: page.days.slice(0, 4), currentIndex: 0 })
            openList(box)
            keyClick(Qt.Key_Up)
            compare(box.listView.currentIndex, 0)
            keyClick(Qt.Key_Right)
            compare(box.listView.currentIndex, 3)
            keyClick(Qt.Key_Down)
            compare(box.listView.currentIndex, 3)
            keyClick(Qt.Key_Left)
            compare(box.listView.currentIndex, 0)
            keyClick(Qt.Key_Down)
            compare(box.listView.currentIndex, 1)
            compare(box.currentIndex, 0, "moving the highlight picks nothing")
            keyClick(Qt.Key_Escape)
            closed(box)
            compare(box.currentIndex, 0)
            compare(indexSpy.count, 0)
            openList(box)
            compare(box.listView.currentIndex, 0, "the next opening starts at the box's row")
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_rightOnAnEmptyListLeavesNoCurrentRow() {
            const box = makeBox({ model: [] })
            openList(box)
            compare(box.popupWindow.height, 28)
            keyClick(Qt.Key_Right)
            compare(box.listView.currentIndex, -1)
            keyClick(Qt.Key_Left)
            compare(box.listView.currentIndex, -1)
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_nullModelOpensAnEmptyFrame() {
            const box = makeBox({ model: null })
            compare(box.baseControl.displayText, "")
            openList(box)
            compare(box.popupWindow.height, 28)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_keyPicksOnRelease_data() {
            return [{ tag: "space", key: Qt.Key_Space }, { tag: "return", key: Qt.Key_Return },
                    { tag: "enter", key: Qt.Key_Enter }]
        }

        function test_keyPicksOnRelease(data) {
            const box = makeBox({ currentIndex: 2 })
            openList(box)
            keyClick(Qt.Key_Down)
            keyPress(data.key)
            const r = rowItem(box, 3)
            tryCompare(r, "state", "pressed")
            compare(box.currentIndex, 2, "nothing picked while held")
            verify(box.popupWindow.visible)
            keyRelease(data.key)
            compare(box.currentIndex, 3)
            compare(indexSpy.count, 1)
            closed(box)
            tryVerify(function () { return box.baseControl.activeFocus }, 1000, "the focus returns to the field")
        }

        function test_typeAheadCollectsWithin500ms() {
            const box = makeBox({ model: page.days, currentIndex: 0 })
            openList(box)
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_5)
            compare(box.listView.currentIndex, 14)
            compare(box.listView.keyPressedChars, "15")
            wait(550)
            keyClick(Qt.Key_2)
            compare(box.listView.keyPressedChars, "2")
            compare(box.listView.currentIndex, 19, "the first row after the current one starting with 2")
            keyClick(Qt.Key_Escape)
            closed(box)
            compare(box.currentIndex, 0)
        }

        function test_typeAheadSearchesAfterTheCurrentRowThenWraps() {
            const years = [{ displayName: "2024" }, { displayName: "2025" }, { displayName: "2026" }]
            const box = makeBox({ model: years, currentIndex: 1 })
            openList(box)
            const seen = []
            for (const key of [Qt.Key_2, Qt.Key_0, Qt.Key_2, Qt.Key_5]) {
                keyClick(key)
                seen.push(box.listView.currentIndex)
            }
            compare(seen, [2, 0, 1, 1])
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_typeAheadIsUpperCaseAndCaseSensitive() {
            const names = [{ displayName: "Monday" }, { displayName: "Sunday" }, { displayName: "Saturday" },
                           { displayName: "sunny" }]
            const box = makeBox({ model: names, currentIndex: 0 })
            openList(box)
            keyClick(Qt.Key_S)
            compare(box.listView.currentIndex, 1)
            keyClick(Qt.Key_U)
            compare(box.listView.currentIndex, 1, "SU matches neither Sunday nor Saturday")
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_typeAheadAsksTheModelFirst() {
            const model = createTemporaryObject(localeComponent, page)
            const box = makeBox({ model: model, currentIndex: 0 })
            openList(box)
            keyClick(Qt.Key_E)
            compare(box.listView.currentIndex, 4)
            keyClick(Qt.Key_S)
            compare(box.listView.currentIndex, 5)
            compare(JSON.stringify(model.calls), JSON.stringify([["E", 0], ["ES", 4]]))
            wait(550)
            keyClick(Qt.Key_Z)
            compare(box.listView.currentIndex, 5, "-1 leaves the current row")
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_defaultRowIsMarked() {
            const model = createTemporaryObject(localeComponent, page)
            model.defaultIndex = 2
            const box = makeBox({ model: model, currentIndex: 2 })
            const fieldDot = findChild(box.baseControl.contentItem, "fieldDefaultDot")
            verify(fieldDot.visible)
            box.currentIndex = 1
            verify(!fieldDot.visible)
            compare(box.baseControl.displayText, "Albanian")
        }

        function test_mouseHoverMovesAndReleasePicks() {
            const box = makeBox({ model: page.days.slice(0, 6), currentIndex: 1 })
            openList(box)
            const r = rowItem(box, 4)
            mouseMove(r, 30, 16)
            tryCompare(box.listView, "currentIndex", 4)
            compare(box.currentIndex, 1)
            mousePress(r, 30, 16)
            mouseRelease(r, 30, 16)
            compare(box.currentIndex, 4)
            closed(box)
        }

        function test_keysHoldTheMouseOff() {
            const box = makeBox({ model: page.days.slice(0, 6), currentIndex: 1 })
            openList(box)
            keyClick(Qt.Key_Down)
            verify(!box.listView.mouseEnabled)
            mouseMove(rowItem(box, 5), 30, 16)
            compare(box.listView.currentIndex, 2, "a row under the pointer does not take over")
            tryCompare(box.listView, "mouseEnabled", true, 1000)
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_clickOnTheFieldCloses_andReopensDuringFadeOut() {
            const box = makeBox()
            openList(box)
            mouseClick(box.baseControl)
            tryCompare(box.invisiblePopup, "visible", false)
            mouseClick(box.baseControl)
            tryCompare(box.invisiblePopup, "opened", true)
            wait(300)
            verify(box.popupWindow.visible)
            compare(box.popupWindow.opacity, 1)
            keyClick(Qt.Key_Escape)
            closed(box)
        }

        function test_pressOutsideTheFieldCloses() {
            const box = makeBox()
            openList(box)
            mouseClick(page, 700, 650)
            closed(box)
        }

        function test_managerSignalsClose_data() {
            return [{ tag: "title bar", signal: "windowTitleBarPressed" }, { tag: "focus out", signal: "windowFocusOut" }]
        }

        function test_managerSignalsClose(data) {
            const box = makeBox()
            openList(box)
            compare(CbManager.popupWindow, box.popupWindow)
            CbManager[data.signal]()
            closed(box)
            tryCompare(CbManager, "popupWindow", null)
        }

        function test_hostMoveCarriesTheListWindow() {
            const box = makeBox()
            openList(box)
            const x = box.popupWindow.x
            const y = box.popupWindow.y
            CbManager.windowMoved(Qt.point(10, 10), Qt.point(40, 25))
            compare(box.popupWindow.x, x + 30)
            compare(box.popupWindow.y, y + 15)
            CbManager.popupWindowLostFocus(box.popupWindow)
            closed(box)
        }

        function test_withoutManagerTheListStillWorks() {
            const box = makeBox({ mgr: null, model: page.days.slice(0, 3) })
            openList(box)
            compare(CbManager.popupWindow, null)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            compare(box.currentIndex, 1)
            closed(box)
        }

        function test_autoResizeFitsTheWidestText() {
            const box = makeBox({ autoResize: true, model: [{ displayName: "a" }] })
            compare(box.width, 84)
            metrics.font = box.font
            metrics.text = "A rather long territory name"
            box.model = [{ displayName: "short" }, { displayName: metrics.text }]
            compare(box.width, Math.max(84, metrics.boundingRect.width + 44))
            box.model = null
            compare(box.width, 84)
        }

        TextMetrics { id: metrics }
    }
}
