#pragma once
// The list model of the time slots of one date of one kind of day, in start order; URL slots never
// overlap. Every edit of a date's slots goes through it; its parent is the owning KvDateInfo.

#include "kvdefs.h"
#include "kvexecutableinfo.h"
#include "kvtimeinfo.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QStringList>
#include <memory>
#include <vector>

class KvCalendarManager;
class KvDateInfo;
class KvScheduleWriter;
#include <QUndoCommand>

using KvTimeInfoSnapshot = QMap<qsizetype, KvTimeInfo>;

class KvTimeModel : public QAbstractListModel {
    Q_OBJECT
    Q_MOC_INCLUDE("kvdateinfo.h")
public:
    enum Roles {
        TimeModelRole = Qt::UserRole + 1, // 257
        TimeInfoRole,
        DateRole,
        FromRole,
        ToRole,
        NameRole,
        UrlRole,
        MinTimeRole,
        MaxTimeRole,
        FromTimeMinutesRole,
        ToTimeMinutesRole,
        FromTimeSecondsRole,
        ToTimeSecondsRole,
        TimeRangeTextRole,
        SelectedRole,
        TypeRole,
        ExecNamesRole,
        DateFocusedRole,
        NativePathRole, // 275
    };
    Q_ENUM(Roles)

    explicit KvTimeModel(QObject* parent = nullptr);
    ~KvTimeModel() override;

