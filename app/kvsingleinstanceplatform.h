#pragma once
// What the single-instance channel needs of the system: a key that tells users apart, a folder no other
// user can enter for the lock file and the server, and the user behind a local connection.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace KvSingleInstancePlatform {
// A short text made of letters, digits, "-" and "_" only; the same for every process of one user.
QString userKey();

// A folder only this user can enter, the same for every process of the user: the session's runtime
// folder when it is safe, else a folder of the user's own in the temporary folder (the one the player's
// control channel uses too, KvPaths::temporaryFolder()), made when missing and named after
// `ownFolderName`. An existing folder is used only when it is a real folder (no link), owned by the user
// and closed to everyone else; one that is not is left alone and a numbered sibling is tried. Empty when
// no such folder can be had; `problem` then says why.
QString privateFolder(const QString& ownFolderName, QString* problem = nullptr);

// The name a local server listens under in that folder: a socket file there on Unix; on Windows a pipe
// name, which lives outside the file system. A socket path too long for a socket address goes into a short
// folder of the user's own instead, named after `ownFolderName` and checked like the private folder. Empty
// when no such folder can be had; `problem` then says why.
QString serverName(
    const QString& folder, const QString& name, const QString& ownFolderName, QString* problem = nullptr);

// What tells the socket file a server listens on from any other file at that place later (its device and
// node); empty when no socket file is there. On Windows, whose pipes are no files, the same for every name.
QByteArray serverFileIdentity(const QString& fullServerName);

// Whether the process at the other end of a connected local socket runs as this user.
bool isPeerOfThisUser(qintptr socketDescriptor);

// Ends reading on a connected local socket: what the peer wrote before stays readable, anything it
// writes later fails on its side. False where the system cannot do that.
bool closeForReading(qintptr socketDescriptor);
} // namespace KvSingleInstancePlatform
