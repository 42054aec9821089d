#include "kvcommand_changetotimetimeinfo.h"

#include "kvtimemodel.h"

namespace KvCommand {

ChangeToTimeTimeInfo::ChangeToTimeTimeInfo(
    KvTimeModel* model, qsizetype row, double oldMinutes, double newMinutes, QUndoCommand* parent)
    : Command(model, false, parent)
    , m_row(row)
    , m_old(oldMinutes)
    , m_new(newMinutes)
{
}

ChangeToTimeTimeInfo::~ChangeToTimeTimeInfo() = default;

void ChangeToTimeTimeInfo::undo()
{
    apply(m_old);
}

void ChangeToTimeTimeInfo::redo()
{
    apply(m_new);
}

void ChangeToTimeTimeInfo::apply(double value)
{
    if (!manager())
        return;
    if (KvTimeModel* model = findTimeModel())
        model->changeToTime(row(), value, true);
    restoreView();
}

bool ChangeToTimeTimeInfo::mergeWith(const QUndoCommand* other)
{
    if (other->id() != id())
        return false;
    const auto* newer = static_cast<const ChangeToTimeTimeInfo*>(other);
    if (!sameSchedule(*newer) || newer->m_row != m_row)
        return false;
    m_new = newer->m_new;
    return true;
}

} // namespace KvCommand
