/*
 * Flattens a layout into the ordered list of bands the designer edits, each with a Portuguese
 * caption and the band's own name. It also resolves band indexes and component references in that
 * order back to the layout. Every lookup rebuilds the list with bandSlots, so an index means
 * whatever band sits at that position in the current structure. Sub-report bands are appended
 * after all top-level bands, breadth-first, so nested sub-reports come after their parent's bands.
 */
#include "BandSlots.h"

namespace tcecv::report::designer {

namespace {

void addChildBands(std::vector<BandSlot>& out, const Band& band);

// Groups are numbered from the outermost; the field they break on says which one it is.
QString groupCaption(const QString& part, const std::vector<Group>& groups, size_t index)
{
    const Group& g = groups[index];
    // Groups count from 1, outermost first: the first group, breaking on a field named conta,
    // gives "Cabeçalho do grupo 1 (conta)"; with no break field the parenthesis is left out.
    QString caption = QStringLiteral("%1 do grupo %2").arg(part).arg(index + 1);
    if (!g.breakField.isEmpty()) caption += QStringLiteral(" (%1)").arg(g.breakField);
    return caption;
}

void add(std::vector<BandSlot>& out, const Band& band, const QString& caption)
{
    // The slot keeps a pointer into the layout, so it stays valid only while the layout's bands
    // are not added, removed or re-seated.
    out.push_back({&band, caption, band.name});
}

// Sub-report bands follow the top-level ones, in the order their components appear.
void addSubReports(std::vector<BandSlot>& out, size_t from)
{
    // out.size() is read on every pass, so bands appended here are scanned in turn, reaching
    // sub-reports nested at any depth.
    for (size_t i = from; i < out.size(); ++i) addChildBands(out, *out[i].band);
}

void addChildBands(std::vector<BandSlot>& out, const Band& band)
{
    for (const Component& c : band.components) {
        // Only sub-report components that actually carry a child report add bands.
        if (c.kind != ComponentKind::SubReport || !c.subReport) continue;
        const ChildReport& child = *c.subReport;
        const QString prefix = QStringLiteral("Sub-relatório %1: ").arg(c.name);
        if (child.title) add(out, *child.title, prefix + QStringLiteral("Título"));
        add(out, child.detail, prefix + QStringLiteral("Detalhe"));
        if (child.summary) add(out, *child.summary, prefix + QStringLiteral("Sumário"));
    }
}

} // namespace

std::vector<BandSlot> bandSlots(const ReportLayout& r)
{
    std::vector<BandSlot> out;
    if (r.pageHeader) add(out, *r.pageHeader, QStringLiteral("Cabeçalho"));
    if (r.title) add(out, *r.title, QStringLiteral("Título"));
    for (size_t i = 0; i < r.groups.size(); ++i)
        if (r.groups[i].header) add(out, *r.groups[i].header, groupCaption(QStringLiteral("Cabeçalho"), r.groups, i));
    add(out, r.detail, QStringLiteral("Detalhe"));
    // Counts down from the last group so footers come innermost first, the reverse of the headers;
    // with no groups the loop does not run.
    for (size_t i = r.groups.size(); i-- > 0;)
        if (r.groups[i].footer) add(out, *r.groups[i].footer, groupCaption(QStringLiteral("Rodapé"), r.groups, i));
    if (r.summary) add(out, *r.summary, QStringLiteral("Sumário"));
    if (r.pageFooter) add(out, *r.pageFooter, QStringLiteral("Rodapé"));
    // Runs after all top-level bands are in, which puts every sub-report band after the page
    // footer.
    addSubReports(out, 0);
    return out;
}

Band* bandAt(ReportLayout& layout, int index)
{
    const auto bandList = bandSlots(layout);
    if (index < 0 || size_t(index) >= bandList.size()) return nullptr;
    // The layout is mutable here, so dropping the slot's const gives the caller an editable band.
    return const_cast<Band*>(bandList[size_t(index)].band);
}

const Component* componentAt(const ReportLayout& layout, const ComponentRef& ref)
{
    // The mutable overload only reads, so it serves the const one too.
    return componentAt(const_cast<ReportLayout&>(layout), ref);
}

Component* componentAt(ReportLayout& layout, const ComponentRef& ref)
{
    Band* b = bandAt(layout, ref.band);
    if (!b || ref.index < 0 || size_t(ref.index) >= b->components.size()) return nullptr;
    return &b->components[size_t(ref.index)];
}

ComponentRef findRef(const ReportLayout& layout, const QString& name)
{
    const auto bandList = bandSlots(layout);
    for (size_t b = 0; b < bandList.size(); ++b) {
        const auto& comps = bandList[b].band->components;
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].name.compare(name, Qt::CaseInsensitive) == 0) return {int(b), int(i)};
    }
    return {};
}

bool nameInUse(const ReportLayout& layout, const QString& name)
{
    // A band of -1 means findRef found nothing.
    return findRef(layout, name).band >= 0;
}

} // namespace tcecv::report::designer
