#include "kvpaths.h"

#include <QDir>
#include <QStandardPaths>

namespace KvPaths {

QString configDirPath()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return QDir::cleanPath(home + QStringLiteral("/AppData/Roaming/") + QLatin1String(MakerFolder)
                           + QLatin1Char('/') + QLatin1String(ProductFolder));
}

bool ensureDir(const QString& path)
{
    return QDir().mkpath(path);
}

} // namespace KvPaths
