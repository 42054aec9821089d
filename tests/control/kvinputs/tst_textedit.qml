import QtQuick
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 500
    height: 400

    Component {
        id: editComponent
        KvTextEdit {
            x: 20
            y: 20
            width: 200
            height: 80
        }
    }

    TestCase {
        name: "TextEdit"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_frameFollowsHoverAndFocus() {
            const edit = createTemporaryObject(editComponent, page)
            mouseMove(page, 400, 300)
            compare(edit.frameState, "")
            mouseMove(edit, 100, 40)
            tryCompare(edit, "frameState", "hovered")
            mouseClick(edit, 100, 40)
            verify(edit.textArea.activeFocus)
            tryCompare(edit, "frameState", "focus")
            tryCompare(edit.frameBorder, "width", 2)
            mouseMove(page, 400, 300)
            compare(edit.frameState, "focus")
            edit.textArea.focus = false
            edit.enabled = false
            compare(edit.opacity, 0.3)
            mouseMove(edit, 100, 40)
            wait(50)
            compare(edit.frameState, "")
        }

        function test_textAliasesAndPlaceholder() {
            const edit = createTemporaryObject(editComponent, page, { placeholderText: "Description" })
            compare(edit.textArea.placeholderText, "Description")
            compare(edit.wrapMode, TextEdit.WrapAtWordBoundaryOrAnywhere)
            edit.text = "Runs the player"
            compare(edit.textArea.text, "Runs the player")
            edit.textArea.forceActiveFocus()
            edit.textArea.cursorPosition = edit.textArea.length
            keyClick(Qt.Key_S)
            compare(edit.text, "Runs the players")
        }

        function test_barsFollowTheText() {
            const edit = createTemporaryObject(editComponent, page, { wrapMode: Text.WordWrap,
                text: "Starts the player program\nwith the signage folder." })
            const flick = findChild(edit, "textScrollView").contentItem
            wait(50)
            verify(flick.contentHeight <= flick.height + 1)
            edit.text = Array(12).fill("line").join("\n")
            tryVerify(function () { return flick.contentHeight > flick.height })
            edit.wrapMode = TextEdit.WrapAtWordBoundaryOrAnywhere
            edit.text = "x".repeat(200)
            tryVerify(function () { return flick.contentWidth <= flick.width + 1 })
            edit.wrapMode = Text.WordWrap
            tryVerify(function () { return flick.contentWidth > flick.width })
        }

        // The caret blinks by a timer that runs only while the area has focus.
        function test_caretBlinksOnlyWithFocus() {
            const edit = createTemporaryObject(editComponent, page)
            // The cursor, and with it the timer, is made when focus first comes.
            edit.textArea.forceActiveFocus()
            const blink = findChild(edit.textArea, "caretBlink")
            verify(blink !== null)
            verify(blink.running)
            edit.textArea.focus = false
            verify(!edit.textArea.activeFocus)
            verify(!blink.running)
            edit.textArea.forceActiveFocus()
            verify(blink.running)
        }

        function test_heldKeyKeepsTheCaretLit() {
            const edit = createTemporaryObject(editComponent, page)
            edit.textArea.forceActiveFocus()
            keyPress(Qt.Key_A)
            verify(edit.textArea.isKeyPressed)
            wait(1100)
            const caret = findChild(edit.textArea, "textCaret")
            verify(caret)
            verify(caret.visible)
            keyRelease(Qt.Key_A)
            verify(!edit.textArea.isKeyPressed)
            tryVerify(function () { return !caret.visible }, 1200)
        }
    }
}
