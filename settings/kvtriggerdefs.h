#pragma once
// The QML singleton KvTriggerDefs of the module OrvaCommon: the trigger kinds of KvDefs::TriggerTypes for the
// views, with the same names and values and nothing else.

#include "kvdefs.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class KvTriggerDefs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum TriggerTypes {
        TRG_Undefined = KvDefs::TRG_Undefined,
        TRG_Shutdown = KvDefs::TRG_Shutdown,
        TRG_Restart = KvDefs::TRG_Restart,
        TRG_Hibernate = KvDefs::TRG_Hibernate,
        TRG_Suspend = KvDefs::TRG_Suspend,
        TRG_UserDefined = KvDefs::TRG_UserDefined,
    };
    Q_ENUM(TriggerTypes)

    explicit KvTriggerDefs(QObject* parent = nullptr);
};
