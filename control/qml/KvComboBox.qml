// The library's drop-down list box. Its list opens in a frameless tool window of its own that never takes
// the keyboard focus, placed so that the current row lies exactly over the field, and unfolds from that row.
// The keyboard stays in the host window, where an invisible popup of the base control holds the focus and
// feeds the keys to the list (arrows, type-ahead, Space/Enter/Return pick on release, Escape keeps the
// index). Through CbManager the list closes when the host's title bar is pressed or the host loses the
// focus, and follows the host when it moves. The list creates only the rows in view, and its window is cut
// to the screen.
import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic
import Korvanta.Control

Item {
    id: root

    property var model: sampleModel
    property string textRole: "displayName"
    property string valueRole: "name"
    property alias currentIndex: baseControl.currentIndex
    readonly property alias currentValue: baseControl.currentValue
    property alias font: baseControl.font
    property alias textMetrics: textMetrics
    property var palette: KvPalette {}
    property bool isDarkTheme: palette.isDarkTheme
    property bool shadowEnabled: true
    property real minimumWidth: 64
    property bool autoResize: false
    property var mgr: CbManager
    property int popupOffsetX: 13
    property int popupOffsetY: -5
    property int shadowLeft: 5
    property int shadowTop: 5
    property int shadowRight: 7
    property int shadowBottom: 7

    readonly property alias baseControl: baseControl
    readonly property alias popupWindow: listWindow
    readonly property alias listView: listView
    readonly property alias invisiblePopup: invisiblePopup
    readonly property alias upperScrollButton: upperStrip
    readonly property alias lowerScrollButton: lowerStrip
    readonly property bool isWindowsPlatform: Qt.platform.os === "windows"
    // The frame's padding around the list and the height of a row in the list window.
    readonly property int framePadding: 8

    function hasMember(obj, name: string): bool {
        return obj !== null && obj !== undefined && (typeof obj === "object" || typeof obj === "function")
               && (name in obj)
    }

    function readCount(obj, name: string): int {
        if (!hasMember(obj, name))
            return -1
        const value = typeof obj[name] === "function" ? obj[name]() : obj[name]
        return typeof value === "number" ? value : -1
    }

    // Rows for placing, sizing and the automatic width: length, else count, else rowCount.
    function modelCount(): int {
        const m = model
        if (m === null || m === undefined)
            return 0
        for (const name of ["length", "count", "rowCount"]) {
            const n = readCount(m, name)
            if (n >= 0)
                return n
        }
        return 0
    }

    // Rows for the Right and Down keys: count, else rowCount, else length.
    function keyCount(): int {
        const m = model
        if (m === null || m === undefined)
            return 0
        for (const name of ["count", "rowCount", "length"]) {
            const n = readCount(m, name)
            if (n >= 0)
                return n
        }
        return 0
    }

    function defaultIndexOfModel(): int {
        const m = model
        if (!hasMember(m, "defaultIndex"))
            return -2
        const d = Number(m.defaultIndex)
        return isNaN(d) ? -2 : d
    }

    function openPopup() {
        fadeOut.stop()
        listView.acceptKeyPressed = false
        listView.currentIndex = currentIndex
        listWindow.calledItem = baseControl
        listWindow.opacity = 1
        placeWindow()
        listWindow.show()
        listWindow.raise()
    }

    function closePopup() {
        listView.acceptKeyPressed = false
        if (invisiblePopup.visible)
            invisiblePopup.close()
    }

    // The list window's rectangle in global coordinates: the current row over the field, cut at the top of
    // the screen (the list scrolled by the cut) and ending 48 px above its bottom.
    function windowRect() {
        const item = listWindow.calledItem ? listWindow.calledItem : baseControl
        const p = item.mapToGlobal(0, 0)
        const n = modelCount()
        const c = currentIndex
        const rowHeight = listWindow.itemHeight
        let x = p.x - popupOffsetX
        let y = p.y - (framePadding - popupOffsetY) - rowHeight * c
        const w = baseControl.width + 2 * framePadding + shadowLeft + shadowRight
        let h = rowHeight * n + 2 * framePadding + shadowTop + shadowBottom
        let contentY = 0
        const screen = listWindow.screen
        if (screen) {
            const sy = screen.virtualY !== undefined ? screen.virtualY : screen.geometry.y
            const sh = screen.height !== undefined ? screen.height : screen.geometry.height
            if (y < sy) {
                const d = sy - y
                y = sy
                h -= d
                contentY = d
            }
            if (y + h > sy + sh - 48)
                h -= y + h - (sy + sh - 48)
        }
        return { x: Math.round(x), y: Math.round(y), width: Math.round(w), height: Math.max(0, Math.round(h)),
                 contentY: contentY }
    }

    function placeWindow() {
        const r = windowRect()
        listWindow.x = r.x
        listWindow.y = r.y
        listWindow.width = r.width
        listWindow.height = r.height
        listFrame.width = r.width - (shadowLeft + shadowRight)
        listFrame.height = r.height - (shadowTop + shadowBottom)
        listView.contentY = r.contentY
    }

    function unfold() {
        unfoldAnimation.stop()
        clipFrame.y = framePadding + listWindow.itemHeight * currentIndex
        clipFrame.height = listWindow.itemHeight
        unfoldY.to = shadowTop
        unfoldHeight.to = listFrame.height
        unfoldAnimation.start()
    }

    function resizeToTexts() {
        if (!autoResize)
            return
        let w = minimumWidth + 8 + 12
        const m = model
        const n = modelCount()
        for (let i = 0; i < n; ++i) {
            const row = m ? m[i] : undefined
            if (row === null || row === undefined || typeof row !== "object" || !(textRole in row))
                continue
            textMetrics.text = String(row[textRole])
            w = Math.max(w, textMetrics.boundingRect.width + 8 + 12 + 2 * 12)
        }
        width = w
    }

    implicitWidth: 128
    implicitHeight: 32
    opacity: enabled ? 1.0 : 0.4

    onModelChanged: resizeToTexts()
    onAutoResizeChanged: resizeToTexts()

    Component.onCompleted: {
        resizeToTexts()
        if (mgr && typeof mgr.registerWindowForItem === "function")
            mgr.registerWindowForItem(root)
    }

    ListModel {
        id: sampleModel
        Component.onCompleted: {
            for (let i = 0; i < 20; ++i)
                append({ displayName: "%1 item".arg(i), name: String(i) })
        }
    }

    TextMetrics {
        id: textMetrics
        font: root.font
    }

    Connections {
        target: root.mgr
        ignoreUnknownSignals: true
        function onWindowTitleBarPressed() { root.closePopup() }
        function onWindowFocusOut() { root.closePopup() }
        function onWindowMoved(oldPos, pos) {
            if (listWindow.visible && listWindow.opacity > 0) {
                listWindow.x += pos.x - oldPos.x
                listWindow.y += pos.y - oldPos.y
            }
        }
        function onPopupWindowLostFocus(win) {
            if (win === listWindow)
                root.closePopup()
        }
    }

    ComboBox {
        id: baseControl
        objectName: "comboField"

        x: 0
        y: 0
        width: root.width
        height: root.height
        implicitWidth: root.width
        implicitHeight: root.height
        model: root.model
        textRole: root.textRole
        valueRole: root.valueRole
        editable: false
        wheelEnabled: false

        indicator: Item {
            x: baseControl.width - width - baseControl.rightPadding
            y: baseControl.topPadding + (baseControl.availableHeight - height) / 2
            width: 12
            height: 12

            KvArrowIcon {
                anchors.centerIn: parent
                width: 10
                height: 10
                lineWidth: 1
                direction: toLower
                color: baseControl.pressed ? root.palette.accent : root.palette.buttonText
                Behavior on color { ColorAnimation { duration: 50 } }
            }
        }

        contentItem: Text {
            leftPadding: 8
            rightPadding: 12 + baseControl.spacing
            text: baseControl.displayText
            font: baseControl.font
            color: root.palette.text
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText

            Rectangle {
                objectName: "fieldDefaultDot"
                x: 4
                y: 3
                width: 6
                height: 6
                radius: 3
                color: root.palette.accent
                visible: root.defaultIndexOfModel() === baseControl.currentIndex
            }
        }

        background: Item {
            implicitWidth: 128
            implicitHeight: 32

            KvShadow {
                x: -1
                y: -1
                width: parent.width + 1 + 3
                height: parent.height + 1 + 5
                cornerRadius: 2
                shadowWidth: 10
                visible: root.shadowEnabled && root.enabled
            }

            Rectangle {
                objectName: "fieldBackground"
                anchors.fill: parent
                radius: 5
                border.width: baseControl.pressed || baseControl.activeFocus ? 2 : 1
                border.color: baseControl.pressed || baseControl.activeFocus ? root.palette.accent
                            : baseControl.hovered && root.enabled ? root.palette.buttonText
                            : root.palette.frame
                color: root.isWindowsPlatform || !root.isDarkTheme
                       ? root.palette.button
                       : Qt.rgba(Math.min(1, root.palette.button.r * 1.5), Math.min(1, root.palette.button.g * 1.5),
                                 Math.min(1, root.palette.button.b * 1.5), root.palette.button.a)
                Behavior on border.color { ColorAnimation { duration: 50 } }
                Behavior on color { ColorAnimation { duration: 50 } }
            }

            Rectangle {
                anchors.fill: parent
                radius: 5
                color: baseControl.pressed ? root.palette.pressed : "transparent"
                Behavior on color { ColorAnimation { duration: 50 } }
            }
        }

        // Holds the keyboard in the host window while the list window is open.
        popup: Popup { // qmllint disable deferred-property-id
            id: invisiblePopup
            objectName: "comboInvisiblePopup"
            width: 16
            height: 16
            padding: 0
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
            background: Item {}
            contentItem: Item {
                focus: true
                Keys.onPressed: function (event) { listView.keyPress(event) }
                Keys.onReleased: function (event) { listView.keyRelease(event) }
            }

            onAboutToShow: {
                root.openPopup()
                contentItem.forceActiveFocus()
            }
            onAboutToHide: {
                listView.acceptKeyPressed = false
                fadeOut.restart()
            }
            onClosed: baseControl.forceActiveFocus()
        }
    }

    NumberAnimation {
        id: fadeOut
        target: listWindow
        property: "opacity"
        from: 1
        to: 0
        duration: 100
        onFinished: listWindow.close()
    }

    Window {
        id: listWindow

        property var calledItem: null
        property int itemHeight: 32
        property int popupOffsetX: root.popupOffsetX
        property int popupOffsetY: root.popupOffsetY

        objectName: "comboListWindow"
        flags: Qt.Tool | Qt.WindowDoesNotAcceptFocus | Qt.FramelessWindowHint
        color: "transparent"
        title: "Popup Window in ListView"
        visible: false

        onVisibleChanged: {
            if (visible) {
                if (root.mgr && ("popupWindow" in root.mgr))
                    root.mgr.popupWindow = listWindow
                root.placeWindow()
                root.unfold()
            } else if (root.mgr && ("popupWindow" in root.mgr) && root.mgr.popupWindow === listWindow) {
                root.mgr.popupWindow = null
            }
        }

        KvShadow {
            x: clipFrame.x - root.shadowLeft
            y: clipFrame.y - root.shadowTop
            width: clipFrame.width + root.shadowLeft + root.shadowRight
            height: clipFrame.height + root.shadowTop + root.shadowBottom
            cornerRadius: 3
            shadowWidth: 10
        }

        Rectangle {
            id: clipFrame
            objectName: "comboClipFrame"
            x: root.shadowLeft
            y: root.shadowTop
            width: listFrame.width
            height: listFrame.height
            radius: listFrame.radius
            color: "transparent"
            clip: true

            Rectangle {
                id: listFrame
                objectName: "comboListFrame"
                x: 0
                y: -clipFrame.y + root.shadowTop
                radius: 6
                color: Qt.rgba(root.palette.menuBase.r, root.palette.menuBase.g, root.palette.menuBase.b, 1)
                border.width: 1
                border.color: KvColor.setAlpha(root.palette.shadow, root.isDarkTheme ? 0.5 : 0.2)

                ListView {
                    id: listView

                    property bool acceptKeyPressed: false
                    property bool mouseEnabled: true
                    property string keyPressedChars: ""
                    property real keyPressedTimeStamp: 0
                    readonly property bool canScrollToUpper: contentY > 0
                    readonly property bool canScrollToLower: contentHeight - contentY > height
                    readonly property bool canScroll: canScrollToUpper || canScrollToLower

                    // Arrows, letters and digits move the current row while the mouse is held off, so a row
                    // sliding under a resting pointer does not take the current row.
                    function holdMouseOff() {
                        mouseTimer.stop()
                        mouseEnabled = false
                    }

                    function typeAhead(ch: string) {
                        const now = Date.now()
                        if (now - keyPressedTimeStamp < 500)
                            keyPressedChars += ch
                        else
                            keyPressedChars = ch
                        keyPressedTimeStamp = now
                        const prefix = keyPressedChars
                        const m = root.model
                        if (root.hasMember(m, "getIndexStartsWith")) {
                            if (typeof m.getIndexStartsWith !== "function")
                                return
                            const r = m.getIndexStartsWith(prefix, currentIndex)
                            if (r > -1)
                                currentIndex = r
                            return
                        }
                        if (!root.hasMember(m, "length") || typeof m.length !== "number")
                            return
                        const matches = function (i) {
                            const row = m[i]
                            return row !== null && row !== undefined && typeof row === "object"
                                   && (root.textRole in row) && String(row[root.textRole]).startsWith(prefix)
                        }
                        for (let i = currentIndex + 1; i < m.length; ++i) {
                            if (matches(i)) {
                                currentIndex = i
                                return
                            }
                        }
                        for (let j = 0; j < m.length; ++j) {
                            if (matches(j)) {
                                currentIndex = j
                                return
                            }
                        }
                    }

                    function keyPress(event) {
                        const key = event.key
                        const count = root.keyCount()
                        if (key === Qt.Key_Space || key === Qt.Key_Enter || key === Qt.Key_Return) {
                            acceptKeyPressed = true
                            event.accepted = true
                            return
                        }
                        if (key === Qt.Key_Escape) {
                            // The invisible popup closes by its close policy.
                            event.accepted = false
                            return
                        }
                        const isLetter = key >= Qt.Key_A && key <= Qt.Key_Z
                        const isDigit = key >= Qt.Key_0 && key <= Qt.Key_9
                        if (key !== Qt.Key_Left && key !== Qt.Key_Right && key !== Qt.Key_Up && key !== Qt.Key_Down
                                && !isLetter && !isDigit) {
                            event.accepted = false
                            return
                        }
                        event.accepted = true
                        holdMouseOff()
                        if (key === Qt.Key_Left) {
                            if (count > 0)
                                currentIndex = 0
                        } else if (key === Qt.Key_Right) {
                            currentIndex = count - 1
                        } else if (key === Qt.Key_Up) {
                            if (currentIndex > 0)
                                currentIndex = currentIndex - 1
                        } else if (key === Qt.Key_Down) {
                            if (currentIndex < count - 1)
                                currentIndex = currentIndex + 1
                        } else {
                            typeAhead(String.fromCharCode(key))
                        }
                        mouseTimer.start()
                    }

                    function keyRelease(event) {
                        const key = event.key
                        if (event.isAutoRepeat) {
                            event.accepted = true
                            return
                        }
                        if (key === Qt.Key_Space || key === Qt.Key_Enter || key === Qt.Key_Return) {
                            event.accepted = true
                            if (!acceptKeyPressed)
                                return
                            acceptKeyPressed = false
                            root.currentIndex = currentIndex
                            root.closePopup()
                        } else if (key === Qt.Key_Escape) {
                            event.accepted = true
                            root.closePopup()
                        } else {
                            event.accepted = false
                        }
                    }

                    objectName: "comboListView"
                    anchors.fill: parent
                    anchors.margins: root.framePadding
                    clip: true
                    model: root.model
                    highlightMoveDuration: 32
                    highlightMoveVelocity: -1
                    boundsBehavior: Flickable.StopAtBounds

                    onCurrentIndexChanged: {
                        if (listWindow.visible && currentIndex >= 0)
                            positionViewAtIndex(currentIndex, ListView.Contain)
                    }

                    Timer {
                        id: mouseTimer
                        interval: listView.highlightMoveDuration + 300
                        onTriggered: listView.mouseEnabled = true
                    }

                    ScrollBar.vertical: ScrollBar {
                        id: listScrollBar
                        readonly property bool shownActive: active || upperStrip.hovered || lowerStrip.hovered
                        policy: ScrollBar.AsNeeded
                        contentItem: Rectangle {
                            implicitWidth: 6
                            radius: width / 3
                            color: root.isWindowsPlatform
                                   ? (root.isDarkTheme ? root.palette.light : root.palette.dark)
                                   : (root.isDarkTheme ? Qt.rgba(1, 1, 1, 0.4) : Qt.rgba(0, 0, 0, 0.4))
                            opacity: 0
                        }
                        background: Rectangle {
                            implicitWidth: 6
                            radius: width / 4
                            color: root.palette.window
                            opacity: 0
                        }
                        states: State {
                            name: "active"
                            when: listScrollBar.shownActive
                            PropertyChanges { target: listScrollBar.contentItem; opacity: listView.canScroll ? 1 : 0 }
                            PropertyChanges { target: listScrollBar.background; opacity: listView.canScroll ? 1 : 0 }
                        }
                        transitions: [
                            Transition {
                                to: "active"
                                NumberAnimation {
                                    targets: [listScrollBar.contentItem, listScrollBar.background]
                                    property: "opacity"
                                    duration: 50
                                }
                            },
                            Transition {
                                from: "active"
                                NumberAnimation {
                                    targets: [listScrollBar.contentItem, listScrollBar.background]
                                    property: "opacity"
                                    duration: 1200
                                }
                            }
                        ]
                    }

                    delegate: Rectangle {
                        id: row

                        // Context properties (index, model, modelData) rather than required ones: arrays,
                        // list models and item models each give the text another way.
                        readonly property int rowIndex: index
                        readonly property string rowText: {
                            const data = typeof modelData !== "undefined" ? modelData : undefined
                            if (data !== null && data !== undefined && typeof data === "object" && (root.textRole in data))
                                return String(data[root.textRole])
                            const value = typeof model !== "undefined" && model ? model[root.textRole] : undefined
                            if (value !== undefined && value !== null)
                                return String(value)
                            return data !== undefined && data !== null && typeof data !== "object" ? String(data) : ""
                        }
                        readonly property bool isCurrent: ListView.isCurrentItem
                        readonly property bool isBoxCurrent: rowIndex === baseControl.currentIndex
                        property bool labelHovered: false

                        objectName: "comboRow" + rowIndex
                        width: listView.width
                        height: listWindow.itemHeight
                        radius: 3
                        clip: true
                        color: "transparent"

                        Rectangle {
                            id: effect
                            anchors.fill: parent
                            radius: 3
                            color: "transparent"
                            Behavior on color { ColorAnimation { duration: 100 } }
                        }

                        Rectangle {
                            id: mark
                            objectName: "selectionMark"
                            x: 0
                            anchors.verticalCenter: parent.verticalCenter
                            width: 3
                            height: row.height * 0.3
                            radius: 3
                            color: root.palette.accent
                            visible: false
                            Behavior on height { NumberAnimation { duration: 150 } }
                        }

                        KvLabel {
                            id: label
                            objectName: "comboRowLabel"
                            anchors.fill: parent
                            anchors.leftMargin: 8
                            text: row.rowText
                            textFormat: Text.PlainText
                            font: root.font
                            palette: root.palette
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            opacity: 1
                            Behavior on opacity { NumberAnimation { duration: 100 } }

                            Rectangle {
                                x: -4
                                y: 3
                                width: 6
                                height: 6
                                radius: 3
                                color: root.palette.highlight
                                visible: root.defaultIndexOfModel() === row.rowIndex
                            }
                        }

                        Loader {
                            active: row.labelHovered && label.truncated
                            sourceComponent: ToolTip {
                                y: -42
                                visible: true
                                text: label.text
                                delay: 1000
                                timeout: 5000
                                contentItem: Text {
                                    text: label.text
                                    wrapMode: Text.Wrap
                                    textFormat: Text.PlainText
                                    color: root.palette.text
                                }
                                background: Rectangle {
                                    radius: 3
                                    color: KvColor.setAlpha(root.palette.window, 0.8)
                                }
                            }
                        }

                        MouseArea {
                            id: rowMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: {
                                row.labelHovered = true
                                if (listView.mouseEnabled)
                                    listView.currentIndex = row.rowIndex
                            }
                            onExited: row.labelHovered = false
                            onReleased: {
                                root.currentIndex = row.rowIndex
                                root.closePopup()
                            }
                        }

                        states: [
                            State {
                                name: "hovered"
                                when: row.isCurrent && !rowMouse.pressed && !listView.acceptKeyPressed
                                PropertyChanges { target: effect; color: root.palette.hovered }
                                PropertyChanges { target: mark; height: row.height * 0.5; visible: row.isBoxCurrent }
                            },
                            State {
                                name: "pressed"
                                when: row.isCurrent && (rowMouse.pressed || listView.acceptKeyPressed)
                                PropertyChanges { target: effect; color: root.palette.pressed }
                                PropertyChanges { target: mark; height: row.height * 0.3; visible: row.isBoxCurrent }
                                PropertyChanges { target: label; opacity: 0.7 }
                            },
                            State {
                                name: "selected"
                                when: row.isBoxCurrent
                                PropertyChanges { target: effect; color: root.palette.hovered }
                                PropertyChanges { target: mark; height: row.height * 0.5; visible: true }
                            }
                        ]
                    }
                }

                KvScrollButton {
                    id: upperStrip
                    objectName: "comboUpperStrip"
                    palette: root.palette
                    view: listView
                    type: "top"
                    anchors.top: parent.top
                    anchors.topMargin: 1
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                }

                KvScrollButton {
                    id: lowerStrip
                    objectName: "comboLowerStrip"
                    palette: root.palette
                    view: listView
                    type: "bottom"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 1
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                }
            }
        }

        ParallelAnimation {
            id: unfoldAnimation
            NumberAnimation { id: unfoldY; target: clipFrame; property: "y"; duration: 100; easing.type: Easing.Linear }
            NumberAnimation { id: unfoldHeight; target: clipFrame; property: "height"; duration: 100; easing.type: Easing.Linear }
        }
    }
}
