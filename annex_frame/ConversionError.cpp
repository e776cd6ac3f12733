/*
 * Builds conversion errors whose message quotes the rejected text, so invalidInteger("12a") gives
 * "'12a' is not a valid integer value".
 */
#include "ConversionError.h"

namespace tcecv::frame {

ConversionError::ConversionError(const QString &message) : std::runtime_error(message.toStdString()) {}

ConversionError ConversionError::invalidInteger(const QString &text)
{
    return ConversionError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value"));
}

ConversionError ConversionError::invalidDate(const QString &text)
{
    return ConversionError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid date"));
}

} // namespace tcecv::frame
