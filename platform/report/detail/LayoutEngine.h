#pragma once
#include "Document.h"
#include "PageObserver.h"
#include "Pipeline.h"
#include "ReportHooks.h"
#include "ReportModel.h"
#include <QList>

namespace tcecv::report {

/// Lays a report out over its pipelines into a device-independent document (layout and hooks are
/// copied; pipelines are borrowed).
/// Each pass works on a fresh copy of the layout with sums, variables and hook state reset,
/// so a two-pass report prints the same pages as a one-pass one.
class LayoutEngine {
public:
    LayoutEngine(const ReportLayout& layout, QList<Pipeline*> pipelines, const ReportHooks& hooks);
    ~LayoutEngine();

    /// Lays the report out; `observer` is told of each page of the final pass as it completes.
    Document run(PageObserver* observer = nullptr);
    /// Pages of the first pass of a two-pass run (0 before a run).
    int firstPassPageCount() const { return m_firstPassPages; }

private:
    ReportLayout m_layout;
    QList<Pipeline*> m_pipelines;
    ReportHooks m_hooks;
    int m_firstPassPages = 0;
};

} // namespace tcecv::report
