// The data folders the slot editor starts from.
#include "kvcalendarmanager.h"

#include <QFileInfo>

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
