#pragma once
// Numbers read back from files and settings that another program (or a damaged disk) may have written:
// a value is taken only when it is a finite number, and an enum only when the number is one of its
// values, so that nothing converts a NaN, an infinity or a number out of range into an int or an enum.

#include <QJsonValue>
#include <QMetaEnum>
#include <QVariant>
#include <cmath>
#include <limits>
#include <optional>

namespace KvStoredValue {

// A stored integer or double, or a text holding one; anything else, infinities and NaN are absent.
inline std::optional<double> numberOf(const QVariant& value)
{
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        number = value.toDouble();
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        number = value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    default:
        return std::nullopt;
    }
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

// A JSON number that is finite; anything else is absent.
inline std::optional<double> numberOf(const QJsonValue& value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

// A whole number that fits an int; anything else is absent.
inline std::optional<int> intOf(std::optional<double> number)
{
    if (!number || *number < double(std::numeric_limits<int>::min())
        || *number > double(std::numeric_limits<int>::max()) || std::trunc(*number) != *number)
        return std::nullopt;
    return int(*number);
}

// The value of the registered enum E that number is; absent for any other number.
template <typename E> std::optional<E> enumOf(std::optional<double> number)
{
    // Looked up once: the lookup by name cost more than the rest of reading a loaded row's numbers.
    static const QMetaEnum meta = QMetaEnum::fromType<E>();
    const std::optional<int> value = intOf(number);
    if (!value || !meta.valueToKey(*value))
        return std::nullopt;
    return static_cast<E>(*value);
}

} // namespace KvStoredValue
