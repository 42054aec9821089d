#include "kvtriggercommand.h"

#include "kvcommonutils.h"
#include "kvprocesslauncher.h"

#include <QCoreApplication>
#include <QFileInfo>

QString KvTriggerCommand::systemVerb(int type)
{
    switch (type) {
    case KvDefs::TRG_Shutdown:
        return QStringLiteral("poweroff");
    case KvDefs::TRG_Restart:
        return QStringLiteral("reboot");
    case KvDefs::TRG_Hibernate:
        return QStringLiteral("hibernate");
    case KvDefs::TRG_Suspend:
        return QStringLiteral("suspend");
    default:
        return QString();
    }
}

KvTriggerCommand KvTriggerCommand::prepare(const KvExecutableInfo& info)
{
    KvTriggerCommand command;
    const QString program = info.path().isEmpty() ? info.defaultPath() : info.path();
    const QString verb = systemVerb(info.type());
    // The presets name Windows programs; they stay as stored, and here the system's own command runs.
    if (!verb.isEmpty() && program == KvExecutableInfo::predefinedInfo(info.type()).path()) {
        command.isPreset = true;
        command.program = KvProcessLauncher::findExecutable(QStringLiteral("systemctl"));
        command.presetArguments = { verb };
        if (command.program.isEmpty()) {
            command.error = QCoreApplication::translate("KvCalendarManager", "The specified file does not exist.");
            return command;
        }
    } else {
        command.program = KvCommonUtils::expandEnvironmentVariables(program);
        const QFileInfo file(command.program);
        if (!file.exists()) {
            command.error = QCoreApplication::translate("KvCalendarManager", "The specified file does not exist.");
            return command;
        }
        // A folder carries the x bit too: only a file can be run.
        if (!file.isFile() || !file.isExecutable()) {
            command.error = QCoreApplication::translate("KvCalendarManager", "The specified file is not executable.");
            return command;
        }
    }
    if (!info.workingDirectory().isEmpty()) {
        command.workingDirectory = KvCommonUtils::expandEnvironmentVariables(info.workingDirectory());
        const QFileInfo folder(command.workingDirectory);
        if (!folder.exists()) {
            command.error = QCoreApplication::translate("KvCalendarManager", "The specified working folder does not exist.");
            return command;
        }
        if (!folder.isDir()) {
            command.error = QCoreApplication::translate("KvCalendarManager", "The path specified as the working folder is not a folder.");
            return command;
        }
    }
    return command;
}

QStringList KvTriggerCommand::splitArguments(const QString& arguments)
{
    // The splitter reads its first token as a program name (a leading blank gives an empty argument);
    // a stand-in program name in front makes every token of the text an argument.
    if (arguments.isEmpty())
        return {};
    QStringList split = KvCommonUtils::splitCommandLine(QStringLiteral("x ") + arguments);
    if (!split.isEmpty())
        split.removeFirst();
    return split;
}
