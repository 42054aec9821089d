/*
 * Gives QML the menu command ids as compile-time copies: each enumerator takes its number from the
 * KvDefs entry of the same name. A view that passes MenuDefs.Act_Copy therefore passes the same
 * integer that C++ code knows as KvDefs::Act_Copy, with no table or conversion at run time. The
 * class has no state and no behaviour of its own. A command added to KvDefs reaches the views only
 * once it is listed here too; until then the name reads as undefined in QML.
 */
#pragma once
// The QML singleton MenuDefs of the module OrvaCommon: the menu command ids of KvDefs::Actions for the views,
// with the same names and values and nothing else.

#include "kvdefs.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The QML engine creates the singleton itself, one instance per engine, so the constructor must
// stay callable without arguments.
class KvMenuDefs : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MenuDefs)
    QML_SINGLETON

public:
    // No number is written out here, so renumbering KvDefs::Actions needs only a recompile. QML
    // accepts enumerator names only with a capital first letter, which the Act_ prefix provides.
    enum Actions {
        Act_NewScheduleFile = KvDefs::Act_NewScheduleFile,
        Act_OpenFile = KvDefs::Act_OpenFile,
        Act_OpenFileWithNewWindow = KvDefs::Act_OpenFileWithNewWindow,
        // QML finds an id by its exact spelling at run time. Renaming an entry here breaks the
        // views that use it without a C++ compile error, so this name and the next must match
        // their uses letter for letter.
        Act_OpenDefaultSchdule = KvDefs::Act_OpenDefaultSchdule,
        Act_openDefautlScheduleWithNewWindow = KvDefs::Act_openDefautlScheduleWithNewWindow,
        Act_SaveFile = KvDefs::Act_SaveFile,
        Act_SaveFileAs = KvDefs::Act_SaveFileAs,
        Act_Close = KvDefs::Act_Close,
        Act_AddTimeSchedule = KvDefs::Act_AddTimeSchedule,
        Act_RunOrvalume = KvDefs::Act_RunOrvalume,
        Act_EditTimeSchedule = KvDefs::Act_EditTimeSchedule,
        Act_Remove = KvDefs::Act_Remove,
        Act_Undo = KvDefs::Act_Undo,
        Act_Redo = KvDefs::Act_Redo,
        Act_Cut = KvDefs::Act_Cut,
        Act_Copy = KvDefs::Act_Copy,
        Act_Paste = KvDefs::Act_Paste,
        Act_PasteAsIs = KvDefs::Act_PasteAsIs,
        Act_SelectAll = KvDefs::Act_SelectAll,
        Act_DeselectAll = KvDefs::Act_DeselectAll,
        Act_Preferences = KvDefs::Act_Preferences,
        Act_Quit = KvDefs::Act_Quit,
        Act_Day = KvDefs::Act_Day,
        Act_Week = KvDefs::Act_Week,
        Act_Next = KvDefs::Act_Next,
        Act_Previous = KvDefs::Act_Previous,
        Act_MoveToToday = KvDefs::Act_MoveToToday,
        Act_MoveTo = KvDefs::Act_MoveTo,
        Act_MoveToCurrentTime = KvDefs::Act_MoveToCurrentTime,
        Act_MoveToSelectedTime = KvDefs::Act_MoveToSelectedTime,
        Act_MoveToFocusedDate = KvDefs::Act_MoveToFocusedDate,
        Act_MoveMainViewToNext = KvDefs::Act_MoveMainViewToNext,
        Act_MoveMainViewToPrevious = KvDefs::Act_MoveMainViewToPrevious,
        Act_MoveMonthViewToNext = KvDefs::Act_MoveMonthViewToNext,
        Act_MoveMonthViewToPrevious = KvDefs::Act_MoveMonthViewToPrevious,
        Act_MoveMainViewToStart = KvDefs::Act_MoveMainViewToStart,
        Act_MoveMainViewToEnd = KvDefs::Act_MoveMainViewToEnd,
        Act_MoveMonthViewToStart = KvDefs::Act_MoveMonthViewToStart,
        Act_MoveMonthViewToEnd = KvDefs::Act_MoveMonthViewToEnd,
        Act_ReadManual = KvDefs::Act_ReadManual,
        Act_About = KvDefs::Act_About,
        Act_NewWindow = KvDefs::Act_NewWindow,
        Act_MinWindow = KvDefs::Act_MinWindow,
        Act_MaxWindow = KvDefs::Act_MaxWindow,
        Act_FullScreen = KvDefs::Act_FullScreen,
        Act_Edit = KvDefs::Act_Edit,
        Act_New = KvDefs::Act_New,
        Act_Add = KvDefs::Act_Add,
        Act_MoveUp = KvDefs::Act_MoveUp,
        Act_MoveDown = KvDefs::Act_MoveDown,
        Act_MoveToTop = KvDefs::Act_MoveToTop,
        Act_MoveToBottom = KvDefs::Act_MoveToBottom,
        Act_AddTrigger = KvDefs::Act_AddTrigger,
        Act_ToggleSideViewPosition = KvDefs::Act_ToggleSideViewPosition,
        Act_ToggleMainViewHorizontalFlickEnabled = KvDefs::Act_ToggleMainViewHorizontalFlickEnabled,
        Act_DateView = KvDefs::Act_DateView,
        Act_HolidayView = KvDefs::Act_HolidayView,
        Act_DaysOfWeekView = KvDefs::Act_DaysOfWeekView,
        Act_DefaultView = KvDefs::Act_DefaultView,
        Act_ShowFilePath = KvDefs::Act_ShowFilePath,
        Act_RemoveAllSchedules = KvDefs::Act_RemoveAllSchedules,
        Act_RemoveDateSpecificSchedules = KvDefs::Act_RemoveDateSpecificSchedules,
        Act_RemoveWeeklySchedules = KvDefs::Act_RemoveWeeklySchedules,
        Act_RemoveHolidaySchedules = KvDefs::Act_RemoveHolidaySchedules,
        Act_RemoveDefaultSchedules = KvDefs::Act_RemoveDefaultSchedules,
        Act_Find = KvDefs::Act_Find,
        Act_ShowEffectiveSchedule = KvDefs::Act_ShowEffectiveSchedule,
        Act_ReturnToOriginalSchedule = KvDefs::Act_ReturnToOriginalSchedule,
        Act_CheckStoredSchedule = KvDefs::Act_CheckStoredSchedule,
    };
    // Puts the names and values into the meta-object, where QML looks them up. Without it the enum
    // would still compile, but MenuDefs.Act_Undo would be undefined in the views.
    Q_ENUM(Actions)

    explicit KvMenuDefs(QObject* parent = nullptr);
};
