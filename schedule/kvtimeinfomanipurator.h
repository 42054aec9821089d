#pragma once
// Pastes copied time slots into one date of one kind of day. It reads the decoded time-info clipboard
// data ("application/tavik-timeinfo"), and it is also the undo data of the paste: the paste command keeps
// a copy and runs its redo and undo.

#include "kvdefs.h"
#include "kvtimeinfo.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class KvCalendarManager;
class KvDateInfo;
class KvTimeModel;

class KvTimeInfoManipurator : public QObject {
    Q_OBJECT
public:
    explicit KvTimeInfoManipurator(KvTimeModel* target, QObject* parent = nullptr);
    // The prepared paste without what a redo found: a fresh copy for the undo stack.
    KvTimeInfoManipurator(const KvTimeInfoManipurator& other);
    KvTimeInfoManipurator& operator=(const KvTimeInfoManipurator&) = delete;
    ~KvTimeInfoManipurator() override;

    // Reads the decoded clipboard data; atMinutes is where the earliest slot goes unless asIs. overlaps
    // tells whether the paste would delete something of the target. True when there is something to paste.
    bool setTimeInfosFromVariant(const QVariant& data, double atMinutes, bool* overlaps, bool asIs);

    void redo();
    void undo();

    // The row of the slot the last redo inserted last; -1 when it inserted none.
    qsizetype lastInsertedIndex() const;

    // Slots of the same type whose ranges share a stretch, or that are identical (two triggers at one
    // minute). A trigger inside a URL slot does not overlap it.
    static bool overlaps(const KvTimeInfo& a, const KvTimeInfo& b);

    KvCalendarManager* manager() const;
    QDate date() const { return m_date; }
    KvDefs::DateInfoTypes dateType() const { return m_dateType; }
    const QList<KvTimeInfo>& pastedSlots() const { return m_pastedSlots; }

private:
    // One change a redo made to the rows, so that undo can take them back in reverse order even when a
    // later slot of the same paste removes rows at the same place or replaces an earlier pasted slot.
    struct Step {
        bool inserted = false; // true: a pasted slot went to row; false: copy was removed from row
        qsizetype row = -1;
        KvTimeInfo copy;
    };

    KvDateInfo* targetDateInfo() const;

    QPointer<KvCalendarManager> m_manager;
    QDate m_date;
    KvDefs::DateInfoTypes m_dateType = KvDefs::DIT_Unknown;
    QList<KvTimeInfo> m_pastedSlots;
    QList<Step> m_steps;
    qsizetype m_lastInserted = -1;
    bool m_hasDefault = false;
    KvTimeInfo m_defaultSlot;
    bool m_hadDefault = false;
    KvTimeInfo m_previousDefault;
};
