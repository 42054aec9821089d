// The handle of KvScrollView's bars: fades in while active.
import QtQuick

Rectangle {
    id: root

    property bool active: false
    property bool isDarkTheme: false

    implicitWidth: 6
    implicitHeight: 6
    radius: 3
    color: isDarkTheme ? Qt.rgba(0.5, 0.5, 0.5, 0.6) : Qt.rgba(0.3, 0.3, 0.3, 0.6)
    opacity: 0

    states: State {
        name: "active"
        when: root.active
        PropertyChanges { target: root; opacity: 1 }
    }
    transitions: [
        Transition {
            to: "active"
            NumberAnimation { property: "opacity"; duration: 100 }
        },
        Transition {
            from: "active"
            NumberAnimation { property: "opacity"; duration: 200 }
        }
    ]
}
