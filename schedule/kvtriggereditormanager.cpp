/*
 * Keeps a list model of programs, the actions that work on it and the slot the list belongs to in
 * step. The signals of the model come in through the three on... handlers, which refresh the
 * actions, copy the list into the slot without an undo step where its content may have changed,
 * and then pass the signal on. Setting a slot remembers its list as the starting point and loads
 * it into the model. When the session ends, applyExecutableInfo turns the difference between that
 * starting list and the model into one change of the slot, so it has to run while the slot is
 * still set.
 */
#include "kvtriggereditormanager.h"

#include "kvcalendarmanager.h"
#include "kvtimeinfo.h"

#include <QAction>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

KvTriggerEditorManager::KvTriggerEditorManager(QObject* parent)
    : QObject(parent)
{
    // The actions come first because setModel ends in updateActions, which skips ids that are not
    // in the map: in the other order they would not get their starting states.
    createActions();
    auto* model = new KvExecutableInfoModel(this);
    // The model is reachable from QML through a property, so the engine is told never to collect
    // it; it goes with its parent, this manager.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    setModel(model);
}

KvTriggerEditorManager::~KvTriggerEditorManager()
{
    // The slot may outlive this manager; its signals must not reach a half-destroyed one.
    disconnect(m_timeInfoGoing);
}

void KvTriggerEditorManager::createActions()
{
    struct Entry {
        KvDefs::Actions id;
        QString text;
        void (KvTriggerEditorManager::*run)();
    };
    // Only members of type void() fit the run pointer. The three entries with nullptr are
    // connected after the loop by lambdas: remove returns a bool, and openTriggerInfoEditor takes
    // one, which a direct connection would fill with the checked state of triggered.
    const Entry entries[] = {
        { KvDefs::Act_SelectAll, tr("Select All"), &KvTriggerEditorManager::selectAll },
        { KvDefs::Act_DeselectAll, tr("Deselect All"), &KvTriggerEditorManager::deselectAll },
        { KvDefs::Act_Edit, tr("Edit..."), nullptr },
        { KvDefs::Act_Add, tr("Add"), nullptr },
        { KvDefs::Act_Remove, tr("Delete"), nullptr },
        { KvDefs::Act_MoveUp, tr("Move Up"), &KvTriggerEditorManager::moveUp },
        { KvDefs::Act_MoveDown, tr("Move Down"), &KvTriggerEditorManager::moveDown },
        { KvDefs::Act_MoveToTop, tr("Move To Top"), &KvTriggerEditorManager::moveToTop },
        { KvDefs::Act_MoveToBottom, tr("Move To Bottom"), &KvTriggerEditorManager::moveToBottom },
    };
    for (const Entry& entry : entries) {
        auto* action = new QAction(entry.text, this);
        QQmlEngine::setObjectOwnership(action, QQmlEngine::CppOwnership);
        m_actions.insert(entry.id, action);
        if (entry.run)
            connect(action, &QAction::triggered, this, entry.run);
    }
    connect(m_actions.value(KvDefs::Act_Edit), &QAction::triggered, this, [this] { openTriggerInfoEditor(false); });
    connect(m_actions.value(KvDefs::Act_Add), &QAction::triggered, this, [this] { openTriggerInfoEditor(true); });
    connect(m_actions.value(KvDefs::Act_Remove), &QAction::triggered, this, [this] { remove(); });
}

// Takes the two counts from the caller but reads the outermost selected rows from the model. With
// 5 rows and rows 1 and 3 selected, minimum is 1 and maximum is 3, so both directions are enabled
// (1 > 0 and 3 < 4); with row 0 selected as well, the upward moves are off.
void KvTriggerEditorManager::updateActions(int count, int selection)
{
    const bool haveModel = m_model != nullptr;
    const int minimum = haveModel ? m_model->minimumSelectionIndex() : -1;
    const int maximum = haveModel ? m_model->maximumSelectionIndex() : -1;
    auto enable = [this, haveModel](KvDefs::Actions id, bool on) {
        if (QAction* action = m_actions.value(id))
            action->setEnabled(haveModel && on);
    };
    enable(KvDefs::Act_SelectAll, count > 0 && selection < count);
    enable(KvDefs::Act_DeselectAll, count > 0 && selection > 0);
    enable(KvDefs::Act_Edit, selection == 1);
    enable(KvDefs::Act_Remove, selection > 0);
    enable(KvDefs::Act_MoveUp, minimum > 0);
    // The test for maximum >= 0 is needed on its own: a maximum of -1 would pass the second test
    // for a list of one row (-1 < 0).
    enable(KvDefs::Act_MoveDown, maximum >= 0 && maximum < count - 1);
    enable(KvDefs::Act_MoveToTop, minimum > 0);
    enable(KvDefs::Act_MoveToBottom, maximum >= 0 && maximum < count - 1);
    // Add opens a blank editor whatever the list holds.
    if (QAction* add = m_actions.value(KvDefs::Act_Add))
        add->setEnabled(true);
}

