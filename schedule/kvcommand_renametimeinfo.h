#pragma once
// The undoable rename of a slot, found again by date, kind of day and row.
// Repeated edits of the same row merge into one undo step until another command comes between.

#include "kvcommand.h"

#include <QString>

class KvTimeModel;

namespace KvCommand {

class RenameTimeInfo : public Command {
public:
    RenameTimeInfo(KvTimeModel* model, qsizetype row, const QString& oldName, const QString& newName,
        QUndoCommand* parent = nullptr);
    ~RenameTimeInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return RenameTimeInfoId; }
    bool mergeWith(const QUndoCommand* other) override;

    qsizetype row() const { return m_row; }
    QString oldName() const { return m_old; }
    QString newName() const { return m_new; }

private:
    void apply(const QString& value);

    qsizetype m_row = -1;
    QString m_old;
    QString m_new;
};

} // namespace KvCommand
