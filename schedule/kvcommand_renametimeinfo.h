#pragma once
// The undoable rename of a slot, found again by date, kind of day and row.
// Repeated edits of the same row merge into one undo step until another command comes between.

#include "kvcommand_changevalue.h"

#include <QString>

namespace KvCommand {

class RenameTimeInfo : public ChangeValue<QString, RenameTimeInfoId> {
public:
    RenameTimeInfo(KvTimeModel* model, qsizetype row, const QString& oldName, const QString& newName,
        QUndoCommand* parent = nullptr);
    ~RenameTimeInfo() override;

protected:
    void setValue(const QString& value) override;
};

} // namespace KvCommand
