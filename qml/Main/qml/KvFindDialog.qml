// The find window's content: the search options mirrored from the window's searcher (context property
// searcher), Find Previous / Find Next with F3 and Shift+F3, the last hit described with its matches
// highlighted (a click brings the calendar back to it) and the orange end-of-results notice. The searching
// itself is the searcher's; this document only shows what it reports.
import QtQuick
import QtQuick.Layouts
import Korvanta.Control
import OrvaCommon

Rectangle {
    id: itemRoot
    objectName: "findDialog"

    property var palette: KvPalette {}
    property var foundObject: null
    readonly property bool isMacOS: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    readonly property var hostSearcher: typeof searcher !== "undefined" ? searcher : null
    readonly property var hostWindow: typeof window !== "undefined" ? window : null
    readonly property color noticeColor: palette.isDarkTheme ? "orange" : "darkorange"

    readonly property alias messageArea: messageArea
    readonly property alias messageLabel: messageLabel
    readonly property alias messageInteract: messageInteract
    readonly property alias notFoundMessageLabel: notFoundMessageLabel
    readonly property alias buttonFindPrevious: buttonFindPrevious
    readonly property alias buttonFindNext: buttonFindNext
    readonly property alias textFieldSearchString: textFieldSearchString

    function clearMessage() {
        messageArea.highLights = []
        messageArea.message = ""
        itemRoot.foundObject = null
        messageInteract.enabled = false
    }

    function clearNotFoundMessage() {
        notFoundMessageLabel.message = ""
    }

    function moveToFoundItem() {
        if (itemRoot.hostSearcher && itemRoot.foundObject)
            itemRoot.hostSearcher.moveToTimeItem(itemRoot.foundObject.uuid, itemRoot.foundObject.type)
    }

    // The rectangles of the highlighted pieces: the second line of a hit starts on the line after the
    // first, at the label's left edge. Pieces outside the second line are left out.
    function highLightRectsOf(msg: string, highLights): var {
        const feed = msg.indexOf("\n")
        const offset = feed + 1
        const firstLine = feed >= 0 ? msg.substring(0, feed) : ""
        const secondLine = feed >= 0 ? msg.substring(offset) : msg
        messageMetrics.text = firstLine
        const top = messageMetrics.height
        const rects = []
        const list = highLights ? highLights : []
        for (let i = 0; i < list.length; ++i) {
            const entry = list[i]
            if (!entry)
                continue
            const index = Number(entry.index) - offset
            const length = Number(entry.length)
            if (!isFinite(index) || !isFinite(length) || index < 0 || length <= 0
                    || index + length > secondLine.length)
                continue
            messageMetrics.text = secondLine.substring(0, index)
            const x = messageMetrics.advanceWidth
            messageMetrics.text = secondLine.substring(index, index + length)
            rects.push(Qt.rect(x, top, messageMetrics.advanceWidth, messageMetrics.height))
        }
        return rects
    }

    function showMessage(msg: string, type: int, highLights) {
        messageArea.highLights = itemRoot.highLightRectsOf(msg, highLights)
        messageArea.type = type
        messageArea.message = msg
    }

    // Find Previous / Find Next: off while the text test could never pass, else on with any kind of slot.
    function findEnabled(): bool {
        if (checkBoxText.checked && !checkBoxSearchName.checked && !checkBoxSearchPath.checked)
            return false
        if (checkBoxText.checked && textFieldSearchString.text === "" && !checkBoxSearchForEmptyString.checked)
            return false
        return checkBoxAllDaySchedule.checked || checkBoxTimeSchedule.checked || checkBoxTrigger.checked
    }

    // The empty-string search ignores the text and its two options: they go grey, keeping their values.
    function applyEmptyStringRule() {
        const on = checkBoxSearchForEmptyString.checked
        textFieldSearchString.enabled = !on
        checkBoxCaseSensitive.enabled = !on
        checkBoxRegex.enabled = !on
    }

    function handleKey(key: int, modifiers: int) {
        if (key !== Qt.Key_F3)
            return
        const mods = modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)
        if (mods === Qt.NoModifier)
            buttonFindNext.kvAnimateClick()
        else if (mods === Qt.ShiftModifier)
            buttonFindPrevious.kvAnimateClick()
    }

    anchors.fill: parent
    color: "transparent"

    Component.onCompleted: {
        itemRoot.applyEmptyStringRule()
        if (itemRoot.hostWindow)
            itemRoot.hostWindow.semiTransparentEnabled = true
    }

    Connections {
        target: itemRoot.hostWindow
        ignoreUnknownSignals: true
        function onKeyPressed(key, modifirs) { itemRoot.handleKey(key, modifirs) }
    }

    Connections {
        target: itemRoot.hostSearcher
        ignoreUnknownSignals: true
        function onSetMessageRequested(message, types, highLights) { itemRoot.showMessage(message, types, highLights) }
        function onSetNotFoundMessageRequested(message, types) { notFoundMessageLabel.message = message }
        function onClearMessageRequested() { itemRoot.clearMessage() }
        function onClearNotFoundMessageRequested() { itemRoot.clearNotFoundMessage() }
        function onUuidChanged(uuid, dateType) {
            itemRoot.foundObject = { uuid: uuid, type: dateType }
            messageInteract.enabled = uuid !== ""
        }
    }

    KvScrollView {
        id: optionArea
        objectName: "optionArea"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: messageArea.top
        anchors.bottomMargin: 8
        clip: true
        contentWidth: availableWidth

        ColumnLayout {
            width: optionArea.availableWidth
            spacing: 0

            Item { Layout.preferredHeight: 10 }

            Flow {
                Layout.fillWidth: true
                spacing: 5

                KvCheckBox {
                    id: checkBoxAllDaySchedule
                    objectName: "checkBoxAllDaySchedule"
                    text: qsTr("All Day Schedule")
                    checked: itemRoot.hostSearcher ? itemRoot.hostSearcher.includeAllDaySchedule : true
                    onCheckedChanged: if (itemRoot.hostSearcher) itemRoot.hostSearcher.includeAllDaySchedule = checked
                }
                KvCheckBox {
                    id: checkBoxTimeSchedule
                    objectName: "checkBoxTimeSchedule"
                    text: qsTr("Timed Schedule")
                    checked: itemRoot.hostSearcher ? itemRoot.hostSearcher.includeTimeSchedule : true
                    onCheckedChanged: if (itemRoot.hostSearcher) itemRoot.hostSearcher.includeTimeSchedule = checked
                }
                KvCheckBox {
                    id: checkBoxTrigger
                    objectName: "checkBoxTrigger"
                    text: qsTr("Trigger")
                    checked: itemRoot.hostSearcher ? itemRoot.hostSearcher.includeTrigger : true
                    onCheckedChanged: if (itemRoot.hostSearcher) itemRoot.hostSearcher.includeTrigger = checked
                }
            }

            KvSepalator {
                Layout.fillWidth: true
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                KvCheckBox {
                    id: checkBoxText
                    objectName: "checkBoxText"
                    Layout.alignment: Qt.AlignLeft | Qt.AlignTop
                    text: qsTr("String")
                    enabled: checkBoxAllDaySchedule.checked || checkBoxTimeSchedule.checked || checkBoxTrigger.checked
                    checked: itemRoot.hostSearcher ? itemRoot.hostSearcher.searchTextEnabled : false
                    onCheckedChanged: if (itemRoot.hostSearcher) itemRoot.hostSearcher.searchTextEnabled = checked
                }

                ColumnLayout {
                    id: textGroup
                    objectName: "textGroup"
                    Layout.fillWidth: true
                    spacing: 0
                    enabled: checkBoxText.checked && checkBoxText.enabled

                    KvTextField {
                        id: textFieldSearchString
                        objectName: "textFieldSearchString"
                        Layout.fillWidth: true
                        placeholderText: qsTr("Search using text or pattern")
                        text: itemRoot.hostSearcher ? itemRoot.hostSearcher.textForSearch : ""
                        onTextChanged: if (itemRoot.hostSearcher) itemRoot.hostSearcher.textForSearch = text

                        MouseArea {
                            anchors.fill: parent
                            acceptedButtons: Qt.NoButton
                            cursorShape: Qt.IBeamCursor
                        }
                    }

                    Flow {
                        Layout.fillWidth: true
                        spacing: 5

                        KvCheckBox {
                            id: checkBoxSearchName
                            objectName: "checkBoxSearchName"
                            text: qsTr("Search in Name")
                            checked: itemRoot.hostSearcher ? itemRoot.hostSearcher.searchInName : true
                            onCheckedChanged: if (itemRoot.hostSearcher) itemRoot.hostSearcher.searchInName = checked
                        }
                        KvCheckBox {
                            id: checkBoxSearchPath
                            objectName: "checkBoxSearchPath"
                            text: qsTr("Search in Data Folder")
                            checked: itemRoot.hostSearcher ? itemRoot.hostSearcher.searchInPath : true
                            onCheckedChanged: if (itemRoot.hostSearcher) itemRoot.hostSearcher.searchInPath = checked
                        }
                        KvCheckBox {
                            id: checkBoxSearchForEmptyString
                            objectName: "checkBoxSearchForEmptyString"
                            text: qsTr("Search for Empty String")
                            checked: itemRoot.hostSearcher ? itemRoot.hostSearcher.searchForEmptyString : false
                            onCheckedChanged: {
                                if (itemRoot.hostSearcher)
                                    itemRoot.hostSearcher.searchForEmptyString = checked
                                itemRoot.applyEmptyStringRule()
                            }
                        }
                        KvCheckBox {
                            id: checkBoxCaseSensitive
                            objectName: "checkBoxCaseSensitive"
                            text: qsTr("Case Sensitive")
                            checked: itemRoot.hostSearcher ? itemRoot.hostSearcher.caseSensitiveEnabled : false
                            onCheckedChanged: if (itemRoot.hostSearcher) itemRoot.hostSearcher.caseSensitiveEnabled = checked
                        }
                        KvCheckBox {
                            id: checkBoxRegex
                            objectName: "checkBoxRegex"
                            text: qsTr("Use Regular Expression")
                            checked: itemRoot.hostSearcher ? itemRoot.hostSearcher.regexEnabled : false
                            onCheckedChanged: if (itemRoot.hostSearcher) itemRoot.hostSearcher.regexEnabled = checked
                        }
                    }
                }
            }

            Item { Layout.preferredHeight: 16 }
        }
    }

    // The clickable backdrop of the hit message: enabled while the message names a slot.
    Rectangle {
        id: messageInteract
        objectName: "messageInteract"

        property bool buttonPressed: false

        x: messageArea.x - 5
        y: messageArea.y - 5
        width: messageArea.width + 10
        height: messageArea.height + 10
        radius: 5
        enabled: false
        activeFocusOnTab: true
        color: !enabled ? "transparent"
             : buttonPressed ? itemRoot.palette.pressed
             : interactMouse.containsMouse ? itemRoot.palette.hovered
             : activeFocus ? itemRoot.palette.focused : "transparent"

        Behavior on color { ColorAnimation { duration: 100 } }

        onEnabledChanged: if (!enabled) buttonPressed = false

        Keys.onPressed: function (event) {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                event.accepted = true
                if (!event.isAutoRepeat)
                    messageInteract.buttonPressed = true
            }
        }
        Keys.onReleased: function (event) {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                event.accepted = true
                if (event.isAutoRepeat || !messageInteract.buttonPressed)
                    return
                messageInteract.buttonPressed = false
                itemRoot.moveToFoundItem()
            }
        }

        MouseArea {
            id: interactMouse
            anchors.fill: parent
            hoverEnabled: true
            onPressed: {
                messageInteract.forceActiveFocus()
                messageInteract.buttonPressed = true
            }
            onReleased: messageInteract.buttonPressed = false
            onCanceled: messageInteract.buttonPressed = false
            onClicked: itemRoot.moveToFoundItem()
        }
    }

    Rectangle {
        id: messageArea
        objectName: "messageArea"

        property string message: ""
        property int type: MessageDefs.MSG_Info
        property color textColor: itemRoot.palette.text
        property var highLights: []
        property bool highLightsVisible: false
        property var highLightRects: []
        readonly property alias sliding: messageSlide.running

        // Rebuilds the highlight items from highLights, under the label's text.
        function updateHighLights() {
            for (let i = 0; i < messageArea.highLightRects.length; ++i)
                messageArea.highLightRects[i].destroy()
            const items = []
            for (let j = 0; j < messageArea.highLights.length; ++j) {
                const item = highLightRectComponent.createObject(messageArea, { hRect: messageArea.highLights[j] })
                if (item)
                    items.push(item)
            }
            messageArea.highLightRects = items
        }

        // The middle of a slide: the text current now is the one shown.
        function swap() {
            messageArea.updateHighLights()
            messageLabel.text = messageArea.message
            messageArea.highLightsVisible = true
            messageArea.textColor = (messageArea.type & MessageDefs.MSG_Notice) ? itemRoot.noticeColor
                                                                                : itemRoot.palette.text
        }

        x: 24
        width: itemRoot.width - 48
        height: messageLabel.height > 0 ? messageLabel.height : 18
        anchors.bottom: notFoundMessageLabel.top
        anchors.bottomMargin: 5
        color: "transparent"
        clip: true
        transform: Translate { id: messageShift }

        onMessageChanged: if (!messageSlide.running) messageSlide.start()

        Component {
            id: highLightRectComponent
            Rectangle {
                property rect hRect
                x: hRect.x
                y: hRect.y
                width: hRect.width
                height: hRect.height
                z: -1
                color: itemRoot.palette.highlight
                visible: messageArea.highLightsVisible
            }
        }

        TextMetrics {
            id: messageMetrics
            font: messageLabel.font
        }

        KvLabel {
            id: messageLabel
            objectName: "messageLabel"
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            elide: Text.ElideRight
            color: messageArea.textColor
        }

        SequentialAnimation {
            id: messageSlide
            NumberAnimation {
                target: messageShift; property: "x"; from: 0; to: -(messageArea.width + 24)
                duration: 200; easing.type: Easing.OutQuad
            }
            ScriptAction { script: messageArea.swap() }
            NumberAnimation {
                target: messageShift; property: "x"; from: -(messageArea.width + 24); to: 0
                duration: 200; easing.type: Easing.InQuad
            }
            // A message that changed after the swap is shown by one more slide.
            onFinished: if (messageLabel.text !== messageArea.message) messageSlide.start()
        }
    }

    KvLabel {
        id: notFoundMessageLabel
        objectName: "notFoundMessageLabel"

        property string message: ""

        x: 24
        width: itemRoot.width - 48
        anchors.bottom: buttonArea.top
        anchors.bottomMargin: 5
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: itemRoot.noticeColor
        transform: Translate { id: noticeShift }

        onMessageChanged: if (!noticeSlide.running) noticeSlide.start()

        SequentialAnimation {
            id: noticeSlide
            NumberAnimation {
                target: noticeShift; property: "x"; from: 0; to: -(notFoundMessageLabel.width + 24)
                duration: 200; easing.type: Easing.OutQuad
            }
            ScriptAction { script: notFoundMessageLabel.text = notFoundMessageLabel.message } // qmllint disable type
            NumberAnimation {
                target: noticeShift; property: "x"; from: -(notFoundMessageLabel.width + 24); to: 0
                duration: 200; easing.type: Easing.InQuad
            }
            onFinished: if (notFoundMessageLabel.text !== notFoundMessageLabel.message) noticeSlide.start()
        }
    }

    Row {
        id: buttonArea
        objectName: "buttonArea"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 5

        KvButton {
            id: buttonFindPrevious
            objectName: "buttonFindPrevious"
            height: 24
            leftPadding: 4
            rightPadding: 12
            iconWidth: 10
            iconHeight: 10
            text: qsTr("Find Previous")
            iconItem: Component { KvArrowIcon { width: 10; height: 10; direction: toLeft } }
            toolTipText: qsTr("Find Previous (%1)").arg(itemRoot.isMacOS ? "\u21E7 F3" : "Shift+F3")
            enabled: itemRoot.findEnabled()
            onClicked: if (itemRoot.hostSearcher) itemRoot.hostSearcher.findPrevious()
        }

        KvButton {
            id: buttonFindNext
            objectName: "buttonFindNext"
            height: 24
            leftPadding: 12
            rightPadding: 4
            iconWidth: 10
            iconHeight: 10
            iconRight: true
            text: qsTr("Find Next")
            iconItem: Component { KvArrowIcon { width: 10; height: 10; direction: toRight } }
            toolTipText: qsTr("Find Next (%1)").arg("F3")
            enabled: itemRoot.findEnabled()
            onClicked: if (itemRoot.hostSearcher) itemRoot.hostSearcher.findNext()
        }
    }
}
