#pragma once
// The undoable change of a slot's start in minutes. Like every other command it finds the slot again by
// date, kind of day and row: the time model it was made on may be gone (a date paste replaces a date's
// rows, a reload replaces every date), and a kept pointer would then dangle.
// Repeated edits of the same row merge into one undo step until another command comes between.

#include "kvcommand.h"

#include <QString>

class KvTimeModel;

namespace KvCommand {

class ChangeFromTimeTimeInfo : public Command {
public:
    ChangeFromTimeTimeInfo(KvTimeModel* model, qsizetype row, double oldMinutes, double newMinutes,
        QUndoCommand* parent = nullptr);
    ~ChangeFromTimeTimeInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return ChangeFromTimeTimeInfoId; }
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
