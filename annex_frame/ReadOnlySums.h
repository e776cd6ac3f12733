#pragma once
#include "platform/db/Transaction.h"
#include <memory>

namespace tcecv::db {
class Connection;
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

} // namespace tcecv::frame
