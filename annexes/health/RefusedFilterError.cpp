/*
 * Defines the error raised when a line's filter condition is refused, together with the check that
 * raises it. throwIfUnsafe first refuses a filter that contains a semicolon, then one that calls
 * GEN_ID( or NEXT VALUE FOR, case-insensitively. Otherwise it returns quietly. The Portuguese
 * message names the line and the reason, and the object also keeps the line name and the filter.
 */
#include "RefusedFilterError.h"
#include <QRegularExpression>

namespace tcecv::annexes {

RefusedFilterError::RefusedFilterError(const QString &lineName, const QString &filter, const QString &reason)
    : std::runtime_error(QStringLiteral("A condição (FILTRO) da linha \"%1\" não foi executada: %2.")
                             .arg(lineName, reason)
                             .toStdString()),
      m_lineName(lineName), m_filter(filter)
{
}

void RefusedFilterError::throwIfUnsafe(const QString &lineName, const QString &filter)
{
    if (filter.contains(u';'))
        throw RefusedFilterError(lineName, filter, QStringLiteral("contém \";\""));
    // Sequences move even in a read-only transaction; a sum never needs one.
    static const QRegularExpression sequence(QStringLiteral("\\bGEN_ID\\s*\\(|\\bNEXT\\s+VALUE\\s+FOR\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (sequence.match(filter).hasMatch())
        throw RefusedFilterError(lineName, filter, QStringLiteral("altera um gerador (GEN_ID / NEXT VALUE FOR)"));
}

} // namespace tcecv::annexes
