#pragma once
// The find engine of one main window: the search options the find window binds to, and Find Next /
// Find Previous over the slots of the kind of day shown, from the focused date and its selected slot.
// What the walk reads is copied on the GUI thread; the walk runs on the global thread pool; a hit comes
// back as the slot's unique id and kind of day and is looked up again before anything is selected.

#include "kvdefs.h"
#include "kvexecutableinfo.h"

#include <QDate>
#include <QFuture>
#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTime>
#include <QVariantList>

#include <atomic>
#include <memory>

class KvCalendarManager;
class KvTimeInfo;

class KvSearcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool includeAllDaySchedule READ includeAllDaySchedule WRITE setIncludeAllDaySchedule NOTIFY
            includeAllDayScheduleChanged FINAL)
    Q_PROPERTY(bool includeTimeSchedule READ includeTimeSchedule WRITE setIncludeTimeSchedule NOTIFY
            includeTimeScheduleChanged FINAL)
    Q_PROPERTY(bool includeTrigger READ includeTrigger WRITE setIncludeTrigger NOTIFY includeTriggerChanged FINAL)
    Q_PROPERTY(bool searchTextEnabled READ searchTextEnabled WRITE setSearchTextEnabled NOTIFY
            searchTextEnabledChanged FINAL)
    Q_PROPERTY(bool searchInName READ searchInName WRITE setSearchInName NOTIFY searchInNameChanged FINAL)
    Q_PROPERTY(bool searchInPath READ searchInPath WRITE setSearchInPath NOTIFY searchInPathChanged FINAL)
    Q_PROPERTY(bool regexEnabled READ regexEnabled WRITE setRegexEnabled NOTIFY regexEnabledChanged FINAL)
    Q_PROPERTY(bool caseSensitiveEnabled READ caseSensitiveEnabled WRITE setCaseSensitiveEnabled NOTIFY
            caseSensitiveEnabledChanged FINAL)
    Q_PROPERTY(KvCalendarManager* manager READ manager WRITE setManager NOTIFY managerChanged FINAL)
    Q_PROPERTY(QString textForSearch READ textForSearch WRITE setTextForSearch NOTIFY textForSearchChanged FINAL)
    Q_PROPERTY(bool searchForEmptyString READ searchForEmptyString WRITE setSearchForEmptyString NOTIFY
            searchForEmptyStringChanged FINAL)

