// The undoable edits of a date's slots: each builds one undo command and hands it up with
// pushCommandToUndoStack; the command makes the change in the redo that the push runs, except the removal,
// which happens here before the command is made.

#include "kvcommand_changefromtimetimeinfo.h"
#include "kvcommand_changetotimetimeinfo.h"
#include "kvcommand_changetriggertimetimeinfo.h"
#include "kvcommand_changeurltimeinfo.h"
#include "kvcommand_removetimeinfo.h"
#include "kvcommand_renametimeinfo.h"
#include "kvdateinfo.h"
#include "kvtimemodel.h"

#include <algorithm>
#include <cmath>

// Turns edits of one slot into commands that hold the row number with the old and new values. A
// slot is first looked up with indexOf, so an object outside this model's list is ignored, and an
// edit that would change nothing pushes no command. Removal works the other way round: it copies
// the selected slots, removes them and then pushes. setTimeRangeAt records nothing; it changes the
// row directly and moves it to its place.
void KvTimeModel::changeFromTimeWithUndo(KvTimeInfo* timeInfo, double minutes)
{
    const qsizetype row = indexOf(timeInfo);
    if (row < 0)
        return;
    const double current = timeInfo->fromTimeToMinutes();
    // The corrected value is what gets compared and stored, so a request that is corrected back to
    // the present start leaves no empty undo step.
    const double corrected = timeInfo->correctFromTimeMinutes(minutes);
    if (corrected == current)
        return;
    emit pushCommandToUndoStack(new KvCommand::ChangeFromTimeTimeInfo(this, row, current, corrected));
}

void KvTimeModel::changeToTimeWithUndo(KvTimeInfo* timeInfo, double minutes)
{
    const qsizetype row = indexOf(timeInfo);
    if (row < 0)
        return;
    const double current = timeInfo->toTimeToMinutes();
    const double corrected = timeInfo->correctToTimeMinutes(minutes);
    if (corrected == current)
        return;
    emit pushCommandToUndoStack(new KvCommand::ChangeToTimeTimeInfo(this, row, current, corrected));
}

void KvTimeModel::changeTriggerTimeWithUndo(KvTimeInfo* timeInfo, double minutes)
{
    const qsizetype row = indexOf(timeInfo);
    // NaN has no order, which std::clamp and the equality tests below depend on.
    if (row < 0 || !std::isfinite(minutes))
        return;
    const double value = std::clamp(minutes, 0.0, 1440.0);
    const double from = timeInfo->fromTimeToMinutes();
    const double to = timeInfo->toTimeToMinutes();
    // Both ends must match, because a slot with the right start but another end still needs the
    // change.
    if (from == value && to == value)
        return;
    emit pushCommandToUndoStack(new KvCommand::ChangeTriggerTimeTimeInfo(this, row, from, to, value));
}

void KvTimeModel::changeUrlWithUndo(KvTimeInfo* timeInfo, const QString& url)
{
    const qsizetype row = indexOf(timeInfo);
    if (row < 0 || timeInfo->url() == url)
        return;
    emit pushCommandToUndoStack(new KvCommand::ChangeUrlTimeInfo(this, row, timeInfo->url(), url));
}

void KvTimeModel::renameWithUndo(KvTimeInfo* timeInfo, const QString& name)
{
    const qsizetype row = indexOf(timeInfo);
    if (row < 0 || timeInfo->name() == name)
        return;
    emit pushCommandToUndoStack(new KvCommand::RenameTimeInfo(this, row, timeInfo->name(), name));
}

bool KvTimeModel::removeTimeInfoWithUndo()
{
    // The copies have to be taken before removeTimeInfo, after which the selected rows are gone.
    const KvTimeInfoSnapshot removed = selectedTimeInfoCopies();
    const KvDateInfo* owner = dateInfo();
    // Held by value for the command. Without an owner or default slot, a default-constructed
    // KvTimeInfo takes its place and its selected() decides withDefault.
    const KvTimeInfo wholeDay = owner && owner->defaultTimeInfo() ? *owner->defaultTimeInfo() : KvTimeInfo();
    const bool withDefault = wholeDay.selected();
    if (!removeTimeInfo(withDefault))
        return false;
    emit pushCommandToUndoStack(new KvCommand::RemoveTimeInfo(this, removed, wholeDay, withDefault));
    return true;
}

qsizetype KvTimeModel::setTimeRangeAt(qsizetype row, double fromMinutes, double toMinutes, qsizetype targetRow)
{
    KvTimeInfo* info = timeInfo(row);
    if (!info)
        return -1;
    // The end first when the range moves later, so the slot never passes through an end before its start.
    if (toMinutes >= info->toTimeToMinutes()) {
        info->setToTimeFromMinutesNotCorrect(toMinutes);
        info->setFromTimeFromMinutesNotCorrect(fromMinutes);
    } else {
        // Moving 09:00-10:00 to 07:00-08:00 with the end first would put the end before the 09:00
        // start.
        info->setFromTimeFromMinutesNotCorrect(fromMinutes);
        info->setToTimeFromMinutesNotCorrect(toMinutes);
    }
    emitRowChanged(row, { FromTimeMinutesRole, ToTimeMinutesRole, TimeRangeTextRole });

    const qsizetype last = m_timeInfoList.size() - 1;
    qsizetype target = targetRow;
    // An explicit target skips this search, so a row can return to an exact place among equal
    // starts. The search goes back past later starts and, only if that moved nothing, forward past
    // starts that are no later: with 08:00, 09:00 and 10:00, row 0 set to 09:30 goes to row 1.
    if (target < 0) {
        target = row;
        while (target > 0 && m_timeInfoList.at(target - 1)->from() > info->from())
            --target;
        if (target == row) {
            while (target < last && m_timeInfoList.at(target + 1)->from() <= info->from())
                ++target;
        }
    }
    target = std::clamp<qsizetype>(target, 0, last);
    if (target != row) {
        // Qt counts the destination before the row is taken out, so moving row 0 to 1 is announced
        // as 2, while QList::move takes the final index.
        beginMoveRows(QModelIndex(), int(row), int(row), QModelIndex(), int(target > row ? target + 1 : target));
        m_timeInfoList.move(row, target);
        endMoveRows();
        // The bounds of the rows around both places come from other neighbours now.
        const qsizetype first = std::max<qsizetype>(std::min(row, target) - 1, 0);
        // Moving row 1 to 3 among six rows refreshes rows 0 to 4.
        const qsizetype end = std::min(std::max(row, target) + 1, last);
        for (qsizetype r = first; r <= end; ++r)
            emitRowChanged(r, { MinTimeRole, MaxTimeRole });
    }
    return target;
}
