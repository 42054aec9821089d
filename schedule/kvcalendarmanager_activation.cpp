// Which edit commands are available: the item the user activated last, the view pressed last and the
// selection of the calendar decide; one signal per command. Also drives the slot editor popup.
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtakenselection.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QCursor>
#include <limits>

namespace {
// Keeps a record of what the user activated last, a map of kind, date, index and minute plus a
// separate item pointer, and derives the enabled states of the edit commands from it. Functions
// that change the record mostly end in checkMenuEnabled(), which weighs slot editor, month
// calendar and focused date in that order. States are emitted as signals, and the setCan...
// functions pass on single changes between two evaluations. The popup functions emit requests or
// hand over to the container, and the editor's opened and closed notifications reset the record.
const QString kControlType = QStringLiteral("controlType");
const QString kType = QStringLiteral("type");
const QString kDate = QStringLiteral("date");
const QString kIndex = QStringLiteral("index");
const QString kMinutes = QStringLiteral("minutesAtPressed");
const QString kObject = QStringLiteral("object");

// A date read from a QML property: a JS date made from a QDate arrives as UTC midnight.
QDate dateOf(const QVariant& value)
{
    // Example at UTC-5: 10 May arrives as 00:00 UTC, which is 19:00 on 9 May local time, so the
    // local date would be a day early. Any other UTC time is taken as a real moment and gives its
    // local date.
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dateTime = value.toDateTime();
        const QDateTime utc = dateTime.toUTC();
        return utc.time() == QTime(0, 0) ? utc.date() : dateTime.date();
    }
    return value.toDate();
}
} // namespace

QVariantMap KvCalendarManager::activatedItem() const
{
    // With nothing activated the result stays fully empty, without even the object key, so
    // emptiness alone tells the caller.
    if (m_activatedItem.isEmpty())
        return m_activatedItem;
    // The pointer goes into a copy only; the stored map never holds it. Its value is null after an
    // activation by index or keyboard, which knows no item.
    QVariantMap item = m_activatedItem;
    item.insert(kObject, QVariant::fromValue<QQuickItem*>(m_activatedObject.data()));
    return item;
}

bool KvCalendarManager::isEditorActive() const
{
    return !m_activatedItem.isEmpty()
        && m_activatedItem.value(kControlType).toString() == QLatin1String("TimeItemEditor");
}

// A null item clears the record and still re-evaluates the commands.
void KvCalendarManager::onItemActivated(QQuickItem* item)
{
    m_activatedItem.clear();
    m_activatedObject.clear();
    if (item) {
        // A property the item lacks reads as the empty or zero value of its key.
        m_activatedItem.insert(kControlType, item->property("itemControlType").toString());
        m_activatedItem.insert(kType, item->property("itemType").toString());
        m_activatedItem.insert(kDate, dateOf(item->property("dateProp")));
        m_activatedItem.insert(kIndex, item->property("indexProp").toInt());
        m_activatedItem.insert(kMinutes, item->property("minutesAtLastPressed").toDouble());
        m_activatedObject = item;
    }
    checkMenuEnabled();
}

// The argument is ignored: whichever item reports, the whole record is cleared.
void KvCalendarManager::onItemInactivated(QQuickItem*)
{
    onItemInactivated();
}

void KvCalendarManager::onItemInactivated()
{
    m_activatedItem.clear();
    m_activatedObject.clear();
    // Undo and Redo fall back to the stack's own states; the others go off without a look at
    // selection or clipboard. Editing and moving are not signalled here, so
    // onTimeInfoEditorOpened() disables the Edit action itself.
    emit canUndoChanged(m_undo->canUndo());
    emit canRedoChanged(m_undo->canRedo());
    emit canRemoveChanged(false);
    emit canCopyChanged(false);
    emit canCutChanged(false);
    emit canPasteChanged(false);
    emit canPasteAsIsChanged(false);
    emit canSelectAllChanged(false);
    emit canDeselectAllChanged(false);
}

