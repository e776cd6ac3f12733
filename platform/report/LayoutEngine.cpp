/*
 * Lays out a report into a Document. Each pass copies the layout, binds its bands and components
 * to pipelines and hooks, and walks the main pipeline row by row. It feeds band instances to a
 * Paginator that places them on pages. run() executes one or two passes; only the final pass
 * reports to the page observer, and the first pass's page count is kept. Within a pass, bind()
 * resolves names once, and buildBand() runs hooks and measures text into primitives. accumulate()
 * and resetGroup() keep sums and variables in step with rows and group breaks. Hooks reach this
 * state through the HookContext that the pass implements.
 */
#include "LayoutEngine.h"
#include "BandInstance.h"
#include "DisplayFormat.h"
#include "Paginator.h"
#include "ReportError.h"
#include "TextMeasurer.h"
#include <QGuiApplication>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

namespace tcecv::report {

namespace {

// Tolerance for comparing design positions in millimetres.
constexpr double kEps = 1e-6;

// A single measurer shared by every pass, created on first use.
TextMeasurer& measurer()
{
    static TextMeasurer m;
    return m;
}

// A copied layout still shares ChildReport objects through shared_ptr. Replacing each one with a
// fresh copy, recursively through its title, detail and summary, lets hooks change sub-report
// components in one pass without touching the engine's layout.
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

// Two integral values stay integral (qlonglong); otherwise both become double. For example, 0.1 +
// 0.2 gives 0.30000000000000004, which rounds to six decimals as 0.3. Magnitudes of 1e9 or more
// skip the rounding.
void addToSum(QVariant& running, const QVariant& v)
{
    if (DisplayFormat::isIntegral(running) && DisplayFormat::isIntegral(v)) {
        running = running.toLongLong() + v.toLongLong();
        return;
    }
    double d = running.toDouble() + v.toDouble();
    // Amounts carry at most four decimals: drop binary noise so sums print exactly.
    if (std::fabs(d) < 1e9) d = std::round(d * 1e6) / 1e6;
    running = d;
}

// Kinds printed as text lines; only these are measured, wrapped and given numbers.
bool isTextKind(ComponentKind k)
{
    return k == ComponentKind::Label || k == ComponentKind::DataText || k == ComponentKind::DataMemo
        || k == ComponentKind::Sum || k == ComponentKind::Variable || k == ComponentKind::PageNumber;
}

} // namespace

// State of one layout pass, and also the HookContext handed to hooks. It owns its own copy of the
// layout. Sums, variables, bands and child bindings sit in deques, so pointers to them stay valid
// while bind() keeps appending.
struct LayoutEngine::Pass final : HookContext {
    // Running total of a Sum component: the pipeline field it adds, an optional hook that sees the
    // total after each row, and the lower-cased group whose start resets it.
    struct SumState {
        Component* comp = nullptr;
        Pipeline* pipe = nullptr;
        int field = -1;
        const ReportHooks::SumCalc* hook = nullptr;
        QString resetGroup;
        // Starting at integer 0 keeps sums of integers integral.
        QVariant value = qlonglong(0);
    };
    struct VarState {
        Component* comp = nullptr;
        const ReportHooks::VariableCalc* hook = nullptr;
        QString resetGroup;
        QVariant value;
    };
    struct ChildBinding;
    // A component with its pipeline field, hooks and per-kind state resolved once. boundFont,
    // metrics and fontIndex cache the last font measured.
    struct BoundComp {
        Component* c = nullptr;
        Pipeline* pipe = nullptr;
        int field = -1;
        const ReportHooks::GetText* getText = nullptr;
        const ReportHooks::OnPrint* onPrint = nullptr;
        SumState* sum = nullptr;
        VarState* var = nullptr;
        ChildBinding* child = nullptr;
        FontSpec boundFont;
        const TextMeasurer::Metrics* metrics = nullptr;
        quint16 fontIndex = 0;
    };
    struct BoundBand {
        Band* band = nullptr;
        const ReportHooks::BeforePrint* hook = nullptr;
        std::vector<BoundComp> comps;
        std::vector<VarState*> vars;
    };
    // A sub-report bound to its pipeline and bands. Its sums and variables sit in its own lists,
    // so runChild can reset them each time the sub-report prints.
    struct ChildBinding {
        Pipeline* pipe = nullptr;
        BoundBand* title = nullptr;
        BoundBand* detail = nullptr;
        BoundBand* summary = nullptr;
        std::vector<SumState*> sums;
        std::vector<VarState*> vars;
    };

