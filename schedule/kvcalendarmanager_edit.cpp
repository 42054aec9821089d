// The edit commands of a window: new slots, select and deselect all, removal, undo and redo, scrolling to
// the selection and the place of a context menu. The target of each follows from the activated item and
// the view that received the last press; the data changes only through the models and their commands.
#include "kvcalendargridmodel.h"
#include "kvcalendarmanager.h"
#include "kvcalendarmonthmodel.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvlogging.h"
#include "kvtakenselection.h"
#include "kvtimemodel.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {
const QString monthViewId = QStringLiteral("monthView");

// A property of a QML item as an int; a missing or non-numeric one counts as 0.
int intProperty(const QObject* object, const char* name)
{
    bool ok = false;
    const int value = object->property(name).toInt(&ok);
    return ok ? value : 0;
}
} // namespace

QString KvCalendarManager::activatedItemType() const
{
    return m_activatedItem.value(QStringLiteral("type")).toString();
}

double KvCalendarManager::activatedItemMinute() const
{
    return itemMinute(m_activatedItem);
}

double KvCalendarManager::itemMinute(const QVariantMap& item)
{
    const double minutes = item.value(QStringLiteral("minutesAtPressed")).toDouble();
    // A press lies anywhere within a pixel row, and the grid may rest between two pixels (it centres a time
    // a quarter of its height below its top): a day column's nearest whole minute counts, so that new and
    // pasted slots gain no seconds that the editor does not show and that would make slots overlap unseen.
    return item.value(QStringLiteral("type")).toString() == QStringLiteral("WeekCalendarItem")
        ? std::round(minutes)
        : minutes;
}

KvDateInfo* KvCalendarManager::getDateInfo(QDate date, int typeMask) const
{
    // Every container of a matching kind is asked in ascending kind order, not only the first: a date of
    // the template week is found in the weekly container even when the Date kind is asked first.
    for (const KvDateInfoContainer* container : m_containers) {
        if (!(int(container->type()) & typeMask))
            continue;
        if (KvDateInfo* info = container->dateInfo(date))
            return info;
    }
    return nullptr;
}

KvDateInfo* KvCalendarManager::getDateInfo(QDate date) const
{
    return getDateInfo(date, KvDefs::DIT_All);
}

void KvCalendarManager::createNewTimeItem()
{
    createNewTimeItem(KvDefs::TIT_Url);
}

void KvCalendarManager::createNewTimeItem(KvDefs::TimeInfoTypes type)
{
    KvDateInfoContainer* container = m_calendarModel.currentContainer();
    if (!container)
        return;
    // Chosen in the schedule context menu, the slot goes where the menu was opened: the day column it
    // opened on, whichever date has the focus. Otherwise it goes on the focused date.
    const QString column = QStringLiteral("WeekCalendarItem");
    const QDate menuDate = m_contextMenuItem.value(QStringLiteral("date")).toDate();
    const bool atMenu = m_contextMenuItem.value(QStringLiteral("type")).toString() == column
        && m_contextMenuItem.value(QStringLiteral("kind")).toInt() == int(container->type())
        && container->dateInfo(menuDate);
    const QVariantMap& place = atMenu ? m_contextMenuItem : m_activatedItem;
    QDate date = atMenu ? menuDate : container->focusedDate();
    if (!date.isValid())
        date = QDate::currentDate();
    KvDateInfo* info = container->dateInfo(date);
    KvTimeModel* model = info ? info->timeModel() : nullptr;
    if (!model)
        return;
    // The new slot is in the main view, which the edit commands then act on.
    setLastPressedViewId(QStringLiteral("mainView"));
    // The whole minute of the last press in a day column, else now in whole minutes: the editor shows whole
    // minutes, and seconds no one sees would make slots overlap. A minute outside the day gives no time of
    // its own.
    const QTime now = QTime::currentTime();
    QTime start(now.hour(), now.minute());
    if (place.value(QStringLiteral("type")).toString() == column) {
        // Compared as a double first: the item's value can be any number, and only one within the day may
        // become an int.
        const double minutes = itemMinute(place);
        if (minutes >= 0.0 && minutes <= 1439.0) {
            const int m = int(minutes);
            start = QTime(m / 60, m % 60);
        }
    }
    QTime from;
    QTime to;
    if (type == KvDefs::TIT_Url) {
        if (!model->proposeNewTimeRange(start, &from, &to))
            return;
    } else if (type == KvDefs::TIT_Trigger) {
        from = start;
        to = from;
    } else {
        return;
    }
    model->clearTimeInfoSelections(-1, false);
    KvTimeInfo* created = m_calendarModel.createNewTimeInfo(QDateTime(date, from), type);
    if (!created)
        return;
    emit requestMoveToVerticalCenter(from);
    emit showTimeItemEditorRequested(created, QCursor::pos(), false);
}

bool KvCalendarManager::addTimeInfo(QDate date, QTime from, QTime to, const QString& name, const QString& url)
{
    if (!date.isValid() || !from.isValid() || from > QTime(23, 59))
        return false;
    if (!to.isValid())
        to = from.addSecs(3600); // wraps past midnight; the calendar model decides
    KvTimeInfo info(date, from, to, KvDefs::TIT_Url, KvDefs::DIT_Date);
    info.setName(name);
    info.setUrl(url);
    return m_calendarModel.addTimeInfo(info);
}

bool KvCalendarManager::addTimeInfo(QDate date, QTime from, QTime to, const QString& name)
{
    return addTimeInfo(date, from, to, name, QString());
}

