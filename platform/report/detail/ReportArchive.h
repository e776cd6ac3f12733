#pragma once
#include "Document.h"

namespace tcecv::report {

/// Report archive: a laid-out document saved to a file and opened again in the preview.
class ReportArchive {
public:
    static void save(const Document& doc, const QString& path);
    /// Throws ReportError when the file is missing or not an archive.
    static Document load(const QString& path);
};

} // namespace tcecv::report
