/*
 * Writes one of two stored sets of dates into the container, the later one on redo and the earlier
 * one on undo. Both depend on the container still existing, not on the controller.
 */
#include "kvcommand_replacedateinfo.h"

#include "kvdateinfocontainer.h"

namespace KvCommand {

ReplaceDateInfo::ReplaceDateInfo(KvDateInfoContainer* container, const QMap<qsizetype, KvDateInfo>& before,
    const QMap<qsizetype, KvDateInfo>& after, QUndoCommand* parent)
    : Command(container ? container->calendarManager() : nullptr, QDate(),
        container ? container->type() : KvDefs::DIT_Unknown, false, parent)
    , m_container(container)
    , m_before(before)
    , m_after(after)
{
    // Taken before the push pastes anything; undo sets it again once the old content is back,
    // while redo leaves the selection alone.
    if (container)
        m_selection = container->dateSelection();
}

ReplaceDateInfo::~ReplaceDateInfo() = default;

void ReplaceDateInfo::redo()
{
    if (!m_container)
        return;
    m_container->replaceDateInfos(m_after, true);
    restoreView();
}

void ReplaceDateInfo::undo()
{
    if (!m_container)
        return;
    m_container->replaceDateInfos(m_before, true);
    m_container->setDateSelection(m_selection);
    restoreView();
}

} // namespace KvCommand
