/*
 * Declares a QObject that can also be copied like a value, so that a date can be bound in a view
 * and kept in a map or an undo command. The schedule type is stored here but decided outside:
 * requestUpdateScheduleType asks, and setScheduleType brings the answer. Slot counts and the url
 * and selection of the whole-day slot are read through to their owners on each call, so no second
 * copy can go stale.
 */
#pragma once
// One date of one kind of day: its holiday name, selection and focus, the time model of its slots and
// an optional whole-day slot. Owned by its KvDateInfoContainer; relays its time model's signals with
// itself and its date attached.

#include "kvdefs.h"
#include "kvtimeinfo.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

// Pointers need no more than these declarations. The Q_MOC_INCLUDE lines below give the generated
// meta-object code the full types it needs for invokable return values.
class KvCalendarManager;
class KvCalendarModel;
class KvTimeModel;
#include <QUndoCommand>

class KvDateInfo : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("kvtimemodel.h")
    Q_MOC_INCLUDE("kvcalendarmodel.h")
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(qsizetype timeInfoCount READ timeInfoCount NOTIFY timeInfoCountChanged)
    Q_PROPERTY(
        qsizetype timeInfoSelectionCount READ timeInfoSelectionCount NOTIFY timeInfoSelectionCountChanged)
    Q_PROPERTY(qsizetype modelIndex READ getModelIndex CONSTANT)
    Q_PROPERTY(QString holidayName READ holidayName NOTIFY holidayNameChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged)
    Q_PROPERTY(KvTimeInfo* defaultTimeInfo READ defaultTimeInfo NOTIFY defaultTimeInfoChanged)
    Q_PROPERTY(QString defaultTimeInfoUrl READ defaultTimeInfoUrl WRITE setDefaultTimeInfoUrl NOTIFY
            defaultTimeInfoUrlChanged)
    Q_PROPERTY(bool defaultTimeInfoSelected READ defaultTimeInfoSelected WRITE setDefaultTimeInfoSelected
            NOTIFY defaultTimeInfoSelectedChanged)
    Q_PROPERTY(bool defaultTimeInfoEnabled READ defaultTimeInfoEnabled NOTIFY defaultTimeInfoEnabledChanged)
    Q_PROPERTY(KvDefs::DateInfoTypes type READ type WRITE setType NOTIFY typeChanged FINAL)
    Q_PROPERTY(int dayOfWeek READ dayOfWeek NOTIFY dayOfWeekChanged)
    Q_PROPERTY(KvDefs::ScheduleTypes scheduleType READ scheduleType WRITE setScheduleType NOTIFY
            scheduleTypeChanged FINAL)

public:
    KvDateInfo(QDate date, QObject* parent = nullptr);
    explicit KvDateInfo(QObject* parent = nullptr);
    // The copy has no parent, so whoever makes it owns it. Its schedule type is SCT_Unknown and it
    // is neither selected nor focused.
    KvDateInfo(const KvDateInfo& other);
    // Unlike a plain member copy this emits change signals, so views bound to the target follow.
    KvDateInfo& operator=(const KvDateInfo& other) { return assign(other); }
    KvDateInfo& assign(const KvDateInfo& other);
    ~KvDateInfo() override;

    QDate date() const { return m_date; }
    void setDate(QDate date);
    // Counts rows only; the whole-day slot is added by scheduleCount.
    qsizetype timeInfoCount() const;
    qsizetype timeInfoSelectionCount() const;
    QString holidayName() const { return m_holidayName; }
    void setHolidayName(const QString& name);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool focused() const { return m_focused; }
    void setFocused(bool focused);
    KvTimeInfo* defaultTimeInfo() const { return m_defaultTimeInfo; }
    // Accepts null. The slot that was set before is disconnected but not deleted.
    void setDefaultTimeInfo(KvTimeInfo* timeInfo);
    QString defaultTimeInfoUrl() const;
    void setDefaultTimeInfoUrl(const QString& url);
    bool defaultTimeInfoSelected() const;
    void setDefaultTimeInfoSelected(bool selected);
    bool defaultTimeInfoEnabled() const { return m_defaultTimeInfo != nullptr; }
    KvDefs::DateInfoTypes type() const { return m_type; }
    void setType(KvDefs::DateInfoTypes type);
    // Follows Qt's numbering, 1 for Monday to 7 for Sunday, and 0 for an invalid date.
    int dayOfWeek() const { return m_date.dayOfWeek(); }
    KvDefs::ScheduleTypes scheduleType() const { return m_scheduleType; }
    void setScheduleType(KvDefs::ScheduleTypes scheduleType);
    KvCalendarManager* calendarManager() const { return m_manager; }
    // A borrowed pointer that assign hands on to copies, so the manager has to outlive them as
    // well.
    void setCalendarManager(KvCalendarManager* manager) { m_manager = manager; }

    // A date whose stored rows could not be read; a save never writes over it.
    bool loadFailed() const { return m_loadFailed; }
    // The flag isn't carried over by assign: a copy starts with false, and a target keeps its own
    // value.
    void setLoadFailed(bool failed) { m_loadFailed = failed; }

    Q_INVOKABLE bool isHoliday(bool includeSunday = true) const;
    Q_INVOKABLE bool isToday() const;
    Q_INVOKABLE KvTimeModel* timeModel() const { return m_timeModel; }
    Q_INVOKABLE QString getYearMonthDayWeekShortName(QDate date) const;
    Q_INVOKABLE QString yearMonthDayWeekShortName() const;
    // The returned slot is a child of this object and is already set as its whole-day slot; the
    // caller must not delete it.
    Q_INVOKABLE KvTimeInfo* createDefaultTimeInfo(const QString& url, bool selected);
    Q_INVOKABLE KvTimeInfo* createDefaultTimeInfo(const QString& url);
    Q_INVOKABLE KvTimeInfo* createDefaultTimeInfo();
    Q_INVOKABLE void removeDefaultTimeInfo();
    Q_INVOKABLE qsizetype getIndexInCalendarModel() const;
    Q_INVOKABLE qsizetype getModelIndex() const { return getIndexInCalendarModel(); }
    Q_INVOKABLE KvCalendarModel* getCalendarModel() const;

    bool addTimeInfo(const KvTimeInfo& info);
    void removeAllTimeInfo();
    KvTimeInfo* createDefaultTimeInfoFrom(const KvTimeInfo& source, bool selected);
    KvTimeInfo* findTimeInfo(const QString& uuid) const;
    QList<KvTimeInfo*> selectedTimeInfoList() const;
    // The result is also false when there is no time model, so from and to may be read only after
    // true.
    bool freeRangeAt(QTime at, QTime* from, QTime* to) const;
    bool isEmpty() const;
    bool isBlank() const;
    qsizetype scheduleCount() const;
    bool hasOwnScheduleType() const;

