#pragma once
#include "platform/dataset/Currency.h"
#include "platform/db/Transaction.h"
#include <memory>

namespace tcecv::db {
class Connection;
class Query;
}

namespace tcecv::frame {

/// The read-only transaction in which an annex runs its many small sums, started on first use:
/// a spliced line condition can read but never write.
class ReadOnlySums {
public:
    /// The transaction on `connection`, started when it is not.
    tcecv::db::Transaction &transaction(tcecv::db::Connection &connection);
    /// Commits what the run started.
    void finish();
    /// Drops a transaction left over from a failed run (it rolls back).
    void reset() { m_transaction.reset(); }

private:
    std::unique_ptr<tcecv::db::Transaction> m_transaction;
};

/// The sum the query's next row holds, exact when the server sends it as a fixed-point or integer
/// column; no row, or nothing summed, reads as 0.
tcecv::dataset::Currency sumValue(tcecv::db::Query &query);

} // namespace tcecv::frame
