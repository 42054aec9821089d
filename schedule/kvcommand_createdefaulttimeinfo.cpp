/*
 * Removes a whole-day slot on undo and makes it again on redo, through the calendar model and the
 * date's index in it. The base class gets an empty date, so its lookups find nothing here.
 */
#include "kvcommand_createdefaulttimeinfo.h"

#include "kvcalendarmodel.h"

namespace KvCommand {

CreateDefaultTimeInfo::CreateDefaultTimeInfo(
    KvCalendarModel* model, qsizetype index, const KvTimeInfo& defaultTimeInfo, QUndoCommand* parent)
    : Command(model ? model->calendarManager() : nullptr, QDate(),
        model ? model->dateType() : KvDefs::DIT_Unknown, true, parent)
    , m_model(model)
    , m_index(index)
    , m_copy(defaultTimeInfo)
{
}

CreateDefaultTimeInfo::~CreateDefaultTimeInfo() = default;

void CreateDefaultTimeInfo::undo()
{
    if (!manager())
        return;
    if (m_model) {
        // Uses the kind of day stored at construction, not the one the model shows now.
        m_model->removeDefaultTimeInfo(m_index, dateType());
        m_model->checkMenuenabled();
    }
    restoreView();
}

void CreateDefaultTimeInfo::redo()
{
    if (consumeSkippedRedo() || !manager())
        return;
    if (m_model) {
        if (const KvTimeInfo* made = m_model->createDefaultTimeInfo(m_index, m_copy, dateType(), true))
            m_copy = *made;
    }
    restoreView();
}

} // namespace KvCommand
