/*
 * Holds the slots of one date as a flat Qt list and lets views and commands read, change and
 * remove them. When the number of rows changes, timeInfoCountChanged is emitted, and its handler
 * recomputes the selection, URL and trigger counts from the list. Changes of values end in
 * dataChanged with the roles they touch, which is passed on as timeModelDataChanged. Slots also
 * call back into the model when they are selected or destroyed, through the link that wire sets.
 * Date, kind of day and manager are not stored here but asked from the parent KvDateInfo.
 */
#include "kvtimemodel.h"

#include "kvcommand_changeexecutableinfo.h"
#include "kvdateinfo.h"

#include <QTimer>

// The static makes the converter registration run once per process, however many models are
// created, since Qt accepts only one converter for a pair of types.
KvTimeModel::KvTimeModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // The display role carries the slot object; item views that want a text get its range text.
    static const bool converterRegistered = QMetaType::registerConverter<KvTimeInfo*, QString>(
        [](KvTimeInfo* info) { return info ? info->timeRangeText() : QString(); });
    Q_UNUSED(converterRegistered)
    connect(this, &QAbstractItemModel::dataChanged, this, &KvTimeModel::onDataChanged);
    connect(this, &KvTimeModel::timeInfoCountChanged, this, &KvTimeModel::onTimeInfoCountChanged);
}

KvTimeModel::~KvTimeModel()
{
    // The list is emptied first and each back pointer is cleared before the delete, so that a
    // dying slot does not call onTimeInfoDestroyed on a model that is itself being destroyed.
    const QList<KvTimeInfo*> rows = std::exchange(m_timeInfoList, {});
    for (KvTimeInfo* row : rows) {
        disconnect(row, nullptr, this, nullptr);
        row->m_placedBy = nullptr;
        delete row;
    }
}

// The owner is the QObject parent. The result is null when the parent is missing or of another
// class, so the getters built on it fall back to an empty date, DIT_Unknown, a null manager or an
// empty text.
KvDateInfo* KvTimeModel::dateInfo() const
{
    return qobject_cast<KvDateInfo*>(parent());
}

// A flat list: an index under another index has no rows. Rows are not range-checked, the views ask for the
// neighbours of a row through data().
QModelIndex KvTimeModel::index(int row, int column, const QModelIndex& parent) const
{
    return parent.isValid() ? QModelIndex() : createIndex(row, column);
}

int KvTimeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_timeInfoList.size());
}

int KvTimeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant KvTimeModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= m_timeInfoList.size())
        return QVariant();
    const KvTimeInfo* info = m_timeInfoList.at(row);
    switch (role) {
    case TimeModelRole:
        return QVariant::fromValue(const_cast<KvTimeModel*>(this));
    case DateRole:
        return info->date();
    case FromRole:
        return info->from();
    case ToRole:
        return info->to();
    case NameRole:
        return info->name();
    case UrlRole:
        return info->url();
    case MinTimeRole:
        // The limits come from the neighbouring rows of either type. With rows 60-120, 180-240 and
        // 300-360, the middle row may reach from 2:00 to 5:00; the first row starts its room at
        // 0:00 and the last one ends it at the end of the day.
        return row == 0 ? QTime(0, 0) : m_timeInfoList.at(row - 1)->to();
    case MaxTimeRole:
        return row == m_timeInfoList.size() - 1 ? KvTimeInfo::endOfDay() : m_timeInfoList.at(row + 1)->from();
    case FromTimeMinutesRole:
        return info->fromTimeToMinutes();
    case ToTimeMinutesRole:
        return info->toTimeToMinutes();
    case FromTimeSecondsRole:
        return info->fromTimeToSeconds();
    case ToTimeSecondsRole:
        return info->toTimeToSeconds();
    case TimeRangeTextRole:
        return info->timeRangeText();
    case SelectedRole:
        return info->selected();
    case TypeRole:
        return QVariant::fromValue(info->type());
    case ExecNamesRole:
        return info->executableInfoNames();
    // The focus belongs to the date, so all rows answer alike, and a model without an owner counts
    // as not focused.
    case DateFocusedRole: {
        const KvDateInfo* owner = dateInfo();
        return owner ? owner->focused() : false;
    }
    case NativePathRole:
        return info->nativePath();
    default:
        // Qt's own item roles (size hint, font, colours ...) must hold their own types for item views;
        // the display role, role 258 and every role of ours beyond the table carry the slot.
        if (role < Qt::UserRole && role != Qt::DisplayRole)
            return QVariant();
        return QVariant::fromValue(const_cast<KvTimeInfo*>(info));
    }
}

