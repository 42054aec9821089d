#include "kvtakenselection.h"
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"

namespace KvTakenSelection {

namespace {
    QString activatedType(const KvCalendarManager& manager)
    {
        return manager.activatedItem().value(QStringLiteral("type")).toString();
    }

    // Whether the selected dates of the main view may be taken whole: not while a slot or a whole-day slot is
    // the activated item. The first press on either of them on a date that is not focused only focuses and
    // selects that date, which must not be emptied then. A date chosen by its header, by an empty place of
    // its column or by the keyboard is taken whole.
    bool takesSelectedDates(const KvCalendarManager& manager)
    {
        const QString type = activatedType(manager);
        return type != QLatin1String("TimeItem") && type != QLatin1String("DefaultTimeItem");
    }

    bool hasSelectedSlots(const KvDateInfo* info)
    {
        return info
            && (info->timeInfoSelectionCount() > 0
                || (info->defaultTimeInfoEnabled() && info->defaultTimeInfoSelected()));
    }
} // namespace

Kind of(KvCalendarManager& manager, KvDateInfoContainer** dates)
{
    *dates = nullptr;
    if (manager.isEditorActive())
        return Kind::Nothing;
    const QString view = manager.lastPressedViewId();
    if (view == QLatin1String("monthView")) {
        KvDateInfoContainer* container = manager.getDateInfoContainer(KvDefs::DIT_Date);
        if (!container || container->selectedDateInfoCount() == 0)
            return Kind::Nothing;
        *dates = container;
        return Kind::Dates;
    }
    const bool mainView = view == QLatin1String("mainView");
    if (!mainView && view != QLatin1String("sideView"))
        return Kind::Nothing;
    KvDateInfoContainer* container = manager.getCalendarModel()->currentContainer();
    if (!container)
        return Kind::Nothing;
    // Only the focused date's slots are taken; while any date holds a selected slot no date goes whole.
    if (container->selectedTimeInfoCount() > 0 || hasSelectedSlots(container->focusedDateInfo()))
        return hasSelectedSlots(container->focusedDateInfo()) ? Kind::Slots : Kind::Nothing;
    if (mainView && takesSelectedDates(manager) && container->selectedDateInfoCount() > 0) {
        *dates = container;
        return Kind::Dates;
    }
    return Kind::Nothing;
}

bool backspaceTakes(KvCalendarManager& manager)
{
    KvDateInfoContainer* dates = nullptr;
    return activatedType(manager) == QLatin1String("TimeItem") && of(manager, &dates) == Kind::Slots;
}

} // namespace KvTakenSelection
