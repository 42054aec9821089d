// Shared colours, fonts and helpers of the main window's views, following the application's theme.
pragma Singleton
import QtQuick
import QtQuick.Controls.Material

Item {
    id: utils

    property var rootPane: null
    property var configArea: null
    property int theme: typeof config !== "undefined" && config && config.isDarkTheme ? Material.Dark : Material.Light

    Material.theme: utils.theme

    function getThemeForegroundColor() { return utils.Material.foreground }
    function getThemeBackgroundColor() { return utils.Material.background }
    function getThemeAccentColor() { return utils.Material.accent }

    function getHoverColor() {
        const c = getThemeForegroundColor()
        return Qt.rgba(c.r, c.g, c.b, 0.15)
    }

    function getPressedColor() {
        const c = getThemeForegroundColor()
        return Qt.rgba(c.r, c.g, c.b, 0.25)
    }

    function getNoneColor() { return "#00000000" }

    function getFontFamily() {
        return Qt.platform.os === "osx" ? "Hiragino Kaku Gothic ProN" : "Yu Gothic UI"
    }

    function calcConfigPageWidth() {
        const paneWidth = rootPane ? rootPane.width : 0
        const areaWidth = configArea ? configArea.width : 0
        return paneWidth - areaWidth
    }

    function colorToHexaDecimalTriple(color) {
        const hex = function (v) {
            const s = Math.round(v * 255).toString(16)
            return s.length < 2 ? "0" + s : s
        }
        return "#" + hex(color.r) + hex(color.g) + hex(color.b)
    }

    function getIconPath(name) {
        return "qrc:/images/" + name + (theme === Material.Dark ? "_white.svg" : "_black.svg")
    }

    function getFontPointSize() { return Defs.fontPointSize }
    function getFontPointSizeSmall() { return Defs.fontPointSizeSmall }
}
