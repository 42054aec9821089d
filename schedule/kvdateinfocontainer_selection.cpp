// The date selection and focus of a container.
#include "kvdateinfocontainer.h"

// A row without an info is skipped silently, so callers can pass stored rows without checking
// them.
void KvDateInfoContainer::setRowSelected(qsizetype row, bool selected)
{
    if (KvDateInfo* info = dateInfoAt(row))
        info->setSelected(selected);
}

// Makes `date` the only selected date. The focus is not touched; callers that want it moved call
// focusDate themselves.
void KvDateInfoContainer::selectDate(QDate date)
{
    // The flags go first, because the map is the only record of which rows carry them.
    for (auto it = m_selection.selectedDates.cbegin(); it != m_selection.selectedDates.cend(); ++it)
        setRowSelected(it.key(), false);
    m_selection.selectedDates.clear();
    m_selection.selectionOrder.clear();
    const qsizetype row = indexOf(date);
    // A date outside the container leaves the selection empty rather than restoring the old one.
    if (row < 0 || !dateInfoAt(row))
        return;
    setRowSelected(row, true);
    m_selection.selectedDates.insert(row, date);
    m_selection.selectionOrder.append(row);
}

void KvDateInfoContainer::focusDate(QDate date)
{
    KvDateInfo* previous = dateInfo(m_selection.focusedDate);
    // Focusing the focused date again is no loss of focus: the views clear a date's slot selections when
    // it loses the focus, which would undo a selection made just before (a new whole-day slot). The focus
    // is only announced again, so the views still move to the date.
    if (previous && previous->focused() && previous == dateInfo(date)) {
        emit focusedChanged(date, true, m_type);
        return;
    }
    if (previous)
        previous->setFocused(false);
    // focusedDate only takes a date that has an info here, so a failed lookup leaves the stored
    // date as it was.
    if (KvDateInfo* info = dateInfo(date)) {
        info->setFocused(true);
        m_selection.focusedDate = date;
    }
}

// Selects every row between the focused date and `to`, in either direction. The focused date is
// the anchor and keeps the focus, so a repeated call with another `to` stretches or shrinks the
// same range.
void KvDateInfoContainer::selectRange(QDate to)
{
    if (m_selection.selectedDates.isEmpty()) {
        selectDate(to);
        focusDate(to);
        return;
    }
    if (m_selection.selectedDates.size() == 1 && m_selection.selectedDates.first() == to)
        return;
    for (auto it = m_selection.selectedDates.cbegin(); it != m_selection.selectedDates.cend(); ++it)
        setRowSelected(it.key(), false);
    m_selection.selectedDates.clear();
    m_selection.selectionOrder.clear();
    const qsizetype f = indexOf(m_selection.focusedDate);
    const qsizetype t = indexOf(to);
    for (qsizetype row = std::min(f, t); row <= std::max(f, t); ++row) {
        // A date that is not found gives a negative row. With f = -1 and t = 2 the loop starts at
        // -1 and selects rows 0 to 2.
        if (row < 0)
            continue;
        KvDateInfo* info = dateInfoAt(row);
        if (!info)
            continue;
        info->setSelected(true);
        m_selection.selectedDates.insert(row, info->date());
        m_selection.selectionOrder.append(row);
    }
    // The anchor has to end up last. For f = 2, t = 4 the rows are appended as 2, 3, 4 and
    // reversed to 4, 3, 2; for f = 4, t = 2 the ascending order already ends with 4.
    if (f < t)
        std::reverse(m_selection.selectionOrder.begin(), m_selection.selectionOrder.end());
    emit dateSelectionRangeChanged(m_type);
}

// The anchor is focused and selected first, because selectRange reads it from focusedDate and, on
// an empty selection, would select `to` alone.
void KvDateInfoContainer::selectRangeFrom(QDate anchor, QDate to)
{
    focusDate(anchor);
    selectDate(anchor);
    selectRange(to);
}

