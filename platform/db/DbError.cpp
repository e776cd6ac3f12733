/*
 * Stores the message, both codes and the statement. what() carries the message as std::string, and
 * cancelled() compares the engine code with isc_cancelled.
 */
#include "DbError.h"
#include <ibase.h>

namespace tcecv::db {

DbError::DbError(const QString &message, long sqlCode, long gdsCode, const QString &statement)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode),
      m_statement(statement)
{
}

bool DbError::cancelled() const
{
    return m_gdsCode == isc_cancelled;
}

} // namespace tcecv::db
