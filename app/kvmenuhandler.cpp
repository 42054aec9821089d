/*
 * Finds the window's actions by id in a table set from outside and hands them to QML, and turns a
 * call from there into the signal that requests the context menu.
 */
#include "kvmenuhandler.h"

#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcMenu, "orvalume.menu", QtInfoMsg)

KvMenuHandler::KvMenuHandler(QObject* parent)
    : QObject(parent)
    , m_checkAction(this)
{
    m_checkAction.setCheckable(true);
    connect(&m_checkAction, &QAction::toggled, this,
        [](bool checked) { qCDebug(lcMenu) << "checked: " << checked; });
}

QAction* KvMenuHandler::getAction(KvDefs::Actions actionType) const
{
    if (!m_actions)
        return nullptr;
    QAction* action = m_actions->value(actionType, nullptr);
    // QML may garbage-collect a parentless object that an invokable returns; explicit C++
    // ownership rules that out.
    if (action)
        QQmlEngine::setObjectOwnership(action, QQmlEngine::CppOwnership);
    return action;
}

void KvMenuHandler::setChecked(bool checked)
{
    m_checkAction.setChecked(checked);
}

void KvMenuHandler::printMessage(const QString& msg)
{
    qCDebug(lcMenu) << msg;
}

void KvMenuHandler::showContextMenu()
{
    emit showContextMenuRequested();
}
