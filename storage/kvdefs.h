/*
 * Puts the program's enums into one namespace with its own meta-object, so that Qt can look the
 * registered enumerators up by name and QML can read them. Two styles of numbering are mixed here.
 * DateInfoTypes and MessageType give each named kind its own bit, so several can be held in one
 * number, while the other enums hold one value at a time and must not be OR-ed. In each enum but
 * Actions, Params and ViewTypes, zero stands for the unknown or undefined case.
 */
#pragma once
// The shared vocabulary of the whole program: kinds of day, schedule kinds, slot kinds, trigger kinds,
// view kinds, message kinds, parameter ids, menu command ids and dialog icons. The numbers are stored
// in files and compared by the views, so they never change.

#include <QObject>

namespace KvDefs {
// Gives the namespace the staticMetaObject that the Q_ENUM_NS lines add to and that the QML
// registration passes on.
Q_NAMESPACE

enum DateInfoTypes {
    // One bit per kind, so a mask can select several: DIT_Date | DIT_Holiday is 17. DIT_All is 1 +
    // 8 + 16 + 32 + 128 = 185.
    DIT_Unknown = 0,
    DIT_Date = 1,
    DIT_DayOfWeek = 8,
    DIT_Holiday = 16,
    DIT_Default = 32,
    DIT_UserDefined = 128,
    DIT_All = DIT_Date | DIT_DayOfWeek | DIT_Holiday | DIT_Default | DIT_UserDefined,
};
Q_ENUM_NS(DateInfoTypes)

enum ScheduleTypes {
    // Counts up from 0, unlike the bits above: a holiday is 4 here but 16 in DateInfoTypes, so the
    // two enums can't be cast into each other.
    SCT_Unknown = 0,
    SCT_Blank,
    SCT_Date,
    SCT_DayOfWeek,
    SCT_Holiday,
    SCT_Default,
    SCT_UserDefined,
};
Q_ENUM_NS(ScheduleTypes)

enum TimeInfoTypes {
    TIT_Unknown = 0,
    TIT_Url = 1,
    TIT_Trigger = 2,
    TIT_Info = 3,
};
Q_ENUM_NS(TimeInfoTypes)

enum TriggerTypes {
    // A new kind also needs an entry in presetTable, triggerTypeFromNumber and typeToString of
    // KvExecutableInfo; without them it is read back from JSON as TRG_Undefined.
    TRG_Undefined = 0,
    TRG_Shutdown = 1,
    TRG_Restart = 2,
    TRG_Hibernate = 3,
    TRG_Suspend = 4,
    TRG_UserDefined = 127,
};
Q_ENUM_NS(TriggerTypes)

enum ViewTypes {
    View_Day = 0,
    View_Week = 1,
    View_Month = 2,
    View_Year = 3,
};
Q_ENUM_NS(ViewTypes)

enum MessageType {
    MSG_Unknown = 0,
    MSG_Critical = 1,
    MSG_Warning = 2,
    MSG_Notice = 4,
    MSG_Info = 8,
    MSG_Question = 16,
    MSG_Strong = 32,
};
Q_ENUM_NS(MessageType)
Q_DECLARE_FLAGS(MessageTypes, MessageType)
Q_FLAG_NS(MessageTypes)

enum Params {
    Param_Date = 0,
    Param_TimeInfo,
    Param_FromMinutes,
    Param_ToMinutes,
    Param_Name,
    Param_Url,
};
Q_ENUM_NS(Params)

enum Actions {
    // Numbered by position, so a new command goes at the end; one put in the middle would shift
    // each number after it.
    Act_NewScheduleFile = 0,
    Act_OpenFile,
    Act_OpenFileWithNewWindow,
    Act_OpenDefaultSchdule,
    Act_openDefautlScheduleWithNewWindow,
    Act_SaveFile,
    Act_SaveFileAs,
    Act_Close,
    Act_AddTimeSchedule,
    Act_RunOrvalume,
    Act_EditTimeSchedule, // 10
    Act_Remove,
    Act_Undo,
    Act_Redo,
    Act_Cut,
    Act_Copy,
    Act_Paste,
    Act_PasteAsIs,
    Act_SelectAll,
    Act_DeselectAll,
    Act_Preferences, // 20
    Act_Quit,
    Act_Day,
    Act_Week,
    Act_Next,
    Act_Previous,
    Act_MoveToToday,
    Act_MoveTo,
    Act_MoveToCurrentTime,
    Act_MoveToSelectedTime,
    Act_MoveToFocusedDate, // 30
    Act_MoveMainViewToNext,
    Act_MoveMainViewToPrevious,
    Act_MoveMonthViewToNext,
    Act_MoveMonthViewToPrevious,
    Act_MoveMainViewToStart,
    Act_MoveMainViewToEnd,
    Act_MoveMonthViewToStart,
    Act_MoveMonthViewToEnd,
    Act_ReadManual,
    Act_About, // 40
    Act_NewWindow,
    Act_MinWindow,
    Act_MaxWindow,
    Act_FullScreen,
    Act_Edit,
    Act_New,
    Act_Add,
    Act_MoveUp,
    Act_MoveDown,
    Act_MoveToTop, // 50
    Act_MoveToBottom,
    Act_AddTrigger,
    Act_ToggleSideViewPosition,
    Act_ToggleMainViewHorizontalFlickEnabled,
    Act_DateView,
    Act_HolidayView,
    Act_DaysOfWeekView,
    Act_DefaultView,
    Act_ShowFilePath,
    Act_RemoveAllSchedules, // 60
    Act_RemoveDateSpecificSchedules,
    Act_RemoveWeeklySchedules,
    Act_RemoveHolidaySchedules,
    Act_RemoveDefaultSchedules,
    Act_Find,
    Act_ShowEffectiveSchedule,
    Act_ReturnToOriginalSchedule,
    Act_CheckStoredSchedule, // 68
};
Q_ENUM_NS(Actions)

// Not registered with the meta-object system: it only travels as an argument of dialog requests.
enum IconType {
    ICT_Unknown = 0,
    ICT_Warning = 1,
    ICT_Info = 2,
    ICT_Question = 3,
    ICT_QuestionOrange = 4,
};

} // namespace KvDefs

// Lets two MessageType values be OR-ed into a MessageTypes; without it the result would be a plain
// int.
Q_DECLARE_OPERATORS_FOR_FLAGS(KvDefs::MessageTypes)