// Five roles can be written. Another role changes nothing in the slot, but is still announced and
// answered with true; only a row outside the list gives false.
bool KvTimeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    if (row < 0 || row >= m_timeInfoList.size())
        return false;
    KvTimeInfo* info = m_timeInfoList.at(row);
    switch (role) {
    case NameRole:
        info->setName(value.toString());
        break;
    case UrlRole:
        info->setUrl(value.toString());
        break;
    case FromTimeMinutesRole:
        info->setFromTimeFromMinutes(value.toDouble());
        break;
    case ToTimeMinutesRole:
        info->setToTimeFromMinutes(value.toDouble());
        break;
    case SelectedRole:
        info->setSelected(value.toBool());
        break;
    default:
        break;
    }
    emit dataChanged(index, index, { role });
    return true;
}

QHash<int, QByteArray> KvTimeModel::roleNames() const
{
    // The names of the base class are kept, so that delegates can go on using the standard ones
    // such as "display".
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({
        { TimeModelRole, "timeModel" },
        { TimeInfoRole, "timeInfo" },
        { DateRole, "date" },
        { FromRole, "from" },
        { ToRole, "to" },
        { NameRole, "name" },
        { UrlRole, "url" },
        { MinTimeRole, "minTime" },
        { MaxTimeRole, "maxTime" },
        { FromTimeMinutesRole, "fromTimeMinutes" },
        { ToTimeMinutesRole, "toTimeMinutes" },
        { FromTimeSecondsRole, "fromTimeSeconds" },
        { ToTimeSecondsRole, "toTimeSeconds" },
        { TimeRangeTextRole, "timeRangeText" },
        { SelectedRole, "selected" },
        { TypeRole, "type" },
        { ExecNamesRole, "execNames" },
        { DateFocusedRole, "dateFocused" },
        { NativePathRole, "nativePath" },
    });
    return names;
}

void KvTimeModel::onDataChanged()
{
    emit timeModelDataChanged(this);
}

void KvTimeModel::onTimeInfoDestroyed(QObject* object)
{
    // A row destroyed from outside must not stay in the list as a dangling pointer.
    // The slot calls this from its destructor: compare addresses as QObjects only.
    const auto it = std::find_if(m_timeInfoList.cbegin(), m_timeInfoList.cend(),
        [object](const KvTimeInfo* info) { return static_cast<const QObject*>(info) == object; });
    // A row of -1 means the model had already taken the slot out of the list, as the remove
    // methods do before the deferred delete. Then there are no rows to announce and just the
    // signal is passed on.
    const qsizetype row = it == m_timeInfoList.cend() ? -1 : it - m_timeInfoList.cbegin();
    if (row >= 0) {
        beginRemoveRows(QModelIndex(), int(row), int(row));
        m_timeInfoList.removeAt(row);
        endRemoveRows();
        emit timeInfoCountChanged(m_timeInfoList.size());
    }
    emit timeInfoDestroyed(object);
}

void KvTimeModel::onTimeInfoAboutToDelete(QObject* object)
{
    emit timeInfoAboutToDelete(object);
}

// Counts from scratch instead of adding or subtracting one, so repeated or missed calls cannot
// make the count drift.
void KvTimeModel::onTimeInfoSelectedChanged()
{
    qsizetype selected = 0;
    qsizetype triggers = 0;
    for (const KvTimeInfo* info : std::as_const(m_timeInfoList)) {
        if (!info->selected())
            continue;
        ++selected;
        if (info->type() == KvDefs::TIT_Trigger)
            ++triggers;
    }
    // This is also true when nothing is selected, as 0 equals 0. It is set before the count is
    // compared because it can change alone: moving the selection from a URL slot to a trigger
    // keeps the count at 1 and emits no signal.
    m_onlyTriggersSelected = selected == triggers;
    if (selected != m_timeInfoSelectionCount) {
        m_timeInfoSelectionCount = selected;
        emit timeInfoSelectionCountChanged(selected);
    }
}

