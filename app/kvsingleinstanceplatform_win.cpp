#include "kvsingleinstanceplatform.h"

#include "kvpaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QString>

#include <windows.h>

namespace KvSingleInstancePlatform {
QString userKey()
{
    wchar_t name[257] = {};
    DWORD size = 257;
    if (!::GetUserNameW(name, &size))
        return QStringLiteral("user");
    // A hash keeps the key to safe characters whatever the account name holds.
    const QByteArray hash
        = QCryptographicHash::hash(QString::fromWCharArray(name).toLower().toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(hash.toHex().left(16));
}

// The temporary folder lies in the user's own profile; the pipe is opened to this user only.
QString privateFolder(const QString&, QString*)
{
    return KvPaths::temporaryFolder();
}

QString serverName(const QString&, const QString& name, const QString&, QString*)
{
    return name;
}

QByteArray serverFileIdentity(const QString&)
{
    return QByteArrayLiteral("pipe");
}

bool isPeerOfThisUser(qintptr)
{
    return true;
}

bool closeForReading(qintptr)
{
    return false;
}
} // namespace KvSingleInstancePlatform
