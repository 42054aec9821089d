// The window's actions wired to the edit commands, the presses and context-menu requests over the window's
// document, the modifier keys, and the removal of every schedule of chosen kinds.
#include "kvcalendarmanager.h"
#include "kvcommonutils.h"
#include "kvdateinfocontainer.h"
#include "kveventpump.h"
#include "kvlogging.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>

void KvCalendarManager::connectEnabling(KvDefs::Actions id, void (KvCalendarManager::*enabledBy)(bool))
{
    QAction* action = m_actions ? m_actions->value(id) : nullptr;
    if (!action)
        return;
    connect(this, enabledBy, action, [this, id](bool enabled) { setActionEnabled(id, enabled); });
}

void KvCalendarManager::setActionEnabled(KvDefs::Actions id, bool enabled)
{
    // While a load or a remove-all runs the actions stay off; a state computed meanwhile is what they get
    // back afterwards (set now, the end of the run would put back the state from before it).
    if (m_busyDepth > 0)
        m_busyActionStates.insert(id, enabled);
    else if (QAction* action = m_actions ? m_actions->value(id) : nullptr)
        action->setEnabled(enabled);
}

void KvCalendarManager::setActions(KvActionTable* actions)
{
    m_actions = actions;
    if (!actions)
        return;
    using Signal = void (KvCalendarManager::*)(bool);
    struct Row {
        KvDefs::Actions id;
        Signal enabledBy;
        void (KvCalendarManager::*command)();
    };
    // The order of the wiring is the order of this table.
    static const Row rows[] = {
        { KvDefs::Act_Remove, &KvCalendarManager::canRemoveChanged, &KvCalendarManager::remove },
        { KvDefs::Act_Undo, &KvCalendarManager::canUndoChanged, &KvCalendarManager::undo },
        { KvDefs::Act_Redo, &KvCalendarManager::canRedoChanged, &KvCalendarManager::redo },
        { KvDefs::Act_Copy, &KvCalendarManager::canCopyChanged, &KvCalendarManager::copy },
        { KvDefs::Act_Cut, &KvCalendarManager::canCutChanged, &KvCalendarManager::cut },
        { KvDefs::Act_Paste, &KvCalendarManager::canPasteChanged, &KvCalendarManager::paste },
        { KvDefs::Act_PasteAsIs, &KvCalendarManager::canPasteAsIsChanged, &KvCalendarManager::pasteAsIs },
        { KvDefs::Act_EditTimeSchedule, &KvCalendarManager::canEditSchdueleChanged,
            &KvCalendarManager::showTimeItemEditorForActivatedItem },
        { KvDefs::Act_SelectAll, &KvCalendarManager::canSelectAllChanged, &KvCalendarManager::selectAll },
        { KvDefs::Act_DeselectAll, &KvCalendarManager::canDeselectAllChanged, &KvCalendarManager::deselectAll },
        { KvDefs::Act_MoveToSelectedTime, &KvCalendarManager::canMoveToSelectedTimeChanged,
            &KvCalendarManager::moveToSelectedTime },
    };
    for (const Row& row : rows) {
        QAction* action = actions->value(row.id);
        if (!action)
            continue;
        connectEnabling(row.id, row.enabledBy);
        connect(action, &QAction::triggered, this, [this, command = row.command] { (this->*command)(); });
    }
    // These run once the menu that triggered them has closed.
    auto deferred = [this](KvDefs::Actions id, Signal enabledBy, void (KvCalendarManager::*command)()) {
        QAction* action = m_actions->value(id);
        if (!action)
            return;
        if (enabledBy)
            connectEnabling(id, enabledBy);
        connect(action, &QAction::triggered, this,
            [this, command] { QTimer::singleShot(200, this, [this, command] { (this->*command)(); }); });
    };
    deferred(KvDefs::Act_Find, nullptr, &KvCalendarManager::openFindDialog);
    deferred(KvDefs::Act_ShowEffectiveSchedule, &KvCalendarManager::canShowEffectiveSchedule,
        &KvCalendarManager::changeMainViewModelByCurrentTarget);
    deferred(KvDefs::Act_ReturnToOriginalSchedule, &KvCalendarManager::canReturnToOriginalScheduleView,
        &KvCalendarManager::changeMainViewModelByStackBack);
    if (QAction* back = actions->value(KvDefs::Act_ReturnToOriginalSchedule))
        back->setEnabled(false);
    const QList<QPair<KvDefs::Actions, KvDefs::DateInfoTypes>> removals {
        { KvDefs::Act_RemoveAllSchedules, KvDefs::DIT_All },
        { KvDefs::Act_RemoveDateSpecificSchedules, KvDefs::DIT_Date },
        { KvDefs::Act_RemoveWeeklySchedules, KvDefs::DIT_DayOfWeek },
        { KvDefs::Act_RemoveHolidaySchedules, KvDefs::DIT_Holiday },
        { KvDefs::Act_RemoveDefaultSchedules, KvDefs::DIT_Default },
    };
    for (const auto& removal : removals) {
        QAction* action = actions->value(removal.first);
        if (!action)
            continue;
        const KvDefs::DateInfoTypes mask = removal.second;
        connect(
            action, &QAction::triggered, this, [this, mask] { removeAllScheduleByType(mask); },
            Qt::QueuedConnection);
    }
}