// Each count signal goes out only when its number differs, so exchanging one URL slot for another
// stays silent.
void KvTimeModel::onTimeInfoCountChanged()
{
    // Rows that arrive selected (a new slot is) or go while selected change the selection count too.
    onTimeInfoSelectedChanged();
    qsizetype urls = 0;
    qsizetype actions = 0;
    for (const KvTimeInfo* info : std::as_const(m_timeInfoList)) {
        if (info->type() == KvDefs::TIT_Url)
            ++urls;
        else if (info->type() == KvDefs::TIT_Trigger)
            ++actions;
    }
    if (urls != m_urlsCount) {
        m_urlsCount = urls;
        emit urlsCountChanged(urls);
    }
    if (actions != m_actionsCount) {
        m_actionsCount = actions;
        emit actionsCountChanged(actions);
    }
}

void KvTimeModel::wire(KvTimeInfo* timeInfo)
{
    timeInfo->setModel(this);
    // The slot calls onTimeInfoAboutToDelete, onTimeInfoDestroyed and onTimeInfoSelectedChanged itself.
    timeInfo->m_placedBy = this;
}

// The row is not checked here, so callers have to make sure that it exists.
void KvTimeModel::emitRowChanged(qsizetype row, const QList<int>& roles)
{
    const QModelIndex at = index(int(row));
    emit dataChanged(at, at, roles);
}

void KvTimeModel::emitAllRowsChanged(int role)
{
    if (m_timeInfoList.isEmpty())
        return;
    emit dataChanged(index(0), index(int(m_timeInfoList.size() - 1)), { role });
}

// Compares addresses, not contents, so a copy of a slot is not found and gives -1.
qsizetype KvTimeModel::indexOf(const KvTimeInfo* timeInfo) const
{
    return m_timeInfoList.indexOf(const_cast<KvTimeInfo*>(timeInfo));
}

KvTimeInfo* KvTimeModel::timeInfo(qsizetype row) const
{
    return row >= 0 && row < m_timeInfoList.size() ? m_timeInfoList.at(row) : nullptr;
}

// Both ends count as inside, and the first match in row order wins. At minute 120 the rows 60-120
// and 120-180 give the earlier one, and a trigger at 90 inside a URL slot 60-120 that stands
// before it is passed over for that URL slot.
KvTimeInfo* KvTimeModel::timeInfoAt(double minutes) const
{
    for (KvTimeInfo* info : m_timeInfoList) {
        if (info->fromTimeToMinutes() <= minutes && minutes <= info->toTimeToMinutes())
            return info;
    }
    return nullptr;
}

KvTimeInfo* KvTimeModel::findTimeInfo(const QString& uuid) const
{
    for (KvTimeInfo* info : m_timeInfoList) {
        if (info->uuid() == uuid)
            return info;
    }
    return nullptr;
}

QDate KvTimeModel::date() const
{
    const KvDateInfo* owner = dateInfo();
    return owner ? owner->date() : QDate();
}

KvDefs::DateInfoTypes KvTimeModel::dateType() const
{
    const KvDateInfo* owner = dateInfo();
    return owner ? owner->type() : KvDefs::DIT_Unknown;
}

KvCalendarManager* KvTimeModel::calendarManager() const
{
    const KvDateInfo* owner = dateInfo();
    return owner ? owner->calendarManager() : nullptr;
}

QString KvTimeModel::yearMonthDayWeekShortName() const
{
    const KvDateInfo* owner = dateInfo();
    return owner ? owner->yearMonthDayWeekShortName() : QString();
}

void KvTimeModel::resetIds()
{
    for (KvTimeInfo* info : std::as_const(m_timeInfoList))
        info->setId(-1);
}

// A slot that has left the list but still waits for its deletion has no row, so its late changes
// are dropped here.
void KvTimeModel::notifyDataChanged(KvTimeInfo* timeInfo, int role)
{
    const qsizetype row = indexOf(timeInfo);
    if (row >= 0)
        emitRowChanged(row, { role });
}

// Only an exact start time matches, and the first such row is asked; a time in the middle of a
// slot opens nothing.
void KvTimeModel::showTimeItemEditorAt(QTime time)
{
    for (KvTimeInfo* info : std::as_const(m_timeInfoList)) {
        if (info->from() == time) {
            emit info->requestShowTimeItemEditor();
            return;
        }
    }
}

// The copies are keyed by the row each slot had at this moment, so a caller can tell where each
// one stood even after the rows have changed.
KvTimeInfoSnapshot KvTimeModel::selectedTimeInfoCopies() const
{
    KvTimeInfoSnapshot copies;
    for (qsizetype row = 0; row < m_timeInfoList.size(); ++row) {
        if (m_timeInfoList.at(row)->selected())
            copies.insert(row, *m_timeInfoList.at(row));
    }
    return copies;
}

