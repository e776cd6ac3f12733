/*
 * Checks how the report Paginator splits bands that do not fit on a page, against SimplePaginator,
 * a reference that cuts and shifts the whole rest of a band at every page. Each case places an
 * optional lead band, the tall band and a short next band on a 120 mm page with a 100 mm body. It
 * compares every item's kind, source and geometry page by page within 1e-9 mm. A hand-traced case
 * pins the exact pages for cuts above texts and through a text taller than a page.
 */
#include "Paginator.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

using namespace tcecv::report;

namespace {

// Page 120 mm high with 10 mm margins: a 100 mm body, no page header or footer.
constexpr double kPageHeight = 120, kTop = 10, kBottom = 10, kLeft = 5, kBody = kPageHeight - kTop - kBottom;

// Builds a 20 mm wide primitive whose y and h are relative to the top of its band.
Primitive item(PrimitiveKind kind, const QString& name, double y, double h, double x = 0)
{
    Primitive p;
    p.kind = kind;
    p.source = name;
    p.x = x;
    p.y = y;
    p.w = 20;
    p.h = h;
    return p;
}

Document paginate(const std::vector<BandInstance>& bands)
{
    Document doc;
    Paginator::Geometry geo;
    geo.pageWidth = 200;
    geo.pageHeight = kPageHeight;
    geo.left = kLeft;
    geo.top = kTop;
    geo.bottom = kBottom;
    Paginator pag(doc, geo, {}, {});
    for (const BandInstance& b : bands) pag.add(b);
    pag.finish();
    return doc;
}

/// The band splitting as it was first written: every cut rescans and moves the whole rest of the
/// band. Kept as the reference the pages must match.
class SimplePaginator {
public:
    std::vector<std::vector<Primitive>> pages;

    // A band that fits below the cursor goes in whole. One that does not, but fits a body, goes
    // whole to a new page unless the page is still fresh. Otherwise the band is cut repeatedly:
    // each top piece fills the page and the rest moves to a new one.
    void place(BandInstance band)
    {
        if (pages.empty()) newPage();
        if (band.height <= remaining() + kEps) {
            put(std::move(band));
            m_fresh = false;
            return;
        }
        if (!m_fresh && band.height <= kBody + kEps) {
            newPage();
            put(std::move(band));
            m_fresh = false;
            return;
        }
        while (band.height > remaining() + kEps) {
            double cut = findCut(band, remaining());
            // When no cut exists above the first text or image, a page that is not fresh is given
            // up and the cut retried on a full body. On a fresh page the item is taller than the
            // body, so the cut goes straight through it at the page end.
            if (cut <= kEps) {
                if (!m_fresh) {
                    newPage();
                    continue;
                }
                cut = remaining();
                if (cut <= kEps) break;
            }
            auto [top, bottom] = split(std::move(band), cut);
            put(std::move(top));
            newPage();
            band = std::move(bottom);
        }
        put(std::move(band));
        m_fresh = false;
    }

private:
    static constexpr double kEps = 1e-6;
    double m_cursor = 0;
    bool m_fresh = true;

