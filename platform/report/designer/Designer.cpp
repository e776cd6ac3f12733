/*
 * Runs the layout designer as a blocking modal dialog over the report, passing it the save
 * callback.
 */
#include "Designer.h"
#include "LayoutDesigner.h"
#include "platform/report/Report.h"

namespace tcecv::report::designer {

void layout(Report& report, std::function<void(const ReportLayout&)> save, QWidget* parent)
{
    LayoutDesigner dialog(report, std::move(save), parent);
    dialog.exec();
}

} // namespace tcecv::report::designer
