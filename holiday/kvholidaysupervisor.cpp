/*
 * Creates the manager on first demand as a child of the supervisor, so both end together and
 * callers never delete it.
 */
#include "kvholidaysupervisor.h"

#include <QQmlEngine>

#include "kvholidaymanager.h"

namespace KvHoliday {

KvHolidaySupervisor::KvHolidaySupervisor(QObject* parent)
    : QObject(parent)
{
}

KvHolidaySupervisor::~KvHolidaySupervisor() = default;

Manager* KvHolidaySupervisor::manager(QQuickItem* item)
{
    if (!m_manager)
        m_manager = new Manager(item, this);
    return m_manager;
}

} // namespace KvHoliday
