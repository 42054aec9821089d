#pragma once
// The strip of month pages of the side month calendar: one row per whole month of the loaded range, each
// carrying the grid model of that month's page. Only the Date kind's container is shown.

#include "kvcalendarmodel.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QPointer>

class KvCalendarGridModel;

class KvCalendarMonthModel : public KvCalendarModel {
    Q_OBJECT
    Q_MOC_INCLUDE("kvcalendargridmodel.h")
public:
    explicit KvCalendarMonthModel(QObject* parent = nullptr);
    ~KvCalendarMonthModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    Q_INVOKABLE int indexOf(QDate date) const;
    KvCalendarGridModel* gridModel(QDate date) const;
    // Stores the container without following its rows: the pages follow the Date container themselves.
    void addContainer(KvDateInfoContainer* container) override;
    // Builds a page per month of the Date container's rows. The pages are made (with the event loop
    // turning between them) before the model resets, so nothing reaches the model while it resets; a
    // rebuild asked for meanwhile runs once the current one is done.
    void rebuild();
    bool isRebuilding() const { return m_rebuilding; }

public slots:
    void onMoveToDate(QDate date);
    void onMoveToToday();

signals:
    void moveToDate(QDate date);
    void moveToToday();

private:
    QList<QPair<QDate, KvCalendarGridModel*>> buildPages();

    QList<QPair<QDate, KvCalendarGridModel*>> m_months;
    bool m_rebuilding = false;
    bool m_rebuildAgain = false;
};
