#pragma once
#include "Document.h"
#include "TextMeasurer.h"
#include <QHash>
#include <QImage>

class QPainter;

namespace tcecv::report {

/// Draws document pages with a QPainter (screen, printer, PDF, images).
class PainterRenderer {
public:
    explicit PainterRenderer(const Document& doc) : m_doc(doc) {}

    /// Draws a page with its top-left corner at the painter's origin, `dotsPerMm` device units per mm.
    /// Fonts follow the device's resolution, so it must match `dotsPerMm`.
    void render(QPainter& painter, int page, double dotsPerMm);

    /// A page as an image at `dpi`, white background.
    QImage pageImage(int page, double dpi);

private:
    const QImage& image(int index);

    const Document& m_doc;
    QHash<int, QImage> m_images;
    TextMeasurer m_measurer;
};

} // namespace tcecv::report
