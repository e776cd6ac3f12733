#include "Paginator.h"
#include <algorithm>

namespace tcecv::report {

namespace {

constexpr double kEps = 1e-6;

bool unsplittable(const Primitive& p)
{
    return p.kind == PrimitiveKind::Text || p.kind == PrimitiveKind::Image;
}

/// A band taller than the space left, cut into slices from the top. Its items are sorted by their
/// top once; a cut looks only at the items that reach up to it, so each item is handled on the pages
/// it spans and moved once, whatever the number of pages.
class BandSlicer {
public:
    explicit BandSlicer(BandInstance band)
        : m_items(std::move(band.items)), m_taken(m_items.size(), false), m_height(band.height),
          m_groupHeader(band.groupHeader)
    {
        m_byTop.resize(m_items.size());
        for (size_t i = 0; i < m_byTop.size(); ++i) m_byTop[i] = i;
        std::stable_sort(m_byTop.begin(), m_byTop.end(), [this](size_t a, size_t b) { return m_items[a].y < m_items[b].y; });
    }

    /// Height of what is left.
    double height() const { return m_height; }

    /// Highest cut at or above `limit` that does not cross a text line or a picture.
    double findCut(double limit)
    {
        admit(limit);
        double cut = limit;
        bool changed = true;
        while (changed && cut > kEps) {
            changed = false;
            for (size_t i : m_window) {
                const Primitive& p = m_items[i];
                const double y = top(i);
                if (unsplittable(p) && y < cut - kEps && y + p.h > cut + kEps) {
                    cut = y;
                    changed = true;
                }
            }
        }
        return cut;
    }

    /// Takes the part above `cut` (at most the last limit given to findCut): rules and boxes across
    /// the cut continue below.
    BandInstance takeTop(double cut)
    {
        admit(cut);
        BandInstance upper;
        upper.height = cut;
        const double offset = m_offset + cut;
        size_t kept = 0;
        for (size_t i : m_window) {
            Primitive& p = m_items[i];
            const double y = top(i);
            const double end = y + std::max(p.h, 0.0);
            if (end <= cut + kEps) {
                p.y = y;
                upper.items.push_back(std::move(p));
                m_taken[i] = true;
                continue;
            }
            if (y < cut - kEps) {
                Primitive part = p;
                part.y = y;
                part.h = cut - y;
                upper.items.push_back(std::move(part));
                p.h = end - cut;
                p.y = offset;
            }
            m_window[kept++] = i;
        }
        m_window.resize(kept);
        m_offset = offset;
        m_height -= cut;
        m_groupHeader = false;
        return upper;
    }

    /// All that is left, as one band.
    BandInstance rest()
    {
        BandInstance band;
        band.height = m_height;
        band.groupHeader = m_groupHeader;
        band.items.reserve(m_items.size());
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_taken[i]) continue;
            Primitive& p = m_items[i];
            p.y = top(i);
            band.items.push_back(std::move(p));
        }
        return band;
    }

private:
    double top(size_t i) const { return m_items[i].y - m_offset; }

    /// Brings into the window, in band order, every item whose top is at or above `limit`: only
    /// those can cross or end above a cut there.
    void admit(double limit)
    {
        const size_t first = m_window.size();
        while (m_next < m_byTop.size() && top(m_byTop[m_next]) <= limit + kEps) m_window.push_back(m_byTop[m_next++]);
        if (first == m_window.size()) return;
        std::sort(m_window.begin() + std::ptrdiff_t(first), m_window.end());
        std::inplace_merge(m_window.begin(), m_window.begin() + std::ptrdiff_t(first), m_window.end());
    }

    std::vector<Primitive> m_items; ///< band order; tops relative to the band as it came
    std::vector<bool> m_taken;
    std::vector<size_t> m_byTop;    ///< item indices by top
    size_t m_next = 0;              ///< first index in m_byTop not yet in the window
    std::vector<size_t> m_window;   ///< items reaching up to the last cut looked at, not yet taken, in band order
    double m_offset = 0;            ///< where what is left starts in the band as it came
    double m_height = 0;
    bool m_groupHeader = false;
};

} // namespace

Paginator::Paginator(Document& doc, Geometry geometry, PageBand header, PageBand footer)
    : m_doc(doc), m_geo(geometry), m_header(std::move(header)), m_footer(std::move(footer))
{
}

void Paginator::beginGroup(bool keepTogether, std::optional<BandInstance> reprintHeader)
{
    if (Node* top = bufferTop()) {
        top->children.push_back(Node{true, {}, keepTogether, std::move(reprintHeader), {}});
        m_buffer.push_back(&top->children.back());
    } else if (keepTogether) {
        m_root = std::make_unique<Node>(Node{true, {}, true, std::move(reprintHeader), {}});
        m_buffer.push_back(m_root.get());
    } else {
        m_active.push_back({std::move(reprintHeader), false});
    }
}

