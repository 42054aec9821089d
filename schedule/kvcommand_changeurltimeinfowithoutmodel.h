#pragma once
// The undoable change of the folder or URL of a date's whole-day slot, which belongs to the date info
// rather than to a time model. The date info is found again by date and kind of day; repeated changes of
// the same date's whole-day slot merge into one undo step.

#include "kvcommand_changevalue.h"

#include <QString>

class KvDateInfo;

namespace KvCommand {

class ChangeUrlTimeInfoWithoutModel : public ChangeValue<QString, ChangeUrlTimeInfoWithoutModelId> {
public:
    ChangeUrlTimeInfoWithoutModel(
        KvDateInfo* dateInfo, const QString& oldUrl, const QString& newUrl, QUndoCommand* parent = nullptr);
    ~ChangeUrlTimeInfoWithoutModel() override;

protected:
    void setValue(const QString& url) override;
};

} // namespace KvCommand
