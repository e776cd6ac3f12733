/*
 * Keeps one read-only, read-committed transaction per run, created on first use and committed by
 * finish, and reads a one-row sum into a Currency.
 */
#include "ReadOnlySums.h"
#include "platform/db/Query.h"

namespace tcecv::frame {

tcecv::db::Transaction &ReadOnlySums::transaction(tcecv::db::Connection &connection)
{
    if (!m_transaction) {
        tcecv::db::Transaction::Options options;
        options.isolation = tcecv::db::Transaction::Isolation::ReadCommitted;
        options.readOnly = true;
        m_transaction = std::make_unique<tcecv::db::Transaction>(connection, options);
    }
    m_transaction->start();
    return *m_transaction;
}

void ReadOnlySums::finish()
{
    if (m_transaction) {
        m_transaction->commit();
        // Dropped after commit, so the next run creates a new transaction.
        m_transaction.reset();
    }
}

tcecv::dataset::Currency sumValue(tcecv::db::Query &q)
{
    using tcecv::dataset::Currency;
    if (!q.next() || q.isNull(0))
        return {};
    switch (q.field(0).type) {
    case tcecv::db::FieldInfo::Type::Numeric:
    case tcecv::db::FieldInfo::Type::Integer:
    case tcecv::db::FieldInfo::Type::BigInt:
        // Fixed-point and integer columns go through a value scaled to 4 decimals, avoiding the
        // double rounding of the path below.
        return Currency::fromScaled(q.numeric(0).toScaled(4));
    default:
        return Currency::fromDouble(q.value(0).toDouble());
    }
}

} // namespace tcecv::frame
