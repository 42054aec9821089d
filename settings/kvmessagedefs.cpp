/*
 * Only builds the QObject base; the object carries no state.
 */
#include "kvmessagedefs.h"

KvMessageDefs::KvMessageDefs(QObject* parent)
    : QObject(parent)
{
}
