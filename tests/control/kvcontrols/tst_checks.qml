import QtQuick
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 400
    height: 300

    Component {
        id: checkBoxComponent
        KvCheckBox { text: "Check" }
    }
    Component {
        id: radioComponent
        KvRadioButton { text: "Radio" }
    }
    Component {
        id: markComponent
        KvCheckMark {}
    }
    Component {
        id: radioGroupComponent
        Column {
            property alias first: first
            property alias second: second
            KvRadioButton { id: first; text: "First" }
            KvRadioButton { id: second; text: "Second" }
        }
    }

    TestCase {
        name: "Checks"
        when: windowShown

        function cleanup() {
            testPalette.useLight()
        }

        function parts(box) {
            const wash = box.indicator
            const square = wash.children[0]
            return { wash: wash, box: square, fill: square.children[0], mark: square.children[1] }
        }

        function test_checkBoxDefaults() {
            const c = createTemporaryObject(checkBoxComponent, page)
            compare(c.implicitHeight, 26)
            compare(c.focusPolicy, Qt.StrongFocus)
            const p = parts(c)
            compare(p.wash.width, 26)
            compare(p.box.width, 20)
            compare(p.mark.width, 18)
            compare(p.mark.strokeWidth, 2)
            compare(p.box.border.color, c.palette.symbol)
            compare(c.contentItem.leftPadding, p.wash.width + c.spacing)
            compare(c.contentItem.color, c.palette.text)
        }

        function test_checkingFillsAtOnceAndDrawsTheMark() {
            const c = createTemporaryObject(checkBoxComponent, page)
            const p = parts(c)
            compare(p.mark.shortProgress, 0)
            c.checked = true
            compare(p.fill.color, c.palette.accent)
            verify(p.mark.checked)
            tryCompare(p.mark, "longProgress", 1, 1000)
            compare(p.mark.shortProgress, 1)
            c.checked = false
            tryCompare(p.mark, "shortProgress", 0, 1000)
            compare(p.mark.longProgress, 0)
            tryCompare(p.fill, "color", Qt.rgba(0, 0, 0, 0), 1000)
        }

        function test_markColourFollowsTheTheme() {
            const c = createTemporaryObject(checkBoxComponent, page, { checked: true })
            const p = parts(c)
            if (Qt.platform.os === "windows")
                skip("Windows picks the mark colour from the fill's lightness")
            compare(p.mark.color, Qt.rgba(0, 0, 0, 1))
            testPalette.useDark()
            compare(p.mark.color, Qt.rgba(1, 1, 1, 1))
        }

        function test_disabledControlsAreFaint() {
            const c = createTemporaryObject(checkBoxComponent, page)
            const r = createTemporaryObject(radioComponent, page)
            c.enabled = false
            r.enabled = false
            compare(c.opacity, 0.3)
            compare(r.opacity, 0.3)
        }

        function test_keyboardFocusShowsTheHoverWash() {
            const c = createTemporaryObject(checkBoxComponent, page)
            const p = parts(c)
            c.forceActiveFocus()
            compare(p.wash.state, "hovered")
            tryCompare(p.wash, "color", c.palette.symbolHovered, 500)
        }

        function test_pressShowsTheDownWash() {
            const c = createTemporaryObject(checkBoxComponent, page)
            const p = parts(c)
            mousePress(c, 10, c.height / 2)
            compare(p.wash.state, "down")
            tryCompare(p.box.border, "color", c.palette.accent, 500)
            mouseRelease(c, 10, c.height / 2)
            verify(c.checked)
            c.enabled = false
            mousePress(c, 10, c.height / 2)
            verify(p.wash.state !== "down")
            mouseRelease(c, 10, c.height / 2)
        }

        function test_indicatorOnWholePixelsAtOddHeight() {
            const c = createTemporaryObject(checkBoxComponent, page, { height: 27 })
            compare(c.indicator.y, Math.floor(c.indicator.y))
            const r = createTemporaryObject(radioComponent, page, { height: 27 })
            compare(r.indicator.y, r.topPadding + (r.availableHeight - 26) / 2)
        }

        function test_radioDotGrowsAndShrinks() {
            const r = createTemporaryObject(radioComponent, page)
            const ring = r.indicator.children[0]
            const dot = ring.children[0]
            compare(dot.width, 0)
            r.checked = true
            tryCompare(dot, "width", 12, 500)
            compare(dot.color, r.palette.accent)
            r.checked = false
            tryCompare(dot, "width", 0, 500)
        }

        function test_radioRingAlpha() {
            const r = createTemporaryObject(radioComponent, page)
            const ring = r.indicator.children[0]
            fuzzyCompare(ring.border.color.a, 0.6, 0.005)
            testPalette.useDark()
            const expected = Qt.platform.os === "windows" ? 0.7 : 0.6
            fuzzyCompare(ring.border.color.a, expected, 0.005)
        }

        function test_radioButtonsOfOneParentAreExclusive() {
            const g = createTemporaryObject(radioGroupComponent, page)
            mouseClick(g.first)
            verify(g.first.checked)
            mouseClick(g.second)
            verify(g.second.checked)
            verify(!g.first.checked)
        }

        function test_checkMarkGeometry() {
            // The check box's mark: item 18 x 18, stroke 2, paddings 3.
            const m = createTemporaryObject(markComponent, page, { width: 18, height: 18, strokeWidth: 2 })
            fuzzyCompare(m.glyphWidth, 10.667, 0.01)
            fuzzyCompare(m.vertexX, 4.267, 0.01)
            fuzzyCompare(m.endY, 3.04, 0.01)
            const area = m.children[0]
            fuzzyCompare(area.y, (18 - 10.667) / 2 - 1.52, 0.01)
            compare(m.color, m.palette.accent)
            compare(m.implicitWidth, 24)
        }

        function test_checkMarkAnimatesStrokeAfterStroke() {
            const m = createTemporaryObject(markComponent, page, { forwardDuration: 150, reverseDuration: 150 })
            // Drawing: the long stroke never starts before the short one is complete.
            m.checked = true
            compare(m.longProgress, 0, "the mark is drawn, not shown at once")
            for (let i = 0; m.longProgress < 1; ++i) {
                verify(i < 400, "the mark never completed")
                verify(m.longProgress === 0 || m.shortProgress === 1,
                       "long " + m.longProgress + " while short " + m.shortProgress)
                wait(5)
            }
            compare(m.shortProgress, 1)
            // Erasing: the short stroke waits until the long one is gone.
            m.checked = false
            compare(m.shortProgress, 1, "the mark is erased, not removed at once")
            for (let i = 0; m.shortProgress > 0; ++i) {
                verify(i < 400, "the mark never vanished")
                verify(m.shortProgress === 1 || m.longProgress === 0,
                       "short " + m.shortProgress + " while long " + m.longProgress)
                wait(5)
            }
            compare(m.longProgress, 0)
        }
    }
}
