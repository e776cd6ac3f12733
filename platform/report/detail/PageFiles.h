#pragma once
#include <QString>

namespace tcecv::report {

/// File name of page `page` (0-based) of a one-file-per-page export: the first page keeps the
/// chosen name, the others get "_2", "_3", ... before the extension.
QString pageFileName(const QString& path, int page);

} // namespace tcecv::report
