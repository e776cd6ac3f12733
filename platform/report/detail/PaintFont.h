#pragma once
#include "ReportModel.h"
#include <QFont>

namespace tcecv::report {

/// Qt font that draws a report font at its point size, unhinted and unkerned as it is measured.
QFont paintFont(const FontSpec& font);

} // namespace tcecv::report
