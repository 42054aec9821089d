// The three menus of the main window side by side, as the root document and the month calendar hold
// them, over the window's actions (menuHandler and MainWindow come from the test).
import QtQuick
import OrvaCommon

Item {
    id: host
    width: 640
    height: 480

    readonly property alias mainMenu: mainMenu
    readonly property alias contextMenu: contextMenu
    readonly property alias monthContextMenu: monthContextMenu

    ScdMainMenu {
        id: mainMenu
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
    }
    ScdContextMenu {
        id: contextMenu
    }
    ScdMonthContextMenu {
        id: monthContextMenu
    }
}
