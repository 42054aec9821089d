/*
 * Holds the data folder behind a mutex and derives the holidays folder from it. The static
 * functions go through the one instance, and a data folder still unset is settled on the first
 * request for the path.
 */
#include "kvholidayconfig.h"

#include <QDir>
#include <QMutexLocker>

#include "kvpaths.h"

namespace KvHoliday {

namespace {
    constexpr char HolidaysFolder[] = "holidays";
} // namespace

Config::Config()
    : QObject(nullptr)
{
}

Config* Config::instance()
{
    // A function-local static is initialised once even when first calls race.
    static Config* const config = new Config;
    return config;
}

QString Config::holidaysDirPath()
{
    Config* config = instance();
    QString dataDir;
    {
        QMutexLocker locker(&config->m_mutex);
        dataDir = config->m_dirPath;
    }
    if (dataDir.isEmpty()) {
        // The lock above is released before this call because setDirPath takes the same
        // non-recursive mutex.
        setDirPath(QString());
        QMutexLocker locker(&config->m_mutex);
        dataDir = config->m_dirPath;
    }
    return QDir::cleanPath(QDir(dataDir).absoluteFilePath(QLatin1String(HolidaysFolder)));
}

void Config::setDirPath(const QString& path)
{
    QString dirPath = path;
    if (dirPath.isEmpty()) {
        dirPath = KvPaths::configDirPath();
        if (!QDir(dirPath).exists())
            KvPaths::ensureDir(dirPath);
    }

    Config* config = instance();
    {
        QMutexLocker locker(&config->m_mutex);
        if (config->m_dirPath == dirPath)
            return;
        config->m_dirPath = dirPath;
    }
    // Emitted after unlocking, so a directly connected slot may ask for the path again without
    // deadlock.
    emit config->dirPathChanged(dirPath);
}

} // namespace KvHoliday
