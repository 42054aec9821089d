/*
 * Holds just the constructor; the command ids live in the header.
 */
#include "kvmenudefs.h"

KvMenuDefs::KvMenuDefs(QObject* parent)
    : QObject(parent)
{
}
