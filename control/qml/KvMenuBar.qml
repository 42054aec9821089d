// The library's menu bar: a flat bar 25 high in the theme's window colour with a frame line at the
// bottom, menu titles with their mnemonic letter always underlined, and its menus pulled up against the
// bar. Alt with a title's letter, the arrows and Escape are the MenuBar's own keys.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

MenuBar {
    id: control

    property var palette: KvPalette {}
    // The action handler the menus' entries bind to; the bar itself never reads it.
    property var handler: null

    function adjustMenuPos() {
        for (let i = 0; i < menus.length; ++i) {
            const menu = menus[i]
            if (!menu)
                continue
            menu.topInset = -3
            menu.topPadding = 5
        }
    }

    contentHeight: 25
    onMenusChanged: adjustMenuPos()
    Component.onCompleted: adjustMenuPos()

    delegate: MenuBarItem {
        id: titleItem

        readonly property string plainTitle: {
            const at = text.indexOf("&")
            return at < 0 ? text : text.substring(0, at) + text.substring(at + 1)
        }

        // "&File" becomes "<u>F</u>ile"; only the first "&" counts.
        function replaceText(txt) {
            const s = txt === undefined || txt === null ? "" : String(txt)
            const at = s.indexOf("&")
            if (at < 0 || at === s.length - 1)
                return s
            return s.substring(0, at) + "<u>" + s.charAt(at + 1) + "</u>" + s.substring(at + 2)
        }

        padding: 0
        implicitWidth: titleMetrics.advanceWidth + 24
        implicitHeight: control.height - 1

        TextMetrics {
            id: titleMetrics
            font: titleItem.font
            text: titleItem.plainTitle
        }

        contentItem: KvLabel {
            text: titleItem.replaceText(titleItem.text)
            textFormat: Text.StyledText
            font: titleItem.font
            color: control.palette.text
            opacity: titleItem.enabled ? 1.0 : 0.3
            verticalAlignment: Text.AlignVCenter
        }

        background: Rectangle {
            implicitHeight: control.height - 1
            radius: 3
            color: titleItem.highlighted || titleItem.down ? control.palette.selected : "transparent"
            Behavior on color { ColorAnimation { duration: 50 } }
        }
    }

    background: Rectangle {
        color: control.palette.window

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: control.palette.frame
        }
    }
}
