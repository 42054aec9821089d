#pragma once
// The undo step of emptying the selected dates of one kind of day: value copies of the dates that held a
// schedule, by row, and the selection they were removed from. The removal itself happens in the redo that
// the push runs.

#include "kvcommand.h"
#include "kvdateinfo.h"
#include "kvdateselection.h"

#include <QMap>
#include <QPointer>

class KvDateInfoContainer;

namespace KvCommand {

class RemoveDateInfo : public Command {
public:
    RemoveDateInfo(KvDateInfoContainer* container, const QMap<qsizetype, KvDateInfo>& removed,
        const KvDateSelection& selection, QUndoCommand* parent = nullptr);
    ~RemoveDateInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return RemoveDateInfoId; }

    const QMap<qsizetype, KvDateInfo>& removed() const { return m_removed; }
    const KvDateSelection& selection() const { return m_selection; }

private:
    QPointer<KvDateInfoContainer> m_container;
    QMap<qsizetype, KvDateInfo> m_removed;
    KvDateSelection m_selection;
};

} // namespace KvCommand
