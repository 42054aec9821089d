#include "kvundo.h"

#include <QSignalBlocker>

KvUndo::KvUndo(QObject* parent)
    : QObject(parent)
{
    connect(&m_stack, &QUndoStack::canUndoChanged, this, &KvUndo::canUndoChanged);
    connect(&m_stack, &QUndoStack::canRedoChanged, this, &KvUndo::canRedoChanged);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &KvUndo::cleanChanged);
}

KvUndo::~KvUndo()
{
    // The commands go before this object's signals do: nothing may hear the stack empty itself.
    m_stack.disconnect(this);
}

void KvUndo::push(QUndoCommand* command)
{
    if (command)
        m_stack.push(command);
}

void KvUndo::clear()
{
    {
        // Reported once below, whatever the stack held.
        const QSignalBlocker blocker(m_stack);
        m_stack.clear();
    }
    emit canUndoChanged(false);
    emit canRedoChanged(false);
    emit cleanChanged(true);
}
