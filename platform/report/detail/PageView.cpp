/*
 * Shows one document page as an image cached at screen DPI times zoom. setPage and setZoom clamp
 * their input and re-render only on a change, and paintEvent just draws the cache.
 */
#include "PageView.h"
#include <QPainter>
#include <cmath>

namespace tcecv::report {

PageView::PageView(const Document& doc, QWidget* parent) : QWidget(parent), m_doc(doc), m_renderer(doc)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    refresh();
}

double PageView::basePixelsPerMm() const
{
    return logicalDpiX() / 25.4;
}

void PageView::setPage(int page)
{
    // An empty document clamps to page 0.
    page = std::clamp(page, 0, std::max(0, m_doc.pageCount() - 1));
    if (page == m_page && !m_cache.isNull()) return;
    m_page = page;
    refresh();
}

void PageView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.1, 8.0);
    if (std::abs(zoom - m_zoom) < 1e-9 && !m_cache.isNull()) return;
    m_zoom = zoom;
    refresh();
}

QSize PageView::sizeHint() const
{
    const double k = basePixelsPerMm() * m_zoom;
    return QSize(int(std::ceil(m_doc.pageWidth * k)), int(std::ceil(m_doc.pageHeight * k)));
}

void PageView::refresh()
{
    const double dpr = devicePixelRatioF();
    // Rendering at device pixels and tagging the image with dpr makes it paint at logical size and
    // stay sharp on high-DPI screens.
    m_cache = m_renderer.pageImage(m_page, logicalDpiX() * m_zoom * dpr);
    m_cache.setDevicePixelRatio(dpr);
    setFixedSize(sizeHint());
    update();
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(QPointF(0, 0), m_cache);
}

} // namespace tcecv::report