public:
    struct HighLightInfo {
        qsizetype index = 0;
        qsizetype length = 0;
        bool operator==(const HighLightInfo& o) const { return index == o.index && length == o.length; }
    };

    // The options of one request, copied when it starts.
    struct Options {
        bool includeAllDaySchedule = true;
        bool includeTimeSchedule = true;
        bool includeTrigger = true;
        bool searchTextEnabled = false;
        bool searchInName = true;
        bool searchInPath = true;
        bool regexEnabled = false;
        bool caseSensitiveEnabled = false;
        bool searchForEmptyString = false;
        QString textForSearch;
    };
    // What the walk reads of one slot and of one date, copied on the GUI thread.
    struct SlotCopy {
        QString uuid;
        QString name;
        QString path; // the folder in native form
        QList<KvExecutableInfo> programs; // shared with the slot's list, never written
        QTime from;
        QTime to;
        KvDefs::TimeInfoTypes type = KvDefs::TIT_Unknown;
        int row = -1; // in the date's time model; -1 for the whole-day slot
    };
    struct DateCopy {
        QDate date;
        bool hasDefault = false; // a whole-day slot that counts
        bool defaultSelected = false;
        SlotCopy defaultSlot;
        int firstSelectedRow = -1;
        int lastSelectedRow = -1;
        // The rows that count, in row order: rows[firstRow, firstRow + rowCount) of the snapshot.
        qsizetype firstRow = 0;
        qsizetype rowCount = 0;
    };
    struct Snapshot {
        bool valid = false; // false: nothing to search at all (no manager, model or container)
        bool forward = true;
        KvDefs::DateInfoTypes kind = KvDefs::DIT_Unknown;
        QLocale locale;
        Options options;
        QList<DateCopy> dates; // from the start date on, in the search direction
        // The timed rows of every date in one block: one allocation per request, which the allocator
        // keeps for the next one, instead of one per date.
        QList<SlotCopy> rows;
    };
    struct Result {
        bool found = false;
        QString uuid;
        QDate date;
        KvDefs::DateInfoTypes kind = KvDefs::DIT_Unknown;
        QString message;
        QList<HighLightInfo> highLights;
    };

    explicit KvSearcher(KvCalendarManager* manager);
    explicit KvSearcher(QObject* parent = nullptr);
    ~KvSearcher() override;

    bool includeAllDaySchedule() const { return m_options.includeAllDaySchedule; }
    void setIncludeAllDaySchedule(bool on);
    bool includeTimeSchedule() const { return m_options.includeTimeSchedule; }
    void setIncludeTimeSchedule(bool on);
    bool includeTrigger() const { return m_options.includeTrigger; }
    void setIncludeTrigger(bool on);
    bool searchTextEnabled() const { return m_options.searchTextEnabled; }
    void setSearchTextEnabled(bool on);
    bool searchInName() const { return m_options.searchInName; }
    void setSearchInName(bool on);
    bool searchInPath() const { return m_options.searchInPath; }
    void setSearchInPath(bool on);
    bool regexEnabled() const { return m_options.regexEnabled; }
    void setRegexEnabled(bool on);
    bool caseSensitiveEnabled() const { return m_options.caseSensitiveEnabled; }
    void setCaseSensitiveEnabled(bool on);
    KvCalendarManager* manager() const { return m_manager; }
    void setManager(KvCalendarManager* manager);
    QString textForSearch() const { return m_options.textForSearch; }
    void setTextForSearch(const QString& text);
    bool searchForEmptyString() const { return m_options.searchForEmptyString; }
    void setSearchForEmptyString(bool on);

    // The three steps of a request, public for the benchmark: the copy (GUI thread), the walk (any
    // thread; stops early when `cancelled` becomes true) and the delivery (GUI thread).
    Snapshot takeSnapshot(bool forward) const;
    static Result walk(const Snapshot& snapshot, const std::atomic_bool* cancelled = nullptr);
    void deliver(const Result& result);

    // Waits for every request still running (tests and shutdown).
    void waitForRequests();

public slots:
    void findNext();
    void findPrevious();
    void clearMessage();
    void clearNotFoundMessage();
    void moveToTimeItem(const QString& uuid, KvDefs::DateInfoTypes dateType);

signals:
    void includeAllDayScheduleChanged();
    void includeTimeScheduleChanged();
    void includeTriggerChanged();
    void searchTextEnabledChanged();
    void searchInNameChanged();
    void searchInPathChanged();
    void regexEnabledChanged();
    void caseSensitiveEnabledChanged();
    void managerChanged();
    void textForSearchChanged();
    void setMessageRequested(QString message, KvDefs::MessageTypes types, QVariantList highLights = QVariantList());
    void setNotFoundMessageRequested(QString message, KvDefs::MessageTypes types);
    void clearMessageRequested();
    void clearNotFoundMessageRequested();
    void searchForEmptyStringChanged();
    void finished();
    // Emitted on a pool thread; reach the searcher's own thread queued.
    void found(QString uuid, QDate date, int dateType, QString message, QList<KvSearcher::HighLightInfo> highLights);
    void notFound(QString message, int msgTypes);
    void uuidChanged(QString uuid, int dateType);

private slots:
    void onFound(const QString& uuid, QDate date, int dateType, const QString& message,
        const QList<KvSearcher::HighLightInfo>& highLights);
    void onNotFound(const QString& message, int msgTypes);

private:
    void init();
    void start(bool forward);
    bool clearAndCompare(bool current, bool value);
    KvTimeInfo* lookUp(const QString& uuid, QDate date, KvDefs::DateInfoTypes kind) const;
    void showTimeItem(KvTimeInfo* slot);

    KvCalendarManager* m_manager = nullptr;
    Options m_options;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    QList<QFuture<void>> m_requests;
};

Q_DECLARE_METATYPE(KvSearcher::HighLightInfo)
