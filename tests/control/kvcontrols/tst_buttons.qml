import QtQuick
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
        id: buttonComponent
        KvButton {}
    }
    Component {
        id: toolButtonComponent
        KvToolButton {}
    }
    Component {
        id: splitButtonComponent
        KvSplitButton {}
    }
    Component {
        id: iconItemComponent
        Rectangle { width: 10; height: 10; color: "red" }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: groupComponent
        Row {
            property alias a: a
            property alias b: b
            property alias c: c
            property alias plain: plain
            KvToolButton { id: a; text: "A"; radioType: true }
            KvToolButton { id: b; text: "B"; radioType: true }
            KvToolButton { id: c; text: "C"; radioType: true }
            KvToolButton { id: plain; text: "Plain"; checkable: true }
        }
    }

    TestCase {
        name: "Buttons"
        when: windowShown

        function advance(text, font) {
            metrics.font = font
            metrics.text = text
            return metrics.advanceWidth
        }

        function test_buttonWidthFollowsTextMetrics_data() {
            return [
                { tag: "short", text: "OK" },
                { tag: "long", text: "Import holidays from a file" },
                { tag: "japanese", text: "\u4fdd\u5b58" }
            ]
        }

        function test_buttonWidthFollowsTextMetrics(data) {
            const b = createTemporaryObject(buttonComponent, page, { text: data.text })
            // The text plus the grid's paddings plus the button's own.
            fuzzyCompare(b.implicitWidth, advance(data.text, b.font) + 64, 0.01)
            compare(b.implicitHeight, 32)
            compare(b.topPadding, 0)

            const withIcon = createTemporaryObject(buttonComponent, page, { text: data.text, iconItem: iconItemComponent })
            verify(withIcon.iconShown)
            fuzzyCompare(withIcon.implicitWidth, advance(data.text, withIcon.font) + 90, 0.01)
        }

        function test_providerIconCountsOnceLoaded() {
            const b = createTemporaryObject(buttonComponent, page, { text: "Open",
                                            "icon.source": "qrc:/Korvanta/Control/images/folder.svg" })
            tryVerify(function () { return b.iconShown }, 2000)
            fuzzyCompare(b.implicitWidth, advance("Open", b.font) + 90, 0.01)
            b.iconRight = true
            fuzzyCompare(b.implicitWidth, advance("Open", b.font) + 90, 0.01)
        }

        function test_iconSourceAndIconItemShareTheSlot() {
            const b = createTemporaryObject(buttonComponent, page, { iconItem: iconItemComponent,
                                            "icon.source": "qrc:/Korvanta/Control/images/folder.svg" })
            const slot = b.contentItem.children[0].children[0]
            const image = slot.children[0]
            const loader = slot.children[1]
            tryCompare(image, "status", Image.Ready, 2000)
            verify(image.visible)
            verify(loader.item !== null)
            verify(loader.item.visible)
            compare(image.sourceSize, Qt.size(20, 20))
            verify(image.source.toString().indexOf("type=monochrome") > 0)
        }

        function test_textUnderIconWidth() {
            const b = createTemporaryObject(buttonComponent, page, { text: "A longer caption", iconItem: iconItemComponent,
                                            display: 3 /* TextUnderIcon */ })
            fuzzyCompare(b.contentRootImplicitWidth, advance("A longer caption", b.font), 0.01)
            fuzzyCompare(b.implicitWidth, advance("A longer caption", b.font) + 32, 0.01)
        }

        function test_backgroundColourRules() {
            const b = createTemporaryObject(buttonComponent, page, { text: "Face" })
            const face = b.background.children[1]
            compare(face.border.width, 1)
            compare(face.border.color, b.palette.frame)
            compare(face.radius, 5)
            b.flat = true
            compare(face.border.width, 0)
            if (Qt.platform.os !== "windows") {
                compare(b.color, b.palette.button)
                b.flat = false
                testPalette.useDark()
                compare(b.color, Qt.rgba(0.3, 0.3, 0.3, 1))
                testPalette.useLight()
                compare(b.color, b.palette.button)
            }
            b.pressedColorOverNormal = true
            tryCompare(face, "color", b.palette.pressed, 500)
        }

        function test_returnTogglesACheckableButton() {
            const t = createTemporaryObject(toolButtonComponent, page, { text: "Toggle", checkable: true })
            const toggled = createTemporaryObject(spyComponent, page, { target: t, signalName: "toggled" })
            const clicked = createTemporaryObject(spyComponent, page, { target: t, signalName: "clicked" })
            t.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(t.checked)
            compare(toggled.count, 1)
            compare(clicked.count, 1)
            keyClick(Qt.Key_Return)
            verify(!t.checked)
            compare(toggled.count, 2)
        }

        function test_iconOnlyButtonPadsVertically() {
            const b = createTemporaryObject(buttonComponent, page, { iconItem: iconItemComponent })
            compare(b.topPadding, 6)
            compare(b.bottomPadding, 6)
            fuzzyCompare(b.implicitWidth, 20 + 64, 0.01)
        }

        function test_disabledButtonIsFaintWithoutShadow() {
            const b = createTemporaryObject(buttonComponent, page, { text: "Off" })
            const shadow = b.background.children[0]
            verify(shadow.visible)
            b.enabled = false
            compare(b.opacity, 0.3)
            verify(!shadow.visible)
        }

        function test_returnClicksEnterDoesNot() {
            const b = createTemporaryObject(buttonComponent, page, { text: "Go" })
            const spy = createTemporaryObject(spyComponent, page, { target: b, signalName: "clicked" })
            b.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(spy.count, 1)
            keyClick(Qt.Key_Enter)
            compare(spy.count, 1)
            b.clickOnReturnKeyPressed = false
            keyClick(Qt.Key_Return)
            compare(spy.count, 1)
        }

        function test_focusAndHoverWashes() {
            const b = createTemporaryObject(buttonComponent, page, { text: "Wash", x: 10, y: 10, hoverEnabled: true })
            compare(b.effectColor, Qt.rgba(0, 0, 0, 0))
            b.forceActiveFocus()
            tryCompare(b, "effectColor", b.palette.focused)
            mouseMove(b, b.width / 2, b.height / 2)
            tryCompare(b, "state", "hover")
            tryCompare(b, "effectColor", b.palette.hovered)
            mousePress(b, b.width / 2, b.height / 2)
            compare(b.state, "pressed")
            tryCompare(b, "effectColor", b.palette.pressed)
            mouseRelease(b, b.width / 2, b.height / 2)
            mouseMove(page, page.width - 1, page.height - 1)
            tryCompare(b, "state", "")
        }

        function test_pressHidesTheToolTip() {
            const b = createTemporaryObject(buttonComponent, page, { text: "Tip", toolTipText: "Help", x: 100, y: 100, hoverEnabled: true })
            compare(b.toolTipDelay, 1000)
            compare(b.toolTipTimeout, 5000)
            verify(!b.toolTipVisible)
            mouseMove(b, b.width / 2, b.height / 2)
            tryVerify(function () { return b.toolTipVisible })
            // The press closes it at once; it fades out over the exit transition.
            mousePress(b, b.width / 2, b.height / 2)
            tryVerify(function () { return !b.toolTipVisible }, 500)
            mouseRelease(b, b.width / 2, b.height / 2)
            wait(1200)
            verify(!b.toolTipVisible, "the tip stays away until the pointer leaves")
            mouseMove(page, 1, 1)
        }

        function test_asyncRunsOnlyTheLastFunction() {
            const b = createTemporaryObject(buttonComponent, page)
            let ran = []
            b.async(function () { ran.push("first") })
            b.async(function () { ran.push("second") })
            compare(ran.length, 0)
            tryVerify(function () { return ran.length > 0 }, 1000)
            compare(ran, ["second"])
            wait(150)
            compare(ran, ["second"])
        }

        function test_toolButtonSizes() {
            const square = createTemporaryObject(toolButtonComponent, page, { iconItem: iconItemComponent })
            compare(square.implicitWidth, 32)
            compare(square.implicitHeight, 32)
            compare(square.leftPadding, 0)
            verify(square.flat)
            verify(!square.shadowEnabled)
            compare(square.cornerRadius, 3)

            const texted = createTemporaryObject(toolButtonComponent, page, { text: "Today" })
            fuzzyCompare(texted.implicitWidth, advance("Today", texted.font) + 24, 0.01)

            const both = createTemporaryObject(toolButtonComponent, page, { text: "Today", iconItem: iconItemComponent })
            fuzzyCompare(both.implicitWidth, advance("Today", both.font) + 16 + 6 + 24, 0.01)
        }

        function test_toolButtonFontIsOnePointSmaller() {
            const b = createTemporaryObject(buttonComponent, page, { text: "x" })
            const t = createTemporaryObject(toolButtonComponent, page, { text: "x" })
            verify(b.font.pointSize > 0)
            fuzzyCompare(t.font.pointSize, b.font.pointSize - 1, 0.001)
        }

        function test_radioTypeGroup() {
            const g = createTemporaryObject(groupComponent, page)
            verify(g.a.checkable, "radioType makes the button checkable")
            g.a.checked = true
            verify(g.a.pressedColorOverNormal)
            // Clicking the checked radio-type button leaves it checked.
            g.a.toggle()
            verify(g.a.checked)
            g.b.checked = true
            verify(!g.a.checked)
            verify(!g.a.pressedColorOverNormal)
            verify(g.b.checked)
            // A plain checkable button of the group also unchecks the radio-type ones.
            g.plain.checked = true
            verify(!g.b.checked)
            verify(g.plain.checked)
            // uncheck() does not reach the others.
            g.c.checked = true
            g.a.lastChecked = true
            g.c.uncheck()
            verify(!g.c.checked)
            verify(!g.c.lastChecked)
        }

        function test_radioTypeByClick() {
            const g = createTemporaryObject(groupComponent, page)
            mouseClick(g.a)
            verify(g.a.checked)
            mouseClick(g.a)
            verify(g.a.checked, "a second click leaves a radio-type button checked")
            mouseClick(g.c)
            verify(g.c.checked)
            verify(!g.a.checked)
        }

        function test_frameEnabled() {
            const t = createTemporaryObject(toolButtonComponent, page, { text: "Framed" })
            let frame = null
            for (let i = 0; i < t.children.length; ++i)
                if (t.children[i].border !== undefined && t.children[i].radius === t.cornerRadius && t.children[i].anchors.fill === t)
                    frame = t.children[i]
            verify(frame !== null)
            verify(!frame.visible)
            t.frameEnabled = true
            verify(frame.visible)
            compare(frame.border.color, frame.palette.frame)
        }

        function test_splitButtonGeometry_data() {
            return [
                { tag: "right", dir: 135, w: 12, h: 24, iw: 8, ih: 12, horizontal: true, vOffset: 0 },
                { tag: "left", dir: 315, w: 12, h: 24, iw: 8, ih: 12, horizontal: true, vOffset: 1 },
                { tag: "down", dir: 225, w: 24, h: 12, iw: 12, ih: 8, horizontal: false, vOffset: 0 },
                { tag: "up", dir: 45, w: 24, h: 12, iw: 12, ih: 8, horizontal: false, vOffset: 0 }
            ]
        }

        function test_splitButtonGeometry(data) {
            const s = createTemporaryObject(splitButtonComponent, page, { direction: data.dir })
            compare(s.width, data.w)
            compare(s.height, data.h)
            compare(s.iconWidth, data.iw)
            compare(s.iconHeight, data.ih)
            compare(s.isHorizontal, data.horizontal)
            compare(s.arrowIconVerticalOffset, data.vOffset)
            compare(s.focusPolicy, Qt.NoFocus)
            verify(s.iconShown)
        }
    }
}
