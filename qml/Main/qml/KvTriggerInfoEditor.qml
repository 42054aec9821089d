// The box in which one program of a trigger slot is edited: its type (a preset or a custom program), name,
// executable file, arguments, working folder and description. It edits a copy (`info`) that its host, the
// trigger list, hands in with the row number (`index`, -1 for a new program) and writes back when the box
// closes; "Run..." test-runs the copy through the window's controller. Presets lock the three fields that
// make the command behind toggles, with a reset to the preset's value beside each.
import QtQuick
import QtQuick.Templates as T
import Korvanta.Control
import OrvaCommon

KvFloatingBox {
    id: root
    objectName: "triggerInfoEditor"

    property var info: null
    property int index: -1
    // The trigger list's manager (its `manager`), or the window's one.
    readonly property var manager: parent && parent.manager !== undefined ? parent.manager // qmllint disable type
                                 : (typeof trgManager !== "undefined" ? trgManager : null)
    readonly property var controller: typeof kvcmgr !== "undefined" ? kvcmgr : null
    readonly property real itemsHeight: movingDescriptionHandle.y + movingDescriptionHandle.height + 3

    readonly property alias triggerComboBox: triggerComboBox
    readonly property alias triggerTypeEditableButton: triggerTypeEditableButton
    readonly property alias nameTextField: nameTextField
    readonly property alias executableFileTextField: executableFileTextField
    readonly property alias argumentsTextField: argumentsTextField
    readonly property alias workingDirectoryTextField: workingDirectoryTextField
    readonly property alias descriptionTextEdit: descriptionTextEdit
    readonly property alias executableFileEditableButton: executableFileEditableButton
    readonly property alias argumentsEditableButton: argumentsEditableButton
    readonly property alias workingDirectoryEditableButton: workingDirectoryEditableButton
    readonly property alias executableFileResetButton: executableFileResetButton
    readonly property alias argumentsResetButton: argumentsResetButton
    readonly property alias workingDirectoryResetButton: workingDirectoryResetButton
    readonly property alias executeButton: executeButton
    readonly property alias movingDescriptionHandle: movingDescriptionHandle
    readonly property alias scrollView: scrollView

    // Which inputs take input: none without a type, all for a custom program, and for a preset all but
    // the three that make its command, which wait behind their lock toggles.
    function changeItemsProperty() {
        if (!root.info)
            return
        const defined = root.info.type !== KvTriggerDefs.TRG_Undefined
        nameTextField.enabled = defined
        executableFileTextField.enabled = defined
        argumentsTextField.enabled = defined
        workingDirectoryTextField.enabled = defined
        descriptionTextEdit.enabled = defined
        if (defined && root.info.innerFunction) {
            executableFileEditableButton.checked = false
            argumentsEditableButton.checked = false
            workingDirectoryEditableButton.checked = false
            executableFileTextField.enabled = false
            argumentsTextField.enabled = false
            workingDirectoryTextField.enabled = false
        }
    }

    function applyValues() {
        if (root.manager && root.info)
            root.index = root.manager.setModifiedInfo(root.info, root.index, false)
    }

    // Writes an input's text into the info; nothing without one or when it already holds it.
    function writeField(key: string, text: string) {
        if (root.info && root.info[key] !== text)
            root.info[key] = text
    }

    // A drop replaces the whole text with the first non-empty string.
    function dropInto(key: string, data) {
        const list = data ? data : []
        for (let i = 0; i < list.length; ++i) {
            const text = list[i] === undefined || list[i] === null ? "" : String(list[i])
            if (text !== "") {
                root.writeField(key, text)
                return
            }
        }
    }

    // Keeps the box inside the overlay vertically: moved up so its bottom meets the overlay's, and no
    // taller than the overlay.
    function place() {
        const overlay = T.Overlay.overlay
        if (!overlay || !root.parent)
            return
        const origin = root.parent.mapToItem(overlay, 0, 0)
        const h = overlay.height
        if (origin.y + root.height > h)
            root.y = -(origin.y + root.height - h)
        if (root.height > h) {
            root.height = h
            root.y = -origin.y
        }
    }

    modal: true
    dim: false
    width: 316
    height: 480
    title: root.index === -1 ? qsTr("New Trigger") : qsTr("Trigger Property")

    onAboutToShow: root.place()
    onIndexChanged: triggerComboBox.enabled = root.index < 0
    onInfoChanged: {
        if (!root.info)
            return
        triggerComboBox.setType(root.info.type)
        root.changeItemsProperty()
    }

    Connections {
        target: root.controller
        ignoreUnknownSignals: true
        function onApplyTriggerInfoRequested() { root.applyValues() }
    }

    Connections {
        target: root.info
        ignoreUnknownSignals: true
        function onTypeChanged() { root.changeItemsProperty() }
    }

    // A drop border of its own over a one-line input, fading with its drop area.
    component DropBorder: Rectangle {
        required property Item dropArea
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: root.palette.accent
        radius: 5
        opacity: dropArea.borderOpacity // qmllint disable type
    }

    KvScrollView {
        id: scrollView
        objectName: "triggerScrollView"
        anchors.fill: parent
        anchors.bottomMargin: 5
        clip: true
        scrollDirection: directionVertical
        verticalScrollBarBottomMargin: 0
        contentHeight: root.itemsHeight

        Item {
            id: contentArea
            width: scrollView.availableWidth
            height: root.itemsHeight

            MouseArea {
                anchors.fill: parent
                onClicked: root.forceFocusCloseButton()
            }

            KvLabel {
                id: triggerTypeLabel
                y: 9
                text: qsTr("Trigger Type")
            }
            KvToolButton {
                id: triggerTypeEditableButton
                objectName: "triggerTypeEditableButton"
                anchors.left: triggerTypeLabel.right
                anchors.leftMargin: 5
                anchors.verticalCenter: triggerTypeLabel.verticalCenter
                width: 24
                height: 24
                iconWidth: 14
                iconHeight: 14
                checkable: true
                icon.source: "qrc:/images/edit_black.svg"
                visible: root.index > -1
                toolTipText: checked ? qsTr("Disable type change") : qsTr("Enable type change")
                onCheckedChanged: triggerComboBox.enabled = checked
            }

            KvComboBox {
                id: triggerComboBox
                objectName: "triggerComboBox"

                property bool isChanging: false

                // Shows the entry of a type without applying its preset; an unknown type keeps the entry.
                function setType(type: int) {
                    triggerComboBox.isChanging = true
                    for (let i = 0; i < triggerComboBox.model.length; ++i) {
                        if (triggerComboBox.model[i].value === type) {
                            triggerComboBox.currentIndex = i
                            break
                        }
                    }
                    triggerComboBox.isChanging = false
                }

                anchors.top: triggerTypeLabel.bottom
                anchors.topMargin: 5
                x: 5
                width: contentArea.width - 10
                height: 32
                textRole: "name"
                valueRole: "value"
                model: [
                    { name: qsTr("Select a trigger..."), value: KvTriggerDefs.TRG_Undefined },
                    { name: qsTr("Shutdown"), value: KvTriggerDefs.TRG_Shutdown },
                    { name: qsTr("Restart"), value: KvTriggerDefs.TRG_Restart },
                    { name: root.isMacOS ? qsTr("Sleep") : qsTr("Hibernate"), value: KvTriggerDefs.TRG_Hibernate },
                    { name: qsTr("Custom Trigger"), value: KvTriggerDefs.TRG_UserDefined }
                ]
                onCurrentValueChanged: {
                    if (triggerComboBox.isChanging)
                        return
                    triggerComboBox.isChanging = true
                    if (root.info)
                        root.info.applyWithPredefinedInfo(triggerComboBox.currentValue)
                    triggerComboBox.isChanging = false
                }
            }

            KvLabel {
                id: nameLabel
                anchors.top: triggerComboBox.bottom
                anchors.topMargin: 9
                width: contentArea.width
                text: qsTr("Name")
            }
            KvTextField {
                id: nameTextField
                objectName: "nameTextField"
                anchors.top: nameLabel.bottom
                anchors.topMargin: 5
                x: 5
                width: contentArea.width - 10
                height: 32
                placeholderText: qsTr("Name - Optional")
                text: root.info ? root.info.name : ""
                onTextChanged: root.writeField("name", text)

                KvDropArea {
                    id: nameDrop
                    objectName: "nameDrop"
                    dataTypes: type_Text
                    localPathConversion: false
                    useInnerBorder: false
                    onDataDropped: function (data) { root.dropInto("name", data) }
                }
                DropBorder { dropArea: nameDrop }
            }

            KvLabel {
                id: executableFileLabel
                anchors.top: nameTextField.bottom
                anchors.topMargin: 9
                text: qsTr("Executable File")
            }
            KvToolButton {
                id: executableFileEditableButton
                objectName: "executableFileEditableButton"
                anchors.left: executableFileLabel.right
                anchors.leftMargin: 5
                anchors.verticalCenter: executableFileLabel.verticalCenter
                width: 24
                height: 24
                iconWidth: 14
                iconHeight: 14
                checkable: true
                icon.source: "qrc:/images/edit_black.svg"
                visible: root.info ? root.info.innerFunction : false
                toolTipText: checked ? qsTr("Disable executable file path editing")
                                     : qsTr("Enable executable file path editing")
                onToggled: executableFileTextField.enabled = checked
            }
            KvToolButton {
                id: executableFileResetButton
                objectName: "executableFileResetButton"
                anchors.left: executableFileEditableButton.right
                anchors.verticalCenter: executableFileLabel.verticalCenter
                width: 24
                height: 24
                iconWidth: 14
                iconHeight: 14
                icon.source: "qrc:/images/reset_to_default.svg"
                visible: executableFileEditableButton.visible
                enabled: root.info ? root.info.defaultPath !== root.info.path : false
                toolTipText: qsTr("Reset to Default")
                onClicked: if (root.info) root.info.setPathAsDefault()
            }
            KvToolButton {
                id: executeButton
                objectName: "executeButton"
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: executableFileLabel.verticalCenter
                width: 24
                height: 24
                iconWidth: 14
                iconHeight: 14
                icon.source: "qrc:/images/run.svg"
                enabled: executableFileTextField.text !== ""
                toolTipText: qsTr("Run...")
                onClicked: if (root.controller && root.info) root.controller.runTrigger(root.info)
            }
            KvTextField {
                id: executableFileTextField
                objectName: "executableFileTextField"
                anchors.top: executableFileLabel.bottom
                anchors.topMargin: 5
                x: 5
                width: contentArea.width - 10
                height: 32
                placeholderText: qsTr("File Path or Command")
                text: root.info ? root.info.path : ""
                onTextChanged: root.writeField("path", text)

                KvDropArea {
                    id: executableFileDrop
                    objectName: "executableFileDrop"
                    useInnerBorder: false
                    onDataDropped: function (data) { root.dropInto("path", data) }
                }
                DropBorder { dropArea: executableFileDrop }
            }

            KvLabel {
                id: argumentsLabel
                anchors.top: executableFileTextField.bottom
                anchors.topMargin: 9
                text: qsTr("Arguments")
            }
            KvToolButton {
                id: argumentsEditableButton
                objectName: "argumentsEditableButton"
                anchors.left: argumentsLabel.right
                anchors.leftMargin: 5
                anchors.verticalCenter: argumentsLabel.verticalCenter
                width: 24
                height: 24
                iconWidth: 14
                iconHeight: 14
                checkable: true
                icon.source: "qrc:/images/edit_black.svg"
                visible: executableFileEditableButton.visible
                toolTipText: checked ? qsTr("Disable arguments editing") : qsTr("Enable arguments editing")
                onToggled: argumentsTextField.enabled = checked
            }
            KvToolButton {
                id: argumentsResetButton
                objectName: "argumentsResetButton"
                anchors.left: argumentsEditableButton.right
                anchors.verticalCenter: argumentsLabel.verticalCenter
                width: 24
                height: 24
                iconWidth: 14
                iconHeight: 14
                icon.source: "qrc:/images/reset_to_default.svg"
                visible: argumentsEditableButton.visible
                enabled: root.info ? root.info.defaultArguments !== root.info.arguments : false
                toolTipText: qsTr("Reset to Default")
                onClicked: if (root.info) root.info.setArgumentsAsDefault()
            }
            KvTextField {
                id: argumentsTextField
                objectName: "argumentsTextField"
                anchors.top: argumentsLabel.bottom
                anchors.topMargin: 5
                x: 5
                width: contentArea.width - 10
                height: 32
                placeholderText: qsTr("Arguments - Optional")
                text: root.info ? root.info.arguments : ""
                onTextChanged: root.writeField("arguments", text)

                KvDropArea {
                    id: argumentsDrop
                    objectName: "argumentsDrop"
                    useInnerBorder: false
                    onDataDropped: function (data) { root.dropInto("arguments", data) }
                }
                DropBorder { dropArea: argumentsDrop }
            }

            KvLabel {
                id: workingDirectoryLabel
                anchors.top: argumentsTextField.bottom
                anchors.topMargin: 9
                text: qsTr("Working Folder")
            }
            KvToolButton {
                id: workingDirectoryEditableButton
                objectName: "workingDirectoryEditableButton"
                anchors.left: workingDirectoryLabel.right
                anchors.leftMargin: 5
                anchors.verticalCenter: workingDirectoryLabel.verticalCenter
                width: 24
                height: 24
                iconWidth: 14
                iconHeight: 14
                checkable: true
                icon.source: "qrc:/images/edit_black.svg"
                visible: executableFileEditableButton.visible
                toolTipText: checked ? qsTr("Disable working folder editing") : qsTr("Enable working folder editing")
                onToggled: workingDirectoryTextField.enabled = checked
            }
            KvToolButton {
                id: workingDirectoryResetButton
                objectName: "workingDirectoryResetButton"
                anchors.left: workingDirectoryEditableButton.right
                anchors.verticalCenter: workingDirectoryLabel.verticalCenter
                width: 24
                height: 24
                iconWidth: 14
                iconHeight: 14
                icon.source: "qrc:/images/reset_to_default.svg"
                visible: workingDirectoryEditableButton.visible
                enabled: root.info ? root.info.defaultWorkingDirectory !== root.info.workingDirectory : false
                toolTipText: qsTr("Reset to Default")
                onClicked: if (root.info) root.info.setWorkingDirectoryAsDefault()
            }
            KvTextField {
                id: workingDirectoryTextField
                objectName: "workingDirectoryTextField"
                anchors.top: workingDirectoryLabel.bottom
                anchors.topMargin: 5
                x: 5
                width: contentArea.width - 10
                height: 32
                placeholderText: qsTr("Working Folder - Optional")
                text: root.info ? root.info.workingDirectory : ""
                onTextChanged: root.writeField("workingDirectory", text)

                KvDropArea {
                    id: workingDirectoryDrop
                    objectName: "workingDirectoryDrop"
                    useInnerBorder: false
                    onDataDropped: function (data) { root.dropInto("workingDirectory", data) }
                }
                DropBorder { dropArea: workingDirectoryDrop }
            }

            KvLabel {
                id: descriptionLabel
                anchors.top: workingDirectoryTextField.bottom
                anchors.topMargin: 9
                width: contentArea.width
                text: qsTr("Description")
            }
            KvTextEdit {
                id: descriptionTextEdit
                objectName: "descriptionTextEdit"
                anchors.top: descriptionLabel.bottom
                anchors.topMargin: 5
                x: 5
                width: contentArea.width - 10
                height: 64
                placeholderText: qsTr("Description - Optional")
                wrapMode: Text.WordWrap
                text: root.info ? root.info.description : ""
                onTextChanged: root.writeField("description", text)

                KvDropArea {
                    objectName: "descriptionDrop"
                    dataTypes: type_Text
                    localPathConversion: false
                    onDataDropped: function (data) { root.dropInto("description", data) }
                }
            }
            KvMovingHorizontalHandle {
                id: movingDescriptionHandle
                objectName: "movingDescriptionHandle"
                controlItem: descriptionTextEdit
            }
        }
    }
}
