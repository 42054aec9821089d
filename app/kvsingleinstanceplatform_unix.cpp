#include "kvsingleinstanceplatform.h"

#include <unistd.h>

namespace KvSingleInstancePlatform {
QString userKey()
{
    return QStringLiteral("u%1").arg(qulonglong(::getuid()));
}
} // namespace KvSingleInstancePlatform
