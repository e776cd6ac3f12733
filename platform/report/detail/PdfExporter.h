#pragma once
#include "Document.h"
#include "PdfPageEncoder.h"

namespace tcecv::report {

/// Writes a document as PDF with embedded fonts and selectable text.
class PdfExporter {
public:
    /// `encoded`: the encoder the layout handed the pages to (see Report::run), or null.
    static void write(const Document& doc, const QString& path, PdfPageEncoder* encoded = nullptr);
};

} // namespace tcecv::report
