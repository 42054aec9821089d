/*
 * Works out where the program keeps its settings and temporary files, and creates folders and
 * files that only their owner can use. configDirPath only builds a path, so a caller that needs
 * the folder passes it to ensureDir. Both creating functions accept what already exists and cope
 * with another process creating the same thing at the same moment.
 */
#include "kvpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace KvPaths {

namespace {
constexpr QFile::Permissions PrivateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions PrivateFile = QFile::ReadOwner | QFile::WriteOwner;
// Group and other rights together, used as a mask to test for them and to remove them.
constexpr QFile::Permissions OpenToOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
} // namespace

QString configDirPath()
{
    // The same layout below the home folder is used on every platform.
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return QDir::cleanPath(home + QStringLiteral("/AppData/Roaming/") + QLatin1String(MakerFolder)
                           + QLatin1Char('/') + QLatin1String(ProductFolder));
}

bool ensureDir(const QString& path)
{
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    // Climbs to the nearest existing folder and lists the missing ones parent first, as mkdir
    // makes one level at a time. With only /a present, /a/b/c gives /a/b, then /a/b/c.
    for (QString level = target; !QFileInfo::exists(level); level = QFileInfo(level).path()) {
        missing.prepend(level);
        // A root is its own parent, so the climb would never end there.
        if (QFileInfo(level).path() == level)
            break;
    }
    for (const QString& level : std::as_const(missing)) {
        // Another process may make the same folder at the same time.
        if (!QDir().mkdir(level) && !QFileInfo(level).isDir())
            return false;
        QFile::setPermissions(level, PrivateFolder);
    }
    const QFileInfo folder(target);
    if (!folder.isDir())
        return false;
    // A folder that was already there loses only the rights of others, so 0755 becomes 0700. Its
    // parents and symbolic links are left alone, and a failed change doesn't alter the result.
    if (missing.isEmpty() && !folder.isSymLink() && (folder.permissions() & OpenToOthers))
        QFile::setPermissions(target, folder.permissions() & ~OpenToOthers);
    return true;
}

bool makePrivateFile(const QString& path)
{
    QFile file(path);
    // An existing file keeps its content and its permissions.
    if (file.exists())
        return true;
    // NewOnly refuses to open a file that has appeared since the check, so its content is not
    // truncated; that case still counts as success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, PrivateFile))
        return file.exists();
    // The mode given to open passes through the umask; only the owner's own rights may be missing.
    return file.setPermissions(PrivateFile);
}

QString temporaryFolder()
{
#ifdef Q_OS_WIN
    return QDir::tempPath();
#else
    const QString fallback = QStringLiteral("/tmp");
    const QString variable = qEnvironmentVariable("TMPDIR");
    // Qt would make a relative one absolute against the working folder.
    if (!variable.isEmpty() && !QDir::isAbsolutePath(variable))
        return fallback;
    const QString temp = QDir::tempPath();
    return temp.isEmpty() || !QDir::isAbsolutePath(temp) ? fallback : temp;
#endif
}

} // namespace KvPaths
