/*
 * Holds the data of one schedule slot and turns it between its stored, shown and edited forms.
 * Times are kept as QTime, with 23:59:59.999 standing for 24:00, and the range text is rebuilt
 * from them whenever they change. The setters compare first, store next and signal last, so a
 * repeated value stays silent. Edits that need neighbouring slots or undo are handed to the model
 * in m_model, while m_placedBy is told directly of selection and deletion. Loading a row checks
 * its values before it touches the slot and bypasses the setters' rules. The uuids of live slots
 * share one process-wide registry, filled when a uuid is drawn and emptied by the destructor.
 */
#include "kvtimeinfo.h"

#include "kvclipboardvalue.h"
#include "kvdateinfo.h"
#include "kvstoredvalue.h"
#include "kvtimemodel.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QUuid>
#include <QVariantMap>

namespace {
// A trigger kind read from clipboard data, which any program may have written: a number that names no
// kind (or is no number at all) becomes TRG_Undefined rather than a value outside the enum.
KvDefs::TriggerTypes triggerTypeFrom(const QVariant& value)
{
    const std::optional<double> number = KvClipboardValue::numberOf(value);
    return number ? KvExecutableInfo::triggerTypeFromNumber(*number) : KvDefs::TRG_Undefined;
}

// Process-wide set of the uuids in use (kept as 128-bit values: a large schedule holds one per slot, and
// hashing the 36-character texts would cost more than the rest of loading a slot). GUI thread only,
// never destroyed.
QSet<QUuid>& uuidRegistry()
{
    // Allocated on first use and left in place, so a slot destroyed while the program shuts down
    // still finds a live set to remove its uuid from.
    static QSet<QUuid>* registry = new QSet<QUuid>();
    return *registry;
}

// Folder paths written on Windows keep their backslashes in old files; the slot always holds "/".
QString withSlashes(QString url)
{
    return url.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
} // namespace

namespace {
// Milliseconds since midnight as a time of day: a day's end or beyond is the end of the day; a whole
// millisecond or more before midnight (and NaN) is the invalid time. Checked before the conversion to
// int, which a value out of its range would make undefined.
QTime timeFromMSecs(double msecs)
{
    if (msecs >= 86400000.0)
        return KvTimeInfo::endOfDay();
    // Written as a negated comparison because NaN fails every comparison and must land here too. A
    // rounding error such as -0.5 passes, and the cast below truncates it to 0, which is midnight.
    if (!(msecs > -1.0))
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
}
} // namespace

namespace {
// Writes the time as QTime::toString("H:mm") writes it (nothing for the invalid time) at `out`, which has
// room for five characters, and returns the end of what it wrote. The locale's formatter and the strings
// built piece by piece dominated loading: every loaded slot makes its range text.
char16_t* writeHoursAndMinutes(char16_t* out, QTime time)
{
    if (!time.isValid())
        return out;
    const int hour = time.hour();
    const int minute = time.minute();
    // The hour gets no leading zero but the minute does: 9:05 is written "9:05" and 13:05 "13:05".
    // Seconds are dropped, so 9:05:59 also reads "9:05".
    if (hour >= 10)
        *out++ = char16_t(u'0' + hour / 10);
    *out++ = char16_t(u'0' + hour % 10);
    *out++ = u':';
    *out++ = char16_t(u'0' + minute / 10);
    *out++ = char16_t(u'0' + minute % 10);
    return out;
}

// A stored "yyyy-MM-dd" date, read without the general ISO parser; anything else goes through it.
QDate storedDate(const QString& text)
{
    if (text.size() == 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')) {
        int digits[8];
        int n = 0;
        // Skipping the dashes at 4 and 7 leaves eight positions, so `digits` cannot overflow. A
        // character that is no digit sets n to -1, which sends the text to the ISO parser below.
        for (qsizetype i = 0; i < 10 && n <= 8; ++i) {
            if (i == 4 || i == 7)
                continue;
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9') {
                n = -1;
                break;
            }
            digits[n++] = c - u'0';
        }
        // "2024-03-05" arrives as 2 0 2 4 0 3 0 5 and becomes QDate(2024, 3, 5). Eight digits that
        // name no real day, as in "2024-02-30", give an invalid date here without a second
        // attempt.
        if (n == 8) {
            return QDate(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
                digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
        }
    }
    return QDate::fromString(text, Qt::ISODate);
}
} // namespace

// 90.5 minutes become 5,430,000 ms, which is 1:30:30. Anything from 1440 up is held as endOfDay(),
// since QTime has no 24:00, and a negative value such as -1 gives the invalid time.
QTime KvTimeInfo::minutesToTime(double minutes)
{
    if (minutes >= 1440.0)
        return endOfDay();
    return timeFromMSecs(minutes * 60000.0);
}

// The inverse of minutesToTime. Only the exact endOfDay() value maps to 1440; other times lose
// their milliseconds. QTime returns -1 for each part of an invalid time, so that one comes out as
// about -61.02, which minutesToTime turns back into an invalid time.
double KvTimeInfo::timeToMinutes(QTime time)
{
    if (time == endOfDay())
        return 1440.0;
    return time.hour() * 60 + time.minute() + time.second() / 60.0;
}

QTime KvTimeInfo::secondsToTime(double seconds)
{
    if (seconds >= 86400.0)
        return endOfDay();
    return timeFromMSecs(seconds * 1000.0);
}

// Same mapping in seconds: endOfDay() gives 86400, and an invalid time gives -3600 - 60 - 1 =
// -3661, still negative and so still invalid after secondsToTime.
double KvTimeInfo::timeToSeconds(QTime time)
{
    if (time == endOfDay())
        return 86400.0;
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

// Leaves m_uuid empty, unlike the other constructors, so that loading can fill the slot first and
// drawUuid can name it later. The date is taken over only when the parent is a model.
KvTimeInfo::KvTimeInfo(QObject* parent)
    : QObject(parent)
{
    if (auto* model = qobject_cast<KvTimeModel*>(parent))
        m_date = model->date();
    updateTimeRangeText();
}

KvTimeInfo::KvTimeInfo(QDate date, QTime from, QTime to, KvDefs::TimeInfoTypes type,
    KvDefs::DateInfoTypes dateType, QObject* parent)
    : QObject(parent)
    , m_uuid(createUniqueUuid())
    , m_date(date)
    , m_from(from)
    , m_to(to)
    , m_type(type)
    , m_dateType(dateType)
{
    updateTimeRangeText();
}

KvTimeInfo::KvTimeInfo(QDate date, double fromMinutes, double toMinutes, KvDefs::TimeInfoTypes type,
    KvDefs::DateInfoTypes dateType, QObject* parent)
    : KvTimeInfo(date, minutesToTime(fromMinutes), minutesToTime(toMinutes), type, dateType, parent)
{
}

// A copy has no parent and belongs to no model. It draws its own uuid, because two live slots with
// the same one would break the registry: the first to be destroyed would release it for both.
KvTimeInfo::KvTimeInfo(const KvTimeInfo& other)
    : QObject(nullptr)
    , m_uuid(createUniqueUuid())
{
    *this = other;
}

// Copies the content, including the database id and the selection, but leaves uuid, parent,
// m_model and m_placedBy as they are, since those belong to the object and not to its data.
// Members are stored directly, so the only signal that can come from here is timeRangeTextChanged.
KvTimeInfo& KvTimeInfo::operator=(const KvTimeInfo& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_date = other.m_date;
    m_from = other.m_from;
    m_to = other.m_to;
    m_name = other.m_name;
    m_url = other.m_url;
    m_selected = other.m_selected;
    m_isDefault = other.m_isDefault;
    m_type = other.m_type;
    m_executableInfo = other.m_executableInfo;
    m_dateType = other.m_dateType;
    updateTimeRangeText();
    return *this;
}

KvTimeInfo::~KvTimeInfo()
{
    // Slots that never drew a uuid have nothing to release. For the others the entry must go, or
    // the registry would grow with each temporary copy.
    if (!m_uuid.isEmpty())
        uuidRegistry().remove(QUuid::fromString(m_uuid));
    if (KvTimeModel* model = m_placedBy)
        model->onTimeInfoAboutToDelete(this);
    // Emitted from the destructor body, while the members can still be read. m_placedBy is looked
    // up again afterwards instead of reusing `model`, because the QPointer becomes null if a
    // handler destroys the model.
    emit aboutToDelete(this);
    // What QObject::destroyed told the model, told here: the model goes first among those that hear of it.
    if (KvTimeModel* model = m_placedBy)
        model->onTimeInfoDestroyed(this);
}

// Compares content only. Id, uuid, date, selection and the default flag are left out, so slots
// with the same times and data on two different dates are equal.
bool KvTimeInfo::operator==(const KvTimeInfo& other) const
{
    return m_from == other.m_from && m_to == other.m_to && m_name == other.m_name && m_url == other.m_url
        && m_type == other.m_type && m_executableInfo == other.m_executableInfo
        && m_dateType == other.m_dateType;
}

// A whole-day slot stored with a start of -1 has an invalid m_from and therefore counts as not
// valid here.
bool KvTimeInfo::isValid() const
{
    return m_from.isValid() && m_to.isValid();
}

QString KvTimeInfo::createUniqueUuid()
{
    QSet<QUuid>& registry = uuidRegistry();
    QUuid uuid;
    do {
        // A random (version 4) uuid from the process's seeded generator: loading a large schedule draws
        // one per slot, and asking the system's entropy source each time would dominate the load.
        quint32 r[4];
        QRandomGenerator::global()->fillRange(r);
        // The masks set the version and variant bits that mark a random uuid: if the upper half of
        // r[1] is 0xABCD, it becomes 0x0BCD | 0x4000 = 0x4BCD.
        uuid = QUuid(r[0], ushort(r[1]), ushort(((r[1] >> 16) & 0x0FFF) | 0x4000),
            uchar((r[2] & 0x3F) | 0x80), uchar(r[2] >> 8), uchar(r[2] >> 16), uchar(r[2] >> 24), uchar(r[3]),
            uchar(r[3] >> 8), uchar(r[3] >> 16), uchar(r[3] >> 24));
    } while (registry.contains(uuid));
    // Reserved before it is handed out, so the next draw cannot return it. It stays reserved until
    // a slot that holds it is destroyed.
    registry.insert(uuid);
    return uuid.toString(QUuid::WithoutBraces);
}

void KvTimeInfo::drawUuid()
{
    if (m_uuid.isEmpty())
        m_uuid = createUniqueUuid();
}

void KvTimeInfo::updateTimeRangeText()
{
    // "H:mm - H:mm", the end of the day written "24:00": at most 13 characters, made on the stack and copied
    // into a string only when the text changes.
    char16_t buffer[16];
    char16_t* end = writeHoursAndMinutes(buffer, m_from);
    for (char16_t c : { u' ', u'-', u' ' })
        *end++ = c;
    // An invalid end counts as 0 ms, so it takes this branch and writes nothing after the dash.
    // Only 23:59:59.999 reaches the other branch; 23:59:30 is shown as "23:59".
    if (m_to.msecsSinceStartOfDay() < endOfDay().msecsSinceStartOfDay()) {
        end = writeHoursAndMinutes(end, m_to);
    } else {
        for (char16_t c : { u'2', u'4', u':', u'0', u'0' })
            *end++ = c;
    }
    // Comparing through a view avoids building a QString when the text is unchanged, for example
    // after a change of seconds only.
    const QStringView text(buffer, end - buffer);
    if (text == m_timeRangeText)
        return;
    m_timeRangeText = text.toString();
    emit timeRangeTextChanged(m_timeRangeText);
}

void KvTimeInfo::setDate(QDate date)
{
    if (m_date == date)
        return;
    m_date = date;
    emit dateChanged(m_date);
}

// Returns false both for an unchanged time and for a refused one, and emits nothing in either
// case.
bool KvTimeInfo::applyFrom(QTime time)
{
    if (time == m_from)
        return false;
    // A URL slot must last at least 60 seconds: with an end of 10:00, a start of 9:59 is accepted
    // and 9:59:30 refused. secsTo gives 0 when either time is invalid, so such a slot also refuses
    // an invalid start. Other types are not limited.
    if (m_type == KvDefs::TIT_Url && time.secsTo(m_to) < 60)
        return false;
    m_from = time;
    emit fromChanged(m_from);
    emit fromTimeMinutesChanged(fromTimeToMinutes());
    updateTimeRangeText();
    return true;
}

bool KvTimeInfo::applyTo(QTime time)
{
    if (time == m_to)
        return false;
    // The same limit seen from the other end. It is checked against the current start, so when
    // both ends move, the order of the calls decides whether they are accepted; setRange avoids
    // that.
    if (m_type == KvDefs::TIT_Url && m_from.secsTo(time) < 60)
        return false;
    m_to = time;
    emit toChanged(m_to);
    emit toTimeMinutesChanged(toTimeToMinutes());
    updateTimeRangeText();
    return true;
}

void KvTimeInfo::setFrom(QTime time)
{
    applyFrom(time);
}
void KvTimeInfo::setTo(QTime time)
{
    applyTo(time);
}

void KvTimeInfo::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged(m_name);
}

void KvTimeInfo::setUrl(const QString& url)
{
    // Converted before the comparison, so the same folder written with backslashes is not taken
    // for a change.
    const QString value = withSlashes(url);
    if (m_url == value)
        return;
    m_url = value;
    emit urlChanged(m_url);
    // nativePath is derived from m_url and has no setter, so its change has to be announced here.
    emit nativePathChanged(nativePath());
}

QString KvTimeInfo::nativePath() const
{
    return QDir::toNativeSeparators(m_url);
}

// The given text lasts only until the next updateTimeRangeText, which rebuilds it from the times.
void KvTimeInfo::setTimeRangeText(const QString& text)
{
    if (m_timeRangeText == text)
        return;
    m_timeRangeText = text;
    emit timeRangeTextChanged(m_timeRangeText);
}

void KvTimeInfo::setModel(KvTimeModel* model)
{
    // m_model is a plain pointer used for row lookups and edits, and this class never clears it by
    // itself. It is separate from m_placedBy, so setting it does not make the model hear of
    // selection or deletion.
    if (m_model == model)
        return;
    m_model = model;
    emit modelChanged();
}

void KvTimeInfo::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // The flag is stored first and the model told next, so that handlers of selectedChanged run
    // after the model has reacted.
    if (KvTimeModel* model = m_placedBy)
        model->onTimeInfoSelectedChanged();
    emit selectedChanged(m_selected);
}

