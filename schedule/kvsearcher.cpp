/*
 * Turns a find request into one hit or an end-of-results message. takeSnapshot copies the dates
 * from the focused one onwards; start hands that copy to a pool thread, where walk asks testDate
 * for the first passing slot, date by date, and buildHit words the answer. Queued signals then
 * carry it back to onFound or onNotFound. showTimeItem leaves the hit focused and selected, and
 * that selection is where the next snapshot resumes. Option setters affect later requests, not
 * those already running, since each walk reads its own copy.
 */
#include "kvsearcher.h"

#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <limits>
#include <optional>

Q_LOGGING_CATEGORY(lcSearchRegex, "orvalume.search.regex", QtWarningMsg)

namespace {
// Travels through the notFound signal as a plain int and is turned back into MessageTypes in
// onNotFound.
const KvDefs::MessageTypes kEndOfResults = KvDefs::MSG_Notice | KvDefs::MSG_Strong;

// One request's text test, with the pattern compiled once.
class Matcher {
public:
    explicit Matcher(const KvSearcher::Options& options)
        : m_options(options)
    {
        // The pattern is set only when matches() will use it: the empty-string test comes first
        // there and ignores pattern and text alike.
        if (options.regexEnabled && !options.searchForEmptyString) {
            m_regex.setPattern(options.textForSearch);
            if (!options.caseSensitiveEnabled)
                m_regex.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
        }
    }

    bool matches(const QString& value) const
    {
        // This test outranks the others, so the search text, the regex option and the case option
        // have no say while it is on.
        if (m_options.searchForEmptyString)
            return value.isEmpty();
        if (m_options.regexEnabled) {
            // An invalid pattern, or one that runs into the matcher's limits, matches nothing.
            if (!m_regex.isValid())
                return false;
            // The match is not anchored: the pattern "ab" accepts "cabin", just as the plain text
            // test below does.
            const QRegularExpressionMatch match = m_regex.match(value);
            if (lcSearchRegex().isDebugEnabled())
                qCDebug(lcSearchRegex) << "reg: " << match.capturedTexts();
            return match.hasMatch();
        }
        // An empty search text is contained in every string, so with text search on it accepts any
        // name or path that gets tested.
        return value.contains(m_options.textForSearch,
            m_options.caseSensitiveEnabled ? Qt::CaseSensitive : Qt::CaseInsensitive);
    }

