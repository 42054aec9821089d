// Stands in for the stored-schedule checker's document in tests: records its context and asks once.
import QtQuick

Item {
    objectName: "checkerContent"
    implicitWidth: 200
    implicitHeight: 100
    property bool managerAtCreation: false
    property var firstAnswer: ({})
    Component.onCompleted: {
        managerAtCreation = typeof kvcmgr !== "undefined" && kvcmgr !== null
        if (managerAtCreation)
            firstAnswer = kvcmgr.getScheduleInfo(new Date(2026, 6, 15, 9, 30), true)
    }
}
