/*
 * Each setter returns early when the new value equals the old one, so bindings are woken only by
 * real changes.
 */
#include "kvnamewithvalue.h"

namespace KorvantaControl {

KvNameWithValue::KvNameWithValue(QObject* parent)
    : QObject(parent)
{
}

KvNameWithValue::KvNameWithValue(const QString& name, const QVariant& value, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_value(value)
{
}

// A QObject cannot be copied, so the base is built anew and signal connections stay with the
// original.
KvNameWithValue::KvNameWithValue(const KvNameWithValue& other)
    : QObject(nullptr)
    , m_name(other.m_name)
    , m_value(other.m_value)
{
}

void KvNameWithValue::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void KvNameWithValue::setValue(const QVariant& value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace KorvantaControl
