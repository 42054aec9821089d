#pragma once
// What a test-run of one trigger program starts: the checks of its program and working folder, the
// system command that stands in for the Windows presets here, and the split of its arguments.

#include "kvexecutableinfo.h"

#include <QString>
#include <QStringList>

struct KvTriggerCommand {
    QString program; // expanded, or the system command of a preset
    QString workingDirectory; // expanded; empty: the started program's own choice
    QStringList presetArguments; // set for a preset: the arguments then do not come from the info
    bool isPreset = false;
    QString error; // the message of a failed check; nothing may start then

    // Checks the info's program and working folder (in that order) and fills a command, or the error.
    static KvTriggerCommand prepare(const KvExecutableInfo& info);
    // The arguments as the program receives them: a Windows-style argument string, no program name in
    // front, never environment-expanded.
    static QStringList splitArguments(const QString& arguments);
    // The system command verb ("poweroff", "reboot", "hibernate", "suspend") of a preset type, or empty.
    static QString systemVerb(int type);
};
