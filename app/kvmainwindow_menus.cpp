// The action table: every command of the File, Edit, View, Window and Help menus. The menus hold the
// actions and are never shown (the QML menus show them); the actions are never added to the window
// itself, or their shortcuts would collide with the QML menus' and neither would fire.
#include "kvaboutview.h"
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvmainwindow.h"
#include "kvwindowlist.h"
#include "kvwindowmanager.h"

#include <QMenu>
#include <QTime>
#include <QTimer>

using namespace KvDefs;

namespace {
// Milliseconds between the trigger and the opening of a window for Settings and About, which gives
// the QML menu time to close first. Both timers have the main window as context, so if it is
// destroyed within the delay nothing opens.
constexpr int MenuCloseDelay = 200;

// Commands whose slot lives in a part of the manager that may come later are called by name: a missing
// slot leaves the command doing nothing (with a warning) instead of breaking the build.
template <typename... Args> void invokeByName(QObject* manager, const char* slot, Args... args)
{
    // The slot is looked up by name and argument types at run time, so a misspelt name or a
    // changed parameter type still compiles and shows up only as this warning. A null manager is
    // skipped without a warning.
    if (manager && !QMetaObject::invokeMethod(manager, slot, args...))
        qWarning("The calendar manager has no command %s", slot);
}
} // namespace

// Each command is built through here so that it lands in both places: the menu, which becomes its
// parent and owner, and m_actions, where it is found again by id. The table holds a plain pointer
// that is good only while the menu lives.
QAction* KvMainWindow::addAction(
    QMenu* menu, KvDefs::Actions id, const QString& text, const QKeySequence& shortcut, bool enabled)
{
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    action->setEnabled(enabled);
    m_actions.insert(id, action);
    return action;
}

