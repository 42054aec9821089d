/*
 * Supplies the constructor; the view kinds come from the header.
 */
#include "kvviewdefs.h"

KvViewDefs::KvViewDefs(QObject* parent)
    : QObject(parent)
{
}
