import QtQuick
import QtTest
import Main

// The current date and time label: empty at first, the controller's clock texts one second later.
Item {
    id: top
    width: 300
    height: 100

    Component {
        id: labelComponent
        KvCurrentDateTimeLabel {}
    }

    TestCase {
        name: "CurrentDateTimeLabel"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_textAppearsAfterOneSecondAndFollowsTheClock() {
            const label = createTemporaryObject(labelComponent, top)
            compare(label.dateTimeStr, "")
            tryVerify(() => label.dateTimeStr !== "", 3000)
            // The minute may turn between the two reads.
            const expected = kvcmgr.todayString() + " " + kvcmgr.currentTimeString()
            tryVerify(() => label.dateTimeStr === kvcmgr.todayString() + " " + kvcmgr.currentTimeString(), 3000, expected)
            compare(label.label.text, label.dateTimeStr)
            compare(label.width, label.label.width)
            compare(label.height, label.label.height)
            verify(label.width > 20)
        }
    }
}
