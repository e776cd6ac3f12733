#include "ReadOnlySums.h"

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
        m_transaction.reset();
    }
}

} // namespace tcecv::frame
