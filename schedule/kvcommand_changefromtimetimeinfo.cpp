#include "kvcommand_changefromtimetimeinfo.h"

#include "kvtimemodel.h"

namespace KvCommand {

ChangeFromTimeTimeInfo::ChangeFromTimeTimeInfo(
    KvTimeModel* model, qsizetype row, double oldMinutes, double newMinutes, QUndoCommand* parent)
    : Command(model, false, parent)
    , m_row(row)
    , m_old(oldMinutes)
    , m_new(newMinutes)
{
}

ChangeFromTimeTimeInfo::~ChangeFromTimeTimeInfo() = default;

void ChangeFromTimeTimeInfo::undo()
{
    apply(m_old);
}

void ChangeFromTimeTimeInfo::redo()
{
    apply(m_new);
}

void ChangeFromTimeTimeInfo::apply(double value)
{
    if (!manager())
        return;
    if (KvTimeModel* model = findTimeModel())
        model->changeFromTime(row(), value, true);
    restoreView();
}

bool ChangeFromTimeTimeInfo::mergeWith(const QUndoCommand* other)
{
    if (other->id() != id())
        return false;
    const auto* newer = static_cast<const ChangeFromTimeTimeInfo*>(other);
    if (!sameSchedule(*newer) || newer->m_row != m_row)
        return false;
    m_new = newer->m_new;
    return true;
}

} // namespace KvCommand
