#pragma once
#include "platform/report/ReportModel.h"
#include <QString>

namespace tcecv::frame {

/// A third title line under the common header's two: the month label, the section and the
/// column headings below move down by its height.
void addTitleLine(tcecv::report::Band &header, double width, const QString &text);

} // namespace tcecv::frame
