#pragma once
// What Copy, Cut and Delete of a window take, one rule for the three commands, for the Backspace key and for
// their enabled states: the selected slots of the focused date, the selected dates of a kind, or nothing.

class KvCalendarManager;
class KvDateInfoContainer;

namespace KvTakenSelection {

enum class Kind { Nothing, Slots, Dates };

// What the commands take from the view they act on; for dates, `dates` is their container. A command is
// enabled exactly when this is not Nothing.
Kind of(KvCalendarManager& manager, KvDateInfoContainer** dates);

// Whether the Backspace key takes anything: the slots of the rule, and only while a slot is the activated
// item (on a selected whole-day slot, or with a date column activated, the key does nothing).
bool backspaceTakes(KvCalendarManager& manager);

} // namespace KvTakenSelection
