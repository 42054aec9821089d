#pragma once
// The list model of one month page of the side month calendar: one cell per date shown on the page, from
// the first day of the week on or before the 1st to the last day of the week on or after the month's end.
// The cells show the dates of the Date kind's container, whose focus and selection they share.

#include "kvdefs.h"

#include <QAbstractListModel>
#include <QCalendar>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QPointer>

class KvDateInfo;
class KvDateInfoContainer;

class KvCalendarGridModel : public QAbstractListModel {
    Q_OBJECT
public:
    KvCalendarGridModel(QDate month, QObject* parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QDate month() const { return m_month; }
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& locale);

    Q_INVOKABLE void focus(QDate date);
    Q_INVOKABLE void select(QDate date);
    Q_INVOKABLE void toggleSelection(QDate date);
    Q_INVOKABLE void selectRange(QDate date);
    Q_INVOKABLE void selectAllDaysInMonth();
    Q_INVOKABLE void deselectAllDaysInMonth();

    // Days of the month (1st to last) whose date info is not selected; daysInMonth gets the month's length.
    qsizetype unselectedDayCount(qsizetype* daysInMonth = nullptr) const;
    // The cell of a date; -1 when the page does not show it. Constant time: the cells are consecutive days.
    qsizetype cellIndexOf(QDate date) const;
    void addContainer(KvDateInfoContainer* container);
    void rebuild();

private slots:
    void onFocusedChanged(QDate date, bool focused, KvDefs::DateInfoTypes type);
    void onSelectedChanged(QDate date, KvDefs::DateInfoTypes type);
    void onUrlsCountChanged(QDate date, qsizetype count);
    void onActionsCountChanged(QDate date, qsizetype count);
    void onTimeInfoCountChanged(QDate date, qsizetype count);
    void onDefaultTimeInfoChanged(QDate date);
    void onScheduleTypeChanged(
        QDate date, KvDefs::ScheduleTypes scheduleType, KvDefs::DateInfoTypes dateType);
    void onHolidayNameUpdated(QDate date, KvDefs::DateInfoTypes dateType);

private:
    KvDateInfoContainer* dates() const;
    KvDateInfo* dateInfoOfCell(qsizetype cell) const;
    void cellChanged(QDate date, const QList<int>& roles);

    QMap<int, QPointer<KvDateInfoContainer>> m_containers;
    QDate m_month;
    QDate m_firstCellDate; // the date of cell 0
    QList<qsizetype> m_cells; // cell number to the row of its date in the Date container (-1: no row)
    QLocale m_locale;
    QCalendar m_calendar;
};
