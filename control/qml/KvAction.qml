// A menu or button action that stands for one native QAction of the program: it asks its handler for
// the QAction of actionType (menuHandler by default), mirrors the QAction's text, check and enabled state
// and shortcut, and passes the user's choice back to it. The QAction keeps the state and runs the command.
import QtQuick
import QtQuick.Controls
import Korvanta.Control

Action {
    id: control

    readonly property bool macShortcuts: Qt.platform.os === "osx" || Qt.platform.os === "macos"

    property var handler: typeof menuHandler !== "undefined" ? menuHandler : null
    property var baseAction: handler && typeof handler.getAction === "function" ? handler.getAction(actionType) : null
    property int actionType: 0
    property string shortcutString: baseAction ? toActionShortcut(FpManager.shortcutText(baseAction.shortcut)) : ""

    // The Mac symbols turned back into the words a key sequence can be built from.
    function toActionShortcut(text) {
        if (!macShortcuts)
            return text
        return text.replace("\u2318", "Ctrl+").replace("\u21e7", "Shift+").replace("\u2303", "Meta+")
    }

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
