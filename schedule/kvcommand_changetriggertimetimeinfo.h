#pragma once
// The undoable change of a trigger's time: start and end set together to one minute, uncorrected. The row
// moves to its place in start order, so the command remembers where the slot was and where it went;
// undo puts both times and the row back. Repeated changes of the same slot merge into one undo step until
// another command comes between.

#include "kvcommand.h"

namespace KvCommand {

class ChangeTriggerTimeTimeInfo : public Command {
public:
    ChangeTriggerTimeTimeInfo(KvTimeModel* model, qsizetype row, double oldFromMinutes, double oldToMinutes,
        double newMinutes, QUndoCommand* parent = nullptr);
    ~ChangeTriggerTimeTimeInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return ChangeTriggerTimeTimeInfoId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    qsizetype m_oldRow = -1;
    qsizetype m_newRow = -1;
    double m_oldFrom = 0;
    double m_oldTo = 0;
    double m_new = 0;
};

} // namespace KvCommand
