/*
 * Reads the names of all user indexes (system flag 0 or NULL) in name order, commits, then runs
 * SET STATISTICS on each one so that Firebird recomputes its selectivity.
 */
#include "IndexStatistics.h"
#include "platform/db/Query.h"
#include <QStringList>

namespace tcecv::demo {

void IndexStatistics::recompute(db::Connection &connection)
{
    QStringList names;
    {
        db::Query list(connection);
        list.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        while (list.next())
            names << list.value(0).toString();
    }
    // The listing is finished and committed before the statements run.
    connection.commit();
    for (const QString &name : std::as_const(names))
        connection.executeImmediate(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(name));
}

} // namespace tcecv::demo
