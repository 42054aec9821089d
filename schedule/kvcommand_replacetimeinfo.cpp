/*
 * Switches a date's slots between two complete snapshots, each paired with its own uuid list. Undo
 * and redo differ only in the pair they give to apply, which finds the model afresh.
 */
#include "kvcommand_replacetimeinfo.h"

namespace KvCommand {

ReplaceTimeInfo::ReplaceTimeInfo(KvTimeModel* model, const KvTimeInfoSnapshot& before,
    const KvTimeInfoSnapshot& after, const QStringList& beforeUuids, const QStringList& afterUuids,
    QUndoCommand* parent)
    : Command(model, true, parent)
    , m_before(before)
    , m_after(after)
    , m_beforeUuids(beforeUuids)
    , m_afterUuids(afterUuids)
{
}

ReplaceTimeInfo::~ReplaceTimeInfo() = default;

void ReplaceTimeInfo::undo()
{
    apply(m_before, m_beforeUuids);
}

void ReplaceTimeInfo::redo()
{
    // The skipped first redo also leaves the view untouched, since apply is what restores it.
    if (consumeSkippedRedo())
        return; // the rows were moved with the mouse before the push
    apply(m_after, m_afterUuids);
}

void ReplaceTimeInfo::apply(const KvTimeInfoSnapshot& snapshot, const QStringList& uuids)
{
    if (!manager())
        return;
    if (KvTimeModel* model = findTimeModel())
        model->restoreAllTimeInfo(snapshot, uuids);
    restoreView();
}

} // namespace KvCommand
