#include "Paginator.h"
#include <algorithm>

namespace tcecv::report {

namespace {

constexpr double kEps = 1e-6;

bool unsplittable(const Primitive& p)
{
    return p.kind == PrimitiveKind::Text || p.kind == PrimitiveKind::Image;
}

/// Highest cut at or above `limit` that does not cross a text line or a picture.
double findCut(const BandInstance& band, double limit)
{
    double cut = limit;
    bool changed = true;
    while (changed && cut > kEps) {
        changed = false;
        for (const Primitive& p : band.items) {
            if (unsplittable(p) && p.y < cut - kEps && p.y + p.h > cut + kEps) {
                cut = p.y;
                changed = true;
            }
        }
    }
    return cut;
}

/// Cuts a band at `cut`: rules and boxes across the cut continue on both parts.
std::pair<BandInstance, BandInstance> splitBand(BandInstance band, double cut)
{
    BandInstance top, bottom;
    top.height = cut;
    bottom.height = band.height - cut;
    for (Primitive& p : band.items) {
        const double end = p.y + std::max(p.h, 0.0);
        if (end <= cut + kEps) {
            top.items.push_back(std::move(p));
        } else if (p.y >= cut - kEps) {
            p.y -= cut;
            bottom.items.push_back(std::move(p));
        } else {
            Primitive upper = p;
            upper.h = cut - p.y;
            top.items.push_back(std::move(upper));
            p.h = end - cut;
            p.y = 0;
            bottom.items.push_back(std::move(p));
        }
    }
    return {std::move(top), std::move(bottom)};
}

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
    while (band.height > remaining() + kEps) {
        double cut = findCut(band, remaining());
        if (cut <= kEps) {
            if (!m_fresh) {
                newPage();
                continue;
            }
            cut = remaining(); // a single line taller than the page body
            if (cut <= kEps) break;
        }
        auto [top, bottom] = splitBand(std::move(band), cut);
        put(std::move(top));
        newPage();
        band = std::move(bottom);
    }
    put(std::move(band));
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
