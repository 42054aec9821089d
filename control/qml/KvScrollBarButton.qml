// A 12 x 12 arrow button at one end of a scroll bar: while held it scrolls its view's flickable in steps of
// `axis` pixels, each animated over `speed` ms. It is shown only while there is content in its direction
// (the buttons floor the remaining overflow, so less than a pixel shows no arrow).
import QtQuick
import Korvanta.Control

KvToolButton {
    id: control

    required property var view
    // The flickable of the view: the view itself when it scrolls (a Flickable, a ListView), else its
    // contentItem (a ScrollView), else none.
    property var flickable: !view ? null : ("contentY" in view) ? view : ("contentItem" in view) ? view.contentItem : null
    readonly property int topType: 1
    readonly property int bottomType: 2
    readonly property int leftType: 4
    readonly property int rightType: 8
    property int type: topType
    property real axis: 32
    property int speed: 150
    readonly property bool canScrollToUpper: flickable ? flickable.contentY > 0 : false
    readonly property bool canScrollToLower: flickable
                                             ? Math.floor(flickable.contentHeight - flickable.contentY) > flickable.height
                                             : false
    readonly property bool canScrollToLeft: flickable ? flickable.contentX > 0 : false
    readonly property bool canScrollToRight: flickable
                                             ? Math.floor(flickable.contentWidth - flickable.contentX) > flickable.width
                                             : false
    readonly property bool canScroll: type === topType ? canScrollToUpper
                                    : type === bottomType ? canScrollToLower
                                    : type === leftType ? canScrollToLeft
                                    : type === rightType ? canScrollToRight
                                    : false
    readonly property bool isShown: shownState.state === "shown"

    function scroll() {
        if (type === topType)
            scrollToLower(flickable)
        else if (type === bottomType)
            scrollToUpper(flickable)
        else if (type === leftType)
            scrollToRight(flickable)
        else if (type === rightType)
            scrollToLeft(flickable)
    }

    function stepVertically(target, to: real) {
        if (!target || verticalStep.running)
            return
        verticalStep.target = target
        verticalStep.from = target.contentY
        verticalStep.to = to
        verticalStep.duration = speed
        verticalStep.start()
    }

    function stepHorizontally(target, to: real) {
        if (!target || horizontalStep.running)
            return
        horizontalStep.target = target
        horizontalStep.from = target.contentX
        horizontalStep.to = to
        horizontalStep.duration = speed
        horizontalStep.start()
    }

    function scrollToLower(target) {
        if (target)
            stepVertically(target, Math.max(0, target.contentY - axis))
    }

    function scrollToUpper(target) {
        if (target)
            stepVertically(target, Math.min(target.contentHeight - target.height, target.contentY + axis))
    }

    function scrollToRight(target) {
        if (target)
            stepHorizontally(target, Math.max(0, target.contentX - axis))
    }

    function scrollToLeft(target) {
        if (target)
            stepHorizontally(target, Math.min(target.contentWidth - target.width, target.contentX + axis))
    }

    // Hovering keeps the bar beside it shown, on every platform.
    hoverEnabled: true
    implicitWidth: 12
    implicitHeight: 12
    iconWidth: 9
    iconHeight: 9
    cornerRadius: 2
    rowSpacing: 0
    columnSpacing: 0
    leftPadding: (implicitWidth - iconWidth) / 2
    rightPadding: (implicitWidth - iconWidth) / 2
    topPadding: (implicitHeight - iconHeight) / 2
    bottomPadding: (implicitHeight - iconHeight) / 2
    opacity: 0

    iconItem: Component {
        KvArrowIcon {
            width: 9
            height: 9
            direction: control.type === control.bottomType ? toLower
                     : control.type === control.leftType ? toLeft
                     : control.type === control.rightType ? toRight
                     : toUpper
            color: control.palette.isDarkTheme ? Qt.rgba(0.7, 0.7, 0.7, 1) : Qt.rgba(0.3, 0.3, 0.3, 1)
        }
    }

    onPressed: scroll()

    NumberAnimation {
        id: verticalStep
        property: "contentY"
        duration: 200
        easing.type: Easing.InOutQuad
        onFinished: {
            if (control.pressed)
                control.scroll()
        }
    }

    NumberAnimation {
        id: horizontalStep
        property: "contentX"
        duration: 200
        easing.type: Easing.InOutQuad
        onFinished: {
            if (control.pressed)
                control.scroll()
        }
    }

    // The shown state lives on a child so that the button's own hover and press states stay apart.
    Item {
        id: shownState
        states: State {
            name: "shown"
            when: control.canScroll
            PropertyChanges { target: control; opacity: 1 }
        }
        transitions: Transition {
            NumberAnimation { target: control; property: "opacity"; duration: 100 }
        }
    }
}
