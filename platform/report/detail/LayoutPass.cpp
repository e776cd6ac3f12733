/*
 * Carries out one layout pass on a private copy of the layout. bindAll must run first: it creates
 * the sum, variable, band and sub-report records that buildBand, accumulate and resetGroup work
 * on. execute then walks the main pipeline's rows, opening and closing groups when key fields
 * change, accumulating sums and handing built bands to a Paginator. While it runs, the pass
 * answers the hooks' queries for pipelines, sums, variables and the page number, with names
 * compared ignoring case.
 */
#include "LayoutPass.h"
#include "DisplayFormat.h"
#include <algorithm>
#include <cmath>

namespace tcecv::report {

namespace {

// Each sub-report is replaced by its own copy before its bands are visited, so nested sub-reports
// are copied at every depth.
void deepCopyChildren(Band& band)
{
    for (Component& c : band.components) {
        if (!c.subReport) continue;
        c.subReport = std::make_shared<ChildReport>(*c.subReport);
        ChildReport& ch = *c.subReport;
        if (ch.title) deepCopyChildren(*ch.title);
        deepCopyChildren(ch.detail);
        if (ch.summary) deepCopyChildren(*ch.summary);
    }
}

void deepCopyChildren(std::optional<Band>& band)
{
    if (band) deepCopyChildren(*band);
}

/// Integers sum as integers and money exactly; a floating value makes the sum floating.
void addToSum(QVariant& running, const QVariant& v)
{
    const bool runningMoney = DisplayFormat::isMoney(running), valueMoney = DisplayFormat::isMoney(v);
    const bool runningIntegral = DisplayFormat::isIntegral(running), valueIntegral = DisplayFormat::isIntegral(v);
    // Examples: 3 + 4 stays the integer 7; 2 plus money 1.50 is money 3.50; anything involving a
    // double gives a double.
    if (runningIntegral && valueIntegral) {
        running = running.toLongLong() + v.toLongLong();
        return;
    }
    if ((runningMoney || runningIntegral) && (valueMoney || valueIntegral)) {
        const auto money = [](const QVariant& x, bool isMoney) {
            // An integer becomes money by scaling it to Currency's fixed-point units.
            return isMoney ? x.value<Currency>() : Currency::fromScaled(x.toLongLong() * Currency::Scale);
        };
        running = QVariant::fromValue(money(running, runningMoney) + money(v, valueMoney));
        return;
    }
    const auto number = [](const QVariant& x, bool isMoney) { return isMoney ? x.value<Currency>().toDouble() : x.toDouble(); };
    double d = number(running, runningMoney) + number(v, valueMoney);
    // Floating amounts: drop the binary noise of each addition, as far as a double holds it.
    if (std::fabs(d) < 1e9) d = std::round(d * 1e6) / 1e6;
    running = d;
}

} // namespace

LayoutPass::LayoutPass(const ReportLayout& layout, const QList<Pipeline*>& pipelines, const ReportHooks& hooks, int passNo)
    : m_passNo(passNo), m_hooks(hooks), m_rt(layout)
{
    // Hooks change components of this copy only: sub-reports are shared until copied here.
    deepCopyChildren(m_rt.pageHeader);
    deepCopyChildren(m_rt.title);
    deepCopyChildren(m_rt.detail);
    for (Group& g : m_rt.groups) {
        deepCopyChildren(g.header);
        deepCopyChildren(g.footer);
    }
    deepCopyChildren(m_rt.summary);
    deepCopyChildren(m_rt.pageFooter);
    // Null pipelines are skipped, and names that differ only in case count as the same pipeline.
    for (Pipeline* p : pipelines) {
        if (!p) continue;
        auto same = std::find_if(m_pipes.begin(), m_pipes.end(), [&](const auto& known) {
            return known.first.compare(p->name(), Qt::CaseInsensitive) == 0;
        });
        if (same != m_pipes.end()) same->second = p; // the later one of a name wins
        else m_pipes.emplace_back(p->name(), p);
    }
}

// ---- HookContext

Pipeline* LayoutPass::pipeline(const QString& name) const
{
    for (const auto& [known, p] : m_pipes)
        if (known.compare(name, Qt::CaseInsensitive) == 0) return p;
    return nullptr;
}

QVariant LayoutPass::value(const QString& p, const QString& field) const
{
    const Pipeline* pl = pipeline(p);
    return pl ? pl->value(field) : QVariant();
}

QVariant LayoutPass::sumValue(const QString& name) const
{
    // Sums and variables are registered under lower-cased names; an unknown name reads as null,
    // and writing to one does nothing.
    const SumState* s = m_sumByName.value(name.toLower());
    return s ? s->value : QVariant();
}

void LayoutPass::setSumValue(const QString& name, const QVariant& v)
{
    if (SumState* s = m_sumByName.value(name.toLower())) s->value = v;
}

QVariant LayoutPass::variableValue(const QString& name) const
{
    const VarState* v = m_varByName.value(name.toLower());
    return v ? v->value : QVariant();
}

int LayoutPass::pageNumber() const
{
    // Before pagination starts, for example in the passStart hook, page 1 is reported; the result
    // is never below 1.
    return m_pag ? std::max(1, m_pag->currentPage()) : 1;
}

// ---- binding

LayoutPass::MainBands LayoutPass::bindAll()
{
    // Bound in print order, so that the first component of a name is the one hooks reach.
    MainBands b;
    b.pageHeader = m_rt.pageHeader ? bind(*m_rt.pageHeader, m_mainSums, m_mainVars) : nullptr;
    b.title = m_rt.title ? bind(*m_rt.title, m_mainSums, m_mainVars) : nullptr;
    for (Group& g : m_rt.groups) b.groupHeaders.push_back(g.header ? bind(*g.header, m_mainSums, m_mainVars) : nullptr);
    // The detail band is always bound. Each group gets a header and a footer entry, null when it
    // has none, so both lists are indexed like m_rt.groups.
    b.detail = bind(m_rt.detail, m_mainSums, m_mainVars);
    for (Group& g : m_rt.groups) b.groupFooters.push_back(g.footer ? bind(*g.footer, m_mainSums, m_mainVars) : nullptr);
    b.summary = m_rt.summary ? bind(*m_rt.summary, m_mainSums, m_mainVars) : nullptr;
    b.pageFooter = m_rt.pageFooter ? bind(*m_rt.pageFooter, m_mainSums, m_mainVars) : nullptr;
    return b;
}

LayoutPass::BoundBand* LayoutPass::bind(Band& b, std::vector<SumState*>& sumSink, std::vector<VarState*>& varSink)
{
    BoundBand& bb = m_bands.emplace_back();
    bb.band = &b;
    bb.hook = m_hooks.beforePrint(b.name);
    std::vector<Component*> ordered;
    ordered.reserve(b.components.size());
    for (Component& c : b.components) ordered.push_back(&c);
    // ShiftTracker in buildBand needs components ordered by top; the stable sort keeps design
    // order among equal tops.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Component* a, const Component* b) { return a->y < b->y; });
    bb.comps.reserve(ordered.size());
    for (Component* c : ordered) bindComponent(bb, *c, sumSink, varSink);
    return &bb;
}

void LayoutPass::bindComponent(BoundBand& bb, Component& c, std::vector<SumState*>& sumSink, std::vector<VarState*>& varSink)
{
    BoundComp bc;
    bc.c = &c;
    if (!c.name.isEmpty()) {
        const QString key = c.name.toLower();
        if (!m_compByName.contains(key)) m_compByName.insert(key, &c); // the first of a name
    }
    bc.getText = m_hooks.getText(c.name);
    bc.onPrint = m_hooks.onPrintHook(c.name);
    if (!c.pipeline.isEmpty()) {
        bc.pipe = pipeline(c.pipeline);
        // An unknown pipeline leaves pipe null and field -1, which reads as a null value.
        bc.field = bc.pipe ? bc.pipe->fieldIndex(c.field) : -1;
    }
    if (c.kind == ComponentKind::Sum) {
        SumState& s = m_sums.emplace_back();
        s.comp = &c;
        s.pipe = bc.pipe;
        s.field = bc.field;
        s.hook = m_hooks.sumCalc(c.name);
        s.resetGroup = c.resetGroup.toLower();
        bc.sum = &s;
        // A sum goes to its report's sink (main or the sub-report being bound), so accumulating or
        // resetting one report leaves the other's sums alone.
        sumSink.push_back(&s);
        if (!c.name.isEmpty()) m_sumByName.insert(c.name.toLower(), &s);
    } else if (c.kind == ComponentKind::Variable) {
        VarState& v = m_vars.emplace_back();
        v.comp = &c;
        v.hook = m_hooks.variableCalc(c.name);
        v.resetGroup = c.resetGroup.toLower();
        bc.var = &v;
        // Variables are also listed on their band, whose buildBand runs their hooks before the
        // band's own.
        bb.vars.push_back(&v);
        varSink.push_back(&v);
        if (!c.name.isEmpty()) m_varByName.insert(c.name.toLower(), &v);
    } else if (c.kind == ComponentKind::SubReport && c.subReport) {
        ChildReport& ch = *c.subReport;
        ChildBinding& cb = m_children.emplace_back();
        cb.pipe = pipeline(ch.pipeline);
        // A sub-report's bands bind into its own sums and vars lists, which runChild resets before
        // every run.
        if (ch.title) cb.title = bind(*ch.title, cb.sums, cb.vars);
        cb.detail = bind(ch.detail, cb.sums, cb.vars);
        if (ch.summary) cb.summary = bind(*ch.summary, cb.sums, cb.vars);
        bc.child = &cb;
    }
    bb.comps.push_back(std::move(bc));
}

// ---- data

void LayoutPass::accumulate(const std::vector<SumState*>& list)
{
    for (SumState* s : list) {
        const QVariant v = s->pipe ? s->pipe->value(s->field) : QVariant();
        // Null and non-numeric values are not added, but the sum hook still runs for every row.
        if (!v.isNull() && DisplayFormat::isNumeric(v)) addToSum(s->value, v);
        if (s->hook) (*s->hook)(*this, s->value);
    }
}

void LayoutPass::resetGroup(const QString& group)
{
    const QString g = group.toLower();
    // An empty group name resets nothing, so a component with no reset group is never reset by a
    // group break.
    if (g.isEmpty()) return;
    for (SumState& s : m_sums)
        if (s.resetGroup == g) s.value = qlonglong(0);
    for (VarState& v : m_vars)
        if (v.resetGroup == g) v.value = QVariant();
}

// ---- run

Paginator::Geometry LayoutPass::geometry() const
{
    Paginator::Geometry geo;
    geo.pageWidth = m_doc.pageWidth;
    geo.pageHeight = m_doc.pageHeight;
    geo.left = m_rt.margins.left;
    geo.top = m_rt.margins.top;
    geo.bottom = m_rt.margins.bottom;
    // The page footer's design height is held back at the bottom of each page.
    geo.footerReserve = m_rt.pageFooter ? m_rt.pageFooter->height : 0;
    return geo;
}

Document LayoutPass::execute(PageObserver* observer)
{
    m_doc.pageWidth = m_rt.pageWidth();
    m_doc.pageHeight = m_rt.pageHeight();
    m_doc.zoom = m_rt.previewZoom;
    m_doc.title = m_rt.name;

    const MainBands bands = bindAll();
    // The passStart hook runs after binding, so every sum, variable and component can already be
    // found by name.
    if (const auto* start = m_hooks.passStart()) (*start)(*this);

    Pipeline* main = pipeline(m_rt.mainPipeline);
    const bool empty = !main || !main->hasRow(0);
    if (empty && m_rt.noData == NoDataBehaviour::BlankPage) {
        m_doc.pages.emplace_back();
        // With no data and BlankPage, the document is one empty page: no title, summary, header or
        // footer.
        return std::move(m_doc);
    }

    auto pageBand = [this](BoundBand* b) {
        // The paginator builds page header and footer on demand; the int argument is not used.
        return [this, b](int) -> std::optional<BandInstance> {
            if (!b) return std::nullopt;
            return buildBand(*b);
        };
    };
    Paginator paginator(m_doc, geometry(), pageBand(bands.pageHeader), pageBand(bands.pageFooter));
    paginator.setObserver(observer);
    // Set only while the paginator exists, so pageNumber() reads it only during pagination.
    m_pag = &paginator;

    if (bands.title)
        if (auto t = buildBand(*bands.title)) paginator.add(std::move(*t));
    if (!empty) printRows(*main, bands, paginator);
    else if (m_rt.noData == NoDataBehaviour::MessageAndBands) paginator.add(messageBand());
    if (bands.summary)
        if (auto s = buildBand(*bands.summary)) paginator.add(std::move(*s));
    paginator.finish();
    m_pag = nullptr;
    return std::move(m_doc);
}

void LayoutPass::printRows(Pipeline& main, const MainBands& bands, Paginator& paginator)
{
    const int ng = int(m_rt.groups.size());
    std::vector<int> keyField(size_t(ng), -1);
    for (int g = 0; g < ng; ++g) keyField[size_t(g)] = main.fieldIndex(m_rt.groups[size_t(g)].breakField);
    std::vector<QVariant> prev(static_cast<size_t>(ng));
    bool firstRow = true;
    for (main.first(); main.hasRow(main.position()); main.next()) {
        const int pos = main.position();
        // The first row opens every group; after that the level is the first group whose key
        // changed, or the group count when none did.
        const int level = firstRow ? 0 : breakLevel(main, keyField, prev);
        // Groups from the level down are closed and then reopened. Example: groups region then
        // city; a city change gives level 1, so the city footer prints, then a new city header.
        if (!firstRow && level < ng) {
            // Footers print with the group's last row.
            main.seek(pos - 1);
            closeGroups(level, bands, paginator);
            // Back to the current row before its headers and detail are built.
            main.seek(pos);
        }
        openGroups(level, bands, paginator);
        for (int g = 0; g < ng; ++g) prev[size_t(g)] = main.value(keyField[size_t(g)]);
        // Group resets happen in openGroups before this, so a new group's first detail starts from
        // zero plus its own row.
        accumulate(m_mainSums);
        if (auto d = buildBand(*bands.detail)) paginator.add(std::move(*d));
        firstRow = false;
    }
    // The summary and last footers read the last row.
    main.seek(main.rowCount() - 1);
    // After the last row every group closes, innermost first; execute only calls printRows when
    // there is a first row.
    closeGroups(0, bands, paginator);
}

int LayoutPass::breakLevel(Pipeline& main, const std::vector<int>& keyField, const std::vector<QVariant>& prev) const
{
    const int ng = int(keyField.size());
    for (int g = 0; g < ng; ++g)
        if (main.value(keyField[size_t(g)]) != prev[size_t(g)]) return g;
    return ng;
}

void LayoutPass::openGroups(int from, const MainBands& bands, Paginator& paginator)
{
    for (int g = from; g < int(m_rt.groups.size()); ++g) {
        const Group& grp = m_rt.groups[size_t(g)];
        // Sums and variables of the group are reset before its header is built, so the header sees
        // fresh values.
        resetGroup(grp.name);
        std::optional<BandInstance> h;
        if (BoundBand* hb = bands.groupHeaders[size_t(g)]) h = buildBand(*hb);
        if (h) h->groupHeader = true;
        // The paginator gets a copy of the header for reprinting only when the group asks for it;
        // both copies are marked as group headers.
        paginator.beginGroup(grp.keepTogether, grp.reprintHeaderOnNewPage ? h : std::optional<BandInstance>());
        if (h) paginator.add(std::move(*h));
    }
}

void LayoutPass::closeGroups(int from, const MainBands& bands, Paginator& paginator)
{
    // Innermost first, each footer followed by endGroup for its group.
    for (int g = int(m_rt.groups.size()) - 1; g >= from; --g) {
        if (BoundBand* f = bands.groupFooters[size_t(g)])
            if (auto inst = buildBand(*f)) paginator.add(std::move(*inst));
        paginator.endGroup();
    }
}

} // namespace tcecv::report
