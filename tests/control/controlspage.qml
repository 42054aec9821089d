// A page of the library's controls in their usual states, grabbed by tst_kvcontrolshot.
import QtQuick
import QtQuick.Templates as T
import Korvanta.Control

KvPane {
    id: page
    width: 960
    height: 480
    padding: 16

    function openModalSpinner() {
        modalSpinner.open()
    }

    KvModalSpinner {
        id: modalSpinner
        objectName: "modalSpinner"
        centerText: "Copying holidays..."
    }

    Column {
        spacing: 12

        Row {
            spacing: 12
            KvButton { objectName: "plainButton"; text: "Save" }
            KvButton { objectName: "iconButton"; text: "Open Folder"; icon.source: "qrc:/Korvanta/Control/images/folder.svg" }
            KvButton { objectName: "focusButton"; text: "Focused"; focus: true }
            KvButton { text: "Disabled"; enabled: false }
            KvButton { text: "Flat"; flat: true }
            KvButton { text: "Right icon"; iconRight: true; icon.source: "qrc:/Korvanta/Control/images/select_file.svg" }
        }

        Row {
            spacing: 8
            Row {
                id: toolGroup
                spacing: 2
                KvToolButton { objectName: "checkedTool"; text: "Day"; radioType: true; checked: true }
                KvToolButton { text: "Week"; radioType: true }
                KvToolButton { text: "Month"; radioType: true }
            }
            KvToolButton { icon.source: "qrc:/Korvanta/Control/images/cross.svg" }
            KvToolButton { text: "Framed"; frameEnabled: true }
            KvToolButton { text: "File"; icon.source: "qrc:/Korvanta/Control/images/select_file.svg"; display: T.AbstractButton.TextUnderIcon; implicitHeight: 44 }
            KvSplitButton { direction: toRight }
            KvSplitButton { direction: toLeft }
            KvSplitButton { direction: toLower }
            KvSplitButton { direction: toUpper }
            KvArrowIcon { direction: toRight }
            KvArrowIcon { direction: toLower }
        }

        Row {
            spacing: 12
            KvCheckBox { text: "Unchecked" }
            KvCheckBox { objectName: "checkedBox"; text: "Checked"; checked: true }
            KvCheckBox { text: "Disabled"; checked: true; enabled: false }
            KvRadioButton { text: "First" }
            KvRadioButton { objectName: "checkedRadio"; text: "Second"; checked: true }
            KvCheckMark { checked: true; width: 24; height: 24 }
        }

        KvSepalator { width: 680 }

        Row {
            spacing: 16
            Column {
                spacing: 6
                KvLabel { objectName: "label"; text: "A label in the text colour" }
                KvLabel { text: "A disabled label"; enabled: false }
                KvMessageArea { width: 300; shown: true; text: "This folder does not exist." }
                KvMessageArea { width: 300; shown: true; type: "info"; text: "A note in the text colour." }
                KvSlider { width: 240 }
            }
            KvSpinner { objectName: "spinner"; width: 96; height: 96; centerText: "Busy" }
            KvSpinner { width: 140; height: 96; topText: "Copying"; bottomText: "holidays"; backgroundBorderWidth: 1 }
            Column {
                spacing: 6
                Row {
                    spacing: 6
                    KvIconImage { iconUrl: "qrc:/Korvanta/Control/images/folder.svg" }
                    KvIconImage { iconUrl: "qrc:/Korvanta/Control/images/select_file.svg" }
                    KvIconImage { iconUrl: "qrc:/Korvanta/Control/images/cross.svg"; iconColor: "red" }
                    Image { source: "qrc:/Korvanta/Control/images/caution2.svg"; sourceSize: Qt.size(24, 24) }
                    Image { source: "qrc:/Korvanta/Control/images/info.svg"; sourceSize: Qt.size(24, 24) }
                    Image { source: "qrc:/Korvanta/Control/images/question.svg"; sourceSize: Qt.size(24, 24) }
                    Image { source: "qrc:/Korvanta/Control/images/question_orange.svg"; sourceSize: Qt.size(24, 24) }
                    Image { source: "qrc:/Korvanta/Control/images/exclamation.svg"; sourceSize: Qt.size(12, 24) }
                }
                Item {
                    width: 160
                    height: 90
                    KvShadow { objectName: "shadow"; anchors.fill: parent; shadowWidth: 12; cornerRadius: 4 }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 12
                        radius: 4
                        color: page.background.color
                        KvLabel { anchors.centerIn: parent; text: "Shadowed box" }
                    }
                }
            }
        }

        Item {
            width: 300
            height: 40
            KvButton { id: tipOwner; text: "Has a tip"; toolTipText: "A tool tip" }
            KvToolTip { objectName: "shownTip"; parent: tipOwner; text: "A tool tip shown"; delay: 0; timeout: -1; x: tipOwner.width + 8; y: 4 }
        }
    }
}
