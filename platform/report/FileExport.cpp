/*
 * Maps report file formats to their descriptions and extensions, and sends a laid-out document to
 * the exporter for each format. A format is chosen from a path's extension. prepare() may then
 * create a PDF page encoder that runs during layout, and write() passes the document and that
 * encoder to the exporter. write() returns the paths of the files produced.
 */
#include "FileExport.h"
#include "Cancellation.h"
#include "ImageExporter.h"
#include "PdfExporter.h"
#include "ReportArchive.h"
#include "TextExporter.h"
#include "XhtmlExporter.h"
#include "XlsxExporter.h"
#include <QFileInfo>

namespace tcecv::report {

const QList<FileType>& FileExport::types()
{
    // A function-local static built once; this order is the order offered, and formatFromPath
    // takes the first match.
    static const QList<FileType> list = {
        {FileFormat::Pdf, QStringLiteral("Documento PDF"), QStringLiteral("pdf")},
        {FileFormat::Xlsx, QStringLiteral("Planilha Excel"), QStringLiteral("xlsx")},
        {FileFormat::Xhtml, QStringLiteral("Página XHTML"), QStringLiteral("html")},
        {FileFormat::Png, QStringLiteral("Imagem PNG"), QStringLiteral("png")},
        {FileFormat::Text, QStringLiteral("Texto para impressora matricial"), QStringLiteral("txt")},
        {FileFormat::Archive, QStringLiteral("Arquivo de relatório"), QStringLiteral("rel")},
    };
    return list;
}

bool FileExport::formatFromPath(const QString& path, FileFormat& format)
{
    // The extension is compared in lower case, so "Report.PDF" gives Pdf; XHTML also accepts
    // "xhtml" and "htm" besides "html".
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FileType& t : types())
        if (t.suffix == suffix || (t.format == FileFormat::Xhtml && (suffix == u"xhtml" || suffix == u"htm"))) {
            format = t.format;
            return true;
        }
    return false;
}

std::unique_ptr<PageObserver> FileExport::prepare(FileFormat format)
{
    // Only PDF has work that runs during layout; every other format gets null and does all its
    // work in write().
    if (format == FileFormat::Pdf) return std::make_unique<PdfPageEncoder>(true);
    return nullptr;
}

QStringList FileExport::write(const Document& doc, FileFormat format, const QString& path, PageObserver* prepared)
{
    // Cancellation is checked once, before any exporter starts.
    Cancellation::check();
    switch (format) {
    // dynamic_cast yields null when prepared is null or not a PdfPageEncoder, so a mismatched
    // observer reaches the PDF exporter as null.
    case FileFormat::Pdf: PdfExporter::write(doc, path, dynamic_cast<PdfPageEncoder*>(prepared)); return {path};
    case FileFormat::Xlsx: XlsxExporter::write(doc, path); return {path};
    // XHTML and PNG exporters return their own list of files (one per page); the other formats
    // write exactly the given path.
    case FileFormat::Xhtml: return XhtmlExporter::write(doc, path);
    case FileFormat::Png: return ImageExporter::write(doc, path);
    case FileFormat::Text: TextExporter::write(doc, path); return {path};
    case FileFormat::Archive: ReportArchive::save(doc, path); return {path};
    }
    // Reached only for a value outside the enum; nothing is written.
    return {};
}

} // namespace tcecv::report