// The previous model is only disconnected, not deleted; the one made in the constructor stays a
// child of this manager.
void KvTriggerEditorManager::setModel(KvExecutableInfoModel* model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &KvExecutableInfoModel::countChanged, this, &KvTriggerEditorManager::onCountChanged);
        connect(m_model, &KvExecutableInfoModel::selectionCountChanged, this,
            &KvTriggerEditorManager::onSelectionCountChanged);
        connect(m_model, &KvExecutableInfoModel::itemsMoved, this, &KvTriggerEditorManager::onItemsMoved);
        // Called by hand because the model reports only later changes. With a slot set, this also
        // writes the rows of the new model into that slot.
        onCountChanged(m_model->rowCount());
    } else {
        updateActions(0, 0);
        emit countChanged(0);
    }
    emit modelChanged();
}

KvTimeInfo* KvTriggerEditorManager::timeInfo() const
{
    return m_timeInfo.data();
}

// Starts a session on a slot, or ends it with null. The undo step is not made here: a caller who
// wants it calls applyExecutableInfo first, while the old slot and its starting list are still
// held.
void KvTriggerEditorManager::setTimeInfo(KvTimeInfo* timeInfo)
{
    if (m_timeInfo.data() == timeInfo)
        return;
    // Without this, the deletion of the previous slot would later clear the editor of the new one.
    disconnect(m_timeInfoGoing);
    m_startingList = timeInfo ? timeInfo->executableInfo() : QList<KvExecutableInfo>();
    m_savedList.reset();
    // Set before the model is touched below. Clearing or loading the model may come back through
    // onCountChanged to writeThrough, which must find the new slot, or none, and not put the new
    // rows into the old slot.
    m_timeInfo = timeInfo;
    if (timeInfo) {
        // A slot about to be deleted (a removal, an undo) leaves the editor before it goes.
        m_timeInfoGoing = connect(timeInfo, &KvTimeInfo::aboutToDelete, this, [this] { setTimeInfo(nullptr); });
    }
    if (m_model) {
        if (timeInfo)
            m_model->setExecutableInfoList(timeInfo->executableInfo());
        else
            m_model->clear();
    }
    emit timeInfoChanged();
}

QAction* KvTriggerEditorManager::getAction(KvDefs::Actions act) const
{
    return m_actions.value(act, nullptr);
}

// The map value records whether the object is a QQuickItem. It is settled here, while the object
// is whole, and registeredItemHasFocus relies on it for its static_cast.
void KvTriggerEditorManager::registerItem(QObject* obj)
{
    if (!obj || m_items.contains(obj))
        return;
    m_items.insert(obj, qobject_cast<QQuickItem*>(obj) != nullptr);
    connect(obj, &QObject::destroyed, this, &KvTriggerEditorManager::unregisterItem);
}

// Also runs from the destroyed signal, when only the QObject part of the object is left; so obj
// serves as a key and for the disconnect, and is never cast.
void KvTriggerEditorManager::unregisterItem(QObject* obj)
{
    if (m_items.remove(obj) > 0 && obj)
        disconnect(obj, &QObject::destroyed, this, &KvTriggerEditorManager::unregisterItem);
}

// An object counts as focused when its own activeFocus property is true or, for a Quick item, when
// the window's focus item is the item itself or lies anywhere below it. A text field inside a
// registered list therefore counts for the list.
bool KvTriggerEditorManager::registeredItemHasFocus() const
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        QObject* obj = it.key();
        if (obj->property("activeFocus").toBool())
            return true;
        if (!it.value())
            continue;
        auto* item = static_cast<QQuickItem*>(obj);
        QQuickWindow* window = item->window();
        if (!window)
            continue;
        for (QQuickItem* focus = window->activeFocusItem(); focus; focus = focus->parentItem()) {
            if (focus == item)
                return true;
        }
    }
    return false;
}