    LayoutEngine& eng;
    int passNo;
    ReportLayout rt;
    Document doc;
    std::vector<std::pair<QString, Pipeline*>> pipes; ///< a handful: searched without lower-casing per call
    QHash<QString, Component*> compByName;
    QHash<QString, SumState*> sumByName;
    QHash<QString, VarState*> varByName;
    std::deque<SumState> sums;
    std::deque<VarState> vars;
    std::deque<BoundBand> bands;
    std::deque<ChildBinding> children;
    std::vector<SumState*> mainSums;
    std::vector<VarState*> mainVars;
    Paginator* pag = nullptr;
    PageObserver* observer = nullptr; ///< final pass only

    // Copies the layout into rt so hook changes last only for this pass, then deep-copies
    // sub-reports and lists pipelines by name.
    Pass(LayoutEngine& e, int pass) : eng(e), passNo(pass), rt(e.m_layout)
    {
        if (rt.pageHeader) deepCopyChildren(*rt.pageHeader);
        if (rt.title) deepCopyChildren(*rt.title);
        deepCopyChildren(rt.detail);
        for (Group& g : rt.groups) {
            if (g.header) deepCopyChildren(*g.header);
            if (g.footer) deepCopyChildren(*g.footer);
        }
        if (rt.summary) deepCopyChildren(*rt.summary);
        if (rt.pageFooter) deepCopyChildren(*rt.pageFooter);
        for (Pipeline* p : e.m_pipelines) {
            if (!p) continue;
            auto same = std::find_if(pipes.begin(), pipes.end(), [&](const auto& known) {
                return known.first.compare(p->name(), Qt::CaseInsensitive) == 0;
            });
            if (same != pipes.end()) same->second = p; // the later one of a name wins
            else pipes.emplace_back(p->name(), p);
        }
    }

    // ---- HookContext
    Component* component(const QString& name) override { return compByName.value(name.toLower()); }
    // Looks in this pass's copy, so band changes made by hooks do not outlive the pass.
    Band* band(const QString& name) override { return rt.findBand(name); }
    Pipeline* pipeline(const QString& name) const override
    {
        for (const auto& [known, p] : pipes)
            if (known.compare(name, Qt::CaseInsensitive) == 0) return p;
        return nullptr;
    }
    QVariant value(const QString& p, const QString& field) const override
    {
        const Pipeline* pl = pipeline(p);
        return pl ? pl->value(field) : QVariant();
    }
    QVariant sumValue(const QString& name) const override
    {
        const SumState* s = sumByName.value(name.toLower());
        return s ? s->value : QVariant();
    }
    void setSumValue(const QString& name, const QVariant& v) override
    {
        if (SumState* s = sumByName.value(name.toLower())) s->value = v;
    }
    QVariant variableValue(const QString& name) const override
    {
        const VarState* v = varByName.value(name.toLower());
        return v ? v->value : QVariant();
    }
    // Before the paginator exists, or while it reports page 0, hooks see page 1.
    int pageNumber() const override { return pag ? std::max(1, pag->currentPage()) : 1; }
    int pass() const override { return passNo; }

