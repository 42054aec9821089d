#pragma once
// What Delete and Cut of a window take, one rule for both commands and for their enabled states: the
// selected slots of the focused date, the selected dates of a kind, or nothing.

class KvCalendarManager;
class KvDateInfoContainer;

namespace KvTakenSelection {

enum class Kind { Nothing, Slots, Dates };

// Whether the selected dates of the main view may be taken whole.
bool takesSelectedDates(const KvCalendarManager& manager);

// What the commands take from the view pressed last; for dates, `dates` is their container.
Kind of(KvCalendarManager& manager, KvDateInfoContainer** dates);

} // namespace KvTakenSelection
