#pragma once
// The QML singleton DateInfoDefs of the module OrvaCommon: the kinds of day of KvDefs::DateInfoTypes for the
// views, with the same names and values and nothing else.

#include "kvdefs.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class KvDateInfoDefs : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DateInfoDefs)
    QML_SINGLETON

public:
    enum DateInfoTypes {
        DIT_Unknown = KvDefs::DIT_Unknown,
        DIT_Date = KvDefs::DIT_Date,
        DIT_DayOfWeek = KvDefs::DIT_DayOfWeek,
        DIT_Holiday = KvDefs::DIT_Holiday,
        DIT_Default = KvDefs::DIT_Default,
        DIT_UserDefined = KvDefs::DIT_UserDefined,
        DIT_All = KvDefs::DIT_All,
    };
    Q_ENUM(DateInfoTypes)

    explicit KvDateInfoDefs(QObject* parent = nullptr);
};
