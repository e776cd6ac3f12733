#pragma once
#include "Document.h"

namespace tcecv::report {

/// Spreadsheet export: one sheet, pages one under the other, cells found by clustering the
/// texts' rows and columns; amounts are written as numbers.
class XlsxExporter {
public:
    static void write(const Document& doc, const QString& path);
    /// Value of a text printed as a Brazilian amount ("1.234,56", " -0,50"); false when it is not one.
    static bool parseAmount(const QString& text, double& value, int& decimals);
};

} // namespace tcecv::report
