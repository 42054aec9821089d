// The context menu of the day and week calendar and of the side panel: the window's commands that act
// on the clicked place. Entries mirror the window's actions as the main menu does; they show their keys
// but take them only while this menu is open, since the main menu carries them the rest of the time.
import QtQuick
import QtQuick.Controls
import Korvanta.Control
import OrvaCommon

KvMenu {
    id: menu

    handler: typeof menuHandler !== "undefined" ? menuHandler : null

    component Entry: KvAction {
        handler: menu.handler
        readonly property string shownShortcut: shortcutString
        shortcut: menu.visible ? shortcutString : ""
    }

    Entry { actionType: MenuDefs.Act_EditTimeSchedule }
    Entry { actionType: MenuDefs.Act_AddTimeSchedule }
    Entry { actionType: MenuDefs.Act_AddTrigger }
    Entry { actionType: MenuDefs.Act_Remove }
    KvMenuSepalator {}
    Entry { actionType: MenuDefs.Act_MoveToSelectedTime }
    Entry { actionType: MenuDefs.Act_MoveToFocusedDate }
    KvMenuSepalator {}
    Entry { actionType: MenuDefs.Act_ShowEffectiveSchedule }
    Entry { actionType: MenuDefs.Act_ReturnToOriginalSchedule }
    KvMenuSepalator {}
    Entry { actionType: MenuDefs.Act_Undo }
    Entry { actionType: MenuDefs.Act_Redo }
    KvMenuSepalator {}
    Entry { actionType: MenuDefs.Act_Cut }
    Entry { actionType: MenuDefs.Act_Copy }
    Entry { actionType: MenuDefs.Act_Paste }
    Entry { actionType: MenuDefs.Act_PasteAsIs }
    KvMenuSepalator {}
    Entry { actionType: MenuDefs.Act_SelectAll }
    Entry { actionType: MenuDefs.Act_DeselectAll }
}
