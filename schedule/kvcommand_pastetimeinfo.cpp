/*
 * Wraps a prepared paste as an undo step, adding the controller check and the view restore around
 * it.
 */
#include "kvcommand_pastetimeinfo.h"

#include "kvtimeinfomanipurator.h"

namespace KvCommand {

PasteTimeInfo::PasteTimeInfo(const KvTimeInfoManipurator& prepared, QUndoCommand* parent)
    : Command(prepared.manager(), prepared.date(), prepared.dateType(), false, parent)
    , m_paste(std::make_unique<KvTimeInfoManipurator>(prepared))
{
}

PasteTimeInfo::~PasteTimeInfo() = default;

void PasteTimeInfo::redo()
{
    if (!manager())
        return;
    m_paste->redo();
    restoreView();
}

void PasteTimeInfo::undo()
{
    if (!manager())
        return;
    m_paste->undo();
    restoreView();
}

qsizetype PasteTimeInfo::lastInsertedIndex() const
{
    // Read from the command's own copy, so the caller must ask the command after the push, not the
    // object it passed in.
    return m_paste->lastInsertedIndex();
}

} // namespace KvCommand
