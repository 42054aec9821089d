import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvanta.Control

Item {
    id: page
    width: 600
    height: 400

    Component {
        id: pathComponent
        KvFilePath {
            width: 300
        }
    }
    Component {
        id: dropComponent
        Rectangle {
            width: 200
            height: 60
            property alias area: area
            property var dropped: []
            property int drops: 0
            KvDropArea {
                id: area
                onDataDropped: function (data) {
                    parent.dropped = data
                    parent.drops += 1
                }
            }
        }
    }

    TestCase {
        name: "Drops"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function fileUrl(path) {
            return "file://" + path
        }

        function test_filePathValidity() {
            const file = testDrag.makeFile("data/holidays.csv")
            const dir = testDrag.makeDir("data/folder")
            const field = createTemporaryObject(pathComponent, page)
            const mark = findChild(field, "cautionImage")
            verify(!field.isValidPath)
            compare(mark.opacity, 0)

            field.text = file
            verify(field.isValidPath)
            compare(mark.opacity, 0)

            // A folder in file mode: marked, not valid.
            field.text = dir
            verify(!field.isValidPath)
            compare(mark.opacity, 1)

            // Switching the mode repeats no test; the next change of the text does.
            field.dirMode = true
            verify(!field.isValidPath)
            compare(field.placeholderText, "Enter Directory Path")
            field.text = dir + "/"
            verify(field.isValidPath)

            // Disabled: never valid, the mark follows only the path.
            field.enabled = false
            verify(!field.isValidPath)
            compare(mark.opacity, 0)
        }

        function test_typedPaths_data() {
            return [
                { tag: "relative existing", text: "data/holidays.csv", valid: true },
                { tag: "relative missing", text: "data/none.csv", valid: false },
                { tag: "file URL text", text: "file:///nowhere/holidays.csv", valid: false },
                { tag: "web address", text: "https://example.org/h.csv", valid: false }
            ]
        }

        // Relative paths are tested against the working folder; nothing else is read into the text.
        function test_typedPaths(data) {
            testDrag.makeFile("data/holidays.csv")
            verify(testDrag.setCurrentPath(testDrag.tempDir()))
            const field = createTemporaryObject(pathComponent, page)
            field.text = data.text
            compare(field.isValidPath, data.valid)
            compare(findChild(field, "cautionImage").opacity, data.valid ? 0 : 1)
            compare(field.text, data.text)
        }

        function test_deletedFileKeepsTheLastResult() {
            const file = testDrag.makeFile("gone.csv")
            const field = createTemporaryObject(pathComponent, page)
            field.text = file
            verify(testDrag.removePath(file))
            verify(field.isValidPath)
            field.text = file + " "
            field.text = file
            verify(!field.isValidPath)
        }

        function test_filePathDrops_data() {
            const a = "/srv/signage/a.csv"
            const b = "/srv/signage/b.csv"
            return [
                { tag: "one file", urls: ["file://" + a], text: "", hasText: false, accepted: true, result: a },
                { tag: "two files: the first", urls: ["file://" + a, "file://" + b], text: "", hasText: false, accepted: true, result: a },
                { tag: "web link then file", urls: ["https://example.org/x", "file://" + b], text: "", hasText: false, accepted: true, result: b },
                { tag: "web link", urls: ["https://example.org/x"], text: "", hasText: false, accepted: false, result: "before" },
                { tag: "path text", urls: [], text: a, hasText: true, accepted: true, result: a },
                { tag: "file URL text", urls: [], text: "FILE://" + a, hasText: true, accepted: true, result: a },
                { tag: "relative text", urls: [], text: "signage/a.csv", hasText: true, accepted: false, result: "before" },
                { tag: "web link with path text: the link wins", urls: ["https://example.org/x"], text: a, hasText: true, accepted: true, result: "before" },
                { tag: "multi-line text", urls: [], text: a + "\n" + b, hasText: true, accepted: true, result: a + "\n" + b }
            ]
        }

        function test_filePathDrops(data) {
            const field = createTemporaryObject(pathComponent, page, { text: "before" })
            const textField = findChild(field, "pathTextField")
            compare(testDrag.dragEnter(textField, data.urls, data.text, data.hasText), data.accepted)
            compare(textField.state, data.accepted ? "focus" : "")
            if (data.accepted)
                verify(testDrag.drop())
            else
                testDrag.leave()
            compare(textField.state, "")
            compare(field.text, data.result)
        }

        function test_dropAreaData_data() {
            const path = "/srv/signage/a.csv"
            return [
                { tag: "file", types: 3, convert: true, urls: ["file://" + path], text: "", hasText: false, entered: true, data: [path] },
                { tag: "file unconverted", types: 3, convert: false, urls: ["file://" + path], text: "", hasText: false, entered: true, data: ["file://" + path] },
                { tag: "two files in order", types: 3, convert: true, urls: ["file:///a", "file:///b"], text: "", hasText: false, entered: true, data: ["/a", "/b"] },
                { tag: "link with text into text-only: URL first", types: 1, convert: true, urls: ["https://example.org/"], text: "Example", hasText: true, entered: true, data: ["https://example.org/", "Example"] },
                { tag: "files into text-only", types: 1, convert: true, urls: ["file:///a"], text: "", hasText: false, entered: false, data: [] },
                { tag: "plain text unchanged", types: 3, convert: true, urls: [], text: "Lunch break", hasText: true, entered: true, data: ["Lunch break"] },
                { tag: "multi-line text", types: 1, convert: true, urls: [], text: "a\nb", hasText: true, entered: true, data: ["a\nb"] },
                { tag: "file URL as text", types: 1, convert: true, urls: [], text: "file://" + path, hasText: true, entered: true, data: [path] },
                { tag: "empty text adds nothing", types: 1, convert: true, urls: [], text: "", hasText: true, entered: true, data: [] }
            ]
        }

        function test_dropAreaData(data) {
            const target = createTemporaryObject(dropComponent, page)
            target.area.dataTypes = data.types
            target.area.localPathConversion = data.convert
            compare(testDrag.dragEnter(target, data.urls, data.text, data.hasText), data.entered)
            compare(target.area.isDropAccept, data.entered)
            if (!data.entered) {
                testDrag.leave()
                compare(target.drops, 0)
                return
            }
            tryCompare(target.area, "borderOpacity", 1, 1000)
            testDrag.drop()
            compare(target.drops, data.data.length > 0 ? 1 : 0)
            if (data.data.length > 0)
                compare(target.dropped.map(String), data.data)
            tryCompare(target.area, "isDropAccept", false)
            tryCompare(target.area, "borderOpacity", 0, 1000)
        }

        function test_browseFile() {
            const file = testDrag.makeFile("browse/a.csv")
            const other = testDrag.makeFile("browse/b.csv")
            const field = createTemporaryObject(pathComponent, page, { text: file })
            const dialog = findChild(field, "fileDialog")
            compare(String(dialog.currentFolder), String(FpManager.getFolderUrl(file)))
            mouseClick(findChild(field, "browseButton"))
            tryCompare(dialog, "visible", true)
            compare(String(dialog.selectedFile), String(FpManager.getUrlFromPath(file)))
            compare(dialog.nameFilters, ["All Files (*)"])
            // The toolkit's own dialog keeps its selection while open: choose through the closed dialog.
            dialog.reject()
            tryCompare(dialog, "visible", false)
            compare(field.text, file)
            dialog.selectedFile = FpManager.getUrlFromPath(other)
            dialog.accepted()
            compare(field.text, other)
            verify(field.isValidPath)

            // A folder in file mode starts the dialog in the documents folder.
            field.text = testDrag.makeDir("browse/folder")
            compare(String(dialog.currentFolder), String(FpManager.getUrlFromPath(FpManager.getDocumentPath())))
            mouseClick(findChild(field, "browseButton"))
            tryCompare(dialog, "visible", true)
            dialog.reject()
            compare(field.text, testDrag.tempDir() + "/browse/folder")
        }

        function test_browseFolder() {
            const dir = testDrag.makeDir("browse/dir")
            const field = createTemporaryObject(pathComponent, page, { dirMode: true, text: dir + "/missing/x" })
            const dialog = findChild(field, "folderDialog")
            // The nearest existing folder of the typed path.
            compare(String(dialog.currentFolder), String(FpManager.getFolderUrl(dir + "/missing/x")))
            field.text = dir
            compare(String(dialog.currentFolder), String(FpManager.getUrlFromPath(dir)))
            mouseClick(findChild(field, "browseButton"))
            tryCompare(dialog, "visible", true)
            dialog.reject()
            tryCompare(dialog, "visible", false)
            compare(field.text, dir)
            const chosen = testDrag.makeDir("browse/chosen")
            dialog.selectedFolder = FpManager.getUrlFromPath(chosen)
            dialog.accepted()
            compare(field.text, chosen)
            verify(field.isValidPath)
        }

        function test_dropAreaKeysFollowTypes() {
            const target = createTemporaryObject(dropComponent, page)
            compare(target.area.keys, ["text/plain", "text/uri-list"])
            target.area.dataTypes = target.area.type_Path
            compare(target.area.keys, ["text/uri-list"])
            target.area.useInnerBorder = false
            verify(testDrag.dragEnter(target, ["file:///a"], "", false))
            tryCompare(target.area, "borderOpacity", 1, 1000)
            verify(!findChild(target.area, "dropAreaRect").visible)
            testDrag.leave()
            tryCompare(target.area, "borderOpacity", 0, 1000)
        }
    }
}
