/*
 * Gives the designer layout snapshots that own their sub-reports, and compares snapshots field by
 * field. deepCopy starts from a plain copy and then replaces each sub-report pointer, band by
 * band, with a fresh copy, recursing into that sub-report's own bands. sameLayout walks the same
 * structure and compares sub-reports by content rather than by pointer, so two separate copies of
 * one layout compare equal.
 */
#include "LayoutCopy.h"

namespace tcecv::report::designer {

namespace {

// Declared ahead because the optional overload and the sub-report recursion both need it.
void detach(Band& band);

void detach(std::optional<Band>& band)
{
    if (band) detach(*band);
}

void detach(Band& band)
{
    for (Component& c : band.components) {
        if (!c.subReport) continue;
        // Replacing the pointer with a copy of what it points to unshares it; the calls below then
        // unshare any sub-reports nested inside this one.
        c.subReport = std::make_shared<ChildReport>(*c.subReport);
        detach(c.subReport->title);
        detach(c.subReport->detail);
        detach(c.subReport->summary);
    }
}

bool same(const Band& a, const Band& b);

bool same(const std::optional<Band>& a, const std::optional<Band>& b)
{
    // Both absent counts as equal; one present and one absent never does.
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

bool same(const ChildReport& a, const ChildReport& b)
{
    return a.name == b.name && a.pipeline == b.pipeline && same(a.title, b.title) && same(a.detail, b.detail)
        && same(a.summary, b.summary);
}

bool same(const Component& a, const Component& b)
{
    // Sub-reports match when both are absent, or both are present with equal content; pointer
    // identity plays no part.
    const bool sameChild = (!a.subReport && !b.subReport)
        || (a.subReport && b.subReport && same(*a.subReport, *b.subReport));
    return sameChild && a.name == b.name && a.kind == b.kind && a.x == b.x && a.y == b.y && a.width == b.width
        && a.height == b.height && a.font == b.font && a.alignment == b.alignment && a.wordWrap == b.wordWrap
        && a.stretch == b.stretch && a.shiftBelow == b.shiftBelow && a.stretchWithBand == b.stretchWithBand
        && a.visible == b.visible && a.caption == b.caption && a.pipeline == b.pipeline && a.field == b.field
        && a.displayFormat == b.displayFormat && a.blankWhenZero == b.blankWhenZero
        && a.resetGroup == b.resetGroup && a.direction == b.direction && a.penWidthPt == b.penWidthPt
        && a.color == b.color && a.fillColor == b.fillColor && a.filled == b.filled && a.outlined == b.outlined
        && a.imageData == b.imageData;
}

bool same(const Band& a, const Band& b)
{
    // Components are compared by position, so the same components in another order make the bands
    // differ.
    if (a.name != b.name || a.kind != b.kind || a.height != b.height || a.visible != b.visible
        || a.components.size() != b.components.size())
        return false;
    for (size_t i = 0; i < a.components.size(); ++i)
        if (!same(a.components[i], b.components[i])) return false;
    return true;
}

bool same(const Group& a, const Group& b)
{
    return a.name == b.name && a.breakField == b.breakField && a.keepTogether == b.keepTogether
        && a.reprintHeaderOnNewPage == b.reprintHeaderOnNewPage && same(a.header, b.header)
        && same(a.footer, b.footer);
}

} // namespace

ReportLayout deepCopy(const ReportLayout& layout)
{
    ReportLayout copy = layout;
    detach(copy.pageHeader);
    detach(copy.title);
    detach(copy.detail);
    for (Group& g : copy.groups) {
        detach(g.header);
        detach(g.footer);
    }
    detach(copy.summary);
    detach(copy.pageFooter);
    return copy;
}

bool sameLayout(const ReportLayout& a, const ReportLayout& b)
{
    // Every field listed here and every group, pair by pair in order, must match; a field left out
    // of these comparisons would make an edit to it look like no change, and the designer would
    // then push no undo step for it.
    if (a.name != b.name || a.paper != b.paper || a.orientation != b.orientation
        || a.margins.left != b.margins.left || a.margins.top != b.margins.top
        || a.margins.right != b.margins.right || a.margins.bottom != b.margins.bottom || a.passes != b.passes
        || a.noData != b.noData || a.previewZoom != b.previewZoom || a.noDataMessage != b.noDataMessage
        || a.mainPipeline != b.mainPipeline || !same(a.pageHeader, b.pageHeader) || !same(a.title, b.title)
        || !same(a.detail, b.detail) || !same(a.summary, b.summary) || !same(a.pageFooter, b.pageFooter)
        || a.groups.size() != b.groups.size())
        return false;
    for (size_t i = 0; i < a.groups.size(); ++i)
        if (!same(a.groups[i], b.groups[i])) return false;
    return true;
}

} // namespace tcecv::report::designer
