#pragma once
#include "Document.h"
#include "PageObserver.h"
#include <memory>
#include <QList>
#include <QStringList>

namespace tcecv::report {

enum class FileFormat { Pdf, Xlsx, Xhtml, Png, Text, Archive };

/// File types offered when saving a report, with their Portuguese descriptions.
struct FileType {
    FileFormat format;
    QString description; ///< "Documento PDF"
    QString suffix;      ///< "pdf"
    QString filter() const { return QStringLiteral("%1 (*.%2)").arg(description, suffix); }
};

class FileExport {
public:
    static const QList<FileType>& types();
    /// Type from a file name's extension; false when unknown.
    static bool formatFromPath(const QString& path, FileFormat& format);
    /// The part of an export that can run while the report is laid out (PDF pages are encoded as
    /// they complete): give it to Report::run and then to write(). Null when the format has none.
    /// The document is for the file only: encoded pages give their items up (it keeps its page count).
    static std::unique_ptr<PageObserver> prepare(FileFormat format);
    /// Writes the document; returns every file written (one per page for images and XHTML).
    /// `prepared`: what prepare() gave for this format and document, or null. Throws ReportError.
    static QStringList write(const Document& doc, FileFormat format, const QString& path,
                             PageObserver* prepared = nullptr);
};

} // namespace tcecv::report