    // ---- binding
    BoundBand* bind(Band& b, std::vector<SumState*>& sumSink, std::vector<VarState*>& varSink)
    {
        // &bb stays valid while recursive bind() calls for sub-reports append more bands, because
        // bands is a deque.
        BoundBand& bb = bands.emplace_back();
        bb.band = &b;
        bb.hook = eng.m_hooks.beforePrint(b.name);
        std::vector<Component*> ordered;
        for (Component& c : b.components) ordered.push_back(&c);
        // Components are bound in order of their top, stable for ties; buildBand relies on this
        // order when it shifts components below ones that grew.
        std::stable_sort(ordered.begin(), ordered.end(), [](const Component* a, const Component* b) { return a->y < b->y; });
        for (Component* c : ordered) {
            BoundComp bc;
            bc.c = c;
            // The first component of a name wins lookups by name; for sums and variables, a later
            // one of the same name replaces the earlier.
            if (!c->name.isEmpty() && !compByName.contains(c->name.toLower())) compByName.insert(c->name.toLower(), c);
            bc.getText = eng.m_hooks.getText(c->name);
            bc.onPrint = eng.m_hooks.onPrintHook(c->name);
            if (!c->pipeline.isEmpty()) {
                // A missing pipeline leaves pipe null, so the component's value is null and prints
                // blank.
                bc.pipe = pipeline(c->pipeline);
                bc.field = bc.pipe ? bc.pipe->fieldIndex(c->field) : -1;
            }
            if (c->kind == ComponentKind::Sum) {
                SumState& s = sums.emplace_back();
                s.comp = c;
                s.pipe = bc.pipe;
                s.field = bc.field;
                s.hook = eng.m_hooks.sumCalc(c->name);
                s.resetGroup = c->resetGroup.toLower();
                bc.sum = &s;
                // The sum goes to the caller's list: main sums add per main row, a sub-report's
                // sums per child row.
                sumSink.push_back(&s);
                if (!c->name.isEmpty()) sumByName.insert(c->name.toLower(), &s);
            } else if (c->kind == ComponentKind::Variable) {
                VarState& v = vars.emplace_back();
                v.comp = c;
                v.hook = eng.m_hooks.variableCalc(c->name);
                v.resetGroup = c->resetGroup.toLower();
                bc.var = &v;
                // Variables are also kept per band, so their calc hooks run each time that band is
                // built.
                bb.vars.push_back(&v);
                varSink.push_back(&v);
                if (!c->name.isEmpty()) varByName.insert(c->name.toLower(), &v);
            } else if (c->kind == ComponentKind::SubReport && c->subReport) {
                ChildReport& ch = *c->subReport;
                ChildBinding& cb = children.emplace_back();
                cb.pipe = pipeline(ch.pipeline);
                // A sub-report's bands bind into its own ChildBinding lists, not into the caller's
                // lists.
                if (ch.title) cb.title = bind(*ch.title, cb.sums, cb.vars);
                cb.detail = bind(ch.detail, cb.sums, cb.vars);
                if (ch.summary) cb.summary = bind(*ch.summary, cb.sums, cb.vars);
                bc.child = &cb;
            }
            bb.comps.push_back(std::move(bc));
        }
        return &bb;
    }

    // ---- data
    void accumulate(const std::vector<SumState*>& list)
    {
        for (SumState* s : list) {
            // Null or non-numeric values (numeric strings included) are not added, but the hook
            // still runs for every row and may replace the total.
            const QVariant v = s->pipe ? s->pipe->value(s->field) : QVariant();
            if (!v.isNull() && DisplayFormat::isNumeric(v)) addToSum(s->value, v);
            if (s->hook) (*s->hook)(*this, s->value);
        }
    }

    void resetGroup(const QString& group)
    {
        // An empty group name resets nothing, so sums and variables with no reset group run for
        // the whole report.
        const QString g = group.toLower();
        for (SumState& s : sums)
            if (!g.isEmpty() && s.resetGroup == g) s.value = qlonglong(0);
        for (VarState& v : vars)
            if (!g.isEmpty() && v.resetGroup == g) v.value = QVariant();
    }

    // ---- band layout
    struct Item {
        BoundComp* bc = nullptr;
        double top = 0, h = 0;
        QStringList lines;  ///< a wrapped text, or one with line feeds
        QString oneLine;    ///< any other text: no list to allocate for every field of every row
        bool single = false;
        int lineCount() const { return single ? 1 : int(lines.size()); }
        const QString& line(int i) const { return single ? oneLine : lines[i]; }
        double lineHeight = 0;
        bool hasNumber = false;
        double number = 0;
        // Laid-out content of a sub-report, relative to the component's top-left corner.
        BandInstance child;
    };

