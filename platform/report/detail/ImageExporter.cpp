/*
 * Writes each page to its own PNG through an OutputFileSet, rendered at the given resolution and
 * reduced to an 8-bit indexed image with threshold dithering. Cancellation is checked before each
 * page, and the file set is committed only after every page is written.
 */
#include "ImageExporter.h"
#include "Cancellation.h"
#include "OutputFileSet.h"
#include "PainterRenderer.h"
#include "ReportError.h"

namespace tcecv::report {

QStringList ImageExporter::write(const Document& doc, const QString& path, double dpi)
{
    OutputFileSet files(path, doc.pageCount());
    PainterRenderer renderer(doc);
    for (int i = 0; i < doc.pageCount(); ++i) {
        Cancellation::check();
        OutputFile& file = files.page(i);
        const QImage img = renderer.pageImage(i, dpi).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        if (!img.save(&file.device(), "PNG"))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(file.target()));
        files.finish(i);
    }
    return files.commit();
}

} // namespace tcecv::report