namespace {
// Whether a point of the widget's scene lies on an open popup (a menu, a dialog or the shade behind it),
// which takes the press instead of the view beneath.
bool onPopup(QQuickWidget* widget, QPointF point)
{
    const QQuickItem* content = widget->quickWindow() ? widget->quickWindow()->contentItem() : nullptr;
    if (!content)
        return false;
    for (const QQuickItem* layer : content->childItems()) {
        if (layer == widget->rootObject() || !layer->isVisible())
            continue;
        for (const QQuickItem* popup : layer->childItems()) {
            if (popup->isVisible() && popup->contains(popup->mapFromScene(point)))
                return true;
        }
    }
    return false;
}
} // namespace

bool KvCalendarManager::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QQuickWidget*>(watched);
    if (!widget)
        return false;
    static const QStringList viewIds { QStringLiteral("mainView"), QStringLiteral("monthView"),
        QStringLiteral("sideView") };
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // A press on a menu's entry is no press in the view that lies below the menu.
        QQuickItem* view = onPopup(widget, press->position())
            ? nullptr
            : KvCommonUtils::findItemAt(widget->rootObject(), press->position(), viewIds);
        if (view)
            setLastPressedViewId(KvCommonUtils::objectIdAndClassName(view).first);
        // A left press with Meta alone stands for a right press, but the window system sends no context-menu
        // event for it: a request that the views make for it is shown once its release has reached them,
        // as a right click's is. A request left from before is not this press's.
        m_metaLeftPressed = press->button() == Qt::LeftButton && press->modifiers() == Qt::MetaModifier;
        if (m_metaLeftPressed)
            m_contextMenuRequestPending = false;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (m_metaLeftPressed && release->button() == Qt::LeftButton) {
            m_metaLeftPressed = false;
            const QPoint pos = release->position().toPoint();
            QMetaObject::invokeMethod(
                this,
                [this, pos] {
                    if (m_contextMenuRequestPending
                        && (m_lastPressedViewId == QLatin1String("mainView")
                            || m_lastPressedViewId == QLatin1String("sideView")))
                        emit contextMenuRequested(pos);
                },
                Qt::QueuedConnection);
        }
    } else if (event->type() == QEvent::ContextMenu) {
        const QPoint pos = widget->mapFromGlobal(QCursor::pos());
        if (m_lastPressedViewId == QLatin1String("mainView") || m_lastPressedViewId == QLatin1String("sideView")) {
            m_contextMenuRequestPending = true;
            emit contextMenuRequested(pos);
        }
    }
    return false;
}

