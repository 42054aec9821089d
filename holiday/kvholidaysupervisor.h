#pragma once
// The QML singleton HolidaySupervisor of the module KvHoliday: hands every page of one QML engine
// the same KvHoliday::Manager, made by the first page that asks.

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace KvHoliday {

class Manager;

class KvHolidaySupervisor : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(HolidaySupervisor)
    QML_SINGLETON

public:
    explicit KvHolidaySupervisor(QObject* parent = nullptr);
    ~KvHolidaySupervisor() override;

    // The engine's manager; the first call makes it for `item` (the calling page's root item), later
    // calls ignore their argument.
    Q_INVOKABLE KvHoliday::Manager* manager(QQuickItem* item = nullptr);

private:
    Manager* m_manager = nullptr;
};

} // namespace KvHoliday
