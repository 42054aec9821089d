#pragma once
// What every undo command of the schedule shares: the date and kind of day of the schedule it changed,
// the window's controller, the view state of the moment it was made and the skipped first redo of
// commands whose change was already made before the push. A command never keeps a pointer to a slot, a
// time model or a date info: it finds its target again by date and kind of day each time it runs, since
// the objects it saw may have been replaced meanwhile (a date paste, a reload).

#include "kvcalendarmanager.h"
#include "kvdefs.h"

#include <QDate>
#include <QPointer>
#include <QUndoCommand>
#include <utility>

class KvDateInfo;
class KvTimeInfo;
class KvTimeModel;

namespace KvCommand {

// The ids QUndoStack compares before it offers a command for merging.
enum Id {
    CreateTimeInfoId = 1,
    CreateDefaultTimeInfoId = 1,
    RemoveTimeInfoId = 2,
    RenameTimeInfoId = 3,
    ChangeFromTimeTimeInfoId = 4,
    ChangeToTimeTimeInfoId = 5,
    ChangeUrlTimeInfoId = 6,
    PasteTimeInfoId = 7,
    ReplaceTimeInfoId = 8,
    ChangeUrlTimeInfoWithoutModelId = 10,
    ChangeExecutableInfoId = 11,
    ReplaceDateInfoId = 12,
    RemoveDateInfoId = 13,
    ChangeTriggerTimeTimeInfoId = 14,
};

class Command : public QUndoCommand {
public:
    ~Command() override;

    QDate date() const { return m_date; }
    KvDefs::DateInfoTypes dateType() const { return m_dateType; }
    KvCalendarManager* manager() const { return m_manager; }

protected:
    // Date, kind of day and controller of the model (all empty without one), and the window's view state
    // now.
    Command(KvTimeModel* model, bool skipFirstRedo, QUndoCommand* parent);
    Command(KvCalendarManager* manager, QDate date, KvDefs::DateInfoTypes dateType, bool skipFirstRedo,
        QUndoCommand* parent);

    // True exactly once, for the redo that QUndoStack::push runs on a command made after its change.
    bool consumeSkippedRedo();

    // The targets as they are now; null when the controller or the date is gone.
    KvDateInfo* findDateInfo() const;
    KvTimeModel* findTimeModel() const;
    KvTimeInfo* findTimeInfo(qsizetype row) const;

    // Puts the window's view back as it was when the command was made; nothing without a controller.
    void restoreView() const;

    // The merge test shared by the field edits: same date and kind of day.
    bool sameSchedule(const Command& other) const;

private:
    QDate m_date;
    KvDefs::DateInfoTypes m_dateType = KvDefs::DIT_Unknown;
    QPointer<KvCalendarManager> m_manager;
    KvCalendarManager::ViewSet m_viewSet;
    bool m_skipFirstRedo = false;
};

} // namespace KvCommand