void KvCalendarManager::checkMenuEnabled()
{
    if (isEditorActive()) {
        // Case A: an input of the slot editor.
        QQuickItem* object = m_activatedObject;
        // An editor record without its item has no properties to read, so the states stay as last
        // emitted.
        if (!object)
            return;
        // Time inputs record their changes on the manager's undo stack, so its states count; other
        // editor inputs are asked for their own.
        const bool timeInput = m_activatedItem.value(kType).toString() == QLatin1String("TimeInput");
        const bool canUndo = timeInput ? m_undo->canUndo() : object->property("canUndo").toBool();
        const bool canRedo = timeInput ? m_undo->canRedo() : object->property("canRedo").toBool();
        emit canEditSchdueleChanged(false);
        emit canUndoChanged(canUndo);
        emit canRedoChanged(canRedo);
        emit canPasteChanged(object->property("canPaste").toBool());
        emit canPasteAsIsChanged(false);
        emit canCopyChanged(object->property("canCopy").toBool());
        emit canCutChanged(object->property("canCut").toBool());
        emit canRemoveChanged(false);
        emit canMoveToSelectedTimeChanged(false);
        return;
    }
    if (m_lastPressedViewId == QLatin1String("monthView")) {
        // Case B: the month calendar works on the Date kind's selected days of the focused month.
        const KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date);
        const QDate focused = dates ? dates->focusedDate() : QDate();
        bool canSelectAll = false;
        bool canDeselectAll = false;
        if (dates && focused.isValid()) {
            // A day without date info counts as unselected. In a 30-day month, 1 selected day
            // gives Select All only, 12 give both commands, and 30 give Deselect All only.
            const int length = focused.daysInMonth();
            int selected = 0;
            for (int day = 1; day <= length; ++day) {
                const KvDateInfo* info = dates->dateInfo(QDate(focused.year(), focused.month(), day));
                if (info && info->selected())
                    ++selected;
            }
            canSelectAll = selected < length;
            canDeselectAll = selected > 1;
        }
        emitTakeStates();
        emit canSelectAllChanged(canSelectAll);
        emit canDeselectAllChanged(canDeselectAll);
        emit canMoveToSelectedTimeChanged(false);
        emit canEditSchdueleChanged(false);
        // The paste states depend on the clipboard as well as the target, so they are worked out
        // there, in the month case as in the last one.
        onClipboardDataChanged();
        return;
    }
    // Case C: the focused date of the kind shown in the main view.
    const KvDateInfoContainer* current = m_calendarModel.currentContainer();
    const KvDateInfo* info = current ? current->focusedDateInfo() : nullptr;
    emitTakeStates();
    if (!info) {
        emit canSelectAllChanged(false);
        emit canDeselectAllChanged(false);
        emit canMoveToSelectedTimeChanged(false);
        emit canEditSchdueleChanged(false);
    } else {
        // c of the n ordinary slots are selected; w says that the default slot is enabled, d that
        // it is selected too. With n = 3, c = 3, w true and d false, Select All stays on for the
        // default slot. Editing needs exactly one selected slot of either sort: c = 1 with d true
        // makes two and turns it off.
        const qsizetype c = info->timeInfoSelectionCount();
        const qsizetype n = info->timeInfoCount();
        const bool w = info->defaultTimeInfoEnabled();
        const bool d = w && info->defaultTimeInfoSelected();
        emit canSelectAllChanged((n > 0 && c < n) || (w && !d));
        emit canDeselectAllChanged(c > 0 || d);
        // Only ordinary slots can be moved, so a selected default slot alone does not enable this.
        emit canMoveToSelectedTimeChanged(c > 0);
        emit canEditSchdueleChanged((c == 1 && !d) || (c == 0 && d));
    }
    onClipboardDataChanged();
}

