import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvanta.Control
import KvTest

// The window and list controls in their states, grabbed in both palettes and both languages for looking
// at, with pixels sampled at computed points.
Rectangle {
    id: page
    width: 1000
    height: 640
    color: pagePalette.window

    KvPalette { id: pagePalette }

    TestNameModel { id: names; names: ["Shutdown", "Restart", "Hibernate", "Suspend", "Run a program"] }

    KvListView {
        id: list
        x: 20
        y: 20
        width: 260
        height: 150
        model: names
    }

    KvScrollView {
        id: scroller
        x: 20
        y: 200
        width: 260
        height: 160
        Column {
            Repeater {
                model: 20
                KvLabel { text: "Line " + index; height: 24 }
            }
        }
    }

    KvSplitView {
        x: 20
        y: 390
        width: 260
        height: 60
        KvLabel { SplitView.preferredWidth: 120; text: "Date"; leftPadding: 6 }
        KvLabel { SplitView.fillWidth: true; text: "Name"; leftPadding: 6 }
    }

    KvComboBox {
        id: combo
        x: 20
        y: 480
        width: 200
        model: ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"].map(function (d) { return { displayName: d, name: d } })
        currentIndex: 2
    }

    KvDialog {
        id: dialog
        x: 320
        y: 20
        width: 360
        height: 200
        iconType: "question"
        closePolicy: Popup.NoAutoClose
        contents: KvLabel { width: 300; height: 40; text: "Do you want to save the changes?" }
    }

    KvFloatingBox {
        id: box
        x: 720
        y: 20
        width: 250
        height: 220
        closePolicy: Popup.NoAutoClose
        KvLabel { text: "Trigger" }
    }

    TestCase {
        name: "Shots"
        when: windowShown

        function init() {
            failOnWarning(/Binding loop|TypeError|ReferenceError/)
        }

        function same(c1, c2) {
            return Math.abs(c1.r - c2.r) < 0.03 && Math.abs(c1.g - c2.g) < 0.03 && Math.abs(c1.b - c2.b) < 0.03
        }

        function shoot(tag) {
            const dir = testHelper.outputDir()
            const image = grabImage(page)
            if (dir !== "")
                image.save(dir + "/windows_" + tag + ".png")
            if (dir !== "")
                testHelper.grabWindow(combo.popupWindow, dir + "/combolist_" + tag + ".png")
            return image
        }

        function prepare() {
            names.setSelection(1)
            names.addSelection(3)
            list.forceActiveFocus()
            list.currentIndex = 3
            dialog.open()
            box.open()
            tryCompare(dialog, "opacity", 1)
            mouseClick(combo.baseControl)
            tryCompare(combo.popupWindow, "visible", true)
            wait(200)
            // Points at a scroll view's arrow so its handle shows.
            mouseMove(scroller.downButton, 6, 6)
            wait(200)
        }

        function test_shots_data() {
            return [
                { tag: "light_en", dark: false, ja: false },
                { tag: "dark_en", dark: true, ja: false },
                { tag: "light_ja", dark: false, ja: true },
                { tag: "dark_ja", dark: true, ja: true }
            ]
        }

        function test_shots(data) {
            if (data.dark)
                testPalette.useDark()
            else
                testPalette.useLight()
            verify(testHelper.useJapanese(data.ja))
            prepare()
            compare(findChild(list, "noDataLabel").text, data.ja ? "データがありません" : "No Data")
            compare(box.title, data.ja ? "無題" : "Untitled")

            const image = shoot(data.tag)
            // The dialog's panel between its title and its buttons takes the window colour.
            const panel = dialog.contentItem
            const p = panel.mapToItem(page, panel.width - 20, panel.height / 2)
            verify(same(image.pixel(p.x, p.y), dialog.palette.window),
                   "dialog panel " + image.pixel(p.x, p.y) + " vs " + dialog.palette.window)
            // A selected row over the list's base is darker (light) or lighter (dark) than the base.
            const selectedRow = list.listView.itemAtIndex(1)
            const rp = selectedRow.mapToItem(page, selectedRow.width - 20, 6)
            const rowPixel = image.pixel(rp.x, rp.y)
            verify(!same(rowPixel, list.palette.base), "the selected row is tinted: " + rowPixel)
            // The scroll view's handle shows while its arrow is pointed at.
            verify(scroller.ScrollBar.vertical.contentItem.opacity > 0.9)
            // The combo list's frame is filled with the menu colour.
            const frame = findChild(combo.popupWindow.contentItem, "comboListFrame")
            const fp = frame.mapToItem(combo.popupWindow.contentItem, 4, frame.height / 2)
            const framePixel = testHelper.windowPixel(combo.popupWindow, fp.x, fp.y)
            verify(same(framePixel, combo.palette.menuBase), "list frame " + framePixel + " vs " + combo.palette.menuBase)

            combo.invisiblePopup.close()
            tryCompare(combo.popupWindow, "visible", false)
            dialog.close()
            box.close()
            tryCompare(dialog, "visible", false)
            testHelper.useJapanese(false)
            testPalette.useLight()
        }
    }
}
