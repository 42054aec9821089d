#pragma once
// The undoable replacement of a trigger slot's programs. The list the slot had is taken by the redo
// itself, so that undo restores what the slot held just before, whatever happened to it meanwhile.
// Never merges: each edit of the list is its own undo step.

#include "kvcommand.h"
#include "kvexecutableinfo.h"

#include <QList>

class KvTimeModel;

namespace KvCommand {

class ChangeExecutableInfo : public Command {
public:
    ChangeExecutableInfo(KvTimeModel* model, qsizetype row, const QList<KvExecutableInfo>& newInfos,
        QUndoCommand* parent = nullptr);
    ~ChangeExecutableInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return ChangeExecutableInfoId; }
    bool mergeWith(const QUndoCommand*) override { return false; }

    qsizetype row() const { return m_row; }

private:
    qsizetype m_row = -1;
    QList<KvExecutableInfo> m_new;
    QList<KvExecutableInfo> m_old; // empty until the first redo
};

} // namespace KvCommand
