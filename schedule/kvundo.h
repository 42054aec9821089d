#pragma once
// The undo stack of one main window: a QUndoStack held by value whose availability signals are passed on,
// so that the window can derive its modified state, Undo, Redo and Save from them.

#include <QObject>
#include <QUndoStack>

class KvUndo : public QObject {
    Q_OBJECT
public:
    explicit KvUndo(QObject* parent = nullptr);
    ~KvUndo() override;

    // The stack takes the command, runs its redo and may merge it into the previous command.
    void push(QUndoCommand* command);
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    const QUndoStack& stack() const { return m_stack; }

public slots:
    void undo() { m_stack.undo(); }
    void redo() { m_stack.redo(); }
    // Empties the stack and always reports both states as false, even when it was empty already.
    void clear();

signals:
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);

private:
    QUndoStack m_stack;
};
