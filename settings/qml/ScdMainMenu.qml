// The main window's menu bar. Every entry stands for one of the window's commands (its QAction, handed
// out by menuHandler): text, shortcut, enabled and checked state and the command itself come from there.
// This document only decides which commands appear, where, and between which separators, and keeps the
// Window menu's list of open windows, made afresh each time that menu opens.
//
// The main menu's entries carry the window's keyboard shortcuts. The context menus show the same keys
// but take them only while they are open (when every other entry is blocked by the open menu), so one
// key press always triggers its command once.
import QtQuick
import QtQuick.Controls
import Korvanta.Control
import OrvaCommon

KvMenuBar {
    id: menuRoot

    handler: typeof menuHandler !== "undefined" ? menuHandler : null

    readonly property alias fileMenu: fileMenu
    readonly property alias editMenu: editMenu
    readonly property alias deleteScheduleMenu: deleteScheduleMenu
    readonly property alias viewMenu: viewMenu
    readonly property alias mainViewMenu: mainViewMenu
    readonly property alias monthViewMenu: monthViewMenu
    readonly property alias windowMenu: windowMenu
    readonly property alias helpMenu: helpMenu

    KvMenu {
        id: fileMenu
        title: qsTr("&File")
        handler: menuRoot.handler

        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_AddTimeSchedule }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_AddTrigger }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_NewScheduleFile }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_OpenFile }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_OpenFileWithNewWindow }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_OpenDefaultSchdule }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_SaveFile }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_SaveFileAs }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_ShowFilePath }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_CheckStoredSchedule }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_RunOrvalume }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Close }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Quit }
    }

    KvMenu {
        id: editMenu
        title: qsTr("&Edit")
        handler: menuRoot.handler

        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_EditTimeSchedule }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Remove }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Undo }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Redo }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Cut }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Copy }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Paste }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_PasteAsIs }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_SelectAll }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_DeselectAll }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Find }
        KvMenuSepalator {}
        KvMenu {
            id: deleteScheduleMenu
            title: qsTr("Delete Sc&hedule")
            handler: menuRoot.handler

            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_RemoveAllSchedules }
            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_RemoveDateSpecificSchedules }
            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_RemoveHolidaySchedules }
            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_RemoveWeeklySchedules }
            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_RemoveDefaultSchedules }
        }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Preferences }
    }

    KvMenu {
        id: viewMenu
        title: qsTr("&View")
        handler: menuRoot.handler

        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_DateView }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_HolidayView }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_DaysOfWeekView }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_DefaultView }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Day }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_Week }
        KvMenuSepalator {}
        KvMenu {
            id: mainViewMenu
            title: qsTr("&Main View")
            handler: menuRoot.handler

            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveMainViewToNext }
            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveMainViewToPrevious }
            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveMainViewToStart }
            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveMainViewToEnd }
        }
        KvMenu {
            id: monthViewMenu
            title: qsTr("Mo&nth View")
            handler: menuRoot.handler

            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveMonthViewToNext }
            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveMonthViewToPrevious }
            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveMonthViewToStart }
            KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveMonthViewToEnd }
        }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_ShowEffectiveSchedule }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_ReturnToOriginalSchedule }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveToFocusedDate }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveToToday }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveTo }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveToSelectedTime }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MoveToCurrentTime }
        KvMenuSepalator {}
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_ToggleSideViewPosition }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_ToggleMainViewHorizontalFlickEnabled }
    }

    KvMenu {
        id: windowMenu
        title: qsTr("&Window")
        handler: menuRoot.handler

        // True while the window entries are being added, and from the moment the menu hides until
        // they have been removed.
        property bool operatingAdditionalMenu: false
        // The window entries added by the last opening, in the order added.
        property var winActions: []
        property Component windowMenuComponent: Component {
            KvAction {}
        }
        // Takes the window entries out a moment after the menu has hidden, so that the command of an
        // entry just chosen still finds its entry.
        property Timer removeTimer: Timer {
            interval: 200
            repeat: false
            onTriggered: windowMenu.removeWindowActions()
        }

        function hasAction(act) {
            for (let i = 0; i < windowMenu.count; ++i) {
                const entry = windowMenu.actionAt(i)
                if (entry && entry.baseAction === act)
                    return true
            }
            return false
        }

        function createActions() {
            if (windowMenu.operatingAdditionalMenu)
                return
            windowMenu.operatingAdditionalMenu = true
            const mainWindow = typeof MainWindow !== "undefined" ? MainWindow : null
            if (mainWindow) {
                const actions = mainWindow.getWindowMenuActions()
                const added = windowMenu.winActions.slice()
                for (let i = 0; i < actions.length; ++i) {
                    const act = actions[i]
                    if (!act || windowMenu.hasAction(act))
                        continue
                    const entry = windowMenu.windowMenuComponent.createObject(null)
                    if (!entry)
                        continue
                    entry.baseAction = act
                    windowMenu.addAction(entry)
                    added.push(entry)
                }
                windowMenu.winActions = added
            }
            windowMenu.operatingAdditionalMenu = false
        }

        function removeWindowActions() {
            const entries = windowMenu.winActions
            windowMenu.winActions = []
            for (let i = 0; i < entries.length; ++i) {
                windowMenu.removeAction(entries[i])
                entries[i].destroy()
            }
            windowMenu.operatingAdditionalMenu = false
        }

        onAboutToShow: {
            // Opened again before the entries of the last opening were taken out: keep them (and the
            // menu as it shows) instead of emptying it under the pointer.
            if (windowMenu.removeTimer.running) {
                windowMenu.removeTimer.stop()
                windowMenu.operatingAdditionalMenu = false
            }
            windowMenu.createActions()
        }
        onAboutToHide: {
            windowMenu.operatingAdditionalMenu = true
            windowMenu.removeTimer.restart()
        }

        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_MinWindow }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_FullScreen }
        KvMenuSepalator {}
    }

    KvMenu {
        id: helpMenu
        title: qsTr("&Help")
        handler: menuRoot.handler

        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_ReadManual }
        KvAction { handler: menuRoot.handler; actionType: MenuDefs.Act_About }
    }
}
