// The scroll view of forms and panes: thin handles that fade in while the user scrolls or points at a bar
// or one of its arrows, and 12 px arrow buttons at the ends of each bar that show only while there is
// content in their direction. scrollDirection limits scrolling to one axis; the content then takes the
// view's available size across.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

ScrollView {
    id: control

    readonly property int directionVertical: 1
    readonly property int directionHorizontal: 2
    readonly property int directionBoth: 3
    property int scrollDirection: directionBoth
    property bool verticalEnabled: scrollDirection === directionVertical || scrollDirection === directionBoth
    property bool horizontalEnabled: scrollDirection === directionHorizontal || scrollDirection === directionBoth
    readonly property real scrollVerticalPosition: contentItem && contentItem.contentY !== undefined ? contentItem.contentY : 0 // qmllint disable type
    property real verticalScrollBarTopMargin: 0
    property real verticalScrollBarBottomMargin: 16
    property real horizontalScrollBarLeftMargin: 0
    property real horizontalScrollBarRightMargin: 16
    property bool showVerticalScrollButtons: true
    property bool showHorizontalScrollButtons: true
    property var palette: KvPalette {}
    property bool verticalScrollBarActive: (ScrollBar.vertical ? ScrollBar.vertical.active : false)
                                           || upButton.hovered || downButton.hovered
    property bool horizontalScrollBarActive: (ScrollBar.horizontal ? ScrollBar.horizontal.active : false)
                                             || leftButton.hovered || rightButton.hovered
    readonly property alias upButton: upButton
    readonly property alias downButton: downButton
    readonly property alias leftButton: leftButton
    readonly property alias rightButton: rightButton

    function setScrollVerticalPosition(pos: real) {
        if (contentItem && contentItem.contentY !== undefined) // qmllint disable type
            contentItem.contentY = pos
    }

    contentWidth: scrollDirection === directionVertical ? availableWidth : undefined
    contentHeight: scrollDirection === directionHorizontal ? availableHeight : undefined

    ScrollBar.vertical: ScrollBar {
        id: verticalBar
        readonly property real endMargin: control.showVerticalScrollButtons ? 12 : 0
        parent: control
        x: control.mirrored ? 0 : control.width - width
        y: control.topPadding + endMargin + control.verticalScrollBarTopMargin
        height: Math.max(0, control.availableHeight - 2 * endMargin - control.verticalScrollBarTopMargin
                            - control.verticalScrollBarBottomMargin)
        orientation: Qt.Vertical
        policy: control.verticalEnabled ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        minimumSize: 0.1

        contentItem: KvScrollBarHandle {
            isDarkTheme: control.palette.isDarkTheme
            active: control.verticalScrollBarActive && (upButton.canScroll || downButton.canScroll)
        }
        background: Item {
            implicitWidth: 12
            enabled: control.showVerticalScrollButtons
            opacity: control.showVerticalScrollButtons ? 1 : 0
        }

        KvScrollBarButton {
            id: upButton
            objectName: "scrollUpButton"
            view: control
            palette: control.palette
            type: topType
            x: (verticalBar.width - width) / 2
            y: -12
            visible: control.showVerticalScrollButtons
            enabled: opacity > 0 && visible
        }
        KvScrollBarButton {
            id: downButton
            objectName: "scrollDownButton"
            view: control
            palette: control.palette
            type: bottomType
            x: (verticalBar.width - width) / 2
            y: verticalBar.height
            visible: control.showVerticalScrollButtons
            enabled: opacity > 0 && visible
        }
    }

    ScrollBar.horizontal: ScrollBar {
        id: horizontalBar
        readonly property real endMargin: control.showHorizontalScrollButtons ? 12 : 0
        parent: control
        x: control.leftPadding + endMargin + control.horizontalScrollBarLeftMargin
        y: control.height - height
        width: Math.max(0, control.availableWidth - 2 * endMargin - control.horizontalScrollBarLeftMargin
                           - control.horizontalScrollBarRightMargin)
        orientation: Qt.Horizontal
        policy: control.horizontalEnabled ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        minimumSize: 0.1

        contentItem: KvScrollBarHandle {
            isDarkTheme: control.palette.isDarkTheme
            active: control.horizontalScrollBarActive && (leftButton.canScroll || rightButton.canScroll)
        }
        background: Item {
            implicitHeight: 12
            enabled: control.showHorizontalScrollButtons
            opacity: control.showHorizontalScrollButtons ? 1 : 0
        }

        KvScrollBarButton {
            id: leftButton
            objectName: "scrollLeftButton"
            view: control
            palette: control.palette
            type: leftType
            x: -12
            y: (horizontalBar.height - height) / 2
            visible: control.showHorizontalScrollButtons
            enabled: opacity > 0 && visible
        }
        KvScrollBarButton {
            id: rightButton
            objectName: "scrollRightButton"
            view: control
            palette: control.palette
            type: rightType
            x: horizontalBar.width
            y: (horizontalBar.height - height) / 2
            visible: control.showHorizontalScrollButtons
            enabled: opacity > 0 && visible
        }
    }
}
