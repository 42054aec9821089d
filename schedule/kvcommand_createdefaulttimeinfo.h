#pragma once
// The undo step of a new whole-day slot. It keeps the row of the date in the calendar model and the kind
// of day the model showed, and a copy of the slot that each later redo refreshes from the slot it makes.
// The slot exists when the command is pushed, so the first redo does nothing.

#include "kvcommand.h"
#include "kvtimeinfo.h"

#include <QPointer>

class KvCalendarModel;

namespace KvCommand {

class CreateDefaultTimeInfo : public Command {
public:
    CreateDefaultTimeInfo(KvCalendarModel* model, qsizetype index, const KvTimeInfo& defaultTimeInfo,
        QUndoCommand* parent = nullptr);
    ~CreateDefaultTimeInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return CreateDefaultTimeInfoId; }

    qsizetype index() const { return m_index; }
    const KvTimeInfo& defaultTimeInfo() const { return m_copy; }

private:
    QPointer<KvCalendarModel> m_model;
    qsizetype m_index = -1;
    KvTimeInfo m_copy;
};

} // namespace KvCommand