    // Gives the text a component shows, and for a non-blank numeric value the number itself, which
    // spreadsheets store. PageNumber gives a "%1" pattern: an empty caption gives "Página %1", and
    // "Folha" gives "Folha %1".
    QString componentText(BoundComp& bc, bool& hasNumber, double& number)
    {
        const Component& c = *bc.c;
        QVariant v;
        switch (c.kind) {
        case ComponentKind::Label: return c.caption;
        case ComponentKind::PageNumber:
            if (c.caption.isEmpty()) return QStringLiteral("Página %1");
            return c.caption.contains(QStringLiteral("%1")) ? c.caption : c.caption + QStringLiteral(" %1");
        case ComponentKind::DataText:
        case ComponentKind::DataMemo: v = bc.pipe ? bc.pipe->value(bc.field) : QVariant(); break;
        case ComponentKind::Sum: v = bc.sum ? bc.sum->value : QVariant(); break;
        case ComponentKind::Variable: v = bc.var ? bc.var->value : QVariant(); break;
        default: return {};
        }
        const QString text = DisplayFormat::formatValue(v, c.displayFormat, c.blankWhenZero);
        // A number printed blank because of blankWhenZero keeps hasNumber false.
        if (!text.isEmpty() && !v.isNull() && DisplayFormat::isNumeric(v)) {
            hasNumber = true;
            number = v.toDouble();
        }
        return text;
    }

