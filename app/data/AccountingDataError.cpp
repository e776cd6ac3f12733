/*
 * Keeps the QString message beside the std::string copy handed to runtime_error.
 */
#include "AccountingDataError.h"

namespace tcecv::app {

AccountingDataError::AccountingDataError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

} // namespace tcecv::app
