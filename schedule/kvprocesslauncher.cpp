/*
 * Starts programs and looks up commands, each through a process-wide replacement function if one
 * is set and through Qt otherwise. An empty std::function tests as false, which is how setting one
 * brings the Qt path back.
 */
#include "kvprocesslauncher.h"

#include <QProcess>
#include <QStandardPaths>

namespace KvProcessLauncher {
namespace {
StartDetached& startFunction()
{
    static StartDetached function;
    return function;
}
FindExecutable& findFunction()
{
    static FindExecutable function;
    return function;
}
} // namespace

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    if (const StartDetached& replaced = startFunction())
        return replaced(program, arguments, workingDirectory);
    // The program is detached, so it outlives this local QProcess.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Without a directory the program inherits the current one.
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    return process.startDetached();
}

QString findExecutable(const QString& name)
{
    if (const FindExecutable& replaced = findFunction())
        return replaced(name);
    return QStandardPaths::findExecutable(name);
}

void setStartDetached(StartDetached function)
{
    startFunction() = std::move(function);
}

void setFindExecutable(FindExecutable function)
{
    findFunction() = std::move(function);
}

} // namespace KvProcessLauncher