void KvCalendarManager::emitTakeStates()
{
    // Copy, Cut and Delete are enabled by what they would take.
    KvDateInfoContainer* dates = nullptr;
    // copy() and cut() choose by the same call, so the states agree with what those commands would
    // do. The container it hands back is not needed here.
    const bool takes = KvTakenSelection::of(*this, &dates) != KvTakenSelection::Kind::Nothing;
    emit canCopyChanged(takes);
    emit canCutChanged(takes);
    emit canRemoveChanged(takes);
}

void KvCalendarManager::setCanUndo(QQuickItem* item, bool enabled)
{
    // The null test matters: the stored pointer is null after an activation without an item, and a
    // null argument would then compare equal and pass.
    if (item && item == m_activatedObject)
        emit canUndoChanged(enabled);
}
void KvCalendarManager::setCanRedo(QQuickItem* item, bool enabled)
{
    if (item && item == m_activatedObject)
        emit canRedoChanged(enabled);
}
void KvCalendarManager::setCanCopy(QQuickItem* item, bool enabled)
{
    if (item && item == m_activatedObject)
        emit canCopyChanged(enabled);
}
void KvCalendarManager::setCanCut(QQuickItem* item, bool enabled)
{
    if (item && item == m_activatedObject)
        emit canCutChanged(enabled);
}
void KvCalendarManager::setCanPaste(QQuickItem* item, bool enabled)
{
    if (item && item == m_activatedObject)
        emit canPasteChanged(enabled);
}

namespace {
// The undo stack's own states are shown while nothing, or a calendar item or time input, is activated; a
// text field of the editor shows its own.
bool showsStackStates(const QVariantMap& item)
{
    // Any type outside the list holds the stack's signals back, so that they do not overwrite the
    // states of the text field in use.
    if (item.isEmpty())
        return true;
    static const QStringList kinds { QStringLiteral("TimeItem"), QStringLiteral("WeekCalendarItem"),
        QStringLiteral("TimeInput"), QStringLiteral("DefaultTimeItem"), QStringLiteral("MonthCellItem") };
    return kinds.contains(item.value(kType).toString());
}
} // namespace

void KvCalendarManager::setCanUndo(bool enabled)
{
    if (showsStackStates(m_activatedItem))
        emit canUndoChanged(enabled);
}

void KvCalendarManager::setCanRedo(bool enabled)
{
    if (showsStackStates(m_activatedItem))
        emit canRedoChanged(enabled);
}

void KvCalendarManager::setActivatedItemByIndex(QDate date, qsizetype index)
{
    // A negative or too large index leaves the earlier record untouched.
    if (index < 0)
        return;
    const KvDateInfoContainer* current = m_calendarModel.currentContainer();
    const KvTimeModel* model = current ? current->timeModel(date) : nullptr;
    if (!model || index >= model->rowCount())
        return;
    const KvTimeInfo* slot = model->timeInfo(index);
    m_activatedObject.clear();
    // The empty control type keeps isEditorActive() false. The minute is the slot's end;
    // pasteTimeInfos() activates its last inserted slot this way, so the record then points behind
    // the pasted slots.
    m_activatedItem = { { kControlType, QString() }, { kType, QStringLiteral("TimeItem") }, { kDate, date },
        { kIndex, int(index) }, { kMinutes, slot ? slot->toTimeToMinutes() : 0.0 } };
    checkMenuEnabled();
}

void KvCalendarManager::actOnFocusedDate()
{
    // The view is set first because checkMenuEnabled() and paste() choose by it.
    setLastPressedViewId(QStringLiteral("mainView"));
    const KvDateInfoContainer* current = m_calendarModel.currentContainer();
    const QDate focused = current ? current->focusedDate() : QDate();
    // An activated editor input keeps its record, and the check below then reports that input's
    // states.
    if (focused.isValid() && !isEditorActive()) {
        // No minute: a new slot starts now and a paste keeps the copied times.
        m_activatedObject.clear();
        m_activatedItem = { { kControlType, QString() }, { kType, QStringLiteral("WeekCalendarItem") },
            { kDate, focused }, { kIndex, int(current->indexOf(focused)) },
            { kMinutes, std::numeric_limits<double>::quiet_NaN() } };
    }
    checkMenuEnabled();
}

