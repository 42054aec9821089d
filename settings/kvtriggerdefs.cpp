/*
 * Forwards the parent; the trigger values are compile-time constants.
 */
#include "kvtriggerdefs.h"

KvTriggerDefs::KvTriggerDefs(QObject* parent)
    : QObject(parent)
{
}
