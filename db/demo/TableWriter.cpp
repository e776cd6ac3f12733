/*
 * Prepares one INSERT per registered table and runs all inserts in a single transaction that is
 * committed in batches. insert() binds the values by column name and counts rows per table and in
 * total. Each commit, automatic or explicit, reports the running total to the observer. The caller
 * must call commit() after the last insert to keep the final rows.
 */
#include "TableWriter.h"
#include "platform/db/DbError.h"
#include "platform/db/Numeric.h"

namespace tcecv::demo {

TableWriter::TableWriter(db::Connection &connection, int commitEvery)
    : m_connection(connection), m_transaction(connection), m_commitEvery(commitEvery)
{
}

TableWriter::~TableWriter()
{
    // Statements go before their transaction; an uncommitted tail is rolled back.
    m_tables.clear();
}

int TableWriter::table(const QString &name, const QStringList &columns)
{
    QStringList markers;
    for (const QString &c : columns)
        markers << QLatin1Char(':') + c;
    Table t;
    t.name = name;
    t.columns = columns;
    // Every query runs inside the one shared transaction, so commit() commits the rows of all
    // tables together.
    t.query = std::make_unique<db::Query>(m_connection, &m_transaction);
    t.query->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(name, columns.join(QLatin1Char(',')), markers.join(QLatin1Char(','))));
    m_tables.push_back(std::move(t));
    // The handle is the index in m_tables. Registering the same name twice gives two handles, and
    // rowsPerTable() adds their counts together.
    return int(m_tables.size()) - 1;
}

void TableWriter::insert(int table, std::initializer_list<QVariant> values)
{
    Table &t = m_tables.at(size_t(table));
    // The count is checked before anything is bound, so a mismatch throws without executing a row.
    if (qsizetype(values.size()) != t.columns.size())
        throw db::DbError(QStringLiteral("%1: %2 values for %3 columns").arg(t.name).arg(values.size()).arg(t.columns.size()));
    int i = 0;
    for (const QVariant &v : values)
        t.query->bind(t.columns.at(i++), v);
    t.query->exec();
    ++t.rows;
    ++m_total;
    // With the default of 50000, the 50000th pending insert triggers a commit. A value of zero or
    // less commits after every insert.
    if (++m_pending >= m_commitEvery)
        commit();
}

void TableWriter::commit()
{
    m_transaction.commit();
    m_pending = 0;
    if (m_observer)
        m_observer(m_total);
}

std::map<QString, qint64> TableWriter::rowsPerTable() const
{
    std::map<QString, qint64> out;
    for (const Table &t : m_tables)
        out[t.name] += t.rows;
    return out;
}

QVariant TableWriter::money(qint64 cents)
{
    // For example, 12345 cents becomes 123.45 with two decimals.
    return QVariant::fromValue(db::Numeric{cents, -2});
}

QVariant TableWriter::quantity(qint64 units4)
{
    // For example, 12345 ten-thousandths becomes 1.2345.
    return QVariant::fromValue(db::Numeric{units4, -4});
}

} // namespace tcecv::demo
