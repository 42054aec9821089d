// A menu or button action that stands for one native QAction of the program: it asks its handler for
// the QAction of actionType (menuHandler by default), mirrors the QAction's text, check and enabled state
// and shortcut, and passes the user's choice back to it. The QAction keeps the state and runs the command.
import QtQuick
import QtQuick.Controls
import Korvanta.Control

Action {
    id: control

    property var handler: typeof menuHandler !== "undefined" ? menuHandler : null
    property var baseAction: handler && typeof handler.getAction === "function" ? handler.getAction(actionType) : null
    property int actionType: 0
    // In the words a key sequence is built from, whatever the language and platform show (arrows, Mac
    // symbols).
    property string shortcutString: baseAction ? FpManager.portableShortcutText(baseAction.shortcut) : ""

    text: baseAction ? baseAction.text : ""
    checkable: baseAction ? baseAction.checkable : false
    checked: baseAction ? baseAction.checked : false
    enabled: baseAction ? baseAction.enabled : true
    shortcut: shortcutString

    onCheckedChanged: {
        if (control.baseAction)
            control.baseAction.setChecked(control.checked)
    }
    onToggled: {
        if (control.baseAction && control.checkable)
            control.baseAction.toggle()
    }
    onTriggered: {
        if (control.baseAction)
            control.baseAction.trigger()
    }
}
