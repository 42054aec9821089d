#pragma once
// The undo step of a paste of time slots: a copy of the prepared paste, whose redo and undo it runs.
// The paste happens by the push.

#include "kvcommand.h"

#include <memory>

class KvTimeInfoManipurator;

namespace KvCommand {

class PasteTimeInfo : public Command {
public:
    explicit PasteTimeInfo(const KvTimeInfoManipurator& prepared, QUndoCommand* parent = nullptr);
    ~PasteTimeInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return PasteTimeInfoId; }

    // The row of the slot the paste inserted last, -1 when none; the controller focuses it.
    qsizetype lastInsertedIndex() const;

private:
    std::unique_ptr<KvTimeInfoManipurator> m_paste;
};

} // namespace KvCommand
