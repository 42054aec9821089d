#pragma once
// Where the program keeps its per-user files. Every user of the configuration folder goes through
// kvConfigDirPath(), so the settings database, the default schedule file, the holiday files and the
// stand-in registry lie side by side on every platform.

#include <QString>

namespace KvPaths {
inline constexpr char MakerFolder[] = "Tavik";
inline constexpr char ProductFolder[] = "OrvalumeScheduler";

// <home>/AppData/Roaming/<maker>/<product>, without a trailing separator. Does not create it.
QString configDirPath();
// Creates the folder with its parents when missing; returns false when that fails. The folders it makes
// are open to their owner only (whatever the umask): the settings database holds the programs that
// triggers start and their arguments. An existing folder that others may enter is closed to them.
bool ensureDir(const QString& path);
// Creates an empty file that only its owner may read and write (whatever the umask) when none is there,
// so that a database opened on it afterwards keeps that mode. An existing file is left as it is.
bool makePrivateFile(const QString& path);
// The system's temporary folder as an absolute path, for everything the program makes there: the folders
// and sockets that other processes of the user must find at the same place, and its temporary files. On
// Unix: Qt's temporary path (TMPDIR made canonical) when TMPDIR is an absolute path that exists, else /tmp.
// A relative TMPDIR would name another folder in each working folder, and a missing one leaves Qt's
// temporary path empty (a path made from it would lie at the root, and QDir::temp() is the working
// folder): both count as unset. Something that is no folder is kept: what is made in it then fails, and
// says so.
QString temporaryFolder();
} // namespace KvPaths