public slots:
    void pushUndoCommand(QUndoCommand* command);
    void checkMenuEnabled();
    void selectAllTimeItem();
    void deselectAllTimeItem();
    void clearSelections(bool excludeTimeModel = false, bool excludeDefault = false);
    // Does the same as clearSelections, under a second name.
    void clearTimeInfoSelections(bool excludeTimeModel = false, bool excludeDefault = false);
    void updateScheduleType();
    void changeDefaultTimeInfoUrlWithUndo(const QString& newUrl);

signals:
    void dateChanged(QDate date);
    void holidayNameChanged(QString name);
    void dateInfoDataChanged(KvDateInfo* dateInfo);
    void timeModelChanged();
    void requestFocusDate(QDate date);
    void requestShowEditor();
    void timeInfoDestroyed(QObject* object);
    void timeInfoAboutToDelete(QObject* object);
    void aboutToDelete(QObject* object);
    // Carries the object, not just its date, so a receiver can read further state from it
    // directly.
    void timeInfoSelectionCountChanged(KvDateInfo* dateInfo, qsizetype count);
    void pushCommandToUndoStack(QUndoCommand* command);
    void requestCheckMenuEnabled();
    void defaultTimeInfoChanged(QDate date);
    void defaultTimeInfoUrlChanged(QString url);
    void defaultTimeInfoSelectedChanged(QDate date, bool selected);
    void defaultTimeInfoEnabledChanged(bool enabled);
    void selectionsCleared(KvDateInfo* dateInfo);
    void timeInfoCountChanged(QDate date, qsizetype count);
    void urlsCountChanged(QDate date, qsizetype count);
    void actionsCountChanged(QDate date, qsizetype count);
    void typeChanged();
    void dayOfWeekChanged(int number);
    void focusedChanged(QDate date, bool focused, KvDefs::DateInfoTypes type);
    void selectedChanged(QDate date, KvDefs::DateInfoTypes type);
    // A receiver is expected to work out the type and call setScheduleType on the object passed.
    void requestUpdateScheduleType(KvDateInfo* info);
    void scheduleTypeChanged(QDate date, KvDefs::ScheduleTypes scheduleType, KvDefs::DateInfoTypes dateType);

private slots:
    void onTimeModelDataChanged();
    void onFocusDateRequested();
    void onTimeInfoDestroyed(QObject* object);
    void onTimeInfoAboutToDelete(QObject* object);
    void onTimeInfoSelectionCountChanged(qsizetype count);
    void onTimeInfoCountChanged(qsizetype count);
    void onUrlsCountChanged(qsizetype count);
    void onActionsCountChanged(qsizetype count);
    void onDefaultTimeInfoUrlChanged(QString url);

private:
    void createTimeModel();
    void checkBlank();

    QDate m_date;
    QString m_holidayName;
    bool m_selected = false;
    bool m_focused = false;
    // A child of this object, made in the constructor and reset to null on destruction; hence the
    // null checks in the methods that use it.
    KvTimeModel* m_timeModel = nullptr;
    // Null means there is no whole-day slot. The pointer itself serves as the enabled state, so
    // there is no separate flag to keep in step.
    KvTimeInfo* m_defaultTimeInfo = nullptr;
    KvDefs::DateInfoTypes m_type = KvDefs::DIT_Date;
    // Stays unknown until it is set from outside; changing the slots doesn't write it directly.
    KvDefs::ScheduleTypes m_scheduleType = KvDefs::SCT_Unknown;
    KvCalendarManager* m_manager = nullptr;
    // The blank state as last seen by checkBlank, kept to notice the change. isBlank works the
    // current state out anew.
    bool m_blank = true;
    bool m_loadFailed = false;
};

// Storing the class in a QVariant needs a public default constructor, copy constructor and
// destructor, so these have to stay available.
Q_DECLARE_METATYPE(KvDateInfo)
