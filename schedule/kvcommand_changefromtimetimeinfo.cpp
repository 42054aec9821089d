/*
 * Supplies the step ChangeValue leaves open for a slot's start: undo hands in the old minutes,
 * redo the new ones, and both reach the model's changeFromTime.
 */
#include "kvcommand_changefromtimetimeinfo.h"

#include "kvtimemodel.h"

namespace KvCommand {

ChangeFromTimeTimeInfo::ChangeFromTimeTimeInfo(
    KvTimeModel* model, qsizetype row, double oldMinutes, double newMinutes, QUndoCommand* parent)
    : ChangeValue(model, row, oldMinutes, newMinutes, parent)
{
}

ChangeFromTimeTimeInfo::~ChangeFromTimeTimeInfo() = default;

void ChangeFromTimeTimeInfo::setValue(const double& value)
{
    if (KvTimeModel* model = findTimeModel())
        model->changeFromTime(row(), value, true);
}

} // namespace KvCommand
