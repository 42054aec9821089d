#pragma once
// The controller of one main window: owns the calendar model, the date-info containers (one per kind of
// day), the undo stack, the holiday database handle and the pending dialog callbacks, and stands between
// the window's documents and the schedule data.

#include "kvactiontable.h"
#include "kvcalendarmodel.h"
#include "kvcallbackinfo.h"
#include "kvdateselection.h"
#include "kvdefs.h"
#include "kvholidaydatabase.h"
#include "kvundo.h"

#include <QDialogButtonBox>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

class KvDateInfo;
class KvDateInfoContainer;
class KvTimeModel;
class QCborStreamReader;
class QQmlEngine;
#include <QUndoCommand>

class KvCalendarManager : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("kvdateinfo.h")
    Q_MOC_INCLUDE("kvtimemodel.h")
    Q_PROPERTY(KvDefs::ViewTypes viewType READ viewType NOTIFY viewTypeChanged)

public:
    // The view state every undo command keeps and restores.
    struct ViewSet {
        KvDefs::ViewTypes viewType = KvDefs::View_Week;
        KvDefs::DateInfoTypes dateType = KvDefs::DIT_Date;
        KvDateSelection selection;
    };

    KvCalendarManager(QQmlEngine* engine, const QString& scheduleFilePath, QObject* parent = nullptr);
    ~KvCalendarManager() override;

    QString scheduleUrl() const { return m_scheduleUrl; }
    void setScheduleUrl(const QString& url);
    KvDefs::ViewTypes viewType() const { return m_viewType; }
    KvUndo* undoStack() const { return m_undo; }
    KvHoliday::Database& holidayDatabase() { return m_holidayDatabase; }

    // Creates the four containers (Date, Holiday, DayOfWeek, Default), wires them to this manager and to
    // each other and hands them to the calendar model.
    void createDateInfoContainers();
    KvDateInfoContainer* getDateInfoContainer(KvDefs::DateInfoTypes type) const;

    Q_INVOKABLE KvCalendarModel* getCalendarModel() { return &m_calendarModel; }
    KvDateInfo* getDateInfo(QDate date, int typeMask) const;
    Q_INVOKABLE KvTimeModel* getTimeModel(QDate date, int typeMask = KvDefs::DIT_All) const;

    ViewSet currentViewSet() const;
    void restoreViewSet(const ViewSet& viewSet);

    QMap<QDate, QString> getHolidayNames(QDate fromDate, QDate toDate);
    QMap<QDate, QString> getHolidayNamesThreshold(QDate date, bool isAfter, bool includeDate = true);
    QMap<QDate, QString> getHolidayNamesAfterDate(QDate afterDate, bool includeDate = true);

    static QVariant cborToVariant(QCborStreamReader& reader);

public slots:
    void pushUndoCommand(QUndoCommand* command);
    void updateScheduleType(KvDateInfo* info);
    void checkMenuEnabled();
    void openDialogWithCallback(const QString& title, const QString& message,
        QDialogButtonBox::StandardButtons buttons, KvDefs::IconType iconType, const KvCallbackInfo& info,
        int textFormat = 0);
    void onDialogResultRecieved(ulong id, int buttonRole);

signals:
    void aboutToDelete(QObject* object);
    void scheduleUrlChanged(QString url);
    void holidayNamesUpdated();
    void firstDayOfWeekChanged(Qt::DayOfWeek firstDay);
    void viewTypeChanged();
    // The window's undo stack can undo (whatever item is activated): the schedule counts as modified.
    void canMainUndoChanged(bool enabled);
    void timeInfoAboutToDelete(QObject* object);
    void timeInfoDestroyed(QObject* object);
    void moveToDate(QDate date);
    void requestToOpenDialog(QString title, QString message, QDialogButtonBox::StandardButtons buttons,
        QString iconType, ulong uniqueId = 0, int textFormat = 0);

private:
    void connectDateInfoContainer(KvDateInfoContainer* container);
    KvDefs::ScheduleTypes effectiveScheduleType(const KvDateInfo* info) const;
    void setViewTypeValue(KvDefs::ViewTypes type);

    QMap<KvDefs::DateInfoTypes, KvDateInfoContainer*> m_containers;
    KvCalendarModel m_calendarModel;
    QQmlEngine* m_engine = nullptr;
    QLocale m_locale;
    KvDefs::ViewTypes m_viewType = KvDefs::View_Week;
    KvUndo* m_undo = nullptr;
    QString m_scheduleUrl;
    KvHoliday::Database m_holidayDatabase;
    QMap<ulong, KvCallbackInfo> m_pendingCallbacks;
    Qt::DayOfWeek m_firstDayOfWeek = Qt::Sunday;
};
