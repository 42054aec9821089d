#pragma once
// Where the scheduler starts programs (a trigger's test-run, the player) and looks system commands up.
// Both go through replaceable functions so that tests record them and never reach a real program.

#include <QString>
#include <QStringList>
#include <functional>

namespace KvProcessLauncher {

using StartDetached = std::function<bool(const QString& program, const QStringList& arguments,
    const QString& workingDirectory)>;
using FindExecutable = std::function<QString(const QString& name)>;

// Starts `program` detached, with the system environment, no shell, and `workingDirectory` when it is
// not empty. True when it started.
bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory);
// The absolute path of a command on the search path, or empty.
QString findExecutable(const QString& name);

// Empty functions restore the real ones.
void setStartDetached(StartDetached function);
void setFindExecutable(FindExecutable function);

} // namespace KvProcessLauncher
