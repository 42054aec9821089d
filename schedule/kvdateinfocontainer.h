#pragma once
// Every KvDateInfo of one kind of day for one main window, numbered as rows 0..n-1 the way the calendar
// models address dates; keeps the kind's date selection and focus and the holiday names of its range,
// loads the kind's rows from the schedule file and passes schedule-type changes on between kinds.

#include "kvcallbackinfo.h"
#include "kvdateinfo.h"
#include "kvdateselection.h"
#include "kvdefs.h"

#include <QDialogButtonBox>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

class KvCalendarManager;
#include <QUndoCommand>

class KvDateInfoContainer : public QObject {
    Q_OBJECT
public:
    KvDateInfoContainer(QObject* manager, KvDefs::DateInfoTypes type);
    ~KvDateInfoContainer() override;

    // Iteration over rows: dereferencing gives the row's date info.
    class const_iterator {
    public:
        const_iterator(const KvDateInfoContainer* container, qsizetype row)
            : m_container(container)
            , m_row(row)
        {
        }
        KvDateInfo* operator*() const { return m_container->dateInfoAt(m_row); }
        const_iterator& operator++()
        {
            ++m_row;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_row != other.m_row; }
        bool operator==(const const_iterator& other) const { return m_row == other.m_row; }

    private:
        const KvDateInfoContainer* m_container;
        qsizetype m_row;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, dateCount()); }

    void setManager(QObject* manager);
    QObject* manager() const { return m_manager; }
    KvCalendarManager* calendarManager() const;
    QString scheduleUrl() const { return m_scheduleUrl; }
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& locale);
    Qt::DayOfWeek startDayOfWeek() const { return m_startDayOfWeek; }
    KvDefs::DateInfoTypes type() const { return m_type; }
    QDate fromDate() const { return m_fromDate; }
    QDate toDate() const { return m_toDate; }
    const QList<KvDateInfo*>& dateInfos() const { return m_dateInfos; }

    // The DayOfWeek order of the template week for a first day of the week; empty outside 1..7.
    static QList<QDate> dayOfWeekDates(int first);

    // Lookups.
    qsizetype dateCount() const { return m_dateRows.size(); }
    KvDateInfo* dateInfo(QDate date, qsizetype* position = nullptr) const;
    KvDateInfo* dateInfoAt(qsizetype row) const;
    qsizetype indexOf(QDate date) const;
    qsizetype indexOf(const KvDateInfo* dateInfo) const;
    QDate firstDate() const;
    QDate lastDate() const;
    KvDateInfo* firstDateInfo() const;
    KvDateInfo* lastDateInfo() const;
    qsizetype lastIndex() const { return dateCount() - 1; }
    QDate firstMonthStart() const;
    QDate lastMonthStart() const;
    QList<qsizetype>* rowsOfDayOfWeek(int dayOfWeek);
    KvTimeModel* timeModel(QDate date) const;
    qsizetype timeInfoSelectionCount(QDate date) const;
    QList<KvTimeInfo*> selectedTimeInfoList(QDate date) const;
    bool defaultTimeInfoSelected(QDate date) const;
    QString holidayName(QDate date) const { return m_holidayNames.value(date); }
    QMap<QDate, QString> holidayNames() const { return m_holidayNames; }
    KvTimeInfo* findTimeInfo(const QString& uuid) const;

    void rebuildIndex();
    void setHolidayNames(const QMap<QDate, QString>& names);
    bool removeSelectedDateInfos(bool withUndo);
    void replaceDateInfos(const QMap<qsizetype, KvDateInfo>& copies, bool select);
    qsizetype removeAll(bool processEvents, unsigned every);
    void resetTimeInfoIds();
    void showTimeItemEditor(const QDateTime& at);

    // Loading (see kvdateinfocontainer_load.cpp). A load whose statements fail marks the dates it could
    // not read and reports the failure through loadFailed() and lastError().
    void load();
    KvDateInfo* loadDateInfo(QDate date, KvDefs::DateInfoTypes type);
    bool loadFailed() const { return !m_loadError.isEmpty(); }
    QString lastError() const { return m_loadError; }

    // The date clipboard "application/tavik-dateinfo" (see kvdateinfocontainer_clipboard.cpp): copying the
    // selected dates that hold a schedule, and pasting relative to the selection as one undo step after
    // asking before a date with a schedule is overwritten.
    bool copyDateInfosToClipboard();
    bool pasteDateInfosFromClipboard(bool withUndo);

    // Selection and focus (see kvdateinfocontainer_selection.cpp).
    void selectDate(QDate date);
    void focusDate(QDate date);
    void selectRange(QDate to);
    void selectRangeFrom(QDate anchor, QDate to);
    void toggleSelection(QDate date);
    void deselectRange(QDate from, QDate to);
    void clearDateSelections();
    KvDateSelection dateSelection() const { return m_selection; }
    void setDateSelection(const KvDateSelection& selection);
    QDate focusedDate() const { return m_selection.focusedDate; }
    KvDateInfo* focusedDateInfo() const;
    qsizetype selectedDateInfoCount() const;
    qsizetype selectedTimeInfoCount() const;
    QMap<qsizetype, KvDateInfo*> selectedDateInfos() const;
    QMap<qsizetype, KvDateInfo> selectedDateInfoCopies() const;

