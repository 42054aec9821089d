/*
 * Builds, copies and converts trigger actions around one table of presets keyed by trigger kind. A
 * kind number goes through presetOf to a fresh preset, from which predefinedInfo fills a whole
 * object and recomputeDefaults fills only the default path and arguments. The defaults are derived
 * from the type, so they are recomputed after a copy or a JSON read and are not stored. Setters
 * signal only real changes, while assignment signals every property. Numbers from outside that
 * name no kind end up as TRG_Undefined.
 */
#include "kvexecutableinfo.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonValue>
#include <functional>

namespace {

// English key -> translated display name; built once, with the translator installed at that moment.
const QHash<QString, QString>& translatedNames()
{
    // The names keep the language of the first call, so the translator has to be installed before
    // anything here asks for a name. The key is not always the English display text: "Suspend" is
    // shown as "Sleep".
    static const QHash<QString, QString> names {
        { QStringLiteral("Shutdown"), QCoreApplication::translate("KvExecutableInfo", "Shutdown") },
        { QStringLiteral("Restart"), QCoreApplication::translate("KvExecutableInfo", "Restart") },
        { QStringLiteral("Hibernate"), QCoreApplication::translate("KvExecutableInfo", "Hibernate") },
        { QStringLiteral("Suspend"), QCoreApplication::translate("KvExecutableInfo", "Sleep") },
        { QStringLiteral("Custom Trigger"), QCoreApplication::translate("KvExecutableInfo", "Custom Trigger") },
        { QStringLiteral("Undefined"), QCoreApplication::translate("KvExecutableInfo", "Undefined") },
    };
    return names;
}

// A key missing from the table comes back unchanged.
QString nameOf(const QString& key) { return translatedNames().value(key, key); }

QString shutdownReason()
{
    // Starts with a space because it is appended straight after other switches. The quotes keep a
    // translated text with spaces together as one argument.
    return QStringLiteral(" /d u:1:99 /c \"%1\"")
        .arg(QCoreApplication::translate("KvExecutableInfo", "Triggered by Orvalume"));
}

// The raw material of one trigger kind, before its name is translated and its defaults are
// derived.
struct Preset {
    // A key of translatedNames, not the text to show.
    const char* nameKey; // null: no name
    QString path;
    QString arguments;
    QString description;
    // True for the four system actions, false for the undefined and the custom kind.
    bool innerFunction;
    // True for the custom trigger only.
    bool multiple;
};

using PresetFactory = std::function<Preset()>;

// Built once, on first use; each entry builds a fresh preset, so translated texts are those of the
// translator installed when a preset is asked for.
const QHash<int, PresetFactory>& presetTable()
{
    // Keyed by plain int, so that a number outside the enum can be looked up without a cast.
    static const QHash<int, PresetFactory> table {
        { KvDefs::TRG_Undefined, [] { return Preset { nullptr, {}, {}, {}, false, false }; } },
        { KvDefs::TRG_Shutdown,
            [] {
                // %SystemRoot% stays in the path as text; nothing here expands it. The switches
                // ask for a shutdown without delay (/t 0) that forces running programs to close
                // (/f).
                return Preset { "Shutdown", QStringLiteral("%SystemRoot%\\System32\\shutdown.exe"),
                    QStringLiteral("/s") + QStringLiteral(" /t 0") + QStringLiteral(" /f") + shutdownReason(),
                    QCoreApplication::translate("KvExecutableInfo", "Shuts down the computer completely"), true,
                    false };
            } },
        { KvDefs::TRG_Restart,
            [] {
                // Differs from the shutdown preset in its /r switch and its texts.
                return Preset { "Restart", QStringLiteral("%SystemRoot%\\System32\\shutdown.exe"),
                    QStringLiteral("/r") + QStringLiteral(" /t 0") + QStringLiteral(" /f") + shutdownReason(),
                    QCoreApplication::translate("KvExecutableInfo", "Restarts the computer completely"), true,
                    false };
            } },
        { KvDefs::TRG_Hibernate,
            [] {
                // Takes neither the delay nor the reason text, which belong to shutting down and
                // restarting.
                return Preset { "Hibernate", QStringLiteral("%SystemRoot%\\System32\\shutdown.exe"),
                    QStringLiteral("/h /f"),
                    QCoreApplication::translate(
                        "KvExecutableInfo", "Saves your session to disk and powers off the computer"),
                    true, false };
            } },
        { KvDefs::TRG_Suspend,
            [] {
                // Sleep goes through PowerShell, since shutdown.exe has no switch for it. The two
                // $false arguments leave forcing and the disabling of wake events off.
                return Preset { "Suspend",
                    QStringLiteral("%SystemRoot%\\System32\\WindowsPowerShell\\v1.0\\powershell.exe"),
                    QStringLiteral("-Command")
                        + QStringLiteral(" Add-Type -AssemblyName System.Windows.Forms; "
                                         "[System.Windows.Forms.Application]::SetSuspendState('Suspend', "
                                         "$false, $false)"),
                    QCoreApplication::translate("KvExecutableInfo", "Put the computer to sleep"), true, false };
            } },
        { KvDefs::TRG_UserDefined, [] { return Preset { "Custom Trigger", {}, {}, {}, false, true }; } },
    };
    return table;
}

// A number no preset knows (a hand-edited file) gives the blank preset with empty defaults.
Preset presetOf(int type)
{
    const auto& table = presetTable();
    const auto it = table.constFind(type);
    return it == table.constEnd() ? Preset { nullptr, {}, {}, {}, false, false } : it.value()();
}

} // namespace

