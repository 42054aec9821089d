import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 1280
    height: 768

    Component {
        id: dialogComponent
        KvDialog {}
    }

    Component {
        id: contentComponent
        Rectangle { width: 100; height: 20; color: "teal" }
    }

    Component {
        id: spinnerComponent
        KvModalSpinner {}
    }

    // Contents with a push button before two inputs: the first input in Tab order is the field.
    Component {
        id: inputsComponent
        Column {
            readonly property alias field: field
            readonly property alias box: box
            width: 200
            KvButton { text: "Pick" }
            KvTextField { id: field; width: 200; height: 28 }
            KvComboBox { id: box; width: 200; height: 28; model: ["a", "b"] }
        }
    }

    Component {
        id: floatingBoxComponent
        KvFloatingBox { width: 300; height: 200 }
    }

    // A command of the window behind, held by a menu that was never opened, as the menu bar holds them.
    Menu {
        id: windowMenu
        Action {
            id: windowCommand
            property int runs: 0
            shortcut: "F4"
            onTriggered: ++runs
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }

    SignalSpy { id: clickedSpy; signalName: "clicked" }
    SignalSpy { id: acceptedSpy; signalName: "accepted" }
    SignalSpy { id: rejectedSpy; signalName: "rejected" }
    SignalSpy { id: discardedSpy; signalName: "discarded" }
    SignalSpy { id: closedSpy; signalName: "closed" }

    TestCase {
        name: "Dialog"
        when: windowShown

        property var order: []

        function init() {
            failOnWarning(/.?/)
            order = []
        }

        function cleanup() {
            const win = page.Window.window
            win.width = page.width
            win.height = page.height
            tryVerify(function () { return win.width === page.width && win.height === page.height })
        }

        function openDialog(props) {
            const dialog = createTemporaryObject(dialogComponent, page, props || {})
            verify(dialog)
            for (const spy of [clickedSpy, acceptedSpy, rejectedSpy, discardedSpy, closedSpy]) {
                spy.target = dialog
                spy.clear()
            }
            dialog.clicked.connect(function (b) { order.push("clicked") })
            dialog.accepted.connect(function () { order.push("accepted") })
            dialog.rejected.connect(function () { order.push("rejected") })
            dialog.discarded.connect(function () { order.push("discarded") })
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function activeButtonText() {
            const item = page.Window.activeFocusItem
            return item && item.text !== undefined && item instanceof AbstractButton ? item.text : ""
        }

        function test_focusByRole_data() {
            return [
                { tag: "default Ok and Cancel", buttons: DialogButtonBox.Ok | DialogButtonBox.Cancel,
                  role: DialogButtonBox.AcceptRole, focused: DialogButtonBox.Ok },
                { tag: "accept role skips additional buttons", buttons: DialogButtonBox.Cancel,
                  additional: [{ key: "go", label: "Go", role: DialogButtonBox.AcceptRole }],
                  role: DialogButtonBox.AcceptRole, focused: -1 },
                { tag: "reject role finds Close", buttons: DialogButtonBox.Close,
                  role: DialogButtonBox.RejectRole, focused: DialogButtonBox.Close },
                { tag: "no role focuses nothing", buttons: DialogButtonBox.Yes | DialogButtonBox.No,
                  role: DialogButtonBox.NoRole, focused: -1 },
                { tag: "destructive role finds Discard",
                  buttons: DialogButtonBox.Save | DialogButtonBox.Discard | DialogButtonBox.Cancel,
                  role: DialogButtonBox.DestructiveRole, focused: DialogButtonBox.Discard },
                { tag: "accept role takes Save before Retry",
                  buttons: DialogButtonBox.Retry | DialogButtonBox.Save,
                  role: DialogButtonBox.AcceptRole, focused: DialogButtonBox.Save },
                { tag: "invalid role finds nothing", buttons: DialogButtonBox.Ok,
                  role: DialogButtonBox.InvalidRole, focused: -1 }
            ]
        }

        function test_focusByRole(data) {
            const dialog = openDialog({ standardButtons: data.buttons, buttonFocusByRole: data.role,
                                        additionalButtons: data.additional || [], modal: true })
            if (data.focused === -1) {
                const focused = page.Window.activeFocusItem
                verify(!(focused instanceof AbstractButton), "no button may take the focus, got " + focused)
            } else {
                const expected = dialog.standardButton(data.focused)
                verify(expected)
                tryCompare(expected, "activeFocus", true)
            }
        }

        function test_returnClicksTheFocusedButtonThenItsRole() {
            const dialog = openDialog()
            const ok = dialog.standardButton(DialogButtonBox.Ok)
            tryCompare(ok, "activeFocus", true)
            keyClick(Qt.Key_Return)
            compare(clickedSpy.count, 1)
            compare(clickedSpy.signalArguments[0][0], ok)
            compare(order, ["clicked", "accepted"])
            verify(dialog.visible, "no button closes the dialog by itself")
        }

        function test_tabMovesThroughTheButtons() {
            const dialog = openDialog()
            const ok = dialog.standardButton(DialogButtonBox.Ok)
            const cancel = dialog.standardButton(DialogButtonBox.Cancel)
            tryCompare(ok, "activeFocus", true)
            let seen = false
            for (let i = 0; i < 4 && !seen; ++i) {
                keyClick(Qt.Key_Tab)
                seen = cancel.activeFocus
            }
            verify(seen, "Tab reaches Cancel")
            keyClick(Qt.Key_Return)
            compare(order, ["clicked", "rejected"])
        }

        function test_destructiveButtonClickOrder() {
            const dialog = openDialog({ standardButtons: DialogButtonBox.Save | DialogButtonBox.Discard | DialogButtonBox.Cancel,
                                        buttonFocusByRole: DialogButtonBox.DestructiveRole })
            const discard = dialog.standardButton(DialogButtonBox.Discard)
            mouseClick(discard)
            compare(order, ["clicked", "discarded"])
        }

        function test_actionRoleButtonEmitsClickedOnly() {
            const dialog = openDialog({ standardButtons: DialogButtonBox.Cancel,
                                        buttonFocusByRole: DialogButtonBox.ActionRole,
                                        additionalButtons: [{ key: "more", label: "More", role: DialogButtonBox.ActionRole }] })
            const more = dialog.additionalButton("more")
            verify(more)
            compare(more.text, "More")
            tryCompare(more, "activeFocus", true)
            keyClick(Qt.Key_Return)
            compare(order, ["clicked"])
            compare(clickedSpy.signalArguments[0][0].key, "more")
            compare(dialog.additionalButton("none"), null)
            compare(dialog.getButtonByRole(DialogButtonBox.ApplyRole), null)
        }

        function test_firstInputOfTheContentsTakesTheFocus() {
            const content = createTemporaryObject(inputsComponent, page)
            openDialog({ contents: content, modal: true })
            tryCompare(content.field, "activeFocus", true)
        }

        function test_keysOfAnInputReachTheDialog_data() {
            return [
                { tag: "Return presses Ok", key: Qt.Key_Return, buttons: DialogButtonBox.Ok | DialogButtonBox.Cancel,
                  order: ["clicked", "accepted"], closed: 0 },
                { tag: "Enter presses Yes", key: Qt.Key_Enter, buttons: DialogButtonBox.Yes | DialogButtonBox.No,
                  order: ["clicked", "accepted"], closed: 0 },
                { tag: "Return presses an additional accept button", key: Qt.Key_Return,
                  buttons: DialogButtonBox.Cancel, additional: [{ key: "go", label: "Go", role: DialogButtonBox.AcceptRole }],
                  order: ["clicked", "accepted"], closed: 0 },
                { tag: "Return leaves a disabled accept button", key: Qt.Key_Return, disableAccept: true,
                  buttons: DialogButtonBox.Cancel, additional: [{ key: "go", label: "Go", role: DialogButtonBox.AcceptRole }],
                  order: [], closed: 0 },
                { tag: "Escape closes", key: Qt.Key_Escape, buttons: DialogButtonBox.Ok | DialogButtonBox.Cancel,
                  order: [], closed: 1 }
            ]
        }

        function test_keysOfAnInputReachTheDialog(data) {
            const content = createTemporaryObject(inputsComponent, page)
            const dialog = openDialog({ contents: content, modal: true, standardButtons: data.buttons,
                                        additionalButtons: data.additional || [] })
            if (data.disableAccept)
                dialog.additionalButton("go").enabled = false
            for (const input of [content.field, content.box]) {
                input.forceActiveFocus()
                verify(input.activeFocus)
                keyClick(data.key)
                if (data.closed)
                    break
            }
            const expected = []
            for (let i = 0; i < (data.order.length ? 2 : 0); ++i)
                expected.push(...data.order)
            compare(order, expected)
            tryCompare(closedSpy, "count", data.closed)
        }

        function test_tabStaysInsideTheDialog() {
            const content = createTemporaryObject(inputsComponent, page)
            const dialog = openDialog({ contents: content, modal: true })
            tryCompare(content.field, "activeFocus", true)
            const popupItem = dialog.contentItem.parent
            for (const key of [Qt.Key_Tab, Qt.Key_Backtab]) {
                for (let i = 0; i < 8; ++i) {
                    keyClick(key)
                    const item = page.Window.activeFocusItem
                    let inside = false
                    for (let p = item; p && !inside; p = p.parent)
                        inside = p === popupItem
                    verify(inside, "focus left the dialog: " + item)
                }
            }
        }

        function test_windowShortcutsWaitBehindAModalPopup_data() {
            return [
                { tag: "modal dialog", component: dialogComponent, modal: true, runs: 0 },
                { tag: "modal floating box", component: floatingBoxComponent, modal: true, runs: 0 },
                { tag: "dialog that is not modal", component: dialogComponent, modal: false, runs: 1 }
            ]
        }

        function test_windowShortcutsWaitBehindAModalPopup(data) {
            windowCommand.runs = 0
            keyClick(Qt.Key_F4)
            compare(windowCommand.runs, 1, "the command runs by its key while nothing is open")
            windowCommand.runs = 0
            const popup = createTemporaryObject(data.component, page, { modal: data.modal })
            popup.open()
            tryCompare(popup, "opened", true)
            keyClick(Qt.Key_F4)
            compare(windowCommand.runs, data.runs)
            popup.close()
            tryCompare(popup, "visible", false)
            keyClick(Qt.Key_F4)
            compare(windowCommand.runs, data.runs + 1, "the command runs again once the popup has closed")
        }

        function test_returnAnswersTheDialogOnTop() {
            const below = openDialog({ modal: true, contents: createTemporaryObject(inputsComponent, page) })
            const belowAccepted = createTemporaryObject(signalSpyComponent, page, { target: below, signalName: "accepted" })
            const above = createTemporaryObject(dialogComponent, page, { modal: true,
                                                contents: createTemporaryObject(inputsComponent, page) })
            const aboveAccepted = createTemporaryObject(signalSpyComponent, page, { target: above, signalName: "accepted" })
            above.open()
            tryCompare(above, "opened", true)
            tryCompare(above.contents.field, "activeFocus", true)
            keyClick(Qt.Key_Return)
            compare(aboveAccepted.count, 1)
            compare(belowAccepted.count, 0)
            above.close()
            tryCompare(above, "visible", false)
            tryVerify(function () { return below.contents.field.activeFocus }, 5000, "the dialog below has the keys again")
            keyClick(Qt.Key_Return)
            compare(belowAccepted.count, 1)
            compare(aboveAccepted.count, 1)
        }

        function test_escapeClosesWithoutButtonSignals() {
            const dialog = openDialog()
            keyClick(Qt.Key_Escape)
            tryCompare(closedSpy, "count", 1)
            compare(order, [])
            verify(!dialog.visible)
        }

        function test_iconFollowsTypeWithoutCase_data() {
            return [
                { tag: "warning in capitals", type: "WARNING", source: "caution2.svg", shown: true },
                { tag: "info", type: "info", source: "info.svg", shown: true },
                { tag: "orange question", type: "question_orange", source: "question_orange.svg", shown: true },
                { tag: "unknown keeps an empty slot", type: "bogus", source: "", shown: true },
                { tag: "empty hides the slot", type: "", source: "", shown: false }
            ]
        }

        function test_iconFollowsTypeWithoutCase(data) {
            const dialog = openDialog({ iconType: data.type })
            const icon = findChild(dialog.contentItem, "dialogIcon")
            verify(icon)
            compare(icon.visible, data.shown)
            if (data.source === "")
                compare(String(icon.source), "")
            else
                verify(String(icon.source).endsWith("/" + data.source), String(icon.source))
            if (data.shown)
                compare(icon.width, 32)
        }

        function test_neverSmallerThanTheShadow() {
            const content = createTemporaryObject(contentComponent, page)
            const dialog = openDialog({ contents: content })
            compare(dialog.width, 300)
            verify(dialog.height >= 200)
            compare(content.parent.objectName, "mainContent")
            const wide = createTemporaryObject(contentComponent, page, { width: 500, height: 300 })
            dialog.contents = wide
            compare(dialog.width, 500 + 2 * dialog.contentPadding + dialog.leftPadding + dialog.rightPadding)
            verify(dialog.height > 300 + 4 * dialog.contentPadding)
        }

        function test_everyButtonLiesInsideThePanel_data() {
            return [
                { tag: "three buttons, narrow contents", buttons: Dialog.Save | Dialog.Discard | Dialog.Cancel },
                { tag: "five buttons, narrow contents",
                  buttons: Dialog.Save | Dialog.Discard | Dialog.Cancel | Dialog.Apply | Dialog.Help }
            ]
        }

        function test_everyButtonLiesInsideThePanel(data) {
            const content = createTemporaryObject(contentComponent, page, { width: 60 })
            const dialog = openDialog({ contents: content, standardButtons: data.buttons })
            const panel = dialog.contentItem
            const model = dialog.buttonRow.contentModel
            verify(model.count >= 3)
            for (let i = 0; i < model.count; ++i) {
                const button = model.get(i)
                tryVerify(function () { return button.width > 0 })
                const left = button.mapToItem(panel, 0, 0).x
                verify(left >= dialog.contentPadding - 0.5,
                       button.text + " starts at " + left + " in a panel of " + panel.width)
                verify(left + button.width <= panel.width - dialog.contentPadding + 0.5,
                       button.text + " ends at " + (left + button.width) + " in a panel of " + panel.width)
            }
        }

        function test_modalDialogIsCentredInTheOverlay() {
            const dialog = openDialog({ modal: true, width: 400, height: 200 })
            compare(dialog.x, 440)
            compare(dialog.y, 284)
        }

        // Resizes the test's window and waits until the overlay has taken the new size.
        function resizeWindow(dialog, width, height) {
            const win = page.Window.window
            win.width = width
            win.height = height
            tryVerify(function () { return dialog.parent.width === width && dialog.parent.height === height },
                      5000, "the overlay takes the window's size " + width + " x " + height)
        }

        function test_modalDialogFollowsTheWindowSize_data() {
            // The dialog takes 400 x 200 from its content, as the program's dialogs size themselves, in a
            // window of 1280 x 768; each step is the window's next size and where the dialog must be then.
            // A window smaller than the dialog cuts it to the window.
            return [
                { tag: "shrinking then growing", steps: [
                    { w: 909, h: 295, rect: Qt.rect(255, 48, 400, 200) },
                    { w: 1600, h: 900, rect: Qt.rect(600, 350, 400, 200) },
                    { w: 1280, h: 768, rect: Qt.rect(440, 284, 400, 200) }] },
                { tag: "smaller than the dialog", steps: [
                    { w: 360, h: 150, rect: Qt.rect(0, 0, 360, 150) },
                    { w: 1000, h: 600, rect: Qt.rect(300, 200, 400, 200) }] },
                { tag: "a dragged dialog is centred again", drag: { x: 120, y: 90 }, steps: [
                    { w: 600, h: 320, rect: Qt.rect(100, 60, 400, 200) },
                    { w: 1280, h: 768, rect: Qt.rect(440, 284, 400, 200) }] }
            ]
        }

        function test_modalDialogFollowsTheWindowSize(data) {
            const dialog = openDialog({ modal: true, contentWidth: 378, contentHeight: 178 })
            compare(Qt.rect(dialog.x, dialog.y, dialog.width, dialog.height), Qt.rect(440, 284, 400, 200))
            if (data.drag) {
                const panel = dialog.contentItem
                const title = findChild(panel, "dialogTitle")
                const start = panel.mapToItem(page, panel.width / 2, title.y + title.height + 20)
                mousePress(page, start.x, start.y)
                mouseMove(page, start.x + data.drag.x / 2, start.y + data.drag.y / 2)
                mouseMove(page, start.x + data.drag.x, start.y + data.drag.y)
                mouseRelease(page, start.x + data.drag.x, start.y + data.drag.y)
                compare(Qt.point(dialog.x, dialog.y), Qt.point(440 + data.drag.x, 284 + data.drag.y))
            }
            const ok = dialog.standardButton(DialogButtonBox.Ok)
            for (const step of data.steps) {
                resizeWindow(dialog, step.w, step.h)
                const where = "in a window of " + step.w + " x " + step.h
                compare(Qt.rect(dialog.x, dialog.y, dialog.width, dialog.height), step.rect, where)
                // The buttons can still be answered.
                const button = ok.mapToItem(null, 0, 0, ok.width, ok.height)
                verify(ok.visible && button.x >= 0 && button.y >= 0 && button.x + button.width <= step.w
                       && button.y + button.height <= step.h, where + " the OK button lies at " + button)
            }
            verify(dialog.visible)
        }

        function test_draggingThePanelMovesTheDialog() {
            const dialog = openDialog({ x: 100, y: 100, width: 400, height: 240 })
            const panel = dialog.contentItem
            const title = findChild(panel, "dialogTitle")
            // On the panel, below the title and above the button row; moves against the fixed page.
            const start = panel.mapToItem(page, panel.width / 2, title.y + title.height + 20)
            mousePress(page, start.x, start.y)
            mouseMove(page, start.x, start.y + 30)
            mouseMove(page, start.x, start.y + 60)
            mouseRelease(page, start.x, start.y + 60)
            compare(dialog.x, 100)
            compare(dialog.y, 160)
            verify(panel.activeFocus, "the panel takes the focus from the buttons")
        }

        function test_untitledByDefaultAndPaletteWindowFill() {
            const dialog = openDialog()
            compare(findChild(dialog.contentItem, "dialogTitle").text, "Untitled")
            compare(String(dialog.contentItem.color), String(dialog.palette.window))
        }

        function test_modalSpinnerStillShowsWithoutButtons() {
            const spinner = createTemporaryObject(spinnerComponent, page, { centerText: "Loading" })
            spinner.open()
            tryCompare(spinner, "opened", true)
            compare(spinner.standardButton(DialogButtonBox.Ok), null)
            compare(spinner.getButtonByRole(DialogButtonBox.AcceptRole), null)
            spinner.close()
            tryCompare(spinner, "visible", false)
        }
    }

    Component {
        id: buttonComponent
        KvButton { text: "Go" }
    }

    // The controls that show the focus mark, and one to take the focus away from them.
    Component { id: markButtonComponent; KvButton { x: 20; y: 20; width: 120; height: 32; text: "Focus" } }
    Component { id: markCheckBoxComponent; KvCheckBox { x: 20; y: 20; text: "Focus" } }
    Component { id: markRadioComponent; KvRadioButton { x: 20; y: 20; text: "Focus" } }
    Component { id: markSliderComponent; KvSlider { x: 20; y: 20; width: 160 } }

    TestCase {
        name: "FocusMark"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            testPalette.useLight()
        }

        // How far apart two colours are, in levels of the channel that differs most.
        function distance(a, b) {
            return 255 * Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b))
        }

        // The share of the pixels along the control's edge (one pixel in) whose colour differs by at
        // least `step` levels between the two pictures.
        function edgeShareDiffering(before, after, step) {
            let differing = 0
            let sampled = 0
            const w = before.width
            const h = before.height
            const count = function (x, y) {
                ++sampled
                if (distance(before.pixel(x, y), after.pixel(x, y)) >= step)
                    ++differing
            }
            for (let x = 6; x < w - 6; x += 2) {
                count(x, 1)
                count(x, h - 2)
            }
            for (let y = 6; y < h - 6; y += 2) {
                count(1, y)
                count(w - 2, y)
            }
            return differing / sampled
        }

        function test_markIsPlainToSee_data() {
            const rows = []
            const controls = [["button", markButtonComponent], ["check box", markCheckBoxComponent],
                              ["radio button", markRadioComponent], ["slider", markSliderComponent]]
            for (const theme of ["light", "dark"]) {
                for (const control of controls)
                    rows.push({ tag: control[0] + ", " + theme, component: control[1], dark: theme === "dark" })
            }
            return rows
        }

        // Focused by Tab, a control differs from itself unfocused all along its edge by far more than
        // the few grey levels of a wash, in both themes; focused by the mouse it shows no mark.
        function test_markIsPlainToSee(data) {
            if (data.dark)
                testPalette.useDark()
            else
                testPalette.useLight()
            const away = createTemporaryObject(buttonComponent, page, { x: 600, y: 20 })
            const control = createTemporaryObject(data.component, page)
            away.forceActiveFocus(Qt.TabFocusReason)
            tryCompare(away, "activeFocus", true)
            waitForRendering(control)
            const plain = grabImage(control)
            control.forceActiveFocus(Qt.TabFocusReason)
            verify(control.visualFocus)
            waitForRendering(control)
            const marked = grabImage(control)
            const share = edgeShareDiffering(plain, marked, 60)
            verify(share >= 0.5, "the mark changes " + Math.round(share * 100) + "% of the edge")

            away.forceActiveFocus(Qt.TabFocusReason)
            control.forceActiveFocus(Qt.MouseFocusReason)
            verify(control.activeFocus && !control.visualFocus)
            waitForRendering(control)
            compare(edgeShareDiffering(plain, grabImage(control), 60), 0)
        }
    }

    Component {
        id: floatingBaseComponent
        KvFloatingBase {}
    }

    SignalSpy { id: buttonClickedSpy; signalName: "clicked" }
    SignalSpy { id: baseClosedSpy; signalName: "closed" }

    TestCase {
        name: "AnimatedClick"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_showsPressedThenClicksOnce_data() {
            return [{ tag: "plain", checkable: false }, { tag: "checkable", checkable: true }]
        }

        function test_showsPressedThenClicksOnce(data) {
            const button = createTemporaryObject(buttonComponent, page, { checkable: data.checkable })
            buttonClickedSpy.target = button
            buttonClickedSpy.clear()
            button.kvAnimateClick()
            compare(button.state, "pressed")
            compare(buttonClickedSpy.count, 0, "the click follows the pressed look")
            button.kvAnimateClick()
            tryCompare(buttonClickedSpy, "count", 1)
            compare(button.checked, data.checkable)
            tryCompare(button, "state", "")
            wait(150)
            compare(buttonClickedSpy.count, 1)
        }

        function test_nothingWhileDisabled() {
            const button = createTemporaryObject(buttonComponent, page, { enabled: false })
            buttonClickedSpy.target = button
            buttonClickedSpy.clear()
            button.kvAnimateClick()
            verify(!button.kvClickAnimating)
            wait(150)
            compare(buttonClickedSpy.count, 0)
        }
    }

    TestCase {
        name: "FloatingBaseWithoutWindow"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_loadsUntitledAndClosesNothing() {
            const base = createTemporaryObject(floatingBaseComponent, page)
            compare(base.title, "Untitled")
            verify(!base.semiTransparentEnabled)
            compare(base.width, 320)
            compare(base.height, 240)
            baseClosedSpy.target = base
            baseClosedSpy.clear()
            base.open()
            tryCompare(base.panel, "opacity", 1)
            base.close()
            base.close()
            tryCompare(baseClosedSpy, "count", 1)
            compare(base.panel.opacity, 0)
            // Escape reaches it only through a window; without one, keys change nothing.
            base.handleKey(Qt.Key_R, Qt.ControlModifier)
            verify(!base.semiTransparentButton.checked)
        }

        function test_contentItemGoesIntoTheContentArea() {
            const base = createTemporaryObject(floatingBaseComponent, page, { width: 480, height: 420 })
            const content = createTemporaryObject(buttonComponent, page)
            base.contentItem = content
            compare(content.parent, base.mainContent)
            compare(Qt.rect(base.mainContent.x, base.mainContent.y, base.mainContent.width, base.mainContent.height),
                    Qt.rect(10, 34, 447, 363))
        }
    }
}
