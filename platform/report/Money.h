#pragma once
#include "platform/dataset/Currency.h"
#include <QVariant>

namespace tcecv::report {

using dataset::Currency;

/// A field, sum or variable value as money, for hooks: Currency as it is, integers exactly, floating
/// values rounded to four decimals, null and anything else 0.
inline Currency moneyOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return Currency::fromScaled(value.toLongLong() * Currency::Scale);
    case QMetaType::Double: case QMetaType::Float:
        return Currency::fromDouble(value.toDouble());
    default:
        return value.typeId() == qMetaTypeId<Currency>() ? value.value<Currency>() : Currency();
    }
}

} // namespace tcecv::report
