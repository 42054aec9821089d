#pragma once
// The list model behind a window's day and week calendar: its rows are the dates of the kind of day shown,
// read from the date-info containers. It is also the window's gateway to the schedule file: it loads every
// container and writes the whole schedule on save.

#include "kvdefs.h"
#include "kvtimeinfo.h"

#include <QAbstractListModel>
#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

class KvCalendarManager;
class KvCalendarMonthModel;
class KvDateInfo;
class KvDateInfoContainer;
class KvTimeModel;
class QSqlError;
#include <QUndoCommand>

class KvCalendarModel : public QAbstractListModel {
    Q_OBJECT
    Q_MOC_INCLUDE("kvdateinfo.h")
    Q_MOC_INCLUDE("kvtimemodel.h")
    Q_PROPERTY(QDate from READ from WRITE setFrom NOTIFY fromDateChanged)
    Q_PROPERTY(QDate to READ to WRITE setTo NOTIFY toDateChanged)
    Q_PROPERTY(QLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(KvDefs::DateInfoTypes dateType READ dateType NOTIFY dateTypeChanged)
    Q_PROPERTY(QDate focusedDate READ focusedDate)
    Q_PROPERTY(int dataCount READ rowCount NOTIFY dataCountChanged)
    Q_PROPERTY(QDate firstDate READ firstDate CONSTANT)
    Q_PROPERTY(QDate lastDate READ lastDate CONSTANT)

public:
    explicit KvCalendarModel(QObject* parent = nullptr);
    ~KvCalendarModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    Q_INVOKABLE bool setData(
        const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QDate from() const { return m_from; }
    void setFrom(QDate date);
    QDate to() const { return m_to; }
    void setTo(QDate date);
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& locale);
    KvDefs::DateInfoTypes dateType() const { return m_dateType; }
    QDate focusedDate() const;
    QDate firstDate() const;
    QDate lastDate() const;

    QString scheduleUrl() const { return m_scheduleUrl; }
    QString errorString() const { return m_errorString; }
    // Whether the last save failed because the file could not grow: the disk or its file system is full.
    bool saveFailedForSpace() const { return m_storageFull; }
    KvCalendarManager* calendarManager() const;

    virtual void addContainer(KvDateInfoContainer* container);
    KvDateInfoContainer* currentContainer() const { return m_currentContainer; }
    KvDateInfo* dateInfo(QDate date, qsizetype* row = nullptr, int typeMask = 0) const;
    KvDateInfo* dateInfoAt(qsizetype index, int typeMask = 0) const;
    qsizetype indexOfDateInfo(const KvDateInfo* info, int typeMask = 0) const;

    Q_INVOKABLE int indexOf(QDate date) const;
    Q_INVOKABLE void changeMainViewModel(KvDefs::DateInfoTypes type, bool changeFocus = true);
    Q_INVOKABLE void focus(QDate date);
    Q_INVOKABLE void select(QDate date);
    // Tells the views that follow the focused date of the kind shown (the side panel) which date that is
    // now, also when its focus did not change, as after a switch of kind that kept each kind's focus; null
    // when that kind has no focused date.
    void announceCurrentDateInfo();
    Q_INVOKABLE KvTimeInfo* createDefaultTimeInfo(qsizetype index, const KvTimeInfo& defaultTimeInfo,
        KvDefs::DateInfoTypes dateType = KvDefs::DIT_Unknown, bool selected = true);
    void removeDefaultTimeInfo(qsizetype index, KvDefs::DateInfoTypes dateType);
    Q_INVOKABLE void checkMenuenabled();

    // Showing another kind of day; the source date picks the weekday when the days of the week are shown.
    Q_INVOKABLE void changeMainViewModel(KvDefs::DateInfoTypes type, QDate sourceDate);
    Q_INVOKABLE void changeMainViewModelToDates();
    Q_INVOKABLE void changeMainViewModelToHoliday();
    Q_INVOKABLE void changeMainViewModelToDaysOfWeek();
    Q_INVOKABLE void changeMainViewModelToDefault();
    Q_INVOKABLE void toggleSelection(QDate date);
    Q_INVOKABLE void selectRange(QDate date);
    Q_INVOKABLE void clearTimeInfoSelections(int index);
    Q_INVOKABLE QDate getDate(int index) const;
    Q_INVOKABLE QDate getMinimumDate() const;
    Q_INVOKABLE QDate getMaximumDate() const;
    Q_INVOKABLE KvTimeModel* timeModel(QDate date) const;
    Q_INVOKABLE QList<KvTimeInfo*> selectedTimeInfoList(QDate date) const;
    Q_INVOKABLE void showTimeItemEditor(const QDateTime& dateTime);
    Q_INVOKABLE bool addTimeInfo(const KvTimeInfo& info);
    Q_INVOKABLE KvTimeInfo* createNewTimeInfo(const QDateTime& dateTime,
        KvDefs::TimeInfoTypes type = KvDefs::TIT_Url, const QString& name = QString(),
        const QString& url = QString(), const QList<KvExecutableInfo>& executableInfo = {},
        qsizetype index = -1);
    Q_INVOKABLE KvTimeInfo* createDefaultTimeInfoWithUndo(qsizetype index);
    Q_INVOKABLE KvTimeInfo* createDefaultTimeInfoWithUndo(
        qsizetype index, const QString& url, KvDefs::DateInfoTypes dateType);
    KvDateInfo* focusedDateInfo() const;
    void setStartDayOfWeek(Qt::DayOfWeek day);
    void clearAllDateSelections();
    KvCalendarMonthModel* createMonthModel();

    // Texts and tests for the calendar headers.
    Q_INVOKABLE QString getDateTextForWeekly(QDate date) const;
    Q_INVOKABLE QString getYearMonthDayFullName(int index) const;
    Q_INVOKABLE QString getYearMonthFullName(int index, int range = 1) const;
    Q_INVOKABLE QString getDayOfWeekFullName(int index) const;
    Q_INVOKABLE int getDayOfWeek(int index) const;
    Q_INVOKABLE QString getDayOfWeekShortNameByNumber(int dayOfWeek) const;
    Q_INVOKABLE QString getDayOfWeekFullNameByNumber(int dayOfWeek) const;
    Q_INVOKABLE bool isHoliday(int index) const;
    Q_INVOKABLE bool isToday(int index) const;
    Q_INVOKABLE bool isSaturday(int index) const;
    Q_INVOKABLE bool isLanguageJapanese() const;

    // Opening: the range around today and the load of every container. False when the file could not be
    // read; errorString() then holds the message.
    bool resetDateRange(bool connectScheduleUrl);
    bool setDateRange(QDate from, QDate to, bool connectScheduleUrl);
    bool verifyScheduleFile(QString* errorText);
    bool clearScheduleFile();
    // Every slot's id, noted by resetTimeInfoIds() before it gives each slot -1 for a file that holds none
    // of their rows.
    using TimeInfoIds = QList<QPair<QPointer<KvTimeInfo>, qint64>>;
    TimeInfoIds resetTimeInfoIds();
    // Gives every noted slot that still exists the id it had: the window goes on with the file whose rows
    // those ids name.
    void restoreTimeInfoIds(const TimeInfoIds& ids);

    // Saving: one transaction around every kind's rows, the holiday copy and the file information;
    // "VACUUM" after the commit. On failure nothing of the save stays in the file.
    Q_INVOKABLE bool saveAll();
    // Save As: the same, with the target's schedule rows cleared inside that transaction first. The rows of
    // `sourcePath` that the window does not hold (dates outside the loaded range or without a row, dates
    // whose rows failed to load, kinds without a container) are copied over in that transaction.
    bool saveAllReplacing(const QString& sourcePath = QString());
    // Kinds (a DateInfoTypes mask) whose every schedule was removed: the next successful save also deletes
    // their stored rows that the window does not hold. Cleared by a successful save and by a load.
    void addRemovedKinds(int mask) { m_removedKinds |= mask; }
    int removedKinds() const { return m_removedKinds; }
    void clearRemovedKinds() { m_removedKinds = 0; }
    Q_INVOKABLE bool updateHolidays();
    Q_INVOKABLE bool isMatchHolidays();

public slots:
    void setScheduleUrl(const QString& path);

signals:
    void dateTypeChanged(KvDefs::DateInfoTypes type);
    void dataCountChanged(qsizetype count);
    void currentDateInfoChanged(KvDateInfo* info);
    void lastFocusedDateChanged(KvDefs::DateInfoTypes type, QDate date);
    void pushCommandToUndoStack(QUndoCommand* command);
    void requestCheckMenuEnabled();
    void scheduleUrlChanged(QString url);
    void defaultTimeInfoChanged(QDate date);
    void timeInfoCountChanged(QDate date, qsizetype count);
    void fromDateChanged();
    void toDateChanged();
    void localeChanged();
    // The holiday names of the dates changed after the load (an edit in the settings, an import): answers
    // of isHoliday may differ now.
    void holidayNamesChanged();

private slots:
    void onFocusedChanged(QDate date, bool focused, KvDefs::DateInfoTypes type);
    void onSelectedChanged(QDate date, KvDefs::DateInfoTypes type);
    void onDefaultTimeInfoSelectedChanged(QDate date, bool selected);
    void onDefaultTimeInfoChanged(QDate date);
    void onTimeInfoCountChanged(QDate date, qsizetype count);
    void onScheduleTypeChanged(
        QDate date, KvDefs::ScheduleTypes scheduleType, KvDefs::DateInfoTypes dateType);
    void onHolidayNameUpdated(QDate date, KvDefs::DateInfoTypes dateType);

protected:
    // Stores a container under its kind without connecting its signals.
    void registerContainer(KvDateInfoContainer* container);
    KvDateInfoContainer* containerOf(int type) const { return m_containers.value(type); }

private:
    QDate rowDate(int index) const;
    bool writeSchedule(bool clearFirst, const QString& sourcePath = QString());
    // Remembers whether a failing statement of the save met a full disk.
    void noteSaveError(const QSqlError& error);
    // Helpers of the whole-file save (kvcalendarmodel_save.cpp).
    bool fillHeldDates(QSqlDatabase& db);
    bool copyRowsNotHeld(QSqlDatabase& db);
    bool deleteRemovedRowsNotHeld(QSqlDatabase& db);
    QMap<QDate, QString> holidayNamesToStore() const;
    // The territory and language codes of the holiday table those names come from, under which the
    // schedule file keeps its copy (the window's locale may differ from the holiday file's).
    QPair<QString, QString> holidayCodesToStore() const;
    void rowChanged(QDate date, const QList<int>& roles);
    // Focuses the date of the kind just shown once its views have taken the new rows.
    void focusLater(QDate date);

    QString m_errorString;
    bool m_storageFull = false;
    QString m_scheduleUrl;
    QDate m_from;
    QDate m_to;
    QLocale m_locale;
    KvDefs::DateInfoTypes m_dateType = KvDefs::DIT_Date;
    KvDateInfoContainer* m_currentContainer = nullptr;
    QMap<int, KvDateInfoContainer*> m_containers;
    QHash<int, QDate> m_lastFocusedDates;
    int m_removedKinds = 0;
    bool m_resetting = false; // inside the reset around a container's swap of its dates
};
