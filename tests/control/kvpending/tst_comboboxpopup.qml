import QtQuick
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 600
    height: 600

    // Any object with the four members serves as the combo box.
    Component {
        id: boxComponent
        QtObject {
            property var model: null
            property int currentIndex: 0
            property string textRole: "displayName"
            property real width: 150
        }
    }
    Component {
        id: fruitModelComponent
        ListModel {
            property int defaultIndex: 2
            property var calls: []
            function getIndexStartsWith(str, currentIndex) {
                calls.push([str, currentIndex])
                const matches = []
                for (let i = 0; i < count; ++i) {
                    if (get(i).displayName.toUpperCase().indexOf(str) === 0)
                        matches.push(i)
                }
                if (matches.length === 0)
                    return -1
                const at = matches.indexOf(currentIndex)
                return at < 0 ? matches[0] : matches[(at + 1) % matches.length]
            }
            ListElement { displayName: "Apple" }
            ListElement { displayName: "Banana" }
            ListElement { displayName: "Blueberry" }
            ListElement { displayName: "Cherry" }
            ListElement { displayName: "Blackcurrant" }
        }
    }
    Component {
        id: popupComponent
        KvComboBoxPopup {}
    }
    // An owner that opens its popup on a Return press and hands it the focus.
    Component {
        id: ownerComponent
        FocusScope {
            id: owner
            width: 200
            height: 40
            focus: true
            property var box: null
            property alias popup: popup
            Keys.onReturnPressed: {
                popup.open()
                popup.forceActiveFocus()
            }
            KvComboBoxPopup {
                id: popup
                comboBox: owner.box
                y: 40
            }
        }
    }

    TestCase {
        name: "ComboBoxPopup"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function makeBox(model, index) {
            return createTemporaryObject(boxComponent, page, { model: model, currentIndex: index })
        }

        function test_sizeFollowsTheModelWithoutBound_data() {
            return [
                { tag: "no combo box", model: undefined, width: 200, height: 44 },
                { tag: "empty", model: [], width: 178, height: 44 },
                { tag: "one", model: [{ displayName: "a" }], width: 178, height: 60 },
                { tag: "ten", model: Array.from({ length: 10 }, (v, i) => ({ displayName: "item " + i })), width: 178, height: 348 },
                { tag: "no count members", model: {}, width: 178, height: 44 }
            ]
        }

        function test_sizeFollowsTheModelWithoutBound(data) {
            const box = data.model === undefined ? null : makeBox(data.model, 0)
            const popup = createTemporaryObject(popupComponent, page, { comboBox: box })
            compare(popup.implicitWidth, data.width)
            compare(popup.implicitHeight, data.height)
        }

        function test_mouseHoverAndPickOnRelease() {
            const model = createTemporaryObject(fruitModelComponent, page)
            const box = makeBox(model, 0)
            const popup = createTemporaryObject(popupComponent, page, { comboBox: box })
            popup.open()
            tryCompare(popup, "opened", true)
            const list = popup.listView
            tryVerify(function () { return list.itemAtIndex(3) !== null })
            const row = list.itemAtIndex(3)
            mouseMove(row, 20, 10)
            tryCompare(list, "currentIndex", 3)
            // Press on a row, drag off it and release elsewhere: the pressed row is chosen.
            mousePress(row, 20, 10)
            mouseMove(list.itemAtIndex(1), 20, 10)
            mouseRelease(list.itemAtIndex(1), 20, 10)
            compare(box.currentIndex, 3)
            tryCompare(popup, "visible", false)
        }

        function test_keysLettersAndMouseHoldOff() {
            const model = createTemporaryObject(fruitModelComponent, page)
            const box = makeBox(model, 0)
            const popup = createTemporaryObject(popupComponent, page, { comboBox: box })
            mouseMove(page, page.width - 2, page.height - 2)
            popup.open()
            tryCompare(popup, "opened", true)
            popup.forceActiveFocus()
            const list = popup.listView
            tryVerify(function () { return list.itemAtIndex(4) !== null })
            keyClick(Qt.Key_B)
            compare(list.currentIndex, 1)
            keyClick(Qt.Key_B, Qt.ShiftModifier)
            compare(list.currentIndex, 2)
            compare(model.calls[1][0], "B")
            compare(model.calls[1][1], 1)
            // Within 332 ms the pointer does not take the current row; afterwards it does.
            mouseMove(list.itemAtIndex(4), 20, 10)
            compare(list.currentIndex, 2)
            wait(400)
            mouseMove(list.itemAtIndex(3), 20, 10)
            compare(list.currentIndex, 3)
            keyClick(Qt.Key_Right)
            compare(list.currentIndex, 4)
            keyClick(Qt.Key_Left)
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_Up)
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, 1)
            // Escape closes without touching the combo box.
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
            compare(box.currentIndex, 0)
        }

        // The Return whose press opened the popup must not pick on its release.
        function test_releaseWithoutOwnPressPicksNothing() {
            const model = createTemporaryObject(fruitModelComponent, page)
            const box = makeBox(model, 1)
            const owner = createTemporaryObject(ownerComponent, page, { box: box })
            // The pointer away from the rows, so that none takes the current row.
            mouseMove(page, page.width - 2, page.height - 2)
            owner.forceActiveFocus()
            keyPress(Qt.Key_Return)
            tryCompare(owner.popup, "opened", true)
            keyRelease(Qt.Key_Return)
            verify(owner.popup.visible)
            compare(box.currentIndex, 1)
            compare(owner.popup.listView.currentIndex, 1)
            keyClick(Qt.Key_Down)
            keyPress(Qt.Key_Space)
            verify(owner.popup.listView.acceptKeyPressed)
            keyRelease(Qt.Key_Space)
            compare(box.currentIndex, 2)
            tryCompare(owner.popup, "visible", false)
        }

        function test_marksAndLooks() {
            const model = createTemporaryObject(fruitModelComponent, page)
            const box = makeBox(model, 1)
            const popup = createTemporaryObject(popupComponent, page, { comboBox: box })
            mouseMove(page, page.width - 2, page.height - 2)
            popup.open()
            tryCompare(popup, "opened", true)
            const list = popup.listView
            tryVerify(function () { return list.itemAtIndex(3) !== null })
            const chosen = list.itemAtIndex(1)
            compare(chosen.state, "hovered")
            tryCompare(findChild(chosen, "itemMark"), "height", 16)
            verify(findChild(chosen, "itemMark").visible)
            verify(findChild(list.itemAtIndex(2), "defaultDot").visible)
            verify(!findChild(list.itemAtIndex(1), "defaultDot").visible)
            mouseMove(list.itemAtIndex(3), 20, 10)
            tryCompare(list, "currentIndex", 3)
            compare(chosen.state, "selected")
            verify(!findChild(list.itemAtIndex(3), "itemMark").visible)
            popup.close()
        }

        function test_shortPopupScrolls() {
            const box = makeBox(Array.from({ length: 20 }, (v, i) => ({ displayName: "item " + i })), 0)
            const popup = createTemporaryObject(popupComponent, page, { comboBox: box, height: 150 })
            popup.open()
            tryCompare(popup, "opened", true)
            const lower = findChild(popup.contentItem, "scrollButtonLower")
            verify(lower)
            tryVerify(function () { return lower.opacity > 0 })
        }
    }
}
