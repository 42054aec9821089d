#pragma once
// A stand-in main window for tests of the calendar manager: a QMainWindow with a real QAction for every
// command id in its action table, a QQuickWidget showing a small root document with the three views
// ("mainView", "monthView", "sideView"), the Yes/No message dialog protocol and a recorder of the dialog
// requests that answers through kvcmgr.onDialogResultRecieved.

#include "kvactiontable.h"
#include "kvmainwindowinterface.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

class KvCalendarManager;
class QQuickItem;
class QQuickWidget;

class KvTestHostWindow : public QMainWindow, public KvMainWindowInterface {
    Q_OBJECT
public:
    // The actions of `missingIds` are left out of the table. `setUp` false leaves the manager without
    // document, actions and event filter (for tests of construction).
    explicit KvTestHostWindow(const QString& schedulePath, const QSet<int>& missingIds = {}, bool setUp = true);
    ~KvTestHostWindow() override;

    KvCalendarManager* manager() const { return m_manager; }
    QQuickWidget* quickWidget() const { return m_quickWidget; }
    QQuickItem* rootItem() const;
    // The item of a QML id of the root document (mainView, monthView, sideView, timeItem, dayColumn,
    // wholeDayBar, monthCell, editorInput, timeInput, sideViewItem).
    QQuickItem* item(const QString& id) const;
    KvActionTable* actions() { return &m_actions; }
    QAction* action(KvDefs::Actions id) const { return m_actions.value(id); }

    // The last dialog request the document saw, and how many; answers go back by role.
    int dialogCount() const;
    QString lastDialogTitle() const;
    QString lastDialogMessage() const;
    qulonglong lastDialogId() const;
    void answerLastDialog(int buttonRole);
    // The document answers every further request at once with this role (-1: never).
    void setDialogAutoAnswer(int buttonRole);
    // The Yes/No message dialog: how often it opened, and the answer it gives after `delayMs` (-1: none).
    int messageDialogCount() const;
    void setMessageAutoAnswer(int result, int delayMs = 20);

    // KvMainWindowInterface.
    QRect mainWindowGeometry() const override;
    QWindow* mainWindowHandle() const override;
    QWidget* createDialogParent(QWidget* window) override;
    QWidget* mainWindowWidget() override { return this; }
    QMetaObject::Connection connectClosed(QObject* context, std::function<void()> slot) override;

    bool menuBarEnabled() const { return m_menuBarEnabled; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    KvCalendarManager* m_manager = nullptr;
    QQuickWidget* m_quickWidget = nullptr;
    KvActionTable m_actions;
    bool m_menuBarEnabled = true;
};
