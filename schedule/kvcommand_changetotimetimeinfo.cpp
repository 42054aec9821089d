/*
 * Supplies the step ChangeValue leaves open for a slot's end: undo hands in the old minutes, redo
 * the new ones, and both reach the model's changeToTime.
 */
#include "kvcommand_changetotimetimeinfo.h"

#include "kvtimemodel.h"

namespace KvCommand {

ChangeToTimeTimeInfo::ChangeToTimeTimeInfo(
    KvTimeModel* model, qsizetype row, double oldMinutes, double newMinutes, QUndoCommand* parent)
    : ChangeValue(model, row, oldMinutes, newMinutes, parent)
{
}

ChangeToTimeTimeInfo::~ChangeToTimeTimeInfo() = default;

void ChangeToTimeTimeInfo::setValue(const double& value)
{
    if (KvTimeModel* model = findTimeModel())
        model->changeToTime(row(), value, true);
}

} // namespace KvCommand
