#pragma once
// The shape shared by the commands that change one value of one slot (or of a date's whole-day slot):
// the value before and after, the row of the slot (-1 for the whole-day slot, which has no row), undo and
// redo that set the one or the other value on the target found again by date and kind of day, and the
// merge that lets repeated edits of the same value of the same slot make one undo step. A subclass
// names its id and how the value is set.

#include "kvcommand.h"

namespace KvCommand {

template <typename T, int CommandId> class ChangeValue : public Command {
public:
    void undo() override { apply(m_old); }
    void redo() override { apply(m_new); }
    int id() const override { return CommandId; }

    // Takes the newer command's value when it changes the same value of the same slot.
    bool mergeWith(const QUndoCommand* other) override
    {
        if (other->id() != id())
            return false;
        const auto* newer = static_cast<const ChangeValue*>(other);
        if (!sameSchedule(*newer) || newer->m_row != m_row)
            return false;
        m_new = newer->m_new;
        return true;
    }

    qsizetype row() const { return m_row; }

protected:
    ChangeValue(KvTimeModel* model, qsizetype row, T oldValue, T newValue, QUndoCommand* parent)
        : Command(model, false, parent)
        , m_row(row)
        , m_old(std::move(oldValue))
        , m_new(std::move(newValue))
    {
    }
    ChangeValue(KvCalendarManager* manager, QDate date, KvDefs::DateInfoTypes dateType, T oldValue,
        T newValue, QUndoCommand* parent)
        : Command(manager, date, dateType, false, parent)
        , m_old(std::move(oldValue))
        , m_new(std::move(newValue))
    {
    }

    // Sets value on the target as it is now; does nothing when the target is gone.
    virtual void setValue(const T& value) = 0;

private:
    void apply(const T& value)
    {
        if (!manager())
            return;
        setValue(value);
        restoreView();
    }

    qsizetype m_row = -1;
    T m_old;
    T m_new;
};

} // namespace KvCommand
