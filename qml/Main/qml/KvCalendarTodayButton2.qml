// The framed "Today" button of a calendar header. Its action, moveToToday(), is supplied by each user.
import QtQuick
import Korvanta.Control

KvToolButton {
    id: control

    readonly property var manager: typeof kvcmgr !== "undefined" ? kvcmgr : null

    function moveToToday() {
        console.debug(lcView, "Implement moveToToday() function.")
    }

    LoggingCategory {
        id: lcView
        name: "orvalume.view"
        defaultLogLevel: LoggingCategory.Info
    }

    text: control.manager ? control.manager.toTodayString : qsTr("Today")
    toolTipText: qsTr("Jump to Today ")
    topPadding: 3
    cornerRadius: 3
    frameEnabled: true

    onClicked: control.moveToToday()
}
