#include "ParadoxError.h"

namespace tcecv::paradox {

// Keeps the QString message next to the std::string that runtime_error holds.
ParadoxError::ParadoxError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

} // namespace tcecv::paradox
