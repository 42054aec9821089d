// The "Import Holiday" page: imports holidays into an existing territory and language, from the web
// presets (Japan in Japanese, the United States in English) or from a CSV or iCalendar file, with a
// help text on the file formats.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvanta.Control
import KvHoliday

Item {
    id: componentMain

    property var manager: HolidaySupervisor.manager(componentMain)
    property var palette: KvPalette {}
    property var modalSpinner: null
    // A header of its own (back button, title and heading) for a host without one; the settings window
    // has its own and leaves it off.
    property bool headerEnabled: false
    // True from a click on Import until the import reports its end, so a second click cannot start
    // another import beside it.
    property bool importRunning: false
    readonly property alias countryComboBox: countryComboBox
    readonly property alias languageComboBox: languageComboBox
    readonly property alias fromFile: fromFile
    readonly property alias fromWeb: fromWeb
    readonly property alias importFilePath: importFilePath
    readonly property alias importDelta: importDelta
    readonly property alias importOverwrite: importOverwrite
    readonly property alias importButton: importButton
    readonly property alias formatDetailsArea: formatDetailsArea
    readonly property alias formatDetailsExpandButton: formatDetailsExpandButton
    readonly property alias header: header
    readonly property alias developerToolsButton: developerToolsButton

    signal backRequested()

    function openMessageDialog(type: string, title: string, message: string) {
        const lower = type.toLowerCase()
        const dialog = messageComponent.createObject(componentMain, {
            iconType: lower, title: title, text: message,
            standardButtons: (lower === "info" || lower === "warning") ? Dialog.Ok
                                                                   : (Dialog.Ok | Dialog.Cancel) })
        dialog.open()
        return dialog
    }

    // An open spinner is reused: a second start never leaves one behind that nothing closes.
    function showSpinner(text: string) {
        if (modalSpinner) {
            modalSpinner.centerText = text
            return
        }
        modalSpinner = spinnerComponent.createObject(componentMain, { centerText: text })
        modalSpinner.open()
    }

    function hideSpinner() {
        if (modalSpinner)
            modalSpinner.close()
    }

    function startImport() {
        if (!manager)
            return
        const territory = countryComboBox.currentValue || ""
        const language = languageComboBox.currentValue || ""
        const overwrite = importOverwrite.checked
        if (fromWeb.checked) {
            importRunning = true
            manager.importHolidaysFromWeb(territory, language, overwrite)
        } else if (fromFile.checked) {
            importRunning = true
            manager.importHolidaysFromFile(territory, language, importFilePath.text, overwrite)
        }
    }

    Component.onCompleted: {
        const model = manager ? manager.createHolidayCountryModel() : null
        if (!model)
            return
        countryComboBox.model = model
        if (typeof model.languageModel === "function")
            languageComboBox.model = model.languageModel()
        countryComboBox.currentIndex = model.getIndexFromSystemLocale()
        fromWeb.checked = languageComboBox.internetAvaliable
        fromFile.checked = !languageComboBox.internetAvaliable
    }
    Component.onDestruction: {
        const model = countryComboBox.model
        if (!model)
            return
        languageComboBox.model = null
        countryComboBox.model = null
        if (manager)
            manager.destroyObject(model)
    }

    Connections {
        target: componentMain.manager
        function onImportingHolidaysStarted() { componentMain.showSpinner(qsTr("Importing...")) }
        function onImportingHolidaysCompleted(count) {
            componentMain.openMessageDialog("info", qsTr("Import Completed"),
                qsTr("Imported %1 %2 successfully.").arg(Number(count).toLocaleString(Qt.locale(), "f", 0))
                    .arg(count === 1 ? qsTr("record") : qsTr("records")))
        }
        function onImportingHolidaysErrorOccurred(message) {
            componentMain.openMessageDialog("warning", qsTr("Error Occurred"), message)
        }
        function onImportingHolidaysFinished() {
            componentMain.hideSpinner()
            componentMain.importRunning = false
        }
    }
    Connections {
        target: languageComboBox.model
        ignoreUnknownSignals: true
        function onDataReset() { languageComboBox.enabled = languageComboBox.model.rowCount() > 0 }
        function onDefaultLanguageIndexChanged(index) {
            if (languageComboBox.currentIndex !== index)
                languageComboBox.currentIndex = index
        }
        function onCurrentIndexChanged(index) { languageComboBox.currentIndex = index }
    }

    Rectangle {
        anchors.fill: parent
        color: componentMain.palette.window
    }

    KvScrollView {
        scrollDirection: directionVertical
        id: scrollView
        anchors.fill: parent

        KvPane {
            id: contentPane
            width: scrollView.availableWidth
            height: mainLayout.implicitHeight + topPadding + bottomPadding

            ColumnLayout {
                id: mainLayout
                width: contentPane.availableWidth
                spacing: 0

                ColumnLayout {
                    id: header
                    objectName: "importHeader"
                    visible: componentMain.headerEnabled
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    spacing: 4
                    RowLayout {
                        spacing: 5
                        KvToolButton {
                            id: backButton
                            objectName: "importBackButton"
                            implicitWidth: 28
                            implicitHeight: 28
                            toolTipText: qsTr("Back")
                            iconItem: Component {
                                KvArrowIcon { width: 12; height: 12; direction: toLeft }
                            }
                            onClicked: componentMain.backRequested()
                        }
                        KvLabel {
                            objectName: "importTitle"
                            text: qsTr("Holidays")
                        }
                    }
                    KvLabel {
                        objectName: "importHeading"
                        Layout.leftMargin: 3
                        text: qsTr("Import Holiday")
                        font.pixelSize: fontSample.font.pixelSize * 1.5
                        font.bold: true
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    KvLabel {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        Layout.leftMargin: 3
                        Layout.rightMargin: 3
                        Layout.bottomMargin: 6
                        wrapMode: Text.WordWrap
                        text: qsTr("You can import holiday data from the internet or from a file. Internet import is supported only for Japan and the United States.")
                              + "\n" + qsTr("The supported file formats are CSV and iCalendar.")
                    }
                    KvToolButton {
                        id: formatDetailsExpandButton
                        objectName: "formatDetailsExpandButton"
                        readonly property bool targetShown: formatDetailsArea.shown
                        Layout.alignment: Qt.AlignBottom
                        Layout.rightMargin: 8
                        text: qsTr("File Format Details")
                        font.underline: true
                        iconRight: true
                        iconItem: Component {
                            KvArrowIcon {
                                width: 12
                                height: 12
                                direction: formatDetailsExpandButton.targetShown ? toUpper : toLower
                                Behavior on direction { NumberAnimation { duration: 200 } }
                            }
                        }
                        toolTipText: qsTr("%1 File Format Details").arg(targetShown ? qsTr("Hide") : qsTr("Show"))
                        onClicked: targetShown ? formatDetailsArea.collapse() : formatDetailsArea.expand()
                    }
                }

                Rectangle {
                    id: formatDetailsArea
                    objectName: "formatDetailsArea"
                    property bool shown: false
                    property var content: null
                    property real contentHeight: 64

                    function expand() {
                        content = formatDetailsComponent.createObject(formatDetailsArea)
                        contentHeight = content.height
                        shown = true
                    }
                    function collapse() {
                        shown = false
                        if (content)
                            content.purge()
                        content = null
                    }

                    Layout.fillWidth: true
                    Layout.preferredHeight: shown ? contentHeight : 0
                    Behavior on Layout.preferredHeight { NumberAnimation { duration: 200 } }
                    color: "transparent"
                    border.width: 1
                    border.color: "gray"
                    radius: 5
                    clip: true
                }

                RowLayout {
                    Layout.topMargin: 6
                    spacing: 5
                    ColumnLayout {
                        spacing: 5
                        KvLabel { text: qsTr("Country/Region") }
                        KvComboBox {
                            id: countryComboBox
                            objectName: "countryComboBox"
                            implicitWidth: 130
                            implicitHeight: 32
                            textRole: "displayText"
                            valueRole: "code"
                            model: null
                            onCurrentValueChanged: {
                                if (model && typeof currentValue === "string")
                                    model.currentCode = currentValue
                            }
                        }
                    }
                    ColumnLayout {
                        spacing: 5
                        KvLabel { text: qsTr("Language") }
                        KvComboBox {
                            id: languageComboBox
                            objectName: "languageComboBox"
                            readonly property var availableCodes: ({ "JP": ["ja"], "US": ["en"] })
                            readonly property bool internetAvaliable: {
                                const list = availableCodes[countryComboBox.currentValue]
                                return !!list && list.indexOf(currentValue) >= 0
                            }
                            implicitWidth: 110
                            implicitHeight: 32
                            textRole: "displayText"
                            valueRole: "code"
                            model: null
                            opacity: enabled ? 1 : 0.4
                        }
                    }
                    ButtonGroup { id: importFrom }
                    KvRadioButton {
                        id: fromFile
                        objectName: "fromFile"
                        Layout.alignment: Qt.AlignBottom
                        Layout.bottomMargin: 3
                        ButtonGroup.group: importFrom
                        text: qsTr("from File")
                    }
                    KvRadioButton {
                        id: fromWeb
                        objectName: "fromWeb"
                        Layout.alignment: Qt.AlignBottom
                        Layout.bottomMargin: 3
                        ButtonGroup.group: importFrom
                        text: qsTr("from Internet")
                        enabled: languageComboBox.internetAvaliable
                        onEnabledChanged: if (!enabled) fromFile.checked = true
                    }
                }

                Item {
                    id: importFilePathArea
                    // Opens to the field's height while the file source is chosen.
                    property real openHeight: fromFile.checked ? 32 : 0
                    Behavior on openHeight { NumberAnimation { duration: 200 } }
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.topMargin: fromFile.checked ? 5 : 0
                    Layout.bottomMargin: fromFile.checked ? 5 : 0
                    Layout.preferredHeight: openHeight
                    implicitWidth: 0
                    clip: true

                    KvFilePath {
                        id: importFilePath
                        objectName: "importFilePath"
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 32
                        nameFilters: [qsTr("All Files (*)")]
                        enabled: fromFile.checked
                    }
                }

                RowLayout {
                    spacing: 5
                    ButtonGroup { id: importMode }
                    KvRadioButton { id: importDelta; objectName: "importDelta"; ButtonGroup.group: importMode; text: qsTr("Delta"); checked: true }
                    KvRadioButton { id: importOverwrite; objectName: "importOverwrite"; ButtonGroup.group: importMode; text: qsTr("Overwrite") }
                }

                KvButton {
                    id: importButton
                    objectName: "importButton"
                    Layout.topMargin: 6
                    text: qsTr("Import")
                    icon.source: "qrc:/KvHoliday/images/import.svg"
                    enabled: !componentMain.importRunning && (!fromFile.checked || importFilePath.isValidPath)
                    onClicked: componentMain.startImport()
                }

                Item { implicitWidth: 16; implicitHeight: 128 }

                // Tools for developers are not part of this program: the row stays disabled and folded.
                RowLayout {
                    spacing: 5
                    KvToolButton {
                        id: developerToolsButton
                        objectName: "developerToolsButton"
                        text: qsTr("Developer Tools")
                        enabled: false
                        buttonTextColor: componentMain.palette.base
                    }
                }
                Item {
                    id: developerToolsArea
                    objectName: "developerToolsArea"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 0
                    clip: true
                }
            }
        }
    }


    Component {
        id: formatDetailsComponent
        TextEdit {
            id: formatDetailsText
            objectName: "formatDetailsText"
            property var palette: KvPalette {}
            function purge() { purgeTimer.start() }
            anchors.bottom: parent ? parent.bottom : undefined
            anchors.left: parent ? parent.left : undefined
            anchors.right: parent ? parent.right : undefined
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.RichText
            padding: 5
            bottomPadding: 26
            font.pixelSize: fontSample.font.pixelSize
            color: palette.text
            selectionColor: palette.highlight
            // The path goes through translation: each language names its own help file.
            text: componentMain.manager ? componentMain.manager.readTextFile(qsTr(":/KvHoliday/text/fileformat_en.rtf")) : ""
            onLinkActivated: function(link) { Qt.openUrlExternally(link) }
            Timer { id: purgeTimer; interval: 300; onTriggered: formatDetailsText.destroy() }
            KvToolButton {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: 2
                anchors.bottomMargin: 2
                implicitWidth: 24
                implicitHeight: 24
                toolTipText: qsTr("Hide File Format Details")
                iconItem: Component { KvArrowIcon { width: 12; height: 12; direction: toUpper } }
                onClicked: formatDetailsArea.collapse()
            }
        }
    }
    KvLabel { id: fontSample; visible: false }

    Component {
        id: spinnerComponent
        KvModalSpinner {
            id: spinner
            strokeWidth: 5
            onClosed: {
                if (componentMain.modalSpinner === spinner)
                    componentMain.modalSpinner = null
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
            onAccepted: messageDialog.close()
            onRejected: messageDialog.close()
            contents: KvLabel { id: messageLabel; textFormat: Text.PlainText }
            onClosed: messageDialog.destroy()
        }
    }
}
