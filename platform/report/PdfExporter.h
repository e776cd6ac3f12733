#pragma once
#include "Document.h"

namespace tcecv::report {

/// Writes a document as PDF with embedded fonts and selectable text.
class PdfExporter {
public:
    static void write(const Document& doc, const QString& path);
};

} // namespace tcecv::report
