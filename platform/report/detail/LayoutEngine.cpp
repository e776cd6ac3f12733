/*
 * Runs one or two LayoutPass objects over the stored layout, pipelines and hooks and returns the
 * last pass's document. Only the final pass reports pages to the observer; if any pass throws, the
 * observer is told the layout was abandoned before the exception goes on.
 */
#include "LayoutEngine.h"
#include "LayoutPass.h"
#include <algorithm>

namespace tcecv::report {

LayoutEngine::LayoutEngine(const ReportLayout& layout, QList<Pipeline*> pipelines, const ReportHooks& hooks)
    : m_layout(layout), m_pipelines(std::move(pipelines)), m_hooks(hooks)
{
}

LayoutEngine::~LayoutEngine() = default;

Document LayoutEngine::run(PageObserver* observer)
{
    // A pass count outside 1 to 2 is clamped: 0 gives one pass, 3 gives two.
    const int passes = std::clamp(m_layout.passes, 1, 2);
    Document doc;
    for (int p = 1; p <= passes; ++p) {
        LayoutPass pass(m_layout, m_pipelines, m_hooks, p);
        PageObserver* told = p == passes ? observer : nullptr;
        try {
            doc = pass.execute(told);
        } catch (...) {
            // The pass's pages die with it: whoever reads them must stop first.
            if (observer) observer->layoutAbandoned();
            throw;
        }
        if (p == passes && observer) observer->layoutFinished(doc);
        if (p == 1 && passes > 1) m_firstPassPages = doc.pageCount();
    }
    return doc;
}

} // namespace tcecv::report