    Q_INVOKABLE QModelIndex index(
        int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    Q_INVOKABLE int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE bool setData(
        const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // Lookups.
    qsizetype indexOf(const KvTimeInfo* timeInfo) const;
    KvTimeInfo* timeInfo(qsizetype row) const;
    KvTimeInfo* timeInfoAt(double minutes) const;
    KvTimeInfo* findTimeInfo(const QString& uuid) const;
    QDate date() const;
    KvDefs::DateInfoTypes dateType() const;
    KvCalendarManager* calendarManager() const;
    QString yearMonthDayWeekShortName() const;
    qsizetype urlsCount() const { return m_urlsCount; }
    qsizetype actionsCount() const { return m_actionsCount; }
    bool onlyTriggersSelected() const { return m_onlyTriggersSelected; }
    const QList<KvTimeInfo*>& timeInfoList() const { return m_timeInfoList; }
    void resetIds();
    void notifyDataChanged(KvTimeInfo* timeInfo, int role);
    void showTimeItemEditorAt(QTime time);
    KvTimeInfoSnapshot selectedTimeInfoCopies() const;
    KvTimeInfoSnapshot allTimeInfoCopies() const;

    // Field edits that record nothing (the undo commands call the row forms).
    void changeFromTime(KvTimeInfo* timeInfo, double minutes, bool withCorrection);
    void changeFromTime(qsizetype row, double minutes, bool withCorrection);
    void changeToTime(KvTimeInfo* timeInfo, double minutes, bool withCorrection);
    void changeToTime(qsizetype row, double minutes, bool withCorrection);
    void changeUrlAt(qsizetype row, const QString& url);
    void renameAt(qsizetype row, const QString& name);
    void changeExecutableInfo(KvTimeInfo* timeInfo, const QList<KvExecutableInfo>& infos, bool undoable);
    void setExecutableInfoAt(
        qsizetype row, const QList<KvExecutableInfo>& infos, QList<KvExecutableInfo>* old);

    // Undoable edits (kvtimemodel_undo.cpp): each only builds its command and hands it up with
    // pushCommandToUndoStack; the command's first redo makes the change. Nothing is recorded when the
    // value stays as it is.
    void changeFromTimeWithUndo(KvTimeInfo* timeInfo, double minutes);
    void changeToTimeWithUndo(KvTimeInfo* timeInfo, double minutes);
    // A trigger's time: start and end set together, uncorrected, as one undoable command.
    void changeTriggerTimeWithUndo(KvTimeInfo* timeInfo, double minutes);
    // Sets the start and end of a row uncorrected and moves the row to `targetRow`, or (with -1) to its
    // place in start order after the rows that start no later. Returns the row's new place, -1 without a
    // row.
    qsizetype setTimeRangeAt(qsizetype row, double fromMinutes, double toMinutes, qsizetype targetRow = -1);
    void changeUrlWithUndo(KvTimeInfo* timeInfo, const QString& url);
    void renameWithUndo(KvTimeInfo* timeInfo, const QString& name);

    // Removal.
    bool removeTimeInfosAt(const QList<qsizetype>& rows);
    bool removeTimeInfoAt(qsizetype row);
    void clearTimeInfoList();
    void replaceAllTimeInfo(const KvTimeInfoSnapshot& snapshot);

    // Placing new slots.
    KvTimeInfo* newTimeInfo(QDate date, QTime from, QTime to, KvDefs::TimeInfoTypes type,
        KvDefs::DateInfoTypes dateType, QObject* parent);
    KvTimeInfo* createTimeInfoFrom(const KvTimeInfo& source);
    KvTimeInfo* createTimeInfo(const QDateTime& at, KvDefs::TimeInfoTypes type, const QString& name,
        const QString& url, const QList<KvExecutableInfo>& infos, qsizetype* outRow = nullptr);
    KvTimeInfo* createTriggerTimeInfo(const QDateTime& at, const QString& name,
        const QList<KvExecutableInfo>& infos, qsizetype* outRow = nullptr);
    bool proposeNewTimeRange(QTime start, QTime* from, QTime* to) const;
    bool freeRangeAt(QTime at, QTime* from, QTime* to) const;
    bool addTimeInfo(const KvTimeInfo& source, bool append);
    void insertTimeInfo(qsizetype row, KvTimeInfo* timeInfo);
    // The loader's placement: a copy goes after every row that starts at or before it; only a URL row
    // that would overlap a URL row is refused (a trigger may lie inside a URL slot).
    bool insertInStartOrder(const KvTimeInfo& source);
    // The same for a whole date's rows read from the file, inside one model reset with one count
    // notification; the loader's form. The rows themselves become the model's rows (no copies are made:
    // loading a large schedule would otherwise build every slot twice); refused rows are destroyed.
    // Returns how many rows were refused.
    qsizetype adoptAllInStartOrder(std::vector<std::unique_ptr<KvTimeInfo>> rows);

    // Puts the rows back to a snapshot without resetting the model: rowUuids names, row by row, the slot
    // object that takes each entry (those objects move there). Without a matching list the entries are
    // assigned row by row; only a snapshot of another size rebuilds the rows (replaceAllTimeInfo).
    void restoreAllTimeInfo(const KvTimeInfoSnapshot& snapshot, const QStringList& rowUuids = {});
    QStringList rowUuids() const;

    // Writing the date's rows of schedule_tbl.
    bool save(QSqlDatabase database);
    bool save(KvScheduleWriter& writer);

public slots:
    void clearTimeInfoSelections(qsizetype withoutIndex = -1, bool withoutDefault = false);
    void selectAllTimeItem();
    void deselectAllTimeItem();
    bool hasSelections() const;
    QList<KvTimeInfo*> selectedTimeInfoList() const;
    qsizetype selectedTimeInfoCount();
    bool timeItemExists(double minutes) const;
    void focusDate();
    void checkMenuEnabled();
    bool removeTimeInfo(bool withDefault = false);
    bool removeTimeInfoWithUndo();
    void removeAllTimeInfo();
    void onTimeInfoFromMinutesChanged(const KvTimeInfo* timeInfo);
    void onTimeInfoToMinutesChanged(const KvTimeInfo* timeInfo);
    double correctFromMinutes(qsizetype index, double minutes) const;
    double correctToMinutes(qsizetype index, double minutes) const;
    // A mouse gesture on the selected slots: press, moves by an offset in minutes, release.
    void preserveAllTimeInfo();
    void moveTimeInfo(double minuteAxis);
    void moveTimeInfoOverride(double minuteAxis);
    void recordAllTimeInfo();

signals:
    void timeModelDataChanged(KvTimeModel* timeModel);
    void requestFocusDate();
    void timeInfoDestroyed(QObject* object);
    void timeInfoAboutToDelete(QObject* object);
    void timeInfoSelectionCountChanged(qsizetype count);
    void timeInfoCountChanged(qsizetype count);
    void pushCommandToUndoStack(QUndoCommand* command);
    void requestCheckMenuEnabled();
    void requestClearSelections(bool excludeTimeModel = false, bool excludeDefault = false);
    void urlsCountChanged(qsizetype urlsCount);
    void actionsCountChanged(qsizetype actionsCount);

private slots:
    void onDataChanged();
    // Called by the slots this model placed (see wire()).
    void onTimeInfoDestroyed(QObject* object);
    void onTimeInfoAboutToDelete(QObject* object);
    void onTimeInfoSelectedChanged();
    void onTimeInfoCountChanged();

private:
    friend class KvTimeInfo;
    KvDateInfo* dateInfo() const;
    qsizetype startOrderPlace(const KvTimeInfo& source) const; // -1: a URL row it would overlap
    void wire(KvTimeInfo* timeInfo);
    void emitRowChanged(qsizetype row, const QList<int>& roles);
    // Inserts an object at place with row signals, and announces the neighbours' new bounds.
    void insertRow(qsizetype place, KvTimeInfo* timeInfo);
    void emitAllRowsChanged(int role);

    void shiftPreservedSelected(double minutes);

    QList<KvTimeInfo*> m_timeInfoList;
    KvTimeInfoSnapshot m_preservedSelected; // the moving group as it was at the press
    KvTimeInfoSnapshot m_preservedAll; // every row as it was at the press
    qsizetype m_timeInfoSelectionCount = 0;
    bool m_onlyTriggersSelected = false;
    qsizetype m_urlsCount = 0;
    qsizetype m_actionsCount = 0;
};
