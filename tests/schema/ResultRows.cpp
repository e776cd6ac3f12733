/*
 * Runs a query, binding each named parameter, and renders every fetched row as cells joined by
 * '|', so tests can compare whole rows as plain strings.
 */
#include "ResultRows.h"
#include "platform/db/Query.h"
#include <QDate>
#include <QStringList>

namespace tcecv::testing {

namespace {

QString cellText(const tcecv::db::Query &q, int column)
{
    using Type = tcecv::db::FieldInfo::Type;
    // Checked before the type, so a null of any type reads NULL.
    if (q.isNull(column))
        return QStringLiteral("NULL");
    // Numeric cells go through numeric() so their scale is kept, giving 1000.00 and not 1000.
    // Dates are printed as yyyy-MM-dd.
    switch (q.field(column).type) {
    case Type::Numeric:
        return q.numeric(column).toString();
    case Type::Date:
        return q.value(column).toDate().toString(Qt::ISODate);
    default:
        return q.value(column).toString();
    }
}

} // namespace

std::vector<std::string> resultRows(tcecv::db::Connection &connection, const QString &sql,
                                    const QVariantMap &parameters)
{
    tcecv::db::Query q(connection);
    q.prepare(sql);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    std::vector<std::string> rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c)
            cells << cellText(q, c);
        rows.push_back(cells.join(QLatin1Char('|')).toStdString());
    }
    return rows;
}

} // namespace tcecv::testing