// Needs the focus in a registered item, unlike deselectAll, so triggering the action while the
// focus is elsewhere leaves the selection alone.
void KvTriggerEditorManager::selectAll()
{
    if (m_model && registeredItemHasFocus())
        m_model->selectAll();
}

void KvTriggerEditorManager::deselectAll()
{
    if (m_model)
        m_model->clearAllSelections();
}

// Callers have checked m_model; there is no null test here.
void KvTriggerEditorManager::selectAndMakeCurrent(int row)
{
    m_model->setSelection(row);
    m_model->changeCurrentIndex(row);
}

// The number in the name is the row count before the insertion: the first entry of an empty list
// is "New Data: 0". After deletions a number can occur twice, so the name is no key.
bool KvTriggerEditorManager::insertNew(int index)
{
    if (!m_model)
        return false;
    KvExecutableInfo info;
    info.setName(QStringLiteral("New Data: %1").arg(m_model->rowCount()));
    return insertInfo(info, index);
}

bool KvTriggerEditorManager::insertInfo(const KvExecutableInfo& info, int index)
{
    if (!m_model || !m_model->insertNew(index, { info }))
        return false;
    selectAndMakeCurrent(index);
    emit countChanged(m_model->rowCount());
    return true;
}

bool KvTriggerEditorManager::replaceInfo(const KvExecutableInfo& info, int index)
{
    if (!m_model || !m_model->replace(index, info))
        return false;
    selectAndMakeCurrent(index);
    // A replacement leaves the row count as it was, so the slot is written here instead of relying
    // on onCountChanged.
    writeThrough();
    return true;
}

bool KvTriggerEditorManager::addInfo(const KvExecutableInfo& info)
{
    return m_model ? insertInfo(info, m_model->rowCount()) : false;
}

bool KvTriggerEditorManager::addNew()
{
    return m_model ? insertNew(m_model->rowCount()) : false;
}

bool KvTriggerEditorManager::remove()
{
    if (!m_model)
        return false;
    // Read before the removal, which takes the selected rows away.
    const int first = m_model->minimumSelectionIndex();
    if (!m_model->removeSelectedItems())
        return false;
    // The row that took the place of the first one deleted (the last row when the deleted ones ended the
    // list) becomes the selected and current one: the list never shows a current row that the commands
    // do not act on.
    const int count = m_model->rowCount();
    // Of 5 rows, deleting 1 and 3 leaves 3 with first = 1, so row 1 is selected. Deleting 3 and 4
    // leaves 3 with first = 3, which is cut to row 2.
    if (count > 0)
        selectAndMakeCurrent(qBound(0, first, count - 1));
    emit countChanged(count);
    return true;
}

void KvTriggerEditorManager::moveUp()
{
    if (m_model)
        m_model->moveUp(1);
}

void KvTriggerEditorManager::moveDown()
{
    if (m_model)
        m_model->moveDown(1);
}

void KvTriggerEditorManager::moveToTop()
{
    if (m_model)
        m_model->moveToTop();
}

void KvTriggerEditorManager::moveToBottom()
{
    if (m_model)
        m_model->moveToBottom();
}

// Gives the editor its own copy, so that nothing reaches the list until setModifiedInfo hands it
// back. The copy is kept from the QML engine; setModifiedInfo deletes it by default, otherwise it
// lives as long as this manager.
KvExecutableInfo* KvTriggerEditorManager::newEditorInfo(const KvExecutableInfo& from)
{
    auto* info = new KvExecutableInfo(this);
    *info = from;
    QQmlEngine::setObjectOwnership(info, QQmlEngine::CppOwnership);
    return info;
}

// The index sent with the signal is meant to come back through setModifiedInfo: -1 appends a new
// row, a row number replaces that row. Nothing opens when an edit finds no selected entry.
void KvTriggerEditorManager::openTriggerInfoEditor(bool blank)
{
    if (!m_model)
        return;
    if (blank) {
        emit triggerInfoEditorOpenRequested(newEditorInfo(KvExecutableInfo()), -1);
        return;
    }
    const int row = m_model->lastSelectedIndex();
    const KvExecutableInfo* source = m_model->infoAt(row);
    if (!source)
        return;
    emit triggerInfoEditorOpenRequested(newEditorInfo(*source), row);
}

