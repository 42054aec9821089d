/*
 * Puts removed slots back on undo and removes them again on redo, together with the date's
 * whole-day slot if it was included. Both directions restore the view first, so that happens even
 * when the date has no time model.
 */
#include "kvcommand_removetimeinfo.h"

#include "kvdateinfo.h"

namespace KvCommand {

RemoveTimeInfo::RemoveTimeInfo(KvTimeModel* model, const KvTimeInfoSnapshot& removed,
    const KvTimeInfo& defaultTimeInfo, bool withDefault, QUndoCommand* parent)
    : Command(model, true, parent)
    , m_removed(removed)
    , m_default(defaultTimeInfo)
    , m_withDefault(withDefault)
{
}

RemoveTimeInfo::~RemoveTimeInfo() = default;

void RemoveTimeInfo::undo()
{
    if (!manager())
        return;
    restoreView();
    KvDateInfo* info = findDateInfo();
    KvTimeModel* model = info ? info->timeModel() : nullptr;
    if (!model)
        return;
    // Ascending order makes each old row valid when its turn comes. With rows 1 and 3 removed from
    // A B C D E, A C E is left; B at 1 gives A B C E, then D at 3 completes the list.
    for (auto it = m_removed.cbegin(); it != m_removed.cend(); ++it) {
        KvTimeInfo* slot = model->createTimeInfoFrom(it.value());
        if (!slot)
            break;
        model->insertTimeInfo(it.key(), slot);
    }
    if (m_withDefault)
        info->createDefaultTimeInfoFrom(m_default, true);
    model->checkMenuEnabled();
}

void RemoveTimeInfo::redo()
{
    if (consumeSkippedRedo() || !manager())
        return;
    restoreView();
    KvDateInfo* info = findDateInfo();
    KvTimeModel* model = info ? info->timeModel() : nullptr;
    if (!model)
        return;
    if (!m_removed.isEmpty())
        model->removeTimeInfosAt(m_removed.keys()); // QMap keys come in ascending order
    if (m_withDefault)
        info->removeDefaultTimeInfo();
    model->checkMenuEnabled();
}

} // namespace KvCommand
