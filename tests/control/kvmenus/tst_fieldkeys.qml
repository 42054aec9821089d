import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvanta.Control

// A field whose edit menu carried window-wide shortcuts would take these keys while another item has
// the focus.
Item {
    id: page
    width: 400
    height: 300

    KvTextField {
        id: field
        width: 200
        text: "field"
    }
    Rectangle {
        id: other
        y: 100
        width: 50
        height: 50
        focus: true
    }

    TestCase {
        name: "FieldKeys"
        when: windowShown

        function test_unfocusedFieldTakesNoWindowKeys() {
            field.forceActiveFocus()
            field.selectAll()
            field.copy()
            field.cursorPosition = field.length
            keyClick(Qt.Key_X)
            compare(field.text, "fieldx")
            other.forceActiveFocus()
            verify(field.canUndo)
            tryVerify(function () { return field.canPaste })
            // One key at a time: an undo after a paste would hide the paste.
            for (const key of [Qt.Key_V, Qt.Key_Z, Qt.Key_Y, Qt.Key_X]) {
                keyClick(key, Qt.ControlModifier)
                compare(field.text, "fieldx", "after Ctrl+" + String.fromCharCode(key))
            }
            compare(field.selectedText, "")
        }
    }
}
