// A debugging panel: its button writes the colours of the current palette to the debug output as
// constant definitions, under a line naming the theme (category orvalume.palette, off unless switched on).
import QtQuick
import Korvanta.Control

Item {
    id: root

    property var palette: KvPalette {}
    readonly property var roles: ["accent", "alternateBase", "base", "brightText", "button", "buttonText",
        "dark", "highlight", "highlightedText", "light", "link", "linkVisited", "mid", "midlight",
        "placeholderText", "shadow", "text", "toolTipBase", "toolTipText", "window", "windowText"]

    function printColors() {
        console.debug(lcPalette, "// " + (palette.isDarkTheme ? "Dark" : "Light") + " theme")
        for (let i = 0; i < roles.length; ++i)
            console.debug(lcPalette, "readonly property color " + roles[i] + ": \"" + palette[roles[i]] + "\"")
    }

    LoggingCategory {
        id: lcPalette
        name: "orvalume.palette"
        defaultLogLevel: LoggingCategory.Info
    }

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    KvButton {
        id: button
        text: "Print Palette Colors"
        onClicked: root.printColors()
    }
}
