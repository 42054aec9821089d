/*
 * The constructor is all there is; the enum needs no code.
 */
#include "kvtimeinfodefs.h"

KvTimeInfoDefs::KvTimeInfoDefs(QObject* parent)
    : QObject(parent)
{
}
