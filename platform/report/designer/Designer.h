#pragma once
#include "platform/report/ReportModel.h"
#include <functional>

class QWidget;

namespace tcecv::report {
class Report;
}

namespace tcecv::report::designer {

/// Opens the layout designer (caption "layot", modal, maximised) on a copy of the report's layout and
/// returns when the user closes it. "Salvar" calls `save` with the edited layout; an exception from
/// it is shown to the user and the designer stays open. The report keeps its own layout.
void layout(Report& report, std::function<void(const ReportLayout&)> save, QWidget* parent = nullptr);

} // namespace tcecv::report::designer
