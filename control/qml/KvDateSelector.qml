// Picks one calendar date between fromDate and toDate with three combo boxes (year, month, day), side by
// side in the order of the system's short date format, and Tab goes through them in that order. The month
// and day lists are rebuilt whenever the year or the month changes, so the chosen day always exists and
// lies within the bounds. Months count from 0 inside the control, as script dates do.
//
// Dates from native code arrive at UTC midnight and local dates at local times; every date is read
// through localParts(), so a bound or default coming from a QDate is never a day early west of UTC.
import QtQuick
import QtQuick.Layouts
import Korvanta.Control

Item {
    id: control

    property date fromDate: shiftedYear(new Date(), -1)
    property date toDate: shiftedYear(new Date(), 1)
    property var datePartsOrder: KvUtils.datePartsOrder()
    property date defaultDate: new Date()
    property var yearModel: [{ name: 2006, value: 2006 }]
    property var monthModel: [{ name: 7, value: 7 }]
    property var dayModel: [{ name: 10, value: 10 }]
    property int currentYearIndex: -1
    property int currentMonthIndex: -1
    property int currentDayIndex: -1
    readonly property date selectedDate: dateOfBoxes()

    // Y, M and D each placed once: the order from the format split at "/", or, where that names fewer
    // than three parts (dd.MM.yy), the order in which the format names them.
    readonly property var columnOrder: completeOrder(datePartsOrder)
    readonly property alias yearComboBox: yearItemComboBox
    readonly property alias monthComboBox: monthItemComboBox
    readonly property alias dayComboBox: dayItemComboBox

    implicitWidth: dateArea.implicitWidth
    implicitHeight: childrenRect.height

    function shiftedYear(d, years) {
        // 29 February in a year without one rolls over to 1 March, as script dates do.
        return new Date(d.getFullYear() + years, d.getMonth(), d.getDate(), d.getHours(), d.getMinutes(),
                        d.getSeconds(), d.getMilliseconds())
    }

    // Year, month (from 0) and day of a date: UTC parts for a UTC midnight (a QDate), local parts for
    // any other moment; null for an invalid date.
    function localParts(d) {
        if (d === undefined || d === null)
            return null
        const t = d instanceof Date ? d : new Date(d)
        if (isNaN(t.getTime()))
            return null
        if (t.getUTCHours() === 0 && t.getUTCMinutes() === 0 && t.getUTCSeconds() === 0 && t.getUTCMilliseconds() === 0)
            return { year: t.getUTCFullYear(), month: t.getUTCMonth(), day: t.getUTCDate() }
        return { year: t.getFullYear(), month: t.getMonth(), day: t.getDate() }
    }

    function completeOrder(order) {
        const list = order ? Array.from(order) : []
        if (list.indexOf("Y") >= 0 && list.indexOf("M") >= 0 && list.indexOf("D") >= 0)
            return list
        return KvUtils.dateLettersOrder()
    }

    function columnOf(letter) {
        if (!datePartsOrder)
            return "YMD".indexOf(letter)
        return columnOrder.indexOf(letter)
    }

    function dateOfBoxes() {
        const y = entryValue(yearModel, yearItemComboBox.currentIndex)
        const m = entryValue(monthModel, monthItemComboBox.currentIndex)
        const d = entryValue(dayModel, dayItemComboBox.currentIndex)
        if (y === undefined || m === undefined || d === undefined)
            return new Date(NaN)
        return new Date(y, m, d)
    }

    function entryValue(model, index) {
        if (!model || index < 0 || index >= model.length || !model[index])
            return undefined
        return model[index].value
    }

    function getIndexFromModel(model, value) {
        if (!model)
            return -1
        for (let i = 0; i < model.length; ++i) {
            if (model[i] && model[i].value === value)
                return i
        }
        return -1
    }

    function getWidth(metrics, model) {
        let widest = 0
        if (model) {
            measure.font = metrics && metrics.font ? metrics.font : Application.font
            for (let i = 0; i < model.length; ++i) {
                measure.text = String(model[i].name)
                widest = Math.max(widest, measure.advanceWidth)
            }
        }
        return widest + 42
    }

    // The native name objects are copied into plain entries and deleted at once.
    function copyEntries(list, first, last) {
        const entries = []
        for (let i = 0; i < list.length; ++i) {
            const value = list[i].value
            if (value >= first && value <= last)
                entries.push({ name: list[i].name, value: value })
        }
        KvUtils.removeAll(list)
        return entries
    }

    // Index of the remembered value in the new list; else its last entry when the value lies beyond it,
    // else its first.
    function keptIndex(model, remembered) {
        if (model.length === 0)
            return -1
        const at = getIndexFromModel(model, remembered)
        if (at >= 0)
            return at
        if (remembered !== undefined && remembered > model[model.length - 1].value)
            return model.length - 1
        return 0
    }

    function assignYearModel() {
        const from = localParts(fromDate)
        const to = localParts(toDate)
        if (!from || !to)
            yearModel = []
        else
            yearModel = copyEntries(KvUtils.yearFullNames(new Date(from.year, 0, 1), new Date(to.year, 0, 1)), from.year, to.year)
        Qt.callLater(assignMonthModel)
    }

    function assignMonthModel() {
        const remembered = entryValue(monthModel, monthItemComboBox.currentIndex)
        const names = KvUtils.monthFullNames()
        let first = 0
        let last = 11
        const year = entryValue(yearModel, yearItemComboBox.currentIndex)
        const from = localParts(fromDate)
        const to = localParts(toDate)
        if (year !== undefined) {
            if (from && year === from.year)
                first = from.month
            if (to && year === to.year)
                last = to.month
        }
        const entries = []
        for (let m = first; m <= last; ++m)
            entries.push({ name: names[m], value: m })
        monthModel = entries
        monthItemComboBox.currentIndex = keptIndex(entries, remembered)
        Qt.callLater(assignDayModel)
    }

    function assignDayModel() {
        if (currentYearIndex < 0 || currentMonthIndex < 0 || !yearModel || !monthModel
                || yearModel.length === 0 || monthModel.length === 0)
            return
        const year = entryValue(yearModel, currentYearIndex)
        const month = entryValue(monthModel, currentMonthIndex)
        if (year === undefined || month === undefined)
            return
        const remembered = entryValue(dayModel, dayItemComboBox.currentIndex)
        const from = localParts(fromDate)
        const to = localParts(toDate)
        let first = 1
        let last = 31
        if (from && year === from.year && month === from.month)
            first = from.day
        if (to && year === to.year && month === to.month)
            last = to.day
        const entries = copyEntries(KvUtils.dayOfMonthFullNames(new Date(year, month, 1)), first, last)
        dayModel = entries
        dayItemComboBox.currentIndex = keptIndex(entries, remembered)
    }

    function selectDefaultDate() {
        const wanted = localParts(defaultDate)
        if (!wanted)
            return
        yearItemComboBox.currentIndex = getIndexFromModel(yearModel, wanted.year)
        currentYearIndex = yearItemComboBox.currentIndex
        assignMonthModel()
        monthItemComboBox.currentIndex = getIndexFromModel(monthModel, wanted.month)
        currentMonthIndex = monthItemComboBox.currentIndex
        assignDayModel()
        dayItemComboBox.currentIndex = getIndexFromModel(dayModel, wanted.day)
    }

    onCurrentYearIndexChanged: Qt.callLater(assignMonthModel) // qmllint disable type
    onCurrentMonthIndexChanged: Qt.callLater(assignDayModel) // qmllint disable type

    // Tab follows the boxes' order among their siblings, not their columns: the boxes are put in the order
    // they show in.
    function orderTabChain() {
        const cells = []
        cells[columnOf("Y")] = yearItem
        cells[columnOf("M")] = monthItem
        cells[columnOf("D")] = dayItem
        KvUtils.stackInOrder(cells)
    }

    onColumnOrderChanged: orderTabChain()

    Component.onCompleted: {
        orderTabChain()
        assignYearModel()
        // The month and day lists are built in the next turns of the event loop; the default date is
        // selected after them, and a user may still set defaultDate meanwhile.
        Qt.callLater(function () { Qt.callLater(control.selectDefaultDate) }) // qmllint disable type
    }

    TextMetrics {
        id: measure
    }

    GridLayout {
        id: dateArea
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        columnSpacing: 8
        rows: 1

        Column {
            id: yearItem
            Layout.row: 0
            Layout.column: control.columnOf("Y")
            spacing: 5
            width: Math.max(yearLabel.implicitWidth, yearItemComboBox.implicitWidth)

            KvLabel {
                id: yearLabel
                text: qsTr("Year")
            }
            KvComboBox {
                id: yearItemComboBox
                objectName: "yearComboBox"
                model: control.yearModel
                textRole: "name"
                valueRole: "value"
                onCurrentIndexChanged: control.currentYearIndex = currentIndex
                onModelChanged: implicitWidth = control.getWidth(textMetrics, model)
            }
        }

        Column {
            id: monthItem
            Layout.row: 0
            Layout.column: control.columnOf("M")
            spacing: 5
            width: Math.max(monthLabel.implicitWidth, monthItemComboBox.implicitWidth)

            KvLabel {
                id: monthLabel
                text: qsTr("Month")
            }
            KvComboBox {
                id: monthItemComboBox
                objectName: "monthComboBox"
                model: control.monthModel
                textRole: "name"
                valueRole: "value"
                onCurrentIndexChanged: control.currentMonthIndex = currentIndex
                onModelChanged: implicitWidth = control.getWidth(textMetrics, model)
            }
        }

        Column {
            id: dayItem
            Layout.row: 0
            Layout.column: control.columnOf("D")
            spacing: 5
            width: Math.max(dayLabel.implicitWidth, dayItemComboBox.implicitWidth)

            KvLabel {
                id: dayLabel
                text: qsTr("Day")
            }
            KvComboBox {
                id: dayItemComboBox
                objectName: "dayComboBox"
                model: control.dayModel
                textRole: "name"
                valueRole: "value"
                onCurrentIndexChanged: control.currentDayIndex = currentIndex
                onModelChanged: implicitWidth = control.getWidth(textMetrics, model)
            }
        }
    }
}