    bool passes(const KvSearcher::SlotCopy& slot, bool isDefault) const
    {
        // Without a text test every slot of the snapshot is a hit, and Find Next simply steps from
        // slot to slot.
        if (!m_options.searchTextEnabled)
            return true;
        // The whole-day slot is not tested by name; buildHit shows no name for it either.
        if (!isDefault && m_options.searchInName && matches(slot.name))
            return true;
        // A trigger can pass by its name only, because its detail text lists programs, not a
        // folder.
        return slot.type != KvDefs::TIT_Trigger && m_options.searchInPath && matches(slot.path);
    }

private:
    // A reference, not a copy: the options must outlive the matcher. In walk they belong to the
    // snapshot, which does.
    const KvSearcher::Options& m_options;
    QRegularExpression m_regex;
};

// Decides for timed rows only; the whole-day slot has its own option, checked in takeSnapshot.
// Rows of any other type are left out.
bool rowCounts(KvDefs::TimeInfoTypes type, const KvSearcher::Options& options)
{
    return (type == KvDefs::TIT_Url && options.includeTimeSchedule)
        || (type == KvDefs::TIT_Trigger && options.includeTrigger);
}

// The hit of one date, or nothing (see the order of candidates in testDate).
std::optional<std::pair<const KvSearcher::SlotCopy*, bool>> testDate(const KvSearcher::DateCopy& date,
    const QList<KvSearcher::SlotCopy>& rows, bool forward, const Matcher& matcher)
{
    using Hit = std::optional<std::pair<const KvSearcher::SlotCopy*, bool>>;
    // The order within a date is whole-day slot, then rows ascending; backward it is the exact
    // reverse. The selection cuts that order at the point already reached, so what lies behind it
    // is not offered again. The returned pointer leads into the date or the row block and is valid
    // only as long as the snapshot.
    const KvSearcher::SlotCopy* def = date.hasDefault ? &date.defaultSlot : nullptr;
    auto tryDefault = [&]() -> Hit {
        if (def && matcher.passes(*def, true))
            return std::make_pair(def, true);
        return std::nullopt;
    };
    // Bounds are row numbers of the time model, not positions in the block, because filtered rows
    // leave gaps. If row 2 is selected but its type is excluded, a forward search still resumes at
    // row 3.
    auto tryRows = [&](int after, int before) -> Hit {
        // Rows with row number in (after, before), forward or backward.
        const qsizetype n = date.rowCount;
        for (qsizetype k = 0; k < n; ++k) {
            // With firstRow 5 and three rows, forward reads positions 5, 6, 7 and backward 7, 6,
            // 5.
            const KvSearcher::SlotCopy& slot = rows.at(date.firstRow + (forward ? k : n - 1 - k));
            if (slot.row <= after || slot.row >= before)
                continue;
            if (matcher.passes(slot, false))
                return std::make_pair(&slot, false);
        }
        return std::nullopt;
    };
    // Both bounds are exclusive and rows count from 0, so (none, end) covers all rows.
    constexpr int none = -1;
    constexpr int end = std::numeric_limits<int>::max();
    if (date.firstSelectedRow < 0) {
        if (def) {
            if (forward) {
                // A selected whole-day slot is the current position, so a forward search skips it
                // and goes on with the rows.
                if (!date.defaultSelected) {
                    if (Hit hit = tryDefault())
                        return hit;
                }
                return tryRows(none, end);
            }
            // Nothing precedes the whole-day slot on its date; the walk moves on to the previous
            // date.
            if (date.defaultSelected)
                return std::nullopt;
            if (Hit hit = tryRows(none, end))
                return hit;
            return tryDefault();
        }
        return tryRows(none, end);
    }
    // The whole-day slot comes before every row, so going forward from a selected row it is
    // already passed.
    if (forward)
        return tryRows(date.firstSelectedRow, end);
    if (Hit hit = tryRows(none, date.lastSelectedRow))
        return hit;
    // Rows before the selection come first, then the whole-day slot as the earliest candidate.
    // tryDefault copes with a date that has none.
    if (!date.defaultSelected)
        return tryDefault();
    return std::nullopt;
}

QString noneText()
{
    // buildHit both writes this text and searches for it when it marks empty fields, so the two
    // uses must stay identical.
    return KvSearcher::tr("- None -");
}

// Appends the places where the search text occurs in one field; base is the field's offset in the
// whole message. Without regex the search text must not be empty, or the loop below would never
// advance; buildHit handles the empty text itself.
void appendOccurrences(QList<KvSearcher::HighLightInfo>& out, const QString& text, qsizetype base,
    const KvSearcher::Options& options)
{
    if (text.isEmpty())
        return;
    if (!options.regexEnabled) {
        const QString& needle = options.textForSearch;
        // The search goes on behind each occurrence, so marks do not overlap: "aa" in "aaaa" gives
        // offsets 0 and 2.
        for (qsizetype at = text.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(needle, at + needle.size(), Qt::CaseInsensitive))
            out.append({ base + at, needle.size() });
        return;
    }
    QRegularExpression regex(options.textForSearch,
        options.caseSensitiveEnabled ? QRegularExpression::NoPatternOption
                                     : QRegularExpression::CaseInsensitiveOption);
    if (!regex.isValid())
        return;
    qsizetype from = 0;
    auto it = regex.globalMatch(text);
    while (it.hasNext()) {
        const QString captured = it.next().captured(0);
        // A pattern such as a* also matches between characters; such a match has no length and
        // nothing to mark.
        if (captured.isEmpty())
            continue;
        const qsizetype at = text.indexOf(captured, from);
        if (at < 0)
            break;
        out.append({ base + at, captured.size() });
        from = at + captured.size();
    }
}

// Composes the message in two parts, kept apart because marks are set only in the second: a line
// with kind, day and time, then a line with name and detail. Everything comes from the snapshot,
// as this runs on the pool thread.
KvSearcher::Result buildHit(const KvSearcher::Snapshot& snapshot, const KvSearcher::DateCopy& date,
    const KvSearcher::SlotCopy& slot, bool isDefault)
{
    KvSearcher::Result result;
    result.found = true;
    result.uuid = slot.uuid;
    result.date = date.date;
    result.kind = snapshot.kind;

    QString dayText;
    // The kind of container decides how the day is named: a full date, a weekday, or a fixed word
    // where no single date is meant.
    switch (snapshot.kind) {
    case KvDefs::DIT_Date:
        dayText = snapshot.locale.toString(date.date, QLocale::LongFormat);
        break;
    case KvDefs::DIT_DayOfWeek:
        dayText = snapshot.locale.dayName(date.date.dayOfWeek(), QLocale::LongFormat);
        break;
    case KvDefs::DIT_Holiday:
        dayText = KvSearcher::tr("Holiday");
        break;
    case KvDefs::DIT_Default:
        dayText = KvSearcher::tr("Default");
        break;
    default:
        dayText = KvSearcher::tr("Unknown");
        break;
    }
    const QString timeFormat = QStringLiteral("H:mm");
    const QString orNone = slot.name.isEmpty() ? noneText() : slot.name;
    const QString pathOrNone = slot.path.isEmpty() ? noneText() : slot.path;
    QString kindText, timeText, nameText, detailText;
    // Tested before the type, so a whole-day slot is worded as such whatever type it carries. Its
    // nameText stays empty, which drops the name field below.
    if (isDefault) {
        kindText = KvSearcher::tr("All Day Schedule");
        timeText = KvSearcher::tr("All Day");
        detailText = pathOrNone;
    } else if (slot.type == KvDefs::TIT_Url) {
        kindText = KvSearcher::tr("Timed Schedule");
        timeText = QStringLiteral("%1 - %2").arg(slot.from.toString(timeFormat), slot.to.toString(timeFormat));
        nameText = orNone;
        detailText = pathOrNone;
    } else if (slot.type == KvDefs::TIT_Trigger) {
        kindText = KvSearcher::tr("Trigger");
        timeText = slot.from.toString(timeFormat);
        nameText = orNone;
        // Uses the program list copied by copyOf, which fills it for triggers only.
        detailText = KvTimeInfo::executableInfoNames(slot.programs);
    } else {
        kindText = KvSearcher::tr("Unknown");
    }
    const QString first = QStringLiteral("%1 | %2 | %3").arg(kindText, dayText, timeText);
    QString second;
    // The multi-argument form of arg fills both places in one pass, so a name that itself contains
    // "%1" stays as typed.
    if (!nameText.isEmpty())
        second += QStringLiteral("\n《%1》 %2").arg(KvSearcher::tr("Name"), nameText);
    if (!detailText.isEmpty()) {
        // The detail starts the second line when there is no name, and otherwise follows the name
        // after a bar.
        second += QStringLiteral("%1《%2》 %3")
                      .arg(nameText.isEmpty() ? QStringLiteral("\n") : QStringLiteral(" | "),
                          slot.type == KvDefs::TIT_Trigger && !isDefault ? KvSearcher::tr("Trigger Type")
                                                                         : KvSearcher::tr("Data Folder"),
                          detailText);
    }
    result.message = first + second;

    const KvSearcher::Options& options = snapshot.options;
    if (options.searchTextEnabled && !second.isEmpty()) {
        // Marks are counted from the start of the whole message, so positions found in the second
        // part are shifted by the length of the first.
        const qsizetype base = first.size();
        // With an empty search text the placeholders are marked instead. If the first part has 30
        // characters and the second begins with a line break, 《Name》 and a space, the placeholder
        // sits at 8 and is marked at 38.
        if (options.textForSearch.isEmpty()) {
            const QString none = noneText();
            for (qsizetype at = second.indexOf(none, 1); at >= 0; at = second.indexOf(none, at + none.size()))
                result.highLights.append({ base + at, none.size() });
        } else {
            for (const QString& text : { nameText, detailText }) {
                if (text.isEmpty())
                    continue;
                const qsizetype at = second.indexOf(text, 1);
                if (at >= 0)
                    appendOccurrences(result.highLights, text, base + at, options);
            }
        }
    }
    return result;
}

// Must run on the GUI thread, as it reads the live slot. The row is its number in the time model,
// by which testDate compares it with the selection.
KvSearcher::SlotCopy copyOf(const KvTimeInfo* slot, int row)
{
    KvSearcher::SlotCopy copy;
    copy.uuid = slot->uuid();
    copy.name = slot->name();
    copy.path = slot->nativePath();
    copy.type = slot->type();
    copy.from = slot->from();
    copy.to = slot->to();
    copy.row = row;
    if (copy.type == KvDefs::TIT_Trigger)
        copy.programs = slot->executableInfo();
    return copy;
}
} // namespace

