// The trigger list section inside a scroll area, as the time-slot editor holds it.
import QtQuick
import Main

Item {
    id: host
    width: 400
    height: 300

    readonly property alias flick: flick
    readonly property alias section: section

    Flickable {
        id: flick
        width: host.width
        height: host.height
        contentHeight: 2000

        KvTriggerEditor {
            id: section
            x: 10
            y: 40
            width: 300
            flickable: flick
            infoEditorSource: Qt.resolvedUrl("StandInTriggerInfoEditor.qml")
            Component.onCompleted: trgManager.registerItem(section)
        }
    }
}
