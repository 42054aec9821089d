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
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QTime>
#include <QVariant>

class KvCalendarMonthModel;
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

    // Editing commands (kvcalendarmanager_edit.cpp).
    Q_INVOKABLE void createNewTimeItem(KvDefs::TimeInfoTypes type);
    Q_INVOKABLE void createNewTimeItem();
    Q_INVOKABLE bool addTimeInfo(QDate date, QTime from, QTime to, const QString& name, const QString& url);
    Q_INVOKABLE bool addTimeInfo(QDate date, QTime from, QTime to, const QString& name);
    Q_INVOKABLE bool addTimeInfo(QDate date, QTime from, QTime to);
    Q_INVOKABLE bool addTimeInfo(QDate date, QTime from);
    KvDateInfo* getDateInfo(QDate date) const;
    // Activates the slot at index of date (of the kind shown) without a QML item: a paste continues at
    // its end.
    void setActivatedItemByIndex(QDate date, qsizetype index);
    Q_INVOKABLE QRectF calcContextMenuPosition(QObject* menu) const;
    bool contextMenuRequestPending() const { return m_contextMenuRequestPending; }
    void setContextMenuRequestPending(bool pending) { m_contextMenuRequestPending = pending; }

    // The time-info clipboard "application/tavik-timeinfo" (kvcalendarmanager_clipboard.cpp): the bytes
    // of a copy of the given whole-day slot (null: none) and slots, copied from date.
    static QByteArray timeInfoClipboardData(
        QDate date, const KvTimeInfo* wholeDaySlot, const QList<KvTimeInfo*>& timeInfos);
    Q_INVOKABLE void copyTextToClipboard(const QString& text);

    // Data folders offered to the slot editor (kvcalendarmanager_paths.cpp).
    Q_INVOKABLE QString correctDataFolderPath(const QString& path) const;
    Q_INVOKABLE QString defaultDataFolderPath() const;
    Q_INVOKABLE static QString removePrefix(const QString& str, const QString& prefix, bool ignoreCase = true);

public slots:
    void pushUndoCommand(QUndoCommand* command);
    void updateScheduleType(KvDateInfo* info);
    void checkMenuEnabled();
    void openDialogWithCallback(const QString& title, const QString& message,
        QDialogButtonBox::StandardButtons buttons, KvDefs::IconType iconType, const KvCallbackInfo& info,
        int textFormat = 0);
    void onDialogResultRecieved(ulong id, int buttonRole);
    void selectAll();
    void deselectAll();
    void remove();
    void onDeleteKeyPressed();
    void undo();
    void redo();
    void moveToSelectedTime();
    void openContextMenu(QPoint pos);
    void closeContextMenu();
    void copy();
    void cut();
    void paste();
    void pasteAsIs();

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

    void requestMoveToVerticalCenter(QTime time);
    void selectAllOnItemInTimeItemEditor();
    void undoOnItemInTimeItemEditor();
    void redoOnItemInTimeItemEditor();
    void copyOnItemInTimeItemEditor();
    void cutOnItemInTimeItemEditor();
    void pasteOnItemInTimeItemEditor();
    void closeContextMenuRequested();
    // Edit states shared with the item activation.
    void canUndoChanged(bool enabled);
    void canRedoChanged(bool enabled);
    void canRemoveChanged(bool enabled);
    void canSelectAllChanged(bool enabled);
    void canDeselectAllChanged(bool enabled);
    void canPasteChanged(bool enabled);
    void canPasteAsIsChanged(bool enabled);
    void showTimeItemEditorRequested(KvTimeInfo* timeInfo, QPoint mousePos, bool withoutTtimeMode);

private slots:
    void onClipboardDataChanged();

private:
    // What the editing commands and the clipboard read of the activated item and the last pressed view.
    bool editorActive() const;
    QString activatedItemType() const;
    void removeSelectedTimeInfos();
    void copyTimeInfos();
    void pasteTimeInfos(bool asIs);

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
    // The item the user last activated ("controlType", "type", "date", "index", "minutesAtPressed",
    // "object") and the view that received the last mouse press.
    QVariantMap m_activatedItem;
    QString m_lastPressedViewId;
    KvCalendarMonthModel* m_monthModel = nullptr;
    bool m_contextMenuRequestPending = false;
};
