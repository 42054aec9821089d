// A stand-alone fading vertical scroll bar for list views and flickables. Handle and track show while the
// bar is active or one of the arrow buttons given to it is hovered, and only while the view can scroll
// (any overflow, not floored). Attached as a horizontal bar it never shows.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

ScrollBar {
    id: control

    property var palette: KvPalette {}
    property bool isDarkTheme: palette.isDarkTheme
    property var view: parent
    property var flickable: !view ? null : ("contentY" in view) ? view : ("contentItem" in view) ? view.contentItem : null
    property var scrollButtonUpper: null
    property var scrollButtonLower: null
    readonly property bool canScrollToUpper: flickable ? flickable.contentY > 0 : false
    readonly property bool canScrollToLower: flickable ? flickable.contentHeight - flickable.contentY > flickable.height : false
    readonly property bool canScroll: orientation === Qt.Vertical && (canScrollToUpper || canScrollToLower)
    readonly property bool shownActive: active || (scrollButtonUpper ? scrollButtonUpper.hovered === true : false)
                                        || (scrollButtonLower ? scrollButtonLower.hovered === true : false)

    policy: ScrollBar.AsNeeded
    minimumSize: 0.1

    contentItem: Rectangle {
        implicitWidth: 10
        implicitHeight: 10
        radius: control.orientation === Qt.Vertical ? width / 2 : height / 2
        color: control.isDarkTheme ? Qt.rgba(1, 1, 1, 0.4) : Qt.rgba(0, 0, 0, 0.4)
        opacity: 0
    }

    background: Rectangle {
        implicitWidth: 10
        implicitHeight: 10
        color: "transparent"
        opacity: 0

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: control.topPadding
            anchors.bottomMargin: control.bottomPadding
            anchors.leftMargin: 2
            anchors.rightMargin: 2
            radius: (control.orientation === Qt.Vertical ? width : height) / 3
            color: control.isDarkTheme ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(0, 0, 0, 0.1)
        }
    }

    states: State {
        name: "active"
        when: control.shownActive
        PropertyChanges { target: control.contentItem; opacity: control.canScroll ? 1 : 0 }
        PropertyChanges { target: control.background; opacity: control.canScroll ? 1 : 0 }
    }
    transitions: [
        Transition {
            to: "active"
            NumberAnimation { targets: [control.contentItem, control.background]; property: "opacity"; duration: 50 }
        },
        Transition {
            from: "active"
            NumberAnimation { targets: [control.contentItem, control.background]; property: "opacity"; duration: 1200 }
        }
    ]
}
