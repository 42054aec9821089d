#pragma once
// The undo step of a move or resize of a date's slots with the mouse: the rows as they were at the press
// and as they are at the release. The move already happened when the command is pushed.

#include "kvcommand.h"
#include "kvtimemodel.h"

#include <QStringList>

namespace KvCommand {

class ReplaceTimeInfo : public Command {
public:
    // beforeUuids and afterUuids name the slot objects row by row in each state, so that undo and redo
    // move the same objects back instead of rebuilding the rows.
    ReplaceTimeInfo(KvTimeModel* model, const KvTimeInfoSnapshot& before, const KvTimeInfoSnapshot& after,
        const QStringList& beforeUuids = {}, const QStringList& afterUuids = {},
        QUndoCommand* parent = nullptr);
    ~ReplaceTimeInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return ReplaceTimeInfoId; }

    const KvTimeInfoSnapshot& before() const { return m_before; }
    const KvTimeInfoSnapshot& after() const { return m_after; }

private:
    void apply(const KvTimeInfoSnapshot& snapshot, const QStringList& uuids);

    KvTimeInfoSnapshot m_before;
    KvTimeInfoSnapshot m_after;
    QStringList m_beforeUuids;
    QStringList m_afterUuids;
};

} // namespace KvCommand
