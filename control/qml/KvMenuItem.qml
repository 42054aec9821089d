// One entry of a KvMenu: check mark, optional one-colour icon, the label with its mnemonic letter
// underlined, the shortcut text in a column of its own (the menu lines the columns up through
// adjustWidth) and an arrow when the entry opens a sub-menu. Sub-menus open as soon as the pointer
// enters the entry and close when it enters a sibling.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

MenuItem {
    id: control

    readonly property bool macLayout: Qt.platform.os === "osx" || Qt.platform.os === "macos"

    property var palette: KvPalette {}
    property bool isDarkTheme: palette.isDarkTheme
    // The key whose text is shown: a standard-key number, a key-sequence text or a QKeySequence.
    property var shortcut: null
    property real minimumWidth: 120
    property real iconOpacity: 0.7
    property real shortcutOpacity: 0.6
    property bool hasIcon: !FpManager.urlIsEmpty(icon.source)
    property bool parentMenuHasCheckable: false
    property bool parentMenuHasIcon: false
    property bool customHighlight: false
    // A further popup opened and closed together with the sub-menu.
    property var subMenuItem: null

    readonly property string labelText: replaceText(text)
    readonly property string shortcutDisplayText: FpManager.shortcutText(shortcut)
    readonly property real labelLeftPadding: checkable || parentMenuHasCheckable || parentMenuHasIcon || hasIcon ? 18 : 5
    readonly property real labelRightPadding: 0
    property real labelWidth: labelMetrics.advanceWidth + labelLeftPadding + labelRightPadding
    property real shortcutWidth: shortcutMetrics.advanceWidth
    // Column widths handed down by the menu; -1 until it does.
    property real labelColumnWidth: -1
    property real shortcutColumnWidth: -1
    readonly property real labelTextWidth: labelColumnWidth >= 0 ? labelColumnWidth : labelWidth
    readonly property real shortcutTextWidth: shortcutColumnWidth >= 0 ? shortcutColumnWidth : shortcutWidth
    property real innerWidth: Math.max(minimumWidth, labelTextWidth + shortcutTextWidth)

    checked: false
    checkable: false
    implicitWidth: checkable ? innerWidth + 20 : innerWidth
    implicitHeight: macLayout ? 28 : 32
    padding: 0
    spacing: 0
    hoverEnabled: true

    // "&Save" becomes "<u>S</u>ave"; only the first "&" counts, and a trailing one stays as it is.
    function replaceText(txt) {
        const s = txt === undefined || txt === null ? "" : String(txt)
        const at = s.indexOf("&")
        if (at < 0 || at === s.length - 1)
            return s
        return s.substring(0, at) + "<u>" + s.charAt(at + 1) + "</u>" + s.substring(at + 2)
    }

    function adjustWidth(labelWidth, shortcutWidth) {
        labelColumnWidth = labelWidth
        shortcutColumnWidth = shortcutWidth
    }

    function setThisItemToParentAsHoveredItem() {
        if (control.menu && "hoveredItem" in control.menu)
            control.menu.hoveredItem = control
    }

    function popupIfClosed(popup) {
        if (popup && typeof popup.popup === "function" && !popup.opened && !popup.visible)
            popup.popup()
    }

    function closeIfOpen(popup) {
        if (popup && typeof popup.close === "function" && (popup.opened || popup.visible))
            popup.close()
    }

    function onMenuHoveredItemChanged() {
        const hoveredItem = control.menu ? control.menu.hoveredItem : null // qmllint disable type
        if (hoveredItem === control) {
            popupIfClosed(control.subMenu)
            popupIfClosed(control.subMenuItem)
        } else {
            customHighlight = false
            closeIfOpen(control.subMenu)
            closeIfOpen(control.subMenuItem)
        }
    }

    onHighlightedChanged: customHighlight = highlighted
    onHoveredChanged: {
        if (!enabled)
            return
        if (hovered)
            customHighlight = true
        else if (!(subMenu && subMenu.visible))
            customHighlight = false
    }
    onSubMenuChanged: {
        if (subMenu)
            subMenu.overlap = 15
    }

    Connections {
        target: control.menu
        ignoreUnknownSignals: true
        function onHoveredItemChanged() { control.onMenuHoveredItemChanged() }
    }

    HoverHandler {
        onHoveredChanged: {
            if (hovered)
                control.setThisItemToParentAsHoveredItem()
        }
    }

    TextMetrics {
        id: labelMetrics
        font: control.font
        text: control.labelText
    }

    TextMetrics {
        id: shortcutMetrics
        font: control.font
        text: control.shortcutDisplayText
    }

    background: Item {
        implicitWidth: control.implicitWidth
        implicitHeight: control.implicitHeight

        Rectangle {
            y: 1
            width: parent.width
            height: parent.height - 2
            radius: 4
            clip: true
            opacity: control.enabled ? 1 : 0.3
            color: control.pressed ? control.palette.pressed
                                   : (control.customHighlight ? control.palette.hovered : "transparent")
            Behavior on color { ColorAnimation { duration: 50 } }
        }
    }

    indicator: KvCheckMark {
        x: 0
        y: (control.height - height) / 2 - 2
        width: 20
        height: 20
        strokeWidth: 2
        checked: control.checked && control.checkable
        enabled: control.enabled
        opacity: control.enabled ? 1 : 0.3
    }

    contentItem: Item {
        implicitWidth: control.labelTextWidth + control.shortcutTextWidth
        implicitHeight: control.implicitHeight
        opacity: control.enabled ? 1 : 0.3

        KvIconImage {
            x: -4
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: control.hasIcon
            opacity: control.iconOpacity
            sourceSize.width: 16
            sourceSize.height: 16
            iconUrl: control.hasIcon ? String(control.icon.source) : ""
            iconColor: control.palette.buttonText
        }

        Text {
            width: control.labelTextWidth
            height: parent.height
            leftPadding: control.labelLeftPadding
            rightPadding: control.labelRightPadding
            text: control.labelText
            textFormat: Text.StyledText
            font: control.font
            color: control.palette.buttonText
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        Text {
            x: control.labelTextWidth
            width: control.shortcutTextWidth
            height: parent.height
            text: control.shortcutDisplayText
            textFormat: Text.PlainText
            font: control.font
            color: control.palette.buttonText
            opacity: control.shortcutOpacity
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }
    }

    arrow: KvArrowIcon {
        x: control.width - width - 4
        y: (control.height - height) / 2
        width: 12
        height: 12
        direction: toRight
        color: control.palette.buttonText
        visible: !!control.subMenu || !!control.subMenuItem
    }
}