void Paginator::add(BandInstance band)
{
    if (Node* top = bufferTop()) {
        Node n;
        n.band = std::move(band);
        top->children.push_back(std::move(n));
    } else {
        placeBand(std::move(band));
    }
}

void Paginator::endGroup()
{
    if (!m_buffer.empty()) {
        m_buffer.pop_back();
        if (m_buffer.empty()) {
            std::unique_ptr<Node> root = std::move(m_root);
            placeBlock(*root);
        }
    } else if (!m_active.empty()) {
        m_active.pop_back();
    }
}

void Paginator::finish()
{
    while (!m_buffer.empty()) endGroup();
    ensurePage();
    closePage();
}

void Paginator::ensurePage()
{
    if (!m_open) newPage();
}

void Paginator::newPage()
{
    if (m_open) closePage();
    ++m_page;
    // Pages of one report are alike: start each with room for the fullest page so far, so that a
    // page holding a few more items than the last does not move all of them to a buffer twice as big.
    if (!m_doc.pages.empty()) m_roomPerPage = std::max(m_roomPerPage, m_doc.pages.back().items.size());
    m_doc.pages.emplace_back();
    m_doc.pages.back().items.reserve(m_roomPerPage);
    m_open = true;
    m_cursor = m_geo.top;
    if (m_header) {
        if (std::optional<BandInstance> h = m_header(m_page)) {
            m_headerHeight = h->height;
            h->groupHeader = false;
            put(std::move(*h));
        } else {
            m_headerHeight = 0;
        }
    }
    m_bodyTop = m_cursor;
    m_bodyBottom = m_geo.pageHeight - m_geo.bottom - m_geo.footerReserve;
    for (const Active& a : m_active)
        if (a.armed && a.reprint) {
            BandInstance r = *a.reprint;
            r.groupHeader = false;
            put(r);
        }
    m_fresh = true;
}

void Paginator::closePage()
{
    if (!m_open) return;
    if (m_footer) {
        if (std::optional<BandInstance> f = m_footer(m_page)) {
            m_cursor = m_geo.pageHeight - m_geo.bottom - f->height;
            f->groupHeader = false;
            put(std::move(*f));
        }
    }
    m_open = false;
    if (m_observer) m_observer->pageClosed(m_doc, int(m_doc.pages.size()) - 1);
}

double Paginator::freshBodyHeight() const
{
    double h = m_geo.pageHeight - m_geo.bottom - m_geo.footerReserve - m_geo.top - m_headerHeight;
    for (const Active& a : m_active)
        if (a.armed && a.reprint) h -= a.reprint->height;
    return h;
}

void Paginator::put(BandInstance band)
{
    std::vector<Primitive>& items = m_doc.pages.back().items;
    for (Primitive& p : band.items) {
        p.x += m_geo.left;
        p.y += m_cursor;
        if (p.pageNumberPattern) {
            p.text = p.text.arg(m_page);
            p.pageNumberPattern = false;
        }
        items.push_back(std::move(p));
    }
    m_cursor += band.height;
    if (band.groupHeader && !m_active.empty()) m_active.back().armed = true;
}

void Paginator::placeBand(BandInstance band)
{
    ensurePage();
    if (band.height <= remaining() + kEps) {
        put(std::move(band));
        m_fresh = false;
        return;
    }
    if (!m_fresh && band.height <= freshBodyHeight() + kEps) {
        newPage();
        put(std::move(band));
        m_fresh = false;
        return;
    }
    // Taller than a page (a long memo or summary): fill the pages, cutting between lines.
    BandSlicer slicer(std::move(band));
    while (slicer.height() > remaining() + kEps) {
        double cut = slicer.findCut(remaining());
        if (cut <= kEps) {
            if (!m_fresh) {
                newPage();
                continue;
            }
            cut = remaining(); // a single line taller than the page body
            if (cut <= kEps) break;
        }
        put(slicer.takeTop(cut));
        newPage();
    }
    put(slicer.rest());
    m_fresh = false;
}

double Paginator::blockHeight(const Node& node)
{
    if (!node.block) return node.band.height;
    double h = 0;
    for (const Node& c : node.children) h += blockHeight(c);
    return h;
}

void Paginator::placeBlock(Node& node)
{
    ensurePage();
    const double h = blockHeight(node);
    if (node.keep && !m_fresh && h > remaining() + kEps && h <= freshBodyHeight() + kEps) newPage();
    m_active.push_back({std::move(node.reprint), false});
    for (Node& c : node.children) {
        if (c.block) placeBlock(c);
        else placeBand(std::move(c.band));
    }
    m_active.pop_back();
}

} // namespace tcecv::report
