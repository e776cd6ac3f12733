/*
 * Turns a failed status vector into a DbError that carries each server message line, the SQL code,
 * the first error code and the statement.
 */
#include "Status.h"
#include "DbError.h"
#include <QStringList>

namespace tcecv::db {

void Status::check(const QString &statement) const
{
    if (failed())
        raise(statement);
}

void Status::raise(const QString &statement) const
{
    QStringList lines;
    const ISC_STATUS *pv = vector;
    char buffer[1024];
    // fb_interpret moves pv forward by one message per call and returns 0 once the vector is used
    // up.
    while (fb_interpret(buffer, sizeof buffer, &pv) > 0)
        lines << QString::fromLocal8Bit(buffer);
    const long sqlCode = isc_sqlcode(vector);
    throw DbError(lines.join(QLatin1Char('\n')), sqlCode, long(vector[1]), statement);
}

} // namespace tcecv::db
