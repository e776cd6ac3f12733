#pragma once
#include "Document.h"
#include <QStringList>

namespace tcecv::report {

/// Writes one 8-bit PNG per page at 96 dpi; returns the files written.
class ImageExporter {
public:
    static QStringList write(const Document& doc, const QString& path, double dpi = 96);
};

} // namespace tcecv::report
