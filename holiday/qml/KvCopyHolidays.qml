// Chooses the source territory and language of a holiday copy into the list the editor page shows
// (destCountry, destLanguage), and delta or overwrite. Its territory list is its own, asked of the
// page's `manager` and handed back on every close.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvanta.Control

KvDialog {
    id: dialog

    property var palette: KvPalette {}
    property string destCountry: ""
    property string destLanguage: ""
    readonly property alias currentCountryCode: countries.currentValue
    readonly property alias currentLanguageCode: languages.currentValue
    readonly property var copyButton: additionalButton("copy")
    readonly property alias countryBox: countries
    readonly property alias languageBox: languages
    readonly property bool copyDisabled: (countries.currentValue === destCountry
                                          && languages.currentValue === destLanguage) || !languages.enabled
    readonly property alias overwrite: overwriteButton.checked
    readonly property alias overwriteButton: overwriteButton

    function releaseModel() {
        const model = countries.model
        if (!model)
            return
        languages.model = null
        countries.model = null
        if (typeof manager !== "undefined" && manager)
            manager.destroyObject(model)
    }

    title: qsTr("Copy Data from Another Source")
    modal: true

    standardButtons: Dialog.Cancel
    additionalButtons: [{ key: "copy", label: qsTr("Copy"), role: Dialog.AcceptRole }]
    buttonAlignment: Qt.AlignHCenter
    onCopyDisabledChanged: if (copyButton) copyButton.enabled = !copyDisabled
    onCopyButtonChanged: if (copyButton) copyButton.enabled = !copyDisabled

    onClosed: releaseModel()
    Component.onDestruction: releaseModel()

    Component.onCompleted: {
        const model = (typeof manager !== "undefined" && manager) ? manager.createHolidayCountryModel() : null
        if (!model)
            return
        countries.model = model
        if (typeof model.languageModel === "function")
            languages.model = model.languageModel()
    }

    Connections {
        target: languages.model
        ignoreUnknownSignals: true
        function onDefaultLanguageIndexChanged(index) {
            if (languages.currentIndex !== index)
                languages.currentIndex = index
        }
        function onCurrentIndexChanged(index) { languages.currentIndex = index }
        function onDataReset() { languages.enabled = languages.model.rowCount() > 0 }
    }

    contents: Item {
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight

        ColumnLayout {
            id: column
            spacing: 0

            KvLabel { text: qsTr("Select the source country/region and language") }
            Item { implicitWidth: 16; implicitHeight: 8 }
            RowLayout {
                id: selectingArea
                spacing: 0
                Item { implicitWidth: 2; implicitHeight: 3 }
                ColumnLayout {
                    spacing: 5
                    KvLabel { text: qsTr("Country/Region") }
                    KvComboBox {
                        id: countries
                        objectName: "countries"
                        implicitWidth: 160
                        implicitHeight: 32
                        textRole: "displayText"
                        valueRole: "code"
                        model: null
                        onCurrentValueChanged: {
                            if (model && currentValue !== undefined)
                                model.currentCode = currentValue
                        }
                    }
                }
                Item { implicitWidth: 5; implicitHeight: 5 }
                ColumnLayout {
                    spacing: 5
                    KvLabel { text: qsTr("Language") }
                    KvComboBox {
                        id: languages
                        objectName: "languages"
                        implicitWidth: 160
                        implicitHeight: 32
                        textRole: "displayText"
                        valueRole: "code"
                        model: null
                        opacity: enabled ? 1 : 0.4
                    }
                }
                Item { implicitWidth: 2; implicitHeight: 3 }
            }
            KvMessageArea {
                objectName: "noLanguageMessage"
                Layout.leftMargin: 7
                Layout.rightMargin: 5
                implicitWidth: selectingArea.width - 10
                text: qsTr("Copying is unavailable because no language is set for the selected country/region.")
                shown: !languages.enabled
            }
            KvMessageArea {
                objectName: "sameSourceMessage"
                Layout.leftMargin: 7
                Layout.rightMargin: 5
                implicitWidth: selectingArea.width - 10
                text: qsTr("Copying cannot be performed because the selected country/region and language match the destination.")
                shown: countries.currentValue === dialog.destCountry && languages.currentValue === dialog.destLanguage
            }
            RowLayout {
                KvRadioButton {
                    id: deltaButton
                    objectName: "deltaButton"
                    text: qsTr("Delta")
                    checked: true
                    KvToolTip {
                        delay: 2000
                        visible: deltaButton.hovered
                        text: qsTr("If the same date already exists in the destination, it will not be copied.")
                    }
                }
                KvRadioButton {
                    id: overwriteButton
                    objectName: "overwriteButton"
                    text: qsTr("Overwrite")
                    KvToolTip {
                        delay: 2000
                        visible: overwriteButton.hovered
                        text: qsTr("If the same date already exists in the destination, it will be overwritten.")
                    }
                }
            }
            Item { implicitWidth: 16; implicitHeight: 16 }
        }
    }
}