KvSearcher::KvSearcher(KvCalendarManager* manager)
    : QObject(manager)
    , m_manager(manager)
{
    init();
}

KvSearcher::KvSearcher(QObject* parent)
    : QObject(parent)
{
    init();
}

void KvSearcher::init()
{
    // Queued connections store their arguments by meta type, and found carries a list of these
    // structs.
    qRegisterMetaType<KvSearcher::HighLightInfo>();
    qRegisterMetaType<QList<KvSearcher::HighLightInfo>>();
    // Shared with each request's closure, so the flag outlives whichever side goes first.
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    connect(this, &KvSearcher::found, this, &KvSearcher::onFound, Qt::QueuedConnection);
    connect(this, &KvSearcher::notFound, this, &KvSearcher::onNotFound, Qt::QueuedConnection);
}

KvSearcher::~KvSearcher()
{
    // A walk still running reads only its own copy, but it emits through this object: let it end first.
    m_cancelled->store(true);
    // The flag must be set before this wait: a walk looks at it between dates, so the wait is then
    // about one date long instead of the rest of the calendar.
    waitForRequests();
}

// Waits for the walks, not for their answers: found and notFound are queued, so onFound may still
// be due when this returns. It does not cancel anything.
void KvSearcher::waitForRequests()
{
    for (QFuture<void>& request : m_requests)
        request.waitForFinished();
    m_requests.clear();
}

