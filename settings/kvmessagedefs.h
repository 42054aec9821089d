#pragma once
// The QML singleton MessageDefs of the module OrvaCommon: the message kinds of KvDefs::MessageType for the
// views, with the same names and values and nothing else.

#include "kvdefs.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class KvMessageDefs : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MessageDefs)
    QML_SINGLETON

public:
    enum MessageType {
        MSG_Unknown = KvDefs::MSG_Unknown,
        MSG_Critical = KvDefs::MSG_Critical,
        MSG_Warning = KvDefs::MSG_Warning,
        MSG_Notice = KvDefs::MSG_Notice,
        MSG_Info = KvDefs::MSG_Info,
        MSG_Question = KvDefs::MSG_Question,
        MSG_Strong = KvDefs::MSG_Strong,
    };
    Q_ENUM(MessageType)

    explicit KvMessageDefs(QObject* parent = nullptr);
};
