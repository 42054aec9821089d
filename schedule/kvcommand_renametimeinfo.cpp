#include "kvcommand_renametimeinfo.h"

#include "kvtimemodel.h"

namespace KvCommand {

RenameTimeInfo::RenameTimeInfo(
    KvTimeModel* model, qsizetype row, const QString& oldName, const QString& newName, QUndoCommand* parent)
    : Command(model, false, parent)
    , m_row(row)
    , m_old(oldName)
    , m_new(newName)
{
}

RenameTimeInfo::~RenameTimeInfo() = default;

void RenameTimeInfo::undo()
{
    apply(m_old);
}

void RenameTimeInfo::redo()
{
    apply(m_new);
}

void RenameTimeInfo::apply(const QString& value)
{
    if (!manager())
        return;
    if (KvTimeModel* model = findTimeModel())
        model->renameAt(row(), value);
    restoreView();
}

bool RenameTimeInfo::mergeWith(const QUndoCommand* other)
{
    if (other->id() != id())
        return false;
    const auto* newer = static_cast<const RenameTimeInfo*>(other);
    if (!sameSchedule(*newer) || newer->m_row != m_row)
        return false;
    m_new = newer->m_new;
    return true;
}

} // namespace KvCommand
