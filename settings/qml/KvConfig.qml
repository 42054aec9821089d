// The settings document: the category list on the left, the current category's page on the right.
// Every change of category makes a new page; a category further down slides the pages left.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Korvanta.Control
import KvHoliday
import OrvaCommon

Rectangle {
    id: root

    property var palette: KvPalette {}
    readonly property var categoryModel: [
        { title: qsTr("Basic"), module: basicComponent },
        { title: qsTr("Edit Holiday"), module: editHolidayComponent },
        { title: qsTr("Import Holiday"), module: importHolidayComponent }
    ]
    property int currentCategoryIndex: categoryMenu.selectedIndex
    readonly property var currentCategoryModel: categoryModel[currentCategoryIndex]
    readonly property string currentCategoryName: currentCategoryModel ? currentCategoryModel.title : ""
    readonly property alias stack: stack
    // The transition of the latest change: 1 push (the new page comes from the right), -1 pop.
    property int lastTransition: 0

    width: 500
    height: 500
    color: palette.window

    onCurrentCategoryModelChanged: {
        if (stack.currentItemIndex === currentCategoryIndex)
            return
        const operation = currentCategoryIndex < stack.currentItemIndex ? T.StackView.PopTransition
                                                                          : T.StackView.PushTransition
        lastTransition = operation === T.StackView.PopTransition ? -1 : 1
        stack.replace(null, currentCategoryModel.module, {}, operation)
        stack.currentItemIndex = currentCategoryIndex
    }

    Component {
        id: basicComponent
        ConfigBasic {
            width: stack.width
            height: stack.height
        }
    }
    Component {
        id: editHolidayComponent
        KvEditHoliday {
            width: stack.width
            height: stack.height
        }
    }
    Component {
        id: importHolidayComponent
        KvImportHoliday {
            width: stack.width
            height: stack.height
        }
    }

    KvSplitView {
        id: splitView
        objectName: "splitView"
        anchors.fill: parent
        orientation: Qt.Horizontal


        Item {
            id: categoryPane
            objectName: "categoryPane"
            implicitWidth: 100
            SplitView.fillHeight: true
            SplitView.minimumWidth: 64
            clip: true

            Component.onCompleted: {
                const wanted = categoryMenu.calcMaxWidth()
                if (wanted > implicitWidth)
                    implicitWidth = wanted
            }

            Item {
                id: categoryHeader
                width: parent.width
                height: 48
                Row {
                    leftPadding: 9
                    topPadding: 9
                    Image {
                        width: 32
                        height: 32
                        sourceSize.width: 32; sourceSize.height: 32
                        source: "qrc:/OrvaCommon/images/app_icon.svg"
                    }
                    KvLabel {
                        leftPadding: 5
                        height: 32
                        verticalAlignment: Text.AlignVCenter
                        text: qsTr("Settings")
                    }
                }
            }

            ConfigCategory {
                id: categoryMenu
                objectName: "categoryMenu"
                anchors.top: categoryHeader.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: root.categoryModel
            }
        }

        Item {
            id: pagePane
            SplitView.fillWidth: true
            SplitView.fillHeight: true

            Item {
                id: titleItem
                width: parent.width
                height: 48
                KvLabel {
                    id: titleLabel
                    objectName: "titleLabel"
                    anchors.fill: parent
                    leftPadding: 5
                    verticalAlignment: Text.AlignVCenter
                    font.bold: true
                    text: root.currentCategoryName
                    Component.onCompleted: font.pointSize = font.pointSize * 1.1
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: root.palette.frame
                }
            }

            StackView {
                id: stack
                objectName: "stack"
                property int currentItemIndex: 0
                anchors.top: titleItem.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                initialItem: basicComponent
            }
        }
    }
}
