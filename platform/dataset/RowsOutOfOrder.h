#pragma once
#include "DatasetError.h"

namespace tcecv::dataset {

/// Raised while rows stream in (ClientDataset::openStreaming) when one arrives out of the
/// current index's order: what was read of the rows is not their order. The reader starts again
/// after completeFetch(), which puts every row in place.
class RowsOutOfOrder : public DatasetError {
public:
    explicit RowsOutOfOrder(const QString &dataset);
};

} // namespace tcecv::dataset