KvExecutableInfo::KvExecutableInfo(QObject* parent)
    : QObject(parent)
{
}

// QObject can't be copied, so the copy starts as a new object without a parent or connections and
// takes over only the values.
KvExecutableInfo::KvExecutableInfo(const KvExecutableInfo& other)
    : QObject(nullptr)
{
    *this = other;
}

// Writes the fields directly instead of calling the setters, so that a slot run by the first
// signal already sees the complete new state. The target keeps its own parent and connections.
KvExecutableInfo& KvExecutableInfo::operator=(const KvExecutableInfo& other)
{
    m_type = other.m_type;
    m_name = other.m_name;
    m_path = other.m_path;
    m_innerFunction = other.m_innerFunction;
    m_arguments = other.m_arguments;
    m_description = other.m_description;
    m_workingDirectory = other.m_workingDirectory;
    m_multiple = other.m_multiple;
    // Needs the new m_type, so it comes after the copying. The source's default working folder is
    // not taken over: it ends up empty here, even if setDefaultWorkingDirectory had set one.
    recomputeDefaults();
    // The trigger editor refreshes its fields from these, so they go out even when nothing changed.
    emit typeChanged();
    emit pathChanged();
    emit nameChanged();
    emit argumentsChanged();
    emit workingDirectoryChanged();
    emit innerFunctionChanged();
    emit descriptionChanged();
    emit multipleChanged();
    emit defaultPathChanged();
    emit defaultArgumentsChanged();
    emit defaultWorkingDirectoryChanged();
    return *this;
}

