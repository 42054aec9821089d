#pragma once
// The undo step of removing a date's selected slots, and with them its whole-day slot when that was
// selected. The rows are gone when the command is pushed, so the first redo does nothing; undo puts value
// copies back at their old rows.

#include "kvcommand.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

namespace KvCommand {

class RemoveTimeInfo : public Command {
public:
    RemoveTimeInfo(KvTimeModel* model, const KvTimeInfoSnapshot& removed, const KvTimeInfo& defaultTimeInfo,
        bool withDefault, QUndoCommand* parent = nullptr);
    ~RemoveTimeInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return RemoveTimeInfoId; }

    const KvTimeInfoSnapshot& removed() const { return m_removed; }
    bool withDefault() const { return m_withDefault; }

private:
    KvTimeInfoSnapshot m_removed;
    KvTimeInfo m_default;
    bool m_withDefault = false;
};

} // namespace KvCommand
