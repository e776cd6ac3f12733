#pragma once
#include "Document.h"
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
    /// Writes the document; returns every file written (one per page for images and XHTML).
    /// Throws ReportError.
    static QStringList write(const Document& doc, FileFormat format, const QString& path);
};

} // namespace tcecv::report
