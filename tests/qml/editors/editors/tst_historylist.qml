import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Main

Item {
    id: rootItem
    width: 800
    height: 600

    Component {
        id: editorComponent
        KvTimeItemEditor {
            parent: rootItem
            manager: kvcmgr
        }
    }

    property int slotHour: 0

    TestCase {
        name: "UrlHistoryList"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function folders(count) {
            const list = []
            for (let i = 0; i < count; ++i)
                list.push("/data/folder" + i)
            return list
        }

        function openEditor(x, y) {
            const d = new Date()
            d.setHours(12, 0, 0, 0)
            rootItem.slotHour += 1
            const slot = testHelper.addSlot(d, 60 * rootItem.slotHour, 60 * rootItem.slotHour + 30, 1)
            verify(slot)
            const editor = createTemporaryObject(editorComponent, rootItem)
            editor.x = x
            editor.y = y
            editor.timeInfo = slot
            editor.open()
            tryCompare(editor, "opened", true)
            return editor
        }

        function listRect(list) {
            const p = list.contentItem.mapToItem(rootItem, 0, 0)
            return Qt.rect(p.x, p.y, list.width, list.height)
        }

        // [entries, editor place] -> height and where the list lies in the window.
        function test_sizeAndPlace_data() {
            return [
                { tag: "empty", count: 0, x: 300, y: 100, height: 24 },
                { tag: "five", count: 5, x: 300, y: 100, height: 164 },
                { tag: "near the bottom", count: 10, x: 300, y: 380, height: 304, bottom: true },
                { tag: "taller than the window", count: 30, x: 300, y: 100, height: 600, top: true },
                { tag: "near the left edge", count: 3, x: 0, y: 100, height: 108, left: true },
            ]
        }

        function test_sizeAndPlace(data) {
            testHelper.setHistory(folders(data.count))
            const editor = openEditor(data.x, data.y)
            const list = editor.urlHistoryList
            mouseClick(editor.historyButton)
            tryCompare(list, "opened", true)
            compare(list.height, data.height)
            compare(list.width, editor.urlTextField.width + editor.historyButton.width + 20)
            const r = listRect(list)
            const button = editor.historyButton.mapToItem(rootItem, 0, 0)
            if (data.bottom)
                compare(r.y + r.height, rootItem.height)
            else if (data.top)
                compare(r.y, 0)
            else
                compare(r.y, button.y)
            if (data.left)
                compare(r.x, 0)
            else
                compare(r.x, button.x - (list.width - 10))
            verify(r.y >= 0 && r.y + r.height <= rootItem.height)
            list.close()
            tryCompare(list, "visible", false)
            editor.close()
        }

        function test_clickChoosesWithUndo() {
            testHelper.setHistory(["/data/first", "/data/second", "/data/third"])
            const editor = openEditor(300, 100)
            const slot = editor.timeInfo
            const list = editor.urlHistoryList
            mouseClick(editor.historyButton)
            tryCompare(list, "opened", true)
            const count = testHelper.undoCount()
            compare(list.listView.count, 3)
            tryVerify(function () { return list.listView.itemAtIndex(1) !== null })
            const row = list.listView.itemAtIndex(1)
            mouseClick(row)
            tryCompare(list, "visible", false)
            compare(slot.url, "/data/second")
            compare(urlHistoryModel.selectedIndex(), 1)
            compare(testHelper.undoCount(), count + 1)
            compare(editor.urlTextField.text, editor.dataPath)
            editor.close()
            tryCompare(editor, "visible", false)
            compare(urlHistoryModel.data(urlHistoryModel.index(0, 0), 257), "/data/second")
            kvcmgr.undo()
            compare(slot.url, "")
        }

        function test_opensWithTheFieldMarked() {
            testHelper.setHistory(["/data/a", "/data/b"])
            const editor = openEditor(300, 100)
            editor.urlTextField.text = "/data/b"
            mouseClick(editor.historyButton)
            tryCompare(editor.urlHistoryList, "opened", true)
            compare(urlHistoryModel.selectedIndex(), 1)
            keyClick(Qt.Key_Escape)
            tryCompare(editor.urlHistoryList, "visible", false)
            verify(editor.visible, "Escape closes the list only")
            editor.close()
        }
    }
}
