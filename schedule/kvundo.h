#pragma once
// The undo stack of one main window: a QUndoStack held by value whose availability signals are passed on,
// so that the window can derive Undo and Redo from them, and whose clean state (the step that matches the
// file) is one source of the schedule's unsaved changes (KvCalendarManager::hasUnsavedChanges).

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
    // True while the window shows what the file holds: the stack stands at the step last saved.
    bool isClean() const { return m_stack.isClean(); }
    // The step the stack stands at is what the file now holds.
    void setClean() { m_stack.setClean(); }
    // No step of the stack matches the file any more, until the next save.
    void resetClean() { m_stack.resetClean(); }

public slots:
    void undo() { m_stack.undo(); }
    void redo() { m_stack.redo(); }
    // Empties the stack, which then matches the file; always reports both availability states as false and
    // the clean state as true, even when the stack was empty already.
    void clear();

signals:
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);
    void cleanChanged(bool clean);

private:
    QUndoStack m_stack;
};
