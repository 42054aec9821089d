#include "kvtakenselection.h"
#include "kvcalendarmanager.h"
#include "kvdateinfocontainer.h"

namespace KvTakenSelection {

bool takesSelectedDates(const KvCalendarManager& manager)
{
    // Not while a slot or a whole-day slot is the activated item: the first press on either of them on a
    // date that is not focused only focuses and selects that date, which must not be emptied then. A date
    // chosen by its header or by an empty place of its column is taken whole.
    const QString type = manager.activatedItem().value(QStringLiteral("type")).toString();
    return manager.lastPressedViewId() == QLatin1String("mainView") && type != QLatin1String("TimeItem")
        && type != QLatin1String("DefaultTimeItem");
}

Kind of(KvCalendarManager& manager, KvDateInfoContainer** dates)
{
    *dates = nullptr;
    if (manager.isEditorActive())
        return Kind::Nothing;
    const QString view = manager.lastPressedViewId();
    if (view == QLatin1String("monthView")) {
        *dates = manager.getDateInfoContainer(KvDefs::DIT_Date);
        return *dates ? Kind::Dates : Kind::Nothing;
    }
    if (view == QLatin1String("sideView"))
        return Kind::Slots;
    if (view != QLatin1String("mainView"))
        return Kind::Nothing;
    KvDateInfoContainer* container = manager.getCalendarModel()->currentContainer();
    if (!container)
        return Kind::Nothing;
    if (container->selectedTimeInfoCount() > 0)
        return Kind::Slots;
    if (takesSelectedDates(manager) && container->selectedDateInfoCount() > 0) {
        *dates = container;
        return Kind::Dates;
    }
    return Kind::Nothing;
}

} // namespace KvTakenSelection
