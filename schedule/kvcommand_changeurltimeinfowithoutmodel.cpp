/*
 * Sets the URL of a whole-day slot on the date info itself. No row is passed to ChangeValue, so it
 * stays -1 and merging depends only on the controller, the date and the kind of day.
 */
#include "kvcommand_changeurltimeinfowithoutmodel.h"

#include "kvdateinfo.h"

namespace KvCommand {

ChangeUrlTimeInfoWithoutModel::ChangeUrlTimeInfoWithoutModel(
    KvDateInfo* dateInfo, const QString& oldUrl, const QString& newUrl, QUndoCommand* parent)
    : ChangeValue(dateInfo ? dateInfo->calendarManager() : nullptr, dateInfo ? dateInfo->date() : QDate(),
        dateInfo ? dateInfo->type() : KvDefs::DIT_Unknown, oldUrl, newUrl, parent)
{
}

ChangeUrlTimeInfoWithoutModel::~ChangeUrlTimeInfoWithoutModel() = default;

void ChangeUrlTimeInfoWithoutModel::setValue(const QString& url)
{
    if (KvDateInfo* info = findDateInfo())
        info->setDefaultTimeInfoUrl(url);
}

} // namespace KvCommand
