#pragma once
// The undoable change of a slot's end in minutes, found again by date, kind of day and row.
// Repeated edits of the same row merge into one undo step until another command comes between.

#include "kvcommand.h"

#include <QString>

class KvTimeModel;

namespace KvCommand {

class ChangeToTimeTimeInfo : public Command {
public:
    ChangeToTimeTimeInfo(KvTimeModel* model, qsizetype row, double oldMinutes, double newMinutes,
        QUndoCommand* parent = nullptr);
    ~ChangeToTimeTimeInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return ChangeToTimeTimeInfoId; }
    bool mergeWith(const QUndoCommand* other) override;

    qsizetype row() const { return m_row; }
    double oldMinutes() const { return m_old; }
    double newMinutes() const { return m_new; }

private:
    void apply(double value);

    qsizetype m_row = -1;
    double m_old;
    double m_new;
};

} // namespace KvCommand
