#include "kvcommand_changeurltimeinfowithoutmodel.h"

#include "kvdateinfo.h"

namespace KvCommand {

ChangeUrlTimeInfoWithoutModel::ChangeUrlTimeInfoWithoutModel(
    KvDateInfo* dateInfo, const QString& oldUrl, const QString& newUrl, QUndoCommand* parent)
    : Command(dateInfo ? dateInfo->calendarManager() : nullptr, dateInfo ? dateInfo->date() : QDate(),
        dateInfo ? dateInfo->type() : KvDefs::DIT_Unknown, false, parent)
    , m_old(oldUrl)
    , m_new(newUrl)
{
}

ChangeUrlTimeInfoWithoutModel::~ChangeUrlTimeInfoWithoutModel() = default;

void ChangeUrlTimeInfoWithoutModel::undo()
{
    apply(m_old);
}

void ChangeUrlTimeInfoWithoutModel::redo()
{
    apply(m_new);
}

void ChangeUrlTimeInfoWithoutModel::apply(const QString& url)
{
    if (!manager())
        return;
    if (KvDateInfo* info = findDateInfo())
        info->setDefaultTimeInfoUrl(url);
    restoreView();
}

bool ChangeUrlTimeInfoWithoutModel::mergeWith(const QUndoCommand* other)
{
    if (other->id() != id())
        return false;
    const auto* newer = static_cast<const ChangeUrlTimeInfoWithoutModel*>(other);
    if (!sameSchedule(*newer))
        return false;
    m_new = newer->m_new;
    return true;
}

} // namespace KvCommand
