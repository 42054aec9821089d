/*
 * Builds and reads the JSON messages that pass between a later start and the first process, and
 * names the folder, socket and lock file where they meet. A sender splits its paths into messages,
 * may add the confirmation member, frames each one and checks the reply against what it sent. The
 * receiver gets the request back through parseMessage, which is also what the reply check relies
 * on to learn the expected count. All the names derive from one per-user prefix.
 */
#include "kvipc.h"
#include "kvsingleinstanceplatform.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace KvIpc {

QByteArray buildMessage(Request code, const QVariant& data)
{
    QJsonObject object;
    object.insert(QString::number(int(code)), QJsonValue::fromVariant(data));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

static bool readPaths(const QJsonValue& value, QStringList* paths)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    // Checked before anything is copied, so an oversized list costs no further work.
    if (array.size() > MaxPaths)
        return false;
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue& item : array) {
        if (!item.isString())
            return false;
        list.append(item.toString());
    }
    *paths = list;
    // The caller's list is written after every item has passed, so a refused array leaves it
    // untouched.
    return true;
}

Request parseMessage(const QByteArray& message, QVariant* data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return NoRequest;
    const QJsonObject object = document.object();
    // The names come in ascending text order, so "100" is seen before "900".
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // The first known code decides and later members are not looked at. With both "100" and
        // "900" the message is OpenFiles, and a malformed "100" refuses it without trying "900".
        bool ok = false;
        const int code = it.key().toInt(&ok, 10);
        if (!ok)
            continue;
        switch (code) {
        case OpenFiles: {
            QStringList paths;
            if (!readPaths(it.value(), &paths))
                return NoRequest;
            if (data)
                *data = paths;
            return OpenFiles;
        }
        case Reserved200:
        case Reserved900:
            return Request(code);
        default:
            break;
        }
    }
    return NoRequest;
}

QByteArray buildFrame(const QByteArray& message)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    // Holds the place of the block size, which is written over once the whole frame is there.
    out << qint32(0);
    // Length and bytes written by hand: a null array would go out as FF FF FF FF.
    out << quint32(message.size());
    out.writeRawData(message.constData(), int(message.size()));
    out.device()->seek(0);
    // The block size does not count its own 4 bytes. The 10-byte message {"100":[]} gives a frame
    // of 18 bytes: block size 14, message length 10, then the message.
    out << qint32(frame.size() - 4);
    return frame;
}

QList<QByteArray> buildOpenMessages(const QStringList& paths)
{
    QList<QByteArray> messages;
    // mid() shortens the last piece by itself: 130 paths go out as 64, 64 and 2.
    for (qsizetype first = 0; first < paths.size(); first += MaxPaths)
        messages.append(buildMessage(OpenFiles, paths.mid(first, MaxPaths)));
    if (messages.isEmpty())
        messages.append(buildMessage(OpenFiles, QStringList()));
    return messages;
}

QByteArray buildReply(Request code, int pathCount)
{
    return buildMessage(code, pathCount);
}

// Reads the message back to learn its code and path count, so a message with three paths under
// code 100 is accepted by {"100":3} alone. A reply under another code has no such member and fails
// the isDouble() test.
bool isAcceptingReply(const QByteArray& reply, const QByteArray& message)
{
    QVariant data;
    const Request request = parseMessage(message, &data);
    if (request == NoRequest)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    if (!document.isObject())
        return false;
    const QJsonValue taken = document.object().value(QString::number(int(request)));
    const int expected = request == OpenFiles ? int(data.toStringList().size()) : 0;
    // Compared as a double: converted to int, a reply of 2.5 would pass for 2.
    return taken.isDouble() && taken.toDouble() == expected;
}

QString namePrefix()
{
    return QStringLiteral("com.tavik.%1").arg(KvSingleInstancePlatform::userKey());
}

// Text that is not a JSON object comes back unchanged, without the member.
QByteArray askingConfirmation(const QByteArray& message)
{
    QJsonDocument document = QJsonDocument::fromJson(message);
    if (!document.isObject())
        return message;
    QJsonObject object = document.object();
    object.insert(QLatin1String(ConfirmMember), true);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool asksConfirmation(const QByteArray& message)
{
    const QJsonDocument document = QJsonDocument::fromJson(message);
    // Just the JSON value true counts; 1 or "true" does not ask for confirmation.
    return document.isObject() && document.object().value(QLatin1String(ConfirmMember)) == QJsonValue(true);
}

QByteArray buildConfirmation()
{
    return QJsonDocument(QJsonObject { { QLatin1String(ConfirmMember), true } })
        .toJson(QJsonDocument::Compact);
}

QString folder(QString* problem)
{
    return KvSingleInstancePlatform::privateFolder(namePrefix() + QStringLiteral(".OrvalumeScd"), problem);
}

QString serverName(QString* problem)
{
    const QString path = folder(problem);
    // Stops here with the folder's own reason still in `problem`.
    if (path.isEmpty())
        return QString();
    return KvSingleInstancePlatform::serverName(path,
        namePrefix() + QStringLiteral(".OrvalumeScd.ipc.server"),
        namePrefix() + QStringLiteral(".OrvalumeScd"), problem);
}

QString lockFilePath()
{
    const QString path = folder();
    // QDir takes an empty path for the working folder, so going on would put the lock wherever the
    // process was started.
    if (path.isEmpty())
        return QString();
    return QDir(path).filePath(namePrefix() + QStringLiteral(".OrvalumeScd.lock"));
}

} // namespace KvIpc