bool KvCalendarManager::addTimeInfo(QDate date, QTime from, QTime to)
{
    return addTimeInfo(date, from, to, QString(), QString());
}

bool KvCalendarManager::addTimeInfo(QDate date, QTime from)
{
    return addTimeInfo(date, from, QTime(), QString(), QString());
}

void KvCalendarManager::selectAll()
{
    if (isEditorActive()) {
        emit selectAllOnItemInTimeItemEditor();
        return;
    }
    if (m_lastPressedViewId == monthViewId) {
        const KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date);
        KvCalendarGridModel* grid
            = dates && m_monthModel ? m_monthModel->gridModel(dates->focusedDate()) : nullptr;
        if (!grid)
            return;
        grid->selectAllDaysInMonth();
        emit canSelectAllChanged(false);
        emit canDeselectAllChanged(true);
        return;
    }
    if (KvDateInfo* info = m_calendarModel.focusedDateInfo())
        info->selectAllTimeItem();
}

void KvCalendarManager::deselectAll()
{
    if (isEditorActive())
        return;
    if (m_lastPressedViewId == monthViewId) {
        const KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date);
        const QDate focused = dates ? dates->focusedDate() : QDate();
        KvCalendarGridModel* grid = dates && m_monthModel ? m_monthModel->gridModel(focused) : nullptr;
        if (!grid)
            return;
        grid->deselectAllDaysInMonth();
        emit canSelectAllChanged(true);
        emit canDeselectAllChanged(false);
        grid->focus(focused);
        grid->select(focused);
        return;
    }
    if (KvDateInfo* info = m_calendarModel.focusedDateInfo())
        info->deselectAllTimeItem();
}

void KvCalendarManager::removeSelectedTimeInfos()
{
    const KvDateInfoContainer* container = m_calendarModel.currentContainer();
    KvTimeModel* model = container ? container->timeModel(container->focusedDate()) : nullptr;
    if (!model)
        return;
    model->removeTimeInfoWithUndo();
    // What Copy, Cut and Delete took is gone.
    emitTakeStates();
}

void KvCalendarManager::remove()
{
    KvDateInfoContainer* dates = nullptr;
    switch (KvTakenSelection::of(*this, &dates)) {
    case KvTakenSelection::Kind::Slots:
        removeSelectedTimeInfos();
        break;
    case KvTakenSelection::Kind::Dates:
        dates->removeSelectedDateInfos(true);
        break;
    case KvTakenSelection::Kind::Nothing:
        break;
    }
}

void KvCalendarManager::onDeleteKeyPressed()
{
    qCDebug(lcSchedule) << "Delete Key Pressed";
    if (KvTakenSelection::backspaceTakes(*this))
        removeSelectedTimeInfos();
}

void KvCalendarManager::undo()
{
    if (isEditorActive() && activatedItemType() != QStringLiteral("TimeInput")) {
        emit undoOnItemInTimeItemEditor();
        return;
    }
    m_undo->undo();
}

void KvCalendarManager::redo()
{
    if (isEditorActive() && activatedItemType() != QStringLiteral("TimeInput")) {
        emit redoOnItemInTimeItemEditor();
        return;
    }
    m_undo->redo();
}

void KvCalendarManager::moveToSelectedTime()
{
    const KvDateInfo* info = m_calendarModel.focusedDateInfo();
    const QList<KvTimeInfo*> selected = info ? info->selectedTimeInfoList() : QList<KvTimeInfo*>();
    if (!selected.isEmpty())
        emit requestMoveToVerticalCenter(selected.first()->from());
}

QRectF KvCalendarManager::calcContextMenuPosition(QObject* menu) const
{
    if (!menu)
        return QRectF();
    bool widthOk = false;
    bool heightOk = false;
    const int width = menu->property("width").toInt(&widthOk);
    const int height = menu->property("height").toInt(&heightOk);
    if (!widthOk || !heightOk)
        return QRectF();
    const QPoint mouse = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(mouse);
    if (!screen)
        return QRectF(); // no geometry to fit the menu into: the menu opens at its default place
    const QRect geometry = screen->geometry();
    const int w = std::min(width, geometry.width());
    const int h = std::min(height, geometry.height());
    const int x = geometry.x() + geometry.width() < w + mouse.x()
        ? mouse.x() + intProperty(menu, "rightPadding") - w
        : mouse.x() - intProperty(menu, "leftPadding");
    int y
        = geometry.y() + geometry.height() < h + mouse.y() ? geometry.y() + geometry.height() - h : mouse.y();
    y -= intProperty(menu, "topPadding");
    return QRectF(x, y, w, h);
}

void KvCalendarManager::openContextMenu(QPoint)
{
    m_contextMenuRequestPending = true;
}

void KvCalendarManager::onContextMenuAboutToShow()
{
    // The menu opens once the click that asked for it has activated its item.
    m_contextMenuItem = m_activatedItem;
    if (const KvDateInfoContainer* container = m_calendarModel.currentContainer())
        m_contextMenuItem.insert(QStringLiteral("kind"), int(container->type()));
}

void KvCalendarManager::onContextMenuAboutToHide()
{
    // A command chosen in the menu runs within the event that closes it: the place is let go after that
    // event, before any later press or key can add a slot.
    QMetaObject::invokeMethod(
        this, [this] { m_contextMenuItem.clear(); }, Qt::QueuedConnection);
}

void KvCalendarManager::closeContextMenu()
{
    emit closeContextMenuRequested();
}
