/*
 * Constructor only: it hands the optional parent on to QObject.
 */
#include "kvdateinfodefs.h"

KvDateInfoDefs::KvDateInfoDefs(QObject* parent)
    : QObject(parent)
{
}