    // Runs the band's variable hooks and then its BeforePrint hook, even when the band will not
    // show. It then builds an instance in millimetres relative to the band. Returns nullopt for an
    // invisible band.
    std::optional<BandInstance> buildBand(BoundBand& bb)
    {
        for (VarState* v : bb.vars)
            if (v->hook) (*v->hook)(*this, v->value);
        if (bb.hook) (*bb.hook)(*this);
        const Band& band = *bb.band;
        if (!band.visible) return std::nullopt;

        std::vector<Item> items;
        items.reserve(bb.comps.size());
        for (BoundComp& bc : bb.comps) {
            Component& c = *bc.c;
            // OnPrint runs before the visibility test, so it can hide or change the component.
            if (bc.onPrint) (*bc.onPrint)(*this, c);
            if (!c.visible) continue;
            Item it;
            it.bc = &bc;
            it.h = c.height;
            if (isTextKind(c.kind)) {
                QString text = componentText(bc, it.hasNumber, it.number);
                if (bc.getText) {
                    const QString before = text;
                    (*bc.getText)(*this, text);
                    // A GetText hook that changed the text drops the number, so exporters store
                    // the text instead.
                    if (text != before) it.hasNumber = false;
                }
                // Metrics and font index are refreshed only when the component's font differs from
                // the one last used; hooks may change it.
                if (!bc.metrics || !(bc.boundFont == c.font)) {
                    bc.boundFont = c.font;
                    bc.metrics = &measurer().metrics(c.font);
                    bc.fontIndex = doc.fontIndex(c.font);
                }
                it.lineHeight = bc.metrics->lineHeight();
                if (c.wordWrap || c.kind == ComponentKind::DataMemo) {
                    it.lines = bc.metrics->wrap(text, c.width);
                    if (!c.stretch) {
                        // Without stretch, wrapped lines are cut to what fits the design height,
                        // at least one. For example, height 10 mm with 4.2 mm lines keeps
                        // floor(10.001 / 4.2) = 2 lines.
                        const int fit = std::max(1, int(std::floor((c.height + 1e-3) / it.lineHeight)));
                        while (it.lines.size() > fit) it.lines.removeLast();
                    }
                } else if (!text.contains(u'\n')) {
                    // Empty text gives zero lines, so no primitive prints for it.
                    it.single = !text.isEmpty();
                    it.oneLine = text;
                } else {
                    it.lines = text.split(u'\n');
                }
                // Only a single-line text keeps its number; wrapped or multi-line text prints as
                // text only.
                if (it.lineCount() != 1) it.hasNumber = false;
                // Stretch grows the item to fit its lines, never below the design height: 3 lines
                // of 4.2 mm give 12.6 mm.
                if (c.stretch) it.h = std::max(c.height, it.lineCount() * it.lineHeight);
            } else if (c.kind == ComponentKind::SubReport && bc.child) {
                it.child = runChild(*bc.child);
                it.h = std::max(c.height, it.child.height);
            }
            double shift = 0;
            // A shiftBelow component moves down by the most that any earlier component, whose
            // design bottom is at or above its top, grew past that bottom. For example, a memo at
            // y 5 and height 5 that stretched to 12.6 ends at 17.6, 7.6 past its bottom of 10. A
            // component at y 12 therefore moves down 7.6 mm.
            if (c.shiftBelow && !c.stretchWithBand) {
                for (const Item& p : items) {
                    const Component& pc = *p.bc->c;
                    if (pc.stretchWithBand) continue;
                    const double designBottom = pc.y + pc.height;
                    if (designBottom <= c.y + kEps) shift = std::max(shift, p.top + p.h - designBottom);
                }
            }
            it.top = c.y + shift;
            items.push_back(std::move(it));
        }

        // The band grows so each item keeps its design gap to the band bottom. For example, in a
        // 20 mm band, an item designed to end at 15 that now ends at 22.6 gives a height of 22.6 +
        // 5 = 27.6.
        double height = band.height;
        for (const Item& it : items) {
            const Component& c = *it.bc->c;
            if (c.stretchWithBand) continue;
            height = std::max(height, it.top + it.h + (band.height - (c.y + c.height)));
        }
        // stretchWithBand components skip the measuring above and take this growth: their height
        // becomes design height plus grow.
        const double grow = height - band.height;

        BandInstance out;
        out.height = height;
        size_t primitives = 0;
        // Reserves at least one primitive per item, plus its lines and sub-report items.
        for (const Item& it : items) primitives += std::max<size_t>(1, size_t(it.lineCount()) + it.child.items.size());
        out.items.reserve(primitives);
        for (Item& it : items) {
            const Component& c = *it.bc->c;
            double top = it.top, h = it.h;
            if (c.stretchWithBand) h = c.height + grow;
            Primitive p;
            p.source = c.name;
            p.color = c.color;
            switch (c.kind) {
            case ComponentKind::Line:
                p.kind = PrimitiveKind::Line;
                p.penWidthPt = c.penWidthPt;
                p.x = c.x;
                p.y = top;
                p.w = c.direction == LineDirection::Horizontal ? c.width : 0;
                // A horizontal line spans the width and a vertical one the item's height; the
                // other extent is 0.
                p.h = c.direction == LineDirection::Vertical ? h : 0;
                out.items.push_back(std::move(p));
                break;
            case ComponentKind::Shape:
                p.kind = PrimitiveKind::Rect;
                p.penWidthPt = c.penWidthPt;
                p.filled = c.filled;
                p.outlined = c.outlined;
                p.fill = c.fillColor;
                p.x = c.x;
                p.y = top;
                p.w = c.width;
                p.h = h;
                out.items.push_back(std::move(p));
                break;
            case ComponentKind::Image:
                p.kind = PrimitiveKind::Image;
                p.image = doc.imageIndex(c.imageData);
                p.x = c.x;
                p.y = top;
                p.w = c.width;
                p.h = h;
                // A picture without data gets index -1 and prints nothing.
                if (p.image >= 0) out.items.push_back(std::move(p));
                break;
            case ComponentKind::SubReport:
                // Child primitives are copies, moved from sub-report coordinates to band
                // coordinates.
                for (Primitive cp : it.child.items) {
                    cp.x += c.x;
                    cp.y += top;
                    out.items.push_back(std::move(cp));
                }
                break;
            default:
                // One primitive per line, stacked by line height; each copy keeps p's source and
                // color.
                for (int i = 0; i < it.lineCount(); ++i) {
                    Primitive t = p;
                    t.kind = PrimitiveKind::Text;
                    t.align = c.alignment;
                    t.font = it.bc->fontIndex;
                    t.x = c.x;
                    t.y = top + i * it.lineHeight;
                    t.w = c.width;
                    t.h = it.lineHeight;
                    t.text = it.line(i);
                    t.hasNumber = it.hasNumber;
                    t.number = it.number;
                    t.pageNumberPattern = c.kind == ComponentKind::PageNumber;
                    out.items.push_back(std::move(t));
                }
                break;
            }
        }
        return out;
    }

