/*
 * Offers QML a set of fixed words as read-only properties, each served by a const getter of the
 * same name. Views read a property, while C++ code calls the getter, so both sides share one
 * spelling of the word. Unlike the enum holders next to it, this type is registered without
 * QML_SINGLETON: a document creates an instance and reads the words through that instance's id.
 * The instances hold no data of their own, so it makes no difference which one is asked.
 */
#pragma once
// The QML type KvStrDefs of the module OrvaCommon: the shared constant words (parameter keys, the
// clipboard format of time slots, the default schedule file name, dialog icon names and view ids).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A new word needs three matching parts: the property here, the getter declared below and its
// literal in the source file. CONSTANT promises that the value stays the same for the object's
// life, so bindings read it without a change signal; a getter whose result could vary would leave
// them stale.
class KvStrDefs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString Str_Param_Type READ Str_Param_Type CONSTANT)
    Q_PROPERTY(QString Str_Param_Date READ Str_Param_Date CONSTANT)
    Q_PROPERTY(QString Str_Param_TimeInfo READ Str_Param_TimeInfo CONSTANT)
    Q_PROPERTY(QString Str_Param_FromMinutes READ Str_Param_FromMinutes CONSTANT)
    Q_PROPERTY(QString Str_Param_ToMinutes READ Str_Param_ToMinutes CONSTANT)
    Q_PROPERTY(QString Str_Param_Name READ Str_Param_Name CONSTANT)
    Q_PROPERTY(QString Str_Param_Url READ Str_Param_Url CONSTANT)
    Q_PROPERTY(QString Str_Param_IsDefault READ Str_Param_IsDefault CONSTANT)
    Q_PROPERTY(QString Str_Param_ViewType READ Str_Param_ViewType CONSTANT)
    Q_PROPERTY(QString Str_Param_FirstDayOfWeek READ Str_Param_FirstDayOfWeek CONSTANT)
    Q_PROPERTY(QString Str_Param_SideViewWidth READ Str_Param_SideViewWidth CONSTANT)
    Q_PROPERTY(QString Str_Param_SideViewCollapsed READ Str_Param_SideViewCollapsed CONSTANT)
    Q_PROPERTY(QString Str_Param_MonthViewWidth READ Str_Param_MonthViewWidth CONSTANT)
    Q_PROPERTY(QString Str_Param_MonthViewCollapsed READ Str_Param_MonthViewCollapsed CONSTANT)
    Q_PROPERTY(QString Str_Param_Extra READ Str_Param_Extra CONSTANT)
    Q_PROPERTY(QString Str_Param_MainViewHorizontalFlickEnabled READ Str_Param_MainViewHorizontalFlickEnabled
            CONSTANT)
    Q_PROPERTY(QString Str_Param_SideViewPosition READ Str_Param_SideViewPosition CONSTANT)
    Q_PROPERTY(QString Str_Format_Mime_TimeInfo READ Str_Format_Mime_TimeInfo CONSTANT)
    Q_PROPERTY(QString Str_Default_Schedule_File_Extention READ Str_Default_Schedule_File_Extention CONSTANT)
    Q_PROPERTY(QString Str_Default_Schedule_File_Base_Name READ Str_Default_Schedule_File_Base_Name CONSTANT)
    Q_PROPERTY(QString Str_Default_Schedule_File_Name READ Str_Default_Schedule_File_Name CONSTANT)
    Q_PROPERTY(QString Str_IconType_Unknown READ Str_IconType_Unknown CONSTANT)
    Q_PROPERTY(QString Str_IconType_Warning READ Str_IconType_Warning CONSTANT)
    Q_PROPERTY(QString Str_IconType_Info READ Str_IconType_Info CONSTANT)
    Q_PROPERTY(QString Str_IconType_Question READ Str_IconType_Question CONSTANT)
    Q_PROPERTY(QString Str_IconType_QuestionOrange READ Str_IconType_QuestionOrange CONSTANT)
    Q_PROPERTY(QString Str_ItemId_SideView READ Str_ItemId_SideView CONSTANT)
    Q_PROPERTY(QString Str_ItemId_MainView READ Str_ItemId_MainView CONSTANT)
    Q_PROPERTY(QString Str_ItemId_MonthView READ Str_ItemId_MonthView CONSTANT)

public:
    // The default argument is needed because QML creates the object without passing any.
    explicit KvStrDefs(QObject* parent = nullptr);

    // The getters are neither slots nor invokable, so QML reaches them only through the
    // properties: it reads Str_Param_Type without parentheses, whereas C++ calls Str_Param_Type().
    QString Str_Param_Type() const;
    QString Str_Param_Date() const;
    QString Str_Param_TimeInfo() const;
    QString Str_Param_FromMinutes() const;
    QString Str_Param_ToMinutes() const;
    QString Str_Param_Name() const;
    QString Str_Param_Url() const;
    QString Str_Param_IsDefault() const;
    QString Str_Param_ViewType() const;
    QString Str_Param_FirstDayOfWeek() const;
    QString Str_Param_SideViewWidth() const;
    QString Str_Param_SideViewCollapsed() const;
    QString Str_Param_MonthViewWidth() const;
    QString Str_Param_MonthViewCollapsed() const;
    QString Str_Param_Extra() const;
    QString Str_Param_MainViewHorizontalFlickEnabled() const;
    QString Str_Param_SideViewPosition() const;
    QString Str_Format_Mime_TimeInfo() const;
    // The spelling belongs to the interface: the property, this getter and the QML code that reads
    // it must agree letter for letter.
    QString Str_Default_Schedule_File_Extention() const;
    QString Str_Default_Schedule_File_Base_Name() const;
    QString Str_Default_Schedule_File_Name() const;
    QString Str_IconType_Unknown() const;
    QString Str_IconType_Warning() const;
    QString Str_IconType_Info() const;
    QString Str_IconType_Question() const;
    QString Str_IconType_QuestionOrange() const;
    QString Str_ItemId_SideView() const;
    QString Str_ItemId_MainView() const;
    QString Str_ItemId_MonthView() const;
};
