#include "PdfExporter.h"
#include "PainterRenderer.h"
#include "ReportError.h"
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace tcecv::report {

void PdfExporter::write(const Document& doc, const QString& path)
{
    QPdfWriter writer(path);
    constexpr int kDpi = 72;
    writer.setResolution(kDpi);
    writer.setCreator(QStringLiteral("tcecv"));
    writer.setTitle(doc.title);
    const bool landscape = doc.pageWidth > doc.pageHeight;
    const QPageSize size(QSizeF(std::min(doc.pageWidth, doc.pageHeight), std::max(doc.pageWidth, doc.pageHeight)),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(path));
    PainterRenderer renderer(doc);
    const int pages = std::max(1, doc.pageCount());
    for (int i = 0; i < pages; ++i) {
        if (i > 0) writer.newPage();
        renderer.render(painter, i, kDpi / 25.4);
    }
    if (!painter.end()) throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
}

} // namespace tcecv::report
