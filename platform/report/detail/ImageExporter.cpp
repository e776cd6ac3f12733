#include "ImageExporter.h"
#include "PageFiles.h"
#include "PainterRenderer.h"
#include "ReportError.h"

namespace tcecv::report {

QStringList ImageExporter::write(const Document& doc, const QString& path, double dpi)
{
    QStringList files;
    PainterRenderer renderer(doc);
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QString file = pageFileName(path, i);
        const QImage img = renderer.pageImage(i, dpi).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        if (!img.save(file, "PNG"))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(file));
        files << file;
    }
    return files;
}

} // namespace tcecv::report
