#include "BandSlots.h"

namespace tcecv::report::designer {

namespace {

void addChildBands(std::vector<BandSlot>& out, const Band& band);

void add(std::vector<BandSlot>& out, const Band& band, const QString& caption)
{
    out.push_back({&band, band.name.isEmpty() ? caption : QStringLiteral("%1 (%2)").arg(caption, band.name)});
}

// Sub-report bands follow the top-level ones, in the order their components appear.
void addSubReports(std::vector<BandSlot>& out, size_t from)
{
    for (size_t i = from; i < out.size(); ++i) addChildBands(out, *out[i].band);
}

void addChildBands(std::vector<BandSlot>& out, const Band& band)
{
    for (const Component& c : band.components) {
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
    for (const Group& g : r.groups)
        if (g.header) add(out, *g.header, QStringLiteral("Cabeçalho do grupo %1").arg(g.name));
    add(out, r.detail, QStringLiteral("Detalhe"));
    for (auto g = r.groups.rbegin(); g != r.groups.rend(); ++g)
        if (g->footer) add(out, *g->footer, QStringLiteral("Rodapé do grupo %1").arg(g->name));
    if (r.summary) add(out, *r.summary, QStringLiteral("Sumário"));
    if (r.pageFooter) add(out, *r.pageFooter, QStringLiteral("Rodapé"));
    addSubReports(out, 0);
    return out;
}

Band* bandAt(ReportLayout& layout, int index)
{
    const auto bandList = bandSlots(layout);
    if (index < 0 || size_t(index) >= bandList.size()) return nullptr;
    return const_cast<Band*>(bandList[size_t(index)].band);
}

const Component* componentAt(const ReportLayout& layout, const ComponentRef& ref)
{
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
    return findRef(layout, name).band >= 0;
}

} // namespace tcecv::report::designer