KvTimeInfoSnapshot KvTimeModel::allTimeInfoCopies() const
{
    KvTimeInfoSnapshot copies;
    for (qsizetype row = 0; row < m_timeInfoList.size(); ++row)
        copies.insert(row, *m_timeInfoList.at(row));
    return copies;
}

// The row withoutIndex keeps its selection state; -1 matches no row and so clears them all. The
// request at the end is sent even for an empty list, because the default slot is not a row and has
// to be reached through it.
void KvTimeModel::clearTimeInfoSelections(qsizetype withoutIndex, bool withoutDefault)
{
    for (qsizetype row = 0; row < m_timeInfoList.size(); ++row) {
        if (row != withoutIndex)
            m_timeInfoList.at(row)->setSelected(false);
    }
    emitAllRowsChanged(SelectedRole);
    emit requestClearSelections(true, withoutDefault);
}

void KvTimeModel::selectAllTimeItem()
{
    if (m_timeInfoList.isEmpty())
        return;
    for (KvTimeInfo* info : std::as_const(m_timeInfoList))
        info->setSelected(true);
    emitAllRowsChanged(SelectedRole);
}

void KvTimeModel::deselectAllTimeItem()
{
    if (m_timeInfoList.isEmpty())
        return;
    for (KvTimeInfo* info : std::as_const(m_timeInfoList))
        info->setSelected(false);
    emitAllRowsChanged(SelectedRole);
}

bool KvTimeModel::hasSelections() const
{
    return std::any_of(m_timeInfoList.cbegin(), m_timeInfoList.cend(),
        [](const KvTimeInfo* info) { return info->selected(); });
}

QList<KvTimeInfo*> KvTimeModel::selectedTimeInfoList() const
{
    QList<KvTimeInfo*> selected;
    for (KvTimeInfo* info : m_timeInfoList) {
        if (info->selected())
            selected.append(info);
    }
    return selected;
}

// Not const, because it also refreshes m_onlyTriggersSelected. The stored selection count is left
// alone and no signal is sent.
qsizetype KvTimeModel::selectedTimeInfoCount()
{
    qsizetype selected = 0;
    qsizetype triggers = 0;
    for (const KvTimeInfo* info : std::as_const(m_timeInfoList)) {
        if (info->selected()) {
            ++selected;
            if (info->type() == KvDefs::TIT_Trigger)
                ++triggers;
        }
    }
    m_onlyTriggersSelected = selected == triggers;
    return selected;
}

bool KvTimeModel::timeItemExists(double minutes) const
{
    return timeInfoAt(minutes) != nullptr;
}

void KvTimeModel::focusDate()
{
    emit requestFocusDate();
}

void KvTimeModel::checkMenuEnabled()
{
    emit requestCheckMenuEnabled();
}

bool KvTimeModel::removeTimeInfo(bool withDefault)
{
    const qsizetype countBefore = m_timeInfoList.size();
    // Going from the last row to the first keeps the indexes still to be visited valid. Each row
    // is announced by itself, as the selected ones need not be neighbours.
    for (qsizetype row = countBefore - 1; row >= 0; --row) {
        KvTimeInfo* info = m_timeInfoList.at(row);
        if (!info->selected())
            continue;
        beginRemoveRows(QModelIndex(), int(row), int(row));
        m_timeInfoList.removeAt(row);
        endRemoveRows();
        info->deleteLater();
    }
    bool removedDefault = false;
    if (withDefault) {
        KvDateInfo* owner = dateInfo();
        // The default slot lives in the date, not in the list, and goes only if it is selected
        // too. It does not count as a row, so removing it alone sends no timeInfoCountChanged from
        // here, but still makes the result true.
        if (owner && owner->defaultTimeInfo() && owner->defaultTimeInfo()->selected()) {
            owner->removeDefaultTimeInfo();
            removedDefault = true;
        }
    }
    const bool removedRows = m_timeInfoList.size() != countBefore;
    if (removedRows)
        emit timeInfoCountChanged(m_timeInfoList.size());
    return removedRows || removedDefault;
}

void KvTimeModel::removeAllTimeInfo()
{
    if (m_timeInfoList.isEmpty())
        return;
    QList<qsizetype> rows;
    for (qsizetype row = 0; row < m_timeInfoList.size(); ++row)
        rows.append(row);
    removeTimeInfosAt(rows);
}

