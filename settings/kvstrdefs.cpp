/*
 * Implements the getters behind the KvStrDefs properties, one literal per getter. QStringLiteral
 * builds the string data at compile time, so a call neither allocates nor depends on the object's
 * state. The words are compared and stored as they are, so they are not passed through tr().
 */
#include "kvstrdefs.h"

KvStrDefs::KvStrDefs(QObject* parent)
    : QObject(parent)
{
}

QString KvStrDefs::Str_Param_Type() const
{
    // Parameter keys are case-sensitive when used in a Qt map or a script object: "Type" and
    // "type" are different keys.
    return QStringLiteral("Type");
}

QString KvStrDefs::Str_Param_Date() const
{
    return QStringLiteral("Date");
}

QString KvStrDefs::Str_Param_TimeInfo() const
{
    return QStringLiteral("TimeInfo");
}

QString KvStrDefs::Str_Param_FromMinutes() const
{
    return QStringLiteral("FromMinutes");
}

QString KvStrDefs::Str_Param_ToMinutes() const
{
    return QStringLiteral("ToMinutes");
}

QString KvStrDefs::Str_Param_Name() const
{
    return QStringLiteral("Name");
}

QString KvStrDefs::Str_Param_Url() const
{
    return QStringLiteral("Url");
}

QString KvStrDefs::Str_Param_IsDefault() const
{
    return QStringLiteral("IsDefault");
}

QString KvStrDefs::Str_Param_ViewType() const
{
    return QStringLiteral("ViewType");
}

QString KvStrDefs::Str_Param_FirstDayOfWeek() const
{
    return QStringLiteral("FirstDayOfWeek");
}

QString KvStrDefs::Str_Param_SideViewWidth() const
{
    return QStringLiteral("SideViewWidth");
}

QString KvStrDefs::Str_Param_SideViewCollapsed() const
{
    return QStringLiteral("SideViewCollapsed");
}

QString KvStrDefs::Str_Param_MonthViewWidth() const
{
    return QStringLiteral("MonthViewWidth");
}

QString KvStrDefs::Str_Param_MonthViewCollapsed() const
{
    return QStringLiteral("MonthViewCollapsed");
}

QString KvStrDefs::Str_Param_Extra() const
{
    return QStringLiteral("Extra");
}

QString KvStrDefs::Str_Param_MainViewHorizontalFlickEnabled() const
{
    return QStringLiteral("MainViewHorizontalFlickEnabled");
}

QString KvStrDefs::Str_Param_SideViewPosition() const
{
    return QStringLiteral("SideViewPosition");
}

QString KvStrDefs::Str_Format_Mime_TimeInfo() const
{
    // A clipboard format is found by its exact name, so the code that writes the data and the code
    // that reads it must use this same word.
    return QStringLiteral("application/tavik-timeinfo");
}

QString KvStrDefs::Str_Default_Schedule_File_Extention() const
{
    // The extension has no leading dot; code that builds a file name adds it.
    return QStringLiteral("orvad");
}

QString KvStrDefs::Str_Default_Schedule_File_Base_Name() const
{
    return QStringLiteral("schedule");
}

QString KvStrDefs::Str_Default_Schedule_File_Name() const
{
    // Written out in full rather than joined: "schedule", a dot and "orvad". A change to the base
    // name or the extension must be repeated here.
    return QStringLiteral("schedule.orvad");
}

QString KvStrDefs::Str_IconType_Unknown() const
{
    return QStringLiteral("");
}

QString KvStrDefs::Str_IconType_Warning() const
{
    // This and the following icon words equal those KvCommonUtils::iconTypeName returns; change
    // both together.
    return QStringLiteral("warning");
}

QString KvStrDefs::Str_IconType_Info() const
{
    return QStringLiteral("info");
}

QString KvStrDefs::Str_IconType_Question() const
{
    return QStringLiteral("question");
}

QString KvStrDefs::Str_IconType_QuestionOrange() const
{
    return QStringLiteral("question_orange");
}

QString KvStrDefs::Str_ItemId_SideView() const
{
    // View ids start in lower case, as QML requires of an id.
    return QStringLiteral("sideView");
}

QString KvStrDefs::Str_ItemId_MainView() const
{
    return QStringLiteral("mainView");
}

QString KvStrDefs::Str_ItemId_MonthView() const
{
    return QStringLiteral("monthView");
}
