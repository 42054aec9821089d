import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The licence-notice window's content: the notices of licenseModel, each under its file name.
Pane {
    id: root
    implicitWidth: 480
    implicitHeight: 640
    padding: 12

    // The application's palette (light or dark theme) for every control below.
    SystemPalette {
        id: systemPalette
        colorGroup: SystemPalette.Active
    }
    palette.window: systemPalette.window
    palette.windowText: systemPalette.windowText
    palette.base: systemPalette.base
    palette.alternateBase: systemPalette.alternateBase
    palette.text: systemPalette.text
    palette.button: systemPalette.button
    palette.buttonText: systemPalette.buttonText
    palette.highlight: systemPalette.highlight
    palette.highlightedText: systemPalette.highlightedText
    palette.mid: systemPalette.mid
    palette.dark: systemPalette.dark
    palette.light: systemPalette.light
    palette.placeholderText: systemPalette.placeholderText

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Label {
            text: qsTr("License")
            font.pointSize: 13
            font.bold: true
        }
        ListView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 10
            model: licenseModel
            focus: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            Keys.onUpPressed: list.flick(0, 800)
            Keys.onDownPressed: list.flick(0, -800)
            delegate: ColumnLayout {
                id: entry
                required property string title
                required property string text
                width: ListView.view.width - 14
                spacing: 4
                Label {
                    text: entry.title
                    font.bold: true
                }
                TextArea {
                    text: entry.text
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    Layout.fillWidth: true
                    background: Rectangle {
                        color: palette.base
                        border.color: palette.mid
                    }
                }
            }
        }
        Button {
            text: qsTr("Close")
            Layout.alignment: Qt.AlignRight
            onClicked: view.close()
        }
    }
}
