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
        id: itemComponent
        KvMenuItem {}
    }
    Component {
        id: actionComponent
        KvAction {}
    }
    Component {
        id: plainMenuComponent
        KvMenu {
            Action { text: "&Open" }
            Action { text: "Close all windows" }
            KvMenuSepalator {}
            Action { text: "Quit" }
        }
    }
    Component {
        id: shortcutMenuComponent
        KvMenu {
            Action { text: "Open"; shortcut: "Ctrl+O" }
            Action { text: "A much longer entry" }
            Action { text: "Print"; shortcut: "Ctrl+Shift+Alt+P" }
        }
    }
    Component {
        id: emptyMenuComponent
        KvMenu {}
    }
    Component {
        id: nestedMenuComponent
        KvMenu {
            property alias inner: inner
            property alias innermost: innermost
            Action { text: "Top" }
            KvMenu {
                id: inner
                title: "&Inner"
                Action { text: "Inside" }
                KvMenu {
                    id: innermost
                    title: "Innermost"
                    Action { text: "Deep" }
                }
            }
        }
    }
    Component {
        id: checkableMenuComponent
        KvMenu {
            Action { text: "Plain" }
            Action { text: "Checked"; checkable: true }
        }
    }
    Component {
        id: handlerMenuComponent
        KvMenu {
            KvAction { actionType: 0 }
            KvAction { actionType: 3 }
        }
    }
    Component {
        id: toolButtonComponent
        KvToolButton {
            action: KvAction { actionType: 4 }
        }
    }
    Component {
        id: noHandlerComponent
        QtObject {}
    }

    TestCase {
        name: "MenuLogic"
        when: windowShown

        function init() {
            menuHandler.reset()
            failOnWarning(/.?/)
        }

        function advance(text, font) {
            metrics.font = font
            metrics.text = text
            return metrics.advanceWidth
        }

        function test_replaceText_data() {
            return [
                { tag: "mnemonic", text: "&Save", shown: "<u>S</u>ave" },
                { tag: "inside", text: "Save &As...", shown: "Save <u>A</u>s..." },
                { tag: "only first", text: "&Cut && Paste", shown: "<u>C</u>ut && Paste" },
                { tag: "trailing", text: "Fish &", shown: "Fish &" },
                { tag: "none", text: "Plain", shown: "Plain" },
                { tag: "empty", text: "", shown: "" }
            ]
        }

        function test_replaceText(data) {
            const item = createTemporaryObject(itemComponent, page)
            compare(item.replaceText(data.text), data.shown)
        }

        function test_mnemonicMarkupCountsInLabelWidth() {
            const plain = createTemporaryObject(itemComponent, page, { text: "Save" })
            const marked = createTemporaryObject(itemComponent, page, { text: "&Save" })
            fuzzyCompare(marked.labelWidth - plain.labelWidth,
                         advance("<u>S</u>ave", marked.font) - advance("Save", marked.font), 0.01)
            verify(marked.labelWidth > plain.labelWidth)
        }

        function test_checkableItemIsTwentyWider() {
            const plain = createTemporaryObject(itemComponent, page, { text: "x" })
            const checkable = createTemporaryObject(itemComponent, page, { text: "x", checkable: true })
            compare(plain.implicitWidth, 120)
            compare(checkable.implicitWidth, 140)
            const wide = "A long entry that certainly needs more than one hundred and twenty pixels"
            const longItem = createTemporaryObject(itemComponent, page, { text: wide })
            fuzzyCompare(longItem.implicitWidth, advance(wide, longItem.font) + 5, 0.01)
        }

        function test_labelPaddingFollowsTheMenu() {
            const plainMenu = createTemporaryObject(plainMenuComponent, page)
            compare(plainMenu.itemAt(0).labelLeftPadding, 5)
            const withCheck = createTemporaryObject(checkableMenuComponent, page)
            verify(withCheck.hasCheckableItem)
            compare(withCheck.itemAt(0).checkable, false)
            compare(withCheck.itemAt(0).labelLeftPadding, 18)
        }

        function test_widthWithoutShortcuts() {
            const menu = createTemporaryObject(plainMenuComponent, page)
            let widest = 0
            let itemPadding = 0
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item.text) {
                    widest = Math.max(widest, item.labelWidth)
                    itemPadding = Math.max(itemPadding, item.padding)
                }
                if (item.shortcutWidth !== undefined)
                    compare(item.shortcutTextWidth, 0)
            }
            fuzzyCompare(menu.menuWidth, widest + 16 + 2 * itemPadding + 2 * menu.padding, 0.01)
        }

        function test_shortcutTextsStartAtOneX() {
            const menu = createTemporaryObject(shortcutMenuComponent, page)
            let widestLabel = 0
            let widestShortcut = 0
            for (let i = 0; i < menu.count; ++i) {
                widestLabel = Math.max(widestLabel, menu.itemAt(i).labelWidth)
                widestShortcut = Math.max(widestShortcut, menu.itemAt(i).shortcutWidth)
            }
            verify(widestShortcut > 0)
            fuzzyCompare(menu.columns.shortcut, widestShortcut + 12, 0.01)
            fuzzyCompare(menu.columns.label, widestLabel + 16, 0.01)
            for (let i = 0; i < menu.count; ++i) {
                compare(menu.itemAt(i).labelTextWidth, menu.columns.label)
                compare(menu.itemAt(i).shortcutTextWidth, menu.columns.shortcut)
            }
            compare(menu.itemAt(0).shortcutDisplayText, FpManager.shortcutText("Ctrl+O"))
            compare(menu.itemAt(1).shortcutDisplayText, "")
        }

        function test_separatorAddsHeightNotWidth() {
            const menu = createTemporaryObject(plainMenuComponent, page)
            const separator = menu.itemAt(2)
            verify(separator.implicitHeight > 0)
            compare(menu.menuHeight, menu.itemAt(0).implicitHeight + menu.itemAt(1).implicitHeight
                                     + separator.implicitHeight + menu.itemAt(3).implicitHeight)
            const before = menu.menuWidth
            menu.removeItem(separator)
            compare(menu.menuWidth, before)
        }

        function test_emptyMenu() {
            const menu = createTemporaryObject(emptyMenuComponent, page)
            compare(menu.menuWidth, 26 + 2 * menu.padding)
            compare(menu.menuHeight, 0)
            menu.open()
            tryCompare(menu, "opened", true)
            menu.close()
            tryCompare(menu, "visible", false)
        }

        function test_subMenuIsRecognisedByItsEntry() {
            const menu = createTemporaryObject(nestedMenuComponent, page)
            verify(!menu.isSubMenu)
            verify(menu.inner.isSubMenu)
            verify(menu.innermost.isSubMenu)
            compare(menu.itemAt(1).subMenu, menu.inner)
            compare(menu.inner.overlap, 15)
        }

        function test_popupTypeStaysOursWhereTheToolkitLacksIt() {
            const menu = createTemporaryObject(emptyMenuComponent, page)
            compare(menu.kvPopupType, KvMenu.PopupWindow)
            menu.kvPopupType = KvMenu.PopupItem
            // Qt 6.8 takes the popup type; older versions keep the menu an item of its window.
            compare(menu.popupTypeApplied, "popupType" in menu)
            verify(!("popupType" in menu) || menu.popupType === 0)
        }

        function test_actionMirrorsItsQAction() {
            const action = createTemporaryObject(actionComponent, page, { actionType: 3 })
            const q = menuHandler.getAction(3)
            compare(action.baseAction, q)
            compare(action.text, q.text)
            verify(action.checkable)
            verify(!action.checked)
            q.checked = true
            verify(action.checked)
            q.text = "&Wrap Lines"
            compare(action.text, "&Wrap Lines")
            q.text = "&Word Wrap"

            const locked = createTemporaryObject(actionComponent, page, { actionType: 4 })
            verify(!locked.enabled)
            menuHandler.getAction(4).enabled = true
            verify(locked.enabled)

            compare(locked.shortcutString, "")
        }

        // The action fires on its QAction's key, in whatever words the language names the keys (Japanese
        // names the arrow keys with arrows, which must not become the keys of the arrow characters).
        function test_actionFiresOnItsQActionsKey_data() {
            return [
                { tag: "standard key", actionType: 1, key: Qt.Key_Z, modifiers: Qt.ControlModifier },
                { tag: "arrow key", actionType: 7, key: Qt.Key_Left, modifiers: Qt.ControlModifier | Qt.AltModifier }
            ]
        }

        function test_actionFiresOnItsQActionsKey(data) {
            const action = createTemporaryObject(actionComponent, page, { actionType: data.actionType })
            verify(action.shortcutString !== "")
            keyClick(data.key, data.modifiers)
            compare(menuHandler.triggered(data.actionType), 1)
        }

        function test_actionWithoutQAction_data() {
            return [
                { tag: "unknown id", props: { actionType: 42 } },
                { tag: "null handler", props: { handler: null } },
                { tag: "handler without getAction", props: { handler: noHandlerComponent.createObject(page) } }
            ]
        }

        function test_actionWithoutQAction(data) {
            const action = createTemporaryObject(actionComponent, page, data.props)
            compare(action.baseAction, null)
            compare(action.text, "")
            verify(action.enabled)
            verify(!action.checked)
            compare(action.shortcutString, "")
            action.trigger()
            compare(menuHandler.triggered(0), 0)
        }

        function test_actionTriggersItsQActionOnce() {
            const plain = createTemporaryObject(actionComponent, page, { actionType: 0 })
            plain.trigger()
            compare(menuHandler.triggered(0), 1)

            const check = createTemporaryObject(actionComponent, page, { actionType: 3 })
            check.trigger()
            compare(menuHandler.triggered(3), 1)
            verify(menuHandler.getAction(3).checked)
            verify(check.checked)
            check.trigger()
            compare(menuHandler.triggered(3), 2)
            verify(!menuHandler.getAction(3).checked)
        }

        function test_toolButtonFollowsItsCommand() {
            const button = createTemporaryObject(toolButtonComponent, page)
            verify(!button.enabled)
            mouseClick(button)
            compare(menuHandler.triggered(4), 0)
            menuHandler.getAction(4).enabled = true
            verify(button.enabled)
            mouseClick(button)
            compare(menuHandler.triggered(4), 1)
        }

        function test_hoveredItemSurvivesReopening() {
            const menu = createTemporaryObject(plainMenuComponent, page)
            menu.open()
            tryCompare(menu, "opened", true)
            const entry = menu.itemAt(1)
            mouseMove(entry, entry.width / 2, entry.height / 2)
            tryCompare(menu, "hoveredItem", entry)
            menu.close()
            tryCompare(menu, "visible", false)
            compare(menu.hoveredItem, entry)
            menu.open()
            tryCompare(menu, "opened", true)
            mouseMove(entry, entry.width / 2 + 1, entry.height / 2)
            compare(menu.hoveredItem, entry)
            menu.close()
            tryCompare(menu, "visible", false)
        }

        function test_menuBuildsItemsForActions() {
            const menu = createTemporaryObject(handlerMenuComponent, page)
            compare(menu.count, 2)
            compare(menu.itemAt(0).text, menuHandler.getAction(0).text)
            compare(menu.itemAt(0).shortcutDisplayText, FpManager.shortcutText(menuHandler.getAction(0).shortcut))
            verify(menu.hasCheckableItem)
        }
    }
}
