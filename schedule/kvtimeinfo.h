#pragma once
// One time slot of one date of one kind of day: a folder/URL slot, a trigger slot or a date's whole-day
// slot. Seen by the views as a QObject; undo commands and loaders keep unparented value copies.

#include "kvdefs.h"
#include "kvexecutableinfo.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>

class KvTimeModel;
class QSqlQuery;
#include <QUndoCommand>

class KvTimeInfo : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("kvtimemodel.h")
    Q_PROPERTY(QTime from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QTime to READ to WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString nativePath READ nativePath NOTIFY nativePathChanged)
    Q_PROPERTY(QString timeRangeText READ timeRangeText WRITE setTimeRangeText NOTIFY timeRangeTextChanged)
    Q_PROPERTY(KvTimeModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool isDefault READ isDefault WRITE setIsDefault NOTIFY isDefaultChanged)
    Q_PROPERTY(KvDefs::TimeInfoTypes type READ type WRITE setType NOTIFY typeChanged FINAL)
    Q_PROPERTY(QList<KvExecutableInfo> executableInfo READ executableInfo WRITE setExecutableInfo NOTIFY
            executableInfoChanged FINAL)
    Q_PROPERTY(KvDefs::DateInfoTypes dateType READ dateType WRITE setDateType NOTIFY dateTypeChanged FINAL)
    Q_PROPERTY(QDate date READ date NOTIFY dateChanged FINAL)
    Q_PROPERTY(double fromTimeMinutes READ fromTimeToMinutes WRITE setFromTimeFromMinutes NOTIFY
            fromTimeMinutesChanged)
    Q_PROPERTY(
        double toTimeMinutes READ toTimeToMinutes WRITE setToTimeFromMinutes NOTIFY toTimeMinutesChanged)

public:
    explicit KvTimeInfo(QObject* parent = nullptr);
    KvTimeInfo(QDate date, QTime from, QTime to, KvDefs::TimeInfoTypes type, KvDefs::DateInfoTypes dateType,
        QObject* parent = nullptr);
    KvTimeInfo(QDate date, double fromMinutes, double toMinutes, KvDefs::TimeInfoTypes type,
        KvDefs::DateInfoTypes dateType, QObject* parent = nullptr);
    KvTimeInfo(const KvTimeInfo& other);
    KvTimeInfo& operator=(const KvTimeInfo& other);
    ~KvTimeInfo() override;

    bool operator==(const KvTimeInfo& other) const;
    bool operator!=(const KvTimeInfo& other) const { return !(*this == other); }
    bool isValid() const;

    // Conversions shared by the whole data model (minutes/seconds since midnight <-> QTime).
    static QTime minutesToTime(double minutes);
    static double timeToMinutes(QTime time);
    static QTime secondsToTime(double seconds);
    static double timeToSeconds(QTime time);
    static QTime endOfDay() { return QTime(23, 59, 59, 999); }

    qint64 id() const { return m_id; }
    void setId(qint64 id) { m_id = id; }
    QString uuid() const { return m_uuid; }
    QDate date() const { return m_date; }
    void setDate(QDate date);
    QTime from() const { return m_from; }
    void setFrom(QTime time);
    QTime to() const { return m_to; }
    void setTo(QTime time);
    QString name() const { return m_name; }
    void setName(const QString& name);
    QString url() const { return m_url; }
    void setUrl(const QString& url);
    QString nativePath() const;
    QString timeRangeText() const { return m_timeRangeText; }
    void setTimeRangeText(const QString& text);
    KvTimeModel* model() const { return m_model; }
    void setModel(KvTimeModel* model);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool isDefault() const { return m_isDefault; }
    void setIsDefault(bool isDefault);
    KvDefs::TimeInfoTypes type() const { return m_type; }
    void setType(KvDefs::TimeInfoTypes type);
    QList<KvExecutableInfo> executableInfo() const { return m_executableInfo; }
    void setExecutableInfo(const QList<KvExecutableInfo>& infos);
    KvDefs::DateInfoTypes dateType() const { return m_dateType; }
    void setDateType(KvDefs::DateInfoTypes dateType);

    // Where the columns of schedule_tbl lie in a result; looked up once per query, not once per row.
    struct SqlColumns {
        int id = -1, date = -1, dateType = -1, name = -1, startTime = -1, endTime = -1, type = -1, url = -1,
            extra = -1;
        static SqlColumns of(const QSqlQuery& query);
    };
    // The values of a stored row that decide whether it is a slot at all.
    struct StoredRow {
        double start = 0;
        double end = 0;
        KvDefs::TimeInfoTypes type = KvDefs::TIT_Unknown;
        KvDefs::DateInfoTypes dateType = KvDefs::DIT_Date;
    };
    // Reads the start_time, end_time, type and date_type columns of a row; false for a row that is no
    // slot: a time that is no finite number, or a type or kind that is a number its enum does not hold
    // (a file of another program or version). The loader skips such rows and saves leave them alone.
    static bool readStoredRow(const QVariant& start, const QVariant& end, const QVariant& type,
        const QVariant& dateType, StoredRow* row = nullptr);
    // Fills this slot (made by the parentless constructor) from the current row of schedule_tbl.
    // Draws no uuid. False, the slot left empty, for a row whose date does not convert or that
    // readStoredRow refuses.
    bool fromSqlRecord(const QSqlQuery& query);
    bool fromSqlRecord(const QSqlQuery& query, const SqlColumns& columns);
    QByteArray extraJson() const;
    void setExecutableInfoFromJson(const QByteArray& json);
    void setExecutableInfoFromVariantList(const QVariantList& list);
    QString executableInfoNames() const { return executableInfoNames(m_executableInfo); }
    // The text of a list of programs as slots show it: "[name]" or "<type>" for each, joined.
    static QString executableInfoNames(const QList<KvExecutableInfo>& infos);
    void updateTimeRangeText();
    static QString createUniqueUuid();
    // Gives a slot that has no uuid (one read by fromSqlRecord) its process-unique one; a slot that has
    // one keeps it.
    void drawUuid();

