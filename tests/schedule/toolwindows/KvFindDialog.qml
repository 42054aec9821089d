// Stands in for the find window's document in tests: records what its context gave it at creation.
import QtQuick

Item {
    objectName: "findContent"
    implicitWidth: 200
    implicitHeight: 100
    property bool searcherAtCreation: false
    Component.onCompleted: searcherAtCreation = typeof searcher !== "undefined" && searcher !== null
}
