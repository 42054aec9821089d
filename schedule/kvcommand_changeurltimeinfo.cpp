#include "kvcommand_changeurltimeinfo.h"

#include "kvtimemodel.h"

namespace KvCommand {

ChangeUrlTimeInfo::ChangeUrlTimeInfo(
    KvTimeModel* model, qsizetype row, const QString& oldUrl, const QString& newUrl, QUndoCommand* parent)
    : Command(model, false, parent)
    , m_row(row)
    , m_old(oldUrl)
    , m_new(newUrl)
{
}

ChangeUrlTimeInfo::~ChangeUrlTimeInfo() = default;

void ChangeUrlTimeInfo::undo()
{
    apply(m_old);
}

void ChangeUrlTimeInfo::redo()
{
    apply(m_new);
}

void ChangeUrlTimeInfo::apply(const QString& value)
{
    if (!manager())
        return;
    if (KvTimeModel* model = findTimeModel())
        model->changeUrlAt(row(), value);
    restoreView();
}

bool ChangeUrlTimeInfo::mergeWith(const QUndoCommand* other)
{
    if (other->id() != id())
        return false;
    const auto* newer = static_cast<const ChangeUrlTimeInfo*>(other);
    if (!sameSchedule(*newer) || newer->m_row != m_row)
        return false;
    m_new = newer->m_new;
    return true;
}

} // namespace KvCommand
