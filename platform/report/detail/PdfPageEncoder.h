#pragma once
#include "Document.h"
#include "PageObserver.h"
#include "TextMeasurer.h"
#include <QFuture>
#include <QHash>
#include <array>
#include <deque>
#include <set>
#include <vector>

namespace tcecv::report {

/// Builds and compresses the PDF content stream of each page on worker threads as soon as the
/// page is complete, so that a long report is mostly encoded by the time its layout ends; the
/// PDF writer then only puts the pages in the file. Used on the layout's thread.
class PdfPageEncoder final : public PageObserver {
public:
    /// A simple TrueType font the pages draw with; each family, bold and italic is one.
    struct FontResource {
        QByteArray name;                   ///< resource name in the pages, "F0"…
        FontSpec spec;                     ///< the font at 72 pt, not underlined
        std::array<quint16, 256> widths{}; ///< advance per WinAnsi code, thousandths of an em
    };

    /// `releasePages`: empty each page's items once it is encoded, so a long report reuses the
    /// same memory page after page (the document keeps its page count; for file exports).
    explicit PdfPageEncoder(bool releasePages = false) : m_release(releasePages) {}
    ~PdfPageEncoder() override; ///< waits for the pages still being built
    PdfPageEncoder(const PdfPageEncoder&) = delete;
    PdfPageEncoder& operator=(const PdfPageEncoder&) = delete;

    void pageClosed(Document& doc, int page) override;
    /// Starts encoding `page` (and any page before it not handed over yet) without releasing anything.
    void encode(const Document& doc, int page);
    void layoutFinished(Document& doc) override;
    void layoutAbandoned() override;

    /// Pages handed over so far.
    int pageCount() const { return int(m_pages.size()); }
    /// Compressed content of a page handed over (waits for it), or of an empty page.
    QByteArray content(int page);
    /// Fonts the pages handed over use, in the order of their resource names.
    const std::deque<FontResource>& fonts() const { return m_fonts; }
    /// Document images the pages handed over draw.
    const std::set<int>& images() const { return m_images; }

    /// What the pages need of one document font.
    struct PageFont {
        const FontResource* resource = nullptr;
        double sizePt = 0;
        bool underline = false;
        double ascentMm = 0;
    };

private:
    const PageFont* pageFont(const Document& doc, quint16 index);
    void waitForAll();
    void releaseEncoded(Document& doc);

    TextMeasurer m_measurer;
    std::deque<FontResource> m_fonts;
    QHash<QString, const FontResource*> m_fontByKey;
    std::deque<PageFont> m_pageFonts;          ///< stable addresses, read by the workers
    std::vector<const PageFont*> m_byIndex;    ///< per document font; copied for each page
    std::set<int> m_images;
    std::vector<QFuture<QByteArray>> m_pages;
    bool m_release = false;
    size_t m_released = 0; ///< pages before this one have had their items released
};

} // namespace tcecv::report