public slots:
    void setScheduleUrl(const QString& url);
    void setStartDayOfWeek(Qt::DayOfWeek day);
    void updateScheduleType(KvDateInfo* info);
    void onScheduleTypeChanged(
        QDate date, KvDefs::ScheduleTypes scheduleType, KvDefs::DateInfoTypes dateType);
    void onHolidayNamesUpdated();

signals:
    void startReset();
    void endReset();
    void scheduleUrlChanged(QString url);
    void localeChanged(QLocale locale);
    void startDayOfWeekChanged(Qt::DayOfWeek dayOfWeek);
    void holidayNamesChanged();
    void holidayNameUpdated(QDate date, KvDefs::DateInfoTypes dateType);
    void scheduleTypeChanged(QDate date, KvDefs::ScheduleTypes scheduleType, KvDefs::DateInfoTypes dateType);
    void focusedChanged(QDate date, bool focused, KvDefs::DateInfoTypes type = KvDefs::DIT_Unknown);
    void selectedChanged(QDate date, KvDefs::DateInfoTypes type);
    void dateSelectionRangeChanged(KvDefs::DateInfoTypes type);
    void requestModalDialog(QString title, QString message, QDialogButtonBox::StandardButtons buttons,
        KvDefs::IconType iconType, KvCallbackInfo callbackInfo, int textFormat);
    void dateInfoDataChanged(QDate date, KvDateInfo* dateInfo);
    void timeInfoDestroyed(KvDateInfo* dateInfo, QObject* object);
    void aboutToDelete(KvDateInfo* dateInfo, QObject* object);
    void timeInfoAboutToDelete(KvDateInfo* dateInfo, QObject* object);
    void timeInfoSelectionCountChanged(KvDateInfo* dateInfo, qsizetype count);
    void pushCommandToUndoStack(QDate date, QUndoCommand* command);
    void selectionsCleared(KvDateInfo* dateInfo);
    void defaultTimeInfoChanged(QDate date);
    void defaultTimeInfoSelectedChanged(QDate date, bool selected);
    void timeInfoCountChanged(QDate date, qsizetype count);
    void urlsCountChanged(QDate date, qsizetype count);
    void actionsCountChanged(QDate date, qsizetype count);

private slots:
    void onDefaultTimeInfoChanged(QDate date);
    void onFocusedChanged(QDate date, bool focused, KvDefs::DateInfoTypes type);
    void onSelectedChanged(QDate date, KvDefs::DateInfoTypes type);

private:
    void connectDateInfo(KvDateInfo* info);
    void clearIndex();
    void addRow(QDate date, qsizetype position);
    void computeDateRange(QDate* from, QDate* to) const;
    void checkMenuEnabledOfManager();
    void setRowSelected(qsizetype row, bool selected);

    QPointer<QObject> m_manager;
    QString m_scheduleUrl;
    KvDefs::DateInfoTypes m_type;
    QList<KvDateInfo*> m_dateInfos;
    QMap<QDate, qsizetype> m_dateRows;
    QMap<qsizetype, qsizetype> m_rowIndex;
    QMap<int, QList<qsizetype>*> m_weekdayRows;
    QDate m_fromDate;
    QDate m_toDate;
    // The day the dates were last loaded for: their range stays the one around it until the next load,
    // however long the program runs.
    QDate m_loadedFor;
    QLocale m_locale;
    KvDateSelection m_selection;
    Qt::DayOfWeek m_startDayOfWeek = Qt::Sunday;
    QMap<QDate, QString> m_holidayNames;
    QString m_loadError;
    struct RowReader;
    bool readRows(QSqlDatabase db, RowReader* reader);
    RowReader* m_reader = nullptr; // set only while load() runs
};
