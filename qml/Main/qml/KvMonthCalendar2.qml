// The side month calendar: a list of square month pages over the window's month model (kvcmonth), each
// with its title, the week-day row in the configured week order and the month's date cells. It keeps no
// data of its own: the current page is the list's current row, dates and marks live in the models.
import QtQuick
import Korvanta.Control
import OrvaCommon

KvCalendarBase {
    id: control

    property alias orientation: listView.orientation
    readonly property alias view: listView
    readonly property real calendarWidth: listView.orientation === ListView.Vertical ? control.width : control.height
    readonly property real calendarHeight: listView.orientation === ListView.Horizontal ? control.height : control.width
    // A page's length along the list: its square side, but never so short that filling the list would
    // build every month at once, as pages of no size do while the calendar is being laid out.
    readonly property real pageExtent: listView.orientation === ListView.Vertical
                                       ? Math.max(control.calendarHeight, 1, listView.height / 8)
                                       : Math.max(control.calendarWidth, 1, listView.width / 8)
    palette: KvPalette {}
    // Set for good the first time the calendar has a size.
    property bool sized: false
    onWidthChanged: control.noteSize()
    onHeightChanged: control.noteSize()
    Component.onCompleted: control.noteSize()

    function noteSize() {
        if (!control.sized && control.width > 0 && control.height > 0)
            control.sized = true
    }

    // Context objects, read once here and handed to the pages and cells.
    readonly property var manager: typeof kvcmgr !== "undefined" ? kvcmgr : null
    readonly property var monthModel: typeof kvcmonth !== "undefined" ? kvcmonth : null
    readonly property var settings: typeof config !== "undefined" ? config : null
    readonly property int firstDayOfWeek: {
        const day = control.manager ? control.manager.firstDayOfWeek : 7
        return day >= 1 && day <= 6 ? day : 7
    }
    readonly property int lastDayOfWeek: control.manager ? control.manager.lastDayOfWeek
                                                         : (control.firstDayOfWeek === 1 ? 7 : control.firstDayOfWeek - 1)
    readonly property int settingsFirstDayOfWeek: control.settings ? control.settings.firstDayOfWeek : 7
    readonly property color currentPageBarColor: control.darkTheme ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(0, 0, 0, 0.7)
    // The day numbers' font, measured once for every cell.
    readonly property alias dayFontMetrics: dayMetrics
    // The month menu (the window's edit commands), made on its first use as a child of the calendar, so
    // that popup(x, y) takes the calendar's coordinates.
    property var contextMenu: null

    // Each request runs in a later turn of the event loop, every one in order (a closure per call keeps
    // Qt.callLater from folding them into one); a date no month holds leaves the current page alone.
    function moveToDate(date) {
        Qt.callLater(function() { // qmllint disable type
            if (control)
                control.showMonthOf(date)
        })
    }

    function moveToToday() {
        control.moveToDate(new Date())
    }

    function showMonthOf(date) {
        if (!control.monthModel)
            return
        const row = control.monthModel.indexOf(date)
        if (row < 0)
            return
        listView.currentIndex = row
        listView.positionViewAtIndex(row, ListView.Beginning)
    }

    // Places the month menu where the controller puts it on the screen, else opens it where it last was.
    function showContextMenu() {
        if (!control.contextMenu)
            control.contextMenu = contextMenuComponent.createObject(control)
        const menu = control.contextMenu
        const rect = control.manager ? control.manager.calcContextMenuPosition(menu) : Qt.rect(0, 0, 0, 0)
        if (rect.width > 0 && rect.height > 0) {
            const point = control.mapFromGlobal(rect.x, rect.y)
            menu.width = rect.width
            menu.height = rect.height
            menu.popup(point.x, point.y)
        } else {
            menu.open()
        }
    }

    // Weekday (1 Monday to 7 Sunday) at a position of the configured week.
    function weekdayAt(position: int): int {
        return (control.firstDayOfWeek - 1 + position) % 7 + 1
    }

    Component {
        id: contextMenuComponent
        ScdMonthContextMenu {}
    }

    FontMetrics {
        id: dayMetrics
        font.pixelSize: 11
    }

    Connections {
        target: control.monthModel
        function onMoveToDate(date) { control.moveToDate(date) }
        function onMoveToToday() { control.moveToToday() }
    }

    ListView {
        id: listView
        objectName: "monthList"
        anchors.fill: parent
        clip: true
        // Pages are made once the calendar has a size: pages made before it would have none, and the
        // list would place its first moves by their false average length.
        model: control.sized ? control.monthModel : null
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: 0
        highlightMoveDuration: 500
        highlightMoveVelocity: -1
        reuseItems: true
        // The neighbours of the shown pages are kept ready for a paging scroll; others are built when
        // they come into view (a page is some three hundred items).
        cacheBuffer: Math.trunc(control.pageExtent)
        boundsBehavior: Flickable.StopAtBounds

        delegate: KvMonthPage {
            calendar: control
            width: listView.orientation === ListView.Horizontal ? control.pageExtent : control.calendarWidth
            height: listView.orientation === ListView.Vertical ? control.pageExtent : control.calendarHeight
            current: index === listView.currentIndex
        }
    }
}
