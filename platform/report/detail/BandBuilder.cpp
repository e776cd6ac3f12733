// Building one printed band: hooks, texts measured and wrapped, components pushed down below the
// ones that grew, the band's height, then its primitives.
#include "DisplayFormat.h"
#include "LayoutPass.h"
#include <algorithm>
#include <cmath>
#include <queue>

namespace tcecv::report {

namespace {

// Tolerance for comparing design coordinates, so a component whose top equals another's bottom up
// to rounding still counts as lying below it.
constexpr double kEps = 1e-6;

// One measurer, created on first use and shared by every pass and band; BoundComp keeps pointers
// to the metrics it returns.
TextMeasurer& measurer()
{
    static TextMeasurer m;
    return m;
}

// The kinds measured as text; of the other kinds, only a bound sub-report changes its height in
// measure().
bool isTextKind(ComponentKind k)
{
    return k == ComponentKind::Label || k == ComponentKind::DataText || k == ComponentKind::DataMemo
        || k == ComponentKind::Sum || k == ComponentKind::Variable || k == ComponentKind::PageNumber;
}

} // namespace

/// How far a component that shifts below the others moves down: by the most any component placed
/// before it, and whose design bottom is at or above its top, grew. Components come in order of
/// their top, so those above a component only ever join: each is looked at once.
class LayoutPass::ShiftTracker {
public:
    /// The shift of a component whose design top is `y` (tops never decrease from call to call).
    double shiftAt(double y)
    {
        // Pops each placed component whose design bottom is at or above y (within kEps) and keeps
        // the largest growth seen. Example: placed (bottom 10, grew 5) and (bottom 30, grew 2);
        // shiftAt(12) pops the first and returns 5, then shiftAt(35) pops the second and still
        // returns 5.
        while (!m_pending.empty() && m_pending.top().designBottom <= y + kEps) {
            m_grown = std::max(m_grown, m_pending.top().grownBy);
            m_pending.pop();
        }
        // m_grown keeps what earlier calls gathered, which is correct only because tops never
        // decrease.
        return m_grown;
    }
    /// A placed component that others may have to clear.
    void placed(double designBottom, double bottom) { m_pending.push({designBottom, bottom - designBottom}); }

private:
    struct Placed {
        double designBottom, grownBy;
        // priority_queue pops its greatest element, so this reversed comparison makes the lowest
        // design bottom come out first.
        bool operator<(const Placed& o) const { return designBottom > o.designBottom; } // lowest bottom first
    };
    std::priority_queue<Placed> m_pending;
    double m_grown = 0;
};

// Writes hasNumber and number only for numeric values, so the caller must initialise them;
// non-text kinds give empty text.
QString LayoutPass::componentText(BoundComp& bc, bool& hasNumber, double& number)
{
    const Component& c = *bc.c;
    QVariant v;
    switch (c.kind) {
    case ComponentKind::Label: return c.caption;
    case ComponentKind::PageNumber:
        // An empty caption becomes "Página %1", and a caption without %1 gets " %1" appended
        // ("Folha" becomes "Folha %1"); the text primitive is flagged as a page-number pattern.
        if (c.caption.isEmpty()) return QStringLiteral("Página %1");
        return c.caption.contains(QStringLiteral("%1")) ? c.caption : c.caption + QStringLiteral(" %1");
    case ComponentKind::DataText:
    // A component with no bound pipeline, sum or variable formats a null value.
    case ComponentKind::DataMemo: v = bc.pipe ? bc.pipe->value(bc.field) : QVariant(); break;
    case ComponentKind::Sum: v = bc.sum ? bc.sum->value : QVariant(); break;
    case ComponentKind::Variable: v = bc.var ? bc.var->value : QVariant(); break;
    default: return {};
    }
    const QString text = DisplayFormat::formatValue(v, c.displayFormat, c.blankWhenZero);
    // The number is kept only when formatting produced text, so a value shown as blank carries no
    // number.
    if (!text.isEmpty() && !v.isNull() && DisplayFormat::isNumeric(v)) {
        hasNumber = true;
        number = DisplayFormat::isMoney(v) ? v.value<Currency>().toDouble() : v.toDouble();
    }
    return text;
}

void LayoutPass::measureText(BoundComp& bc, Item& it)
{
    const Component& c = *bc.c;
    QString text = componentText(bc, it.hasNumber, it.number);
    // A getText hook may rewrite the text; once it differs, the kept number no longer matches what
    // is printed, so it is dropped.
    if (bc.getText) {
        const QString before = text;
        (*bc.getText)(*this, text);
        if (text != before) it.hasNumber = false;
    }
    // Metrics and the document's font index are cached on the bound component and looked up again
    // only when the component's font differs from the one cached, e.g. after an OnPrint hook
    // changes it.
    if (!bc.metrics || !(bc.boundFont == c.font)) {
        bc.boundFont = c.font;
        bc.metrics = &measurer().metrics(c.font);
        bc.fontIndex = m_doc.fontIndex(c.font);
    }
    it.lineHeight = bc.metrics->lineHeight();
    // Memos always wrap; other text wraps only with wordWrap set, to the component's width.
    if (c.wordWrap || c.kind == ComponentKind::DataMemo) {
        it.lines = bc.metrics->wrap(text, c.width);
        if (!c.stretch) {
            // A non-stretching component keeps only the lines that fit its design height, at least
            // one. Example: height 12, line height 5 gives floor(12.001 / 5) = 2 lines; the 1e-3
            // stops a height of exactly n lines losing one to rounding.
            const int fit = std::max(1, int(std::floor((c.height + 1e-3) / it.lineHeight)));
            while (it.lines.size() > fit) it.lines.removeLast();
        }
    } else if (!text.contains(u'\n')) {
        // Text without newlines stays as one string; empty text sets no single line.
        it.single = !text.isEmpty();
        it.oneLine = text;
    } else {
        it.lines = text.split(u'\n');
    }
    // Only text printed on exactly one line keeps its number.
    if (it.lineCount() != 1) it.hasNumber = false;
    // Stretching grows the item to its lines but never below its design height: 3 lines of 5 in a
    // 12-high component give 15.
    if (c.stretch) it.h = std::max(c.height, it.lineCount() * it.lineHeight);
}

// The OnPrint hook runs first and may change the component, including hiding it; an invisible
// component yields nothing and takes no room in the band.
std::optional<LayoutPass::Item> LayoutPass::measure(BoundComp& bc)
{
    Component& c = *bc.c;
    if (bc.onPrint) (*bc.onPrint)(*this, c);
    if (!c.visible) return std::nullopt;
    Item it;
    it.bc = &bc;
    it.h = c.height;
    if (isTextKind(c.kind)) {
        measureText(bc, it);
    } else if (c.kind == ComponentKind::SubReport && bc.child) {
        it.child = runChild(*bc.child);
        // The sub-report is laid out completely here; its item is at least as tall as its design
        // height.
        it.h = std::max(c.height, it.child.height);
    }
    return it;
}

// The band grows so every component keeps its design gap to the band's bottom. Example: band 50,
// component at y 30 with height 10 (gap 10) ending at top 35 with h 20 gives 35 + 20 + 10 = 65.
// stretchWithBand components follow the band rather than drive it.
double LayoutPass::bandHeight(const Band& band, const std::vector<Item>& items)
{
    double height = band.height;
    for (const Item& it : items) {
        const Component& c = *it.bc->c;
        if (c.stretchWithBand) continue;
        height = std::max(height, it.top + it.h + (band.height - (c.y + c.height)));
    }
    return height;
}

std::optional<BandInstance> LayoutPass::buildBand(BoundBand& bb)
{
    // Variable hooks, then the band hook, run before the visibility check, so a hook can hide the
    // band.
    for (VarState* v : bb.vars)
        if (v->hook) (*v->hook)(*this, v->value);
    if (bb.hook) (*bb.hook)(*this);
    const Band& band = *bb.band;
    if (!band.visible) return std::nullopt;

    std::vector<Item> items;
    items.reserve(bb.comps.size());
    // bind() sorted the components by y, which is the order ShiftTracker requires.
    ShiftTracker shifts;
    for (BoundComp& bc : bb.comps) {
        std::optional<Item> it = measure(bc);
        if (!it) continue;
        const Component& c = *bc.c;
        // Only shiftBelow components move; stretchWithBand ones stay at their design y.
        const double shift = c.shiftBelow && !c.stretchWithBand ? shifts.shiftAt(c.y) : 0;
        it->top = c.y + shift;
        // Every component not stretching with the band is recorded, shifted or not, so later
        // shiftBelow components clear its growth.
        if (!c.stretchWithBand) shifts.placed(c.y + c.height, it->top + it->h);
        items.push_back(std::move(*it));
    }
    const double height = bandHeight(band, items);
    // grow is what the band gained over its design height; stretchWithBand components take exactly
    // that extra height.
    return primitives(items, height, height - band.height);
}

BandInstance LayoutPass::primitives(std::vector<Item>& items, double height, double grow)
{
    BandInstance out;
    out.height = height;
    size_t count = 0;
    // Reserves one primitive per item at least, or one per text line plus the sub-report's
    // primitives.
    for (const Item& it : items) count += std::max<size_t>(1, size_t(it.lineCount()) + it.child.items.size());
    out.items.reserve(count);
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
            // A horizontal line uses the width; a vertical one uses the possibly stretched height.
            p.w = c.direction == LineDirection::Horizontal ? c.width : 0;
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
            p.image = m_doc.imageIndex(c.imageData);
            p.x = c.x;
            p.y = top;
            p.w = c.width;
            p.h = h;
            // An image the document gives a negative index produces no primitive.
            if (p.image >= 0) out.items.push_back(std::move(p));
            break;
        case ComponentKind::SubReport:
            // Child primitives move from sub-report coordinates to the band's, by the component's
            // x and its shifted top.
            for (Primitive cp : it.child.items) {
                cp.x += c.x;
                cp.y += top;
                out.items.push_back(std::move(cp));
            }
            break;
        default:
            // One text primitive per line, stacked by line height; hasNumber can only be set here
            // for a single line.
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

// Sums and variables are reset on every run, so each occurrence of the sub-report starts from
// zero; title, details and summary are stacked with append.
BandInstance LayoutPass::runChild(ChildBinding& cb)
{
    BandInstance out;
    for (SumState* s : cb.sums) s->value = qlonglong(0);
    for (VarState* v : cb.vars) v->value = QVariant();
    if (cb.title)
        if (auto t = buildBand(*cb.title)) out.append(*t);
    if (cb.pipe) {
        int n = 0;
        for (cb.pipe->first(); !cb.pipe->eof(); cb.pipe->next(), ++n) {
            // Sums take the row before its detail is built, so the detail shows totals that
            // include it.
            accumulate(cb.sums);
            if (auto d = buildBand(*cb.detail)) out.append(*d);
        }
        // The loop leaves the pipeline past its end; seeking back to the last row lets the summary
        // read it. An empty pipeline is not moved.
        if (n > 0) cb.pipe->seek(n - 1);
    }
    if (cb.summary)
        if (auto s = buildBand(*cb.summary)) out.append(*s);
    return out;
}

// A centred 10 pt line with the no-data message across the width between the margins, with 2 above
// it and 2 below.
BandInstance LayoutPass::messageBand()
{
    FontSpec f;
    f.sizePt = 10;
    const TextMeasurer::Metrics& m = measurer().metrics(f);
    BandInstance b;
    Primitive p;
    p.kind = PrimitiveKind::Text;
    p.align = HAlign::Center;
    p.font = m_doc.fontIndex(f);
    p.x = 0;
    p.y = 2;
    p.w = m_rt.pageWidth() - m_rt.margins.left - m_rt.margins.right;
    p.h = m.lineHeight();
    p.text = m_rt.noDataMessage;
    p.source = QStringLiteral("NoDataMessage");
    b.items.push_back(std::move(p));
    b.height = m.lineHeight() + 4;
    return b;
}

} // namespace tcecv::report
