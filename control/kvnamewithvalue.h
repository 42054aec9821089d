#pragma once
// A name with a value, in which KvUtils hands the date selector its year and day entries.

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

namespace KorvantaControl {

class KvNameWithValue : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit KvNameWithValue(QObject* parent = nullptr);
    KvNameWithValue(const QString& name, const QVariant& value, QObject* parent = nullptr);
    // Copies name and value; the copy has no parent.
    KvNameWithValue(const KvNameWithValue& other);

    QString name() const { return m_name; }
    void setName(const QString& name);
    QVariant value() const { return m_value; }
    void setValue(const QVariant& value);

    bool operator==(const KvNameWithValue& other) const { return m_name == other.m_name; }
    bool operator<(const KvNameWithValue& other) const { return m_name < other.m_name; }

signals:
    void nameChanged();
    void valueChanged();

private:
    QString m_name;
    QVariant m_value;
};

} // namespace KorvantaControl

// Value copies compare by name (QMetaType picks up operator== and operator< for the equality and order).
Q_DECLARE_METATYPE(KorvantaControl::KvNameWithValue)
