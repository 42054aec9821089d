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
#include "kvurlhistorymodel.h"

#include <QDialogButtonBox>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTime>
#include <QUrl>
#include <QVariant>
#include <functional>

class KvCalendarMonthModel;
class KvDateInfo;
class KvDateInfoContainer;
class KvTimeModel;
class QCborStreamReader;
class KvMainWindowInterface;
class KvTimeInfo;
class KvTriggerEditorManager;
class QQmlEngine;
class QWindow;
namespace KorvantaControl {
class KvWindowManipulator;
class KvFloatingWindow;
} // namespace KorvantaControl
class KvExecutableInfo;
class KvRemote;
class KvSearcher;
#include <QUndoCommand>

class KvCalendarManager : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("kvdateinfo.h")
    Q_MOC_INCLUDE("kvtimemodel.h")
    Q_MOC_INCLUDE("kvtimeinfo.h")
    Q_PROPERTY(KvDefs::ViewTypes viewType READ viewType WRITE setViewType NOTIFY viewTypeChanged)
    Q_PROPERTY(QString toTodayString READ toTodayString NOTIFY toTodayStringChanged)
    Q_PROPERTY(QString dayString READ dayString NOTIFY dayStringChanged)
    Q_PROPERTY(QString weekString READ weekString NOTIFY weekStringChanged)
    Q_PROPERTY(QString monthString READ monthString NOTIFY monthStringChanged)
    Q_PROPERTY(QString yearString READ yearString NOTIFY yearStringChanged)
    Q_PROPERTY(QLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(Qt::DayOfWeek firstDayOfWeek READ firstDayOfWeek NOTIFY firstDayOfWeekChanged FINAL)
    Q_PROPERTY(Qt::DayOfWeek lastDayOfWeek READ lastDayOfWeek NOTIFY lastDayOfWeekChanged FINAL)
    Q_PROPERTY(
        bool altKeyPressing READ altKeyPressing WRITE setAltKeyPressing NOTIFY altKeyPressingChanged FINAL)
    Q_PROPERTY(bool shiftKeyPressing READ shiftKeyPressing WRITE setShiftKeyPressing NOTIFY
            shiftKeyPressingChanged FINAL)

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

    Q_INVOKABLE QMap<QDate, QString> getHolidayNames(QDate fromDate, QDate toDate);
    Q_INVOKABLE QMap<QDate, QString> getHolidayNamesThreshold(
        QDate date, bool isAfter, bool includeDate = true);
    Q_INVOKABLE QMap<QDate, QString> getHolidayNamesAfterDate(QDate afterDate, bool includeDate = true);

    static QVariant cborToVariant(QCborStreamReader& reader);

    // Editing commands (kvcalendarmanager_edit.cpp).
    Q_INVOKABLE void createNewTimeItem(KvDefs::TimeInfoTypes type);
    Q_INVOKABLE void createNewTimeItem();
    Q_INVOKABLE bool addTimeInfo(QDate date, QTime from, QTime to, const QString& name, const QString& url);
    Q_INVOKABLE bool addTimeInfo(QDate date, QTime from, QTime to, const QString& name);
    Q_INVOKABLE bool addTimeInfo(QDate date, QTime from, QTime to);
    Q_INVOKABLE bool addTimeInfo(QDate date, QTime from);
    KvDateInfo* getDateInfo(QDate date) const;
    Q_INVOKABLE QRectF calcContextMenuPosition(QObject* menu) const;

    // The time-info clipboard "application/tavik-timeinfo" (kvcalendarmanager_clipboard.cpp): the bytes
    // of a copy of the given whole-day slot (null: none) and slots, copied from date.
    static QByteArray timeInfoClipboardData(
        QDate date, const KvTimeInfo* wholeDaySlot, const QList<KvTimeInfo*>& timeInfos);
    Q_INVOKABLE void copyTextToClipboard(const QString& text);

    // Data folders offered to the slot editor (kvcalendarmanager_paths.cpp).
    Q_INVOKABLE QString correctDataFolderPath(const QString& path) const;

    // Life of the schedule file in the window (kvcalendarmanager_file.cpp).
    bool openSchedule(const QString& path);
    bool saveAs(const QString& path);
    Q_INVOKABLE bool saveAll();
    // The one rule of the window's modified state (the "*" in its title, Save, "Confirm Save" at close and
    // Quit): the window holds something the file does not, because the undo stack stands away from the step
    // the file holds, or a remove-all deleted rows since the file was last opened or saved. Reported by
    // unsavedChangesChanged.
    bool hasUnsavedChanges() const;
    // The step just pushed leads to what the file holds (`true`: a save during an edit wrote the edit's
    // result before its step came), or no step of the undo stack leads there any more (`false`).
    void noteFileMatchesLastStep(bool matches);
    bool isMatchHolidays();
    bool updateHolidays();
    bool removeAllProceeded() const { return m_removeAllProceeded; }
    QString lastSaveError() const { return m_lastSaveError; }
    // What the user reads when saving to `path` failed: that nothing was saved, the file, and why (the
    // file or its folder refusing it, else the error met).
    // `full`: the write failed because the file could not grow.
    static QString saveFailureMessage(const QString& path, const QString& error, bool full = false);
    // Empty while the window's file is a readable schedule file; else why it is not.
    QString scheduleFileError() const { return m_openError; }
    // Reports scheduleFileError through openingScheduleFailed, as opening the file from the menu does.
    void reportScheduleFileError();
    void setRootItem(QQuickItem* item);
    QQuickItem* rootItem() const { return m_rootItem; }
    bool isClosing() const { return m_closing; }
    void setClosing(bool closing) { m_closing = closing; }
    bool isModalDialogOpen() const { return m_modalDialogOpen; }
    void setModalDialogOpen(bool open) { m_modalDialogOpen = open; }
    bool contextMenuRequestPending() const { return m_contextMenuRequestPending; }
    void setContextMenuRequestPending(bool pending) { m_contextMenuRequestPending = pending; }
    // True while a load or a remove-all runs behind the waiting screen (the actions are disabled then).
    bool isBusy() const { return m_busyDepth > 0; }
    KvUrlHistoryModel* urlHistoryModel() { return &m_urlHistory; }
    KvTriggerEditorManager* triggerEditorManager() const { return m_triggerEditorManager; }
    QString firstHistoryUrl() const;
    KvMainWindowInterface* mainWindow() const;
    Q_INVOKABLE QWindow* getMainWindowHandle() const;
    Q_INVOKABLE void setMainWindowAsParent(QWindow* window);
    Q_INVOKABLE KorvantaControl::KvWindowManipulator* getWindowManipulator();
    Q_INVOKABLE QString currentTimeString() const;

    // View state and navigation (kvcalendarmanager_view.cpp).
    void setViewType(KvDefs::ViewTypes type);
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& locale);
    Qt::DayOfWeek firstDayOfWeek() const;
    Qt::DayOfWeek lastDayOfWeek() const;
    QString toTodayString() const;
    QString dayString() const;
    QString weekString() const;
    QString monthString() const;
    QString yearString() const;
    QString lastPressedViewId() const { return m_lastPressedViewId; }
    qsizetype mainViewStackCount() const { return m_mainViewStack.size(); }
    Q_INVOKABLE KvDefs::DateInfoTypes calendarModelDateType() const;
    Q_INVOKABLE void changeMainViewModel(KvDefs::DateInfoTypes type, QDate sourceDate);
    Q_INVOKABLE KvDefs::DateInfoTypes getDateInfoType(KvDefs::ScheduleTypes type) const;
    Q_INVOKABLE void changeMainViewModelByCurrentTarget();
    Q_INVOKABLE void changeMainViewModelByStackBack();
    Q_INVOKABLE QDate currentDate() const { return m_currentDate; }
    Q_INVOKABLE QDate getFocusedDate() const;
    Q_INVOKABLE QDate dateContainerFocusedDate() const { return getFocusedDate(); }
    Q_INVOKABLE QDate getMinimumDate() const;
    Q_INVOKABLE QDate getMaximumDate() const;
    Q_INVOKABLE QDate getInvalidDate() const { return QDate(); }
    Q_INVOKABLE bool isDateValid(QDate date) const { return date.isValid(); }
    Q_INVOKABLE int getDaysInMonth(QDate date) const { return date.daysInMonth(); }
    Q_INVOKABLE QList<Qt::DayOfWeek> getDayOfWeekSequence(Qt::DayOfWeek firstDay) const;
    Q_INVOKABLE int getDayOfWeekSequenceNumber(Qt::DayOfWeek day) const;
    Q_INVOKABLE int getDayOfWeekSequenceNumberByDate(QDate date) const;
    Q_INVOKABLE QString todayString() const;
    Q_INVOKABLE QString getCalenderHeaderString(int year, int month) const;
    Q_INVOKABLE QString getYearMonthDayWeekShortName(QDate date) const;
    Q_INVOKABLE QString getDayOfWeekFullName(QDate date) const;

    // Triggers, the player and the tool windows (kvcalendarmanager_triggers.cpp,
    // kvcalendarmanager_toolwindows.cpp).
    KvDefs::ScheduleTypes effectiveScheduleType(const KvDateInfo* info) const;
    Q_INVOKABLE QVariantMap getScheduleInfo(QDateTime dateTime, bool useHolidayInSchedule = true);
    KorvantaControl::KvFloatingWindow* findDialog() const;
    KorvantaControl::KvFloatingWindow* scheduleChecker() const;
    KvSearcher* searcher() const;
    bool isProbingPlayer() const { return m_probingPlayer; }

    // Dialogs (kvcalendarmanager_dialog.cpp).
    Q_INVOKABLE int openMessageDialog(const QString& title, const QString& message);
    Q_INVOKABLE void openTestDialog();
    Q_INVOKABLE QString showDirectoryDialog(const QString& dirPath = QString());
    Q_INVOKABLE QString showFolderDialog(const QString& url);
    Q_INVOKABLE void showFilePath();
    Q_INVOKABLE bool openPathWithFileBrowser(const QString& path, QString* msg = nullptr);
    Q_INVOKABLE QString defaultDataFolderPath() const;
    Q_INVOKABLE QString removePrefix(const QString& str, const QString& prefix, bool ignoreCase = true) const;
    Q_INVOKABLE QUrl localPathToUrl(const QString& path) const;
    // The folder chooser behind showDirectoryDialog and showFolderDialog: (parent, title, start folder) ->
    // the chosen folder, empty for cancel. Tests put a recorder in place of the file dialog.
    using FolderChooser = std::function<QString(QWidget*, const QString&, const QString&)>;
    static void setFolderChooser(FolderChooser chooser);

    // Item activation and edit states (kvcalendarmanager_activation.cpp).
    QVariantMap activatedItem() const;
    bool isEditorActive() const;
    bool isTimeItemEditorShown() const { return m_editorShown; }

    // Actions and keys (kvcalendarmanager_actions.cpp).
    void setActions(KvActionTable* actions);
    KvActionTable* actions() const { return m_actions; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool altKeyPressing() const { return m_altKeyPressing; }
    void setAltKeyPressing(bool pressing);
    bool shiftKeyPressing() const { return m_shiftKeyPressing; }
    void setShiftKeyPressing(bool pressing);

    // Holiday names and the start-up import (kvcalendarmanager_holiday.cpp).
    Q_INVOKABLE QString getHolidayName(QDate date);
    Q_INVOKABLE QMap<QDate, QString> getHolidayNamesbeforeDate(QDate beforeDate, bool includeDate = true);
    bool hasHolidaysOfThisAndNextYear();
    void startHolidayImport();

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
    // The schedule context menu opening and closing: while it is open, its add commands act on the item
    // activated when it opened.
    void onContextMenuAboutToShow();
    void onContextMenuAboutToHide();
    void copy();
    void cut();
    void paste();
    void pasteAsIs();

    // Kvcalendarmanager_file.cpp.
    void reset();
    void setMessageDialogItem(QQuickItem* item);
    void setUrlHistoryList(const QList<KvUrlHistoryModel::Item>& items);

    // Kvcalendarmanager_view.cpp.
    void changeView(KvDefs::ViewTypes type);
    void changeCalendarModelContainer(KvDefs::DateInfoTypes type);
    void onCalendarModelDateTypeChanged(KvDefs::DateInfoTypes type);
    void setCurrentDate(QDate date);
    void setCurrentDate(int index);
    void moveMainViewToNext();
    void moveMainViewToPrevious();
    void moveMonthViewToNext();
    void moveMonthViewToPrevious();
    void jumpToStartOfMainView();
    void jumpToEndOfMainView();
    void jumpToStartOfMonthView();
    void jumpToEndOfMonthView();
    void onNextButtonVisibleChanged(bool visible);
    void onPreviousButtonVisibleChanged(bool visible);
    void onNextMainViewButtonEnabledChanged(bool enabled);
    void onPreviousMainViewButtonEnabledChanged(bool enabled);
    void onNextMonthViewButtonEnabledChanged(bool enabled);
    void onPreviousMonthViewButtonEnabledChanged(bool enabled);
    void onMoveToToday();
    void onMoveToDate(QDate date);
    void moveToFocusedDate();
    void showMoveToDateDialog();
    void showMoveToDateDialog(QRect geometry);
    void moveToVerticalCenter(QTime time);
    void forceLayoutMainView();
    void onSwapSplitViewItem();
    void setSideViewItemPosition(int position);
    void onFocusedDateChanged(QDate date);
    void changeFirstDayOfWeek(Qt::DayOfWeek day);

    // Kvcalendarmanager_activation.cpp.
    void onItemActivated(QQuickItem* item);
    void onItemInactivated(QQuickItem* item);
    void onItemInactivated();
    // A date reached without a press in a view (Go to Today, Go to Date, a new slot, Tab into its column,
    // the window's start): the edit commands act on the main view's focused date, as after a press on an
    // empty place of its column, but with no pressed minute.
    void actOnFocusedDate();
    void setCanUndo(QQuickItem* item, bool enabled);
    void setCanRedo(QQuickItem* item, bool enabled);
    void setCanCopy(QQuickItem* item, bool enabled);
    void setCanCut(QQuickItem* item, bool enabled);
    void setCanPaste(QQuickItem* item, bool enabled);
    void setCanUndo(bool enabled);
    void setCanRedo(bool enabled);
    void setActivatedItemByIndex(QDate date, qsizetype index);
    void showTimeItemEditor(KvTimeInfo* timeInfo, QPoint mousePos, bool withoutTimeMode);
    void showTimeItemEditor(KvTimeInfo* timeInfo, QPoint mousePos);
    void showTimeItemEditor(const QDateTime& dateTime);
    void showTimeItemEditorForActivatedItem();
    void hideTimeItemEditor();
    void destroyTimeItemEditor();
    void setTimeItemEditorIsShown(bool shown);
    void onTimeInfoEditorOpened();
    void onTimeInfoEditorClosed();

    // Kvcalendarmanager_actions.cpp.
    void onAltKeyPressed();
    void onAltKeyReleased();
    void onShiftKeyPressed();
    void onShiftKeyReleased();
    void removeAllScheduleByType(KvDefs::DateInfoTypes type);

    // Kvcalendarmanager_triggers.cpp and kvcalendarmanager_toolwindows.cpp.
    void runTrigger(const KvExecutableInfo* info);
    void runOrvalume();
    void openFindDialog();
    void closeFindDialog();
    void openScheduleChecker();
    void closeScheduleChecker();
    Q_INVOKABLE void test();

signals:
    void aboutToDelete(QObject* object);
    void scheduleUrlChanged(QString url);
    void holidayNamesUpdated();
    void firstDayOfWeekChanged(Qt::DayOfWeek firstDay);
    void viewTypeChanged();
    // The window's undo stack can undo (whatever item is activated).
    void canMainUndoChanged(bool enabled);
    // Whenever what hasUnsavedChanges() reads may have changed, with its value.
    void unsavedChangesChanged(bool unsaved);
    void timeInfoAboutToDelete(QObject* object);
    void timeInfoDestroyed(QObject* object);
    void moveToDate(QDate date);
    void requestToOpenDialog(QString title, QString message, QDialogButtonBox::StandardButtons buttons,
        QString iconType, ulong uniqueId = 0, int textFormat = 0);

    // The schedule file and the waiting screen.
    void requestToOpenWaitingScreen(QString message);
    void requestToCloseWaitingScreen();
    // The last load or remove-all under way has ended (isBusy() is false again).
    void busyEnded();
    void savingScheduleFailed(QString message);
    void updatingHolidaysFailed(QString message);
    void openingScheduleFailed(QString message);
    void removeAllProceededChanged(bool proceeded);
    void localeChanged();
    // View state and navigation.
    void focusedDateChanged(QDate date);
    void currentDateChanged(QDate date);
    void moveToToday();
    void nextMainView();
    void previousMainView();
    void nextMonthView();
    void previousMonthView();
    void toStartOfMainView();
    void toEndOfMainView();
    void toStartOfMonthView();
    void toEndOfMonthView();
    void nextButtonVisibleChanged(bool visible);
    void previousButtonVisibleChanged(bool visible);
    void requestToChangeCurrentIndex(int index);
    void requestMoveToVerticalCenter(QTime time);
    void swapSplitViewItem();
    void requestSetSideViewItemPosition(int position);
    void requestToOpenMoveToDateDialog();
    void lastDayOfWeekChanged(Qt::DayOfWeek lastDay);
    void lastPressedViewIdChanged(QString id);
    void calendarModelDateTypeChanged(KvDefs::DateInfoTypes type);
    void requestForceLayoutMainView();
    void mainViewStackCountChanged(qsizetype count);
    void canReturnToOriginalScheduleView(bool enabled);
    void canShowEffectiveSchedule(bool enabled);
    // Dialogs.
    void requestShowNormalMessage(QString text, QString informativeText = QString());
    void changeMenuBarEnabled(bool enabled);
    void showFilePathRequested(QString path);
    // Item activation and edit states; every recomputation emits them, changed or not.
    void showTimeItemEditorRequested(KvTimeInfo* timeInfo, QPoint mousePos, bool withoutTtimeMode = false);
    void hideTimeItemEditorRequested();
    void destroyTimeItemEditorRequested();
    void canEditSchdueleChanged(bool enabled);
    void canUndoChanged(bool enabled);
    void canRedoChanged(bool enabled);
    void canCopyChanged(bool enabled);
    void canCutChanged(bool enabled);
    void canPasteChanged(bool enabled);
    void canPasteAsIsChanged(bool enabled);
    void canRemoveChanged(bool enabled);
    void canSelectAllChanged(bool enabled);
    void canDeselectAllChanged(bool enabled);
    void canMoveToSelectedTimeChanged(bool enabled);
    void requestToCloseMainWindow();
    void selectAllOnItemInTimeItemEditor();
    void copyOnItemInTimeItemEditor();
    void cutOnItemInTimeItemEditor();
    void pasteOnItemInTimeItemEditor();
    void undoOnItemInTimeItemEditor();
    void redoOnItemInTimeItemEditor();
    // Actions and keys.
    void closeContextMenuRequested();
    void contextMenuRequested(QPoint pos);
    void altKeyPressingChanged();
    void shiftKeyPressingChanged();
    // Triggers.
    void applyTriggerInfoRequested();
    // Declared for the documents; the native side never emits them.
    void tellWindowGeometry(QRect* rect);
    void openContextMenuRequested(QPoint pos);
    void showNewTimeItemEditor(KvTimeInfo* timeInfo);
    void closeTriggerInfoEditorRequested();
    void openFindDialogRequested();
    void closeFindDialogRequested();
    void toTodayStringChanged();
    void dayStringChanged();
    void weekStringChanged();
    void monthStringChanged();
    void yearStringChanged();

private slots:
    void setRemoveAllProceeded(bool proceeded);
    void pushMainView(const KvCalendarManager::ViewSet& viewSet);
    KvCalendarManager::ViewSet popMainView();
    void onCurrentDateChanged(const KvDateInfo* info);
    void setLastPressedViewId(const QString& id);
    void onOrvalumeIsAlive();
    void onOrvalumeIsNotAlive();
    void onOrvalumeProbeTimedOut();
    void onClipboardDataChanged();

private:
    // Moves an item activated in another kind's view (gone with a switch of kind) to a day column of the
    // shown kind's focused date, at the same minute: the commands that act at the activated item's date
    // (paste) then act on the date the views show.
    void activateFocusedDateOfShownKind();
    // What the editing commands and the clipboard read of the activated item and the last pressed view.
    QString activatedItemType() const;
    double activatedItemMinute() const;
    // The minute an activated item reports: a day column's pressed minute, rounded to a whole one.
    static double itemMinute(const QVariantMap& item);
    // Copy, Cut and Delete enabled by what they take (KvTakenSelection).
    void emitTakeStates();
    void removeSelectedTimeInfos();
    void copyTimeInfos();
    void pasteTimeInfos(bool asIs);

    void connectDateInfoContainer(KvDateInfoContainer* container);
    void noteScheduleSaved();
    void launchTrigger(const QString& program, const QStringList& arguments, const QString& workingDirectory);
    void reportRunError(const QString& message);
    void endPlayerProbe(int enableAfterMs);
    void showPlayerWarning(const QString& informativeText);
    KorvantaControl::KvFloatingWindow* createToolWindow(const QString& title, int width, int height,
        const QString& propertyName, QObject* property, const QUrl& content);
    void centreOnMainWindow(QWindow* window);
    // An open tool window asked for again: glides to the main window's centre, raised and active.
    void bringBack(QWindow* window);
    void closeToolWindows();
    // Loads and remove-alls run behind the waiting screen and let the event loop turn: the actions (saved
    // and restored) and the menu bar are disabled meanwhile. Nested calls count.
    void beginBusy();
    void endBusy();
    // Saves every action's enabled state into `saved` and disables all but those the editor and a load
    // leave usable (Quit, About, window size).
    void disableActions(QMap<KvDefs::Actions, bool>* saved);
    void restoreActions(const QMap<KvDefs::Actions, bool>& saved);
    void runLocalLoop(int milliseconds);
    void connectEnabling(KvDefs::Actions id, void (KvCalendarManager::*enabledBy)(bool));
    // Enables or disables an action now, or at the end of the load or remove-all that runs.
    void setActionEnabled(KvDefs::Actions id, bool enabled);
    void removeAllOfKinds(const QString& subject, int mask);
    void moveViewsToDate(QDate date, bool recomputeStates);
    static bool isSamePath(const QString& first, const QString& second);
    // Why `path` cannot be written now, from the file and its folder as they are; empty when nothing of
    // them refuses it.
    static QString saveRefusal(const QString& path);
    // What is at the window's path at the moment of a save, against what the window opened or last saved.
    enum class FileAtPath { Opened, Gone, Other };
    FileAtPath fileAtPath() const;
    // Takes the identity of the window's file after it was opened or saved; `writable`: whether the
    // connection was opened while the file could be written.
    void noteFileAtPath(bool writable);
    // The schedule written into the window's file as the file is now: refused by its permissions, written
    // anew where it was removed or replaced, with a fresh connection where the one kept would write to
    // the wrong file or in the wrong mode. Sets m_lastSaveError on failure.
    bool writeWindowFile(FileAtPath found);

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

    QDate m_currentDate;
    QPointer<QQuickItem> m_messageDialogItem;
    QPointer<QQuickItem> m_rootItem;
    QVariantMap m_activatedItem; // the five value keys; the object is kept apart, guarded
    QPointer<QQuickItem> m_activatedObject;
    // The activated item (its value keys and "kind", the kind of day shown) while the schedule context menu
    // is open.
    QVariantMap m_contextMenuItem;
    KvActionTable* m_actions = nullptr;
    QMap<KvDefs::Actions, bool> m_savedActionStates;
    QMap<KvDefs::Actions, bool> m_busyActionStates;
    int m_busyDepth = 0;
    bool m_editorShown = false;
    bool m_closing = false;
    bool m_modalDialogOpen = false;
    KvUrlHistoryModel m_urlHistory;
    bool m_contextMenuRequestPending = false;
    bool m_metaLeftPressed = false; // a left press with Meta alone, until its release
    QString m_lastSaveError;
    // Why the window's file could not be read as a schedule when it was loaded; while set, nothing is
    // written to that file.
    QString m_openError;
    // The identity (KvDataInfo::fileIdentity) of the file the window opened or last saved, and whether
    // the connection to it was opened while it could be written.
    QByteArray m_fileIdentity;
    bool m_fileIdentityTaken = false;
    bool m_fileWritableAtOpen = true;
    QString m_lastPressedViewId;
    bool m_altKeyPressing = false;
    bool m_shiftKeyPressing = false;
    bool m_holidayImportPending = true;
    QList<ViewSet> m_mainViewStack;
    bool m_removeAllProceeded = false;
    KvTimeInfo* m_blankTimeInfo = nullptr;
    KvTriggerEditorManager* m_triggerEditorManager = nullptr;
    QPointer<QObject> m_holidayImporter;
    QPointer<KorvantaControl::KvFloatingWindow> m_findDialog;
    QPointer<KorvantaControl::KvFloatingWindow> m_scheduleChecker;
    KvSearcher* m_searcher = nullptr;
    KvRemote* m_remote = nullptr;
    bool m_probingPlayer = false;
    KvCalendarMonthModel* m_monthModel = nullptr;
};

Q_DECLARE_METATYPE(KvCalendarManager::ViewSet)