// Messages are cleared even if the value stays the same; the result only tells the setter whether
// to store and notify.
bool KvSearcher::clearAndCompare(bool current, bool value)
{
    emit clearMessageRequested();
    emit clearNotFoundMessageRequested();
    return current != value;
}

// The value is stored before the signal goes out, so a binding that reads the property back gets
// the new one.
#define KV_SEARCHER_OPTION_SETTER(setter, member, signal)                                               \
    void KvSearcher::setter(bool on)                                                                    \
    {                                                                                                   \
        if (!clearAndCompare(m_options.member, on))                                                     \
            return;                                                                                     \
        m_options.member = on;                                                                          \
        emit signal();                                                                                  \
    }
KV_SEARCHER_OPTION_SETTER(setIncludeAllDaySchedule, includeAllDaySchedule, includeAllDayScheduleChanged)
KV_SEARCHER_OPTION_SETTER(setIncludeTimeSchedule, includeTimeSchedule, includeTimeScheduleChanged)
KV_SEARCHER_OPTION_SETTER(setIncludeTrigger, includeTrigger, includeTriggerChanged)
KV_SEARCHER_OPTION_SETTER(setSearchTextEnabled, searchTextEnabled, searchTextEnabledChanged)
KV_SEARCHER_OPTION_SETTER(setSearchInName, searchInName, searchInNameChanged)
KV_SEARCHER_OPTION_SETTER(setSearchInPath, searchInPath, searchInPathChanged)
KV_SEARCHER_OPTION_SETTER(setRegexEnabled, regexEnabled, regexEnabledChanged)
KV_SEARCHER_OPTION_SETTER(setCaseSensitiveEnabled, caseSensitiveEnabled, caseSensitiveEnabledChanged)
#undef KV_SEARCHER_OPTION_SETTER

