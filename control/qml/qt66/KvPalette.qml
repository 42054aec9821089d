// KvPalette for Qt 6.6 and later, where Palette has its own (final) accent role: it is bound here
// instead of declared. CMake picks this file or qt64/KvPalette.qml.
import QtQuick
import Korvanta.Control

Palette {
    id: root

    // The application palette (active group); KvSystemPalette also offers the roles SystemPalette lacks.
    property var sPalette: KvSystemPalette

    accent: sPalette.accent
    alternateBase: sPalette.alternateBase
    base: sPalette.base
    brightText: sPalette.brightText
    button: sPalette.button
    buttonText: sPalette.buttonText
    dark: sPalette.dark
    highlight: sPalette.highlight
    highlightedText: sPalette.highlightedText
    light: sPalette.light
    link: sPalette.link
    linkVisited: sPalette.linkVisited
    mid: sPalette.mid
    midlight: sPalette.midlight
    placeholderText: sPalette.placeholderText
    shadow: sPalette.shadow
    text: sPalette.text
    toolTipBase: sPalette.toolTipBase
    toolTipText: sPalette.toolTipText
    window: sPalette.window
    windowText: sPalette.windowText

    property color menuBase: sPalette.window
    property bool isDarkTheme: KvColor.lightnessFromColor(sPalette.text) > KvColor.darkThreshold

    // Washes laid over a control's own background.
    property color pressed: wash(isDarkTheme ? 0.20 : 0.12)
    property color hovered: wash(isDarkTheme ? 0.10 : 0.05)
    property color focused: wash(isDarkTheme ? 0.07 : 0.02)
    property color selected: wash(0.10)
    // Borders and separator lines.
    property color frame: frameFrom(sPalette.buttonText, isDarkTheme)
    // Check-box outline and the washes behind check and radio indicators.
    property color symbol: Qt.rgba(sPalette.text.r, sPalette.text.g, sPalette.text.b, isDarkTheme ? 0.7 : 0.6)
    property color symbolHovered: Qt.rgba(sPalette.text.r, sPalette.text.g, sPalette.text.b, isDarkTheme ? 0.15 : 0.06)
    property color symbolPressed: Qt.rgba(sPalette.text.r, sPalette.text.g, sPalette.text.b, isDarkTheme ? 0.25 : 0.1)

    function wash(ratio) {
        const c = sPalette.buttonText
        return Qt.rgba(c.r, c.g, c.b, c.a * ratio)
    }

    function frameFrom(c, dark) {
        const l = c.hslLightness
        let nl = dark ? l * 0.35 : (l > 0 ? l * 1.65 : 0.65)
        // Button text lighter than 1 / 1.65 in a light theme would leave the valid range.
        nl = Math.min(1, nl)
        return Qt.hsla(c.hslHue, c.hslSaturation, nl, c.a)
    }
}