void KvCalendarManager::setAltKeyPressing(bool pressing)
{
    if (m_altKeyPressing == pressing)
        return;
    m_altKeyPressing = pressing;
    emit altKeyPressingChanged();
}

void KvCalendarManager::setShiftKeyPressing(bool pressing)
{
    if (m_shiftKeyPressing == pressing)
        return;
    m_shiftKeyPressing = pressing;
    emit shiftKeyPressingChanged();
}

void KvCalendarManager::onAltKeyPressed()
{
    setAltKeyPressing(true);
}
void KvCalendarManager::onAltKeyReleased()
{
    setAltKeyPressing(false);
}
void KvCalendarManager::onShiftKeyPressed()
{
    setShiftKeyPressing(true);
}
void KvCalendarManager::onShiftKeyReleased()
{
    setShiftKeyPressing(false);
}

void KvCalendarManager::removeAllScheduleByType(KvDefs::DateInfoTypes type)
{
    const int mask = int(type);
    QString subject;
    if (mask == KvDefs::DIT_All) {
        subject = tr("all schedules");
    } else {
        QStringList names;
        const QList<QPair<int, QString>> kinds { { KvDefs::DIT_Date, tr("date") },
            { KvDefs::DIT_Holiday, tr("holiday") }, { KvDefs::DIT_DayOfWeek, tr("day of week") },
            { KvDefs::DIT_UserDefined, tr("user defined") }, { KvDefs::DIT_Default, tr("default") } };
        for (const auto& kind : kinds) {
            if (mask & kind.first)
                names.append(kind.second);
        }
        subject = names.size() == 1 ? tr("schedule of %1").arg(names.first())
                                    : tr("schedules of %1").arg(names.join(QStringLiteral(", ")));
    }
    KvCallbackInfo info;
    info.setCallback(QDialogButtonBox::YesRole, [this, subject, mask] { removeAllOfKinds(subject, mask); });
    info.setCallback(QDialogButtonBox::RejectRole, [this] { m_modalDialogOpen = false; });
    m_modalDialogOpen = true;
    openDialogWithCallback(tr("Confirm Deletion"),
        tr("The %1 will be deleted.<br>This action <strong>cannot be undone</strong>.<br><br>Do you want to "
           "continue?")
            .arg(subject),
        QDialogButtonBox::Yes | QDialogButtonBox::Cancel, KvDefs::ICT_QuestionOrange, info, Qt::RichText);
}

void KvCalendarManager::removeAllOfKinds(const QString& subject, int mask)
{
    // The answer may come while the event loop turns inside other work: the removal, which turns it
    // itself, waits until that work has returned.
    if (KvEventPump::isPumping()) {
        KvEventPump::whenIdle(this, [this, subject, mask] { removeAllOfKinds(subject, mask); });
        return;
    }
    QPointer<KvCalendarManager> self(this);
    emit requestToOpenWaitingScreen(tr("Deleting %1...").arg(subject));
    beginBusy();
    m_undo->clear();
    emit canUndoChanged(m_undo->canUndo());
    emit canRedoChanged(m_undo->canRedo());
    KvEventPump::processEvents();
    if (!self)
        return;
    // The kinds' rows outside the window go with the next save as well.
    m_calendarModel.addRemovedKinds(mask);
    for (int kind : { KvDefs::DIT_Date, KvDefs::DIT_Holiday, KvDefs::DIT_DayOfWeek, KvDefs::DIT_UserDefined,
             KvDefs::DIT_Default }) {
        if (!(mask & kind))
            continue;
        KvDateInfoContainer* container = m_containers.value(static_cast<KvDefs::DateInfoTypes>(kind));
        if (!container)
            continue;
        const qsizetype count = container->removeAll(true, 10);
        if (!self)
            return;
        qCDebug(lcSchedule) << "remove all count=" << count;
        if (count > 0)
            setRemoveAllProceeded(true);
    }
    QTimer::singleShot(100, this, [this] {
        endBusy();
        emit requestToCloseWaitingScreen();
        m_modalDialogOpen = false;
    });
}
