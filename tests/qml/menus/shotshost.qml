// The menus and the trigger list laid out for screenshots; show(name) opens one of them.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control
import OrvaCommon
import Main

Rectangle {
    id: host
    width: 900
    height: 760
    color: palette.window

    property var palette: KvPalette {}

    function show(name) {
        mainMenu.fileMenu.close()
        mainMenu.editMenu.close()
        mainMenu.viewMenu.close()
        mainMenu.windowMenu.close()
        contextMenu.close()
        monthContextMenu.close()
        if (name === "file")
            mainMenu.fileMenu.open()
        else if (name === "edit") {
            mainMenu.editMenu.open()
            mainMenu.deleteScheduleMenu.popup()
        } else if (name === "view")
            mainMenu.viewMenu.open()
        else if (name === "window")
            mainMenu.windowMenu.open()
        else if (name === "context")
            contextMenu.popup(260, 60)
        else if (name === "month")
            monthContextMenu.popup(520, 60)
        else if (name === "triggers")
            triggers.menu.popup(500, 460)
    }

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

    Rectangle {
        x: 20
        y: 440
        width: 340
        height: 240
        color: host.palette.base
        radius: 6
        border.color: host.palette.frame

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.margins: 10
            contentHeight: 600
            clip: true

            KvTriggerEditor {
                id: triggers
                width: flick.width
                flickable: flick
            }
        }
    }
}
