// A thin half-transparent strip with a chevron over the upper or lower edge of a list: it scrolls the list
// in animated steps while the pointer rests on it, without a click, and shows only while there is more of
// the list in its direction. Its chevrons are the holiday component's images.
import QtQuick

Rectangle {
    id: root

    required property var palette
    required property var view
    property var flickable: !view ? null : ("contentY" in view) ? view : ("contentItem" in view) ? view.contentItem : null
    property string type: "top"
    property real axis: 32
    property int speed: 150
    property bool hovered: false
    readonly property alias mouseArea: mouseArea
    readonly property bool isShown: state === "shown"
    property real iconOpacity: 0.7
    property size iconSize: Qt.size(16, 8)
    readonly property bool isTopType: type.toLowerCase() === "top"
    property string imageSuffix: palette && (palette.text.r + palette.text.g + palette.text.b) / 3 > 0.5
                                 ? "_white" : "_black"
    property string iconSource: "qrc:/KvHoliday/images/%1%2.svg".arg(isTopType ? "toupper" : "tolower").arg(imageSuffix)
    readonly property bool canScrollToUpper: flickable ? flickable.contentY > 0 : false
    readonly property bool canScrollToLower: flickable ? flickable.contentHeight - flickable.contentY > flickable.height : false
    readonly property bool canScroll: isTopType ? canScrollToUpper : canScrollToLower

    function scroll() {
        if (isTopType)
            scrollToLower(flickable)
        else
            scrollToUpper(flickable)
    }

    function step(target, to: real) {
        if (!target || stepAnimation.running)
            return
        stepAnimation.target = target
        stepAnimation.from = target.contentY
        stepAnimation.to = to
        stepAnimation.duration = speed
        stepAnimation.start()
    }

    function scrollToLower(target) {
        if (target)
            step(target, Math.max(0, target.contentY - axis))
    }

    function scrollToUpper(target) {
        if (target)
            step(target, Math.min(target.contentHeight - target.height, target.contentY + axis))
    }

    width: 32
    height: 12
    radius: 3
    color: palette ? Qt.rgba(palette.base.r, palette.base.g, palette.base.b, 0.5) : "transparent"
    opacity: 0

    NumberAnimation {
        id: stepAnimation
        property: "contentY"
        duration: 200
        easing.type: Easing.InOutQuad
        onFinished: {
            if (mouseArea.containsMouse)
                root.scroll()
        }
    }

    Item {
        anchors.centerIn: parent
        width: root.iconSize.width
        height: root.iconSize.height
        opacity: root.iconOpacity

        Image {
            anchors.fill: parent
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.Stretch
            mipmap: true
            cache: false
            source: root.iconSource
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.opacity > 0
        onEntered: {
            root.hovered = true
            root.scroll()
        }
        onExited: root.hovered = false
        onEnabledChanged: {
            if (!enabled)
                root.hovered = false
        }
    }

    states: State {
        name: "shown"
        when: root.canScroll
        PropertyChanges { target: root; opacity: 1 }
    }
    transitions: Transition {
        NumberAnimation { property: "opacity"; duration: 100 }
    }
}
