// The "Basic" settings page: theme, first day of the week, automatic holiday import and the default
// schedule file's path. Every change is stored by the settings object as it arrives; the theme and the
// first day go through short timers so that a quick series of choices writes once.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvanta.Control

Item {
    id: page

    property var palette: KvPalette {}
    readonly property alias contentRoot: contentRoot
    readonly property alias themeLight: themeLight
    readonly property alias themeDark: themeDark
    readonly property alias themeSystem: themeSystem
    readonly property alias firstDayBox: firstDayBox
    readonly property alias autoImportCheck: autoImportCheck
    readonly property alias copyPathButton: copyPathButton
    readonly property alias defaultScheduleFilePathItem: defaultScheduleFilePathItem
    property var storeWarning: null

    // One warning at a time: a store that fails again while it is shown adds nothing.
    function openStoreWarning(message: string) {
        if (storeWarning)
            return
        storeWarning = warningComponent.createObject(page, { text: message })
        storeWarning.open()
    }

    Rectangle {
        anchors.fill: parent
        color: page.palette.window
    }

    Connections {
        target: typeof appConfig !== "undefined" ? appConfig : null
        function onSettingsStoreFailed(message) { page.openStoreWarning(message) }
    }

    Component {
        id: warningComponent
        KvDialog {
            id: dialog
            property alias text: messageLabel.text
            objectName: "storeWarning"
            iconType: "warning"
            title: qsTr("Error Occurred")
            modal: true
            standardButtons: Dialog.Ok
            onAccepted: dialog.close()
            contents: KvLabel {
                id: messageLabel
                textFormat: Text.PlainText
            }
            onClosed: {
                page.storeWarning = null
                destroy()
            }
        }
    }

    KvScrollView {
        scrollDirection: directionVertical
        id: scrollView
        anchors.fill: parent

        KvPane {
            id: contentRoot

            // Hands `func` to the timer: the first call starts it, later ones within its 100 ms only
            // replace the function, so the last choice is applied 100 ms after the first.
            function delayCall(func) {
                delayCallTimer.func = func
                if (!delayCallTimer.running)
                    delayCallTimer.start()
            }

            width: scrollView.availableWidth
            height: Math.max(mainLayout.childrenRect.height, mainLayout.implicitHeight) + topPadding + bottomPadding

            Timer {
                id: delayCallTimer
                property var func: null
                interval: 100
                onTriggered: {
                    if (func)
                        func() // qmllint disable type
                }
            }

            // A choice not yet written when the page goes is written now, not lost.
            Component.onDestruction: {
                if (delayCallTimer.running && delayCallTimer.func)
                    delayCallTimer.func() // qmllint disable type
                if (firstDayBox.delayTimer.running && firstDayBox.delayTimer.func)
                    firstDayBox.delayTimer.func()
            }

            ColumnLayout {
                id: mainLayout
                width: contentRoot.availableWidth
                spacing: 0

                KvLabel {
                    text: qsTr("Theme:")
                    verticalAlignment: Text.AlignBottom
                }
                Row {
                    spacing: 8
                    KvRadioButton {
                        id: themeLight
                        objectName: "themeLight"
                        text: qsTr("Light")
                        checked: typeof appConfig !== "undefined" && appConfig.theme === "Light"
                        onCheckedChanged: if (checked) contentRoot.delayCall(function() { appConfig.theme = "Light" })
                    }
                    KvRadioButton {
                        id: themeDark
                        objectName: "themeDark"
                        text: qsTr("Dark")
                        checked: typeof appConfig !== "undefined" && appConfig.theme === "Dark"
                        onCheckedChanged: if (checked) contentRoot.delayCall(function() { appConfig.theme = "Dark" })
                    }
                    KvRadioButton {
                        id: themeSystem
                        objectName: "themeSystem"
                        text: qsTr("System")
                        checked: typeof appConfig !== "undefined" && appConfig.theme === "System"
                        onCheckedChanged: if (checked) contentRoot.delayCall(function() { appConfig.theme = "System" })
                    }
                }
                KvLabel {
                    Layout.topMargin: 8
                    text: qsTr("Start Day of the Week:")
                }
                KvComboBox {
                    id: firstDayBox
                    objectName: "firstDayBox"
                    property bool indexChanging: true
                    readonly property alias delayTimer: delayTimer
                    Layout.leftMargin: 8
                    Layout.preferredWidth: 128
                    Layout.preferredHeight: 32
                    textRole: "name"
                    valueRole: "value"
                    model: [
                        { name: qsTr("Sunday"), value: 7 },
                        { name: qsTr("Monday"), value: 1 },
                        { name: qsTr("Tuesday"), value: 2 },
                        { name: qsTr("Wednesday"), value: 3 },
                        { name: qsTr("Thursday"), value: 4 },
                        { name: qsTr("Friday"), value: 5 },
                        { name: qsTr("Saturday"), value: 6 }
                    ]

                    Timer {
                        id: delayTimer
                        property var func: null
                        interval: 200
                        onTriggered: {
                            const f = func
                            func = null
                            if (f)
                                f()
                        }
                    }

                    onCurrentIndexChanged: {
                        if (indexChanging)
                            return
                        delayTimer.func = function() {
                            firstDayBox.indexChanging = true
                            appConfig.firstDayOfWeek = firstDayBox.model[firstDayBox.currentIndex].value
                            firstDayBox.indexChanging = false
                        }
                        if (!delayTimer.running)
                            delayTimer.start()
                    }

                    Component.onCompleted: {
                        if (typeof appConfig === "undefined" || !appConfig)
                            return
                        indexChanging = true
                        for (let i = 0; i < model.length; ++i) {
                            if (model[i].value === appConfig.firstDayOfWeek)
                                currentIndex = i
                        }
                        indexChanging = false
                    }
                }
                KvCheckBox {
                    id: autoImportCheck
                    objectName: "autoImportCheck"
                    Layout.topMargin: 6
                    Layout.leftMargin: -8
                    text: qsTr("Automatically retrieve holidays from the internet")
                    checked: typeof appConfig === "undefined" || !appConfig || appConfig.autoImportHolidays
                    onToggled: appConfig.autoImportHolidays = checked
                }
                Item {
                    implicitWidth: 16
                    implicitHeight: 16
                }
                KvSepalator {
                    Layout.fillWidth: true
                }
                KvLabel {
                    id: defaultScheduleFileLabel
                    bottomPadding: 5
                    text: qsTr("Default Schedule File")
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 5
                    Text {
                        id: defaultScheduleFilePathItem
                        objectName: "defaultScheduleFilePathItem"
                        property var palette: KvPalette {}
                        Layout.fillWidth: true
                        padding: 5
                        font.pointSize: defaultScheduleFileLabel.font.pointSize
                        color: palette.text
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        text: typeof appConfig !== "undefined" && appConfig
                              ? appConfig.getDefaultScheduleFilePathAsNative() : ""
                        Rectangle {
                            anchors.fill: parent
                            color: "transparent"
                            border.width: 1
                            border.color: "darkgray"
                            radius: 3
                        }
                    }
                    KvToolButton {
                        id: copyPathButton
                        objectName: "copyPathButton"
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                        icon.source: "qrc:/images/copy2.svg"
                        toolTipText: qsTr("Copy Path to Clipboard")
                        onClicked: configManager.copyToClipboard(defaultScheduleFilePathItem.text)
                    }
                }
            }
        }
    }
}
