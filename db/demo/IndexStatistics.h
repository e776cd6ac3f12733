#pragma once
#include "platform/db/Connection.h"

namespace tcecv::demo {

/// Index selectivity of a freshly loaded database. Indexes created on empty tables keep a
/// selectivity of 0, which makes the optimizer take any index as perfectly selective; a
/// database restored from a backup has them recomputed, and so does the demo year.
class IndexStatistics {
public:
    /// Recomputes the statistics of every user index, in name order, and commits.
    static void recompute(db::Connection &connection);
};

} // namespace tcecv::demo
