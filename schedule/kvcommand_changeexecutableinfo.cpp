/*
 * Swaps a slot's whole program list through the time model, redo with the new list and undo with
 * the one that redo saved.
 */
#include "kvcommand_changeexecutableinfo.h"

#include "kvtimemodel.h"

namespace KvCommand {

ChangeExecutableInfo::ChangeExecutableInfo(
    KvTimeModel* model, qsizetype row, const QList<KvExecutableInfo>& newInfos, QUndoCommand* parent)
    : Command(model, false, parent)
    , m_row(row)
    , m_new(newInfos)
{
}

ChangeExecutableInfo::~ChangeExecutableInfo() = default;

void ChangeExecutableInfo::undo()
{
    if (!manager())
        return;
    // The null argument asks for no previous list, so m_old keeps what the last redo stored.
    if (KvTimeModel* model = findTimeModel())
        model->setExecutableInfoAt(m_row, m_old, nullptr);
    restoreView();
}

void ChangeExecutableInfo::redo()
{
    if (!manager())
        return;
    if (KvTimeModel* model = findTimeModel())
        model->setExecutableInfoAt(m_row, m_new, &m_old);
    restoreView();
}

} // namespace KvCommand