    // Resets the sub-report's sums and variables. It then prints the title, one detail per
    // pipeline row with sums added first, and the summary, joined into one instance. After the
    // rows, the pipeline is left on its last row, so the summary reads it.
    BandInstance runChild(ChildBinding& cb)
    {
        BandInstance out;
        for (SumState* s : cb.sums) s->value = qlonglong(0);
        for (VarState* v : cb.vars) v->value = QVariant();
        if (cb.title)
            if (auto t = buildBand(*cb.title)) out.append(*t);
        if (cb.pipe) {
            int n = 0;
            for (cb.pipe->first(); !cb.pipe->eof(); cb.pipe->next(), ++n) {
                accumulate(cb.sums);
                if (auto d = buildBand(*cb.detail)) out.append(*d);
            }
            if (n > 0) cb.pipe->seek(n - 1);
        }
        if (cb.summary)
            if (auto s = buildBand(*cb.summary)) out.append(*s);
        return out;
    }

    // A centred 10 pt line with noDataMessage across the width between the margins, 2 mm from the
    // top with 2 mm below.
    BandInstance messageBand()
    {
        FontSpec f;
        f.sizePt = 10;
        const TextMeasurer::Metrics& m = measurer().metrics(f);
        BandInstance b;
        Primitive p;
        p.kind = PrimitiveKind::Text;
        p.align = HAlign::Center;
        p.font = doc.fontIndex(f);
        p.x = 0;
        p.y = 2;
        p.w = rt.pageWidth() - rt.margins.left - rt.margins.right;
        p.h = m.lineHeight();
        p.text = rt.noDataMessage;
        p.source = QStringLiteral("NoDataMessage");
        b.items.push_back(std::move(p));
        b.height = m.lineHeight() + 4;
        return b;
    }