// The rows have to be ascending and without duplicates, because they are taken from the back: for
// 1 and 3, row 3 goes first and row 1 still means the same slot. In the other order the old row 3
// would have moved to 2 by then.
bool KvTimeModel::removeTimeInfosAt(const QList<qsizetype>& rows)
{
    if (rows.isEmpty())
        return false;
    QList<KvTimeInfo*> removed;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const qsizetype row = *it;
        if (row < 0 || row >= m_timeInfoList.size())
            continue; // callers pass valid ascending rows; anything else is passed over
        beginRemoveRows(QModelIndex(), int(row), int(row));
        removed.append(m_timeInfoList.takeAt(row));
        endRemoveRows();
    }
    emit timeInfoCountChanged(m_timeInfoList.size());
    // Views may still hold the objects for the current event; they go a moment later.
    QTimer::singleShot(1, this, [removed] {
        for (KvTimeInfo* info : removed)
            info->deleteLater();
    });
    return true;
}

bool KvTimeModel::removeTimeInfoAt(qsizetype row)
{
    if (row < 0 || row >= m_timeInfoList.size())
        return false;
    return removeTimeInfosAt({ row });
}

void KvTimeModel::clearTimeInfoList()
{
    if (m_timeInfoList.isEmpty())
        return;
    // The slots are only scheduled for deletion, so a view that reacts to the removal can still
    // touch them before control returns to the event loop.
    beginRemoveRows(QModelIndex(), 0, int(m_timeInfoList.size() - 1));
    for (KvTimeInfo* info : std::as_const(m_timeInfoList))
        info->deleteLater();
    m_timeInfoList.clear();
    endRemoveRows();
    emit timeInfoCountChanged(0);
}

void KvTimeModel::replaceAllTimeInfo(const KvTimeInfoSnapshot& snapshot)
{
    // A local edit of one date: announced as the removal of the old rows and the insertion of the new ones,
    // so that views keep everything but this date's rows.
    const qsizetype countBefore = m_timeInfoList.size();
    // Qt needs a last row that is not before the first, so an empty list must not be announced as
    // a removal. The insertion below is guarded for the same reason.
    if (countBefore > 0) {
        beginRemoveRows(QModelIndex(), 0, int(countBefore - 1));
        while (!m_timeInfoList.isEmpty())
            m_timeInfoList.takeLast()->deleteLater();
        endRemoveRows();
    }
    if (!snapshot.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, int(snapshot.size() - 1));
        // The keys of the snapshot are not used as rows: its copies are appended one after
        // another, so keys 2 and 5 would become rows 0 and 1.
        for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
            m_timeInfoList.append(createTimeInfoFrom(it.value()));
        endInsertRows();
    }
    if (m_timeInfoList.size() != countBefore)
        emit timeInfoCountChanged(m_timeInfoList.size());
    else
        onTimeInfoSelectedChanged(); // as many rows, but maybe not as many selected
}

void KvTimeModel::onTimeInfoFromMinutesChanged(const KvTimeInfo* timeInfo)
{
    const qsizetype row = indexOf(timeInfo);
    // The range text is built from both times, so it is announced along with the minutes whichever
    // end moves.
    if (row >= 0)
        emitRowChanged(row, { FromTimeMinutesRole, TimeRangeTextRole });
}

void KvTimeModel::onTimeInfoToMinutesChanged(const KvTimeInfo* timeInfo)
{
    const qsizetype row = indexOf(timeInfo);
    if (row >= 0)
        emitRowChanged(row, { ToTimeMinutesRole, TimeRangeTextRole });
}

// Limits a new start so that it neither enters the nearest earlier URL slot nor comes closer than
// 3 minutes to the slot's own end. With that URL slot ending at 120 and the own end at 200, 100
// becomes 120, 150 stays and 199 becomes 197. An index outside the list skips both limits.
double KvTimeModel::correctFromMinutes(qsizetype index, double minutes) const
{
    if (minutes < 0)
        return 0;
    if (index < 0 || index >= m_timeInfoList.size())
        return minutes;
    for (qsizetype row = index - 1; row >= 0; --row) {
        const KvTimeInfo* previous = m_timeInfoList.at(row);
        // Triggers may lie inside a URL slot, so they set no limit and the search goes on past
        // them.
        if (previous->type() != KvDefs::TIT_Url)
            continue;
        if (minutes < previous->toTimeToMinutes())
            return previous->toTimeToMinutes();
        break;
    }
    return std::max(0.0, std::min(minutes, m_timeInfoList.at(index)->toTimeToMinutes() - 3));
}

