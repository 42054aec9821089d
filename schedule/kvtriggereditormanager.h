#pragma once
// The controller behind a trigger slot's program list in the slot editor: the list model, its nine
// commands as actions, and the write-through of every edit into the slot, which becomes one undo step
// when the editor closes.

#include "kvdefs.h"
#include "kvexecutableinfo.h"
#include "kvexecutableinfomodel.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <optional>

class KvCalendarManager;
class KvTimeInfo;
class QAction;

class KvTriggerEditorManager : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("kvtimeinfo.h")
    Q_PROPERTY(KvExecutableInfoModel* model READ model WRITE setModel NOTIFY modelChanged FINAL)
    Q_PROPERTY(KvTimeInfo* timeInfo READ timeInfo WRITE setTimeInfo NOTIFY timeInfoChanged FINAL)

public:
    explicit KvTriggerEditorManager(QObject* parent = nullptr);
    ~KvTriggerEditorManager() override;

    KvExecutableInfoModel* model() const { return m_model; }
    void setModel(KvExecutableInfoModel* model);
    KvTimeInfo* timeInfo() const;
    void setTimeInfo(KvTimeInfo* timeInfo);

    Q_INVOKABLE QAction* getAction(KvDefs::Actions act) const;
    Q_INVOKABLE void registerItem(QObject* obj);
    Q_INVOKABLE void unregisterItem(QObject* obj);
    Q_INVOKABLE int setModifiedInfo(KvExecutableInfo* info, int index = -1, bool deleteAfter = true);
    Q_INVOKABLE void setExecutableInfoListFromTimeInfo(const KvTimeInfo* info);
    Q_INVOKABLE void applyExecutableInfo(bool undoable = true);
    // The window's schedule, told which step the file holds when the list's undo step comes after a save.
    void setSchedule(KvCalendarManager* schedule);
    // The schedule has just been saved with the list as it stands.
    void noteScheduleSaved();

public slots:
    void selectAll();
    void deselectAll();
    bool insertNew(int index = 0);
    bool insertInfo(const KvExecutableInfo& info, int index = 0);
    bool replaceInfo(const KvExecutableInfo& info, int index = 0);
    bool addInfo(const KvExecutableInfo& info);
    bool addNew();
    bool remove();
    void moveUp();
    void moveDown();
    void moveToTop();
    void moveToBottom();
    void openTriggerInfoEditor(bool blank = false);
    void setExecutableInfoList(const QList<KvExecutableInfo>& list);

signals:
    void modelChanged();
    void selectionCountChanged(int count);
    void countChanged(int count);
    void itemsMoved();
    void triggerInfoEditorOpenRequested(KvExecutableInfo* info, int index = -1);
    void timeInfoChanged();

private slots:
    void onCountChanged(int count);
    void onSelectionCountChanged(int count);
    void onItemsMoved();

private:
    void createActions();
    void updateActions(int count, int selection);
    void writeThrough();
    bool registeredItemHasFocus() const;
    void selectAndMakeCurrent(int row);
    KvExecutableInfo* newEditorInfo(const KvExecutableInfo& from);

    KvExecutableInfoModel* m_model = nullptr;
    QMap<KvDefs::Actions, QAction*> m_actions;
    QMap<QObject*, bool> m_items;
    // The slot being edited; a slot that goes away while the editor is open is dropped, never read.
    QPointer<KvTimeInfo> m_timeInfo;
    QMetaObject::Connection m_timeInfoGoing;
    QList<KvExecutableInfo> m_startingList;
    // The list as the last save during this session wrote it; none when nothing saved it.
    std::optional<QList<KvExecutableInfo>> m_savedList;
    QPointer<KvCalendarManager> m_schedule;
};
