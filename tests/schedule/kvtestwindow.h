#pragma once
// A window's calendar manager on a new schedule file, with its containers loaded, for the tests of the
// edit commands and the clipboard. Presses and activations go through the manager's own slots.

#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QQuickItem>
#include <memory>

struct KvTestWindow {
    explicit KvTestWindow(const QString& path)
        : manager(nullptr, path)
    {
        manager.createDateInfoContainers();
        manager.getCalendarModel()->resetDateRange(true);
    }
    KvDateInfoContainer* dates() { return manager.getDateInfoContainer(KvDefs::DIT_Date); }
    KvTimeModel* timeModel(QDate date) { return dates()->timeModel(date); }
    // The last mouse press of the window in one of its views ("mainView", "monthView", "sideView").
    bool press(const QString& viewId)
    {
        return QMetaObject::invokeMethod(&manager, "setLastPressedViewId", Q_ARG(QString, viewId));
    }
    // An item of the views activated with the properties the views give it.
    bool activate(const QString& type, QDate date, int index, double minutes, const QString& controlType = {})
    {
        item = std::make_unique<QQuickItem>();
        item->setProperty("itemType", type);
        item->setProperty("dateProp", date);
        item->setProperty("indexProp", index);
        item->setProperty("minutesAtLastPressed", minutes);
        if (!controlType.isEmpty())
            item->setProperty("itemControlType", controlType);
        return QMetaObject::invokeMethod(&manager, "onItemActivated", Q_ARG(QQuickItem*, item.get()));
    }

    KvCalendarManager manager;
    std::unique_ptr<QQuickItem> item;
};
