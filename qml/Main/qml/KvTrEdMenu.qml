// The trigger list's context menu: the trigger manager's nine list commands (text and enabled state
// from the manager's actions). The tool buttons of the list take their actions from here.
import QtQuick
import QtQuick.Controls
import Korvanta.Control
import OrvaCommon

KvMenu {
    id: menu

    handler: typeof trgManager !== "undefined" ? trgManager : null

    // The first entry of the command `id`, or null.
    function getAction(id) {
        for (let i = 0; i < menu.count; ++i) {
            const entry = menu.actionAt(i)
            if (entry && entry.actionType === id)
                return entry
        }
        return null
    }

    KvAction { handler: menu.handler; actionType: MenuDefs.Act_Edit }
    KvAction { handler: menu.handler; actionType: MenuDefs.Act_Add }
    KvAction { handler: menu.handler; actionType: MenuDefs.Act_Remove }
    KvMenuSepalator {}
    KvAction { handler: menu.handler; actionType: MenuDefs.Act_MoveUp }
    KvAction { handler: menu.handler; actionType: MenuDefs.Act_MoveDown }
    KvAction { handler: menu.handler; actionType: MenuDefs.Act_MoveToTop }
    KvAction { handler: menu.handler; actionType: MenuDefs.Act_MoveToBottom }
    KvMenuSepalator {}
    KvAction { handler: menu.handler; actionType: MenuDefs.Act_SelectAll }
    KvAction { handler: menu.handler; actionType: MenuDefs.Act_DeselectAll }
}