void KvSearcher::setTextForSearch(const QString& text)
{
    // Cleared before the comparison, as in the option setters, so entering the same text again
    // also removes an old message.
    emit clearMessageRequested();
    emit clearNotFoundMessageRequested();
    if (m_options.textForSearch == text)
        return;
    m_options.textForSearch = text;
    emit textForSearchChanged();
}

void KvSearcher::setSearchForEmptyString(bool on)
{
    if (m_options.searchForEmptyString == on)
        return;
    m_options.searchForEmptyString = on;
    emit searchForEmptyStringChanged();
}

// A request already running keeps the dates of the old manager, but its hit is looked up in the
// new one.
void KvSearcher::setManager(KvCalendarManager* manager)
{
    if (m_manager == manager)
        return;
    m_manager = manager;
    emit managerChanged();
}

void KvSearcher::findNext()
{
    start(true);
}

void KvSearcher::findPrevious()
{
    start(false);
}

void KvSearcher::clearMessage()
{
    emit clearMessageRequested();
}

void KvSearcher::clearNotFoundMessage()
{
    emit clearNotFoundMessageRequested();
}

// Reads the live model, so it belongs on the GUI thread. An invalid snapshot means there is
// nothing to search; a valid one without dates is a normal search that ends at once with the end
// message.
KvSearcher::Snapshot KvSearcher::takeSnapshot(bool forward) const
{
    Snapshot snapshot;
    KvCalendarModel* model = m_manager ? m_manager->getCalendarModel() : nullptr;
    KvDateInfoContainer* container = model ? model->currentContainer() : nullptr;
    if (!container)
        return snapshot;
    snapshot.valid = true;
    snapshot.forward = forward;
    snapshot.kind = container->type();
    snapshot.locale = container->locale();
    snapshot.options = m_options;
    const Options& options = m_options;
    // Valid but empty: the user still gets an answer when no kind of slot is included.
    if (!options.includeAllDaySchedule && !options.includeTimeSchedule && !options.includeTrigger)
        return snapshot;

    // With no focused date, the search covers the whole range from the end it starts at.
    QDate start = container->focusedDate();
    if (!start.isValid())
        start = forward ? container->firstDate() : container->lastDate();
    const qsizetype count = container->dateCount();
    qsizetype first = container->indexOf(start);
    // A focused date outside the range: forward starts at the first row, backward has nothing before it.
    if (first < 0 && forward)
        first = 0;
    // Of 10 dates with the start at index 3, forward visits 7 and backward 4. A backward start of
    // -1 reserves nothing and both loops are skipped.
    snapshot.dates.reserve(forward ? count - first : first + 1);
    // A first pass only to size the block. It counts rows of every type, so the total is an upper
    // bound and appending does not reallocate.
    qsizetype rowTotal = 0;
    for (qsizetype i = first; i >= 0 && i < count; i += forward ? 1 : -1) {
        const KvDateInfo* info = container->dateInfoAt(i);
        if (const KvTimeModel* timeModel = info ? info->timeModel() : nullptr)
            rowTotal += timeModel->timeInfoList().size();
    }
    snapshot.rows.reserve(rowTotal);
    for (qsizetype i = first; i >= 0 && i < count; i += forward ? 1 : -1) {
        const KvDateInfo* info = container->dateInfoAt(i);
        if (!info)
            continue;
        const KvTimeInfo* whole = info->defaultTimeInfo();
        const KvTimeModel* timeModel = info->timeModel();
        const QList<KvTimeInfo*>* rows = timeModel ? &timeModel->timeInfoList() : nullptr;
        const bool hasDefault = whole && options.includeAllDaySchedule;
        if (!hasDefault && (!rows || rows->isEmpty()))
            continue;
        DateCopy date;
        date.date = info->date();
        // Only the start date resumes after its selection: a slot left selected on another date (an earlier
        // hit there) is a slot like any other, or stepping back over it would skip it.
        const bool startDate = i == first;
        if (hasDefault) {
            date.hasDefault = true;
            date.defaultSelected = startDate && whole->selected();
            date.defaultSlot = copyOf(whole, -1);
        }
        // Taken before this date's rows are appended; together with rowCount it delimits them in
        // the shared block.
        date.firstRow = snapshot.rows.size();
        if (rows) {
            for (int row = 0; row < rows->size(); ++row) {
                const KvTimeInfo* slot = rows->at(row);
                // Recorded before the type filter, so a selected row that is itself excluded still
                // marks where to resume.
                if (startDate && slot->selected()) {
                    if (date.firstSelectedRow < 0)
                        date.firstSelectedRow = row;
                    date.lastSelectedRow = row;
                }
                if (rowCounts(slot->type(), options))
                    snapshot.rows.append(copyOf(slot, row));
            }
        }
        date.rowCount = snapshot.rows.size() - date.firstRow;
        // A date whose rows were all filtered out and that has no whole-day slot is dropped, as
        // testDate could find nothing there.
        if (date.hasDefault || date.rowCount > 0)
            snapshot.dates.append(std::move(date));
    }
    return snapshot;
}

