// The licence-notice window's content: every notice of licenseModel under its file name, in one
// scrolling list, and a Close button. Reads the context properties view and licenseModel.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

KvPane {
    id: root

    property var palette: KvPalette {}

    implicitWidth: 480
    implicitHeight: 640

    KvLabel {
        id: label
        anchors.left: parent.left
        anchors.top: parent.top
        text: qsTr("License")
    }

    Rectangle {
        anchors.top: label.bottom
        anchors.topMargin: 9
        anchors.bottom: closeButton.top
        anchors.bottomMargin: 9
        anchors.left: parent.left
        anchors.right: parent.right
        color: root.palette.base
        border.width: 1
        border.color: "darkGray"
        radius: 5
        clip: true

        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            color: root.palette.base
            radius: 5
            clip: true

            ListView {
                id: listView
                objectName: "listView"
                anchors.fill: parent
                clip: true
                cacheBuffer: 1000
                model: licenseModel
                ScrollBar.vertical: KvScrollBar {}

                delegate: Item {
                    id: delegateRoot

                    required property string title
                    required property string text
                    property string licenseTitle: delegateRoot.title
                    property string licneseText: delegateRoot.text

                    width: ListView.view.width
                    height: implicitHeight
                    // A notice not read yet keeps room for a long one, so that opening the window asks
                    // for the first few files only. Once read, the height follows every part of the entry:
                    // the title takes its height after the body may already have it, and the body rewraps
                    // whenever the window's width changes.
                    implicitHeight: textAreaBody.text.length === 0
                                    ? 640
                                    : sepalator.height + 10 + titleLabel.height + 10 + textAreaBody.height + 5

                    KvSepalator {
                        id: sepalator
                        anchors.top: parent.top
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 5
                        anchors.rightMargin: 5
                    }

                    KvLabel {
                        id: titleLabel
                        anchors.top: sepalator.top
                        anchors.topMargin: 10
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 9
                        anchors.rightMargin: 9
                        text: delegateRoot.licenseTitle
                        font.bold: true
                        elide: Text.ElideRight
                    }

                    KvSepalator {
                        anchors.top: titleLabel.bottom
                        anchors.left: titleLabel.left
                        anchors.right: titleLabel.right
                        opacity: 0.7
                    }

                    TextArea {
                        id: textAreaBody

                        property string body: delegateRoot.licneseText

                        anchors.top: titleLabel.bottom
                        anchors.topMargin: 5
                        anchors.left: parent.left
                        anchors.right: parent.right
                        readOnly: true
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.WordWrap
                        renderType: Text.NativeRendering
                        color: root.palette.text
                        selectionColor: root.palette.highlight
                        selectedTextColor: root.palette.highlightedText
                        background: null
                        text: ""

                        onBodyChanged: textAreaBody.text = textAreaBody.body
                        Component.onCompleted: textAreaBody.text = textAreaBody.body
                    }
                }
            }
        }
    }

    KvButton {
        id: closeButton
        objectName: "closeButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 24
        leftPadding: 24
        rightPadding: 24
        text: qsTr("Close")
        onClicked: view.close()
    }
}
