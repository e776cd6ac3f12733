#pragma once
#include "BandInstance.h"
#include "PageObserver.h"
#include <functional>
#include <optional>

namespace tcecv::report {

/// Places band instances on pages: page header and footer on every page, keep-together groups,
/// reprinted group headers, and bands taller than the space left split at line boundaries.
class Paginator {
public:
    /// Builds the page header or footer for a page number (1-based); may return nothing.
    using PageBand = std::function<std::optional<BandInstance>(int page)>;

    struct Geometry {
        double pageWidth = 0, pageHeight = 0;
        double left = 0, top = 0, bottom = 0; ///< margins
        double footerReserve = 0;             ///< space kept for the page footer
    };

    Paginator(Document& doc, Geometry geometry, PageBand header, PageBand footer);

    void beginGroup(bool keepTogether, std::optional<BandInstance> reprintHeader);
    void add(BandInstance band);
    void endGroup();
    /// Closes the last page (opening one if nothing was placed).
    void finish();

    /// Told of each page once it is complete (its footer placed).
    void setObserver(PageObserver* observer) { m_observer = observer; }

    /// Page number the next band would land on.
    int currentPage() const { return m_page; }

private:
    struct Node {
        bool block = false;
        BandInstance band;
        bool keep = false;
        std::optional<BandInstance> reprint;
        std::vector<Node> children;
    };
    struct Active {
        std::optional<BandInstance> reprint;
        bool armed = false;
    };

    void ensurePage();
    void newPage();
    void closePage();
    double remaining() const { return m_bodyBottom - m_cursor; }
    double freshBodyHeight() const;
    void placeBand(BandInstance band);
    void put(BandInstance band);
    void placeBlock(Node& node);
    static double blockHeight(const Node& node);
    Node* bufferTop() { return m_buffer.empty() ? nullptr : m_buffer.back(); }

    Document& m_doc;
    Geometry m_geo;
    PageBand m_header, m_footer;
    PageObserver* m_observer = nullptr;
    int m_page = 0;
    size_t m_roomPerPage = 0; ///< items of the fullest page placed so far
    bool m_open = false;
    bool m_fresh = true;
    double m_cursor = 0, m_bodyTop = 0, m_bodyBottom = 0;
    double m_headerHeight = 0;
    std::vector<Active> m_active;
    std::vector<Node*> m_buffer; ///< open kept blocks, outermost first
    std::unique_ptr<Node> m_root;
};

} // namespace tcecv::report
