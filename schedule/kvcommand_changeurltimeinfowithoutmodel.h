#pragma once
// The undoable change of the folder or URL of a date's whole-day slot, which belongs to the date info
// rather than to a time model. The date info is found again by date and kind of day.

#include "kvcommand.h"

#include <QString>

class KvDateInfo;

namespace KvCommand {

class ChangeUrlTimeInfoWithoutModel : public Command {
public:
    ChangeUrlTimeInfoWithoutModel(
        KvDateInfo* dateInfo, const QString& oldUrl, const QString& newUrl, QUndoCommand* parent = nullptr);
    ~ChangeUrlTimeInfoWithoutModel() override;

    void undo() override;
    void redo() override;
    int id() const override { return ChangeUrlTimeInfoWithoutModelId; }
    bool mergeWith(const QUndoCommand* other) override;

    QString oldUrl() const { return m_old; }
    QString newUrl() const { return m_new; }

private:
    void apply(const QString& url);

    QString m_old;
    QString m_new;
};

} // namespace KvCommand
