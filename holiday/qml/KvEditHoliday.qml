// The "Edit Holiday" page: a territory and one of its languages choose the holiday list shown; the
// territories, languages and holidays are added, deleted, renamed and copied through the settings
// window's holiday manager.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvanta.Control
import KvHoliday

KvPane {
    id: componentRoot

    property var manager: HolidaySupervisor.manager(componentRoot)
    // The manager's models, read once the manager exists (it publishes them when it is made).
    readonly property var holidayList: manager ? holidays : null
    readonly property var countryList: manager ? holidayCountries : null
    readonly property var languageList: manager ? countryLanguages : null
    readonly property var countryNames: manager ? countries : null
    readonly property var languageNames: manager ? languages : null
    property var palette: KvPalette {}
    property var modalSpinner: null
    // A row of navigation buttons for a host without its own header; the settings window leaves it off.
    property bool headerEnabled: false
    readonly property alias selectCountryBox: selectCountryBox
    readonly property alias selectLanguageBox: selectLanguageBox
    readonly property alias listView: listView
    readonly property alias selectAllButton: selectAllButton
    readonly property alias unselectAllButton: unselectAllButton
    readonly property alias newHolidayToolButton: newHolidayToolButton
    readonly property alias deleteHolidayToolButton: deleteHolidayToolButton
    readonly property alias countryMenu: countryMenu
    readonly property alias languageMenu: languageMenu
    readonly property alias listViewMenu: listViewMenu
    readonly property alias defaultLanguageAction: defaultLanguageAction
    readonly property alias mouseBlockItem: mouseBlockItem
    readonly property alias setDefualtCountryTimer: setDefualtCountryTimer
    readonly property alias headerRow: headerRow
    readonly property int selectionCount: holidayList ? holidayList.selectionCount : 0
    readonly property int dataCount: holidayList ? holidayList.length : 0
    property var openDialog: null

    signal backRequested()
    signal forwardRequested()

    function hasFunction(obj, funcName: string): bool {
        return !!obj && typeof obj[funcName] === "function"
    }

    // A selector's value as a code, "" while it has none. Read from currentValue itself: a binding on it
    // (hasValue) may not have followed yet while a selector's change handler runs.
    function codeOf(box: T.ComboBox): string {
        const value = box.currentValue
        return (value === undefined || value === null) ? "" : String(value)
    }

    // Shows the selectors' list. The list already shown is left as it is, so that the start selection
    // the page makes is not cleared by the selectors settling on the same list.
    // A selector without a value while its model has rows is still settling: nothing is shown for it.
    function changeHolidayList() {
        if (!manager)
            return
        const territory = codeOf(selectCountryBox)
        const language = codeOf(selectLanguageBox)
        if ((territory === "" && countryList && countryList.rowCount() > 0)
                || (language === "" && languageList && languageList.rowCount() > 0))
            return
        if (holidayList && holidayList.shows(language, territory))
            return
        manager.changeLocale(language, territory)
    }

    function showDialog(component, properties) {
        const dialog = component.createObject(componentRoot, properties || {})
        openDialog = dialog
        dialog.closed.connect(function() {
            // The page may be going already when a dialog closes with it.
            if (!componentRoot || typeof dialog.destroy !== "function")
                return
            if (componentRoot.openDialog === dialog)
                componentRoot.openDialog = null
            dialog.destroy()
        })
        dialog.open()
        return dialog
    }

    function openMessageDialog(type: string, title: string, message: string) {
        return showDialog(messageComponent, { iconType: type.toLowerCase(), title: title, text: message })
    }

    // One spinner at a time: a second request while one is open only changes its text.
    function openModalSpinner(text: string) {
        if (modalSpinner) {
            modalSpinner.centerText = text
            return
        }
        const spinner = spinnerComponent.createObject(componentRoot, { centerText: text })
        modalSpinner = spinner
        spinner.open()
    }

    function closeModalSpinner() {
        if (modalSpinner)
            modalSpinner.close()
    }

    function openAddCountryDialog() { showDialog(addCountryComponent) }
    function openAddLanguageDialog() { showDialog(addLanguageComponent) }
    function openDeleteCountryDialog() {
        showDialog(deleteComponent, {
            text: qsTr("The \"%1\" will be deleted from the list of countries/regions.\nThis action cannot be undone.\n\nAre you sure you want to proceed with the deletion?\n \n ").arg(displayTextOf(countryList, selectCountryBox.currentIndex)),
            code: selectCountryBox.currentValue, kind: "country" })
    }
    function openDeleteLanguageDialog() {
        showDialog(deleteComponent, {
            text: qsTr("The \"%1\" will be deleted from the list of languages.\nThis action cannot be undone.\n\nAre you sure you want to proceed with the deletion?\n \n ").arg(displayTextOf(languageList, selectLanguageBox.currentIndex)),
            code: selectLanguageBox.currentValue, kind: "language" })
    }
    function openCopyHolidayDialog() {
        showDialog(copyComponent, { destCountry: selectCountryBox.currentValue || "",
                                    destLanguage: selectLanguageBox.currentValue || "" })
    }
    function openNewHolidayDialog() { showDialog(newHolidayComponent) }
    function openDeleteHolidayDialog() { showDialog(deleteHolidayComponent) }

    function displayTextOf(model, index: int): string {
        if (!hasFunction(model, "dataFromRoleName"))
            return ""
        const text = model.dataFromRoleName(index, "displayText")
        return text === undefined ? "" : text
    }

    function onPopupMenuShown() { mouseBlockItem.visible = true }
    function onPopupMenuHidden() { mouseBlockItem.visible = false }

    // The key table of the list; no key is consumed, so the list's own Up and Down still move.
    function handleListKey(event) {
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0
        const mods = event.modifiers & (Qt.ControlModifier | Qt.ShiftModifier | Qt.AltModifier | Qt.MetaModifier)
        if (event.key === Qt.Key_A && ctrl && !shift) {
            if (holidayList) holidayList.setSelectedAll(true)
        } else if (event.key === Qt.Key_A && ctrl && shift) {
            if (holidayList) holidayList.setSelectedAll(false)
        } else if (event.key === Qt.Key_Delete) {
            openDeleteHolidayDialog()
        } else if (event.key === Qt.Key_N && mods === Qt.ControlModifier) {
            openNewHolidayDialog()
        } else if (event.key === Qt.Key_Space) {
            if (!holidayList)
                return
            if (mods === Qt.ShiftModifier)
                holidayList.toggleSelected(listView.currentIndex, Qt.ShiftModifier)
            else if (mods === Qt.ControlModifier)
                holidayList.toggleSelected(listView.currentIndex, Qt.ControlModifier)
            else
                holidayList.setSelected(listView.currentIndex, true)
        } else if (event.key === Qt.Key_F2 || event.key === Qt.Key_Return) {
            listView.isEdittingTitle = true
        }
        event.accepted = false
    }

    Component.onCompleted: {
        if (manager)
            manager.sendMouseEvent()
    }
    // An edit still open when the page goes is stored, not lost.
    Component.onDestruction: {
        if (holidayList)
            holidayList.commitTitleEdit()
    }

    Timer {
        id: setDefualtCountryTimer
        interval: 100
        onTriggered: {
            if (componentRoot.hasFunction(componentRoot.countryList, "getIndexFromSystemLocale"))
                selectCountryBox.currentIndex = componentRoot.countryList.getIndexFromSystemLocale()
        }
    }

    Connections {
        target: componentRoot.countryList
        function onCurrentCodeChanged(code) {
            selectCountryBox.currentIndex = componentRoot.countryList.codeToIndex(code)
        }
        function onDataReset() { selectCountryBox.enabled = componentRoot.countryList.rowCount() > 0 }
    }
    Connections {
        target: componentRoot.languageList
        function onDefaultLanguageIndexChanged(index) {
            if (index < 0)
                return
            if (selectLanguageBox.currentIndex !== index)
                selectLanguageBox.currentIndex = index
            else
                componentRoot.changeHolidayList()
        }
        function onCurrentIndexChanged(index) { selectLanguageBox.currentIndex = index }
        function onDataReset() { selectLanguageBox.enabled = componentRoot.languageList.rowCount() > 0 }
    }
    Connections {
        target: componentRoot.manager
        function onHideModalSpinnerRequested() { componentRoot.closeModalSpinner() }
        function onCopyHolidaysCompleted(sourceCount, copiedCount) {
            componentRoot.openMessageDialog("info", qsTr("Success"),
                qsTr("The holidays have been successfully copied.\n") + qsTr("Number of source data: %1\n").arg(sourceCount)
                + qsTr("Number of copied data: %1").arg(copiedCount))
        }
        function onCopyHolidaysErrorOccurred(message) {
            componentRoot.openMessageDialog("warning", qsTr("Error Occurred"), qsTr("Failed to copy the holidays.\n%1").arg(message))
        }
        function onDeleteCountrySucceeded() { componentRoot.changeHolidayList() }
        function onAddingHolidayFailed(message) { componentRoot.openMessageDialog("warning", qsTr("Error Occurred"), message) }
        function onDeletingHolidaysFailed(message) { componentRoot.openMessageDialog("warning", qsTr("Error Occurred"), message) }
        function onAddCountryFailed(message) { componentRoot.openMessageDialog("warning", qsTr("Error Occurred"), message) }
        function onDeleteCountryFailed(message) { componentRoot.openMessageDialog("warning", qsTr("Error Occurred"), message) }
        function onAddLanguageFailed(message) { componentRoot.openMessageDialog("warning", qsTr("Error Occurred"), message) }
        function onDeleteLanguageFailed(message) { componentRoot.openMessageDialog("warning", qsTr("Error Occurred"), message) }
        function onSetDefaultLanguageFailed(message) { componentRoot.openMessageDialog("warning", qsTr("Error Occurred"), message) }
    }
    Connections {
        target: componentRoot.holidayList
        function onHolidayAdded(date, index) { listView.currentIndex = index }
        function onHolidaySelected(date, index) { listView.currentIndex = index }
        function onTitleUpdateFailed(date, message) {
            componentRoot.openMessageDialog("warning", qsTr("Error Occurred"), message)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: headerRow
            objectName: "editHeaderRow"
            visible: componentRoot.headerEnabled
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            spacing: 5
            KvToolButton {
                objectName: "editBackButton"
                implicitWidth: 28
                implicitHeight: 28
                toolTipText: qsTr("Back")
                iconItem: Component {
                    KvArrowIcon { width: 12; height: 12; direction: toLeft }
                }
                onClicked: componentRoot.backRequested()
            }
            KvToolButton {
                objectName: "editForwardButton"
                implicitWidth: 28
                implicitHeight: 28
                toolTipText: qsTr("Forward")
                iconItem: Component {
                    KvArrowIcon { width: 12; height: 12; direction: toRight }
                }
                onClicked: componentRoot.forwardRequested()
            }
            Item { Layout.fillWidth: true }
        }

        RowLayout {
            id: selectorRow
            Layout.fillWidth: true
            spacing: 0

            ColumnLayout {
                Layout.alignment: Qt.AlignBottom
                spacing: 5
                RowLayout {
                    spacing: 5
                    KvLabel { text: qsTr("Country/Region") }
                    KvToolButton {
                        id: countryMenuButton
                        objectName: "countryMenuButton"
                        implicitWidth: 24
                        implicitHeight: 16
                        topPadding: 3
                        bottomPadding: 0
                        leftPadding: 0
                        rightPadding: 0
                        iconWidth: 12
                        iconHeight: 12
                        icon.source: "qrc:/KvHoliday/images/three_dots.svg"
                        toolTipText: qsTr("Show Menu")
                        onClicked: countryMenu.popupFrom(countryMenuButton)
                    }
                }
                KvComboBox {
                    id: selectCountryBox
                    objectName: "selectCountryBox"
                    readonly property bool hasValue: currentValue !== undefined && currentValue !== null && currentValue !== ""
                    implicitWidth: 180
                    implicitHeight: 32
                    model: componentRoot.countryList
                    textRole: "displayText"
                    valueRole: "code"
                    opacity: enabled ? 1 : 0.4
                    onCurrentValueChanged: {
                        if (componentRoot.countryList && typeof currentValue === "string")
                            componentRoot.countryList.currentCode = currentValue
                        componentRoot.changeHolidayList()
                    }
                    Component.onCompleted: setDefualtCountryTimer.start()
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignBottom
                Layout.leftMargin: 5
                spacing: 5
                RowLayout {
                    spacing: 5
                    KvLabel { text: qsTr("Language") }
                    KvToolButton {
                        id: languageMenuButton
                        objectName: "languageMenuButton"
                        implicitWidth: 24
                        implicitHeight: 16
                        topPadding: 3
                        bottomPadding: 0
                        leftPadding: 0
                        rightPadding: 0
                        iconWidth: 12
                        iconHeight: 12
                        icon.source: "qrc:/KvHoliday/images/three_dots.svg"
                        toolTipText: qsTr("Show Menu")
                        onClicked: languageMenu.popupFrom(languageMenuButton)
                    }
                }
                KvComboBox {
                    id: selectLanguageBox
                    objectName: "selectLanguageBox"
                    readonly property bool hasValue: currentValue !== undefined && currentValue !== null && currentValue !== ""
                    readonly property bool isCurrentDefault: !!componentRoot.languageList
                        && componentRoot.languageList.defaultIndex !== undefined
                        && componentRoot.languageList.defaultIndex === currentIndex
                    implicitWidth: 160
                    implicitHeight: 32
                    model: componentRoot.languageList
                    textRole: "displayText"
                    valueRole: "code"
                    opacity: enabled ? 1 : 0.4
                    onCurrentValueChanged: componentRoot.changeHolidayList()
                    onIsCurrentDefaultChanged: defaultLanguageAction.checked = isCurrentDefault
                }
            }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                Layout.alignment: Qt.AlignBottom
                spacing: 5
                KvLabel {
                    id: systemRegionLanguageLabel
                    text: qsTr("System Region/Language")
                }
                KvToolButton {
                    id: systemLocaleButton
                    objectName: "systemLocaleButton"
                    Layout.minimumWidth: systemRegionLanguageLabel.width
                    implicitHeight: 32
                    text: componentRoot.manager ? componentRoot.manager.systemRegionLanguageName : ""
                    toolTipText: qsTr("Switch to the System Locale")
                    onClicked: setDefualtCountryTimer.restart()
                }
            }
        }

        RowLayout {
            id: toolRow
            Layout.topMargin: 6
            spacing: 0
            KvToolButton {
                id: selectAllButton
                objectName: "selectAllButton"
                icon.source: "qrc:/KvHoliday/images/select_all.svg"
                toolTipText: qsTr("Select All")
                enabled: componentRoot.selectionCount < componentRoot.dataCount && componentRoot.dataCount > 0
                         && selectLanguageBox.hasValue
                onClicked: componentRoot.holidayList.setSelectedAll(true)
            }
            KvToolButton {
                id: unselectAllButton
                objectName: "unselectAllButton"
                icon.source: "qrc:/KvHoliday/images/unselect_all.svg"
                toolTipText: qsTr("Unselect All")
                enabled: componentRoot.selectionCount > 0 && selectLanguageBox.hasValue
                onClicked: componentRoot.holidayList.setSelectedAll(false)
            }
            KvToolButton {
                id: newHolidayToolButton
                objectName: "newHolidayToolButton"
                Layout.leftMargin: 16
                icon.source: "qrc:/KvHoliday/images/plus.svg"
                toolTipText: qsTr("New Holiday")
                enabled: selectLanguageBox.hasValue
                onClicked: componentRoot.openNewHolidayDialog()
            }
            KvToolButton {
                id: deleteHolidayToolButton
                objectName: "deleteHolidayToolButton"
                icon.source: "qrc:/KvHoliday/images/minus.svg"
                toolTipText: componentRoot.selectionCount === 1 ? qsTr("Delete Selected Holiday")
                                                                : qsTr("Delete Selected Holidays")
                enabled: componentRoot.selectionCount > 0 && selectLanguageBox.hasValue
                onClicked: componentRoot.openDeleteHolidayDialog()
            }
        }

        Rectangle {
            id: listViewArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 4
            color: "transparent"
            border.width: 1
            border.color: "gray"
            clip: true

            Item {
                id: headerRoot
                x: 1
                y: 1
                width: parent.width - 2
                height: 28
                KvSplitView {
                    id: headerSplit
                    anchors.fill: parent
                    orientation: Qt.Horizontal
                    Item {
                        id: firstHeader
                        SplitView.preferredWidth: 200
                        SplitView.minimumWidth: 64
                        onWidthChanged: listView.firstColumnHeaderWidth = width
                        KvLabel { anchors.fill: parent; leftPadding: 8; verticalAlignment: Text.AlignVCenter; text: qsTr("Date") }
                    }
                    Item {
                        id: secondHeader
                        SplitView.preferredWidth: 200
                        SplitView.minimumWidth: 64
                        onWidthChanged: listView.secondColumnHeaderWidth = width
                        KvLabel { anchors.fill: parent; leftPadding: 8; verticalAlignment: Text.AlignVCenter; text: qsTr("Name") }
                    }
                    Item { SplitView.fillWidth: true }
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "gray" }
            }

            ListView {
                id: listView
                objectName: "holidayListView"
                property int dataCount: componentRoot.dataCount
                property bool isEdittingTitle: false
                property real firstColumnHeaderWidth: 200
                property real secondColumnHeaderWidth: 200

                anchors.top: headerRoot.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 1
                anchors.rightMargin: 1
                anchors.bottomMargin: 1
                clip: true
                focus: true
                activeFocusOnTab: true
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: componentRoot.holidayList
                highlightMoveDuration: 0
                highlightFollowsCurrentItem: false
                keyNavigationEnabled: true
                ScrollBar.vertical: KvScrollBar {
                    topPadding: 12
                    bottomPadding: 12
                    scrollButtonUpper: upperScrollButton
                    scrollButtonLower: lowerScrollButton
                }

                Keys.onPressed: function(event) { componentRoot.handleListKey(event) }

                Component.onCompleted: {
                    if (componentRoot.holidayList)
                        componentRoot.holidayList.selectNearToday()
                }

                delegate: Item {
                    id: row
                    required property int index
                    required property string date
                    required property string title
                    required property bool selected
                    readonly property bool isCurrent: ListView.isCurrentItem

                    objectName: "holidayRow" + index
                    width: ListView.view ? ListView.view.width : 0
                    height: 32
                    // The list is one Tab stop: Up and Down move between its rows, Tab leaves it.

                    ListView.onReused: nameInput.text = Qt.binding(function() { return row.title })

                    Rectangle { anchors.fill: parent; color: componentRoot.palette.base }
                    Rectangle {
                        anchors.fill: parent
                        color: componentRoot.palette.selected
                        visible: row.selected
                    }
                    Rectangle {
                        x: 2
                        width: 3
                        radius: 1.5
                        height: parent.height - 10
                        anchors.verticalCenter: parent.verticalCenter
                        color: componentRoot.palette.accent
                        visible: row.isCurrent && listView.activeFocus
                    }
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        onPressed: function(mouse) {
                            listView.currentIndex = row.index
                            row.forceActiveFocus()
                            if (mouse.button === Qt.RightButton
                                    || (Qt.platform.os === "osx" && mouse.modifiers === Qt.MetaModifier)) {
                                listViewMenu.popup()
                            } else if (componentRoot.holidayList) {
                                const mods = mouse.modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)
                                if (mods === Qt.ShiftModifier)
                                    componentRoot.holidayList.toggleSelected(row.index, Qt.ShiftModifier)
                                else if (mods === Qt.ControlModifier)
                                    componentRoot.holidayList.toggleSelected(row.index, Qt.ControlModifier)
                                else
                                    componentRoot.holidayList.setSelected(row.index, true)
                            }
                            listView.forceActiveFocus()
                            row.focus = true
                            mouse.accepted = false
                        }
                    }
                    Text {
                        id: dateText
                        x: 0
                        width: listView.firstColumnHeaderWidth
                        height: parent.height
                        leftPadding: 10
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        color: componentRoot.palette.text
                        text: componentRoot.holidayList ? componentRoot.holidayList.localDateString(row.date) : row.date
                    }
                    KvTextInput {
                        id: nameInput
                        objectName: "holidayTitleInput"
                        x: listView.firstColumnHeaderWidth + 6
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, listView.secondColumnHeaderWidth)
                        padding: 3
                        clip: true
                        color: componentRoot.palette.text
                        selectionColor: componentRoot.palette.highlight
                        selectedTextColor: componentRoot.palette.highlightedText
                        selectByMouse: true
                        text: row.title

                        Rectangle {
                            anchors.fill: parent
                            color: "transparent"
                            border.width: 1
                            border.color: nameInput.activeFocus ? "gray" : "transparent"
                            Behavior on border.color { ColorAnimation { duration: 200 } }
                        }

                        onTextEdited: if (componentRoot.holidayList) componentRoot.holidayList.setPendingTitle(text)
                        onFocusChanged: {
                            if (!componentRoot.holidayList)
                                return
                            if (focus) {
                                componentRoot.holidayList.beginTitleEdit(row.index)
                                componentRoot.holidayList.setSelected(row.index, true)
                                listView.currentIndex = row.index
                            } else {
                                componentRoot.holidayList.setPendingTitle(text)
                                componentRoot.holidayList.commitTitleEdit()
                                listView.isEdittingTitle = false
                                // The stored name, also after a refused rename.
                                text = Qt.binding(function() { return row.title })
                            }
                        }
                        // Escape gives up the typed name and leaves the field; it is not passed on to the window,
                        // which it would close with the half-typed name stored.
                        Keys.onEscapePressed: function(event) {
                            nameInput.text = row.title
                            if (componentRoot.holidayList)
                                componentRoot.holidayList.setPendingTitle(row.title)
                            row.forceActiveFocus()
                            event.accepted = true
                        }
                        Keys.onReturnPressed: function(event) { row.forceActiveFocus(); event.accepted = true }
                        Keys.onEnterPressed: function(event) { row.forceActiveFocus(); event.accepted = true }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: KvColor.setAlpha(componentRoot.palette.text, 0.3)
                    }
                    Connections {
                        target: listView
                        function onIsEdittingTitleChanged() {
                            if (!listView.isEdittingTitle || !row.isCurrent)
                                return
                            if (nameInput.focus)
                                row.forceActiveFocus()
                            else
                                nameInput.forceActiveFocus()
                        }
                    }
                }
            }
        }
    }

    KvScrollBarButton {
        id: upperScrollButton
        objectName: "upperScrollButton"
        parent: listViewArea
        view: listView
        type: topType
        width: 12
        height: 12
        focusPolicy: Qt.NoFocus
        x: listView.x + listView.width - width - 1
        y: listView.y + 1
    }
    KvScrollBarButton {
        id: lowerScrollButton
        objectName: "lowerScrollButton"
        parent: listViewArea
        view: listView
        type: bottomType
        width: 12
        height: 12
        focusPolicy: Qt.NoFocus
        x: listView.x + listView.width - width - 1
        y: listView.y + listView.height - height - 1
    }

    KvMenu {
        kvPopupType: KvMenu.PopupItem
        id: countryMenu
        objectName: "countryMenu"
        onAboutToShow: componentRoot.onPopupMenuShown()
        onAboutToHide: componentRoot.onPopupMenuHidden()
        Action { text: qsTr("Add Country/Region..."); onTriggered: componentRoot.openAddCountryDialog() }
        Action {
            text: qsTr("Delete Country/Region...")
            enabled: selectCountryBox.hasValue
            onTriggered: componentRoot.openDeleteCountryDialog()
        }
    }
    KvMenu {
        kvPopupType: KvMenu.PopupItem
        id: languageMenu
        objectName: "languageMenu"
        onAboutToShow: componentRoot.onPopupMenuShown()
        onAboutToHide: componentRoot.onPopupMenuHidden()
        Action { text: qsTr("Add Language..."); onTriggered: componentRoot.openAddLanguageDialog() }
        Action {
            text: qsTr("Delete Language...")
            enabled: selectLanguageBox.hasValue
            onTriggered: componentRoot.openDeleteLanguageDialog()
        }
        KvMenuSepalator {}
        Action {
            id: defaultLanguageAction
            text: qsTr("Set as Default")
            checkable: true
            enabled: selectLanguageBox.hasValue && !selectLanguageBox.isCurrentDefault
            onTriggered: {
                if (!checked) {
                    checked = true
                    return
                }
                const ok = componentRoot.manager ? componentRoot.manager.setDefaultLanguage(selectLanguageBox.currentValue) : false
                if (!ok)
                    checked = false
            }
        }
        KvMenuSepalator {}
        Action { text: qsTr("Copy Data from Another Source..."); onTriggered: componentRoot.openCopyHolidayDialog() }
    }
    KvMenu {
        kvPopupType: KvMenu.PopupItem
        id: listViewMenu
        objectName: "listViewMenu"
        Action { text: qsTr("Select All"); enabled: selectAllButton.enabled; onTriggered: componentRoot.holidayList.setSelectedAll(true) }
        Action { text: qsTr("Unselect All"); enabled: unselectAllButton.enabled; onTriggered: componentRoot.holidayList.setSelectedAll(false) }
        KvMenuSepalator {}
        Action { text: qsTr("Add Holiday..."); enabled: newHolidayToolButton.enabled; onTriggered: componentRoot.openNewHolidayDialog() }
        Action {
            text: qsTr("Delete %1...").arg(componentRoot.selectionCount === 1 || !componentRoot.holidayList ? qsTr("Holiday") : qsTr("Holidays"))
            enabled: deleteHolidayToolButton.enabled
            onTriggered: componentRoot.openDeleteHolidayDialog()
        }
    }

    Item {
        id: mouseBlockItem
        objectName: "mouseBlockItem"
        parent: componentRoot
        anchors.fill: parent
        z: 1000
        visible: false
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
    }

    Component {
        id: spinnerComponent
        KvModalSpinner {
            id: spinner
            strokeWidth: 5
            centerText: qsTr("Copying...")
            onClosed: {
                if (componentRoot.modalSpinner === spinner)
                    componentRoot.modalSpinner = null
                spinner.destroy()
            }
        }
    }

    Component {
        id: messageComponent
        KvDialog {
            id: messageDialog
            property alias text: messageLabel.text
            objectName: "messageDialog"
            modal: true
            standardButtons: Dialog.Ok
            onAccepted: messageDialog.close()
            contents: KvLabel { id: messageLabel; textFormat: Text.PlainText }
        }
    }

    Component {
        id: addCountryComponent
        KvDialog {
            id: addDialog
            objectName: "addCountryDialog"
            title: qsTr("Add Country/Region")
            modal: true
            readonly property alias combo: combo
            standardButtons: Dialog.Cancel
            additionalButtons: [{ key: "add", label: qsTr("Add"), role: Dialog.AcceptRole }]
            onAccepted: {
                const code = combo.currentValue
                if (componentRoot.manager)
                    componentRoot.manager.addCountry(code)
                addDialog.close()
            }
            onRejected: addDialog.close()
            contents: Item {
                implicitWidth: 260
                implicitHeight: 64
                KvComboBox {
                    id: combo
                    objectName: "countryCombo"
                    width: parent.width
                    height: 32
                    model: componentRoot.countryNames
                    textRole: "displayName"
                    valueRole: "code"
                    onCurrentValueChanged: {
                        if (!componentRoot.manager)
                            return
                        const used = componentRoot.manager.countryExists(currentValue)
                        usedMessage.shown = used
                        const add = addDialog.additionalButton("add")
                        if (add)
                            add.enabled = !used
                    }
                }
                KvMessageArea {
                    id: usedMessage
                    objectName: "usedMessage"
                    anchors.top: combo.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 5
                    anchors.rightMargin: 5
                    text: qsTr("The selected country/region has already been used.")
                }
            }
        }
    }

    Component {
        id: addLanguageComponent
        KvDialog {
            id: addLanguageDialog
            objectName: "addLanguageDialog"
            title: qsTr("Add Language")
            modal: true
            readonly property alias combo: langCombo
            standardButtons: Dialog.Cancel
            additionalButtons: [{ key: "add", label: qsTr("Add"), role: Dialog.AcceptRole }]
            onAccepted: {
                const code = langCombo.currentValue
                if (componentRoot.manager)
                    componentRoot.manager.addLanguage(code)
                addLanguageDialog.close()
            }
            onRejected: addLanguageDialog.close()
            contents: Item {
                implicitWidth: 260
                implicitHeight: 64
                KvComboBox {
                    id: langCombo
                    objectName: "languageCombo"
                    width: parent.width
                    height: 32
                    model: componentRoot.languageNames
                    textRole: "displayName"
                    valueRole: "code"
                    onCurrentValueChanged: {
                        if (!componentRoot.manager)
                            return
                        const used = componentRoot.manager.languageExists(currentValue)
                        langUsedMessage.shown = used
                        const add = addLanguageDialog.additionalButton("add")
                        if (add)
                            add.enabled = !used
                    }
                }
                KvMessageArea {
                    id: langUsedMessage
                    anchors.top: langCombo.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 5
                    anchors.rightMargin: 5
                    text: qsTr("The selected language has already been used.")
                }
            }
        }
    }

    Component {
        id: deleteComponent
        KvDialog {
            id: deleteDialog
            property alias text: deleteLabel.text
            property string code: ""
            property string kind: "country"
            objectName: "deleteDialog"
            iconType: "question_orange"
            title: qsTr("Confirm Deletion")
            modal: true
            standardButtons: Dialog.Yes | Dialog.No
            buttonFocusByRole: Dialog.YesRole
            onAccepted: {
                const code = deleteDialog.code
                const country = deleteDialog.kind === "country"
                deleteDialog.close()
                if (!componentRoot.manager)
                    return
                if (country)
                    componentRoot.manager.deleteCountry(code)
                else
                    componentRoot.manager.deleteLanguage(code)
            }
            onRejected: deleteDialog.close()
            contents: KvLabel { id: deleteLabel; font.bold: true; textFormat: Text.PlainText }
        }
    }

    Component {
        id: copyComponent
        KvCopyHolidays {
            id: copyDialog
            onRejected: copyDialog.close()
            onAccepted: {
                // The choices are read before the dialog goes.
                const source = copyDialog.currentCountryCode
                const sourceLanguage = copyDialog.currentLanguageCode
                const overwrite = copyDialog.overwrite
                copyDialog.close()
                componentRoot.openModalSpinner(qsTr("Copying..."))
                componentRoot.manager.copyHolidays(source, sourceLanguage, selectCountryBox.currentValue || "",
                                                   selectLanguageBox.currentValue || "", overwrite)
            }
        }
    }

    Component {
        id: newHolidayComponent
        KvDialog {
            id: newDialog
            objectName: "newHolidayDialog"
            readonly property alias inputHoliday: inputHoliday
            title: qsTr("New Holiday")
            modal: true
            standardButtons: Dialog.Ok | Dialog.Cancel
            function setEnabledOkButton(enabled: bool) {
                const ok = standardButton(Dialog.Ok)
                if (ok)
                    ok.enabled = enabled
            }
            onAccepted: {
                // The values are read before the dialog goes.
                const date = inputHoliday.currentDate
                const name = inputHoliday.holidayName
                if (componentRoot.manager)
                    componentRoot.manager.addHoliday(date, name)
                newDialog.close()
            }
            onRejected: newDialog.close()
            contents: KvInputHoliday {
                id: inputHoliday
                onCurrentDateISOStringChanged: dateRegistered = componentRoot.manager
                    ? componentRoot.manager.holidayExists(currentDateISOString) : false
                onDateRegisteredChanged: newDialog.setEnabledOkButton(!dateRegistered)
            }
        }
    }

    Component {
        id: deleteHolidayComponent
        KvDialog {
            id: deleteHolidayDialog
            objectName: "deleteHolidayDialog"
            iconType: "question_orange"
            title: qsTr("Confirm Deletion")
            modal: true
            standardButtons: Dialog.Yes | Dialog.No
            buttonFocusByRole: Dialog.YesRole
            onAccepted: {
                deleteHolidayDialog.close()
                if (componentRoot.manager)
                    componentRoot.manager.deleteSelectedHolidays()
            }
            onRejected: deleteHolidayDialog.close()
            contents: KvLabel {
                objectName: "deleteHolidayLabel"
                font.bold: true
                text: qsTr("The selected %1 will be deleted.\nThis action cannot be undone.\n\nAre you sure you want to proceed with the deletion?\n \n ")
                    .arg(componentRoot.selectionCount === 1 || !componentRoot.holidayList ? qsTr("holiday") : qsTr("holidays"))
            }
        }
    }
}
