/*
 * Turns each closed page into a deflated PDF content stream on a QtConcurrent worker while the
 * layout carries on. encode first registers the page's fonts and images on the calling thread.
 * pageFont makes one shared FontResource per family, bold and italic, holding WinAnsi widths in
 * thousandths of an em and a name F0, F1 and so on, plus a PageFont per index with size, underline
 * and ascent. The worker gets a raw pointer to the page's items, so the items must live until its
 * future finishes: releaseEncoded frees only finished pages, and layoutAbandoned and the
 * destructor wait for every task.
 */
#include "PdfPageEncoder.h"
#include "PdfSyntax.h"
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace tcecv::report {

namespace {

using pdf::ContentStream;
using pdf::kPtPerMm;

// Reads only what the layout no longer changes: the page's items and the fonts' copies.
QByteArray pageContent(const Primitive* items, size_t count, const std::vector<const PdfPageEncoder::PageFont*>& fonts,
                       double ph, size_t imageCount)
{
    ContentStream s;
    s.reserve(qsizetype(count) * 48);
    // 2 J sets projecting square line caps for every stroke, the same end shape the screen
    // renderer draws lines with.
    s.op("2 J");
    // Both colours start as opaque black, the PDF default, and the width starts at -1 so the first
    // stroke always writes w; each value is written only when it changes.
    quint32 fillColor = 0xff000000, strokeColor = 0xff000000;
    double lineWidth = -1;
    auto setFill = [&](quint32 c) {
        if (c != fillColor) s.color(c, false), fillColor = c;
    };
    auto setStroke = [&](quint32 c) {
        if (c != strokeColor) s.color(c, true), strokeColor = c;
    };
    auto setWidth = [&](double penPt) {
        const double w = std::max(penPt, 0.5);
        if (w != lineWidth) s.num(w), s.op("w"), lineWidth = w;
    };
    for (size_t i = 0; i < count; ++i) {
        const Primitive& p = items[i];
        switch (p.kind) {
        case PrimitiveKind::Text: {
            if (p.font >= fonts.size() || !fonts[p.font] || p.text.isEmpty()) break;
            const PdfPageEncoder::PageFont& font = *fonts[p.font];
            // Placed with the widths the viewer draws with, so right-aligned amounts line up.
            const int advance = pdf::textAdvance(p.text, font.resource->widths);
            // The advance is in thousandths of an em: 2500 at 10 pt is 25 pt, about 8.82 mm.
            const double w = advance * font.sizePt / 1000.0 / kPtPerMm;
            double x = p.x;
            if (p.align == HAlign::Right) x = p.x + p.w - w;
            else if (p.align == HAlign::Center) x = p.x + (p.w - w) / 2;
            // PDF's origin is the bottom left, so y is flipped: the baseline is the page height
            // minus the item's top plus the font's ascent, in points.
            const double baseline = ph - (p.y + font.ascentMm) * kPtPerMm;
            setFill(p.color);
            s.raw("BT /");
            s.raw(font.resource->name);
            s.raw(" ");
            s.num(font.sizePt);
            s.raw("Tf ");
            s.num(x * kPtPerMm);
            s.num(baseline);
            s.raw("Td ");
            s.string(p.text);
            s.op(" Tj ET");
            if (font.underline) {
                setStroke(p.color);
                setWidth(font.sizePt * 0.06);
                s.num(x * kPtPerMm);
                // The underline lies 0.12 of the font size below the baseline and is 0.06 thick,
                // at least 0.5 pt: for 10 pt text that is 1.2 pt below with a width of 0.6 pt.
                s.num(baseline - font.sizePt * 0.12);
                s.raw("m ");
                s.num((x + w) * kPtPerMm);
                s.num(baseline - font.sizePt * 0.12);
                s.op("l S");
            }
            break;
        }
        case PrimitiveKind::Line:
            setStroke(p.color);
            setWidth(p.penWidthPt);
            s.num(p.x * kPtPerMm);
            s.num(ph - p.y * kPtPerMm);
            s.raw("m ");
            s.num((p.x + p.w) * kPtPerMm);
            s.num(ph - (p.y + p.h) * kPtPerMm);
            s.op("l S");
            break;
        case PrimitiveKind::Rect: {
            if (!p.filled && !p.outlined) break;
            if (p.filled) setFill(p.fill);
            if (p.outlined) setStroke(p.color), setWidth(p.penWidthPt);
            s.num(p.x * kPtPerMm);
            s.num(ph - (p.y + p.h) * kPtPerMm);
            s.num(p.w * kPtPerMm);
            s.num(p.h * kPtPerMm);
            s.op(p.filled && p.outlined ? "re B" : p.filled ? "re f" : "re S");
            break;
        }
        case PrimitiveKind::Image: {
            if (p.image < 0 || size_t(p.image) >= imageCount) break;
            s.op("q");
            s.num(p.w * kPtPerMm);
            s.raw("0 0 ");
            s.num(p.h * kPtPerMm);
            s.num(p.x * kPtPerMm);
            // The cm matrix stretches the image's unit square to w × h points, with its
            // bottom-left corner at the item's position.
            s.num(ph - (p.y + p.h) * kPtPerMm);
            s.raw("cm /Im" + QByteArray::number(p.image));
            s.op(" Do Q");
            break;
        }
        }
    }
    return s.bytes();
}

} // namespace

PdfPageEncoder::~PdfPageEncoder()
{
    waitForAll();
}

void PdfPageEncoder::waitForAll()
{
    for (QFuture<QByteArray>& f : m_pages) f.waitForFinished();
}

void PdfPageEncoder::layoutFinished(Document& doc)
{
    if (!m_release) return;
    waitForAll(); // the file needs every page anyway
    releaseEncoded(doc);
}

void PdfPageEncoder::layoutAbandoned()
{
    waitForAll();
    m_pages.clear();
}

const PdfPageEncoder::PageFont* PdfPageEncoder::pageFont(const Document& doc, quint16 index)
{
    if (index >= doc.fonts.size()) return nullptr;
    if (m_byIndex.size() < doc.fonts.size()) m_byIndex.resize(doc.fonts.size(), nullptr);
    if (const PageFont* known = m_byIndex[index]) return known;
    const FontSpec& spec = doc.fonts[index];
    // Size and underline are not part of the key, so specs that differ only in them share one
    // resource and its widths.
    const QString key = spec.family + QLatin1String(spec.bold ? "|b" : "|") + QLatin1String(spec.italic ? "i" : "");
    const FontResource*& resource = m_fontByKey[key];
    if (!resource) {
        FontResource res;
        res.spec = spec;
        res.spec.sizePt = 72; // 1 pt of font size = 1/72 in: widths read straight in thousandths of an em
        res.spec.underline = false;
        const TextMeasurer::Metrics& m = m_measurer.metrics(res.spec);
        const double toEm = 1000.0 / 25.4; // millimetres at 72 pt → thousandths of an em
        for (int code = 32; code <= 255; ++code)
            res.widths[size_t(code)] = quint16(qRound(m.width(QString(pdf::winAnsiChar(code))) * toEm));
        res.name = "F" + QByteArray::number(qsizetype(m_fonts.size()));
        m_fonts.push_back(std::move(res));
        resource = &m_fonts.back();
    }
    // The per-index values are kept here: the true size, the underline, and the ascent in mm at
    // that size.
    m_pageFonts.push_back({resource, spec.sizePt, spec.underline, m_measurer.metrics(spec).ascent()});
    m_byIndex[index] = &m_pageFonts.back();
    return m_byIndex[index];
}

void PdfPageEncoder::releaseEncoded(Document& doc)
{
    // Release stops at the first unfinished page, so pages are freed in order; swapping with an
    // empty vector frees the storage rather than only the elements.
    while (m_released < m_pages.size() && m_released < doc.pages.size() && m_pages[m_released].isFinished())
        std::vector<Primitive>().swap(doc.pages[m_released++].items);
}

void PdfPageEncoder::pageClosed(Document& doc, int page)
{
    encode(doc, page);
    if (m_release) releaseEncoded(doc);
}

void PdfPageEncoder::encode(const Document& doc, int page)
{
    if (page < pageCount() || page >= doc.pageCount()) return;
    // Earlier pages that are not yet encoded are encoded first, so futures are pushed in page
    // order.
    for (int earlier = pageCount(); earlier < page; ++earlier) encode(doc, earlier);
    const std::vector<Primitive>& items = doc.pages[size_t(page)].items;
    for (const Primitive& p : items) {
        if (p.kind == PrimitiveKind::Text && !p.text.isEmpty()) pageFont(doc, p.font);
        else if (p.kind == PrimitiveKind::Image && p.image >= 0 && size_t(p.image) < doc.images.size()) m_images.insert(p.image);
    }
    // The task gets its own copy of the pointers, because later pages may add entries to m_byIndex
    // while it runs.
    std::vector<const PageFont*> fonts = m_byIndex;
    const double ph = doc.pageHeight * pdf::kPtPerMm;
    const size_t imageCount = doc.images.size();
    m_pages.push_back(QtConcurrent::run([data = items.data(), count = items.size(), fonts = std::move(fonts), ph, imageCount] {
        return pdf::deflate(pageContent(data, count, fonts, ph, imageCount), 1);
    }));
}

QByteArray PdfPageEncoder::content(int page)
{
    if (page >= 0 && page < pageCount()) return m_pages[size_t(page)].result();
    // Pages that were never encoded, such as the one blank page of an empty document, get an empty
    // deflated stream.
    return pdf::deflate(QByteArray(), 1);
}

} // namespace tcecv::report