// Changes the kind alone. Name, path, arguments and the defaults stay as they are;
// applyWithPredefinedInfo is the call that switches them all together.
void KvExecutableInfo::setType(KvDefs::TriggerTypes type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void KvExecutableInfo::setName(const QString& name)
{
    // Returning early on an equal value, as each setter here does, keeps a two-way binding from
    // signalling back and forth without end.
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void KvExecutableInfo::setInnerFunction(bool on)
{
    if (m_innerFunction == on)
        return;
    m_innerFunction = on;
    emit innerFunctionChanged();
}

void KvExecutableInfo::setPath(const QString& path)
{
    if (m_path == path)
        return;
    m_path = path;
    emit pathChanged();
}

void KvExecutableInfo::setDescription(const QString& description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged();
}

void KvExecutableInfo::setMultiple(bool on)
{
    if (m_multiple == on)
        return;
    m_multiple = on;
    emit multipleChanged();
}

void KvExecutableInfo::setArguments(const QString& arguments)
{
    if (m_arguments == arguments)
        return;
    m_arguments = arguments;
    emit argumentsChanged();
}

void KvExecutableInfo::setWorkingDirectory(const QString& dir)
{
    if (m_workingDirectory == dir)
        return;
    m_workingDirectory = dir;
    emit workingDirectoryChanged();
}

// The value lasts until the next assignment to this object, because recomputeDefaults clears it.
void KvExecutableInfo::setDefaultWorkingDirectory(const QString& dir)
{
    if (m_defaultWorkingDirectory == dir)
        return;
    m_defaultWorkingDirectory = dir;
    emit defaultWorkingDirectoryChanged();
}

// Replaces every field, including what the user has typed, and through the assignment emits all
// change signals even if the kind stays the same.
void KvExecutableInfo::applyWithPredefinedInfo(KvDefs::TriggerTypes type) { *this = predefinedInfo(type); }

// These three go through the setters, so they signal only when the value differs. For the
// undefined and the custom kind the default path and arguments are empty, so the field is cleared.
void KvExecutableInfo::setPathAsDefault() { setPath(m_defaultPath); }
void KvExecutableInfo::setArgumentsAsDefault() { setArguments(m_defaultArguments); }
void KvExecutableInfo::setWorkingDirectoryAsDefault() { setWorkingDirectory(m_defaultWorkingDirectory); }

KvExecutableInfo KvExecutableInfo::predefinedInfo(int type)
{
    const Preset preset = presetOf(type);
    KvExecutableInfo info;
    // A number without a preset is not kept: 7 gives TRG_Undefined, matching the blank preset that
    // presetOf returns for it.
    info.m_type = presetTable().contains(type) ? type : KvDefs::TRG_Undefined;
    // The undefined kind has no key, so its name stays empty, although typeToString has a text for
    // it.
    if (preset.nameKey)
        info.m_name = nameOf(QLatin1String(preset.nameKey));
    info.m_path = preset.path;
    info.m_arguments = preset.arguments;
    info.m_description = preset.description;
    info.m_innerFunction = preset.innerFunction;
    info.m_multiple = preset.multiple;
    info.recomputeDefaults();
    return info;
}

KvDefs::TriggerTypes KvExecutableInfo::triggerTypeFromNumber(double number)
{
    // Compares as doubles instead of casting the input, since converting a double that doesn't fit
    // to an integer is undefined in C++. So 2.0 gives TRG_Restart, while 2.5 matches nothing and
    // falls through.
    for (KvDefs::TriggerTypes known : { KvDefs::TRG_Shutdown, KvDefs::TRG_Restart, KvDefs::TRG_Hibernate,
             KvDefs::TRG_Suspend, KvDefs::TRG_UserDefined }) {
        if (number == double(known))
            return known;
    }
    return KvDefs::TRG_Undefined;
}

// Gives the translated name of the kind, which is independent of the name field a user may have
// edited. Zero and unknown numbers share the default branch.
QString KvExecutableInfo::typeToString(int type)
{
    switch (type) {
    case KvDefs::TRG_Shutdown:
        return nameOf(QStringLiteral("Shutdown"));
    case KvDefs::TRG_Restart:
        return nameOf(QStringLiteral("Restart"));
    case KvDefs::TRG_Hibernate:
        return nameOf(QStringLiteral("Hibernate"));
    case KvDefs::TRG_Suspend:
        return nameOf(QStringLiteral("Suspend"));
    case KvDefs::TRG_UserDefined:
        return nameOf(QStringLiteral("Custom Trigger"));
    default:
        return nameOf(QStringLiteral("Undefined"));
    }
}

// Emits nothing. Assignment sends the signals itself, and the other callers work on a new object
// that nobody is connected to yet.
void KvExecutableInfo::recomputeDefaults()
{
    const Preset preset = presetOf(m_type);
    m_defaultPath = preset.path;
    m_defaultArguments = preset.arguments;
    m_defaultWorkingDirectory.clear(); // no preset has a working folder
}

// Reads leniently and never fails. A missing key leaves the blank object's value, and a value of
// the wrong JSON type is replaced by an empty text or false: "path": 5 gives an empty path,
// "multiple": 1 gives false.
KvExecutableInfo KvExecutableInfo::fromJson(const QJsonObject& object)
{
    KvExecutableInfo info;
    auto text = [&object](const char* key, QString& field) {
        const QJsonValue v = object.value(QLatin1String(key));
        if (!v.isUndefined())
            field = v.isString() ? v.toString() : QString();
    };
    auto flag = [&object](const char* key, bool& field) {
        const QJsonValue v = object.value(QLatin1String(key));
        if (!v.isUndefined())
            field = v.isBool() ? v.toBool() : false;
    };
    const QJsonValue type = object.value(QLatin1String("type"));
    if (!type.isUndefined()) {
        // Only a JSON number counts: 1 gives TRG_Shutdown, the string "1" gives TRG_Undefined.
        info.m_type = type.isDouble() ? triggerTypeFromNumber(type.toDouble()) : KvDefs::TRG_Undefined;
    }
    text("name", info.m_name);
    text("path", info.m_path);
    text("description", info.m_description);
    flag("innerFunction", info.m_innerFunction);
    flag("multiple", info.m_multiple);
    text("arguments", info.m_arguments);
    text("workingDirectory", info.m_workingDirectory);
    // The defaults are not in the JSON, so they are derived once the type is known.
    info.recomputeDefaults();
    return info;
}

// Writes the same eight keys that fromJson reads, with the type as its number; a key renamed on
// one side only would lose that field on reading.
QJsonObject KvExecutableInfo::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("type"), m_type);
    object.insert(QStringLiteral("name"), m_name);
    object.insert(QStringLiteral("path"), m_path);
    object.insert(QStringLiteral("arguments"), m_arguments);
    object.insert(QStringLiteral("workingDirectory"), m_workingDirectory);
    object.insert(QStringLiteral("description"), m_description);
    object.insert(QStringLiteral("innerFunction"), m_innerFunction);
    object.insert(QStringLiteral("multiple"), m_multiple);
    return object;
}

// Adds the translated typeString to the eight stored fields. That text depends on the language, so
// code should compare type instead.
QVariantMap KvExecutableInfo::toVariantMap() const
{
    return {
        { QStringLiteral("type"), m_type },
        { QStringLiteral("typeString"), typeToString(m_type) },
        { QStringLiteral("name"), m_name },
        { QStringLiteral("innerFunction"), m_innerFunction },
        { QStringLiteral("path"), m_path },
        { QStringLiteral("description"), m_description },
        { QStringLiteral("arguments"), m_arguments },
        { QStringLiteral("workingDirectory"), m_workingDirectory },
        { QStringLiteral("multiple"), m_multiple },
    };
}

// Leaves out the three defaults, so a copy equals its source even when the source had its own
// default working folder.
bool operator==(const KvExecutableInfo& a, const KvExecutableInfo& b)
{
    return a.type() == b.type() && a.name() == b.name() && a.path() == b.path()
        && a.innerFunction() == b.innerFunction() && a.arguments() == b.arguments()
        && a.description() == b.description() && a.workingDirectory() == b.workingDirectory()
        && a.multiple() == b.multiple();
}
