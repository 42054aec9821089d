// The icon of the schedule that applies to a date: a weekday schedule (the weekday's place in the
// configured week), the holiday schedule, the default schedule or none. A date with slots of its own
// shows nothing. One image is made and recoloured by kind and theme; its tool tip is made only while the
// pointer rests on it.
import QtQuick
import Korvanta.Control
import OrvaCommon

Item {
    id: root

    property var dateInfo: null
    readonly property int dateType: root.dateInfo ? root.dateInfo.type : DateInfoDefs.DIT_Date
    readonly property int dayOfWeek: root.dateInfo ? root.dateInfo.dayOfWeek : 7
    readonly property int scheduleType: root.dateInfo ? root.dateInfo.scheduleType : ScheduleDefs.SCT_Unknown
    property bool normalOpacity: true
    // A host's own palette, if it has one to share; else the application's colours. No palette is made
    // per icon: a month calendar shows some forty of them on every page.
    property var palette: null

    readonly property bool darkTheme: root.palette ? root.palette.isDarkTheme
                                                   : KvColor.lightnessFromColor(KvSystemPalette.text) > KvColor.darkThreshold
    readonly property color colorDayOfWeek: root.darkTheme ? "mediumaquamarine" : "seagreen"
    readonly property color colorBlank: root.palette ? root.palette.text : KvSystemPalette.text
    readonly property color colorHoliday: root.darkTheme ? "tomato" : "red"
    readonly property color colorDefault: root.darkTheme ? "lightsteelblue" : "navy"

    // The weekday's 1-based place in the week that starts at the configured first day; asked of the
    // controller on creation, when the weekday changes and when the first day of the week changes.
    property int dayOfWeekPosition: 1
    // What the icon shows now (read by tests and hosts that want to know without looking).
    readonly property alias iconUrl: image.iconUrl
    readonly property string toolTipText: root.toolTipFor(root.scheduleType, root.dayOfWeek, root.dateType)
    readonly property bool toolTipMade: toolTipLoader.item !== null
    readonly property bool toolTipShown: toolTipLoader.item !== null && toolTipLoader.item.visible // qmllint disable type

    width: 14
    height: 14
    visible: root.dateInfo !== null && root.dateInfo !== undefined

    function readDayOfWeekPosition() {
        const position = (typeof kvcmgr !== "undefined" && kvcmgr) ? kvcmgr.getDayOfWeekSequenceNumber(root.dayOfWeek) : 0
        root.dayOfWeekPosition = position > 0 ? position : 1
    }

    function imageFor(type: int, position: int): string {
        switch (type) {
        case ScheduleDefs.SCT_DayOfWeek:
            return "qrc:/images/dayofweek_%1.svg".arg(position)
        case ScheduleDefs.SCT_Blank:
            return "qrc:/images/blank_schedule.svg"
        case ScheduleDefs.SCT_Holiday:
            return "qrc:/images/holiday_schedule.svg"
        case ScheduleDefs.SCT_Default:
            return "qrc:/images/default_schedule.svg"
        }
        return ""
    }

    function colorFor(type: int): color {
        switch (type) {
        case ScheduleDefs.SCT_DayOfWeek:
            return root.colorDayOfWeek
        case ScheduleDefs.SCT_Holiday:
            return root.colorHoliday
        case ScheduleDefs.SCT_Default:
            return root.colorDefault
        }
        return root.colorBlank
    }

    // Each weekday sentence is a text of its own: the weekday is the date's own, not its place.
    function weekdayToolTip(day: int): string {
        switch (day) {
        case 1: return qsTr("Monday's schedule will be applied.")
        case 2: return qsTr("Tuesday's schedule will be applied.")
        case 3: return qsTr("Wednesday's schedule will be applied.")
        case 4: return qsTr("Thursday's schedule will be applied.")
        case 5: return qsTr("Friday's schedule will be applied.")
        case 6: return qsTr("Saturday's schedule will be applied.")
        case 7: return qsTr("Sunday's schedule will be applied.")
        }
        return ""
    }

    function toolTipFor(type: int, day: int, kind: int): string {
        switch (type) {
        case ScheduleDefs.SCT_DayOfWeek:
            return root.weekdayToolTip(day)
        case ScheduleDefs.SCT_Blank:
            return kind === DateInfoDefs.DIT_Date ? qsTr("No schedule assigned for this date.")
                                                  : qsTr("No schedule assigned for this day.")
        case ScheduleDefs.SCT_Holiday:
            return qsTr("Holiday's schedule will be applied.")
        case ScheduleDefs.SCT_Default:
            return qsTr("Default schedule will be applied.")
        }
        return ""
    }

    onDayOfWeekChanged: root.readDayOfWeekPosition()
    Component.onCompleted: root.readDayOfWeekPosition()

    Connections {
        target: (typeof kvcmgr !== "undefined" && kvcmgr) ? kvcmgr : null
        function onFirstDayOfWeekChanged() { root.readDayOfWeekPosition() }
    }

    KvIconImage {
        id: image
        objectName: "scheduleTypeImage"
        anchors.fill: parent
        iconUrl: root.imageFor(root.scheduleType, root.dayOfWeekPosition)
        iconColor: root.colorFor(root.scheduleType)
        visible: image.iconUrl !== ""
        opacity: root.normalOpacity ? 1.0 : 0.3

        HoverHandler {
            id: hover
        }
    }

    Loader {
        id: toolTipLoader
        active: hover.hovered && image.visible && root.toolTipText !== ""
        sourceComponent: KvToolTip {
            parent: image
            text: root.toolTipText
            visible: true
            Component.onCompleted: {
                if (root.palette)
                    palette = root.palette
            }
        }
    }
}