// Touches no member, which is what lets it run on any thread. With a null flag it cannot be
// stopped.
KvSearcher::Result KvSearcher::walk(const Snapshot& snapshot, const std::atomic_bool* cancelled)
{
    Result result;
    result.kind = snapshot.kind;
    const Matcher matcher(snapshot.options);
    for (const DateCopy& date : snapshot.dates) {
        // A cancelled walk returns found = false with an empty message, so the caller has to check
        // the flag before reporting it.
        if (cancelled && cancelled->load())
            return result;
        // The hit points into the snapshot; buildHit copies what it needs into the result.
        if (auto hit = testDate(date, snapshot.rows, snapshot.forward, matcher))
            return buildHit(snapshot, date, *hit->first, hit->second);
    }
    result.message = snapshot.forward ? tr("End of results.") : tr("Top of results.");
    return result;
}

void KvSearcher::start(bool forward)
{
    emit clearNotFoundMessageRequested();
    Snapshot snapshot = takeSnapshot(forward);
    // Without a calendar the request ends here silently, and finished is not emitted.
    if (!snapshot.valid)
        return;
    // Forget the requests that have ended; the rest are waited for on destruction.
    m_requests.erase(std::remove_if(m_requests.begin(), m_requests.end(),
                         [](const QFuture<void>& f) { return f.isFinished(); }),
        m_requests.end());
    std::shared_ptr<std::atomic_bool> cancelled = m_cancelled;
    // The snapshot moves into the closure and lives as long as the walk. A new request does not
    // cancel earlier ones, so several can run and each reports its own answer.
    m_requests.append(QtConcurrent::run(QThreadPool::globalInstance(),
        [this, cancelled, snapshot = std::move(snapshot)] {
            const Result result = walk(snapshot, cancelled.get());
            // Checked again after the walk, because the destructor may be waiting for this very
            // task.
            if (cancelled->load())
                return;
            if (result.found)
                emit found(result.uuid, result.date, result.kind, result.message, result.highLights);
            else
                emit notFound(result.message, int(kEndOfResults));
        }));
}

// Calls the same handlers directly instead of through the queue, so the hit is shown before this
// returns.
void KvSearcher::deliver(const Result& result)
{
    if (result.found)
        onFound(result.uuid, result.date, result.kind, result.message, result.highLights);
    else
        onNotFound(result.message, int(kEndOfResults));
}