void KvTimeInfo::setIsDefault(bool isDefault)
{
    if (m_isDefault == isDefault)
        return;
    m_isDefault = isDefault;
    emit isDefaultChanged();
}

void KvTimeInfo::setType(KvDefs::TimeInfoTypes type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void KvTimeInfo::setExecutableInfo(const QList<KvExecutableInfo>& infos)
{
    if (m_executableInfo == infos)
        return;
    m_executableInfo = infos;
    emit executableInfoChanged(m_executableInfo);
}

void KvTimeInfo::setDateType(KvDefs::DateInfoTypes dateType)
{
    if (m_dateType == dateType)
        return;
    m_dateType = dateType;
    emit dateTypeChanged();
}

// Gives -1 without a model. Callers take any negative row to mean that there are no neighbours to
// correct against, and a row of 0 or more also proves that m_model is set.
int KvTimeInfo::rowInModel() const
{
    return m_model ? int(m_model->indexOf(this)) : -1;
}

// Announces the end at once, while the slot is still whole, and deletes it later from the event
// loop. The destructor announces it again, so receivers must cope with hearing of the same slot
// twice.
void KvTimeInfo::deleteLatorWithPreSignal()
{
    if (KvTimeModel* model = m_placedBy)
        model->onTimeInfoAboutToDelete(this);
    emit aboutToDelete(this);
    // With `this` as the timer's context, the call is dropped if the slot is destroyed before it
    // fires.
    QTimer::singleShot(1, this, [this] { deleteLater(); });
}

// Moves both ends as one step: going from 9:00-10:00 to 11:00-12:00 with setFrom first would be
// refused on a URL slot, as 11:00 lies after the old end.
void KvTimeInfo::setRange(double fromMinutes, double toMinutes)
{
    const QTime from = minutesToTime(fromMinutes);
    const QTime to = minutesToTime(toMinutes);
    // Here the 60 seconds apply to every slot type, and a range that is too short, reversed or has
    // an invalid end is refused as a whole.
    if (from.secsTo(to) < 60)
        return;
    bool changed = false;
    if (from != m_from) {
        m_from = from;
        // The new end is not stored yet, so a handler of this signal sees the new start with the
        // old end. The range text is rebuilt once, after both.
        emit fromChanged(m_from);
        emit fromTimeMinutesChanged(fromTimeToMinutes());
        changed = true;
    }
    if (to != m_to) {
        m_to = to;
        emit toChanged(m_to);
        emit toTimeMinutesChanged(toTimeToMinutes());
        changed = true;
    }
    if (changed)
        updateTimeRangeText();
}

void KvTimeInfo::setFromTimeFromMinutes(double minutes)
{
    const int row = rowInModel();
    // The model may shift the wish to fit the row, so the comparison below must use the corrected
    // value: a wish corrected back to the current start ends there without a signal.
    if (row >= 0)
        minutes = m_model->correctFromMinutes(row, minutes);
    if (minutes == fromTimeToMinutes())
        return;
    applyFrom(minutesToTime(minutes));
    // Told after the new start is in place. This call does not depend on the result of applyFrom,
    // so it also follows a start that the 60-second rule refused.
    if (m_model)
        m_model->onTimeInfoFromMinutesChanged(this);
}

void KvTimeInfo::setToTimeFromMinutes(double minutes)
{
    const int row = rowInModel();
    if (row >= 0)
        minutes = m_model->correctToMinutes(row, minutes);
    // As for the start, an end corrected back to its present value stops here, and the model is
    // not notified.
    if (minutes == toTimeToMinutes())
        return;
    applyTo(minutesToTime(minutes));
    if (m_model)
        m_model->onTimeInfoToMinutesChanged(this);
}

// Goes around the model, with neither correction nor notification, but applyFrom still holds a URL
// slot to its 60 seconds.
void KvTimeInfo::setFromTimeFromMinutesNotCorrect(double minutes)
{
    applyFrom(minutesToTime(minutes));
}
void KvTimeInfo::setToTimeFromMinutesNotCorrect(double minutes)
{
    applyTo(minutesToTime(minutes));
}
void KvTimeInfo::setFromTimeToSeconds(double seconds)
{
    applyFrom(secondsToTime(seconds));
}
void KvTimeInfo::setToTimeToSeconds(double seconds)
{
    applyTo(secondsToTime(seconds));
}

// Only asks what the model would make of the value; the slot itself is not changed.
double KvTimeInfo::correctFromTimeMinutes(double minutes) const
{
    const int row = rowInModel();
    return row >= 0 ? m_model->correctFromMinutes(row, minutes) : minutes;
}

double KvTimeInfo::correctToTimeMinutes(double minutes) const
{
    const int row = rowInModel();
    return row >= 0 ? m_model->correctToMinutes(row, minutes) : minutes;
}

// This and the other edits passed on to the model do nothing for a slot without one, such as an
// unparented copy.
void KvTimeInfo::changeFromTime(double newTimeMinutes, bool withCorrection)
{
    if (m_model)
        m_model->changeFromTime(this, newTimeMinutes, withCorrection);
}

void KvTimeInfo::changeToTime(double newTimeMinutes, bool withCorrection)
{
    if (m_model)
        m_model->changeToTime(this, newTimeMinutes, withCorrection);
}

void KvTimeInfo::changeExecutableInfo(const QList<KvExecutableInfo>& infos, bool undoable)
{
    if (m_model) {
        m_model->changeExecutableInfo(this, infos, undoable);
        return;
    }
    // Without a model there is no undo, so `undoable` has no effect and the list is set directly.
    setExecutableInfo(infos);
}

void KvTimeInfo::renameWithUndo(const QString& newName)
{
    if (m_model)
        m_model->renameWithUndo(this, newName);
}

void KvTimeInfo::changeUrlWithUndo(const QString& newUrl)
{
    // QDir converts backslashes only on Windows, whereas setUrl replaces them on all platforms.
    const QString url = QDir::fromNativeSeparators(newUrl);
    // A slot outside a model can still be undoable: when its parent is a KvDateInfo, the change
    // goes there as that date's default slot. With neither, nothing happens.
    if (m_model)
        m_model->changeUrlWithUndo(this, url);
    else if (auto* owner = qobject_cast<KvDateInfo*>(parent()))
        owner->changeDefaultTimeInfoUrlWithUndo(url);
}

void KvTimeInfo::changeFromTimeWithUndo(double newTimeMinutes)
{
    if (m_model)
        m_model->changeFromTimeWithUndo(this, newTimeMinutes);
}

void KvTimeInfo::changeToTimeWithUndo(double newTimeMinutes)
{
    if (m_model)
        m_model->changeToTimeWithUndo(this, newTimeMinutes);
}

void KvTimeInfo::changeTriggerTimeWithUndo(double newTimeMinutes)
{
    if (m_model)
        m_model->changeTriggerTimeWithUndo(this, newTimeMinutes);
}

QString KvTimeInfo::yearMonthDayWeekShortName() const
{
    // Goes by the QObject parent and not by m_model, so an unparented copy gets an empty string.
    if (auto* model = qobject_cast<KvTimeModel*>(parent()))
        return model->yearMonthDayWeekShortName();
    if (auto* dateInfo = qobject_cast<KvDateInfo*>(parent()))
        return dateInfo->yearMonthDayWeekShortName();
    return QString();
}

KvTimeInfo::SqlColumns KvTimeInfo::SqlColumns::of(const QSqlQuery& query)
{
    // Building the record is the costly part, which is why the positions are kept. A column the
    // result lacks stays at -1.
    const QSqlRecord record = query.record();
    SqlColumns c;
    c.id = record.indexOf(QStringLiteral("id"));
    c.date = record.indexOf(QStringLiteral("date"));
    c.dateType = record.indexOf(QStringLiteral("date_type"));
    c.name = record.indexOf(QStringLiteral("name"));
    c.startTime = record.indexOf(QStringLiteral("start_time"));
    c.endTime = record.indexOf(QStringLiteral("end_time"));
    c.type = record.indexOf(QStringLiteral("type"));
    c.url = record.indexOf(QStringLiteral("url"));
    c.extra = record.indexOf(QStringLiteral("extra"));
    return c;
}

bool KvTimeInfo::readStoredRow(const QVariant& start, const QVariant& end, const QVariant& type,
    const QVariant& dateType, StoredRow* row)
{
    // A value that is no number at all keeps its old meaning (type 0, kind Date); a number that its enum
    // does not hold, or a time that is no finite number, makes the row unreadable.
    const std::optional<double> typeNumber = KvStoredValue::numberOf(type);
    const std::optional<double> dateTypeNumber = KvStoredValue::numberOf(dateType);
    const std::optional<double> startNumber = KvStoredValue::numberOf(start);
    const std::optional<double> endNumber = KvStoredValue::numberOf(end);
    const auto knownType = typeNumber ? KvStoredValue::enumOf<KvDefs::TimeInfoTypes>(typeNumber)
                                      : std::optional(KvDefs::TIT_Unknown);
    const auto knownDateType = dateTypeNumber ? KvStoredValue::enumOf<KvDefs::DateInfoTypes>(dateTypeNumber)
                                              : std::optional(KvDefs::DIT_Date);
    if (!startNumber || !endNumber || !knownType || !knownDateType)
        return false;
    // Written only for a readable row. `row` may be null when the caller just wants the verdict.
    if (row)
        *row = { *startNumber, *endNumber, *knownType, *knownDateType };
    return true;
}

bool KvTimeInfo::fromSqlRecord(const QSqlQuery& query)
{
    // Looks the columns up on each call; a loop over many rows should get them once and use the
    // other overload.
    return fromSqlRecord(query, SqlColumns::of(query));
}

bool KvTimeInfo::fromSqlRecord(const QSqlQuery& query, const SqlColumns& c)
{
    // A missing column reads as an invalid QVariant, so an absent date fails the check below while
    // an absent name just becomes empty.
    auto value = [&query](int column) { return column < 0 ? QVariant() : query.value(column); };
    const QDate date = storedDate(value(c.date).toString());
    if (!date.isValid())
        return false;
    StoredRow stored;
    if (!readStoredRow(value(c.startTime), value(c.endTime), value(c.type), value(c.dateType), &stored))
        return false;
    const double start = stored.start;
    const QByteArray extra = value(c.extra).toByteArray();
    const QString name = value(c.name).toString();
    const QString url = value(c.url).toString();

    // From here on the row is accepted. Everything that can refuse it comes earlier, so a false
    // return leaves the slot untouched. Times are stored directly, so a range under 60 seconds
    // loads as it was saved.
    m_date = date;
    m_dateType = stored.dateType;
    m_type = stored.type;
    m_from = minutesToTime(start); // below 0 gives the invalid whole-day time
    m_to = minutesToTime(stored.end);
    m_id = -1;
    m_selected = false;
    m_isDefault = false;
    // Needed because setExecutableInfoFromJson keeps the present list when `extra` is empty or
    // unreadable; a reused slot would otherwise show the programs of its previous row.
    m_executableInfo.clear();
    updateTimeRangeText();
    m_name = name;
    m_url = withSlashes(url);
    // A negative start is how a row marks a whole-day slot: -1 gives an invalid m_from and sets
    // the flag.
    if (start < 0)
        m_isDefault = true;
    setExecutableInfoFromJson(extra);
    bool ok = false;
    const qint64 id = value(c.id).toLongLong(&ok);
    // If the id does not convert, m_id keeps the -1 set above.
    if (ok)
        m_id = id;
    return true;
}

QByteArray KvTimeInfo::extraJson() const
{
    // No programs means no bytes at all, not an object with an empty array; the reader returns
    // early on empty input.
    if (m_executableInfo.isEmpty())
        return QByteArray();
    QJsonArray array;
    for (const KvExecutableInfo& info : m_executableInfo)
        array.append(info.toJson());
    QJsonObject root;
    root.insert(QStringLiteral("executableInfo"), array);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

void KvTimeInfo::setExecutableInfoFromJson(const QByteArray& json)
{
    if (json.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return;
    // If the root is not an object, object() is empty and the member undefined, so the next check
    // returns. Up to this point bad input leaves the list alone, while a valid empty array clears
    // it.
    const QJsonValue member = document.object().value(QStringLiteral("executableInfo"));
    if (!member.isArray())
        return;
    QList<KvExecutableInfo> infos;
    const QJsonArray array = member.toArray();
    for (const QJsonValue& element : array) {
        // Elements that are not objects are skipped and the rest still load.
        if (element.isObject())
            infos.append(KvExecutableInfo::fromJson(element.toObject()));
    }
    setExecutableInfo(infos);
}

// Unlike the JSON reader, this replaces the list in any case: an empty list, or one without a
// usable map, clears it.
void KvTimeInfo::setExecutableInfoFromVariantList(const QVariantList& list)
{
    QList<KvExecutableInfo> infos;
    for (const QVariant& element : list) {
        // toMap gives an empty map for an element of another kind, which is then skipped like a
        // truly empty one.
        const QVariantMap map = element.toMap();
        if (map.isEmpty())
            continue;
        KvExecutableInfo info;
        info.setType(triggerTypeFrom(map.value(QStringLiteral("type"))));
        info.setInnerFunction(map.value(QStringLiteral("innerFunction"), false).toBool());
        info.setMultiple(map.value(QStringLiteral("multiple"), false).toBool());
        info.setName(map.value(QStringLiteral("name")).toString());
        info.setPath(map.value(QStringLiteral("path")).toString());
        info.setArguments(map.value(QStringLiteral("arguments")).toString());
        info.setWorkingDirectory(map.value(QStringLiteral("workingDirectory")).toString());
        info.setDescription(map.value(QStringLiteral("description")).toString());
        infos.append(info);
    }
    setExecutableInfo(infos);
}

QString KvTimeInfo::executableInfoNames(const QList<KvExecutableInfo>& infos)
{
    QStringList items;
    for (const KvExecutableInfo& info : infos) {
        // Square brackets mark a name and angle brackets a type standing in for a missing name, so
        // a program named "Backup" followed by an unnamed one reads "[Backup], <type>", with the
        // type's own text inside.
        if (info.name().isEmpty())
            items.append(QStringLiteral("<%1>").arg(KvExecutableInfo::typeToString(info.type())));
        else
            items.append(QStringLiteral("[%1]").arg(info.name()));
    }
    return items.join(QStringLiteral(", "));
}
