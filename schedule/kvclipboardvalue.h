#pragma once
// Values of decoded clipboard data (maps made by KvCalendarManager::cborToVariant), which any program may
// have written: each reader takes a value only in the form this program writes it.

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <cmath>
#include <optional>

namespace KvClipboardValue {

// A CBOR integer or float; anything else, infinities and NaN count as absent.
inline std::optional<double> numberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        break;
    default:
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

inline std::optional<double> numberOf(const QVariantMap& map, const QString& key)
{
    return numberOf(map.value(key));
}

// A text; anything else counts as the empty text.
inline QString textOf(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace KvClipboardValue
