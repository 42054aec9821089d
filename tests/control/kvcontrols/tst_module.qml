import QtQuick
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 400
    height: 400

    // Every document type written out once, so a type that fails to compile or load fails here.
    Column {
        ExButton {}
        KvButton { text: "Button" }
        KvCheckBox { text: "Check" }
        KvPane {}
        KvRadioButton { text: "Radio" }
        KvToolButton { text: "Tool" }
        KvArrowIcon {}
        KvLabel { text: "Label" }
        KvSepalator {}
        KvShadow { width: 40; height: 40 }
        KvToolTip { text: "Tip" }
        KvDialog {}
        KvMessageArea {}
        KvCheckMark {}
        KvSpinner {}
        KvModalSpinner {}
        KvSlider {}
        KvIconImage {}
        KvSplitButton {}
        Item { palette: KvPalette {} }
    }

    TestCase {
        name: "Module"
        when: windowShown

        function test_everyListedTypeInstantiates() {
            verify(moduleTypes.length >= 20, "module types: " + moduleTypes)
            // Types with required properties get them; the rest are created bare.
            const required = {
                "KvScrollBarButton": "view: null",
                "KvScrollButton": "view: null; palette: null",
                "KvListViewDelegate": "name: \"\"; index: 0; selected: false"
            }
            for (let i = 0; i < moduleTypes.length; ++i) {
                const name = moduleTypes[i]
                const body = required[name] !== undefined ? required[name]
                           : name.startsWith("KvResize") ? "controlItem: null" : ""
                const obj = Qt.createQmlObject("import QtQuick; import Korvanta.Control; " + name + " {" + body + "}",
                                               page, "dynamic-" + name)
                verify(obj !== null, name + " did not instantiate")
                obj.destroy()
            }
        }

        function test_typeOrderFollowsTheModuleDescription() {
            const expected = ["ExButton", "KvButton", "KvCheckBox", "KvPalette", "KvPane", "KvRadioButton",
                              "KvToolButton", "KvArrowIcon", "KvLabel", "KvSepalator"]
            // Types of later subsystems may sit between ours; the relative order must hold.
            let last = -1
            for (let i = 0; i < expected.length; ++i) {
                const at = moduleTypes.indexOf(expected[i])
                verify(at > last, expected[i] + " out of order in " + moduleTypes)
                last = at
            }
        }

        function test_singletonsExist() {
            verify(KvColor !== undefined && KvColor !== null)
            verify(KvSystemPalette !== undefined && KvSystemPalette !== null)
            verify(ExObject !== undefined && ExObject !== null)
        }

        function test_exButtonCountsClicks() {
            const b = Qt.createQmlObject("import Korvanta.Control; ExButton {}", page, "exbutton")
            compare(b.text, "Extra Control")
            b.clicked()
            compare(ExObject.text, "New Text 1")
            b.clicked()
            compare(ExObject.text, "New Text 2")
            compare(b.counter, 2)
            b.destroy()
        }
    }
}
