#pragma once
// The undoable change of a slot's folder or URL, found again by date, kind of day and row.
// Repeated edits of the same row merge into one undo step until another command comes between.

#include "kvcommand_changevalue.h"

#include <QString>

namespace KvCommand {

class ChangeUrlTimeInfo : public ChangeValue<QString, ChangeUrlTimeInfoId> {
public:
    ChangeUrlTimeInfo(KvTimeModel* model, qsizetype row, const QString& oldUrl, const QString& newUrl,
        QUndoCommand* parent = nullptr);
    ~ChangeUrlTimeInfo() override;

protected:
    void setValue(const QString& value) override;
};

} // namespace KvCommand
