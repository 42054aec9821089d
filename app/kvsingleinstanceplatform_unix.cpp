#include "kvsingleinstanceplatform.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KvSingleInstancePlatform {
QString userKey()
{
    return QStringLiteral("u%1").arg(qulonglong(::getuid()));
}

namespace {
// How many numbered siblings of the own folder are tried when others have taken the names before.
constexpr int OwnFolderCandidates = 10;

// A real folder (not a link to one) of this user that nobody else may read, write or enter.
bool isPrivate(const QByteArray& path, QString* problem)
{
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0) {
        *problem = QStringLiteral("%1: %2").arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        *problem = QStringLiteral("%1 is not a folder").arg(QFile::decodeName(path));
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        *problem = QStringLiteral("%1 belongs to user %2").arg(QFile::decodeName(path)).arg(qulonglong(info.st_uid));
        return false;
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        *problem = QStringLiteral("%1 is open to other users (mode %2)")
                       .arg(QFile::decodeName(path))
                       .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
        return false;
    }
    return true;
}
} // namespace

QString privateFolder(const QString& ownFolderName, QString* problem)
{
    QString reason;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/') && isPrivate(runtime, &reason))
        return QDir::cleanPath(QFile::decodeName(runtime));

    const QString base = QDir(QDir::tempPath()).filePath(ownFolderName);
    for (int i = 0; i < OwnFolderCandidates; ++i) {
        const QString candidate = i == 0 ? base : base + QLatin1Char('.') + QString::number(i);
        const QByteArray path = QFile::encodeName(candidate);
        if (::mkdir(path.constData(), 0700) == 0) {
            // mkdir's mode passes through the umask, which may take the owner's own rights away.
            ::chmod(path.constData(), 0700);
        } else if (errno != EEXIST) {
            reason = QStringLiteral("cannot make %1: %2").arg(candidate, QString::fromLocal8Bit(std::strerror(errno)));
            break;
        }
        if (isPrivate(path, &reason))
            return candidate;
    }
    if (problem)
        *problem = reason;
    return QString();
}

QString serverName(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

bool isPeerOfThisUser(qintptr socketDescriptor)
{
    struct ucred credentials = {};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof(credentials))
        return false;
    return credentials.uid == ::geteuid();
}
} // namespace KvSingleInstancePlatform
