#pragma once
// The window's actions as the QML menus see them (context property "menuHandler"): look-up by command
// id, and the request that makes the root document pop up its context menu.

#include "kvactiontable.h"
#include "kvdefs.h"

#include <QAction>
#include <QObject>

class KvMenuHandler : public QObject {
    Q_OBJECT

public:
    explicit KvMenuHandler(QObject* parent = nullptr);

    void setActions(KvActionTable* actions) { m_actions = actions; }

    // The window's action of the id (native ownership), or null when the table holds none.
    Q_INVOKABLE QAction* getAction(KvDefs::Actions actionType) const;
    Q_INVOKABLE void setChecked(bool checked);
    Q_INVOKABLE void printMessage(const QString& msg);
    Q_INVOKABLE void showContextMenu();

signals:
    void showContextMenuRequested();

private:
    KvActionTable* m_actions = nullptr;
    QAction m_checkAction;
};
