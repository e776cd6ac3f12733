/*
 * Keeps the message, file and key as QString beside the std::runtime_error text built from the
 * message.
 */
#include "ConfigError.h"

namespace tcecv::app {

ConfigError::ConfigError(const QString &message, const QString &file, const QString &key)
    : std::runtime_error(message.toStdString()), m_message(message), m_file(file), m_key(key)
{
}

} // namespace tcecv::app
