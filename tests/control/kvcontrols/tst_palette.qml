import QtQuick
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 200
    height: 200

    Component {
        id: paletteComponent
        KvPalette {}
    }

    TestCase {
        name: "Palette"

        function cleanup() {
            KvColor.darkThreshold = 0.51
            testPalette.useLight()
        }

        // Alphas to 0.006; channels given in 0-255 to half a step.
        function near(actual, expected, what) {
            const tolerance = expected > 1 ? 0.5 : 0.006
            verify(Math.abs(actual - expected) <= tolerance, what + ": expected " + expected + ", got " + actual)
        }

        function test_lightPaletteRoles() {
            testPalette.useLight()
            const p = createTemporaryObject(paletteComponent, page)
            verify(!p.isDarkTheme)
            // Black button text: the frame is the grey of lightness 0.65 (166 of 255).
            near(p.frame.r * 255, 166, "frame red")
            near(p.frame.g * 255, 166, "frame green")
            near(p.pressed.a, 0.12, "pressed alpha")
            near(p.hovered.a, 0.05, "hovered alpha")
            near(p.focused.a, 0.02, "focused alpha")
            near(p.selected.a, 0.10, "selected alpha")
            near(p.symbol.a, 0.6, "symbol alpha")
            near(p.symbolHovered.a, 0.06, "symbolHovered alpha")
            near(p.symbolPressed.a, 0.1, "symbolPressed alpha")
            compare(p.symbol.r, 0)
            compare(String(p.menuBase), String(p.window))
            compare(String(p.accent), String(p.highlight))
        }

        function test_darkPaletteRoles() {
            testPalette.useDark()
            const p = createTemporaryObject(paletteComponent, page)
            verify(p.isDarkTheme)
            // Text and button text 235 (lightness 0.92): frame lightness 0.3225 (82 of 255).
            near(p.frame.r * 255, 82, "frame red")
            near(p.pressed.a, 0.20, "pressed alpha")
            near(p.hovered.a, 0.10, "hovered alpha")
            near(p.focused.a, 0.07, "focused alpha")
            near(p.symbol.a, 0.7, "symbol alpha")
            near(p.symbolHovered.a, 0.15, "symbolHovered alpha")
            near(p.symbolPressed.a, 0.25, "symbolPressed alpha")
            near(p.pressed.r * 255, 235, "pressed keeps the button text's red")
        }

        function test_paletteFollowsTheApplicationPalette() {
            testPalette.useLight()
            const p = createTemporaryObject(paletteComponent, page)
            verify(!p.isDarkTheme)
            const spy = createTemporaryObject(spyComponent, page, { target: p, signalName: "isDarkThemeChanged" })
            testPalette.useDark()
            verify(p.isDarkTheme)
            compare(spy.count, 1)
            near(p.text.r * 255, 235, "text red")
        }

        function test_thresholdComparisonIsStrict() {
            testPalette.useDark()
            const p = createTemporaryObject(paletteComponent, page)
            verify(p.isDarkTheme)
            // A text lightness equal to the threshold is a light theme; raising the threshold switches at once.
            KvColor.darkThreshold = KvColor.lightnessFromColor(p.text)
            verify(!p.isDarkTheme)
            near(p.symbol.a, 0.6, "symbol alpha after the switch")
            KvColor.darkThreshold = 0.51
            verify(p.isDarkTheme)
        }

        function test_frameOfNearlyBlackButtonText() {
            // Lightness 0.01 is multiplied (0.0165), only exactly 0 becomes 0.65.
            testPalette.useText(Qt.hsla(0, 0, 0.01, 1), Qt.hsla(0, 0, 0.01, 1))
            const p = createTemporaryObject(paletteComponent, page)
            verify(p.frame.hslLightness < 0.03, "frame lightness " + p.frame.hslLightness)
        }

        function test_washesScaleTheButtonTextAlphaSymbolsIgnoreIt() {
            testPalette.useText(Qt.rgba(0, 0, 0, 0.5), Qt.rgba(0, 0, 0, 0.5))
            const p = createTemporaryObject(paletteComponent, page)
            near(p.pressed.a, 0.06, "pressed alpha")
            near(p.hovered.a, 0.025, "hovered alpha")
            near(p.symbol.a, 0.6, "symbol alpha")
        }

        function test_palettesAreNotShared() {
            const a = createTemporaryObject(buttonComponent, page)
            const b = createTemporaryObject(buttonComponent, page)
            verify(a.palette !== b.palette)
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: buttonComponent
        KvButton {}
    }
}
