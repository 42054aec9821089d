#include "kvcommand_removedateinfo.h"

#include "kvdateinfocontainer.h"

namespace KvCommand {

RemoveDateInfo::RemoveDateInfo(KvDateInfoContainer* container, const QMap<qsizetype, KvDateInfo>& removed,
    const KvDateSelection& selection, QUndoCommand* parent)
    : Command(container ? container->calendarManager() : nullptr, QDate(),
        container ? container->type() : KvDefs::DIT_Unknown, false, parent)
    , m_container(container)
    , m_removed(removed)
    , m_selection(selection)
{
}

RemoveDateInfo::~RemoveDateInfo() = default;

// The container lives as long as the window; the guard only keeps a command that outlives it harmless.
// Without a controller the dates still change, but no view state is restored.
void RemoveDateInfo::undo()
{
    if (!m_container)
        return;
    m_container->replaceDateInfos(m_removed, true);
    m_container->setDateSelection(m_selection);
    restoreView();
}

void RemoveDateInfo::redo()
{
    if (!m_container)
        return;
    m_container->setDateSelection(m_selection);
    m_container->removeSelectedDateInfos(false);
    restoreView();
}

} // namespace KvCommand
