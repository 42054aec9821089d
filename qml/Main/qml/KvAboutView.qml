import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The About window's content. Reads the context property view (the About window).
Pane {
    id: root
    implicitWidth: 540
    implicitHeight: 320
    padding: 16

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

    function updateMinimumSize() {
        const w = layout.implicitWidth + root.leftPadding + root.rightPadding
        const h = layout.implicitHeight + root.topPadding + root.bottomPadding
        if (w > 240)
            view.minimumWidth = Math.min(w, 540)
        if (h > 240)
            view.minimumHeight = h
    }
    Component.onCompleted: root.updateMinimumSize()

    RowLayout {
        id: layout
        anchors.fill: parent
        spacing: 16
        Image {
            source: "qrc:/images/orvalume scheduler.svg"
            sourceSize: Qt.size(96, 96)
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 6
            Label {
                text: "Orvalume Scheduler"
                font.pointSize: 15
                font.bold: true
            }
            Label {
                text: qsTr("Version %1").arg(view.versionText)
            }
            Label {
                text: view.shortLicenseText
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Layout.fillHeight: true
                verticalAlignment: Text.AlignTop
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    id: copyrightLine
                    text: view.copyrightText
                    color: copyrightArea.containsMouse ? palette.link : palette.windowText
                    font.underline: copyrightArea.containsMouse
                    Layout.fillWidth: true
                    MouseArea {
                        id: copyrightArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: view.openWeb()
                    }
                }
                Button {
                    text: qsTr("Details...")
                    focus: true
                    onClicked: view.openDetails()
                    Keys.onReturnPressed: view.openDetails()
                }
            }
        }
    }
}
