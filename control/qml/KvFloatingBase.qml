// The root document of every floating window (KvFloatingWindow): a panel inside a transparent margin that
// carries the shadow, with the title, a close button and a semi-transparency button. It animates the
// window's appearance and disappearance, dims its title bar while the window is inactive, turns the window's
// key presses into its shortcuts, and tells the window when the panel itself has the focus (which is when a
// drag anywhere moves the window). It also loads without a window: nothing is registered then.
import QtQuick
import Korvanta.Control

Rectangle {
    id: root

    // The context property of the hosting KvFloatingWindow, or null.
    readonly property var hostWindow: typeof window !== "undefined" ? window : null

    property var palette: KvPalette {}
    property string title: hostWindow && hostWindow.title !== undefined && hostWindow.title !== ""
                           ? hostWindow.title : qsTr("Untitled")
    property color backgroundColor: palette.window
    property real titleBarHeight: 24
    property real padding: 10
    property real topPadding: padding
    property real leftPadding: padding
    property real rightPadding: padding
    property real bottomPadding: padding
    property Item contentItem: null
    property alias isTitleBold: titleLabel.font.bold
    readonly property real disabledOpacity: 0.4
    property bool semiTransparent: false
    property real semiTransparentValue: 0.6
    property bool semiTransparentEnabled: hostWindow && hostWindow.semiTransparentEnabled !== undefined
                                          ? hostWindow.semiTransparentEnabled : false
    property bool isMacOS: Qt.platform.os === "osx" || Qt.platform.os === "macos"

    readonly property bool windowActive: hostWindow && hostWindow.active !== undefined ? hostWindow.active : true
    readonly property alias panel: panel
    readonly property alias shadow: shadow
    readonly property alias closeButton: closeButton
    readonly property alias semiTransparentButton: semiTransparentButton
    readonly property alias mainContent: mainContent
    readonly property bool animating: openAnimation.running || closeAnimation.running
    // The inset of the panel in the window; the window measures its resize strips from the same numbers.
    readonly property real panelTopInset: 5
    readonly property real panelLeftInset: 6
    readonly property real panelRightInset: 7
    readonly property real panelBottomInset: 8

    signal closed()

    function open() {
        if (isMacOS)
            return
        closeAnimation.stop()
        openAnimation.restart()
    }

    function close() {
        if (isMacOS) {
            closed()
            return
        }
        if (closeAnimation.running)
            return
        openAnimation.stop()
        closeAnimation.start()
    }

    // Modifiers must match exactly; Ctrl is the Command key on macOS, which Qt reports as Ctrl too.
    function handleKey(key: int, modifiers: int) {
        const mods = modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)
        if ((key === Qt.Key_W || key === Qt.Key_F4) && mods === Qt.ControlModifier)
            closeButton.kvAnimateClick()
        else if (key === Qt.Key_Escape && mods === Qt.NoModifier)
            closeButton.kvAnimateClick()
        else if (key === Qt.Key_R && mods === Qt.ControlModifier && semiTransparentEnabled)
            semiTransparentButton.kvAnimateClick()
    }

    function applyActivation() {
        if (animating)
            return
        shadow.opacity = windowActive ? 1 : 0.5
    }

    width: 320
    height: 240
    color: "transparent"

    onClosed: {
        if (hostWindow && typeof hostWindow.close === "function")
            hostWindow.close()
    }

    onContentItemChanged: {
        if (contentItem)
            contentItem.parent = mainContent
    }

    onWindowActiveChanged: applyActivation()

    onSemiTransparentChanged: {
        if (!hostWindow || hostWindow.opacity === undefined)
            return
        opacityAnimation.stop()
        opacityAnimation.from = semiTransparent ? 1.0 : semiTransparentValue
        opacityAnimation.to = semiTransparent ? semiTransparentValue : 1.0
        opacityAnimation.easing.type = semiTransparent ? Easing.OutQuad : Easing.InQuad
        opacityAnimation.start()
    }

    Component.onCompleted: {
        if (hostWindow && hostWindow.rootItem !== undefined)
            hostWindow.rootItem = root
    }

    Connections {
        target: root.hostWindow
        ignoreUnknownSignals: true
        function onKeyPressed(key, modifirs) { root.handleKey(key, modifirs) }
        function onCloseRequested() { root.closeButton.kvAnimateClick() }
    }

    NumberAnimation {
        id: opacityAnimation
        target: root.hostWindow
        property: "opacity"
        duration: 200
    }

    SequentialAnimation {
        id: openAnimation
        NumberAnimation { target: panel; property: "opacity"; from: 0; to: 1; duration: 100; easing.type: Easing.InQuad }
        NumberAnimation { target: shadow; property: "opacity"; from: 0; to: 1; duration: 50; easing.type: Easing.InQuad }
    }

    SequentialAnimation {
        id: closeAnimation
        NumberAnimation { target: shadow; property: "opacity"; to: 0; duration: 80; easing.type: Easing.OutQuad }
        NumberAnimation { target: panel; property: "opacity"; to: 0; duration: 100; easing.type: Easing.OutQuad }
        ScriptAction { script: root.closed() }
    }

    KvShadow {
        id: shadow
        objectName: "floatingShadow"
        anchors.fill: parent
        shadowWidth: root.palette.isDarkTheme ? 7 : 10
        cornerRadius: 5
        shadowColor: root.palette.shadow
        opacity: root.isMacOS ? 1 : 0
    }

    Rectangle {
        id: panel
        objectName: "floatingPanel"
        x: root.panelLeftInset
        y: root.panelTopInset
        width: root.width - root.panelLeftInset - root.panelRightInset
        height: root.height - root.panelTopInset - root.panelBottomInset
        color: root.backgroundColor
        border.width: 1
        border.color: root.palette.frame
        radius: 5
        clip: true
        opacity: root.isMacOS ? 1 : 0

        onActiveFocusChanged: {
            if (root.hostWindow && root.hostWindow.rootContentActivated !== undefined)
                root.hostWindow.rootContentActivated = activeFocus
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            onPressed: function (mouse) {
                panel.forceActiveFocus()
                // The window moves itself (its manipulator sees the same press); the area only takes focus.
                mouse.accepted = false
            }
        }

        KvLabel {
            id: titleLabel
            objectName: "floatingTitle"
            x: 0
            y: 7
            width: panel.width
            height: root.titleBarHeight - 7
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            leftPadding: 60
            rightPadding: 60
            opacity: root.windowActive ? 1 : root.disabledOpacity
        }

        KvToolButton {
            id: closeButton
            objectName: "floatingCloseButton"
            y: 4
            x: root.isMacOS ? 4 : panel.width - width - 4
            implicitWidth: 24
            implicitHeight: 24
            iconWidth: 14
            iconHeight: 14
            icon.source: "qrc:/images/cross_black.svg"
            toolTipText: qsTr("Close (%1)").arg("Esc")
            opacity: root.windowActive ? 1 : root.disabledOpacity
            onPressed: forceActiveFocus()
            onClicked: root.close()
            Keys.onEnterPressed: function (event) { event.accepted = true }
            Keys.onReleased: function (event) {
                if (event.key === Qt.Key_Enter && !event.isAutoRepeat) {
                    event.accepted = true
                    kvAnimateClick()
                }
            }
        }

        KvToolButton {
            id: semiTransparentButton
            objectName: "floatingSemiTransparentButton"
            y: 4
            x: root.isMacOS ? closeButton.x + closeButton.width + 4 : closeButton.x - width - 4
            implicitWidth: 24
            implicitHeight: 24
            iconWidth: 14
            iconHeight: 14
            checkable: true
            icon.source: "qrc:/Korvanta/Control/images/semi-transparent.svg"
            toolTipText: (checked ? qsTr("Disable Semi-Transparent (%1)") : qsTr("Enable Semi-Transparent (%1)"))
                         .arg(root.isMacOS ? "\u2318 R" : "Ctrl+R")
            opacity: root.windowActive ? 1 : root.disabledOpacity
            onToggled: root.semiTransparent = checked
        }

        Item {
            id: mainContent
            objectName: "floatingContent"
            x: root.leftPadding
            y: root.titleBarHeight + root.topPadding
            width: panel.width - root.leftPadding - root.rightPadding
            height: panel.height - root.titleBarHeight - root.topPadding - root.bottomPadding
        }
    }
}
