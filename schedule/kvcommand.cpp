/*
 * Carries the lookups that the commands run each time they undo or redo: from the controller and
 * the stored date to the date info, then its time model, then a slot, with null passed on as soon
 * as one step finds nothing. The view state is captured once, at construction, and put back by
 * restoreView.
 */
#include "kvcommand.h"

#include "kvdateinfo.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

namespace KvCommand {

Command::Command(KvTimeModel* model, bool skipFirstRedo, QUndoCommand* parent)
    : Command(model ? model->calendarManager() : nullptr, model ? model->date() : QDate(),
        model ? model->dateType() : KvDefs::DIT_Unknown, skipFirstRedo, parent)
{
}

Command::Command(KvCalendarManager* manager, QDate date, KvDefs::DateInfoTypes dateType, bool skipFirstRedo,
    QUndoCommand* parent)
    : QUndoCommand(parent)
    , m_date(date)
    , m_dateType(dateType)
    , m_manager(manager)
    , m_skipFirstRedo(skipFirstRedo)
{
    if (manager)
        m_viewSet = manager->currentViewSet();
}

Command::~Command() = default;

bool Command::consumeSkippedRedo()
{
    // Reading the flag also clears it, so a command made with it set skips one redo and runs the
    // later ones.
    return std::exchange(m_skipFirstRedo, false);
}

KvDateInfo* Command::findDateInfo() const
{
    // Commands built with an empty QDate stop here, so they must reach their target through a
    // pointer of their own.
    if (!m_manager || !m_date.isValid() || m_dateType == KvDefs::DIT_Unknown)
        return nullptr;
    return m_manager->getDateInfo(m_date, m_dateType);
}

KvTimeModel* Command::findTimeModel() const
{
    const KvDateInfo* info = findDateInfo();
    return info ? info->timeModel() : nullptr;
}

KvTimeInfo* Command::findTimeInfo(qsizetype row) const
{
    const KvTimeModel* model = findTimeModel();
    return model ? model->timeInfo(row) : nullptr;
}

void Command::restoreView() const
{
    if (m_manager)
        m_manager->restoreViewSet(m_viewSet);
}

bool Command::sameSchedule(const Command& other) const
{
    return m_date == other.m_date && m_dateType == other.m_dateType && m_manager == other.m_manager;
}

} // namespace KvCommand
