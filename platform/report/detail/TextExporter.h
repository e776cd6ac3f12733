#pragma once
#include "Document.h"

namespace tcecv::report {

/// Plain text for dot-matrix printers: pages on a character grid of 10 characters and 6 lines
/// per inch, separated by form feeds, UTF-8. Lines closer than the grid and texts wider than at
/// 10 characters per inch move down or right instead of overprinting.
class TextExporter {
public:
    static QString toText(const Document& doc);
    static void write(const Document& doc, const QString& path);
};

} // namespace tcecv::report
