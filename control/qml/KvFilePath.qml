// A one-line field for the path of a file (or of a folder in folder mode): a text field that accepts a
// typed path or one dropped from a file manager or as text, a browse button opening the platform's file
// or folder dialog, and an orange mark at the field's left end while the typed path names nothing that
// exists. The path is tested only when the text changes.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Korvanta.Control

Item {
    id: control

    property string placeholderText: qsTr("Enter %1 Path").arg(dirMode ? qsTr("Directory") : qsTr("File"))
    property bool dirMode: false
    property var nameFilters: ["All Files (*)"]
    property alias text: textField.text
    readonly property bool isValidPath: enabled && textField.validPath && textField.text !== ""
    property real cautionIconOffsetX: 2
    property real cautionIconOffsetY: 2
    readonly property alias textField: textField
    readonly property alias toolButton: toolButton

    // The first URL of a drag or drop whose local path is an absolute path, or "".
    function firstPathOf(urls) {
        if (!urls)
            return ""
        for (let i = 0; i < urls.length; ++i) {
            const path = FpManager.getPathFromUrl(urls[i])
            if (FpManager.isPathString(path))
                return path
        }
        return ""
    }

    // Qt also reports URLs as text; only a drag with text of its own carries text.
    function carriesText(event) {
        if (!event.hasText)
            return false
        const formats = event.formats ? event.formats : []
        for (let i = 0; i < formats.length; ++i) {
            if (String(formats[i]).indexOf("text/plain") === 0)
                return true
        }
        return false
    }

    function dragCarriesPath(drag) {
        if (drag.hasUrls && firstPathOf(drag.urls) !== "")
            return true
        return carriesText(drag) && FpManager.isPathString(drag.text)
    }

    function dropPath(drop) {
        if (drop.hasUrls) {
            const path = firstPathOf(drop.urls)
            if (path !== "")
                textField.text = path
            return
        }
        if (carriesText(drop))
            textField.text = FpManager.getLocalPath(drop.text)
    }

    function browse() {
        if (dirMode) {
            if (FpManager.pathExists(textField.text, true))
                folderDialog.selectedFolder = FpManager.getUrlFromPath(textField.text)
            folderDialog.open()
        } else {
            if (FpManager.pathExists(textField.text))
                fileDialog.selectedFile = FpManager.getUrlFromPath(textField.text)
            fileDialog.open()
        }
    }

    implicitWidth: 161
    implicitHeight: 32

    Row {
        anchors.fill: parent
        spacing: 1

        KvTextField {
            id: textField
            objectName: "pathTextField"

            // Result of the last test; only a change of the text repeats it.
            property bool validPath: true

            width: control.width - control.height - 1
            height: control.height
            placeholderText: control.placeholderText
            onTextChanged: validPath = text === "" || FpManager.pathExists(text, control.dirMode)

            DropArea {
                objectName: "pathDropArea"
                anchors.fill: parent
                onEntered: function (drag) {
                    if (control.dragCarriesPath(drag)) {
                        drag.accepted = true
                        textField.state = "focus"
                    } else {
                        drag.accepted = false
                    }
                }
                onExited: textField.state = ""
                onDropped: function (drop) {
                    textField.state = ""
                    control.dropPath(drop)
                    drop.accepted = true
                }
            }

            Image {
                id: cautionImage
                objectName: "cautionImage"
                x: control.cautionIconOffsetX
                y: control.cautionIconOffsetY
                width: 8
                height: 16
                sourceSize.width: 8
                sourceSize.height: 16
                source: "qrc:/Korvanta/Control/images/exclamation.svg"
                opacity: textField.validPath ? 0 : 1

                MouseArea {
                    id: cautionHover
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                }

                KvToolTip {
                    objectName: "cautionToolTip"
                    x: cautionImage.width + 5
                    y: -10
                    delay: 1000
                    timeout: 10000
                    text: qsTr("The %1 you specified cannot be found.").arg(control.dirMode ? qsTr("folder") : qsTr("file"))
                    visible: cautionHover.containsMouse && !textField.validPath
                }
            }
        }

        KvToolButton {
            id: toolButton
            objectName: "browseButton"
            width: textField.height
            height: textField.height
            implicitWidth: textField.height
            implicitHeight: textField.height
            iconWidth: 20
            iconHeight: 20
            icon.source: "qrc:/Korvanta/Control/images/%1.svg".arg(control.dirMode ? "folder" : "select_file")
            toolTipText: qsTr("Open %1 Dialog").arg(control.dirMode ? qsTr("Folder") : qsTr("File"))
            onClicked: control.browse()
        }
    }

    FileDialog {
        id: fileDialog
        objectName: "fileDialog"
        fileMode: FileDialog.OpenFile
        nameFilters: control.nameFilters
        currentFolder: FpManager.pathExists(textField.text)
                       ? FpManager.getFolderUrl(textField.text)
                       : FpManager.getUrlFromPath(FpManager.getDocumentPath())
        onAccepted: textField.text = FpManager.getPathFromUrl(selectedFile)
    }

    FolderDialog {
        id: folderDialog
        objectName: "folderDialog"
        currentFolder: FpManager.getFolderUrl(textField.text)
        onAccepted: textField.text = FpManager.getPathFromUrl(selectedFolder)
    }
}