// Searches the kind the hit came from, which need not be the one shown now. Returns null for an
// empty id, a missing container or a slot that no longer exists.
KvTimeInfo* KvSearcher::lookUp(const QString& uuid, QDate date, KvDefs::DateInfoTypes kind) const
{
    KvDateInfoContainer* container = m_manager ? m_manager->getDateInfoContainer(kind) : nullptr;
    if (!container || uuid.isEmpty())
        return nullptr;
    // Where the hit was first; anywhere in the kind when it has moved since.
    if (const KvDateInfo* info = date.isValid() ? container->dateInfo(date) : nullptr) {
        if (KvTimeInfo* whole = info->defaultTimeInfo(); whole && whole->uuid() == uuid)
            return whole;
        if (const KvTimeModel* model = info->timeModel()) {
            for (KvTimeInfo* slot : model->timeInfoList()) {
                if (slot->uuid() == uuid)
                    return slot;
            }
        }
    }
    // Also the direct route for moveToTimeItem, which passes an invalid date.
    return container->findTimeInfo(uuid);
}

void KvSearcher::showTimeItem(KvTimeInfo* slot)
{
    KvCalendarModel* model = m_manager ? m_manager->getCalendarModel() : nullptr;
    // If the calendar has switched to another kind of day since the search, the view is left as it
    // is.
    if (!model || model->dateType() != slot->dateType())
        return;
    const QDate date = slot->date();
    // Selecting a date clears the focus with the old selection, so the focus comes second.
    model->select(date);
    model->focus(date);
    m_manager->onMoveToDate(date);
    KvDateInfoContainer* container = model->currentContainer();
    // Clears the date's slots before the new one is selected. A leftover selection would shift the
    // place where the next search resumes.
    if (KvDateInfo* info = container ? container->dateInfo(date) : nullptr)
        info->clearTimeInfoSelections();
    slot->setSelected(true);
    // A whole-day slot has no row in the time model and no start time to scroll to.
    if (slot->type() == KvDefs::TIT_Url || slot->type() == KvDefs::TIT_Trigger) {
        if (KvTimeModel* timeModel = slot->model())
            timeModel->notifyDataChanged(slot, KvTimeModel::SelectedRole);
        m_manager->moveToVerticalCenter(slot->from());
    }
}

void KvSearcher::onFound(const QString& uuid, QDate date, int dateType, const QString& message,
    const QList<KvSearcher::HighLightInfo>& highLights)
{
    QVariantList list;
    for (const HighLightInfo& h : highLights)
        list.append(QVariantMap { { QStringLiteral("index"), qint64(h.index) },
            { QStringLiteral("length"), qint64(h.length) } });
    // Shown before the lookup, so the removal notice below can follow it if the slot is gone.
    emit setMessageRequested(message, KvDefs::MSG_Info, list);
    const auto kind = KvDefs::DateInfoTypes(dateType);
    if (KvTimeInfo* slot = lookUp(uuid, date, kind)) {
        showTimeItem(slot);
        emit uuidChanged(uuid, dateType);
    } else {
        // The hit went (an edit, an undo, a reload) before it could be shown.
        emit setMessageRequested(tr("The item has been removed."), KvDefs::MSG_Notice);
        emit uuidChanged(QString(), dateType);
    }
    emit finished();
}

void KvSearcher::onNotFound(const QString& message, int msgTypes)
{
    emit setNotFoundMessageRequested(message, KvDefs::MessageTypes(msgTypes));
    emit finished();
}

void KvSearcher::moveToTimeItem(const QString& uuid, KvDefs::DateInfoTypes dateType)
{
    // The lookup happens when the timer fires, so a slot removed in the meantime gives the notice.
    // With this as context, the call is dropped if the searcher is destroyed first.
    QTimer::singleShot(100, this, [this, uuid, dateType] {
        if (KvTimeInfo* slot = lookUp(uuid, QDate(), dateType)) {
            showTimeItem(slot);
            return;
        }
        emit setMessageRequested(tr("The item has been removed."), KvDefs::MSG_Notice);
        emit uuidChanged(QString(), dateType);
    });
}
