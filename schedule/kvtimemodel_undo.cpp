// The undoable edits of a date's slots: each builds one undo command and hands it up with
// pushCommandToUndoStack; the command makes the change in the redo that the push runs, except the removal,
// which happens here before the command is made.

#include "kvcommand_changefromtimetimeinfo.h"
#include "kvcommand_changetotimetimeinfo.h"
#include "kvcommand_changeurltimeinfo.h"
#include "kvcommand_removetimeinfo.h"
#include "kvcommand_renametimeinfo.h"
#include "kvdateinfo.h"
#include "kvtimemodel.h"

void KvTimeModel::changeFromTimeWithUndo(KvTimeInfo* timeInfo, double minutes)
{
    const qsizetype row = indexOf(timeInfo);
    if (row < 0)
        return;
    const double current = timeInfo->fromTimeToMinutes();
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
    const KvTimeInfoSnapshot removed = selectedTimeInfoCopies();
    const KvDateInfo* owner = dateInfo();
    const KvTimeInfo wholeDay = owner && owner->defaultTimeInfo() ? *owner->defaultTimeInfo() : KvTimeInfo();
    const bool withDefault = wholeDay.selected();
    if (!removeTimeInfo(withDefault))
        return false;
    emit pushCommandToUndoStack(new KvCommand::RemoveTimeInfo(this, removed, wholeDay, withDefault));
    return true;
}
