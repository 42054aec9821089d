import QtQuick
import QtTest
import Korvanta.Control
import KvTest

Item {
    id: page
    width: 600
    height: 500

    Component {
        id: modelComponent
        TestNameModel { names: ["Alpha", "Bravo", "Charlie", "Delta", "Echo"] }
    }

    Component {
        id: listComponent
        KvListView { x: 20; y: 20; width: 300; height: 200 }
    }

    Component {
        id: plainModelComponent
        ListModel {
            ListElement { name: "One"; selected: false }
            ListElement { name: "Two"; selected: false }
        }
    }

    Component {
        id: probeComponent
        Rectangle { x: 400; y: 20; width: 60; height: 30; activeFocusOnTab: true }
    }

    SignalSpy { id: contextSpy; signalName: "requestContextMenu" }
    SignalSpy { id: doubleSpy; signalName: "itemDoubleClicked" }

    TestCase {
        name: "ListView"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function makeList(withModel) {
            const model = withModel === false ? null : createTemporaryObject(modelComponent, page)
            const list = createTemporaryObject(listComponent, page, { model: model })
            contextSpy.target = list
            contextSpy.clear()
            doubleSpy.target = list
            doubleSpy.clear()
            if (model)
                tryVerify(function () { return row(list, 4) !== null })
            return list
        }

        // The row item of index i in the inner list.
        function row(list, i) {
            const items = list.listView.contentItem.children
            for (let k = 0; k < items.length; ++k) {
                if (items[k].index === i && items[k].name !== undefined)
                    return items[k]
            }
            return null
        }

        function selectedRows(model) {
            const rows = []
            for (let i = 0; i < model.count; ++i) {
                if (model.isSelected(i))
                    rows.push(i)
            }
            return rows
        }

        function clickRow(list, i, modifiers, button) {
            mouseClick(row(list, i), 40, 12, button || Qt.LeftButton, modifiers || Qt.NoModifier)
        }

        function test_emptyTextFollowsTheModelCount() {
            const list = makeList(false)
            const label = findChild(list, "noDataLabel")
            verify(label.visible)
            compare(label.text, "No Data")
            const model = createTemporaryObject(modelComponent, page, { names: [] })
            list.model = model
            verify(label.visible)
            model.names = ["Only"]
            verify(!label.visible)
            list.noDataText = "No Triggers"
            compare(label.text, "No Triggers")
        }

        function test_pressRules_data() {
            return [
                { tag: "plain click selects alone", before: [0, 2], current: 0, click: 3, mods: Qt.NoModifier,
                  selected: [3], after: 3 },
                { tag: "ctrl on the only selected row", before: [1], current: 1, click: 1, mods: Qt.ControlModifier,
                  selected: [], after: 1 },
                { tag: "ctrl on one of several", before: [0, 4, 2], current: 2, click: 2, mods: Qt.ControlModifier,
                  selected: [0, 4], after: 4 },
                { tag: "ctrl adds", before: [0], current: 0, click: 3, mods: Qt.ControlModifier,
                  selected: [0, 3], after: 3 },
                { tag: "shift selects a range, marker stays", before: [1], current: 1, click: 3, mods: Qt.ShiftModifier,
                  selected: [1, 2, 3], after: 1 },
                { tag: "shift with nothing selected", before: [], current: 0, click: 2, mods: Qt.ShiftModifier,
                  selected: [2], after: 0 },
                { tag: "ctrl wins over shift", before: [0], current: 0, click: 3, mods: Qt.ControlModifier | Qt.ShiftModifier,
                  selected: [0, 3], after: 3 }
            ]
        }

        function test_pressRules(data) {
            const list = makeList()
            const model = list.model
            for (const r of data.before)
                model.addSelection(r)
            list.currentIndex = data.current
            clickRow(list, data.click, data.mods)
            compare(selectedRows(model), data.selected)
            compare(list.currentIndex, data.after)
            verify(list.listView.activeFocus)
        }

        function test_spaceActsOnTheCurrentRow_data() {
            return [
                { tag: "space", mods: Qt.NoModifier, before: [0], selected: [2] },
                { tag: "ctrl+space toggles off", mods: Qt.ControlModifier, before: [2], selected: [] },
                { tag: "ctrl+space adds", mods: Qt.ControlModifier, before: [0], selected: [0, 2] },
                { tag: "shift+space ranges", mods: Qt.ShiftModifier, before: [0], selected: [0, 1, 2] }
            ]
        }

        function test_spaceActsOnTheCurrentRow(data) {
            const list = makeList()
            clickRow(list, 2)
            const model = list.model
            model.setSelection(data.before[0])
            for (let i = 1; i < data.before.length; ++i)
                model.addSelection(data.before[i])
            list.currentIndex = 2
            keyClick(Qt.Key_Space, data.mods)
            compare(selectedRows(model), data.selected)
        }

        function test_spaceNeverReachesKeyPressed() {
            const list = makeList()
            const keys = []
            list.keyPressed.connect(function (event) { keys.push(event.key) })
            clickRow(list, 0)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Home)
            compare(keys, [Qt.Key_Home])
        }

        function test_upAndDownMoveTheCurrentRowWithoutWrap() {
            const list = makeList()
            clickRow(list, 0)
            keyClick(Qt.Key_Up)
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, 2)
            compare(selectedRows(list.model), [0], "arrows leave the selection")
            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Down)
            compare(list.currentIndex, 4)
        }

        function test_acceptedKeyIsNotHandledByTheList() {
            const list = makeList()
            list.keyPressed.connect(function (event) {
                if (event.key === Qt.Key_Down && (event.modifiers & Qt.ControlModifier))
                    event.accepted = true
            })
            clickRow(list, 1)
            keyClick(Qt.Key_Down, Qt.ControlModifier)
            compare(list.currentIndex, 1)
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, 2)
        }

        function test_rightClickRequestsAMenuOnly() {
            const list = makeList()
            clickRow(list, 0)
            clickRow(list, 3, Qt.NoModifier, Qt.RightButton)
            compare(contextSpy.count, 1)
            compare(selectedRows(list.model), [0])
            compare(list.currentIndex, 0)
            mouseClick(list, 100, 190, Qt.RightButton)
            compare(contextSpy.count, 2)
        }

        function test_ctrlDoubleClickLeavesTheRowAloneSelected() {
            const list = makeList()
            clickRow(list, 0)
            mouseDoubleClickSequence(row(list, 2), 40, 12, Qt.LeftButton, Qt.ControlModifier)
            compare(selectedRows(list.model), [2])
            compare(doubleSpy.count, 1)
            compare(doubleSpy.signalArguments[0][0], 2)
        }

        function test_tabLeavesTheListInOnePress() {
            const list = makeList()
            const after = createTemporaryObject(probeComponent, page)
            const before = createTemporaryObject(probeComponent, page, { y: 300 })
            list.KeyNavigation.tab = after
            list.KeyNavigation.backtab = before
            clickRow(list, 1)
            keyClick(Qt.Key_Tab)
            verify(after.activeFocus, "Tab goes to the user's target")
            list.forceActiveFocus()
            verify(list.listView.activeFocus)
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(before.activeFocus, "Backtab goes to the user's target")
        }

        function test_focusLooks() {
            const list = makeList()
            const probe = createTemporaryObject(probeComponent, page)
            clickRow(list, 1)
            tryCompare(list.border, "width", 2)
            compare(String(list.border.color), String(list.palette.accent))
            const marker = list.listView.highlightItem.children[0]
            compare(marker.opacity, 1)
            probe.forceActiveFocus()
            compare(marker.opacity, 0.3)
            tryCompare(list.border, "width", 1)
        }

        function test_rowsShowSelectionAndHover() {
            const list = makeList()
            clickRow(list, 1)
            mouseMove(page, 590, 490)
            const selectedRow = row(list, 1)
            const other = row(list, 3)
            tryCompare(selectedRow, "state", "selected")
            compare(other.state, "")
            mouseMove(other, 40, 12)
            tryCompare(other, "state", "hovered")
            mouseMove(selectedRow, 40, 12)
            tryCompare(selectedRow, "state", "hovered")
            tryCompare(findChild(selectedRow, "rowBackground"), "color", list.palette.pressed)
        }

        function holdAndDrag(list, from, steps) {
            const r = row(list, from)
            const start = r.mapToItem(page, 40, 12)
            mousePress(page, start.x, start.y)
            wait(Qt.styleHints.mousePressAndHoldInterval + 200)
            for (let i = 1; i <= steps.length; ++i) {
                mouseMove(page, start.x, start.y + steps[i - 1])
                wait(130)
            }
            const end = steps.length ? steps[steps.length - 1] : 0
            mouseRelease(page, start.x, start.y + end)
        }

        function test_dragReordersAndAnnouncesOnce() {
            const list = makeList()
            const model = list.model
            holdAndDrag(list, 0, [6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78])
            compare(model.names, ["Bravo", "Charlie", "Delta", "Alpha", "Echo"])
            compare(model.itemsMovedCount, 1)
            compare(selectedRows(model), [3])
            tryCompare(row(list, 3), "y", 72)
            verify(list.listView.interactive, "flicking is back on")
        }

        function test_dragBackToTheStartAnnouncesNothing() {
            const list = makeList()
            const model = list.model
            holdAndDrag(list, 1, [6, 12, 18, 24, 30, 36, 30, 24, 18, 12, 6, 0])
            compare(model.names, ["Alpha", "Bravo", "Charlie", "Delta", "Echo"])
            compare(model.itemsMovedCount, 0)
        }

        function test_heldRowShowsItsArrowsWhereNeighboursAllow() {
            const list = makeList()
            const first = row(list, 0)
            const start = first.mapToItem(page, 40, 12)
            mousePress(page, start.x, start.y)
            wait(Qt.styleHints.mousePressAndHoldInterval + 200)
            mouseMove(page, start.x, start.y + 3)
            tryCompare(first, "state", "dragging")
            verify(!findChild(first, "upperDragArrow").visible)
            verify(findChild(first, "lowerDragArrow").visible)
            mouseRelease(page, start.x, start.y + 3)
            verify(!findChild(row(list, 4), "lowerDragArrow").visible)
        }

        function test_modelWithoutSelectionFunctions() {
            const model = createTemporaryObject(plainModelComponent, page)
            const list = createTemporaryObject(listComponent, page, { model: model })
            tryVerify(function () { return row(list, 1) !== null })
            clickRow(list, 0)
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_Space, Qt.ControlModifier)
            compare(list.currentIndex, 0, "no addSelection: nothing but the current row")
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, 1)
            compare(model.get(0).selected, false)
        }

        function test_nullModelIgnoresKeys() {
            const list = makeList(false)
            list.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, -1)
        }
    }
}
