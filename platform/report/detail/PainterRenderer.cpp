/*
 * Draws a Document's page primitives onto any QPainter, turning their millimetre coordinates into
 * device units by multiplying by k. Text uses fonts from paintFont and is aligned with the
 * TextMeasurer metrics of the same FontSpec, so its placement follows the layout's widths.
 * Embedded pictures are decoded on first use and kept by index for as long as the renderer lives.
 * pageImage wraps render with a white RGB32 raster sized from the page dimensions and the
 * resolution.
 */
#include "PainterRenderer.h"
#include "PaintFont.h"
#include "TextMeasurer.h"
#include <QPainter>
#include <cmath>

namespace tcecv::report {

const QImage& PainterRenderer::image(int index)
{
    // Each index is decoded once and then reused; callers check the index against m_doc.images
    // first.
    auto it = m_images.find(index);
    if (it == m_images.end())
        it = m_images.insert(index, QImage::fromData(m_doc.images[size_t(index)]));
    return *it;
}

void PainterRenderer::render(QPainter& painter, int page, double k)
{
    if (page < 0 || page >= m_doc.pageCount()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    std::vector<QFont> fonts;
    std::vector<const TextMeasurer::Metrics*> metrics;
    fonts.reserve(m_doc.fonts.size());
    for (const FontSpec& f : m_doc.fonts) {
        fonts.push_back(paintFont(f));
        metrics.push_back(&m_measurer.metrics(f));
    }
    // -1 is never a valid index, so the first text item with a known font sets it.
    int currentFont = -1;
    quint32 currentColor = 0;
    painter.setPen(QColor::fromRgba(currentColor));
    for (const Primitive& p : m_doc.pages[size_t(page)].items) {
        const QRectF r(p.x * k, p.y * k, p.w * k, p.h * k);
        switch (p.kind) {
        case PrimitiveKind::Text: {
            if (p.font != currentFont && p.font < fonts.size()) {
                painter.setFont(fonts[p.font]);
                currentFont = p.font;
            }
            // Text whose font index lies beyond the document's font list is skipped.
            if (p.font >= fonts.size()) break;
            if (p.color != currentColor) {
                painter.setPen(QColor::fromRgba(p.color));
                currentColor = p.color;
            }
            // Positioned from the layout's own metrics: the same widths that placed the text, and
            // no text-layout pass per line.
            const TextMeasurer::Metrics& m = *metrics[p.font];
            double x = p.x;
            if (p.align != HAlign::Left) {
                const double w = m.width(p.text);
                // Example: in a 50 mm box at x 10 with text 20 mm wide, Right gives x 40 and
                // Center gives x 25.
                x = p.align == HAlign::Right ? p.x + p.w - w : p.x + (p.w - w) / 2;
            }
            // drawText takes the baseline, so the ascent is added to the item's top edge.
            painter.drawText(QPointF(x * k, (p.y + m.ascent()) * k), p.text);
            break;
        }
        case PrimitiveKind::Line: {
            QPen pen(QColor::fromRgba(p.color));
            // Points become mm (/72 × 25.4) and then device units; 1 pt at 300 dpi (k ≈ 11.81)
            // gives about 4.17, and the result is never under 0.5.
            pen.setWidthF(std::max(p.penWidthPt / 72.0 * 25.4 * k, 0.5));
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(p.x * k, p.y * k), QPointF((p.x + p.w) * k, (p.y + p.h) * k));
            break;
        }
        case PrimitiveKind::Rect: {
            if (p.outlined) {
                QPen pen(QColor::fromRgba(p.color));
                pen.setWidthF(std::max(p.penWidthPt / 72.0 * 25.4 * k, 0.5));
                painter.setPen(pen);
            } else {
                painter.setPen(Qt::NoPen);
            }
            painter.setBrush(p.filled ? QBrush(QColor::fromRgba(p.fill)) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case PrimitiveKind::Image:
            if (p.image >= 0 && size_t(p.image) < m_doc.images.size()) painter.drawImage(r, image(p.image));
            break;
        }
    }
    painter.restore();
}

QImage PainterRenderer::pageImage(int page, double dpi)
{
    // k is in pixels per mm: 300 dpi gives 11.81, so a 210 mm wide page becomes 2480 pixels.
    const double k = dpi / 25.4;
    QImage img(int(std::lround(m_doc.pageWidth * k)), int(std::lround(m_doc.pageHeight * k)), QImage::Format_RGB32);
    // The resolution is stored in dots per metre: 300 dpi gives 11811.
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter painter(&img);
    render(painter, page, k);
    painter.end();
    return img;
}

} // namespace tcecv::report
