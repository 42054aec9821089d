// The time-slot editor of a main window: a popup, one per window and reused for every slot, in which the
// user edits one slot's times, name, data folder and (for a trigger) its list of programs. There is no OK
// or Cancel: every change goes to the slot at once through its undoable operations, so closing keeps what
// was typed and the window's Undo takes it back. While it is shown the window's commands are held by the
// calendar controller, and its inputs take over the window's edit commands while they have the focus.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvanta.Control
import OrvaCommon
import Main

Popup {
    id: editor

    // The window's calendar controller (kvcmgr); every call to it is skipped while it is null.
    property var manager: null
    // The edited slot (KvTimeInfo); kept after closing.
    property var timeInfo: null
    property bool withoutTimeMode: false
    property bool darkTheme: false
    readonly property string itemType: "TimeItemEditor"
    readonly property bool isTypeTrigger: timeInfo ? timeInfo.type === KvTimeInfoDefs.TIT_Trigger : false
    readonly property real fromTimeMinutes: timeInfo ? timeInfo.fromTimeMinutes : 0
    readonly property real toTimeMinutes: timeInfo ? timeInfo.toTimeMinutes : 0
    // The slot's day as the side panel names it: a calendar date for a Date slot, the kind's own name for
    // the kinds that stand for many days (their slots carry a template date no user should read).
    readonly property string title: {
        const info = timeInfo
        if (!info)
            return ""
        switch (info.dateType) {
        case DateInfoDefs.DIT_DayOfWeek:
            return manager ? manager.getDayOfWeekFullName(info.date) : ""
        case DateInfoDefs.DIT_Holiday:
            return qsTr("Holiday")
        case DateInfoDefs.DIT_Default:
            return qsTr("Default")
        }
        void info.date
        return info.yearMonthDayWeekShortName()
    }
    readonly property string itemName: timeInfo ? timeInfo.name : ""
    readonly property string dataPath: timeInfo ? KvUtils.toNativeSepalators(timeInfo.url) : ""
    property real minimumWidth: 194
    property real minimumHeight: 194
    readonly property real maximumWidth: parent ? Math.max(parent.width - 24, minimumWidth) : 1024
    readonly property real maximumHeight: parent ? Math.max(parent.height - 24, minimumHeight) : 1024
    property bool closing: false
    property bool isFromTimeChanging: false
    property bool isToTimeChanging: false
    property Item activeFocusedItem: null
    // The scroll view's flickable.
    readonly property var flickable: scrollView.contentItem
    property var palette: KvPalette {}

    // The window's objects the editor works with, found by their context names; all of them belong to the
    // controller and are forgotten when it goes.
    property var triggerManager: typeof trgManager !== "undefined" ? trgManager : null
    property var historyModel: typeof urlHistoryModel !== "undefined" ? urlHistoryModel : null
    property var blankTimeInfo: typeof kvcblanktimeinfo !== "undefined" ? kvcblanktimeinfo : null
    // The item whose screen rectangle bounds the folder history: the window's root item.
    property Item windowRootItem: typeof rootItem !== "undefined" ? rootItem : null

    // Whether the folder of the slot exists, and why not; tested again at every change of the path.
    property bool folderExists: true
    property string folderMessage: ""

    readonly property bool isMacOS: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    readonly property alias mainContentRect: mainContentRect
    readonly property alias closeButton: closeButton
    readonly property alias scrollView: scrollView
    readonly property alias fromTimeBox: fromTimeBox
    readonly property alias toTimeBox: toTimeBox
    readonly property alias triggerTimeBox: triggerTimeBox
    readonly property alias nameTextField: nameTextField
    readonly property alias urlTextField: urlTextField
    readonly property alias historyButton: historyButton
    readonly property alias browseFolderButton: browseFolderButton
    readonly property alias urlHistoryList: urlHistoryList
    readonly property alias triggerEditor: triggerEditor
    readonly property KvMenuItem openFileBrowserMenuItem: KvMenuItem {
        objectName: "openFileBrowserMenuItem"
        text: Qt.platform.os === "windows" ? qsTr("Open in Explorer")
            : (editor.isMacOS ? qsTr("Open in Finder") : qsTr("Open in File Browser"))
        onTriggered: editor.openInFileBrowser()
    }
    readonly property alias folderWarning: folderWarning

    // True from the opening steps until the closed steps have run, so a destroyed editor still closes.
    property bool kvShown: false
    // Set while the edited slot is being replaced because it goes away: its trigger list is dropped.
    property bool kvDroppingSlot: false

    function hide() {
        close()
    }

    function modeHeight(): real {
        if (withoutTimeMode)
            return 200
        return isTypeTrigger ? 348 : 300
    }

    // The content's height: every visible section with its layout margins, plus 32.
    function columnContentHeight(): real {
        let sum = 32
        const children = contentColumn.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (!child.visible)
                continue
            sum += child.implicitHeight + child.Layout.topMargin + child.Layout.bottomMargin
        }
        return sum
    }

    function setFromTimeMinutes(minutes: real) {
        if (withoutTimeMode || !timeInfo || isFromTimeChanging)
            return
        isFromTimeChanging = true
        timeInfo.changeFromTimeWithUndo(minutes)
        isFromTimeChanging = false
    }

    function setToTimeMinutes(minutes: real) {
        if (withoutTimeMode || !timeInfo || isToTimeChanging)
            return
        isToTimeChanging = true
        timeInfo.changeToTimeWithUndo(minutes)
        isToTimeChanging = false
    }

    // The boxes show the slot's times: the end first, so the start box's limit (taken from the end box)
    // never clips the new start.
    function loadTimes() {
        toTimeBox.timeMinutes = toTimeMinutes
        toTimeBox.reloadTimeMinutes()
        fromTimeBox.timeMinutes = fromTimeMinutes
        fromTimeBox.reloadTimeMinutes()
        triggerTimeBox.timeMinutes = fromTimeMinutes
        triggerTimeBox.reloadTimeMinutes()
    }

    // A user change of a range box: a value beyond the other box's shown value sets the changed input
    // back and writes nothing; otherwise the slot's correction decides, the box shows it, and it is
    // written last.
    function rangeBoxChanged(box: Item, isStart: bool, hourChanged: bool) {
        if (box.timeMinutesChanging) // qmllint disable type
            return
        const other = isStart ? toTimeBox : fromTimeBox
        const candidate = box.hour * 60 + box.minute
        const limit = isStart ? other.hour * 60 + other.minute - 1 : other.hour * 60 + other.minute + 1
        if (isStart ? candidate > limit : candidate < limit) {
            const limitHour = Math.floor(limit / 60)
            const before = hourChanged ? box.hour : box.minute
            if (hourChanged)
                box.hour = limitHour
            else
                box.minute = limit - limitHour * 60
            // A set-back that changes nothing leaves the typed value: show the slot's value again.
            if ((hourChanged ? box.hour : box.minute) === before)
                box.reloadTimeMinutes()
            return
        }
        let corrected = candidate
        if (timeInfo)
            corrected = isStart ? timeInfo.correctFromTimeMinutes(candidate) : timeInfo.correctToTimeMinutes(candidate)
        if (corrected !== candidate) {
            const h = Math.floor(corrected / 60)
            box.hour = h
            box.minute = corrected - h * 60
        }
        if (isStart)
            setFromTimeMinutes(corrected)
        else
            setToTimeMinutes(corrected)
    }

    // A user change of the trigger box writes its time as the slot's start and end, as one undo step
    // for consecutive changes.
    function triggerBoxChanged() {
        if (triggerTimeBox.timeMinutesChanging || !timeInfo || !isTypeTrigger)
            return
        const value = triggerTimeBox.hour * 60 + triggerTimeBox.minute
        if (typeof timeInfo.changeTriggerTimeWithUndo === "function") {
            timeInfo.changeTriggerTimeWithUndo(value)
        } else {
            timeInfo.changeFromTime(value, false)
            timeInfo.changeToTime(value, false)
        }
    }

    function testFolder() {
        const exists = KvUtils.isDirectory(dataPath)
        folderMessage = exists ? "" : KvUtils.lastError
        folderExists = exists
    }

    function firstDroppedString(data): string {
        const list = Array.isArray(data) ? data : [data]
        for (let i = 0; i < list.length; ++i) {
            const value = list[i]
            if (value !== undefined && value !== null && String(value) !== "")
                return String(value)
        }
        return ""
    }

    // Replaces a field's text as typing would, then binds it to the slot's value again.
    function replaceFieldText(field: Item, text: string, value) {
        field.text = text
        field.text = Qt.binding(value)
    }

    function writeName(text: string) {
        if (!timeInfo || nameTextField.isChanging)
            return
        nameTextField.isChanging = true
        timeInfo.renameWithUndo(text)
        nameTextField.isChanging = false
    }

    function writeFolder(text: string) {
        if (!timeInfo || urlTextField.isChanging)
            return
        urlTextField.isChanging = true
        timeInfo.changeUrlWithUndo(KvUtils.fromNativeSepalators(text))
        urlTextField.isChanging = false
    }

    function chooseFolder() {
        if (!manager)
            return
        const start = manager.correctDataFolderPath(urlTextField.text)
        const path = manager.showFolderDialog(start)
        if (path !== "" && timeInfo)
            timeInfo.changeUrlWithUndo(path)
    }

    function openInFileBrowser() {
        if (!manager)
            return
        Qt.openUrlExternally(manager.localPathToUrl(urlTextField.text))
    }

    // Closes a trigger box of the list first, so its copy returns to the list before the list is applied.
    function closeTriggerBox() {
        if (triggerEditor && typeof triggerEditor.closeInfoEditor === "function")
            triggerEditor.closeInfoEditor()
    }

    // The edited trigger list becomes one undoable change of the slot it was loaded from.
    function applyTriggerList() {
        if (!triggerManager)
            return
        closeTriggerBox()
        triggerManager.applyExecutableInfo()
        triggerManager.timeInfo = null
    }

    function focusableInputs(): list<Item> {
        return [nameTextField, urlTextField, fromTimeBox.hourInputItem, fromTimeBox.minuteInputItem,
                toTimeBox.hourInputItem, toTimeBox.minuteInputItem, triggerTimeBox.hourInputItem,
                triggerTimeBox.minuteInputItem]
    }

    function getActiveFocusedItem(): Item {
        const inputs = focusableInputs()
        for (let i = 0; i < inputs.length; ++i) {
            if (inputs[i].activeFocus)
                return inputs[i]
        }
        return null
    }

    function selectAllOnFocusedItem() { const item = getActiveFocusedItem(); if (item) item.selectAll() } // qmllint disable type
    function copyOnFocusedItem() { const item = getActiveFocusedItem(); if (item) item.copy() } // qmllint disable type
    function cutOnFocusedItem() { const item = getActiveFocusedItem(); if (item) item.cut() } // qmllint disable type
    function pasteOnFocusedItem() { const item = getActiveFocusedItem(); if (item) item.paste() } // qmllint disable type
    function undoOnFocusedItem() { const item = getActiveFocusedItem(); if (item) item.undo() } // qmllint disable type
    function redoOnFocusedItem() { const item = getActiveFocusedItem(); if (item) item.redo() } // qmllint disable type

    function inputFocusChanged(input: Item, focused: bool) {
        if (focused)
            activeFocusedItem = input
        else if (activeFocusedItem === input && visible)
            activeFocusedItem = mainContentRect
    }

    function undoWindow() { if (manager) manager.undo() }
    function redoWindow() { if (manager) manager.redo() }

    // The steps of closing, also run when the editor is destroyed while shown.
    function aboutToHideSteps() {
        closing = true
        if (manager)
            manager.setTimeItemEditorIsShown(false)
        applyTriggerList()
    }

    function closedSteps() {
        kvShown = false
        closeButton.focus = true
        if (manager)
            manager.onTimeInfoEditorClosed()
        if (historyModel)
            historyModel.setAsFirstItem(urlTextField.text)
        closing = false
    }

    // The edited slot is going away: show the blank slot, whose trigger list takes the edits of the
    // deleted one, so no command is made for them.
    function dropSlot() {
        kvDroppingSlot = true
        timeInfo = blankTimeInfo
        if (triggerManager && kvShown && !closing)
            triggerManager.timeInfo = timeInfo
        kvDroppingSlot = false
    }

    width: 328
    height: 300
    // No implicit size: Qt's popup positioner pushes a popup that has one back inside the window's left and
    // top edges, which would undo a move that leaves part of the editor outside the window.
    implicitWidth: 0
    implicitHeight: 0
    padding: -3
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    objectName: itemType

    onTimeInfoChanged: {
        // A new slot while the editor is shown: the old slot's list edits become its undo step first.
        if (triggerManager && kvShown && !closing) {
            if (!kvDroppingSlot && triggerManager.timeInfo && triggerManager.timeInfo !== timeInfo) {
                closeTriggerBox()
                triggerManager.applyExecutableInfo()
            }
            triggerManager.timeInfo = timeInfo
        }
        loadTimes()
    }
    onFromTimeMinutesChanged: loadTimes()
    onToTimeMinutesChanged: loadTimes()
    onDataPathChanged: testFolder()

    onActiveFocusedItemChanged: {
        if (!manager)
            return
        if (activeFocusedItem)
            manager.onItemActivated(activeFocusedItem)
        else
            manager.onItemInactivated()
    }

    onAboutToShow: {
        kvShown = true
        closing = false
        height = modeHeight()
        flickable.contentY = 0
        testFolder()
        loadTimes()
        if (triggerManager)
            triggerManager.timeInfo = timeInfo
        if (manager)
            manager.setTimeItemEditorIsShown(true)
    }
    onVisibleChanged: activeFocusedItem = visible ? mainContentRect : null
    onOpened: {
        closeButton.forceActiveFocus()
        if (manager)
            manager.onTimeInfoEditorOpened()
    }
    onAboutToHide: aboutToHideSteps()
    onClosed: {
        if (kvShown)
            closedSteps()
    }

    // The copy, cut and paste states of a time box's input go to the controller, which takes them while
    // the input is the activated item.
    function reportInputStates(input: Item) {
        input.canCopyChanged.connect(function () { if (editor.manager) editor.manager.setCanCopy(input, input.canCopy) })
        input.canCutChanged.connect(function () { if (editor.manager) editor.manager.setCanCut(input, input.canCut) })
        input.canPasteChanged.connect(function () { if (editor.manager) editor.manager.setCanPaste(input, input.canPaste) })
    }

    Component.onCompleted: {
        for (const box of [fromTimeBox, toTimeBox, triggerTimeBox]) {
            reportInputStates(box.hourInputItem)
            reportInputStates(box.minuteInputItem)
        }
        testFolder()
        loadTimes()
    }
    Component.onDestruction: {
        if (!kvShown)
            return
        if (!closing)
            aboutToHideSteps()
        activeFocusedItem = null
        closedSteps()
    }

    Connections {
        target: editor.manager
        ignoreUnknownSignals: true
        function onTimeInfoAboutToDelete(object) {
            if (object === editor.timeInfo) {
                editor.dropSlot()
                editor.close()
            }
        }
        function onAboutToDelete(object) {
            if (object === editor.manager) {
                editor.dropSlot()
                editor.manager = null
                editor.triggerManager = null
                editor.historyModel = null
                editor.blankTimeInfo = null
            }
        }
        function onHideTimeItemEditorRequested() { editor.close() }
        function onSelectAllOnItemInTimeItemEditor() { editor.selectAllOnFocusedItem() }
        function onCopyOnItemInTimeItemEditor() { editor.copyOnFocusedItem() }
        function onCutOnItemInTimeItemEditor() { editor.cutOnFocusedItem() }
        function onPasteOnItemInTimeItemEditor() { editor.pasteOnFocusedItem() }
        function onUndoOnItemInTimeItemEditor() { editor.undoOnFocusedItem() }
        function onRedoOnItemInTimeItemEditor() { editor.redoOnFocusedItem() }
    }

    KvCalendarBase {
        id: colors
        visible: false
        darkTheme: editor.darkTheme
    }

    background: KvShadow {
        shadowColor: editor.palette.shadow
        shadowWidth: editor.palette.isDarkTheme ? 7 : 10
        cornerRadius: 5
    }

    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: mainContentRect
            objectName: "mainContentRect"
            anchors.fill: parent
            anchors.topMargin: 8
            anchors.leftMargin: 9
            anchors.rightMargin: 10
            anchors.bottomMargin: 11
            color: colors.backgroundColor
            border.width: 1
            border.color: editor.palette.frame
            radius: 5
            clip: true

            // Dragging the panel where nothing else takes the press moves the editor with the pointer.
            MouseArea {
                id: moveArea
                objectName: "moveArea"
                anchors.fill: parent
                property point pressedAt
                property point editorAt

                onPressed: function (mouse) {
                    pressedAt = mapToGlobal(mouse.x, mouse.y)
                    editorAt = Qt.point(editor.x, editor.y)
                    closeButton.forceActiveFocus()
                }
                onPositionChanged: function (mouse) {
                    if (!pressed)
                        return
                    const now = mapToGlobal(mouse.x, mouse.y)
                    const overlayWidth = editor.parent ? editor.parent.width : 0
                    const overlayHeight = editor.parent ? editor.parent.height : 0
                    const newX = editorAt.x + (now.x - pressedAt.x)
                    const newY = editorAt.y + (now.y - pressedAt.y)
                    if (newX >= -(editor.width - 48) && newX <= overlayWidth - 48)
                        editor.x = newX
                    if (newY >= -5 && newY <= overlayHeight - 32)
                        editor.y = newY
                }
            }

            KvLabel {
                id: titleLabel
                objectName: "titleLabel"
                anchors.top: parent.top
                anchors.topMargin: 7
                anchors.left: parent.left
                anchors.right: parent.right
                font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: editor.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                leftPadding: 30
                rightPadding: 30
                palette: editor.palette
            }

            KvScrollView {
                id: scrollView
                objectName: "scrollView"
                anchors.top: titleLabel.bottom
                anchors.topMargin: 6
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                anchors.left: parent.left
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.rightMargin: 5
                clip: true
                scrollDirection: directionVertical
                verticalScrollBarBottomMargin: 0
                palette: editor.palette

                Item {
                    id: contentArea
                    objectName: "contentArea"
                    width: scrollView.width - 9
                    implicitWidth: scrollView.width - 9
                    implicitHeight: editor.closing ? 320 : editor.columnContentHeight()

                    MouseArea {
                        anchors.fill: parent
                        onClicked: closeButton.forceActiveFocus()
                    }

                    ColumnLayout {
                        id: contentColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        spacing: 0

                        Item {
                            Layout.preferredWidth: 32
                            implicitWidth: 32
                            implicitHeight: 16
                        }

                        // The times: one trigger box, or the start and end of a range.
                        ColumnLayout {
                            objectName: "timeSection"
                            visible: !editor.withoutTimeMode
                            Layout.fillWidth: true
                            spacing: 0

                            KvLabel {
                                text: editor.isTypeTrigger ? qsTr("Time") : qsTr("Time Range")
                                palette: editor.palette
                            }
                            Item { implicitWidth: 5; implicitHeight: 5 }

                            RowLayout {
                                objectName: "triggerRow"
                                visible: editor.isTypeTrigger
                                Layout.fillWidth: true
                                spacing: 0

                                KvTimeBox {
                                    id: triggerTimeBox
                                    objectName: "triggerTimeBox"
                                    Layout.leftMargin: 6
                                    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                                    enabled: editor.isTypeTrigger
                                    minTimeMinutes: 0
                                    maxTimeMinutes: 60 * 24
                                    nextFocusItem: nameTextField
                                    previousFocusItem: closeButton
                                    itemControlType: editor.itemType
                                    palette: editor.palette
                                    onHourChanged: editor.triggerBoxChanged()
                                    onMinuteChanged: editor.triggerBoxChanged()
                                    onUndoKeyPressed: editor.undoWindow()
                                    onRedoKeyPressed: editor.redoWindow()
                                    onHourInputActiveFocusChanged: function (focused) {
                                        editor.inputFocusChanged(hourInputItem, focused)
                                    }
                                    onMinuteInputActiveFocusChanged: function (focused) {
                                        editor.inputFocusChanged(minuteInputItem, focused)
                                    }
                                }

                                KvLabel {
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                                    Layout.leftMargin: 5
                                    wrapMode: Text.WordWrap
                                    font.pixelSize: Math.round(hintMetrics.fontInfo.pixelSize * 0.9)
                                    text: qsTr("At the specified clock time, the triggers in the Trigger List will be executed in sequence.")
                                    palette: editor.palette
                                }
                            }

                            RowLayout {
                                objectName: "rangeRow"
                                visible: !editor.isTypeTrigger
                                Layout.fillWidth: true
                                spacing: 0

                                KvTimeBox {
                                    id: fromTimeBox
                                    objectName: "fromTimeBox"
                                    Layout.leftMargin: 6
                                    enabled: !editor.isTypeTrigger
                                    minTimeMinutes: 0
                                    maxTimeMinutes: toTimeBox.hour * 60 + toTimeBox.minute - 1
                                    nextFocusItem: toTimeBox
                                    previousFocusItem: closeButton
                                    itemControlType: editor.itemType
                                    palette: editor.palette
                                    onHourChanged: editor.rangeBoxChanged(fromTimeBox, true, true)
                                    onMinuteChanged: editor.rangeBoxChanged(fromTimeBox, true, false)
                                    onUndoKeyPressed: editor.undoWindow()
                                    onRedoKeyPressed: editor.redoWindow()
                                    onHourInputActiveFocusChanged: function (focused) {
                                        editor.inputFocusChanged(hourInputItem, focused)
                                    }
                                    onMinuteInputActiveFocusChanged: function (focused) {
                                        editor.inputFocusChanged(minuteInputItem, focused)
                                    }
                                }

                                Rectangle {
                                    Layout.leftMargin: 5
                                    Layout.rightMargin: 5
                                    Layout.alignment: Qt.AlignVCenter
                                    implicitWidth: 10
                                    implicitHeight: 1
                                    color: colors.textColor
                                }

                                KvTimeBox {
                                    id: toTimeBox
                                    objectName: "toTimeBox"
                                    enabled: !editor.isTypeTrigger
                                    minTimeMinutes: fromTimeBox.hour * 60 + fromTimeBox.minute + 1
                                    maxTimeMinutes: 60 * 24
                                    nextFocusItem: nameTextField
                                    previousFocusItem: fromTimeBox.minuteInputItem
                                    itemControlType: editor.itemType
                                    palette: editor.palette
                                    onHourChanged: editor.rangeBoxChanged(toTimeBox, false, true)
                                    onMinuteChanged: editor.rangeBoxChanged(toTimeBox, false, false)
                                    onUndoKeyPressed: editor.undoWindow()
                                    onRedoKeyPressed: editor.redoWindow()
                                    onHourInputActiveFocusChanged: function (focused) {
                                        editor.inputFocusChanged(hourInputItem, focused)
                                    }
                                    onMinuteInputActiveFocusChanged: function (focused) {
                                        editor.inputFocusChanged(minuteInputItem, focused)
                                    }
                                }

                                Item { Layout.fillWidth: true }
                            }
                        }

                        KvLabel {
                            objectName: "wholeDayLabel"
                            visible: editor.withoutTimeMode
                            text: qsTr("All Day")
                            font.pixelSize: 16
                            font.bold: true
                            bottomPadding: 16
                            palette: editor.palette
                        }

                        // The name.
                        ColumnLayout {
                            objectName: "nameSection"
                            visible: !editor.withoutTimeMode
                            Layout.fillWidth: true
                            spacing: 0

                            Item { implicitHeight: 10 }
                            KvLabel {
                                text: qsTr("Name")
                                palette: editor.palette
                            }
                            Item { implicitHeight: 8 }

                            KvTextField {
                                id: nameTextField
                                objectName: "nameTextField"
                                property alias itemControlType: editor.itemType
                                property bool canCopy: false
                                property bool canCut: false
                                property bool isChanging: false
                                Layout.leftMargin: 5
                                Layout.preferredWidth: contentColumn.width - 5
                                text: editor.itemName
                                placeholderText: qsTr("Enter name - can be left blank")
                                palette: editor.palette
                                KeyNavigation.tab: editor.isTypeTrigger ? triggerEditor : urlTextField
                                KeyNavigation.backtab: editor.isTypeTrigger ? triggerTimeBox.minuteInputItem
                                                                            : toTimeBox.minuteInputItem
                                onTextChanged: editor.writeName(text)
                                onSelectedTextChanged: {
                                    canCopy = selectedText !== ""
                                    canCut = selectedText !== ""
                                }
                                onActiveFocusChanged: editor.inputFocusChanged(nameTextField, activeFocus)
                                onCanUndoChanged: if (editor.manager) editor.manager.setCanUndo(nameTextField, canUndo)
                                onCanRedoChanged: if (editor.manager) editor.manager.setCanRedo(nameTextField, canRedo)
                                onCanCopyChanged: if (editor.manager) editor.manager.setCanCopy(nameTextField, canCopy)
                                onCanCutChanged: if (editor.manager) editor.manager.setCanCut(nameTextField, canCut)
                                onCanPasteChanged: if (editor.manager) editor.manager.setCanPaste(nameTextField, canPaste)

                                KvDropArea {
                                    objectName: "nameDropArea"
                                    dataTypes: type_Text
                                    localPathConversion: false
                                    onDataDropped: function (data) {
                                        const text = editor.firstDroppedString(data)
                                        if (text !== "")
                                            editor.replaceFieldText(nameTextField, text, function () { return editor.itemName })
                                    }
                                }
                            }
                            Item { implicitHeight: 10 }
                        }

                        // The data folder.
                        ColumnLayout {
                            objectName: "folderSection"
                            visible: !editor.isTypeTrigger
                            Layout.fillWidth: true
                            spacing: 0

                            KvLabel {
                                text: qsTr("Data Folder")
                                palette: editor.palette
                            }
                            Item { implicitHeight: 8 }

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                KvTextField {
                                    id: urlTextField
                                    objectName: "urlTextField"
                                    property alias itemControlType: editor.itemType
                                    property bool canCopy: false
                                    property bool canCut: false
                                    property bool isChanging: false
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 5
                                    text: editor.dataPath
                                    placeholderText: qsTr("Enter the data folder path")
                                    menuHeightExtend: 24
                                    palette: editor.palette
                                    KeyNavigation.tab: historyButton
                                    KeyNavigation.backtab: editor.withoutTimeMode ? closeButton : nameTextField // qmllint disable type
                                    onTextChanged: editor.writeFolder(text)
                                    onSelectedTextChanged: {
                                        canCopy = selectedText !== ""
                                        canCut = selectedText !== ""
                                    }
                                    onActiveFocusChanged: editor.inputFocusChanged(urlTextField, activeFocus)
                                    onCanUndoChanged: if (editor.manager) editor.manager.setCanUndo(urlTextField, canUndo)
                                    onCanRedoChanged: if (editor.manager) editor.manager.setCanRedo(urlTextField, canRedo)
                                    onCanCopyChanged: if (editor.manager) editor.manager.setCanCopy(urlTextField, canCopy)
                                    onCanCutChanged: if (editor.manager) editor.manager.setCanCut(urlTextField, canCut)
                                    onCanPasteChanged: if (editor.manager) editor.manager.setCanPaste(urlTextField, canPaste)
                                    onHoveredChanged: {
                                        if (hovered && textOverFlow)
                                            urlToolTip.open()
                                        else
                                            urlToolTip.close()
                                    }
                                    onTextOverFlowChanged: {
                                        if (!textOverFlow)
                                            urlToolTip.close()
                                    }
                                    Component.onCompleted: additionalMenuItems = [editor.openFileBrowserMenuItem]

                                    KvDropArea {
                                        objectName: "urlDropArea"
                                        onDataDropped: function (data) {
                                            const path = editor.firstDroppedString(data)
                                            if (path !== "")
                                                editor.replaceFieldText(urlTextField, KvUtils.toNativeSepalators(path),
                                                                        function () { return editor.dataPath })
                                        }
                                    }

                                    KvToolTip {
                                        id: urlToolTip
                                        y: -height
                                        delay: 500
                                        text: urlTextField.text
                                    }

                                    // Shown while the slot's folder is empty, missing or no folder.
                                    Image {
                                        id: folderWarning
                                        objectName: "folderWarning"
                                        x: 2
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 8
                                        height: 16
                                        sourceSize.width: 8; sourceSize.height: 16
                                        source: "qrc:/Korvanta/Control/images/exclamation.svg"
                                        enabled: !editor.folderExists
                                        opacity: enabled ? 1 : 0
                                        Behavior on opacity { NumberAnimation { duration: 100 } }

                                        HoverHandler { id: warningHover; enabled: folderWarning.enabled }
                                        KvToolTip {
                                            delay: 500
                                            visible: warningHover.hovered && folderWarning.enabled
                                            text: editor.folderMessage
                                        }
                                    }
                                }

                                KvToolButton {
                                    id: historyButton
                                    objectName: "historyButton"
                                    Layout.leftMargin: -5
                                    implicitWidth: 28
                                    implicitHeight: 28
                                    iconWidth: 18
                                    iconHeight: 18
                                    icon.source: "qrc:/images/uplow_black.svg"
                                    toolTipText: qsTr("Show folder usage history")
                                    KeyNavigation.tab: browseFolderButton
                                    KeyNavigation.backtab: urlTextField
                                    onClicked: urlHistoryList.open()
                                }

                                KvToolButton {
                                    id: browseFolderButton
                                    objectName: "browseFolderButton"
                                    implicitWidth: 28
                                    implicitHeight: 28
                                    iconWidth: 18
                                    iconHeight: 18
                                    icon.source: "qrc:/images/folder_black.svg"
                                    toolTipText: qsTr("Open folder chooser")
                                    KeyNavigation.tab: editor.isTypeTrigger ? triggerEditor : closeButton // qmllint disable type
                                    KeyNavigation.backtab: historyButton
                                    onClicked: editor.chooseFolder()
                                }
                            }
                        }

                        Item {
                            visible: editor.isTypeTrigger
                            Layout.fillWidth: true
                            implicitHeight: 5
                        }

                        KvTriggerEditor {
                            id: triggerEditor
                            flickable: editor.flickable
                            masterControl: editor
                            objectName: "triggerEditor"
                            visible: editor.isTypeTrigger
                            Layout.topMargin: 5
                            Layout.fillWidth: true
                            Layout.minimumHeight: 128
                            KeyNavigation.tab: closeButton
                            // The folder's buttons are hidden while the list shows: back to the name.
                            KeyNavigation.backtab: nameTextField
                            onListViewScrollingChanged: {
                                if (editor.flickable)
                                    editor.flickable.interactive = !listViewScrolling
                            }
                            Component.onCompleted: {
                                if (editor.triggerManager)
                                    editor.triggerManager.registerItem(triggerEditor)
                            }
                        }

                        Item {
                            visible: editor.isTypeTrigger
                            Layout.fillWidth: true
                            implicitHeight: 16
                            activeFocusOnTab: false
                        }
                    }
                }
            }

            KvUrlHistoryList {
                id: urlHistoryList
                objectName: "urlHistoryList"
                darkTheme: colors.darkTheme
                urlTextField: urlTextField
                historyButton: historyButton
                boundsItem: editor.windowRootItem
                timeInfo: editor.timeInfo
                historyModel: editor.historyModel
            }

            KvToolButton {
                id: closeButton
                objectName: "closeButton"
                width: 24
                height: 24
                anchors.top: parent.top
                anchors.topMargin: 4
                x: editor.isMacOS ? 4 : parent.width - width - 4
                focus: true
                iconWidth: 14
                iconHeight: 14
                icon.source: "qrc:/images/cross_black.svg"
                toolTipText: qsTr("Close")
                KeyNavigation.tab: editor.withoutTimeMode ? urlTextField
                                                          : (editor.isTypeTrigger ? triggerTimeBox : fromTimeBox)
                KeyNavigation.backtab: editor.isTypeTrigger ? (triggerEditor as Item)
                                                            : (browseFolderButton as Item)
                Keys.onEnterPressed: editor.close()
                onClicked: editor.close()
            }

            KvResizeAllEdgeArea {
                controlItem: editor
            }

            KvLabel {
                id: hintMetrics
                visible: false
            }
        }
    }
}
