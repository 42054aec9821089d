/*
 * Changes a trigger's time and follows its row: redo starts at m_oldRow and records where the
 * model put the slot, and undo starts from that recorded row.
 */
#include "kvcommand_changetriggertimetimeinfo.h"

#include "kvtimemodel.h"

namespace KvCommand {

ChangeTriggerTimeTimeInfo::ChangeTriggerTimeTimeInfo(KvTimeModel* model, qsizetype row, double oldFromMinutes,
    double oldToMinutes, double newMinutes, QUndoCommand* parent)
    : Command(model, false, parent)
    , m_oldRow(row)
    , m_newRow(row)
    , m_oldFrom(oldFromMinutes)
    , m_oldTo(oldToMinutes)
    , m_new(newMinutes)
{
}

ChangeTriggerTimeTimeInfo::~ChangeTriggerTimeTimeInfo() = default;

void ChangeTriggerTimeTimeInfo::redo()
{
    if (!manager())
        return;
    if (KvTimeModel* model = findTimeModel()) {
        const qsizetype row = model->setTimeRangeAt(m_oldRow, m_new, m_new);
        // A negative result leaves m_newRow as it was.
        if (row >= 0)
            m_newRow = row;
    }
    restoreView();
}

void ChangeTriggerTimeTimeInfo::undo()
{
    if (!manager())
        return;
    if (KvTimeModel* model = findTimeModel())
        model->setTimeRangeAt(m_newRow, m_oldFrom, m_oldTo, m_oldRow);
    restoreView();
}

bool ChangeTriggerTimeTimeInfo::mergeWith(const QUndoCommand* other)
{
    if (other->id() != id())
        return false;
    const auto* newer = static_cast<const ChangeTriggerTimeTimeInfo*>(other);
    // The newer change must be of the slot where this one left it.
    if (!sameSchedule(*newer) || newer->m_oldRow != m_newRow)
        return false;
    // The old row and times stay, so one undo spans both changes: a move from row 2 to 4 merged
    // with one from 4 to 1 becomes 2 to 1. QUndoStack runs the newer redo before it offers the
    // merge, so its m_newRow is already set.
    m_new = newer->m_new;
    m_newRow = newer->m_newRow;
    return true;
}

} // namespace KvCommand