    // This is the room left above the bottom margin; on a new page it equals kBody, 100 mm.
    double remaining() const { return kPageHeight - kBottom - m_cursor; }
    void newPage()
    {
        pages.emplace_back();
        // The cursor is in page coordinates and starts at the top margin; put() adds it to each
        // item's band-relative y.
        m_cursor = kTop;
        m_fresh = true;
    }
    void put(BandInstance band)
    {
        for (Primitive& p : band.items) {
            p.x += kLeft;
            p.y += m_cursor;
            pages.back().push_back(std::move(p));
        }
        m_cursor += band.height;
    }
    static bool unsplittable(const Primitive& p) { return p.kind == PrimitiveKind::Text || p.kind == PrimitiveKind::Image; }
    // Starts at the limit and raises the cut to the top of any text or image crossing it. This
    // repeats because a raised cut can cross another item. For example, with "b" at 60-110 and a
    // limit of 100, the cut moves to 60. "a" ends exactly at 60, so it does not cross and the cut
    // stays.
    static double findCut(const BandInstance& band, double limit)
    {
        double cut = limit;
        bool changed = true;
        while (changed && cut > kEps) {
            changed = false;
            for (const Primitive& p : band.items)
                if (unsplittable(p) && p.y < cut - kEps && p.y + p.h > cut + kEps) {
                    cut = p.y;
                    changed = true;
                }
        }
        return cut;
    }
    static std::pair<BandInstance, BandInstance> split(BandInstance band, double cut)
    {
        BandInstance top, bottom;
        top.height = cut;
        bottom.height = band.height - cut;
        for (Primitive& p : band.items) {
            // A negative height counts as zero for the end, so an item drawn upwards is placed by
            // its y alone and never split.
            const double end = p.y + std::max(p.h, 0.0);
            // An item ending at the cut goes to the top piece. One starting at it goes below,
            // shifted up by the cut. Anything crossing (rects, lines, or text forced through)
            // becomes two pieces whose heights add up to the original.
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
};

/// Page-by-page differences between a document and the reference, empty when they agree. Positions
/// may differ in the last bits (the rest of a band is shifted once rather than cut by cut).
QStringList differences(const Document& doc, const std::vector<std::vector<Primitive>>& expected)
{
    QStringList out;
    // A page-count mismatch is reported, but the common pages are still compared. An item-count
    // mismatch skips the item comparison for that page.
    if (doc.pages.size() != expected.size())
        out << QStringLiteral("%1 pages instead of %2").arg(doc.pages.size()).arg(expected.size());
    for (size_t pg = 0; pg < std::min(doc.pages.size(), expected.size()); ++pg) {
        const std::vector<Primitive>& got = doc.pages[pg].items;
        const std::vector<Primitive>& want = expected[pg];
        if (got.size() != want.size()) {
            out << QStringLiteral("page %1: %2 items instead of %3").arg(pg + 1).arg(got.size()).arg(want.size());
            continue;
        }
        for (size_t i = 0; i < got.size(); ++i) {
            const Primitive& g = got[i];
            const Primitive& w = want[i];
            const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-9; };
            if (g.kind != w.kind || g.source != w.source || !near(g.x, w.x) || !near(g.y, w.y) || !near(g.w, w.w)
                || !near(g.h, w.h))
                out << QStringLiteral("page %1 item %2: %3 at %4 +%5 instead of %6 at %7 +%8")
                           .arg(pg + 1).arg(i).arg(g.source).arg(g.y).arg(g.h).arg(w.source).arg(w.y).arg(w.h);
        }
    }
    return out;
}

// ---- shapes of bands taller than a page ------------------------------------------------------

BandInstance linesWithRulesAndFrame()
{
    BandInstance b;
    const double row = 4.5; // not a binary fraction: positions carry rounding
    const int rows = 70;
    // 70 rows of 4.5 mm plus 3 mm make 318 mm. A three-row text every ninth row crosses the cut a
    // plain row would allow and pulls it up.
    b.height = rows * row + 3;
    b.items.push_back(item(PrimitiveKind::Rect, QStringLiteral("frame"), 0, b.height));
    for (int r = 0; r < rows; ++r) {
        b.items.push_back(item(PrimitiveKind::Text, QStringLiteral("t%1").arg(r), r * row, 4.2));
        b.items.push_back(item(PrimitiveKind::Line, QStringLiteral("rule%1").arg(r), r * row + 4.2, 0));
        if (r % 9 == 4) b.items.push_back(item(PrimitiveKind::Text, QStringLiteral("tall%1").arg(r), r * row, 3 * row, 60));
    }
    b.items.push_back(item(PrimitiveKind::Line, QStringLiteral("grid"), 0, b.height, 190));
    return b;
}

BandInstance tallerThanAPage()
{
    BandInstance b;
    b.height = 400;
    b.items.push_back(item(PrimitiveKind::Text, QStringLiteral("before"), 0, 5));
    // The 150 mm text and the 220 mm picture both exceed the 100 mm body, so each must be cut
    // through on a fresh page.
    b.items.push_back(item(PrimitiveKind::Text, QStringLiteral("longText"), 5, 1.5 * kBody));
    b.items.push_back(item(PrimitiveKind::Image, QStringLiteral("picture"), 160, 2.2 * kBody, 30));
    b.items.push_back(item(PrimitiveKind::Line, QStringLiteral("side"), 0, 400, 100));
    b.items.push_back(item(PrimitiveKind::Text, QStringLiteral("after"), 390, 5));
    return b;
}

BandInstance zeroHeightItemsOnTheCuts()
{
    BandInstance b;
    b.height = 330;
    // Lines and empty texts lie at every 10 mm, including 100, 200 and 300. These are exactly
    // where cuts fall when the band starts a page.
    for (int i = 0; i <= 33; ++i) {
        const double y = i * 10.0;
        b.items.push_back(item(PrimitiveKind::Line, QStringLiteral("h%1").arg(i), y, 0));
        b.items.push_back(item(PrimitiveKind::Text, QStringLiteral("empty%1").arg(i), y, 0, 40));
        if (i < 33) b.items.push_back(item(PrimitiveKind::Text, QStringLiteral("t%1").arg(i), y, 10, 80));
    }
    b.items.push_back(item(PrimitiveKind::Line, QStringLiteral("up"), 250, -40, 120)); // drawn upwards
    return b;
}

BandInstance equalTopsInAnyOrder()
{
    BandInstance b;
    b.height = 260;
    std::vector<Primitive> items;
    for (int r = 0; r < 20; ++r) {
        const double y = r * 13.0;
        items.push_back(item(PrimitiveKind::Text, QStringLiteral("a%1").arg(r), y, 4));
        items.push_back(item(PrimitiveKind::Text, QStringLiteral("b%1").arg(r), y, 12, 30));
        items.push_back(item(PrimitiveKind::Rect, QStringLiteral("box%1").arg(r), y, 26, 60));
        items.push_back(item(PrimitiveKind::Line, QStringLiteral("l%1").arg(r), y, 0, 90));
    }
    // The fixed seed makes the shuffle repeatable. Items are compared by index, so both paginators
    // must keep this order.
    std::mt19937 rng(7);
    std::shuffle(items.begin(), items.end(), rng);
    b.items = std::move(items);
    return b;
}

/// Items of every kind at random on a quarter-millimetre grid, so that tops, ends and cuts often
/// coincide: straddling, stacked, empty and taller-than-a-page items mixed.
BandInstance randomBand(unsigned seed)
{
    std::mt19937 rng(seed);
    // Tops fall on quarter millimetres from 0 to 450. A size draw of 0 gives an empty item, 6
    // gives up to 150 mm, and the rest give 2.25 to 11.25 mm. Items spread over nine 20 mm
    // columns.
    std::uniform_int_distribution<int> kind(0, 3), quarter(0, 4 * 450), size(0, 6), big(0, 4 * 150);
    BandInstance b;
    b.height = 460;
    for (int i = 0; i < 400; ++i) {
        const double y = quarter(rng) / 4.0;
        const int s = size(rng);
        const double h = s == 0 ? 0 : s == 6 ? big(rng) / 4.0 : s * 2.25;
        b.items.push_back(item(PrimitiveKind(kind(rng)), QStringLiteral("r%1").arg(i), y, h, (i % 9) * 20));
    }
    return b;
}

struct SplitCase {
    const char* name;
    double lead; ///< height of a band placed before (0: the tall band starts a page)
    BandInstance (*band)();
};

class TallBand : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TallBand, SplitsIntoTheSamePagesAsCuttingTheWholeRestEachTime)
{
    const SplitCase& c = GetParam();
    std::vector<BandInstance> bands;
    SimplePaginator reference;
    if (c.lead > 0) {
        BandInstance lead;
        lead.height = c.lead;
        lead.items.push_back(item(PrimitiveKind::Text, QStringLiteral("lead"), 0, c.lead));
        bands.push_back(lead);
    }
    bands.push_back(c.band());
    bands.push_back(BandInstance{6, false, {item(PrimitiveKind::Text, QStringLiteral("next"), 0, 6)}});
    for (const BandInstance& b : bands) reference.place(b);
    const Document doc = paginate(bands);
    // More than two pages ensures that at least two cuts are compared.
    ASSERT_GT(reference.pages.size(), 2u) << c.name;
    EXPECT_EQ(differences(doc, reference.pages).join(u'\n'), QString()) << c.name;
}

// With a 97 mm lead only 3 mm remain. "before" (0-5 mm) crosses that cut, so the cut drops to 0
// and the page is given up before any piece is placed.
INSTANTIATE_TEST_SUITE_P(Cases, TallBand, ::testing::Values(
    SplitCase{"rows with rules and a frame across the cuts", 0, linesWithRulesAndFrame},
    SplitCase{"rows, starting below another band", 37.3, linesWithRulesAndFrame},
    SplitCase{"text and picture taller than a page", 0, tallerThanAPage},
    SplitCase{"taller than a page, first line does not fit below another band", 97, tallerThanAPage},
    SplitCase{"zero-height items on the cuts", 0, zeroHeightItemsOnTheCuts},
    SplitCase{"zero-height items, cuts moved by another band", 45, zeroHeightItemsOnTheCuts},
    SplitCase{"equal tops in any order", 0, equalTopsInAnyOrder},
    SplitCase{"equal tops below another band", 99.5, equalTopsInAnyOrder},
    SplitCase{"random 1", 0, [] { return randomBand(1); }},
    SplitCase{"random 2", 20, [] { return randomBand(2); }},
    SplitCase{"random 3", 70.25, [] { return randomBand(3); }},
    SplitCase{"random 4", 99.75, [] { return randomBand(4); }}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(TallBand, CutsAboveLinesAndThroughALineTallerThanAPage)
{
    // 250 mm: "a" 0-60, "b" 60-110, "c" 110-250 (taller than the 100 mm body), a frame around all.
    BandInstance b;
    b.height = 250;
    b.items.push_back(item(PrimitiveKind::Rect, QStringLiteral("frame"), 0, 250));
    b.items.push_back(item(PrimitiveKind::Text, QStringLiteral("a"), 0, 60));
    b.items.push_back(item(PrimitiveKind::Text, QStringLiteral("b"), 60, 50));
    b.items.push_back(item(PrimitiveKind::Text, QStringLiteral("c"), 110, 140));
    // The body is 100 mm. "b" crosses 100, so the first cut is at 60. In the remaining 190 mm, "c"
    // spans 50-190 and crosses 100, so the next cut is at 50. "c" then starts at 0 and is 140 mm
    // tall, so the cut goes through it at 100, leaving 40.
    const Document doc = paginate({b});
    const auto page = [&](int i) {
        QStringList out;
        for (const Primitive& p : doc.pages[size_t(i)].items) out << QStringLiteral("%1 %2+%3").arg(p.source).arg(p.y).arg(p.h);
        return out.join(u", ");
    };
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(page(0), QStringLiteral("frame 10+60, a 10+60"));  // "b" crosses 100: cut above it
    EXPECT_EQ(page(1), QStringLiteral("frame 10+50, b 10+50"));  // "c" crosses the next 100: cut above it
    EXPECT_EQ(page(2), QStringLiteral("frame 10+100, c 10+100")); // "c" alone is taller: cut through it
    EXPECT_EQ(page(3), QStringLiteral("frame 10+40, c 10+40"));
}

} // namespace
