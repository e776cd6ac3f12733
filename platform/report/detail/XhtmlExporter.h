#pragma once
#include "Document.h"
#include <QStringList>

namespace tcecv::report {

/// One XHTML file per page with absolutely positioned elements and "<<" / ">>" page links.
class XhtmlExporter {
public:
    static QString pageXhtml(const Document& doc, int page, const QString& prevFile, const QString& nextFile);
    static QStringList write(const Document& doc, const QString& path);
};

} // namespace tcecv::report
