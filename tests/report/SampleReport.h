#pragma once
#include "MemoryPipeline.h"
#include "Report.h"
#include <memory>

namespace tcecv::report::test {

/// A payments list shaped like the monthly annexes: emblem, header block, ruled detail with a
/// memo column, totals, place and date, signatures and observation.
struct SampleReport {
    explicit SampleReport(int rows, NoDataBehaviour noData = NoDataBehaviour::BandsOnly);
    std::unique_ptr<MemoryPipeline> data;
    std::unique_ptr<MemoryPipeline> obs;
    Report report;
};

} // namespace tcecv::report::test