public slots:
    void deleteLatorWithPreSignal();
    void setRange(double from, double to);
    double fromTimeToMinutes() const { return timeToMinutes(m_from); }
    void setFromTimeFromMinutes(double minutes);
    void setFromTimeFromMinutesNotCorrect(double minutes);
    double toTimeToMinutes() const { return timeToMinutes(m_to); }
    void setToTimeFromMinutes(double minutes);
    void setToTimeFromMinutesNotCorrect(double minutes);
    double fromTimeToSeconds() const { return timeToSeconds(m_from); }
    void setFromTimeToSeconds(double seconds);
    double toTimeToSeconds() const { return timeToSeconds(m_to); }
    void setToTimeToSeconds(double seconds);
    double correctFromTimeMinutes(double minutes) const;
    double correctToTimeMinutes(double minutes) const;
    void changeFromTime(double newTimeMinutes, bool withCorrection = true);
    void changeToTime(double newTimeMinutes, bool withCorrection = true);
    void changeExecutableInfo(const QList<KvExecutableInfo>& infos, bool undoable = true);
    void renameWithUndo(const QString& newName);
    void changeUrlWithUndo(const QString& newUrl);
    void changeFromTimeWithUndo(double newTimeMinutes);
    void changeToTimeWithUndo(double newTimeMinutes);
    void changeTriggerTimeWithUndo(double newTimeMinutes);
    QString yearMonthDayWeekShortName() const;

signals:
    void fromChanged(QTime time);
    void toChanged(QTime time);
    void nameChanged(QString name);
    void urlChanged(QString url);
    void nativePathChanged(QString path);
    void selectedChanged(bool selected);
    void timeRangeTextChanged(QString text);
    void dateChanged(QDate date);
    void requestShowTimeItemEditor();
    void fromTimeMinutesChanged(double minutes);
    void toTimeMinutesChanged(double minutes);
    void aboutToDelete(QObject* object);
    void modelChanged();
    void pushCommandToUndoStack(
        QUndoCommand* command); // declared for the views; commands go through the model
    void isDefaultChanged();
    void typeChanged();
    void executableInfoChanged(QList<KvExecutableInfo> executableInfos);
    void dateTypeChanged();

private:
    bool applyFrom(QTime time); // the 60-second rule; true when stored
    bool applyTo(QTime time);
    int rowInModel() const;

    qint64 m_id = -1;
    QString m_uuid;
    QDate m_date;
    QTime m_from;
    QTime m_to;
    QString m_name;
    QString m_url;
    bool m_selected = false;
    QString m_timeRangeText;
    KvTimeModel* m_model = nullptr;
    // The model that placed this slot. It hears of the slot's selection and of its end by direct calls made
    // where the signals are emitted, ahead of them as its connections were: three connections a slot made
    // loading a large schedule slow. Cleared by the model when it goes first.
    QPointer<KvTimeModel> m_placedBy;
    friend class KvTimeModel;
    bool m_isDefault = false;
    KvDefs::TimeInfoTypes m_type = KvDefs::TIT_Url;
    QList<KvExecutableInfo> m_executableInfo;
    KvDefs::DateInfoTypes m_dateType = KvDefs::DIT_Date;
};

Q_DECLARE_METATYPE(KvTimeInfo)