// Limits a new end: it stays at least 3 minutes after the start and does not pass the start of the
// next URL slot. For a start of 60 and a next URL slot at 120, 61 becomes 63, 100 stays and 150
// becomes 120. Without a later URL slot only the minimum applies.
double KvTimeModel::correctToMinutes(qsizetype index, double minutes) const
{
    if (index < 0 || index >= m_timeInfoList.size())
        return minutes;
    const double minimum = m_timeInfoList.at(index)->fromTimeToMinutes() + 3;
    if (minutes < minimum)
        return minimum;
    for (qsizetype row = index + 1; row < m_timeInfoList.size(); ++row) {
        const KvTimeInfo* next = m_timeInfoList.at(row);
        if (next->type() == KvDefs::TIT_Url)
            return std::min(minutes, next->fromTimeToMinutes());
    }
    return minutes;
}

// A slot that is not in the list still gets its new time, but nothing is announced for it. A null
// slot is ignored.
void KvTimeModel::changeFromTime(KvTimeInfo* timeInfo, double minutes, bool withCorrection)
{
    if (!timeInfo)
        return;
    if (withCorrection)
        timeInfo->setFromTimeFromMinutes(minutes);
    else
        timeInfo->setFromTimeFromMinutesNotCorrect(minutes);
    const qsizetype row = indexOf(timeInfo);
    if (row >= 0)
        emitRowChanged(row, { FromTimeMinutesRole, TimeRangeTextRole });
}

// timeInfo gives null for a row outside the list, so such a call does nothing.
void KvTimeModel::changeFromTime(qsizetype row, double minutes, bool withCorrection)
{
    if (KvTimeInfo* info = timeInfo(row))
        changeFromTime(info, minutes, withCorrection);
}

void KvTimeModel::changeToTime(KvTimeInfo* timeInfo, double minutes, bool withCorrection)
{
    if (!timeInfo)
        return;
    if (withCorrection)
        timeInfo->setToTimeFromMinutes(minutes);
    else
        timeInfo->setToTimeFromMinutesNotCorrect(minutes);
    const qsizetype row = indexOf(timeInfo);
    if (row >= 0)
        emitRowChanged(row, { ToTimeMinutesRole, TimeRangeTextRole });
}

void KvTimeModel::changeToTime(qsizetype row, double minutes, bool withCorrection)
{
    if (KvTimeInfo* info = timeInfo(row))
        changeToTime(info, minutes, withCorrection);
}

void KvTimeModel::changeUrlAt(qsizetype row, const QString& url)
{
    KvTimeInfo* info = timeInfo(row);
    if (!info)
        return;
    info->setUrl(url);
    // The native path is announced too, so that views showing it follow the new URL.
    emitRowChanged(row, { UrlRole, NativePathRole });
}

void KvTimeModel::renameAt(qsizetype row, const QString& name)
{
    KvTimeInfo* info = timeInfo(row);
    if (!info)
        return;
    info->setName(name);
    emitRowChanged(row, { NameRole });
}

void KvTimeModel::changeExecutableInfo(
    KvTimeInfo* timeInfo, const QList<KvExecutableInfo>& infos, bool undoable)
{
    const qsizetype row = indexOf(timeInfo);
    // The row test has to come first: a null or foreign slot gives -1 and is never dereferenced.
    // Equal infos end here as well, which keeps steps that change nothing off the undo stack.
    if (row < 0 || timeInfo->executableInfo() == infos)
        return;
    // The command gets the row instead of the slot pointer, because a slot can be replaced by a
    // new object at the same place. The model neither keeps nor deletes the command, so the
    // receiver of the signal has to take it over.
    if (undoable)
        emit pushCommandToUndoStack(new KvCommand::ChangeExecutableInfo(this, row, infos));
    else
        setExecutableInfoAt(row, infos, nullptr);
}

void KvTimeModel::setExecutableInfoAt(
    qsizetype row, const QList<KvExecutableInfo>& infos, QList<KvExecutableInfo>* old)
{
    KvTimeInfo* info = timeInfo(row);
    if (!info)
        return;
    // The old infos have to be read before they are replaced, so that a caller can put them back
    // later. For a row outside the list, old is left untouched.
    if (old)
        *old = info->executableInfo();
    info->setExecutableInfo(infos);
    emitRowChanged(row, { ExecNamesRole });
}
