#pragma once
// The undoable change of a slot's start in minutes. Like every other command it finds the slot again by
// date, kind of day and row: the time model it was made on may be gone (a date paste replaces a date's
// rows, a reload replaces every date), and a kept pointer would then dangle.
// Repeated edits of the same row merge into one undo step until another command comes between.

#include "kvcommand_changevalue.h"

namespace KvCommand {

class ChangeFromTimeTimeInfo : public ChangeValue<double, ChangeFromTimeTimeInfoId> {
public:
    ChangeFromTimeTimeInfo(KvTimeModel* model, qsizetype row, double oldMinutes, double newMinutes,
        QUndoCommand* parent = nullptr);
    ~ChangeFromTimeTimeInfo() override;

protected:
    void setValue(const double& value) override;
};

} // namespace KvCommand
