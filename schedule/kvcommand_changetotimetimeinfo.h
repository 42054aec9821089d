#pragma once
// The undoable change of a slot's end in minutes, found again by date, kind of day and row.
// Repeated edits of the same row merge into one undo step until another command comes between.

#include "kvcommand_changevalue.h"

namespace KvCommand {

class ChangeToTimeTimeInfo : public ChangeValue<double, ChangeToTimeTimeInfoId> {
public:
    ChangeToTimeTimeInfo(KvTimeModel* model, qsizetype row, double oldMinutes, double newMinutes,
        QUndoCommand* parent = nullptr);
    ~ChangeToTimeTimeInfo() override;

protected:
    void setValue(const double& value) override;
};

} // namespace KvCommand
