// The data folders the slot editor starts from.
#include "kvcalendarmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString KvCalendarManager::defaultDataFolderPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString KvCalendarManager::removePrefix(const QString& str, const QString& prefix, bool ignoreCase)
{
    QString result = ignoreCase ? str.toLower() : str;
    const QString start = ignoreCase ? prefix.toLower() : prefix;
    if (result.startsWith(start))
        result.remove(0, start.size());
    return result;
}

QString KvCalendarManager::correctDataFolderPath(const QString& path) const
{
    // Only the URL scheme is compared without case: folder names keep their letters, since file names are
    // case-sensitive wherever the folder is checked or opened.
    QString folder = path.isEmpty() ? defaultDataFolderPath() : path;
    const QString scheme = QStringLiteral("file://");
    if (folder.startsWith(scheme, Qt::CaseInsensitive))
        folder.remove(0, scheme.size());
    return QFileInfo(folder).isDir() ? folder : defaultDataFolderPath();
}
