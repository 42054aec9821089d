#pragma once
// The single-instance channel's codec: a request is one compact JSON object whose one member is named
// after the request code, framed as a QDataStream block (a 32-bit byte count and a byte array).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>

namespace KvIpc {
Q_NAMESPACE

enum Request {
    NoRequest = 0,
    OpenFiles = 100, // data: the list of schedule file paths
    Reserved200 = 200, // accepted and passed on; nothing sends or acts on it
    Reserved900 = 900, // the same as 200
};
Q_ENUM_NS(Request)

// QDataStream::Qt_6_7; Qt 6.4 has no enumerator for it, and the bytes are the same for what we write.
inline constexpr int StreamVersion = 22;
// A frame's block (everything after the block size) larger than this is refused.
inline constexpr qint32 MaxBlockSize = 1024 * 1024;
// A request 100 with more paths than this is refused.
inline constexpr int MaxPaths = 64;

// The compact JSON object { "<code>": data }.
QByteArray buildMessage(Request code, const QVariant& data);

// The request of a message, or NoRequest when it holds none. For OpenFiles `data` (when given) receives
// the paths as a QStringList; an OpenFiles member that is not an array of at most MaxPaths strings makes
// the whole message NoRequest.
Request parseMessage(const QByteArray& message, QVariant* data = nullptr);

// The frame carrying one message: block size (4 + L), message length L, the message bytes.
QByteArray buildFrame(const QByteArray& message);

// The per-user prefix shared by the lock file and the server name.
QString namePrefix();
// The local server's name (a socket file in the temporary folder on Unix).
QString serverName();
// The lock file that decides which process is the first one.
QString lockFilePath();

} // namespace KvIpc
