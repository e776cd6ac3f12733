#pragma once
#include "platform/report/Document.h"
#include "platform/report/Pipeline.h"
#include "platform/report/ReportModel.h"
#include <QList>

namespace tcecv::report::designer {

/// Lays a layout out without data: every pipeline (the report's, and any the layout names) gets one
/// row whose values are its field names, sums show their field's name and variables their own name,
/// so the preview shows where each field prints. No hook runs.
Document previewDocument(const ReportLayout& layout, const QList<Pipeline*>& pipelines);

} // namespace tcecv::report::designer
