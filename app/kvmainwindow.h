#pragma once
// The top-level window of one schedule file: hosts the root document in a Quick widget over the window's
// own QML engine and calendar manager, owns the action table and its never-shown menus, keeps the window
// state of its schedule path, and runs the file commands and the close decision.

#include "kvactiontable.h"
#include "kvdefs.h"
#include "kvmainwindowinterface.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QQuickWidget>
#include <QSharedPointer>
#include <QString>

class KvCalendarManager;
class KvMenuHandler;
class KvWindowConfig;
class QMenu;
class QQmlApplicationEngine;

class KvMainWindow : public QMainWindow, public KvMainWindowInterface {
    Q_OBJECT
    Q_PROPERTY(QObject* mainQmlItem READ mainQmlItem WRITE setMainQmlItem NOTIFY mainQmlItemChanged)

public:
    explicit KvMainWindow(const QString& path, QWidget* parent = nullptr);
    ~KvMainWindow() override;

    KvCalendarManager* calendarManager() const { return m_manager; }
    QQmlApplicationEngine* engine() const { return m_engine; }
    QQuickWidget* quickWidget() const { return m_quickWidget; }
    KvMenuHandler* menuHandler() const { return m_menuHandler; }
    const KvActionTable& actionTable() const { return m_actions; }
    QAction* action(KvDefs::Actions id) const { return m_actions.value(id, nullptr); }
    QMenu* windowMenu() const { return m_windowMenu; }
    QSharedPointer<KvWindowConfig> windowConfig() const { return m_windowConfig; }
    bool configurationFound() const { return m_configurationFound; }

    // The path the window was created with: the identity of its stored state. Never changes.
    QString creationPath() const { return m_creationPath; }
    // The schedule file the window shows now (after Open or Save As it differs from the creation path).
    QString currentSchedulePath() const;

    QObject* mainQmlItem() const { return m_mainQmlItem; }
    void setMainQmlItem(QObject* item);

    Q_INVOKABLE QList<QAction*> getWindowMenuActions() const;

    QWidget* createDialogParent(QWidget* window) override;
    // Asks for the name of a schedule file to write; the chosen path has the schedule suffix when it was
    // typed without an extension (see scheduleFilePath).
    bool askScheduleFileName(QString& path, bool isNew);
    // A file name without an extension gets ".orvad", as the save dialog of Windows completes a name with
    // its filter's extension; a name ending in a dot is completed to ".orvad" too. A name with an
    // extension of its own ("plan.db", "my.plan") is kept as it stands.
    static QString scheduleFilePath(const QString& chosen);
    static QString defaultDialogFolder();
    QString dialogFolder() const { return m_dialogFolder; }

    // KvMainWindowInterface
    QRect mainWindowGeometry() const override;
    QWindow* mainWindowHandle() const override;
    QWidget* mainWindowWidget() override;
    QMetaObject::Connection connectClosed(QObject* context, std::function<void()> slot) override;
    bool confirmReplacingOtherFile(const QString& path) override;

    // The theme check: "System" follows the system's dark mode, otherwise only "Dark" is dark.
    static bool isDarkThemeName(const QString& theme);

public slots:
    void setMenuBarEnabled(bool enabled);
    void getGeometry(QRect* rect);
    void changeMode(bool isDarkMode);
    void changeToDarkMode();
    void changeToLightMode();
    void closeWindow();
    void showNormalMessage(const QString& text, const QString& informativeText = QString());

    void openFile(bool newWindow);
    void openFile();
    void openFileWithNewWindow();
    void openDefaultSchedule();
    void createNewScheduleFile();
    void saveAs();
    void openNewWindow(const QString& scheduleUrl);
    void showManual();

signals:
    void deleteKeyPressed();
    void windowStateChanged(Qt::WindowStates newState, Qt::WindowStates oldState);
    void windowMoved(QPoint newPos, QPoint oldPos);
    void windowResized(QSize newSize, QSize oldSize);
    void windowActivationChanged(bool activation);
    void closed();
    void windowShown();
    void schedulePathChanged(QString path);
    void initialized();
    void altKeyPressed();
    void altKeyReleased();
    void shiftKeyPressed();
    void shiftKeyReleased();
    void mainQmlItemChanged();
    void windowCreated();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onWindowStateChanged(Qt::WindowStates newState, Qt::WindowStates oldState);
    void onWindowShown();
    void onWindowClosed();
    void onSchedulePathChanged(const QString& path);
    void onUnsavedChangesChanged(bool unsaved);
    void onQuickWidgetStatusChanged(QQuickWidget::Status status);
    void onShowContextMenu(const QPoint& position);
    void onWindowMoved(QPoint newPos, QPoint oldPos);
    void onWindowResized(QSize newSize, QSize oldSize);
    void onWindowListAppended(const KvMainWindow* window);
    void onWindowListRemoved(const KvMainWindow* window);
    void onWindowListActivationChanged(const KvMainWindow* window);
    void onWindowListTitleChanged(const KvMainWindow* window);
    void onActiveFocusItemChanged();
    void updateMinimumSize();

private:
    void setUp();
    void startStep();
    void reportScheduleFileErrorOnScreen();
    void applyTheme(const QString& theme);
    void bindConfigurationActions();
    // The "*" of the title, as the schedule's hasUnsavedChanges() has it.
    void updateModifiedMarker(bool modified);
    void updateSaveEnabled();
    // Shift and Alt held count only while the keyboard is with the document's views: the window has it,
    // and no dialog, menu or list of the document holds it.
    bool keyboardWithViews() const;
    void forgetHeldKeysAwayFromViews();

    // Menus (one builder per menu) and the action table.
    void createFileMenu();
    void createEditMenu();
    void createViewMenu();
    void createWindowMenu();
    void createHelpMenu();
    QAction* addAction(QMenu* menu, KvDefs::Actions id, const QString& text, const QKeySequence& shortcut,
        bool enabled = true);
    QAction* addWindowMenuEntry(const KvMainWindow* window);
    void numberWindowMenuEntries();

    // File commands.
    void runOpenDialog(bool newWindow);
    void askToSaveThen(std::function<void()> next);
    // Carries out a close that came during work of this window or while the event loop turned inside
    // some work, once that work is over.
    void closeAfterWork();
    void closeSlotEditorNormally();
    QString openDialogFolder();
    bool activateWindowShowing(const QString& path);

    KvCalendarManager* m_manager = nullptr;
    QQmlApplicationEngine* m_engine = nullptr;
    QQuickWidget* m_quickWidget = nullptr;
    KvActionTable m_actions;
    QMenu* m_windowMenu = nullptr;
    QMap<const KvMainWindow*, QAction*> m_windowMenuEntries;
    QString m_creationPath;
    QSharedPointer<KvWindowConfig> m_windowConfig;
    bool m_configurationFound = false;
    bool m_firstShowPending = true;
    bool m_startStepDone = false;
    bool m_closeWaiting = false; // a close came while the event loop turned inside some work
    bool m_scheduleFileErrorReported = false;
    QString m_dialogFolder;
    KvMenuHandler* m_menuHandler = nullptr;
    QPointer<QObject> m_pressedView;
    QPointer<QObject> m_mainQmlItem;
    QList<QMenu*> m_menus; // parentless: deleted with the window
};
