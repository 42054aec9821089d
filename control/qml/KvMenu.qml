// The library's pop-up menu and the base of every menu of the program: a rounded frame with a shadow,
// entries laid out in two columns (label and shortcut text) so that every shortcut text starts at one x,
// sub-menus that open on hover, entries chosen by their underlined letters, the focus given back to where
// it was, and a fade in and out. Where
// the toolkit shows menus in windows of their own, the window is enlarged through KvMenuManager when it
// came out smaller than the menu.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Korvanta.Control

Menu {
    id: control

    // Where the menu is shown; forwarded to the toolkit only where it knows popup types.
    enum PopupTypes { PopupItem, PopupWindow }

    property var palette: KvPalette {}
    property bool isDarkTheme: palette.isDarkTheme
    property int kvPopupType: KvMenu.PopupWindow
    property bool hasCheckableItem: itemsCheckableEnabled()
    property bool hasIconItem: itemsHaveIcon()
    property var handler: null
    property bool isSubMenu: false
    property var hoveredItem: null
    property real labelWidthExtend: 16
    property real labelWidthExtendHasShortCut: 16
    property real shotcutWidthExtend: 12
    property real menuHeightExtend: 20
    property real menuHeightExtendSubMenu: 24
    property real menuHeight: itemsHeight()
    // label column, shortcut column and the widest item padding, recomputed as the items change
    readonly property var columns: computeColumns()
    property real menuWidth: columns.label + columns.shortcut + 2 * padding + 2 * columns.itemPadding

    // Whether the toolkit took kvPopupType (Qt 6.8 on); otherwise the menu is an item of its window.
    property bool popupTypeApplied: false

    function adjustItemWidth(labelWidth, shortcutWidth) {
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item && typeof item.adjustWidth === "function")
                item.adjustWidth(labelWidth, shortcutWidth)
        }
    }

    function itemsCheckableEnabled() {
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item && item.checkable === true)
                return true
        }
        return false
    }

    function itemsHaveIcon() {
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item && item.hasIcon === true)
                return true
        }
        return false
    }

    function itemsHeight() {
        let h = 0
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item)
                h += item.implicitHeight
        }
        return h
    }

    function computeColumns() {
        let label = 10
        let shortcut = 0
        let itemPadding = 0
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (!item || !item.text)
                continue
            if (item.labelWidth !== undefined)
                label = Math.max(label, item.labelWidth)
            if (item.shortcutWidth !== undefined)
                shortcut = Math.max(shortcut, item.shortcutWidth)
            if (item.padding !== undefined)
                itemPadding = Math.max(itemPadding, item.padding)
        }
        if (shortcut > 0) {
            shortcut += shotcutWidthExtend
            label += labelWidthExtendHasShortCut
        } else {
            label += labelWidthExtend
        }
        return { label: label, shortcut: shortcut, itemPadding: itemPadding }
    }

    // The key text an entry shows: the action's own shortcut, or a key it only names (an entry whose key
    // its field handles itself carries no shortcut of its own).
    function shortcutOf(action) {
        if (!action)
            return null
        if (action.shortcut !== undefined && action.shortcut !== null && String(action.shortcut) !== "")
            return action.shortcut
        return action.shownShortcut !== undefined ? action.shownShortcut : null
    }

    // Opens the menu for the button that was clicked: at the pointer after a click of the pointer, as popup()
    // does, and below the button after a key, as the pointer may then be anywhere in the window.
    function popupFrom(opener: KvButton) {
        if (opener && opener.clickedByKey)
            popup(opener, 0, opener.height)
        else
            popup()
    }

    function applyWindowSize() {
        if (kvPopupType !== KvMenu.PopupWindow)
            return
        const h = menuHeight + (isSubMenu ? menuHeightExtendSubMenu : menuHeightExtend)
        KvMenuManager.adjustMenuSize(control, Qt.size(menuWidth + 12, h))
    }

    onColumnsChanged: adjustItemWidth(columns.label, columns.shortcut)
    onCountChanged: adjustItemWidth(columns.label, columns.shortcut)
    onKvPopupTypeChanged: popupTypeApplied = KvMenuManager.applyPopupType(control, kvPopupType === KvMenu.PopupWindow ? "Window" : "Item")

    onVisibleChanged: {
        if (!visible)
            return
        if (isSubMenu)
            KvMenuManager.raiseWindow(control)
        applyWindowSize()
    }

    // Gives the keyboard back to the control the menu was opened from once it has closed; a dialog opened
    // from one of its entries gives it back there too.
    readonly property KvFocusReturn kvFocusReturn: KvFocusReturn {
        popup: control
        menu: true
    }
    Component.onCompleted: {
        popupTypeApplied = KvMenuManager.applyPopupType(control, kvPopupType === KvMenu.PopupWindow ? "Window" : "Item")
        // A menu declared inside another KvMenu is parented to the entry that shows it.
        if (parent && String(parent).indexOf("KvMenuItem_") === 0)
            isSubMenu = true
        adjustItemWidth(columns.label, columns.shortcut)
        // The underlined letters choose entries without Alt while the menu is open.
        KvMenuManager.enableMnemonics(control)
    }

    // The entries get exactly the two columns; the frame and the shadow lie in the paddings.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, menuWidth + leftPadding + rightPadding)
    leftPadding: 11
    rightPadding: 12
    topPadding: 11
    bottomPadding: 12

    delegate: KvMenuItem {
        shortcut: control.shortcutOf(action)
        parentMenuHasCheckable: control.hasCheckableItem
        parentMenuHasIcon: control.hasIconItem
    }

    background: Item {
        implicitHeight: 32
        implicitWidth: control.menuWidth + 11

        KvShadow {
            objectName: "menuShadow"
            anchors.fill: parent
            cornerRadius: 3
            shadowWidth: control.isDarkTheme ? 9 : 12
            opacity: control.shadowOpacity
        }

        Rectangle {
            x: 5
            y: 4
            width: parent.width - 5 - 6
            height: parent.height - 4 - 7
            clip: true
            color: KvColor.setAlpha(control.palette.menuBase, 1)
            radius: 6
            border.width: 1
            border.color: control.palette.frame
        }
    }

    // Animated by the transitions; the background's shadow follows it.
    property real shadowOpacity: 0

    enter: Transition {
        SequentialAnimation {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 50 }
            NumberAnimation { property: "shadowOpacity"; from: 0; to: 1; duration: 50 }
        }
    }
    exit: Transition {
        SequentialAnimation {
            NumberAnimation { property: "shadowOpacity"; from: 1; to: 0; duration: 50 }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 50 }
        }
    }

    T.Overlay.modal: Rectangle { color: "transparent" }
    T.Overlay.modeless: Rectangle { color: "transparent" }
}