void KvTriggerEditorManager::setExecutableInfoList(const QList<KvExecutableInfo>& list)
{
    if (m_model)
        m_model->setExecutableInfoList(list);
}

// Returns the row the info now has: after an append to 3 rows that is 3, and a failed append
// leaves the negative index. An info of type TRG_Undefined changes nothing, but is still deleted
// when deleteAfter is set.
int KvTriggerEditorManager::setModifiedInfo(KvExecutableInfo* info, int index, bool deleteAfter)
{
    if (!info)
        return index;
    if (m_model && info->type() != KvDefs::TRG_Undefined) {
        if (index < 0) {
            if (insertInfo(*info, m_model->rowCount()))
                index = m_model->rowCount() - 1;
        } else if (m_model->replace(index, *info)) {
            selectAndMakeCurrent(index);
            writeThrough();
        }
    }
    if (deleteAfter)
        info->deleteLater();
    return index;
}

// Loads only the rows. The edited slot and the starting list stay, so later write-throughs still
// go to the slot set by setTimeInfo.
void KvTriggerEditorManager::setExecutableInfoListFromTimeInfo(const KvTimeInfo* info)
{
    if (!m_model)
        return;
    if (!info)
        m_model->clear();
    else
        m_model->setExecutableInfoList(info->executableInfo());
}

void KvTriggerEditorManager::setSchedule(KvCalendarManager* schedule)
{
    m_schedule = schedule;
}

// The slot's list can stand for the saved one because write-through keeps it level with the model
// during the session.
void KvTriggerEditorManager::noteScheduleSaved()
{
    if (KvTimeInfo* slot = m_timeInfo.data())
        m_savedList = slot->executableInfo();
}

void KvTriggerEditorManager::applyExecutableInfo(bool undoable)
{
    KvTimeInfo* slot = m_timeInfo.data();
    if (!slot || !m_model)
        return;
    const QList<KvExecutableInfo> list = m_model->executableInfoList();
    // Read before the slot is changed below, since the new undo step may itself alter the unsaved
    // state.
    const bool cleanBefore = m_schedule && !m_schedule->hasUnsavedChanges();
    // Write-through has already put the edited list into the slot. The starting list goes back
    // first, so that the undoable change runs from the state before the session to the final one.
    if (undoable)
        slot->setExecutableInfo(m_startingList);
    slot->changeExecutableInfo(list, undoable);
    // A save during the session wrote the list as it stood then, and emptied the stack; the session's step
    // comes only now. Its result is the file's state when nothing else changed since that save; the steps
    // below it hold the list from before the session, which matches the file only when the save wrote it.
    if (undoable && m_savedList && m_schedule) {
        // Starting from A, with A and B saved: closing with A and B marks the new step as the
        // file's state, if nothing else was unsaved. Closing with A, B and C takes the second
        // branch, as the step below holds only A. If the save wrote just A, neither branch runs.
        if (cleanBefore && list == *m_savedList)
            m_schedule->noteFileMatchesLastStep(true);
        else if (*m_savedList != m_startingList)
            m_schedule->noteFileMatchesLastStep(false);
    }
    m_savedList.reset();
}

void KvTriggerEditorManager::writeThrough()
{
    if (KvTimeInfo* slot = m_timeInfo.data(); slot && m_model)
        slot->changeExecutableInfo(m_model->executableInfoList(), false);
}

void KvTriggerEditorManager::onCountChanged(int count)
{
    // Actions and slot are brought up to date before the signal goes out, so its receivers find
    // both current.
    updateActions(count, m_model ? m_model->selectionCount() : 0);
    writeThrough();
    emit countChanged(count);
}

void KvTriggerEditorManager::onSelectionCountChanged(int count)
{
    updateActions(m_model ? m_model->rowCount() : 0, count);
    emit selectionCountChanged(count);
}

void KvTriggerEditorManager::onItemsMoved()
{
    // A move can leave both counts unchanged but shifts the outermost selected rows, on which the
    // move actions depend.
    updateActions(m_model ? m_model->rowCount() : 0, m_model ? m_model->selectionCount() : 0);
    writeThrough();
    emit itemsMoved();
}
