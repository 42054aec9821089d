/*
 * Builds a fixed set of actions once, in the constructor, and keeps them in a hash by command id
 * next to two hashes of counts. Lambdas connected to each action's signals raise the counts, which
 * tests read back by the same id. A test calls reset between cases to start from zero.
 */
#pragma once
// Stands in for the program's menu handler in control tests: real QActions by command id, as the main
// window hands them out, with counts of how often each was triggered and toggled.

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QObject>

class KvTestMenuHandler : public QObject {
    Q_OBJECT
public:
    enum Command { New = 0, Undo = 1, Paste = 2, WordWrap = 3, Locked = 4, Redo = 5, Replace = 6, Previous = 7 };
    Q_ENUM(Command)

    explicit KvTestMenuHandler(QObject* parent = nullptr)
        : QObject(parent)
    {
        add(New, tr("&New Schedule"), QKeySequence(QKeySequence::New));
        add(Undo, tr("&Undo"), QKeySequence(QKeySequence::Undo));
        add(Redo, tr("&Redo"), QKeySequence(QKeySequence::Redo));
        add(Paste, tr("&Paste"), QKeySequence(QKeySequence::Paste));
        add(WordWrap, tr("&Word Wrap"), QKeySequence());
        // Underlines the letter of Redo.
        add(Replace, tr("&Replace..."), QKeySequence());
        add(Locked, tr("&Locked"), QKeySequence());
        add(Previous, tr("&Previous"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Left));
        m_actions.value(WordWrap)->setCheckable(true);
        m_actions.value(Locked)->setEnabled(false);
    }

    // An id with no action gives null; the handler keeps ownership of what it returns.
    Q_INVOKABLE QAction* getAction(int id) const { return m_actions.value(id, nullptr); }
    Q_INVOKABLE int triggered(int id) const { return m_triggered.value(id); }
    Q_INVOKABLE int toggled(int id) const { return m_toggled.value(id); }
    // Enabled states a test changed stay as they are, except that of Locked.
    Q_INVOKABLE void reset()
    {
        m_triggered.clear();
        m_toggled.clear();
        for (QAction* action : std::as_const(m_actions)) {
            if (action->isCheckable())
                action->setChecked(false);
        }
        // Unchecking a checked action emits toggled, so WordWrap left checked would start the next
        // case at 1 without this second clear.
        m_toggled.clear();
        m_actions.value(Locked)->setEnabled(false);
    }

private:
    void add(int id, const QString& text, const QKeySequence& key)
    {
        // The parent deletes the action with the handler and keeps QML from taking ownership of
        // it.
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        // The first trigger inserts the id at 0 and raises it to 1.
        connect(action, &QAction::triggered, this, [this, id] { ++m_triggered[id]; });
        connect(action, &QAction::toggled, this, [this, id] { ++m_toggled[id]; });
        m_actions.insert(id, action);
    }

    QHash<int, QAction*> m_actions;
    QHash<int, int> m_triggered;
    QHash<int, int> m_toggled;
};