    Document execute()
    {
        doc.pageWidth = rt.pageWidth();
        doc.pageHeight = rt.pageHeight();
        doc.zoom = rt.previewZoom;
        doc.title = rt.name;

        // Bands are bound in report order, so a name shared by two components resolves to the
        // earlier band.
        BoundBand* header = rt.pageHeader ? bind(*rt.pageHeader, mainSums, mainVars) : nullptr;
        BoundBand* title = rt.title ? bind(*rt.title, mainSums, mainVars) : nullptr;
        std::vector<BoundBand*> groupHeaders, groupFooters;
        for (Group& g : rt.groups) groupHeaders.push_back(g.header ? bind(*g.header, mainSums, mainVars) : nullptr);
        BoundBand* detail = bind(rt.detail, mainSums, mainVars);
        for (Group& g : rt.groups) groupFooters.push_back(g.footer ? bind(*g.footer, mainSums, mainVars) : nullptr);
        BoundBand* summary = rt.summary ? bind(*rt.summary, mainSums, mainVars) : nullptr;
        BoundBand* footer = rt.pageFooter ? bind(*rt.pageFooter, mainSums, mainVars) : nullptr;

        // PassStart runs after binding, so it can already find components, sums and variables by
        // name.
        if (const auto* start = eng.m_hooks.passStart()) (*start)(*this);

        // An unknown or unnamed main pipeline counts as empty.
        Pipeline* main = pipeline(rt.mainPipeline);
        const bool empty = !main || main->rowCount() == 0;
        // With no data and BlankPage, the document is one empty page: no title, header or summary.
        if (empty && rt.noData == NoDataBehaviour::BlankPage) {
            doc.pages.emplace_back();
            return std::move(doc);
        }

        Paginator::Geometry geo;
        geo.pageWidth = doc.pageWidth;
        geo.pageHeight = doc.pageHeight;
        geo.left = rt.margins.left;
        geo.top = rt.margins.top;
        geo.bottom = rt.margins.bottom;
        // Space kept at each page's bottom for the page footer's design height.
        geo.footerReserve = rt.pageFooter ? rt.pageFooter->height : 0;
        // Page header and footer are built again for every page through these callbacks; hooks
        // read the page number through pageNumber().
        auto pageBand = [this](BoundBand* b) {
            return [this, b](int) -> std::optional<BandInstance> {
                if (!b) return std::nullopt;
                return buildBand(*b);
            };
        };
        Paginator paginator(doc, geo, pageBand(header), pageBand(footer));
        paginator.setObserver(observer);
        // Lets hooks ask for the current page; cleared once finish() is done.
        pag = &paginator;

        if (title)
            if (auto t = buildBand(*title)) paginator.add(std::move(*t));

        if (!empty) {
            const int ng = int(rt.groups.size());
            std::vector<int> keyField(size_t(ng), -1);
            for (int g = 0; g < ng; ++g) keyField[size_t(g)] = main->fieldIndex(rt.groups[size_t(g)].breakField);
            std::vector<QVariant> prev(static_cast<size_t>(ng));
            auto closeGroups = [&](int from) {
                for (int g = ng - 1; g >= from; --g) {
                    if (BoundBand* f = groupFooters[size_t(g)])
                        if (auto inst = buildBand(*f)) paginator.add(std::move(*inst));
                    paginator.endGroup();
                }
            };
            bool firstRow = true;
            for (main->first(); !main->eof(); main->next()) {
                const int pos = main->position();
                // level is the outermost group whose key changed. The first row opens every group
                // (0); when no key changes, level stays ng and no group opens.
                int level = firstRow ? 0 : ng;
                for (int g = 0; g < ng && !firstRow; ++g) {
                    // Groups are compared from the outermost in, and the first change stops the
                    // scan; every group inside it closes and reopens too.
                    if (main->value(keyField[size_t(g)]) != prev[size_t(g)]) {
                        level = g;
                        break;
                    }
                }
                if (!firstRow && level < ng) {
                    // Footers print with the group's last row.
                    main->seek(pos - 1);
                    // Prints footers from the innermost group out to level, and ends each group in
                    // the paginator.
                    closeGroups(level);
                    main->seek(pos);
                }
                for (int g = level; g < ng; ++g) {
                    const Group& grp = rt.groups[size_t(g)];
                    // A group's sums and variables reset before its header is built, so the header
                    // shows fresh values.
                    resetGroup(grp.name);
                    std::optional<BandInstance> h;
                    if (BoundBand* hb = groupHeaders[size_t(g)]) h = buildBand(*hb);
                    if (h) h->groupHeader = true;
                    // The paginator gets the header for repeating on new pages only when the group
                    // asks for it.
                    paginator.beginGroup(grp.keepTogether,
                                         grp.reprintHeaderOnNewPage ? h : std::optional<BandInstance>());
                    if (h) paginator.add(std::move(*h));
                }
                for (int g = 0; g < ng; ++g) prev[size_t(g)] = main->value(keyField[size_t(g)]);
                // The row is added to sums before its detail band is built, so the detail shows a
                // running total that includes it.
                accumulate(mainSums);
                if (auto d = buildBand(*detail)) paginator.add(std::move(*d));
                firstRow = false;
            }
            // The summary and last footers read the last row.
            main->seek(main->rowCount() - 1);
            // All groups close after the last row, innermost footer first.
            closeGroups(0);
        } else if (rt.noData == NoDataBehaviour::MessageAndBands) {
            // With no rows and MessageAndBands, the message stands in for the details while title,
            // summary and page bands still print.
            paginator.add(messageBand());
        }

        if (summary)
            if (auto s = buildBand(*summary)) paginator.add(std::move(*s));
        // Completes the last page.
        paginator.finish();
        pag = nullptr;
        return std::move(doc);
    }
};

LayoutEngine::LayoutEngine(const ReportLayout& layout, QList<Pipeline*> pipelines, const ReportHooks& hooks)
    : m_layout(layout), m_pipelines(std::move(pipelines)), m_hooks(hooks)
{
}

LayoutEngine::~LayoutEngine() = default;

Document LayoutEngine::run(PageObserver* observer)
{
    // Text is measured with the application's fonts.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ReportError(QStringLiteral("O relatório precisa de uma aplicação gráfica (QGuiApplication)."));
    // Passes are clamped to 1..2: 0 gives one pass and 3 gives two.
    const int passes = std::clamp(m_layout.passes, 1, 2);
    Document doc;
    for (int p = 1; p <= passes; ++p) {
        Pass pass(*this, p);
        // Only the final pass is given the observer, so no observer sees the first pass's pages.
        if (p == passes) pass.observer = observer;
        try {
            doc = pass.execute();
        } catch (...) {
            // The pass's pages die with it: whoever reads them must stop first.
            if (observer) observer->layoutAbandoned();
            throw;
        }
        // The observer sees the finished document before it is returned.
        if (p == passes && observer) observer->layoutFinished(doc);
        // The first pass's page count is kept after its document is discarded.
        if (p == 1 && passes > 1) m_firstPassPages = doc.pageCount();
    }
    return doc;
}

} // namespace tcecv::report
