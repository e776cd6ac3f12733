#pragma once

namespace tcecv::dataset {

/// What a dataset is doing; field writes are allowed only in Edit, Insert and the calc states.
enum class DatasetState {
    Inactive,
    Browse,
    Edit,
    Insert,
    CalcFields,    ///< the calc handler is computing calculated fields
    InternalCalc,  ///< the calc handler is computing internally calculated fields of a fetched/posted row
    Filter,        ///< a predicate filter is looking at a candidate row
};

} // namespace tcecv::dataset
