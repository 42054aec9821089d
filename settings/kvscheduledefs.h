#pragma once
// The QML singleton ScheduleDefs of the module OrvaCommon: the schedule kinds of KvDefs::ScheduleTypes for
// the views, with the same names and values and nothing else.

#include "kvdefs.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class KvScheduleDefs : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScheduleDefs)
    QML_SINGLETON

public:
    enum ScheduleTypes {
        SCT_Unknown = KvDefs::SCT_Unknown,
        SCT_Blank = KvDefs::SCT_Blank,
        SCT_Date = KvDefs::SCT_Date,
        SCT_DayOfWeek = KvDefs::SCT_DayOfWeek,
        SCT_Holiday = KvDefs::SCT_Holiday,
        SCT_Default = KvDefs::SCT_Default,
        SCT_UserDefined = KvDefs::SCT_UserDefined,
    };
    Q_ENUM(ScheduleTypes)

    explicit KvScheduleDefs(QObject* parent = nullptr);
};
