/*
 * Constructs the stateless QObject through which QML reads the enum.
 */
#include "kvscheduledefs.h"

KvScheduleDefs::KvScheduleDefs(QObject* parent)
    : QObject(parent)
{
}
