#pragma once
// The date selection of one date-info container: the selected rows with their dates, the rows in the
// order they were selected (the last one is the most recent, or the anchor of a range) and the focused
// date. A copyable value kept by undo commands and the calendar manager's view state.

#include <QDate>
#include <QList>
#include <QMap>
#include <QMetaType>

class KvDateSelection {
public:
    QMap<qsizetype, QDate> selectedDates;
    QList<qsizetype> selectionOrder;
    QDate focusedDate;

    bool isEmpty() const { return selectedDates.isEmpty(); }
    void clear()
    {
        selectedDates.clear();
        selectionOrder.clear();
        focusedDate = QDate();
    }
    bool operator==(const KvDateSelection& other) const
    {
        return focusedDate == other.focusedDate && selectedDates == other.selectedDates
            && selectionOrder == other.selectionOrder;
    }
    bool operator!=(const KvDateSelection& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(KvDateSelection)
