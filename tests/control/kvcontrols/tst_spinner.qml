import QtQuick
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 800
    height: 600

    TextMetrics {
        id: metrics
    }

    Component {
        id: spinnerComponent
        KvSpinner {}
    }
    Component {
        id: modalComponent
        KvModalSpinner {}
    }
    Component {
        id: dialogComponent
        KvDialog { width: 400; height: 200 }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "Spinner"
        when: windowShown

        // The spinner's looping animation: the one object of its data with a loop count.
        function animationOf(spinner) {
            for (let i = 0; i < spinner.data.length; ++i)
                if (spinner.data[i].loops !== undefined)
                    return spinner.data[i]
            return null
        }

        function arcsOf(spinner) {
            const shape = spinner.children[spinner.children.length - 1]
            return { ring: shape.data[0].pathElements[0], arc: shape.data[1].pathElements[0],
                     ringPath: shape.data[0], arcPath: shape.data[1] }
        }

        function test_defaultGeometry() {
            const s = createTemporaryObject(spinnerComponent, page)
            compare(s.width, 32)
            compare(s.height, 32)
            fuzzyCompare(s.radiusX, 14.4, 0.0001)
            fuzzyCompare(s.radiusY, 14.4, 0.0001)
            const a = arcsOf(s)
            compare(a.ring.centerX, 16)
            compare(a.ring.centerY, 16)
            compare(a.ring.sweepAngle, 360)
            compare(a.ringPath.strokeWidth, 3)
            compare(a.arcPath.strokeColor, s.palette.accent)
            fuzzyCompare(a.ringPath.strokeColor.a, 0.3, 0.005)
            compare(s.centerTextPadding, 8)
            compare(s.translucentGray, Qt.rgba(0.5, 0.5, 0.5, 0.3))
        }

        function test_ellipseFollowsTheSize() {
            const s = createTemporaryObject(spinnerComponent, page, { width: 200, height: 100 })
            const a = arcsOf(s)
            compare(a.arc.radiusX, 90)
            compare(a.arc.radiusY, 45)
            compare(a.arc.centerX, 100)
            compare(a.arc.centerY, 50)
        }

        function test_stepDurations_data() {
            return [
                { tag: "default", duration: 1500, steps: [375, 750, 375] },
                { tag: "3000", duration: 3000, steps: [750, 1500, 750] },
                { tag: "odd", duration: 1001, steps: [250, 500, 250] }
            ]
        }

        function test_stepDurations(data) {
            const s = createTemporaryObject(spinnerComponent, page, { duration: data.duration })
            const anim = animationOf(s)
            verify(anim !== null)
            verify(anim.running)
            compare(anim.animations[0].animations[0].duration, data.steps[0])
            compare(anim.animations[1].animations[0].duration, data.steps[1])
            compare(anim.animations[2].duration, data.steps[2])
        }

        function test_arcMoves() {
            const s = createTemporaryObject(spinnerComponent, page)
            const a = arcsOf(s)
            const before = a.arc.startAngle + "/" + a.arc.sweepAngle
            wait(100)
            verify(a.arc.startAngle + "/" + a.arc.sweepAngle !== before)
        }

        function test_pauseThenStartStaysPaused() {
            const s = createTemporaryObject(spinnerComponent, page)
            const anim = animationOf(s)
            s.pause()
            verify(anim.paused)
            const angle = s.arcStartAngle
            s.start()
            verify(anim.paused)
            wait(60)
            compare(s.arcStartAngle, angle)
        }

        function test_strokeWidthMovesLabelPaddings() {
            const s = createTemporaryObject(spinnerComponent, page)
            s.strokeWidth = 5
            compare(s.topTextPadding, 10)
            compare(s.centerTextPadding, 10)
            compare(s.bottomTextPadding, 10)
            compare(s.centerTextLeftPadding, 10)
        }

        function test_textsAndDefaults() {
            const s = createTemporaryObject(spinnerComponent, page, { width: 200, height: 200,
                                            topText: "Top", centerText: "Centre", bottomText: "Bottom" })
            compare(s.centerTextHorizontalAlignment, Text.AlignHCenter)
            compare(s.centerTextWrapMode, Text.NoWrap)
            compare(s.topTextWrapMode, Text.WrapAtWordBoundaryOrAnywhere)
            compare(s.centerTextColor, s.palette.text)
            compare(s.backgroundColor, Qt.rgba(0, 0, 0, 0))
            compare(s.backgroundRaius, 5)
            compare(s.shortArcAngle, 20)
        }

        function wanted(text, spinner) {
            metrics.font = spinner.centerTextFont
            metrics.text = text
            return metrics.advanceWidth + 16 + 6 + 16
        }

        function test_modalSpinnerGrowsNeverShrinks() {
            const m = createTemporaryObject(modalComponent, page)
            compare(m.width, 96)
            compare(m.height, 96)
            const longText = "Importing holidays from the file, please wait"
            m.centerText = longText
            const w = wanted(longText, m)
            verify(w > 96)
            fuzzyCompare(m.width, w, 0.01)
            fuzzyCompare(m.height, w, 0.01)
            m.centerText = "Short"
            fuzzyCompare(m.width, w, 0.01)
        }

        function test_modalSpinnerKeepsSizeForShortTextOrWithoutAutoResizing() {
            const m = createTemporaryObject(modalComponent, page)
            m.centerText = "Hi"
            verify(wanted("Hi", m) < 96)
            compare(m.width, 96)
            const n = createTemporaryObject(modalComponent, page, { autoResizing: false })
            n.centerText = "Importing holidays from the file, please wait"
            compare(n.width, 96)
        }

        function test_modalSpinnerSettings() {
            const m = createTemporaryObject(modalComponent, page)
            verify(m.modal)
            verify(!m.shadowEnabled)
            verify(!m.background.visible)
            compare(m.closePolicy, 0)
            m.backgroundColor = "yellow"
            m.backgroundBorderColor = "blue"
            m.backgroundBorderWidth = 2
            const rect = m.contentItem.children[0]
            compare(rect.color, Qt.rgba(1, 1, 0, 1))
            compare(rect.border.color, Qt.rgba(0, 0, 1, 1))
            compare(rect.border.width, 2)
            compare(m.palette, m.contentItem.palette)
        }

        function test_dialogBase() {
            const d = createTemporaryObject(dialogComponent, page, { x: 7, y: 9 })
            compare(d.leftPadding, 10)
            compare(d.topPadding, 10)
            verify(d.shadowEnabled)
            compare(d.background.cornerRadius, 3)
            compare(d.background.shadowWidth, 20)
            verify(d.palette.isDarkTheme !== undefined)
            // Not modal: it stays where it is.
            d.open()
            tryCompare(d, "opened", true, 1000)
            compare(d.parent, page)
            compare(d.x, 7)
            d.close()
            tryCompare(d, "visible", false, 1000)
            // Modal: moved to the overlay and centred there.
            d.modal = true
            d.open()
            tryCompare(d, "opened", true, 1000)
            verify(d.parent !== page)
            compare(d.x, (d.parent.width - 400) / 2)
            compare(d.y, (d.parent.height - 200) / 2)
            d.close()
            tryCompare(d, "visible", false, 1000)
        }

        function test_dialogFades() {
            const d = createTemporaryObject(dialogComponent, page)
            d.open()
            verify(d.visible)
            verify(d.opacity < 0.5, "starts transparent: " + d.opacity)
            tryCompare(d, "opacity", 1, 1000)
            d.close()
            verify(d.visible, "fades out before it hides")
            tryCompare(d, "visible", false, 1000)
        }

        function test_modalSpinnerOpensCentredAndOnlyCloseEndsIt() {
            const m = createTemporaryObject(modalComponent, page)
            const closedSpy = createTemporaryObject(spyComponent, page, { target: m, signalName: "closed" })
            m.open()
            tryCompare(m, "opened", true, 1000)
            const overlay = m.parent
            verify(overlay !== page, "moved to the overlay")
            compare(m.x, (overlay.width - m.width) / 2)
            compare(m.y, (overlay.height - m.height) / 2)
            compare(m.opacity, 1)
            keyClick(Qt.Key_Escape)
            mouseClick(page, 5, 5)
            wait(50)
            verify(m.visible, "Escape and outside presses do not close it")
            m.pause()
            verify(animationOf(m.contentItem).paused)
            m.close()
            verify(m.visible, "fades out first")
            closedSpy.wait(1000)
            verify(!m.visible)
        }
    }
}
