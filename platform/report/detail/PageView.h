#pragma once
#include "Document.h"
#include "PainterRenderer.h"
#include <QWidget>

namespace tcecv::report {

/// Widget showing one page of a document at a zoom factor (1.0 = real size).
class PageView : public QWidget {
    Q_OBJECT
public:
    PageView(const Document& doc, QWidget* parent = nullptr);
    void setPage(int page);
    int page() const { return m_page; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    /// Pixels per millimetre at zoom 1.
    double basePixelsPerMm() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    const Document& m_doc;
    PainterRenderer m_renderer;
    int m_page = 0;
    double m_zoom = 1.0;
    QImage m_cache;
};

} // namespace tcecv::report
