/*
 * Sets a slot's name for ChangeValue, which calls setValue with the old name on undo and the new
 * name on redo.
 */
#include "kvcommand_renametimeinfo.h"

#include "kvtimemodel.h"

namespace KvCommand {

RenameTimeInfo::RenameTimeInfo(
    KvTimeModel* model, qsizetype row, const QString& oldName, const QString& newName, QUndoCommand* parent)
    : ChangeValue(model, row, oldName, newName, parent)
{
}

RenameTimeInfo::~RenameTimeInfo() = default;

void RenameTimeInfo::setValue(const QString& value)
{
    if (KvTimeModel* model = findTimeModel())
        model->renameAt(row(), value);
}

} // namespace KvCommand
