#pragma once
#include "platform/report/ReportModel.h"

namespace tcecv::report::designer {

/// A copy that shares nothing with the original: sub-reports are copied too (a plain copy shares
/// them through their pointer, so editing one would edit the other).
ReportLayout deepCopy(const ReportLayout& layout);

/// Whether two layouts hold the same data, sub-reports compared by content.
bool sameLayout(const ReportLayout& a, const ReportLayout& b);

} // namespace tcecv::report::designer
