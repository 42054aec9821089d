#pragma once
// The QML singleton KvTimeInfoDefs of the module OrvaCommon: the time slot kinds of KvDefs::TimeInfoTypes for
// the views, with the same names and values and nothing else.

#include "kvdefs.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class KvTimeInfoDefs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum TimeInfoTypes {
        TIT_Unknown = KvDefs::TIT_Unknown,
        TIT_Url = KvDefs::TIT_Url,
        TIT_Trigger = KvDefs::TIT_Trigger,
        TIT_Info = KvDefs::TIT_Info,
    };
    Q_ENUM(TimeInfoTypes)

    explicit KvTimeInfoDefs(QObject* parent = nullptr);
};
