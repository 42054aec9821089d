/*
 * Declares a QObject that also behaves as a value: it has properties and change signals for an
 * editor, and copying, comparison and JSON conversion for storage. Eight fields make up its
 * content, and three defaults stand beside them as something to go back to. Objects come from the
 * static factories or from a copy, and the setters then change one field at a time. Copies are
 * independent, so a change to one doesn't reach the others.
 */
#pragma once
// One program or system action that a trigger slot runs: a copyable value kept in QList by time slots,
// the trigger list, the clipboard and the schedule file (as JSON), and edited by the trigger editor.

#include "kvdefs.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantMap>

// QObject disables copying, so the copy constructor and assignment are written by hand. A new
// field must be added there and, if it is content, to operator==, fromJson, toJson and
// toVariantMap as well.
class KvExecutableInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(KvDefs::TriggerTypes type READ type WRITE setType NOTIFY typeChanged FINAL)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(bool innerFunction READ innerFunction WRITE setInnerFunction NOTIFY innerFunctionChanged FINAL)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged FINAL)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged FINAL)
    Q_PROPERTY(bool multiple READ multiple WRITE setMultiple NOTIFY multipleChanged FINAL)
    Q_PROPERTY(QString arguments READ arguments WRITE setArguments NOTIFY argumentsChanged FINAL)
    Q_PROPERTY(QString defaultPath READ defaultPath NOTIFY defaultPathChanged FINAL)
    Q_PROPERTY(QString defaultArguments READ defaultArguments NOTIFY defaultArgumentsChanged FINAL)
    Q_PROPERTY(QString workingDirectory READ workingDirectory WRITE setWorkingDirectory NOTIFY
            workingDirectoryChanged FINAL)
    Q_PROPERTY(QString defaultWorkingDirectory READ defaultWorkingDirectory WRITE setDefaultWorkingDirectory
            NOTIFY defaultWorkingDirectoryChanged FINAL)

public:
    explicit KvExecutableInfo(QObject* parent = nullptr);
    // The copy has no parent, whatever the source had, so its owner must manage its lifetime.
    KvExecutableInfo(const KvExecutableInfo& other);
    // Emits every change signal, also when both sides were equal.
    KvExecutableInfo& operator=(const KvExecutableInfo& other);
    ~KvExecutableInfo() override = default;

    // A bare cast without a range check; the factories take care to put only known kinds into
    // m_type.
    KvDefs::TriggerTypes type() const { return static_cast<KvDefs::TriggerTypes>(m_type); }
    void setType(KvDefs::TriggerTypes type);
    QString name() const { return m_name; }
    void setName(const QString& name);
    bool innerFunction() const { return m_innerFunction; }
    void setInnerFunction(bool on);
    QString path() const { return m_path; }
    void setPath(const QString& path);
    QString description() const { return m_description; }
    void setDescription(const QString& description);
    bool multiple() const { return m_multiple; }
    void setMultiple(bool on);
    QString arguments() const { return m_arguments; }
    void setArguments(const QString& arguments);
    QString workingDirectory() const { return m_workingDirectory; }
    void setWorkingDirectory(const QString& dir);
    QString defaultPath() const { return m_defaultPath; }
    QString defaultArguments() const { return m_defaultArguments; }
    QString defaultWorkingDirectory() const { return m_defaultWorkingDirectory; }
    void setDefaultWorkingDirectory(const QString& dir);

    // Overwrites all fields with the preset of the kind, not just the empty ones.
    Q_INVOKABLE void applyWithPredefinedInfo(KvDefs::TriggerTypes type);
    Q_INVOKABLE void setPathAsDefault();
    Q_INVOKABLE void setArgumentsAsDefault();
    Q_INVOKABLE void setWorkingDirectoryAsDefault();

    // Takes any number; one without a preset gives a blank object of kind TRG_Undefined.
    static KvExecutableInfo predefinedInfo(int type);
    static QString typeToString(int type);
    // The trigger kind a stored or pasted number names; any number that names no kind (a fraction, a
    // value outside the enum, NaN) gives TRG_Undefined.
    static KvDefs::TriggerTypes triggerTypeFromNumber(double number);
    // Accepts incomplete or wrongly typed objects and fills the gaps with empty values.
    static KvExecutableInfo fromJson(const QJsonObject& object);
    QJsonObject toJson() const;
    QVariantMap toVariantMap() const;

signals:
    void typeChanged();
    void pathChanged();
    void nameChanged();
    void argumentsChanged();
    void innerFunctionChanged();
    void descriptionChanged();
    void multipleChanged();
    void defaultPathChanged();
    void defaultArgumentsChanged();
    void workingDirectoryChanged();
    void defaultWorkingDirectoryChanged();

private:
    // Must run after each direct write to m_type; it sends no signals.
    void recomputeDefaults();

    // Kept as an integer because it goes into JSON and the variant map as a number.
    qint32 m_type = KvDefs::TRG_Undefined;
    QString m_name;
    bool m_innerFunction = false;
    QString m_path;
    QString m_description;
    QString m_arguments;
    QString m_workingDirectory;
    bool m_multiple = false;
    // Derived from m_type by recomputeDefaults and not saved, as is m_defaultArguments.
    QString m_defaultPath;
    QString m_defaultArguments;
    QString m_defaultWorkingDirectory;
};

// Compares content only, not the defaults or the parent.
bool operator==(const KvExecutableInfo& a, const KvExecutableInfo& b);
inline bool operator!=(const KvExecutableInfo& a, const KvExecutableInfo& b) { return !(a == b); }

// Lets the value travel inside a QVariant, which needs the public default and copy constructors.
Q_DECLARE_METATYPE(KvExecutableInfo)
