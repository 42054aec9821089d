// The library's push button and the base of every other button: a rounded background with a soft shadow
// and a bevel line, washes for focus, hover and press, the focus mark while the keyboard brought the
// focus, an icon slot (a provider-rendered icon and/or any item), a text, and a built-in tool tip.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvanta.Control

T.AbstractButton {
    id: control

    property var palette: KvPalette {}
    property bool isDarkTheme: palette.isDarkTheme
    property color color: Qt.platform.os === "windows"
                          ? KvColor.setAlpha(palette.button, flat ? 0 : palette.button.a)
                          : (isDarkTheme && !flat ? Qt.rgba(0.3, 0.3, 0.3, 1) : palette.button)
    property color buttonTextColor: palette.buttonText
    property color effectColor: activeFocus ? palette.focused : "transparent"
    property bool flat: false
    property alias cornerRadius: backgroundRect.radius
    property bool shadowEnabled: true
    property real shadowCornerRadius: 2
    property bool pressedColorOverNormal: false
    property bool clickOnReturnKeyPressed: true
    property real columnSpacing: 6
    property real rowSpacing: 0
    property real iconWidth: 20
    property real iconHeight: 20
    property Component iconItem: null
    property bool iconRight: false
    property real iconRotation: 0
    property alias toolTipText: toolTip.text
    property alias toolTipVisible: toolTip.visible
    property alias toolTipDelay: toolTip.delay
    property alias toolTipTimeout: toolTip.timeout
    property alias toolTipEnabled: toolTip.enabled
    property bool itemFrame: false
    property alias contentItemAnchors: contentRoot.anchors
    readonly property real contentRootImplicitWidth: display === T.AbstractButton.TextUnderIcon
        ? Math.max(iconShown ? iconWidth : 0, textShown ? textMetrics.advanceWidth : 0)
        : (iconShown ? iconWidth : 0) + (textShown ? textMetrics.advanceWidth : 0)
          + leftPadding + rightPadding + (iconShown && textShown ? columnSpacing : 0)
    property int asyncInterval: 100

    readonly property bool textShown: display !== T.AbstractButton.IconOnly && text !== ""
    readonly property bool iconShown: iconImage.status === Image.Ready || iconItem !== null

    // Shown pressed while an animated click runs (kvAnimateClick).
    property bool kvClickAnimating: false
    // Whether the latest click came from a key (Space, Return, an animated click) and not from the pointer:
    // a menu the click opens is then placed at the button, since the pointer may be anywhere (KvMenu.popupFrom).
    property bool clickedByKey: false
    // Set by a Space press just before the press it makes, so that the press tells a key from the pointer.
    property bool kvKeyPressing: false

    // Qt below 6.8 has no animateClick(): shows the button pressed for a moment, then clicks it as the
    // mouse would (a checkable button toggles first). Nothing while disabled or while one already runs.
    function kvAnimateClick() {
        if (!enabled || kvClickAnimating)
            return
        kvClickAnimating = true
        clickedByKey = true
        animateClickTimer.start()
    }

    // Runs func after asyncInterval ms; a further call while waiting replaces func without restarting.
    function async(func) {
        asyncTimer.pending = func
        if (!asyncTimer.running)
            asyncTimer.start()
    }

    implicitHeight: 32
    implicitWidth: contentRootImplicitWidth + leftPadding + rightPadding
    leftPadding: 16
    rightPadding: 16
    topPadding: textShown ? 0 : 6
    bottomPadding: textShown ? 0 : 6
    opacity: enabled ? 1 : 0.3

    Timer {
        id: asyncTimer
        property var pending: null
        interval: control.asyncInterval
        onTriggered: {
            const func = pending
            pending = null
            if (typeof func === "function")
                func()
        }
    }

    Timer {
        id: animateClickTimer
        interval: 100
        onTriggered: {
            control.kvClickAnimating = false
            if (!control.enabled)
                return
            if (control.checkable) {
                control.toggle()
                control.toggled()
            }
            control.clicked()
        }
    }

    TextMetrics {
        id: textMetrics
        font: control.font
        text: control.text
    }

    KvToolTip {
        id: toolTip
        // Cleared by a press, so the tip stays away until the pointer leaves and comes back.
        property bool suppressed: false
        visible: control.hovered && control.enabled && text !== "" && !suppressed
    }

    onPressed: {
        toolTip.suppressed = true
        clickedByKey = kvKeyPressing
        kvKeyPressing = false
    }
    onHoveredChanged: {
        if (!hovered) {
            toolTip.suppressed = false
            Qt.callLater(function () { // qmllint disable type
                // The click that moved the pointer away may have closed the button's dialog: by now the
                // button may be gone.
                if (control && !control.hovered && !control.pressed)
                    control.state = ""
            })
        }
    }

    Keys.onReturnPressed: function (event) {
        if (!control.clickOnReturnKeyPressed) {
            event.accepted = false
            return
        }
        // A click by key: the same signals as a click by mouse.
        control.clickedByKey = true
        if (control.checkable) {
            control.toggle()
            control.toggled()
        }
        control.clicked()
    }
    Keys.onPressed: function (event) {
        if (event.key === Qt.Key_Space && !event.isAutoRepeat)
            control.kvKeyPressing = true
        event.accepted = false // the button's own handling makes the press
    }

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: control.contentRootImplicitWidth
        implicitHeight: contentRoot.implicitHeight

        GridLayout {
            id: contentRoot
            anchors.centerIn: parent
            columns: 3
            rows: 2
            columnSpacing: control.iconShown && control.textShown ? control.columnSpacing : 0
            rowSpacing: control.iconShown && control.textShown ? control.rowSpacing : 0

            Item {
                id: iconSlot
                Layout.row: 0
                Layout.column: control.iconRight ? 2 : 0
                Layout.alignment: Qt.AlignCenter
                Layout.preferredWidth: control.iconWidth
                Layout.preferredHeight: control.iconHeight
                implicitWidth: control.iconWidth
                implicitHeight: control.iconHeight
                rotation: control.iconRotation
                visible: control.iconShown

                Image {
                    id: iconImage
                    property bool inited: false
                    readonly property string iconUrl: String(control.icon.source)
                    anchors.fill: parent
                    sourceSize.width: width; sourceSize.height: height
                    source: inited && iconUrl !== ""
                            ? "image://KvImageProvider/%1?type=monochrome&color=%2".arg(iconUrl)
                                  .arg(encodeURIComponent(String(control.palette.text)))
                            : ""
                    Component.onCompleted: {
                        ImManager.init(iconImage)
                        inited = true
                    }
                }
                Loader {
                    anchors.centerIn: parent
                    sourceComponent: control.iconItem
                }
                Rectangle {
                    anchors.fill: parent
                    visible: control.itemFrame
                    color: "transparent"
                    border.width: 1
                    border.color: "cyan"
                }
            }

            Text {
                id: label
                readonly property bool underIcon: control.display === T.AbstractButton.TextUnderIcon
                Layout.row: underIcon ? 1 : 0
                Layout.column: underIcon ? 0 : 1
                Layout.alignment: underIcon ? (Qt.AlignHCenter | Qt.AlignTop) : Qt.AlignCenter
                Layout.preferredWidth: Math.ceil(textMetrics.advanceWidth)
                visible: control.textShown
                text: control.text
                font: control.font
                color: control.buttonTextColor
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter

                Rectangle {
                    anchors.fill: parent
                    visible: control.itemFrame
                    color: "transparent"
                    border.width: 1
                    border.color: "cyan"
                }
            }
        }
    }

    background: Item { // qmllint disable deferred-property-id
        implicitWidth: 32
        implicitHeight: 32

        KvShadow {
            id: shadow
            x: -1
            y: -1
            width: parent.width + 4
            height: parent.height + 6
            cornerRadius: control.shadowCornerRadius
            shadowWidth: 10
            visible: control.shadowEnabled && control.enabled
        }

        Rectangle {
            id: backgroundRect
            anchors.fill: parent
            radius: 5
            color: control.pressedColorOverNormal ? control.palette.pressed : control.color
            border.width: control.flat ? 0 : 1
            border.color: control.palette.frame
            Behavior on color { ColorAnimation { duration: 100 } }
        }

        Rectangle {
            anchors.fill: parent
            radius: backgroundRect.radius
            color: control.effectColor
        }

        KvFocusFrame {
            target: control
            palette: control.palette
            radius: backgroundRect.radius
        }

        // Bevel: only the top edge of a translucent white outline shows.
        Item {
            width: parent.width
            height: 5
            clip: true
            Rectangle {
                width: backgroundRect.width
                height: backgroundRect.height
                radius: backgroundRect.radius
                color: "transparent"
                border.width: backgroundRect.border.width
                border.color: Qt.rgba(1, 1, 1, control.isDarkTheme ? 0.1 : 0.3)
            }
        }
    }

    states: [
        State {
            name: "hover"
            when: control.hovered && !control.pressed && !control.kvClickAnimating && control.enabled
            PropertyChanges { target: control; effectColor: control.palette.hovered }
        },
        State {
            name: "pressed"
            when: control.pressed || control.kvClickAnimating
            PropertyChanges { target: control; effectColor: control.palette.pressed }
            PropertyChanges { target: shadow; opacity: 0 }
        }
    ]

    transitions: Transition {
        ColorAnimation { target: control; properties: "color,effectColor"; duration: 100 }
        NumberAnimation { target: shadow; property: "opacity"; duration: 100 }
    }
}
