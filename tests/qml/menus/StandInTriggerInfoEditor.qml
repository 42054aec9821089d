// Stands in for the trigger editor box: the members the trigger list uses (info, index, open, closed).
import QtQuick
import QtQuick.Controls

Popup {
    property var info: null
    property int index: -1
    modal: true
    width: 100
    height: 100
}
