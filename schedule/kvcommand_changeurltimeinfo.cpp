/*
 * Sets a slot's URL for ChangeValue, which calls setValue with the old text on undo and the new
 * text on redo.
 */
#include "kvcommand_changeurltimeinfo.h"

#include "kvtimemodel.h"

namespace KvCommand {

ChangeUrlTimeInfo::ChangeUrlTimeInfo(
    KvTimeModel* model, qsizetype row, const QString& oldUrl, const QString& newUrl, QUndoCommand* parent)
    : ChangeValue(model, row, oldUrl, newUrl, parent)
{
}

ChangeUrlTimeInfo::~ChangeUrlTimeInfo() = default;

void ChangeUrlTimeInfo::setValue(const QString& value)
{
    if (KvTimeModel* model = findTimeModel())
        model->changeUrlAt(row(), value);
}

} // namespace KvCommand
