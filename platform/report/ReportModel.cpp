/*
 * Gives the layout its page size from paper and orientation, and finds components, bands and
 * groups by name, comparing without case. Component and band lookups walk the bands in this order:
 * page header, title, group headers, detail, group footers, summary, page footer. Each
 * sub-report's title, detail and summary are visited right after the band that holds it, and the
 * first match in that order wins. Group lookup scans only the groups list.
 */
#include "ReportModel.h"

namespace tcecv::report {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Declared ahead so the ChildReport overload can recurse into bands, and bands back into
// sub-reports, at any depth.
template <typename F>
void forEachBand(Band& b, F&& f);

template <typename F>
void forEachBand(ChildReport& c, F&& f)
{
    if (c.title) forEachBand(*c.title, f);
    forEachBand(c.detail, f);
    if (c.summary) forEachBand(*c.summary, f);
}

template <typename F>
void forEachBand(Band& b, F&& f)
{
    f(b);
    for (Component& c : b.components)
        if (c.kind == ComponentKind::SubReport && c.subReport)
            forEachBand(*c.subReport, f);
}

template <typename F>
void forEachBand(ReportLayout& r, F&& f)
{
    if (r.pageHeader) forEachBand(*r.pageHeader, f);
    if (r.title) forEachBand(*r.title, f);
    for (Group& g : r.groups)
        if (g.header) forEachBand(*g.header, f);
    forEachBand(r.detail, f);
    for (Group& g : r.groups)
        if (g.footer) forEachBand(*g.footer, f);
    if (r.summary) forEachBand(*r.summary, f);
    if (r.pageFooter) forEachBand(*r.pageFooter, f);
}

} // namespace

double ReportLayout::pageWidth() const
{
    // Sizes in mm: the width is 215.9, and the height is 279.4 for Letter and 355.6 otherwise;
    // landscape swaps them, so Letter landscape is 279.4 wide and 215.9 high.
    const double w = 215.9, h = paper == Paper::Letter ? 279.4 : 355.6;
    return orientation == Orientation::Portrait ? w : h;
}

double ReportLayout::pageHeight() const
{
    const double w = 215.9, h = paper == Paper::Letter ? 279.4 : 355.6;
    return orientation == Orientation::Portrait ? h : w;
}

Component* ReportLayout::findComponent(const QString& name)
{
    Component* found = nullptr;
    // The walk has no early exit, so the !found test keeps the first match and ignores later ones.
    forEachBand(*this, [&](Band& b) {
        for (Component& c : b.components)
            if (!found && sameName(c.name, name)) found = &c;
    });
    return found;
}

const Component* ReportLayout::findComponent(const QString& name) const
{
    // The non-const lookup only reads, so it serves the const overload too.
    return const_cast<ReportLayout*>(this)->findComponent(name);
}

Band* ReportLayout::findBand(const QString& name)
{
    Band* found = nullptr;
    forEachBand(*this, [&](Band& b) {
        if (!found && sameName(b.name, name)) found = &b;
    });
    return found;
}

Group* ReportLayout::findGroup(const QString& name)
{
    for (Group& g : groups)
        if (sameName(g.name, name)) return &g;
    return nullptr;
}

} // namespace tcecv::report
