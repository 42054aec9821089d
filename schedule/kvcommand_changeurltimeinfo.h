#pragma once
// The undoable change of a slot's folder or URL, found again by date, kind of day and row.
// Repeated edits of the same row merge into one undo step until another command comes between.

#include "kvcommand.h"

#include <QString>

class KvTimeModel;

namespace KvCommand {

class ChangeUrlTimeInfo : public Command {
public:
    ChangeUrlTimeInfo(KvTimeModel* model, qsizetype row, const QString& oldUrl, const QString& newUrl,
        QUndoCommand* parent = nullptr);
    ~ChangeUrlTimeInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return ChangeUrlTimeInfoId; }
    bool mergeWith(const QUndoCommand* other) override;

    qsizetype row() const { return m_row; }
    QString oldUrl() const { return m_old; }
    QString newUrl() const { return m_new; }

private:
    void apply(const QString& value);

    qsizetype m_row = -1;
    QString m_old;
    QString m_new;
};

} // namespace KvCommand
