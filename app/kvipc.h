#pragma once
// The single-instance channel's codec: a request is one compact JSON object whose one member is named
// after the request code, framed as a QDataStream block (a 32-bit byte count and a byte array).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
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

// How long the first process holds a connection that has not delivered its whole frame before it drops it.
inline constexpr int SilentConnectionTime = 5000;
// How long a later start keeps trying to reach the first process. When silent connections take every
// place the first process may hold, a place frees only once they are dropped: the later start keeps trying
// clearly longer than that, and longer than a first process tries to listen again on a lost socket.
inline constexpr int ConnectTime = 2 * SilentConnectionTime + 2000;

// The compact JSON object { "<code>": data }.
QByteArray buildMessage(Request code, const QVariant& data);

// The request of a message, or NoRequest when it holds none. For OpenFiles `data` (when given) receives
// the paths as a QStringList; an OpenFiles member that is not an array of at most MaxPaths strings makes
// the whole message NoRequest.
Request parseMessage(const QByteArray& message, QVariant* data = nullptr);

// The frame carrying one message: block size (4 + L), message length L, the message bytes.
QByteArray buildFrame(const QByteArray& message);

// The request-100 messages that carry the paths, in order, at most MaxPaths to a message; one message
// with an empty list when there are no paths.
QList<QByteArray> buildOpenMessages(const QStringList& paths);

// The server's answer to a message it took, framed like a request: { "<code>": number of paths taken }.
// A message that is refused gets no answer; the connection is closed.
QByteArray buildReply(Request code, int pathCount);
// Whether `reply` is the answer that takes the whole of `message`.
bool isAcceptingReply(const QByteArray& reply, const QByteArray& message);

// The hand-over in two steps, so that a sender's verdict is what happens: a message with the member
// "confirm": true is answered as above but carried out only once the sender, having read the answer in
// time, sends the confirmation frame { "confirm": true } on the same connection; a connection that ends
// without it is dropped. A message without the member comes from a sender that reads nothing back and is
// carried out at once. Readers that know nothing of the member skip it, as every name that is no number.
inline constexpr char ConfirmMember[] = "confirm";
// `message` with the member added.
QByteArray askingConfirmation(const QByteArray& message);
bool asksConfirmation(const QByteArray& message);
QByteArray buildConfirmation();

// The per-user prefix shared by the lock file and the server name.
QString namePrefix();
// The folder of the lock file and the server's socket, one only this user can enter (see
// KvSingleInstancePlatform::privateFolder); empty, with the reason in `problem`, when there is none.
QString folder(QString* problem = nullptr);
// The local server's name (a socket file in that folder on Unix, or in a short folder of the user's own
// when that path would be too long for a socket); empty, with the reason in `problem`, when there is none.
QString serverName(QString* problem = nullptr);
// The lock file that decides which process is the first one; empty without the folder.
QString lockFilePath();

} // namespace KvIpc