void KvCalendarManager::activateFocusedDateOfShownKind()
{
    if (m_activatedItem.isEmpty() || isEditorActive())
        return;
    const KvDateInfoContainer* current = m_calendarModel.currentContainer();
    const QDate focused = current ? current->focusedDate() : QDate();
    // The record is kept if the shown kind has info for its date. Otherwise it moves: activated on
    // 10 May, with no info there and the focus on 13 May, it becomes 13 May. A valid focused date
    // implies that the container exists. No state is emitted here.
    if (!focused.isValid() || current->dateInfo(m_activatedItem.value(kDate).toDate()))
        return;
    // The minute stays: the press in a day column, or the end of an activated slot.
    const double minutes = m_activatedItem.value(kMinutes).toDouble();
    m_activatedObject.clear();
    m_activatedItem = { { kControlType, QString() }, { kType, QStringLiteral("WeekCalendarItem") },
        { kDate, focused }, { kIndex, int(current->indexOf(focused)) }, { kMinutes, minutes } };
}

void KvCalendarManager::showTimeItemEditor(KvTimeInfo* timeInfo, QPoint mousePos, bool withoutTimeMode)
{
    emit showTimeItemEditorRequested(timeInfo, mousePos, withoutTimeMode);
}

void KvCalendarManager::showTimeItemEditor(KvTimeInfo* timeInfo, QPoint mousePos)
{
    emit showTimeItemEditorRequested(timeInfo, mousePos, false);
}

// Here the current container decides how the editor opens for the given moment; without a
// container nothing happens.
void KvCalendarManager::showTimeItemEditor(const QDateTime& dateTime)
{
    if (KvDateInfoContainer* current = m_calendarModel.currentContainer())
        current->showTimeItemEditor(dateTime);
}

void KvCalendarManager::showTimeItemEditorForActivatedItem()
{
    const KvDateInfoContainer* current = m_calendarModel.currentContainer();
    const KvDateInfo* info = current ? current->focusedDateInfo() : nullptr;
    if (!info)
        return;
    // The default slot goes first, even if ordinary slots are selected too, and opens in the mode
    // without times.
    if (info->defaultTimeInfo() && info->defaultTimeInfoSelected()) {
        emit showTimeItemEditorRequested(info->defaultTimeInfo(), QCursor::pos(), true);
        return;
    }
    // With none or several selected there is no single slot to edit, so no request is sent.
    const QList<KvTimeInfo*> selected = info->selectedTimeInfoList();
    if (selected.size() == 1)
        emit showTimeItemEditorRequested(selected.first(), QCursor::pos(), false);
}

void KvCalendarManager::hideTimeItemEditor()
{
    emit hideTimeItemEditorRequested();
}

void KvCalendarManager::destroyTimeItemEditor()
{
    emit destroyTimeItemEditorRequested();
}

void KvCalendarManager::setTimeItemEditorIsShown(bool shown)
{
    // The saved states are filled on showing and read back on hiding, so a hide has to follow its
    // show.
    m_editorShown = shown;
    if (shown)
        disableActions(&m_savedActionStates);
    else
        restoreActions(m_savedActionStates);
}

void KvCalendarManager::onTimeInfoEditorOpened()
{
    // The record is cleared before the Edit action is disabled; the action table or the entry may
    // be absent.
    onItemInactivated();
    if (QAction* edit = m_actions ? m_actions->value(KvDefs::Act_EditTimeSchedule) : nullptr)
        edit->setEnabled(false);
}

void KvCalendarManager::onTimeInfoEditorClosed()
{
    // Clearing comes first: with a leftover editor record checkMenuEnabled() would take the editor
    // case instead of the calendar's states.
    onItemInactivated();
    checkMenuEnabled();
    // While m_closing is set, the end of the editor is the point at which the window is asked to
    // close.
    if (m_closing)
        emit requestToCloseMainWindow();
}
