import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 600
    height: 400

    TextMetrics {
        id: metrics
    }

    Component {
        id: fieldComponent
        KvTextField {}
    }
    Component {
        id: extraItemsComponent
        KvTextField {
            property alias extra: extra
            KvMenuItem {
                id: extra
                text: "Open in File Browser"
            }
        }
    }
    Component {
        id: inputComponent
        KvTextInput {
            width: 120
            height: 28
        }
    }
    Component {
        id: focusScopeComponent
        Item {
            property alias scope: scope
            property alias input: input
            property alias other: other
            FocusScope {
                id: scope
                width: 100
                height: 30
                KvTextInput {
                    id: input
                    focus: true
                    width: 100
                    height: 30
                }
            }
            Item {
                id: other
                y: 40
                width: 10
                height: 10
                focus: true
            }
        }
    }

    TestCase {
        name: "TextInputs"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_editMenuEntriesFollowTheField() {
            const field = createTemporaryObject(fieldComponent, page, { text: "abc" })
            const menu = field.editMenu
            const texts = []
            for (let i = 0; i < 5; ++i)
                texts.push(menu.itemAt(i).text)
            compare(texts, ["Undo", "Redo", "Cut", "Copy", "Paste"])
            verify(!menu.itemAt(0).enabled)
            verify(!menu.itemAt(1).enabled)
            verify(!menu.itemAt(2).enabled)
            verify(!menu.itemAt(3).enabled)
            field.select(0, 1)
            verify(menu.itemAt(2).enabled)
            verify(menu.itemAt(3).enabled)
            field.deselect()
            verify(!menu.itemAt(2).enabled)
            field.insert(3, "d")
            verify(menu.itemAt(0).enabled)
            field.undo()
            verify(menu.itemAt(1).enabled)
        }

        // The entries name their standard keys but carry no shortcut of their own.
        function test_editMenuShowsKeysWithoutShortcuts() {
            const field = createTemporaryObject(fieldComponent, page)
            const menu = field.editMenu
            const keys = [StandardKey.Undo, StandardKey.Redo, StandardKey.Cut, StandardKey.Copy, StandardKey.Paste]
            let widestLabel = 0
            for (let i = 0; i < 5; ++i) {
                const item = menu.itemAt(i)
                compare(item.shortcutDisplayText, FpManager.shortcutText(keys[i]))
                verify(item.shortcutDisplayText !== "")
                compare(String(item.action.shortcut === undefined ? "" : item.action.shortcut), "")
                widestLabel = Math.max(widestLabel, item.labelWidth)
            }
            fuzzyCompare(menu.columns.label, widestLabel + 64, 0.01)
        }

        function test_additionalItemsAndFixedHeight() {
            const field = createTemporaryObject(extraItemsComponent, page)
            const menu = field.editMenu
            const base = menu.count
            field.additionalMenuItems = [field.extra]
            compare(menu.count, base + 1)
            compare(menu.itemAt(base), field.extra)
            menu.open()
            tryCompare(menu, "opened", true)
            verify(menu.itemAt(base - 1).visible)
            verify(menu.itemAt(base - 1).height > 0)
            menu.close()
            tryCompare(menu, "visible", false)
            const fixed = menu.menuHeight
            let sum = 0
            for (let i = 0; i < menu.count; ++i)
                sum += menu.itemAt(i).implicitHeight
            compare(fixed, sum)
            field.additionalMenuItems = []
            compare(menu.count, base)
            menu.open()
            tryCompare(menu, "opened", true)
            verify(!menu.itemAt(base - 1).visible)
            compare(menu.itemAt(base - 1).height, 0)
            // Worked out again for the items as they are now, the hidden separator included.
            let now = 0
            for (let i = 0; i < menu.count; ++i)
                now += menu.itemAt(i).implicitHeight
            compare(menu.menuHeight, now)
            verify(now < fixed)
            menu.close()
            tryCompare(menu, "visible", false)
            compare(field.addedMenuItems.length, 0)
        }

        function test_textOverflowAtWidthLessPaddings() {
            const field = createTemporaryObject(fieldComponent, page, { width: 100 })
            metrics.font = field.font
            let text = ""
            while (true) {
                metrics.text = text + "m"
                if (metrics.advanceWidth > 76)
                    break
                text += "m"
            }
            field.text = text
            verify(!field.textOverFlow)
            field.text = text + "m"
            verify(field.textOverFlow)
        }

        function test_borderFollowsHoverAndFocus() {
            const field = createTemporaryObject(fieldComponent, page, { x: 10, y: 10 })
            compare(field.state, "")
            mouseMove(field, 20, 10)
            tryCompare(field, "state", "hovered")
            field.forceActiveFocus()
            tryCompare(field, "state", "focus")
            tryCompare(field, "borderWidth", 2)
            compare(field.borderColor, field.palette.accent)
            field.enabled = false
            compare(field.opacity, 0.3)
            verify(field.state !== "focus" && field.state !== "hovered")
        }

        function test_disabledFieldOpensNoMenu() {
            const field = createTemporaryObject(fieldComponent, page, { enabled: false })
            mouseClick(field, 10, 10, Qt.RightButton)
            wait(50)
            verify(!field.editMenu.visible)
        }

        function test_heldKeyKeepsTheCursorLit() {
            const field = createTemporaryObject(fieldComponent, page)
            field.forceActiveFocus()
            keyPress(Qt.Key_A)
            verify(field.isKeyPressed)
            // The cursor stays shown through several ticks while the key is down.
            wait(1100)
            const delegate = findChild(field, "textCursor")
            verify(delegate !== null)
            verify(delegate.visible)
            keyRelease(Qt.Key_A)
            verify(!field.isKeyPressed)
            compare(field.text, "a")
            // After the release it blinks again: hidden at some tick within the next second.
            tryVerify(function () { return !delegate.visible }, 1200)
        }

        // The cursor blinks by a timer that runs only while the field has focus.
        function test_cursorBlinksOnlyWithFocus() {
            const field = createTemporaryObject(fieldComponent, page)
            // The cursor, and with it the timer, is made when focus first comes.
            field.forceActiveFocus()
            const blink = findChild(field, "cursorBlink")
            verify(blink !== null)
            verify(blink.running)
            field.focus = false
            verify(!field.activeFocus)
            verify(!blink.running)
            field.forceActiveFocus()
            verify(blink.running)
        }

        function findCursor(field) {
            for (let i = 0; i < field.children.length; ++i) {
                const c = field.children[i]
                if (c.width === 2 && c.height === 16 && c.color !== undefined)
                    return c
            }
            return null
        }

        function test_textInputBorderFollowsFocusNotActiveFocus() {
            const root = createTemporaryObject(focusScopeComponent, page)
            verify(root.input.focus)
            verify(!root.input.activeFocus)
            tryCompare(root.input, "borderColor", Qt.color("gray"))
            root.input.focus = false
            tryCompare(root.input, "borderColor", Qt.color("transparent"))
        }

        function test_textInputKeepsItsColoursWhenDisabled() {
            const input = createTemporaryObject(inputComponent, page, { text: "10" })
            const color = input.color
            input.enabled = false
            compare(input.color, color)
            compare(input.opacity, 1)
            compare(input.selectionColor, input.palette.highlight)
        }

        function test_textInputTakesTheLabelsSize() {
            const input = createTemporaryObject(inputComponent, page)
            const label = Qt.createQmlObject('import QtQuick.Controls.Basic; Label {}', input)
            if (label.font.pixelSize > 0)
                compare(input.font.pixelSize, label.font.pixelSize)
            else
                compare(input.font.pointSize, Qt.application.font.pointSize)
        }

        function test_textInputCursorShape() {
            const input = createTemporaryObject(inputComponent, page, { x: 10, y: 10 })
            const area = findChild(input, "cursorArea")
            mouseMove(input, 5, 5)
            compare(area.cursorShape, Qt.ArrowCursor)
            mousePress(input, 5, 5)
            compare(area.cursorShape, Qt.IBeamCursor)
            verify(input.activeFocus)
            mouseRelease(input, 5, 5)
            mouseMove(page, 300, 300)
            compare(area.cursorShape, Qt.ArrowCursor)
        }
    }
}
