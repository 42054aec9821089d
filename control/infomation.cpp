/*
 * Passes the parent to QObject and adds nothing of its own.
 */
#include "infomation.h"

namespace KorvantaControl {

Infomation::Infomation(QObject* parent)
    : QObject(parent)
{
}

} // namespace KorvantaControl
