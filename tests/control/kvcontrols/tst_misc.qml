import QtQuick
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 400
    height: 400

    Component {
        id: labelComponent
        KvLabel { text: "Label" }
    }
    Component {
        id: separatorComponent
        Item {
            width: 200
            property alias sep: sep
            KvSepalator { id: sep }
        }
    }
    Component {
        id: messageComponent
        KvMessageArea { width: 240 }
    }
    Component {
        id: toolTipComponent
        KvToolTip { text: "Tip" }
    }
    Component {
        id: arrowComponent
        KvArrowIcon {}
    }
    Component {
        id: sliderComponent
        KvSlider {}
    }
    Component {
        id: shadowComponent
        KvShadow {}
    }
    Component {
        id: iconComponent
        KvIconImage {}
    }
    Component {
        id: paneComponent
        KvPane {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "Misc"
        when: windowShown

        function cleanup() {
            testPalette.useLight()
        }

        function test_label() {
            const l = createTemporaryObject(labelComponent, page)
            compare(l.color, l.palette.text)
            compare(l.opacity, 1)
            l.enabled = false
            compare(l.opacity, 0.3)
        }

        function test_pane() {
            const p = createTemporaryObject(paneComponent, page)
            // A click gives it the focus, Tab never: Tab onto a focus scope would hand the focus straight
            // back to the control inside it that had it last.
            compare(p.focusPolicy, Qt.ClickFocus)
            verify(!p.activeFocusOnTab)
            compare(p.background.color, p.background.palette.window)
        }

        function test_separatorLine() {
            const holder = createTemporaryObject(separatorComponent, page)
            const s = holder.sep
            compare(s.width, 200)
            compare(s.height, 9)
            s.leftPadding = 10
            s.rightPadding = 20
            s.topPadding = 4
            const line = s.children[0]
            compare(line.x, 10)
            compare(line.y, 4)
            compare(line.width, 170)
            compare(line.height, 1)
            compare(s.height, 13)
            compare(line.color, s.palette.frame)
        }

        function test_messageColour_data() {
            return [
                { tag: "warning", type: "warning", warning: true },
                { tag: "Warning", type: "Warning", warning: true },
                { tag: "WARNING", type: "WARNING", warning: true },
                { tag: "info", type: "info", warning: false }
            ]
        }

        function test_messageColour(data) {
            const m = createTemporaryObject(messageComponent, page, { type: data.type })
            const label = m.children[0]
            if (data.warning)
                compare(label.color, Qt.rgba(1, 0, 0, 1))
            else
                compare(label.color, m.palette.text)
        }

        function test_messageWarningInTheDarkTheme() {
            testPalette.useDark()
            const m = createTemporaryObject(messageComponent, page)
            const c = m.children[0].color
            compare([c.r, Math.round(c.g * 255), Math.round(c.b * 255), c.a], [1, 77, 77, 1])
        }

        function test_messageSlidesOpenAndShut() {
            const m = createTemporaryObject(messageComponent, page, { text: "A short note" })
            compare(m.implicitHeight, 0)
            compare(m.text, "A short note")
            const label = m.children[0]
            m.shown = true
            tryCompare(m, "implicitHeight", label.height, 1000)
            const oneLine = label.height
            // A wrapped message makes the area as tall as all its lines.
            m.text = "A much longer message that cannot fit on one line of a narrow area and wraps onto several lines"
            verify(label.lineCount > 1)
            tryCompare(m, "implicitHeight", label.height, 1000)
            verify(m.implicitHeight > oneLine)
            m.shown = false
            verify(m.implicitHeight > 0, "collapsing is animated")
            tryCompare(m, "implicitHeight", 0, 1000)
            verify(m.clip)
        }

        function test_messageDefaultText() {
            const m = createTemporaryObject(messageComponent, page)
            compare(m.text, "Any Messages....")
            compare(m.type, "warning")
            compare(m.implicitWidth, 240)
        }

        function test_toolTipHiddenWithinTheDelayNeverOpens() {
            const t = createTemporaryObject(toolTipComponent, page)
            compare(t.delay, 1000)
            compare(t.timeout, 5000)
            const spy = createTemporaryObject(spyComponent, page, { target: t, signalName: "opened" })
            t.visible = true
            wait(100)
            t.visible = false
            wait(1100)
            compare(spy.count, 0)
        }

        function test_toolTipLook() {
            const t = createTemporaryObject(toolTipComponent, page)
            compare(t.contentItem.color, t.palette.buttonText)
            compare(t.contentItem.wrapMode, Text.NoWrap)
            compare(t.background.radius, 3)
            fuzzyCompare(t.background.color.a, 0.8, 0.005)
            fuzzyCompare(t.background.border.color.a, 0.8, 0.005)
        }

        function test_arrowIconDefaults_data() {
            return [
                { tag: "16x16", w: 16, h: 16, length: 11 },
                { tag: "9x12", w: 9, h: 12, length: 7 },
                { tag: "12x9", w: 12, h: 9, length: 7 }
            ]
        }

        function test_arrowIconDefaults(data) {
            const a = createTemporaryObject(arrowComponent, page, { width: data.w, height: data.h })
            compare(a.lineLength, data.length)
            compare(a.direction, 45)
            compare([a.toUpper, a.toRight, a.toLower, a.toLeft], [45, 135, 225, 315])
            compare(a.calculateDistance(0, 0, 3, 4), 5)
        }

        function test_arrowIconFollowsThePalette() {
            const a = createTemporaryObject(arrowComponent, page)
            compare(a.color, Qt.rgba(0, 0, 0, 1))
            testPalette.useDark()
            fuzzyCompare(a.color.r, 235 / 255, 0.003)
        }

        function test_sliderDefaults() {
            const s = createTemporaryObject(sliderComponent, page)
            compare(s.value, 0.25)
            compare(s.background.implicitWidth, 200)
            compare(s.background.implicitHeight, 4)
            compare(s.handle.implicitWidth, 20)
            fuzzyCompare(s.background.color.a, 0.5, 0.005)
            testPalette.useDark()
            fuzzyCompare(s.background.color.a, 0.6, 0.005)
        }

        function test_shadowDefaultsAndSoftwareStandIn() {
            const s = createTemporaryObject(shadowComponent, page)
            compare(s.implicitWidth, 300)
            compare(s.implicitHeight, 200)
            compare(s.cornerRadius, 10)
            compare(s.shadowWidth, 10)
            compare(s.shadowColor, Qt.rgba(0, 0, 0, 1))
            // Offscreen tests run the software scene graph, which draws no shaders: the stand-in shows,
            // faint, never an opaque box.
            tryVerify(function () { return s.softwareRendered })
            const standIn = s.children[0]
            verify(standIn.visible)
            verify(standIn.color.a < 0.2)
            compare(s.fragmentShader.toString(), "")
        }

        function test_iconImageRequestsNothingWithoutUrl() {
            const i = createTemporaryObject(iconComponent, page)
            verify(i.inited)
            compare(i.width, 24)
            compare(i.sourceSize, Qt.size(24, 24))
            compare(i.source.toString(), "")
        }

        function test_iconImageUrlCarriesTheColour() {
            const i = createTemporaryObject(iconComponent, page, { iconUrl: "qrc:/Korvanta/Control/images/cross.svg",
                                                                    iconColor: "#80ff0000" })
            compare(i.sourceString,
                    "image://KvImageProvider/qrc:/Korvanta/Control/images/cross.svg?type=monochrome&color=%2380ff0000")
            // The URL's host (the provider id) reaches the engine in lower case, which it matches without case.
            compare(i.source.toString().toLowerCase(), i.sourceString.toLowerCase())
            i.iconColor = "red"
            verify(i.source.toString().endsWith("color=%23ff0000"))
        }

        function test_iconImageIsRecoloured() {
            const i = createTemporaryObject(iconComponent, page, { iconUrl: "qrc:/Korvanta/Control/images/cross.svg",
                                                                    iconColor: "#ff0000", width: 24, height: 24 })
            tryCompare(i, "status", Image.Ready)
            let image = grabImage(i)
            // The cross passes through the centre; a corner stays clear.
            const centre = image.pixel(12, 12)
            compare([centre.r, centre.g, centre.b], [1, 0, 0])
            verify(centre.a > 0.9)
            // Away from the strokes the page shows through: no red there.
            verify(image.pixel(12, 1).g > 0.9, "clear pixel " + image.pixel(12, 1))
            // A theme change recolours through the URL.
            i.iconColor = "#0000ff"
            tryVerify(function () { return grabImage(i).pixel(12, 12).b === 1 })
            compare(grabImage(i).pixel(12, 12).r, 0)
        }
    }
}