void KvMainWindow::createFileMenu()
{
    // Made without a parent widget, so no parent deletes it; m_menus keeps the pointer.
    auto* menu = new QMenu(tr("File"));
    m_menus.append(menu);
    // The lambdas below capture this copy of the pointer, not the member. m_manager must therefore
    // be set before the menus are created: a later change would not reach them, and a null
    // captured here leaves the manager's commands without effect.
    KvCalendarManager* manager = m_manager;

    QAction* action = addAction(menu, Act_AddTimeSchedule, tr("Add &Timed Schedule..."), QKeySequence::New);
    // Q_ARG passes the type under the name written here, which has to match the parameter type of
    // the slot. Both commands call the same slot and differ only in the kind of item they ask for.
    connect(action, &QAction::triggered, this,
        [manager] { invokeByName(manager, "createNewTimeItem", Q_ARG(KvDefs::TimeInfoTypes, TIT_Url)); });
    action = addAction(menu, Act_AddTrigger, tr("Add Tri&gger..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(action, &QAction::triggered, this,
        [manager] { invokeByName(manager, "createNewTimeItem", Q_ARG(KvDefs::TimeInfoTypes, TIT_Trigger)); });
    menu->addSeparator();

    action = addAction(menu, Act_NewScheduleFile, tr("&New Schedule File..."),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    // Queued, so the slot runs from the event loop after the trigger has returned, not inside the
    // menu's own click handling.
    connect(action, &QAction::triggered, this, &KvMainWindow::createNewScheduleFile, Qt::QueuedConnection);
    action = addAction(menu, Act_OpenFile, tr("&Open..."), QKeySequence::Open);
    connect(action, &QAction::triggered, this, [this] { openFile(false); });
    action = addAction(menu, Act_OpenFileWithNewWindow, tr("Open in New &Window..."),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    connect(action, &QAction::triggered, this, &KvMainWindow::openFileWithNewWindow);
    action = addAction(menu, Act_OpenDefaultSchdule, tr("Open &Default Schedule"), QKeySequence(), false);
    connect(action, &QAction::triggered, this, &KvMainWindow::openDefaultSchedule);
    menu->addSeparator();

    // Starts disabled. The connection below is queued so that updateSaveEnabled does not run in
    // the middle of the setEnabled call that caused it; since QAction emits enabledChanged only on
    // a real change, setting the same state again ends the exchange.
    action = addAction(menu, Act_SaveFile, tr("&Save"), QKeySequence::Save, false);
    // Whoever sets Save's state (the manager restores remembered states), the rule above holds.
    connect(action, &QAction::enabledChanged, this, &KvMainWindow::updateSaveEnabled, Qt::QueuedConnection);
    connect(action, &QAction::triggered, this, [manager] {
        if (manager)
            manager->saveAll();
    });
    action = addAction(menu, Act_SaveFileAs, tr("Save &As..."), QKeySequence::SaveAs);
    connect(action, &QAction::triggered, this, &KvMainWindow::saveAs);
    menu->addSeparator();

    action = addAction(menu, Act_ShowFilePath, tr("S&how File Path..."), QKeySequence(Qt::Key_F4));
    connect(action, &QAction::triggered, this, [manager] {
        if (manager)
            manager->showFilePath();
    });
    action = addAction(menu, Act_CheckStoredSchedule, tr("Ch&eck Stored Schedule..."), QKeySequence(Qt::Key_F7));
    connect(action, &QAction::triggered, this, [manager] { invokeByName(manager, "openScheduleChecker"); });
    menu->addSeparator();

    action = addAction(menu, Act_RunOrvalume, tr("&Run Orvalume"), QKeySequence(Qt::Key_F5));
    connect(action, &QAction::triggered, this, [manager] { invokeByName(manager, "runOrvalume"); });
    menu->addSeparator();

    action = addAction(menu, Act_Close, tr("&Close"), QKeySequence::Close);
    connect(action, &QAction::triggered, this, &KvMainWindow::closeWindow);
    menu->addSeparator();

    action = addAction(menu, Act_Quit, tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The explicit role matters on macOS, where Qt moves such items to the application menu.
    // Without it Qt guesses from the text, which a translation can defeat.
    action->setMenuRole(QAction::QuitRole);
    // Goes through the static window manager call and so reaches beyond this window, unlike Close
    // above, which calls this window's own closeWindow.
    connect(action, &QAction::triggered, this, [] { KvWindowManager::closeAllWindows(); });
}

void KvMainWindow::createEditMenu()
{
    auto* menu = new QMenu(tr("Edit"));
    m_menus.append(menu);

    // The manager wires these to its state signals and slots (setActions).
    addAction(menu, Act_EditTimeSchedule, tr("&Edit Selected Item..."), QKeySequence(Qt::CTRL | Qt::Key_Return), false);
    addAction(menu, Act_Remove, tr("&Delete"), QKeySequence::Delete, false);
    menu->addSeparator();
    QAction* undo = addAction(menu, Act_Undo, tr("&Undo"), QKeySequence::Undo, false);
    // Undo's state feeds into Save's, so Save is worked out again at once whenever Undo is
    // switched on or off. A direct connection will do here because the signal comes from another
    // action, not from Save's own setEnabled.
    connect(undo, &QAction::enabledChanged, this, &KvMainWindow::updateSaveEnabled);
    addAction(menu, Act_Redo, tr("&Redo"), QKeySequence::Redo, false);
    menu->addSeparator();
    addAction(menu, Act_Cut, tr("Cu&t"), QKeySequence::Cut, false);
    addAction(menu, Act_Copy, tr("&Copy"), QKeySequence::Copy, false);
    addAction(menu, Act_Paste, tr("&Paste"), QKeySequence::Paste, false);
    addAction(menu, Act_PasteAsIs, tr("Paste &As Is"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), false);
    menu->addSeparator();
    addAction(menu, Act_SelectAll, tr("&Select All"), QKeySequence::SelectAll, false);
    addAction(menu, Act_DeselectAll, tr("Dese&lect All"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), false);
    addAction(menu, Act_Find, tr("&Find..."), QKeySequence::Find);
    menu->addSeparator();

    // The submenu is owned by the Edit menu and so is not added to m_menus. Its actions still go
    // into m_actions, so look-up by id does not depend on how deep a command sits.
    QMenu* remove = menu->addMenu(tr("Delete Sc&hedule"));
    addAction(remove, Act_RemoveAllSchedules, tr("Delete &All Schedules..."), QKeySequence());
    addAction(remove, Act_RemoveDateSpecificSchedules, tr("Delete &Date Schedules..."), QKeySequence());
    addAction(remove, Act_RemoveHolidaySchedules, tr("Delete &Holiday Schedules..."), QKeySequence());
    addAction(remove, Act_RemoveWeeklySchedules, tr("Delete Day of &Week Schedules..."), QKeySequence());
    addAction(remove, Act_RemoveDefaultSchedules, tr("Delete De&fault Schedules..."), QKeySequence());

    QAction* settings = addAction(menu, Act_Preferences, tr("Setti&ngs..."), QKeySequence::Preferences);
    settings->setMenuRole(QAction::PreferencesRole);
    connect(settings, &QAction::triggered, this,
        [this] {
        // KvConfig::instance() is asked for only when the timer fires, not when the menu is built
        // or the command triggered.
        QTimer::singleShot(MenuCloseDelay, this, [] { invokeByName(KvConfig::instance(), "openSettingsWindow"); });
    });
}

void KvMainWindow::createViewMenu()
{
    auto* menu = new QMenu(tr("View"));
    m_menus.append(menu);
    KvCalendarManager* manager = m_manager;
    // Without a manager the menu is built as if the date-specific schedules and the week view were
    // shown, so those two commands start disabled and the rest of their groups enabled.
    const DateInfoTypes shownKind = manager ? manager->calendarModelDateType() : DIT_Date;
    const ViewTypes shownView = manager ? manager->viewType() : View_Week;

    // QT_TR_NOOP only marks the strings for the translation tools; the translation itself happens
    // in the tr() call of the loop.
    const struct {
        Actions id;
        const char* text;
        int key;
        DateInfoTypes kind;
    } kinds[] = {
        { Act_DateView, QT_TR_NOOP("D&ate Specific"), Qt::Key_1, DIT_Date },
        { Act_HolidayView, QT_TR_NOOP("H&oliday"), Qt::Key_2, DIT_Holiday },
        { Act_DaysOfWeekView, QT_TR_NOOP("Day of Wee&k"), Qt::Key_3, DIT_DayOfWeek },
        { Act_DefaultView, QT_TR_NOOP("Defa&ult"), Qt::Key_4, DIT_Default },
    };
    // The command for the kind already shown is the disabled one. With DIT_Holiday shown, Holiday
    // is disabled and the other three enabled; when the manager then reports DIT_Default, Holiday
    // becomes enabled and Default disabled.
    for (const auto& kind : kinds) {
        QAction* action
            = addAction(menu, kind.id, tr(kind.text), QKeySequence(Qt::CTRL | kind.key), shownKind != kind.kind);
        // Copied into a local that the lambdas capture by value, because the table is gone by the
        // time they run.
        const DateInfoTypes type = kind.kind;
        if (manager) {
            // The manager is the context object, so the connection ends with it and the captured
            // pointer is not used after its destruction. The connection back has the action as
            // context and ends when either of the two goes.
            connect(action, &QAction::triggered, manager, [manager, type] { manager->changeCalendarModelContainer(type); });
            connect(manager, &KvCalendarManager::calendarModelDateTypeChanged, action,
                [action, type](DateInfoTypes shown) { action->setEnabled(shown != type); });
        }
    }
    menu->addSeparator();

    const struct {
        Actions id;
        const char* text;
        int key;
        ViewTypes view;
    } views[] = {
        { Act_Day, QT_TR_NOOP("&Day"), Qt::Key_8, View_Day },
        { Act_Week, QT_TR_NOOP("&Week"), Qt::Key_9, View_Week },
    };
    for (const auto& view : views) {
        QAction* action
            = addAction(menu, view.id, tr(view.text), QKeySequence(Qt::CTRL | view.key), shownView != view.view);
        const ViewTypes type = view.view;
        if (manager) {
            connect(action, &QAction::triggered, manager, [manager, type] { manager->changeView(type); });
            // Asks the manager instead of taking the view from the signal, so viewType() must
            // already return the new view when viewTypeChanged is emitted.
            connect(manager, &KvCalendarManager::viewTypeChanged, action,
                [manager, action, type] { action->setEnabled(manager->viewType() != type); });
        }
    }
    menu->addSeparator();

    const struct {
        Actions id;
        const char* text;
        QKeyCombination keys;
        // A member pointer lets the loop connect each row straight to its slot; the checked flag
        // that triggered carries is dropped because the slots take no argument.
        void (KvCalendarManager::*slot)();
    } moves[] = {
        { Act_MoveMainViewToPrevious, QT_TR_NOOP("&Previous in Main View"), Qt::CTRL | Qt::ALT | Qt::Key_Left,
            &KvCalendarManager::moveMainViewToPrevious },
        { Act_MoveMainViewToNext, QT_TR_NOOP("&Next in Main View"), Qt::CTRL | Qt::ALT | Qt::Key_Right,
            &KvCalendarManager::moveMainViewToNext },
        { Act_MoveMainViewToStart, QT_TR_NOOP("Go to &Start of Main View"),
            Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Left, &KvCalendarManager::jumpToStartOfMainView },
        { Act_MoveMainViewToEnd, QT_TR_NOOP("Go to &End of Main View"),
            Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Right, &KvCalendarManager::jumpToEndOfMainView },
        { Act_MoveMonthViewToPrevious, QT_TR_NOOP("P&revious in Month View"), Qt::CTRL | Qt::ALT | Qt::Key_Up,
            &KvCalendarManager::moveMonthViewToPrevious },
        { Act_MoveMonthViewToNext, QT_TR_NOOP("N&ext in Month View"), Qt::CTRL | Qt::ALT | Qt::Key_Down,
            &KvCalendarManager::moveMonthViewToNext },
        { Act_MoveMonthViewToStart, QT_TR_NOOP("Go to S&tart of Month View"),
            Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Up, &KvCalendarManager::jumpToStartOfMonthView },
        { Act_MoveMonthViewToEnd, QT_TR_NOOP("Go to En&d of Month View"),
            Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Down, &KvCalendarManager::jumpToEndOfMonthView },
    };
    QMenu* mainView = menu->addMenu(tr("&Main View"));
    QMenu* monthView = menu->addMenu(tr("Mo&nth View"));
    // The row's position picks the submenu: rows 0 to 3 go to Main View, rows 4 to 7 to Month
    // View. Act_MoveMainViewToEnd is row 3 and Act_MoveMonthViewToPrevious row 4, so adding,
    // removing or moving a main view row means adjusting the 4 below.
    int index = 0;
    for (const auto& move : moves) {
        QAction* action = addAction(index++ < 4 ? mainView : monthView, move.id, tr(move.text), QKeySequence(move.keys));
        if (manager)
            connect(action, &QAction::triggered, manager, move.slot);
    }
    menu->addSeparator();

    // The manager runs these two 200 ms after the trigger and enables them (setActions).
    QAction* effective = addAction(menu, Act_ShowEffectiveSchedule, tr("Show Effect&ive Schedule for This Date"), QKeySequence());
    effective->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    QAction* back = addAction(menu, Act_ReturnToOriginalSchedule, tr("&Return to Original Schedule View"), QKeySequence(), false);
    back->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    menu->addSeparator();

    QAction* action = addAction(menu, Act_MoveToFocusedDate, tr("&Go to Selected Date"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J));
    // A date reached by these commands is the one the edit commands act on, as after a press on it.
    if (manager) {
        // Qt calls slots in the order they were connected, so the move comes first and
        // actOnFocusedDate then works with its result. Keep the two connections in this order,
        // here and for Go to Today.
        connect(action, &QAction::triggered, manager, &KvCalendarManager::moveToFocusedDate);
        connect(action, &QAction::triggered, manager, &KvCalendarManager::actOnFocusedDate);
    }
    action = addAction(menu, Act_MoveToToday, tr("Go to &Today"), QKeySequence(Qt::CTRL | Qt::Key_T));
    if (manager) {
        connect(action, &QAction::triggered, manager, &KvCalendarManager::onMoveToToday);
        connect(action, &QAction::triggered, manager, &KvCalendarManager::actOnFocusedDate);
    }
    action = addAction(menu, Act_MoveTo, tr("Go to Dat&e..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    // geometry() is read at the trigger, so the dialog is given the window's current position and
    // size, not those at menu creation.
    if (manager)
        connect(action, &QAction::triggered, manager, [this, manager] { manager->showMoveToDateDialog(geometry()); });
    menu->addSeparator();

    // Enabled and run by the manager (setActions).
    addAction(menu, Act_MoveToSelectedTime, tr("Go to Se&lected Time"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), false);
    action = addAction(menu, Act_MoveToCurrentTime, tr("Go to &Current Time"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // The clock is read inside the lambda; passing the time from outside would fix it at the
    // moment the menu was built.
    if (manager)
        connect(action, &QAction::triggered, manager, [manager] { manager->moveToVerticalCenter(QTime::currentTime()); });
    menu->addSeparator();

    addAction(menu, Act_ToggleSideViewPosition, tr("Dock &Side View to Right"), QKeySequence());
    action = addAction(menu, Act_ToggleMainViewHorizontalFlickEnabled, tr("Horizontal &Flick Enabled"), QKeySequence());
    // A checkable action starts unchecked and flips its own state at each trigger, before
    // triggered is emitted.
    action->setCheckable(true);
}

void KvMainWindow::createWindowMenu()
{
    // Kept in a member as well as in m_menus, while the other menus are only locals of their
    // create functions.
    m_windowMenu = new QMenu(tr("Window"));
    m_menus.append(m_windowMenu);
    QAction* minimize = addAction(m_windowMenu, Act_MinWindow, tr("&Minimize"), QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(minimize, &QAction::triggered, this, &QWidget::showMinimized);
    QAction* fullScreen = addAction(m_windowMenu, Act_FullScreen, tr("Enter &Full Screen"), QKeySequence::FullScreen);
    // The state is read at each trigger, so the command also does the right thing when full screen
    // was entered or left by other means.
    connect(fullScreen, &QAction::triggered, this, [this] {
        if (isFullScreen())
            showNormal();
        else
            showFullScreen();
    });
    m_windowMenu->addSeparator();
    // Adds entries for the windows listed at this moment, below the separator; a window opened
    // later gets none from this loop.
    const QList<const KvMainWindow*> windows = KvWindowList::instance()->windows();
    for (const KvMainWindow* window : windows)
        addWindowMenuEntry(window);
}

void KvMainWindow::createHelpMenu()
{
    auto* menu = new QMenu(tr("Help"));
    m_menus.append(menu);
    QAction* manual = addAction(menu, Act_ReadManual, tr("&Read Manual..."), QKeySequence());
    // Queued for the same reason as New Schedule File: the manual opens once the trigger has
    // returned.
    connect(manual, &QAction::triggered, this, &KvMainWindow::showManual, Qt::QueuedConnection);
    QAction* about = addAction(menu, Act_About, tr("&About..."), QKeySequence());
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] {
        QTimer::singleShot(MenuCloseDelay, this, [this] {
            // A QWindow with a parent is embedded in it as a child, so the null parent keeps this
            // a top-level window, linked to the main window only as its transient parent.
            auto* view = new KvAboutView(nullptr);
            // Kept above this window; the X11 window manager learns the owner when the window is shown.
            view->setTransientParent(windowHandle());
            view->show();
        });
    });
}
