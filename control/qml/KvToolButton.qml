// A flat, frameless tool-bar button: square when it has no text, an optional frame, a checked look, and
// an optional radio-like behaviour within its group (the groupItem's children, else its parent's).
import QtQuick
import Korvanta.Control

KvButton {
    id: control

    property real defaultPadding: text !== "" ? 6 : 0
    property bool frameEnabled: false
    property bool radioType: false
    property var groupItem: null
    property bool lastChecked: false
    property bool checkedChanging: false

    // Sets the button unchecked without reaching the other buttons of the group.
    function uncheck() {
        checkedChanging = true
        lastChecked = false
        checked = false
        checkedChanging = false
    }

    function changeUncheckedOtherButtons(item) {
        const group = groupItem ? groupItem : (item ? item.parent : null)
        if (!group)
            return
        const children = group.children
        for (let i = 0; i < children.length; ++i) {
            const other = children[i]
            if (other !== item && other.radioType === true && typeof other.uncheck === "function")
                other.uncheck()
        }
    }

    color: "transparent"
    flat: true
    shadowEnabled: false
    cornerRadius: 3
    iconWidth: 16
    iconHeight: 16
    leftPadding: defaultPadding
    rightPadding: defaultPadding
    topPadding: defaultPadding
    bottomPadding: defaultPadding
    implicitWidth: text === "" ? implicitHeight : contentRootImplicitWidth + leftPadding + rightPadding
    pressedColorOverNormal: lastChecked

    onRadioTypeChanged: {
        if (radioType && !checkable)
            checkable = true
    }

    onCheckedChanged: {
        if (checkedChanging)
            return
        checkedChanging = true
        // A radio-type button cannot be unchecked by clicking it.
        if (radioType && lastChecked && !checked)
            checked = true
        lastChecked = checked
        if (checked)
            changeUncheckedOtherButtons(control)
        checkedChanging = false
    }

    Component.onCompleted: {
        if (radioType && !checkable)
            checkable = true
        lastChecked = checked
        if (font.pointSize > 1)
            font.pointSize = font.pointSize - 1
        else if (font.pixelSize > 1)
            font.pixelSize = font.pixelSize - 1
    }

    Rectangle {
        property var palette: KvPalette {}
        anchors.fill: parent
        visible: control.frameEnabled
        color: "transparent"
        radius: control.cornerRadius
        border.width: 1
        border.color: palette.frame
    }
}
