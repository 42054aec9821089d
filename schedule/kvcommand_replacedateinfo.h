#pragma once
// The undo step of a paste of whole dates into one container: the target dates' content before and after,
// each under the date's row. The paste happens by the push.

#include "kvcommand.h"
#include "kvdateinfo.h"
#include "kvdateselection.h"

#include <QMap>
#include <QPointer>

class KvDateInfoContainer;

namespace KvCommand {

class ReplaceDateInfo : public Command {
public:
    ReplaceDateInfo(KvDateInfoContainer* container, const QMap<qsizetype, KvDateInfo>& before,
        const QMap<qsizetype, KvDateInfo>& after, QUndoCommand* parent = nullptr);
    ~ReplaceDateInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return ReplaceDateInfoId; }

    const QMap<qsizetype, KvDateInfo>& before() const { return m_before; }
    const QMap<qsizetype, KvDateInfo>& after() const { return m_after; }

private:
    QPointer<KvDateInfoContainer> m_container;
    QMap<qsizetype, KvDateInfo> m_before;
    QMap<qsizetype, KvDateInfo> m_after;
    KvDateSelection m_selection;
};

} // namespace KvCommand
