// The month calendar's context menu: undo, clipboard, delete and selection commands of the window, for
// the dates chosen in the month view. Entries mirror the window's actions as the main menu does; they
// show their keys but take them only while this menu is open.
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

    Entry { actionType: MenuDefs.Act_Undo }
    Entry { actionType: MenuDefs.Act_Redo }
    KvMenuSepalator {}
    Entry { actionType: MenuDefs.Act_Cut }
    Entry { actionType: MenuDefs.Act_Copy }
    Entry { actionType: MenuDefs.Act_Paste }
    KvMenuSepalator {}
    Entry { actionType: MenuDefs.Act_Remove }
    KvMenuSepalator {}
    Entry { actionType: MenuDefs.Act_SelectAll }
    Entry { actionType: MenuDefs.Act_DeselectAll }
}
