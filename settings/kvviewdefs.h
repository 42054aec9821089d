#pragma once
// The QML singleton ViewDefs of the module OrvaCommon: the calendar view kinds of KvDefs::ViewTypes for the
// views, with the same names and values and nothing else.

#include "kvdefs.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class KvViewDefs : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewDefs)
    QML_SINGLETON

public:
    enum ViewTypes {
        View_Day = KvDefs::View_Day,
        View_Week = KvDefs::View_Week,
        View_Month = KvDefs::View_Month,
        View_Year = KvDefs::View_Year,
    };
    Q_ENUM(ViewTypes)

    explicit KvViewDefs(QObject* parent = nullptr);
};
