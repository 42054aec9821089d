// Stands in for the month context menu of OrvaCommon in these tests: a menu of the same kind, placed
// and opened by the calendar.
import QtQuick
import Korvanta.Control

KvMenu {
    objectName: "monthContextMenu"
    KvMenuItem { text: "Undo" }
    KvMenuItem { text: "Redo" }
}