void KvDateInfoContainer::toggleSelection(QDate date)
{
    const qsizetype row = indexOf(date);
    if (row < 0 || !dateInfoAt(row))
        return;
    if (m_selection.selectedDates.contains(row)) {
        // The last selected date cannot be toggled off. This also guarantees that
        // selectionOrder.last() below has an element.
        if (m_selection.selectedDates.size() == 1)
            return;
        m_selection.selectedDates.remove(row);
        m_selection.selectionOrder.removeAll(row);
        setRowSelected(row, false);
        // The focus falls back to the most recent remaining date: with order 3, 5, 4, toggling row
        // 4 off focuses the date of row 5.
        focusDate(m_selection.selectedDates.value(m_selection.selectionOrder.last()));
        return;
    }
    m_selection.selectedDates.insert(row, date);
    m_selection.selectionOrder.append(row);
    setRowSelected(row, true);
    focusDate(date);
}

void KvDateInfoContainer::deselectRange(QDate from, QDate to)
{
    qsizetype a = indexOf(from);
    if (a < 0)
        a = 0;
    const qsizetype b = indexOf(to);
    const qsizetype focusedRow = indexOf(m_selection.focusedDate);
    bool focusRemoved = false;
    // The loop works on a copy of the keys, since it removes entries from the map.
    const QList<qsizetype> selectedRows = m_selection.selectedDates.keys();
    for (qsizetype row : selectedRows) {
        if (row < a || row > b)
            continue;
        setRowSelected(row, false);
        m_selection.selectedDates.remove(row);
        m_selection.selectionOrder.removeAll(row);
        if (row == focusedRow)
            focusRemoved = true;
    }
    // The focus moves only if its own row was deselected and another selected date can take it.
    if (focusRemoved && !m_selection.selectionOrder.isEmpty())
        focusDate(m_selection.selectedDates.value(m_selection.selectionOrder.last()));
    emit dateSelectionRangeChanged(m_type);
}

void KvDateInfoContainer::clearDateSelections()
{
    for (auto it = m_selection.selectedDates.cbegin(); it != m_selection.selectedDates.cend(); ++it) {
        if (KvDateInfo* info = dateInfoAt(it.key())) {
            info->setSelected(false);
            info->setFocused(false);
        }
    }
    m_selection.clear();
}

void KvDateInfoContainer::setDateSelection(const KvDateSelection& selection)
{
    if (selection == m_selection)
        return;
    // The old selection is cleared before the assignment, while m_selection still names the rows
    // whose flags must go.
    clearDateSelections();
    m_selection = selection;
    for (auto it = m_selection.selectedDates.cbegin(); it != m_selection.selectedDates.cend(); ++it)
        setRowSelected(it.key(), true);
    // The focus is looked up by date, whereas the selected rows are restored by index.
    if (KvDateInfo* focused = dateInfo(m_selection.focusedDate))
        focused->setFocused(true);
}

KvDateInfo* KvDateInfoContainer::focusedDateInfo() const
{
    return dateInfo(m_selection.focusedDate);
}

// Blank infos are left out, so the result can be smaller than selectedDates.
QMap<qsizetype, KvDateInfo*> KvDateInfoContainer::selectedDateInfos() const
{
    QMap<qsizetype, KvDateInfo*> infos;
    for (auto it = m_selection.selectedDates.cbegin(); it != m_selection.selectedDates.cend(); ++it) {
        KvDateInfo* info = dateInfoAt(it.key());
        if (info && !info->isBlank())
            infos.insert(it.key(), info);
    }
    return infos;
}

qsizetype KvDateInfoContainer::selectedDateInfoCount() const
{
    return selectedDateInfos().size();
}

qsizetype KvDateInfoContainer::selectedTimeInfoCount() const
{
    qsizetype count = 0;
    const QMap<qsizetype, KvDateInfo*> infos = selectedDateInfos();
    // A selected whole-day slot counts as one more: a date with two selected slots and its
    // whole-day slot adds 3.
    for (const KvDateInfo* info : infos)
        count += info->timeInfoSelectionCount() + (info->defaultTimeInfoSelected() ? 1 : 0);
    return count;
}

QMap<qsizetype, KvDateInfo> KvDateInfoContainer::selectedDateInfoCopies() const
{
    QMap<qsizetype, KvDateInfo> copies;
    const QMap<qsizetype, KvDateInfo*> infos = selectedDateInfos();
    for (auto it = infos.cbegin(); it != infos.cend(); ++it)
        copies.insert(it.key(), *it.value());
    return copies;
}
