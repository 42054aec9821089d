#include "kvsingleinstanceplatform.h"

#include "kvpaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// The folder `name` in `base`, made when missing; an existing one that is not this user's private folder
// is left alone and a numbered sibling is tried.
QString ownFolderIn(const QString& base, const QString& name, QString* problem)
{
    const QString first = QDir(base).filePath(name);
    QString reason;
    for (int i = 0; i < OwnFolderCandidates; ++i) {
        const QString candidate = i == 0 ? first : first + QLatin1Char('.') + QString::number(i);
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
} // namespace

QString privateFolder(const QString& ownFolderName, QString* problem)
{
    QString reason;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/') && isPrivate(runtime, &reason))
        return QDir::cleanPath(QFile::decodeName(runtime));
    return ownFolderIn(KvPaths::temporaryFolder(), ownFolderName, problem);
}

QString serverName(const QString& folder, const QString& name, const QString& ownFolderName, QString* problem)
{
    const QString path = QDir(folder).filePath(name);
    // A socket address holds a path of at most 107 bytes, and Qt takes one byte less.
    if (QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path)) - 1)
        return path;
    // A long folder gets a short private one in /tmp instead, named after the long path so that the
    // processes sharing that folder (and its lock) meet there.
    const QByteArray hash
        = QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256).toHex();
    const QString shortFolder = ownFolderIn(QStringLiteral("/tmp"),
        ownFolderName + QLatin1Char('.') + QString::fromLatin1(hash.left(16)), problem);
    return shortFolder.isEmpty() ? QString() : QDir(shortFolder).filePath(name);
}

QByteArray serverFileIdentity(const QString& fullServerName)
{
    struct stat info = {};
    if (fullServerName.isEmpty() || ::lstat(QFile::encodeName(fullServerName).constData(), &info) != 0
        || !S_ISSOCK(info.st_mode))
        return QByteArray();
    return QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino));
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

bool closeForReading(qintptr socketDescriptor)
{
    // On a Unix stream socket a send after this fails with EPIPE, and the test for it and the queueing of
    // the data are one step in the kernel: a sender learns for sure whether its bytes will be read.
    return ::shutdown(int(socketDescriptor), SHUT_RD) == 0;
}
} // namespace KvSingleInstancePlatform
