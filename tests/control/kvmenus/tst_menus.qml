import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 800
    height: 600

    Component {
        id: barComponent
        Item {
            id: root
            anchors.fill: parent
            property alias bar: bar
            property alias fileMenu: fileMenu
            property alias editMenu: editMenu
            property alias viewMenu: viewMenu
            property alias field: field
            property alias other: other

            KvMenuBar {
                id: bar
                width: parent.width
                handler: menuHandler
                KvMenu {
                    id: fileMenu
                    title: "&File"
                    handler: bar.handler
                    KvAction { actionType: 0; handler: fileMenu.handler }
                    KvMenuSepalator {}
                    KvMenu {
                        id: editMenu
                        title: "&Edit"
                        KvAction { actionType: 1 }
                        KvAction { actionType: 2 }
                    }
                    KvAction { actionType: 4 }
                }
                KvMenu {
                    id: viewMenu
                    title: "&View"
                    KvAction { actionType: 3 }
                    KvAction { actionType: 5 }
                    KvAction { actionType: 6 }
                }
            }

            KvTextField {
                id: field
                y: 60
                x: 20
                width: 200
                text: "field"
            }
            Rectangle {
                id: other
                objectName: "otherFocus"
                y: 120
                width: 100
                height: 30
                focus: true
                activeFocusOnTab: true
            }
        }
    }

    TestCase {
        id: tc
        name: "Menus"
        when: windowShown

        function init() {
            menuHandler.reset()
        }

        function titleItem(bar, index) {
            return bar.contentItem.children[0] ? bar.itemAt(index) : null
        }

        function openedMenuCount(root) {
            return [root.fileMenu, root.editMenu, root.viewMenu].filter(m => m.visible).length
        }

        function test_altLetterArrowsReturnAndEscape() {
            const root = createTemporaryObject(barComponent, page)
            root.other.forceActiveFocus()
            keyClick(Qt.Key_F, Qt.AltModifier)
            tryCompare(root.fileMenu, "opened", true)
            // Down to the first entry, Return chooses it: the QAction runs once and the menu closes.
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(root.fileMenu, "visible", false)
            compare(menuHandler.triggered(0), 1)

            // Right opens the sub-menu on its entry, Left closes it again, Escape closes the menu.
            keyClick(Qt.Key_F, Qt.AltModifier)
            tryCompare(root.fileMenu, "opened", true)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(root.fileMenu.currentIndex, 2)
            keyClick(Qt.Key_Right)
            tryCompare(root.editMenu, "opened", true)
            keyClick(Qt.Key_Left)
            tryCompare(root.editMenu, "visible", false)
            verify(root.fileMenu.visible)
            keyClick(Qt.Key_Right)
            tryCompare(root.editMenu, "opened", true)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(root.fileMenu, "visible", false)
            tryCompare(root.editMenu, "visible", false)
            compare(menuHandler.triggered(2), 1)
            compare(menuHandler.triggered(1), 0)

            keyClick(Qt.Key_V, Qt.AltModifier)
            tryCompare(root.viewMenu, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(root.viewMenu, "visible", false)
            compare(menuHandler.triggered(3), 0)
        }

        // Inside an open menu the underlined letter chooses its entry without Alt, whatever the letter's
        // case and whether the menu was opened by keyboard or by mouse (no entry highlighted either way).
        function test_letterChoosesItsEntry_data() {
            return [
                { tag: "w after Alt+V", byMouse: false, key: Qt.Key_W, modifiers: Qt.NoModifier },
                { tag: "Shift+W after Alt+V", byMouse: false, key: Qt.Key_W, modifiers: Qt.ShiftModifier },
                { tag: "w in a menu opened by mouse", byMouse: true, key: Qt.Key_W, modifiers: Qt.NoModifier },
            ]
        }

        function test_letterChoosesItsEntry(data) {
            const root = createTemporaryObject(barComponent, page)
            root.other.forceActiveFocus()
            if (data.byMouse)
                mouseClick(root.bar.itemAt(1))
            else
                keyClick(Qt.Key_V, Qt.AltModifier)
            tryCompare(root.viewMenu, "opened", true)
            compare(root.viewMenu.currentIndex, -1)
            keyClick(data.key, data.modifiers)
            tryCompare(root.viewMenu, "visible", false)
            // The checkable entry is chosen once and checked, as a click chooses it.
            compare(menuHandler.triggered(3), 1)
            verify(menuHandler.getAction(3).checked)
            compare(menuHandler.triggered(5), 0)
            compare(menuHandler.triggered(6), 0)
        }

        // Entries sharing a letter are highlighted in turn, none chosen; Return then chooses the one
        // highlighted.
        function test_sharedLetterMovesBetweenItsEntries() {
            const root = createTemporaryObject(barComponent, page)
            root.other.forceActiveFocus()
            keyClick(Qt.Key_V, Qt.AltModifier)
            tryCompare(root.viewMenu, "opened", true)
            const seen = []
            for (let i = 0; i < 4; ++i) {
                keyClick(Qt.Key_R)
                seen.push(root.viewMenu.currentIndex)
            }
            compare(seen, [1, 2, 1, 2])
            verify(root.viewMenu.itemAt(2).highlighted)
            verify(root.viewMenu.itemAt(2).activeFocus)
            verify(root.viewMenu.visible)
            compare(menuHandler.triggered(5), 0)
            compare(menuHandler.triggered(6), 0)
            keyClick(Qt.Key_Return)
            tryCompare(root.viewMenu, "visible", false)
            compare(menuHandler.triggered(6), 1)
            compare(menuHandler.triggered(5), 0)
        }

        // A sub-menu entry's letter opens its menu, whose letters then choose there; a disabled entry's
        // letter and a letter no entry underlines change nothing; Ctrl with a letter is left to the window.
        function test_letterOpensSubMenuAndSkipsDisabled() {
            const root = createTemporaryObject(barComponent, page)
            root.other.forceActiveFocus()
            keyClick(Qt.Key_F, Qt.AltModifier)
            tryCompare(root.fileMenu, "opened", true)
            keyClick(Qt.Key_L)
            keyClick(Qt.Key_Z)
            keyClick(Qt.Key_E, Qt.ControlModifier)
            compare(root.fileMenu.currentIndex, -1)
            verify(root.fileMenu.visible)
            verify(!root.editMenu.visible)
            compare(menuHandler.triggered(4), 0)
            compare(menuHandler.triggered(0), 0)
            keyClick(Qt.Key_E)
            tryCompare(root.editMenu, "opened", true)
            compare(root.fileMenu.currentIndex, 2)
            keyClick(Qt.Key_P)
            tryCompare(root.fileMenu, "visible", false)
            tryCompare(root.editMenu, "visible", false)
            compare(menuHandler.triggered(2), 1)
            compare(menuHandler.triggered(1), 0)
        }

        function test_mouseChoiceTogglesACheckableCommandOnce() {
            const root = createTemporaryObject(barComponent, page)
            const view = root.bar.itemAt(1)
            mouseClick(view)
            tryCompare(root.viewMenu, "opened", true)
            const entry = root.viewMenu.itemAt(0)
            verify(entry.checkable)
            mouseClick(entry)
            tryCompare(root.viewMenu, "visible", false)
            compare(menuHandler.triggered(3), 1)
            verify(menuHandler.getAction(3).checked)

            mouseClick(view)
            tryCompare(root.viewMenu, "opened", true)
            verify(root.viewMenu.itemAt(0).checked)
            mouseClick(root.viewMenu.itemAt(0))
            tryCompare(root.viewMenu, "visible", false)
            compare(menuHandler.triggered(3), 2)
            verify(!menuHandler.getAction(3).checked)
        }

        function test_disabledCommandCannotBeChosen() {
            const root = createTemporaryObject(barComponent, page)
            mouseClick(root.bar.itemAt(0))
            tryCompare(root.fileMenu, "opened", true)
            const locked = root.fileMenu.itemAt(3)
            verify(!locked.enabled)
            mouseClick(locked)
            compare(menuHandler.triggered(4), 0)
            keyClick(Qt.Key_Escape)
            tryCompare(root.fileMenu, "visible", false)
        }

        function test_subMenuOpensOnHoverAndClosesOnSibling() {
            const root = createTemporaryObject(barComponent, page)
            mouseClick(root.bar.itemAt(0))
            tryCompare(root.fileMenu, "opened", true)
            const subEntry = root.fileMenu.itemAt(2)
            compare(subEntry.subMenu, root.editMenu)
            mouseMove(subEntry, subEntry.width / 2, subEntry.height / 2)
            // Opens at once, without the toolkit's hover delay.
            tryCompare(root.editMenu, "visible", true, 100)
            compare(root.fileMenu.hoveredItem, subEntry)
            verify(subEntry.customHighlight)
            // Moving into the sub-menu keeps its entry highlighted.
            const inside = root.editMenu.itemAt(0)
            mouseMove(inside, inside.width / 2, inside.height / 2)
            verify(root.editMenu.visible)
            verify(subEntry.customHighlight)
            const sibling = root.fileMenu.itemAt(0)
            mouseMove(sibling, sibling.width / 2, sibling.height / 2)
            tryCompare(root.editMenu, "visible", false)
            verify(!subEntry.customHighlight)
            keyClick(Qt.Key_Escape)
            tryCompare(root.fileMenu, "visible", false)
        }

        function test_barKeepsMenusUnderItself() {
            const root = createTemporaryObject(barComponent, page)
            compare(root.bar.height, 25)
            // Menus of the bar are no sub-menus; one nested in a menu is.
            verify(!root.fileMenu.isSubMenu)
            verify(!root.viewMenu.isSubMenu)
            verify(root.editMenu.isSubMenu)
            for (const menu of [root.fileMenu, root.viewMenu]) {
                compare(menu.topInset, -3)
                compare(menu.topPadding, 5)
            }
            const late = Qt.createQmlObject('import Korvanta.Control; KvMenu { title: "&Help" }', root.bar)
            root.bar.addMenu(late)
            compare(late.topInset, -3)
            compare(late.topPadding, 5)
            compare(root.fileMenu.topPadding, 5)
            // Titles: the plain text plus 24, the mnemonic underlined.
            const title = root.bar.itemAt(0)
            const m = Qt.createQmlObject('import QtQuick; TextMetrics {}', root)
            m.font = title.font
            m.text = "File"
            fuzzyCompare(title.implicitWidth, m.advanceWidth + 24, 0.01)
            compare(title.contentItem.text, "<u>F</u>ile")
            root.bar.removeMenu(late)
        }

        // The field's edit-menu entries carry no shortcut: the window's Undo and Paste keep their keys
        // while the field is not focused, and the focused field handles them itself.
        function test_textFieldLeavesWindowShortcutsAlone() {
            const root = createTemporaryObject(barComponent, page)
            const field = root.field
            field.forceActiveFocus()
            field.selectAll()
            field.copy()
            field.cursorPosition = field.length
            keyClick(Qt.Key_X)
            compare(field.text, "fieldx")
            // Focus elsewhere, with the field's Undo and Paste entries enabled.
            root.other.forceActiveFocus()
            verify(!field.activeFocus)
            verify(field.canUndo)
            tryVerify(function () { return field.canPaste })
            verify(field.editMenu.itemAt(0).enabled)
            verify(field.editMenu.itemAt(4).enabled)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(menuHandler.triggered(1), 1)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(menuHandler.triggered(2), 1)
            compare(field.text, "fieldx")

            // The focused field handles the same keys itself.
            field.forceActiveFocus()
            field.cursorPosition = field.length
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(field.text, "field")
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(field.text, "fieldfield")
            compare(menuHandler.triggered(1), 1)
            compare(menuHandler.triggered(2), 1)
        }

        function test_textFieldEditMenuByMouse() {
            const root = createTemporaryObject(barComponent, page)
            const field = root.field
            const menu = field.editMenu
            field.forceActiveFocus()
            field.select(0, 2)
            mouseClick(field, 30, field.height / 2, Qt.RightButton)
            tryCompare(menu, "opened", true)
            // The right click left the selection alone; Cut and Copy are enabled by it.
            compare(field.selectedText, "fi")
            verify(menu.itemAt(2).enabled)
            verify(menu.itemAt(3).enabled)
            mouseClick(menu.itemAt(2))
            tryCompare(menu, "visible", false)
            compare(field.text, "eld")
            compare(menuHandler.triggered(1), 0)
            // Without a selection Cut and Copy are disabled; Paste puts the cut text back.
            field.cursorPosition = 0
            mouseClick(field, 30, field.height / 2, Qt.RightButton)
            tryCompare(menu, "opened", true)
            verify(!menu.itemAt(2).enabled)
            verify(!menu.itemAt(3).enabled)
            verify(menu.itemAt(4).enabled)
            mouseClick(menu.itemAt(4))
            tryCompare(menu, "visible", false)
            compare(field.text, "field")
            // The key texts are shown all the same, lined up.
            for (let i = 0; i < 5; ++i)
                verify(menu.itemAt(i).shortcutDisplayText !== "")
        }
    }
}
